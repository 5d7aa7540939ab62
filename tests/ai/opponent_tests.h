// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// The computer's shots on small fixtures, by topic: the search draw and the two strategies,
// probing and following a hit ship, and the turn that strings the shots together.
#pragma once

#include "tests/ai/battle_fixture.h"

#include <QObject>

namespace fixture {

inline model::DirectionSet Directions(std::initializer_list<int> directions) {
    model::DirectionSet set;
    for (int d : directions) {
        set.insert(d);
    }
    return set;
}

// No ship, or nothing known.
inline const model::BorderedGrid kBlank{};

// Fleets of a single ship are enough for the shots that finish it.
inline const model::BorderedGrid kThreeDownCol5Rows4To6 = Grid({
    "..........",
    "..........",
    "..........",
    "..........",
    ".....3....",
    ".....3....",
    ".....3....",
    "..........",
    "..........",
    "..........",
});

inline const model::BorderedGrid kFourDownCol5Rows3To6 = Grid({
    "..........",
    "..........",
    "..........",
    ".....4....",
    ".....4....",
    ".....4....",
    ".....4....",
    "..........",
    "..........",
    "..........",
});

} // namespace fixture

class SearchTests : public QObject {
    Q_OBJECT

private slots:
    void largestShipAfloat_data();
    void largestShipAfloat();
    void largestShipFits_data();
    void largestShipFits();
    void unknownCellsLieInsideTheField();
    void chooseTarget_data();
    void chooseTarget();
    void searchDrawsRowThenColumn();
    void searchFiresOnlyWhereTheLargestShipFits();
    void searchWithNowhereToFireEndsTheTurn_data();
    void searchWithNowhereToFireEndsTheTurn();
    void searchMiss();
    void searchHitOnLongerShip_data();
    void searchHitOnLongerShip();
    void searchSinksOneDeckInTheCorner_data();
    void searchSinksOneDeckInTheCorner();
};

class FinishingTests : public QObject {
    Q_OBJECT

private slots:
    void probeTurnsPastEdgesAndKnownCells_data();
    void probeTurnsPastEdgesAndKnownCells();
    void probeMiss();
    void probeHitOnLongerShip();
    void probeSinksTwoDeck_data();
    void probeSinksTwoDeck();
    void probeWithoutUnknownNeighbourDropsTheHunt();
    void followShot_data();
    void followShot();
    void followShotMarksAcrossDirectionsTried();
    void workedSequenceThreeDeck();
    void fourDeckFromItsSecondCell();
    void followNeverLeavesTheShipsLine_data();
    void followNeverLeavesTheShipsLine();
};

class TurnTests : public QObject {
    Q_OBJECT

private slots:
    void probesTakeUntriedDirectionsTurnByTurn();
    void turnEndsAtTwentyHits_data();
    void turnEndsAtTwentyHits();
    void turnOfOneMiss();
};
