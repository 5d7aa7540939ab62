// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// One test executable of several test classes, each a topic: every class runs in turn, and
// the executable fails when any of them does.
#pragma once

#include <QTest>

namespace fixture {

template <typename... Classes> int RunTestClasses(int argc, char **argv) {
    int status = 0;
    const auto run = [&](auto &&tests) { status |= QTest::qExec(&tests, argc, argv); };
    (run(Classes{}), ...);
    return status;
}

} // namespace fixture
