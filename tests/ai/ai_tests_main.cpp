// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
#include "tests/ai/opponent_tests.h"

#include <QTest>

int main(int argc, char **argv) {
    int status = 0;
    {
        SearchTests tests;
        status |= QTest::qExec(&tests, argc, argv);
    }
    {
        FinishingTests tests;
        status |= QTest::qExec(&tests, argc, argv);
    }
    {
        TurnTests tests;
        status |= QTest::qExec(&tests, argc, argv);
    }
    return status;
}
