// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// Finishing a hit ship: probing the first hit's neighbours, following the ship's line.
#include "tests/ai/opponent_tests.h"

#include "ai/opponent.h"
#include "model/placement.h"
#include "paint/painting.h"

#include <QSet>
#include <QTest>

using namespace fixture;
using model::At;
using model::KnownEmpty;

// Rows for a probe whose preferred direction is blocked. Directions run clockwise: 1 up, 2 right,
// 3 down, 4 left. "direction" is where the probe starts looking, "fired" the direction it must end
// on and "cell" the one cell it may uncover. In each row that cell belongs to the anchor's
// three-deck, so the shot has to hit.
void FinishingTests::probeTurnsPastEdgesAndKnownCells_data() {
    QTest::addColumn<model::BorderedGrid>("fleet");
    QTest::addColumn<model::BorderedGrid>("known");
    QTest::addColumn<int>("anchorRow");
    QTest::addColumn<int>("anchorCol");
    QTest::addColumn<int>("direction");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<int>("fired");

    const model::BorderedGrid open = kBlank;
    const model::BorderedGrid topRow = Grid({
        "....333...",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
    });
    const model::BorderedGrid topRight = Grid({
        ".........3",
        ".........3",
        ".........3",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
    });
    const model::BorderedGrid bottomRow = Grid({
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        "..333.....",
    });
    const model::BorderedGrid leftColumn = Grid({
        "..........",
        "..........",
        "..........",
        "3.........",
        "3.........",
        "3.........",
        "..........",
        "..........",
        "..........",
        "..........",
    });
    const model::BorderedGrid missedRight = Grid({
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        ".....cx...",
        "..........",
        "..........",
        "..........",
        "..........",
    });
    // Up from (0,4) is row -1, outside the field, so the probe moves on from 1 to 2 and fires at
    // (0,5).
    QTest::newRow("top row, up turns right")
        << topRow << open << 0 << 4 << 1 << QStringLiteral("(0,5)") << 2;
    // Two turns in one call: up gives row -1, right gives column 10, and down gives (1,9).
    QTest::newRow("top-right corner, up through right to down")
        << topRight << open << 0 << 9 << 1 << QStringLiteral("(1,9)") << 3;
    QTest::newRow("bottom row, down turns left")
        << bottomRow << open << 9 << 4 << 3 << QStringLiteral("(9,3)") << 4;
    // The order wraps: after 4 comes 1, so left of (5,0) at column -1 leads to (4,0).
    QTest::newRow("left column, left turns up")
        << leftColumn << open << 5 << 0 << 4 << QStringLiteral("(4,0)") << 1;
    // Here the blocked cell is inside the field: (5,6) is known water, so direction 2 gives way to
    // 3.
    QTest::newRow("missed neighbour is passed over")
        << kThreeDownCol5Rows4To6 << missedRight << 5 << 5 << 2 << QStringLiteral("(6,5)") << 3;
}

// Calls ProbeShot directly, without a whole turn, so one shot can be checked alone. The ships have
// three decks and the probe makes the second hit, so nothing sinks and no ring of water is added
// to the newly known cells.
void FinishingTests::probeTurnsPastEdgesAndKnownCells() {
    QFETCH(model::BorderedGrid, fleet);
    QFETCH(model::BorderedGrid, known);
    QFETCH(int, anchorRow);
    QFETCH(int, anchorCol);
    QFETCH(int, direction);
    QFETCH(QString, cell);
    QFETCH(int, fired);
    HeadlessGame game = Battle(kBlank);
    game.state.PlayerFleet = fleet;
    game.state.ShotMap = known;
    // A hit is stored as the negated ship size, here -3 for a three-deck. In the rows with an open
    // map this is what makes the anchor known.
    At(game.state.ShotMap, anchorRow, anchorCol) = -3;
    Hunting(game, anchorRow, anchorCol, model::AiMode::Probe, 1, 1, direction);
    // Copied after the anchor is marked; taken earlier, the copy would make NewlyKnown list the
    // anchor beside the probed cell.
    const model::BorderedGrid before = game.state.ShotMap;
    // ProbeShot takes the direction by reference and leaves in it the one it fired in, so the
    // probe needs a variable of its own and the row's starting value stays as it was.
    std::int32_t probe = direction;
    const std::optional<ai::Shot> shot = ai::ProbeShot(game.state, game.myField, probe);
    QVERIFY(shot);
    QCOMPARE(NewlyKnown(before, game.state.ShotMap), cell);
    QCOMPARE(probe, fired);
    QVERIFY(shot->hit);
}

