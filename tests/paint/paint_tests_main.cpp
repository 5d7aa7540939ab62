// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
#include "tests/paint/painting_tests.h"

#include <QTest>

// The results are joined with OR, so a failing class doesn't stop the next, and the exit status is
// nonzero if one fails.
int main(int argc, char **argv) {
    int status = 0;
    {
        PaintingTests tests;
        status |= QTest::qExec(&tests, argc, argv);
    }
    {
        SunkShipsTests tests;
        status |= QTest::qExec(&tests, argc, argv);
    }
    {
        FastPaintingTests tests;
        status |= QTest::qExec(&tests, argc, argv);
    }
    return status;
}
