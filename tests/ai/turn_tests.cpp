// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// The turn: shots strung together until a miss or the end of the game.
#include "tests/ai/opponent_tests.h"

#include "ai/opponent.h"
#include "model/placement.h"
#include "paint/painting.h"

#include <QSet>
#include <QTest>

using namespace fixture;
using model::At;
using model::KnownEmpty;

void TurnTests::probesTakeUntriedDirectionsTurnByTurn() {
    // A two-deck (5, 4 .. 5) hit at (5, 5): up, right and down miss, one turn each, then left.
    const model::BorderedGrid fleet = Grid({
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        "....22....",
        "..........",
        "..........",
        "..........",
        "..........",
    });
    HeadlessGame game = Battle(fleet);
    Aim(game, 5, 5);
    QCOMPARE(Cells(Turn(game)), QStringLiteral("(5,5) (4,5)"));
    QCOMPARE(game.state.TriedDirections, Directions({1}));
    QCOMPARE(Cells(Turn(game)), QStringLiteral("(5,6)"));
    QCOMPARE(game.state.TriedDirections, Directions({1, 2}));
    QCOMPARE(Cells(Turn(game)), QStringLiteral("(6,5)"));
    const QVector<Fired> fourth = Turn(game);
    QCOMPARE(Cells(fourth, 1), QStringLiteral("(5,4)"));
    QVERIFY(fourth[0].hit);
    QVERIFY(fourth[0].tried.empty()); // all four tried: emptied at once
    QCOMPARE(game.state.PlayerShipsAfloat[1], 2);
    // The player's picture shows the two-deck sunk, with a dot on every cell around it.
    for (int row = 4; row <= 6; ++row) {
        for (int col = 3; col <= 6; ++col) {
            const bool ship = row == 5 && (col == 4 || col == 5);
            QVERIFY2(ship ? CornerOf(game.myField, row, col) == paint::SunkColor
                          : paint::ShowsMissDot(game.myField, row, col),
                     qPrintable(QStringLiteral("cell (%1,%2)").arg(row).arg(col)));
        }
    }

    // A direction already in the set is skipped although its cell is unknown.
    HeadlessGame other = Battle(kThreeDownCol5Rows4To6);
    At(other.state.ShotMap, 5, 5) = -3;
    Hunting(other, 5, 5, model::AiMode::Probe, 1, 1, 1);
    other.state.TriedDirections = Directions({1, 2});
    QCOMPARE(Cells(Turn(other), 1), QStringLiteral("(6,5)"));
}

void TurnTests::turnEndsAtTwentyHits_data() {
    QTest::addColumn<int>("computerHits");
    QTest::addColumn<int>("playerHits");
    QTest::newRow("computer's 20th hit") << 19 << 0;
    QTest::newRow("player has 20 hits") << 3 << 20;
}

void TurnTests::turnEndsAtTwentyHits() {
    QFETCH(int, computerHits);
    QFETCH(int, playerHits);
    HeadlessGame game = Battle(kThreeDownCol5Rows4To6);
    game.state.ComputerHits = computerHits;
    game.state.PlayerHits = playerHits;
    Aim(game, 5, 5);
    const QVector<Fired> fired = Turn(game);
    QCOMPARE(Cells(fired), QStringLiteral("(5,5)"));
    QVERIFY(fired[0].hit);
    QCOMPARE(game.state.ComputerHits, computerHits + 1);
    QCOMPARE(CornerOf(game.myField, 5, 5), paint::HitColor);
}

void TurnTests::turnOfOneMiss() {
    HeadlessGame game = Battle(kThreeDownCol5Rows4To6);
    Aim(game, 0, 0);
    QCOMPARE(Cells(Turn(game)), QStringLiteral("(0,0)"));
    QCOMPARE(game.state.AiMode, model::AiMode::Search);
}