// A probe into water marks the cell on both the map and the picture but leaves the hunt as it
// stands: mode, step and hit count do not move. The direction stays at 2 too; as the row with the
// missed neighbour shows, a later probe passes over the cell because it is known.
void FinishingTests::probeMiss() {
    HeadlessGame game = Battle(kThreeDownCol5Rows4To6);
    At(game.state.ShotMap, 5, 5) = -3;
    Hunting(game, 5, 5, model::AiMode::Probe, 1, 1, 2);
    std::int32_t direction = 2;
    const std::optional<ai::Shot> shot = ai::ProbeShot(game.state, game.myField, direction);
    QVERIFY(shot);
    QVERIFY(!shot->hit);
    QCOMPARE(direction, 2);
    QCOMPARE(At(game.state.ShotMap, 5, 6), KnownEmpty);
    QVERIFY(paint::ShowsMissDot(game.myField, 5, 6));
    QCOMPARE(game.state.AiMode, model::AiMode::Probe);
    QCOMPARE(game.state.FollowStep, 1);
    QCOMPARE(game.state.TargetHits, 1);
}

// The second hit on a ship with decks left fixes its line, so the hunt changes from Probe to
// Follow. FollowStep becomes 2 because the next shot is measured from the anchor: going down from
// (5,5), distance 1 was (6,5) and distance 2 is (7,5).
void FinishingTests::probeHitOnLongerShip() {
    HeadlessGame game = Battle(kThreeDownCol5Rows4To6);
    At(game.state.ShotMap, 5, 5) = -3;
    // The anchor was put on the map by hand, without a shot, so its hit has to be counted here for
    // the total to reach 2 below.
    game.state.ComputerHits = 1;
    Hunting(game, 5, 5, model::AiMode::Probe, 1, 1, 3);
    std::int32_t direction = 3;
    const std::optional<ai::Shot> shot = ai::ProbeShot(game.state, game.myField, direction);
    QVERIFY(shot);
    QVERIFY(shot->hit);
    QCOMPARE(At(game.state.ShotMap, 6, 5), -3);
    // ProbeShot paints the hit itself; no turn has run that could have done it.
    QCOMPARE(CornerOf(game.myField, 6, 5), paint::HitColor);
    QCOMPARE(game.state.AiMode, model::AiMode::Follow);
    QCOMPARE(game.state.FollowStep, 2);
    QCOMPARE(game.state.TargetHits, 2);
    QCOMPARE(game.state.ComputerHits, 2);
}

// One row for each direction, with the two-deck's other cell on that side of the anchor. "after"
// is the whole map expected once the probe has sunk the ship, so a ring cell left out or a stray
// mark elsewhere fails the comparison.
void FinishingTests::probeSinksTwoDeck_data() {
    QTest::addColumn<int>("direction");
    QTest::addColumn<model::BorderedGrid>("fleet");
    QTest::addColumn<model::BorderedGrid>("after");

    // The anchor is (4, 5) in every row; the ten cells around the ship become known water.
    const model::BorderedGrid up = Grid({
        "..........",
        "..........",
        "..........",
        ".....2....",
        ".....2....",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
    });
    const model::BorderedGrid upAfter = Grid({
        "..........",
        "..........",
        "....xxx...",
        "....xbx...",
        "....xbx...",
        "....xxx...",
        "..........",
        "..........",
        "..........",
        "..........",
    });
    const model::BorderedGrid right = Grid({
        "..........",
        "..........",
        "..........",
        "..........",
        ".....22...",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
    });
    const model::BorderedGrid rightAfter = Grid({
        "..........",
        "..........",
        "..........",
        "....xxxx..",
        "....xbbx..",
        "....xxxx..",
        "..........",
        "..........",
        "..........",
        "..........",
    });
    const model::BorderedGrid down = Grid({
        "..........",
        "..........",
        "..........",
        "..........",
        ".....2....",
        ".....2....",
        "..........",
        "..........",
        "..........",
        "..........",
    });
    const model::BorderedGrid downAfter = Grid({
        "..........",
        "..........",
        "..........",
        "....xxx...",
        "....xbx...",
        "....xbx...",
        "....xxx...",
        "..........",
        "..........",
        "..........",
    });
    const model::BorderedGrid left = Grid({
        "..........",
        "..........",
        "..........",
        "..........",
        "....22....",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
    });
    const model::BorderedGrid leftAfter = Grid({
        "..........",
        "..........",
        "..........",
        "...xxxx...",
        "...xbbx...",
        "...xxxx...",
        "..........",
        "..........",
        "..........",
        "..........",
    });
    QTest::newRow("up") << 1 << up << upAfter;
    QTest::newRow("right") << 2 << right << rightAfter;
    QTest::newRow("down") << 3 << down << downAfter;
    QTest::newRow("left") << 4 << left << leftAfter;
}

