// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
#include "tests/ai/opponent_tests.h"
#include "tests/support/test_classes.h"

#include <QTest>

int main(int argc, char **argv) {
    return fixture::RunTestClasses<SearchTests, FinishingTests, TurnTests>(argc, argv);
}
