// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

// QTest runs private slots as tests in the order they are declared, so a new test has to be
// declared among them.
class PaintingTests : public QObject {
    Q_OBJECT

private slots:
    void pictureReadsBackExactly();
    void copiesAreIndependent();
    void emptyFieldsMatchPixelByPixel();
    void fillCellCoversTheBorderInRowAndColumnNine();
    void missDotPaintsItsBoxOnly();
    void shipCellSparesGridPixels();
    void paintFleetPaintsEveryNonZeroCell();
    // QTest finds this by its _data ending and runs cellAt() once for each row it adds.
    void cellAt_data();
    void cellAt();
    void showsMissDot();
};

class SunkShipsTests : public QObject {
    Q_OBJECT

private slots:
    void threeDeckAcrossIsPaintedAndRinged();
    void partlyHitShipIsLeftAlone();
    void shipsAtTheEdgesDotOnlyInside_data();
    void shipsAtTheEdgesDotOnlyInside();
    void oneDeckIsMarkedOnce();
    void twoSunkShipsInColumns();
    void shipsEndToEndMarkOnlyTheFirst();
    void markingTwiceEqualsOnce();
    void syncReadsDotsOnly();
};

// The random test is the long one: three data rows, 60 seeds and 400 steps make 72000 steps.
class FastPaintingTests : public QObject {
    Q_OBJECT

private slots:
    void picturesEqualThePlainRules_data();
    void picturesEqualThePlainRules();
    void fillEndsTheMemosOfTheTilesWritten_data();
    void fillEndsTheMemosOfTheTilesWritten();
};