// A probe that sinks does more than one that hits: it ends the hunt, takes the ship off the
// counters and enters the ring of water on the map at once. On the picture it paints just its own
// cell.
void FinishingTests::probeSinksTwoDeck() {
    QFETCH(int, direction);
    QFETCH(model::BorderedGrid, fleet);
    QFETCH(model::BorderedGrid, after);
    HeadlessGame game = Battle(kBlank);
    game.state.PlayerFleet = fleet;
    // The fleet was replaced after Battle had set up a blank board, so the picture must be painted
    // again. The anchor's hit colour goes on afterwards, over the ship.
    paint::PaintFleet(game.state, game.myField);
    At(game.state.ShotMap, 4, 5) = -2;
    paint::FillCell(4, 5, paint::HitColor, game.myField);
    game.state.ComputerHits = 1;
    Hunting(game, 4, 5, model::AiMode::Probe, 1, 1, direction);
    std::int32_t probe = direction;
    const std::optional<ai::Shot> shot = ai::ProbeShot(game.state, game.myField, probe);
    QVERIFY(shot);
    QVERIFY(shot->hit);
    QCOMPARE(Text(game.state.ShotMap), Text(after));
    QCOMPARE(game.state.AiMode, model::AiMode::Search);
    // The counters are indexed by size - 1 and start at 4, 3, 2, 1 although this board holds a
    // single ship. Sinking the two-deck lowers the second from 3 to 2.
    QCOMPARE(game.state.PlayerShipsAfloat, (model::ShipCounters{4, 2, 2, 1}));
    QCOMPARE(game.state.ComputerHits, 2);
    // The probed cell, one step from the anchor: for direction 1 it is (3,5), for direction 4 it
    // is (4,4).
    const int row = 4 + model::RowStep(direction);
    const int col = 5 + model::ColStep(direction);
    QCOMPARE(CornerOf(game.myField, row, col), paint::SunkColor);
    // The anchor keeps the plain hit colour, since the probe does not go back to repaint the
    // ship's earlier cells.
    QCOMPARE(CornerOf(game.myField, 4, 5), paint::HitColor);
    QVERIFY(!paint::ShowsMissDot(game.myField, 3, 4)); // the dots come with the turn's marking
}

// With all four neighbours known the probe has no cell to fire at. The hunt must then be given up
// within the same turn and a search shot fired instead, so the turn neither stalls nor shoots at a
// known cell.
void FinishingTests::probeWithoutUnknownNeighbourDropsTheHunt() {
    // A hit with no unknown neighbour: no legal fleet leads here.
    const model::BorderedGrid walledIn = Grid({
        "..........",
        "..........",
        "..........",
        "..........",
        ".....x....",
        "....xcx...",
        ".....x....",
        "..........",
        "..........",
        "..........",
    });
    HeadlessGame game = Battle(kThreeDownCol5Rows4To6, walledIn);
    Hunting(game, 5, 5, model::AiMode::Probe, 1, 1, 1);
    // Fixes where the replacement search shot goes. (8,2) is water, so the turn ends after that
    // one shot and the whole list can be compared.
    Aim(game, 8, 2);
    const model::BorderedGrid before = game.state.ShotMap;
    const QVector<Fired> fired = Turn(game);
    QCOMPARE(Cells(fired), QStringLiteral("(8,2)"));
    QCOMPARE(NewlyKnown(before, game.state.ShotMap), QStringLiteral("(8,2)"));
    QCOMPARE(game.state.AiMode, model::AiMode::Search);
}

// Rows for one follow shot. The first choice is the cell followStep away from the anchor in the
// given direction. A hit raises the step and the hit count, a miss puts the step back to 1, and a
// sinking hit leaves both as they were.
void FinishingTests::followShot_data() {
    QTest::addColumn<model::BorderedGrid>("known");
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("followStep");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<bool>("hit");
    QTest::addColumn<model::AiMode>("aiMode");
    QTest::addColumn<int>("followStepAfter");
    QTest::addColumn<int>("targetHitsAfter");

    // The four-deck lies in column 5, rows 3 .. 6; the anchor is (4, 5).
    const model::BorderedGrid twoDown = Grid({
        "..........",
        "..........",
        "..........",
        "..........",
        ".....d....",
        ".....d....",
        "..........",
        "..........",
        "..........",
        "..........",
    });
    const model::BorderedGrid twoUp = Grid({
        "..........",
        "..........",
        "..........",
        ".....d....",
        ".....d....",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
    });
    const model::BorderedGrid twoUpThenWater = Grid({
        "..........",
        "..........",
        ".....x....",
        ".....d....",
        ".....d....",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
    });
    const model::BorderedGrid threeOfFour = Grid({
        "..........",
        "..........",
        "..........",
        ".....d....",
        ".....d....",
        ".....d....",
        "..........",
        "..........",
        "..........",
        "..........",
    });
    // Down from (4,5) by 2 is (6,5), a deck. (3,5) is still afloat, so the hunt goes on with step
    // 3 and three hits.
    QTest::newRow("first choice fired, hit")
        << twoDown << 3 << 2 << QStringLiteral("(6,5)") << true << model::AiMode::Follow << 3 << 3;
    // Up from (4,5) by 2 is (2,5), just past the ship's top. The miss keeps the two hits and
    // resets the step to 1.
    QTest::newRow("first choice fired, miss")
        << twoUp << 1 << 2 << QStringLiteral("(2,5)") << false << model::AiMode::Follow << 1 << 2;
    // The position after the miss in the row above: step 1 up is (3,5), already hit, so the shot
    // turns to the opposite side at the same distance, (5,5).
    QTest::newRow("first choice known, the other side")
        << twoUpThenWater << 1 << 1 << QStringLiteral("(5,5)") << true << model::AiMode::Follow << 2
        << 3;
    // The fourth hit sinks the ship. The mode returns to Search while the step stays 2 and the hit
    // count 3, the values from before the shot.
    QTest::newRow("hit that sinks") << threeOfFour << 3 << 2 << QStringLiteral("(6,5)") << true
                                    << model::AiMode::Search << 2 << 3;
}

// Runs FollowShot alone on the four-deck. The cells known beforehand are written to the map but
// not painted, so the picture checks look at the fired cell and no other.
void FinishingTests::followShot() {
    QFETCH(model::BorderedGrid, known);
    QFETCH(int, direction);
    QFETCH(int, followStep);
    QFETCH(QString, cell);
    QFETCH(bool, hit);
    QFETCH(model::AiMode, aiMode);
    QFETCH(int, followStepAfter);
    QFETCH(int, targetHitsAfter);
    HeadlessGame game = Battle(kFourDownCol5Rows3To6);
    // TargetHits must agree with the map, because the hit that sinks is told apart from an earlier
    // one. Counting the -4 cells gives 2 for the first three rows and 3 for the last.
    int hits = 0;
    for (int r = 0; r < model::kFieldSize; ++r) {
        hits += At(known, r, 5) == -4;
        At(game.state.ShotMap, r, 5) = At(known, r, 5);
    }
    Hunting(game, 4, 5, model::AiMode::Follow, followStep, hits, direction);
    const model::BorderedGrid before = game.state.ShotMap;
    const std::optional<ai::Shot> shot =
        ai::FollowShot(game.state, game.myField, direction, game.state.ShotMap);
    QVERIFY(shot);
    QCOMPARE(NewlyKnown(before, game.state.ShotMap), cell);
    QCOMPARE(shot->hit, hit);
    QCOMPARE(game.state.AiMode, aiMode);
    QCOMPARE(game.state.FollowStep, followStepAfter);
    QCOMPARE(game.state.TargetHits, targetHitsAfter);
    // Takes the row from text such as "(6,5)", where character 1 is the digit 6. This works
    // because rows are single digits; the column is 5 in each row.
    const int row = cell[1].digitValue();
    if (!hit) {
        QVERIFY(paint::ShowsMissDot(game.myField, row, 5));
    } else if (aiMode == model::AiMode::Search) {
        // Sunk: left to the turn's marking, so the cell still shows the intact ship.
        QCOMPARE(CornerOf(game.myField, row, 5), paint::ShipColor);
        // The only four-deck is gone, so the last counter drops from 1 to 0. FollowShot updates
        // the counters itself even though it leaves the painting to the turn.
        QCOMPARE(game.state.PlayerShipsAfloat, (model::ShipCounters{4, 3, 2, 0}));
    } else {
        QCOMPARE(CornerOf(game.myField, row, 5), paint::HitColor);
    }
}

// Once a line is being followed, the two directions across it cannot hold the ship, so FollowShot
// adds them to TriedDirections: following up or down adds 2 and 4, following right or left adds 1
// and 3. The test checks the set alone, not where the shot lands.
void FinishingTests::followShotMarksAcrossDirectionsTried() {
    const model::BorderedGrid twoHits = Grid({
        "..........",
        "..........",
        "..........",
        "..........",
        ".....c....",
        ".....c....",
        "..........",
        "..........",
        "..........",
        "..........",
    });
    for (int direction = 1; direction <= 4; ++direction) {
        // A new battle for each direction, since a shot changes both the map and the set of tried
        // directions.
        HeadlessGame game = Battle(kThreeDownCol5Rows4To6, twoHits);
        Hunting(game, 5, 5, model::AiMode::Follow, 2, 2, direction);
        // Starts with the followed direction in the set, to show that the two across are added to
        // what is there and do not replace it.
        game.state.TriedDirections = Directions({direction});
        const std::optional<ai::Shot> shot =
            ai::FollowShot(game.state, game.myField, direction, game.state.ShotMap);
        QVERIFY(shot);
        const bool vertical = direction == 1 || direction == 3;
        QCOMPARE(game.state.TriedDirections,
                 vertical ? Directions({direction, 2, 4}) : Directions({direction, 1, 3}));
    }
}

// Plays a whole hunt through ComputerTurn: search hit, probe, follow, a miss that ends the turn,
// and the sinking shot in the next turn. It shows that the hunt's state survives between turns.
void FinishingTests::workedSequenceThreeDeck() {
    HeadlessGame game = Battle(kThreeDownCol5Rows4To6);
    Aim(game, 5, 5);
    const QVector<Fired> first = Turn(game);
    // Search hits (5,5), the probe up hits (4,5), and following up by 2 misses at (3,5). A hit
    // gives another shot and the miss ends the turn.
    QCOMPARE(Cells(first), QStringLiteral("(5,5) (4,5) (3,5)"));
    // The hunt's state as it stood when each shot was reported, not at the end of the turn.
    struct After {
        model::AiMode aiMode;
        int followStep;
        int targetHits;
    };
    // After the search hit: probe, step 1, one hit. After the probe: follow, step 2, two hits.
    // After the miss: still follow, step back to 1, two hits kept.
    const After expected[3] = {
        {model::AiMode::Probe, 1, 1}, {model::AiMode::Follow, 2, 2}, {model::AiMode::Follow, 1, 2}};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(first[i].aiMode, expected[i].aiMode);
        QCOMPARE(first[i].followStep, expected[i].followStep);
        QCOMPARE(first[i].targetHits, expected[i].targetHits);
    }
    QCOMPARE(first[2].hit, false);

    const QVector<Fired> second = Turn(game);
    // Step 1 up is (4,5), already hit, so the shot turns to (6,5) and sinks the ship. Just this
    // shot is compared: the hit keeps the turn going with search shots, and the weighted cell
    // (5,5) is already known, so their targets are not fixed here.
    QCOMPARE(Cells(second, 1), QStringLiteral("(6,5)"));
    QCOMPARE(second[0].hit, true);
    QCOMPARE(second[0].aiMode, model::AiMode::Search);
    // The sinking hit does not count up, so the step and hit count are still those left by the
    // miss.
    QCOMPARE(second[0].followStep, 1);
    QCOMPARE(second[0].targetHits, 2);
    // Sunk by a follow shot: the turn's marking paints it and its ring becomes known water.
    QCOMPARE(second[0].tried, Directions({2, 4}));
    // Index 2 holds the three-decks: two at the start, one left.
    QCOMPARE(game.state.PlayerShipsAfloat[2], 1);
    for (int r = 4; r <= 6; ++r) {
        QCOMPARE(CornerOf(game.myField, r, 5), paint::SunkColor);
    }
    // A sample of the ring, including three of its corners. (3,5) is left out because the first
    // turn's miss had already made it known.
    for (auto [r, c] : {std::pair{3, 4}, {3, 6}, {5, 4}, {7, 5}, {7, 6}}) {
        QCOMPARE(At(game.state.ShotMap, r, c), KnownEmpty);
    }
}

// Starts inside a ship that touches the top edge, so following up soon runs out of cells and the
// shots must turn down. The turned shot keeps the current distance, which makes it jump over (2,5)
// and come back for it in the next turn.
void FinishingTests::fourDeckFromItsSecondCell() {
    const model::BorderedGrid fleet = Grid({
        ".....4....",
        ".....4....",
        ".....4....",
        ".....4....",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
    });
    HeadlessGame game = Battle(fleet);
    Aim(game, 1, 5);
    const QVector<Fired> first = Turn(game);
    // After (1,5) and (0,5) the step is 2: up would be row -1, so the shot turns to 1 + 2 = row 3
    // and hits. At step 3 up is outside again, and row 1 + 3 = 4 is water.
    QCOMPARE(Cells(first), QStringLiteral("(1,5) (0,5) (3,5) (4,5)"));
    QCOMPARE(first[1].followStep, 2);
    QCOMPARE(first[1].targetHits, 2);
    QCOMPARE(first[2].followStep, 3);
    QCOMPARE(first[2].targetHits, 3);
    QCOMPARE(first[3].hit, false);
    QCOMPARE(first[3].followStep, 1);

    const QVector<Fired> second = Turn(game);
    // The miss reset the step to 1. Up by 1 is (0,5), already hit, so the shot turns to (2,5), the
    // deck jumped over before, and sinks the ship.
    QCOMPARE(Cells(second, 1), QStringLiteral("(2,5)"));
    QVERIFY(second[0].hit);
    QCOMPARE(second[0].aiMode, model::AiMode::Search);
    QCOMPARE(game.state.PlayerShipsAfloat[3], 0);
}

// Rows where firing by distance alone would leave the field, repeat a known cell or land on
// another ship. "cells" lists the shots up to the sinking one and "size" is the ship's deck count.
// The ship is sunk without a miss, so each list has exactly as many cells as the ship has decks.
void FinishingTests::followNeverLeavesTheShipsLine_data() {
    QTest::addColumn<model::BorderedGrid>("fleet");
    QTest::addColumn<model::BorderedGrid>("known");
    QTest::addColumn<QList<int>>("tried");
    QTest::addColumn<int>("aimRow");
    QTest::addColumn<int>("aimCol");
    QTest::addColumn<QString>("cells");
    QTest::addColumn<int>("size");

    // Up from (8, 3) hits (7, 3); the known (6, 3) turns the next shot to (10, 3).
    const model::BorderedGrid bottomThree = Grid({
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        "...3......",
        "...3......",
        "...3......",
    });
    const model::BorderedGrid aboveBottomThree = Grid({
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        "...x......",
        "..........",
        "..........",
        "..........",
    });
    // (10,3) is outside the field, so the shot falls back to the nearer unknown cell (9,3), which
    // is the last deck.
    QTest::newRow("turned shot beyond the bottom edge")
        << bottomThree << aboveBottomThree << QList<int>{} << 8 << 3
        << QStringLiteral("(8,3) (7,3) (9,3)") << 3;

    // After (9, 3) the next shot would test (4, 3) beyond the known (5, 3): the two-deck.
    const model::BorderedGrid fourUnderTwo = Grid({
        "..........",
        "..........",
        "..........",
        "...2......",
        "...2......",
        "..........",
        "...4......",
        "...4......",
        "...4......",
        "...4......",
    });
    const model::BorderedGrid betweenThem = Grid({
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        "...x......",
        "..........",
        "..........",
        "..........",
        "..........",
    });
    // At step 3 up is (4,3), on the two-deck behind known water, and down is (10,3), outside. What
    // remains on the line is (8,3), between the hits at (7,3) and (9,3).
    QTest::newRow("past the known cell onto another ship")
        << fourUnderTwo << betweenThem << QList<int>{} << 7 << 3
        << QStringLiteral("(7,3) (6,3) (9,3) (8,3)") << 4;

    // From (2, 6) up to the edge; the turned shot at distance 3 would be (5, 6), a one-deck.
    const model::BorderedGrid fourOverOne = Grid({
        "......4...",
        "......4...",
        "......4...",
        "......4...",
        "..........",
        "......1...",
        "..........",
        "..........",
        "..........",
        "..........",
    });
    // At step 3 up is row -1. The turned cell (5,6) is unknown and holds a ship, but (3,6) lies
    // unknown before it, so the nearer cell has to be taken.
    QTest::newRow("turned shot past the ship's end")
        << fourOverOne << kBlank << QList<int>{} << 2 << 6
        << QStringLiteral("(2,6) (1,6) (0,6) (3,6)") << 4;

    // Up from (5, 5) hits (4, 5); (3, 5) and the turned (7, 5) are both known water.
    const model::BorderedGrid waterAtBothEnds = Grid({
        "..........",
        "..........",
        "..........",
        ".....x....",
        "..........",
        "..........",
        "..........",
        ".....x....",
        "..........",
        "..........",
    });
    // At step 2 both ends are used up, which leaves (6,5), one cell below the anchor.
    QTest::newRow("turned cell already known")
        << kThreeDownCol5Rows4To6 << waterAtBothEnds << QList<int>{} << 5 << 5
        << QStringLiteral("(5,5) (4,5) (6,5)") << 3;

    // Probed left from (2, 2) (up, right and down tried before), on to the edge; the turned
    // shot at distance 3 would be (2, 5), a one-deck past the ship's end.
    const model::BorderedGrid fourBesideOne = Grid({
        "..........",
        "..........",
        "4444.1....",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
    });
    // The same turn as in the vertical case, along a row: column -1 is outside, (2,5) belongs to
    // another ship, and (2,3) is the missing deck. Marking 1, 2 and 3 as tried leaves left as the
    // direction to probe.
    QTest::newRow("across, turned past the ship's end")
        << fourBesideOne << kBlank << QList<int>{1, 2, 3} << 2 << 2
        << QStringLiteral("(2,2) (2,1) (2,0) (2,3)") << 4;
}

// Plays full turns from an aimed first hit until the ship is sunk, then compares the shots up to
// that point. Later shots of the sinking turn are search shots and are not compared.
void FinishingTests::followNeverLeavesTheShipsLine() {
    QFETCH(model::BorderedGrid, fleet);
    QFETCH(model::BorderedGrid, known);
    QFETCH(QList<int>, tried);
    QFETCH(int, aimRow);
    QFETCH(int, aimCol);
    QFETCH(QString, cells);
    QFETCH(int, size);
    HeadlessGame game = Battle(kBlank);
    game.state.PlayerFleet = fleet;
    paint::PaintFleet(game.state, game.myField);
    for (int r = 0; r < model::kFieldSize; ++r) {
        for (int c = 0; c < model::kFieldSize; ++c) {
            // The known maps of these rows hold water and no hits, so copying the water cells is
            // enough. They are drawn on the picture too, to keep it in step with the map.
            if (At(known, r, c) == KnownEmpty) {
                At(game.state.ShotMap, r, c) = KnownEmpty;
                paint::DrawMissDot(r, c, game.myField);
            }
        }
    }
    for (int d : tried) {
        game.state.TriedDirections.insert(d);
    }
    Aim(game, aimRow, aimCol);
    // Turns until the ship is sunk; each shot must be fair and none may hit another ship.
    QVector<Fired> fired;
    // A full set has 5 - size ships of a given size: 4, 3, 2, 1 for sizes 1 to 4. The loop runs
    // while that count is untouched; the limit of ten turns stops a hunt that never sinks the
    // ship.
    for (int turn = 0; turn < 10 && game.state.PlayerShipsAfloat[size - 1] == 5 - size; ++turn) {
        fired += Turn(game);
    }
    QCOMPARE(game.state.PlayerShipsAfloat[size - 1], 5 - size - 1);
    const qsizetype shots = cells.count(QLatin1Char('(')); // shots up to the sinking one
    // Checked first, because fired[shots - 1] and the loop below would otherwise read past the
    // end.
    QVERIFY(fired.size() >= shots);
    // Cells adds '!' to a shot that was not fair, so this comparison also catches a repeated cell
    // or one outside the field.
    QCOMPARE(Cells(fired, shots), cells);
    // The mode is back to Search right at the last listed shot, so that shot is the one that sank
    // the ship.
    QCOMPARE(fired[shots - 1].aiMode, model::AiMode::Search);
    int hits = 0;
    for (qsizetype i = 0; i < shots; ++i) {
        hits += fired[i].hit;
    }
    QCOMPARE(hits, size);
}
