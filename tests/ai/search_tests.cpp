// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// The search shot: where the largest ship afloat fits, the draw, the two strategies.
#include "tests/ai/opponent_tests.h"

#include "ai/opponent.h"
#include "model/placement.h"
#include "paint/painting.h"

#include <QSet>
#include <QTest>

using namespace fixture;
using model::At;
using model::KnownEmpty;

namespace {

// One entry of `PlacementStats`, as `chooseTarget` writes it. Entries a row does not list keep the
// value a new state gives them.
struct Weight {
    int row;
    int col;
    double weight;
};

} // namespace

// The counter at index i stands for ships of i + 1 decks, so the expected size is the highest
// index with a count above zero, plus one: {0, 0, 1, 0} has its last count at index 2 and gives 3.
void SearchTests::largestShipAfloat_data() {
    QTest::addColumn<model::ShipCounters>("afloat");
    QTest::addColumn<int>("largest");
    QTest::newRow("whole fleet") << model::ShipCounters{4, 3, 2, 1} << 4;
    QTest::newRow("four-deck sunk") << model::ShipCounters{4, 3, 2, 0} << 3;
    QTest::newRow("only a three-deck") << model::ShipCounters{0, 0, 1, 0} << 3;
    // The gap between the sizes matters: a scan up from the one-decks that stopped at the first
    // zero would answer 1 here, not 4.
    QTest::newRow("one-decks and a four-deck") << model::ShipCounters{2, 0, 0, 1} << 4;
    QTest::newRow("one one-deck") << model::ShipCounters{1, 0, 0, 0} << 1;
    // With no ship left the answer is 0, which callers must take as "no size", not as a ship that
    // fits anywhere.
    QTest::newRow("none") << model::ShipCounters{0, 0, 0, 0} << 0;
}

void SearchTests::largestShipAfloat() {
    QFETCH(model::ShipCounters, afloat);
    QFETCH(int, largest);
    model::GameState state;
    state.PlayerShipsAfloat = afloat;
    QCOMPARE(ai::LargestShipAfloat(state), largest);
}

void SearchTests::largestShipFits_data() {
    QTest::addColumn<model::BorderedGrid>("known");
    QTest::addColumn<model::ShipCounters>("afloat");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<bool>("fits");

    const model::ShipCounters fleet{4, 3, 2, 1};
    // (4, 4) has three unknown cells across and three down.
    const model::BorderedGrid pocket = Grid({
        "..........",
        "..........",
        "..........",
        "....x.....",
        "..x...x...",
        "..........",
        "....x.....",
        "..........",
        "..........",
        "..........",
    });
    // Along row 4 the known cells at columns 2 and 6 leave columns 3 to 5 around the target, and
    // its column has no longer run. A four-deck therefore fails, while the next row, with the same
    // grid and a largest ship of three, succeeds.
    QTest::newRow("pocket of three, four-deck afloat") << pocket << fleet << 4 << 4 << false;
    QTest::newRow("pocket of three, four-deck sunk")
        << pocket << model::ShipCounters{4, 3, 2, 0} << 4 << 4 << true;
    // The rest of row 3 is open, so this fails only if the cell itself is tested along with the
    // others of its run.
    QTest::newRow("known cell never fits") << pocket << fleet << 3 << 4 << false;
    // A run of zero cells would pass any test of "all its cells are unknown", so size 0 has to be
    // refused even on an open field.
    QTest::newRow("no ship afloat") << kBlank << model::ShipCounters{0, 0, 0, 0} << 5 << 5 << false;

    // Cell (0, 9): the four-deck fits only through (0, 6 .. 9) or (0 .. 3, 9).
    const model::BorderedGrid bothBlocked = Grid({
        "......x...",
        "..........",
        "..........",
        ".........x",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
    });
    // The known cell at (0, 6) leaves columns 7 to 9, one too few for a four-deck, so the fit must
    // come from the column, rows 0 to 3. `columnBlocked` mirrors this: rows 0 to 2 are too short
    // and the row has to serve.
    const model::BorderedGrid rowBlocked = Grid({
        "......x...",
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
    const model::BorderedGrid columnBlocked = Grid({
        "..........",
        "..........",
        "..........",
        ".........x",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
    });
    QTest::newRow("corner, both blocked") << bothBlocked << fleet << 0 << 9 << false;
    QTest::newRow("corner, column open") << rowBlocked << fleet << 0 << 9 << true;
    QTest::newRow("corner, row open") << columnBlocked << fleet << 0 << 9 << true;

    // Cell (9, 0) has known cells above and to its right. A two-deck could lie there only by
    // reaching past the edge, to (9, -1) or (10, 0), and those places must not count as room.
    const model::BorderedGrid besideAHit = Grid({
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        "x.........",
        ".xb.......",
    });
    QTest::newRow("two-deck between a hit and the edge")
        << besideAHit << model::ShipCounters{0, 1, 0, 0} << 9 << 0 << false;

    // (4, 4): the four-deck fits only through the run that starts at the cell.
    const model::BorderedGrid startsAcross = Grid({
        "..........",
        "..........",
        "..........",
        "....x.....",
        "...x......",
        "....x.....",
        "..........",
        "..........",
        "..........",
        "..........",
    });
    // Columns 3 and 5 are closed beside the cell and row 3 above it, so only rows 4 to 7 can hold
    // the four-deck, with the cell as its first deck. A loop over possible starts that ended one
    // short of the cell itself would miss it, as it would in `startsAcross`.
    const model::BorderedGrid startsDown = Grid({
        "..........",
        "..........",
        "..........",
        "....x.....",
        "...x.x....",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
    });
    QTest::newRow("only the run across from the cell") << startsAcross << fleet << 4 << 4 << true;
    QTest::newRow("only the run down from the cell") << startsDown << fleet << 4 << 4 << true;
}

void SearchTests::largestShipFits() {
    QFETCH(model::BorderedGrid, known);
    QFETCH(model::ShipCounters, afloat);
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(bool, fits);
    // Only the shot map and the counters are set: the answer concerns what the computer knows and
    // which ships are left, never the real fleet.
    model::GameState state;
    state.ShotMap = known;
    state.PlayerShipsAfloat = afloat;
    QCOMPARE(ai::LargestShipFits(state, row, col), fits);
}

void SearchTests::unknownCellsLieInsideTheField() {
    model::GameState state;
    model::ResetBoards(state, state.PlayerFleet, state.ComputerFleet, state.ShotMap);
    At(state.ShotMap, 2, 3) = KnownEmpty;
    // A negative value other than `KnownEmpty` is a hit, here on a three-deck. Hits and water are
    // both known, so neither may be fired at again.
    At(state.ShotMap, 2, 4) = -3;
    QVERIFY(ai::IsUnknownCell(state, 0, 0));
    QVERIFY(ai::IsUnknownCell(state, 9, 9));
    QVERIFY(!ai::IsUnknownCell(state, 2, 3));
    QVERIFY(!ai::IsUnknownCell(state, 2, 4));
    // The bottom and right border hold 0 after a reset, yet are no cells of the field.
    QVERIFY(!ai::IsUnknownCell(state, 10, 5));
    // A test for a zero value alone would accept this cell, so the coordinates have to be checked
    // against the field as well.
    QVERIFY(!ai::IsUnknownCell(state, 5, 10));
    QVERIFY(!ai::IsUnknownCell(state, -1, 5));
    QVERIFY(!ai::IsUnknownCell(state, 5, -1));
}

// In each row the first pair of numbers is the drawn cell and the second the target expected. The
// weights go into a table by cell, so their order in the list cannot decide a tie.
void SearchTests::chooseTarget_data() {
    QTest::addColumn<model::Strategy>("strategy");
    QTest::addColumn<QVector<Weight>>("weights");
    QTest::addColumn<model::BorderedGrid>("known");
    QTest::addColumn<int>("drawnRow");
    QTest::addColumn<int>("drawnCol");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");

    const model::BorderedGrid open = kBlank;
    // The weight of 5.0 at (2, 2) is there to be ignored: this strategy takes the draw as it is.
    QTest::newRow("strategy 1 fires at the drawn cell")
        << model::Strategy::Random << QVector<Weight>{{2, 2, 5.0}} << open << 7 << 1 << 7 << 1;
    // Nothing outweighs the drawn cell, so it stays. Applying the tie rule to the whole field
    // would give (0, 0) instead and make the shots predictable.
    QTest::newRow("strategy 2 without weights fires at the drawn cell")
        << model::Strategy::Weighted << QVector<Weight>{} << open << 7 << 1 << 7 << 1;
    QTest::newRow("heaviest cell wins")
        << model::Strategy::Weighted << QVector<Weight>{{6, 8, 0.3}, {2, 2, 1.2}} << open << 7 << 1
        << 2 << 2;
    // Row 3 beats row 6 although its column, 7, is the larger one: the row is compared first, and
    // the column only within a row.
    QTest::newRow("tie: smaller row")
        << model::Strategy::Weighted << QVector<Weight>{{6, 1, 0.8}, {3, 7, 0.8}} << open << 0 << 0
        << 3 << 7;
    QTest::newRow("tie in a row: smaller column")
        << model::Strategy::Weighted << QVector<Weight>{{3, 7, 0.8}, {3, 2, 0.8}} << open << 0 << 0
        << 3 << 2;
    // Only a strictly heavier cell may displace the draw. Were equal weight enough, (1, 1) would
    // win here by its smaller row.
    QTest::newRow("drawn cell as heavy as the heaviest stays")
        << model::Strategy::Weighted << QVector<Weight>{{1, 1, 0.7}, {8, 8, 0.7}} << open << 8 << 8
        << 8 << 8;
    QTest::newRow("drawn cell heavier than all stays")
        << model::Strategy::Weighted << QVector<Weight>{{1, 1, 0.4}, {8, 8, 0.7}} << open << 8 << 8
        << 8 << 8;

    // (0, 0) is known; (9, 9) is the heaviest unknown cell although no four-deck fits there.
    const model::BorderedGrid cornerWalledIn = Grid({
        "x.........",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        ".........x",
        "..........",
        ".......x..",
    });
    // The heaviest entry, 2.0 at (0, 0), is skipped as known. Of the rest, 1.0 at (9, 9) beats 0.5
    // at (4, 4), although only the latter has room for a four-deck: the weighted choice does not
    // ask whether the ship fits.
    QTest::newRow("known heaviest passed over, no room needed")
        << model::Strategy::Weighted << QVector<Weight>{{0, 0, 2.0}, {9, 9, 1.0}, {4, 4, 0.5}}
        << cornerWalledIn << 5 << 5 << 9 << 9;
}

void SearchTests::chooseTarget() {
    QFETCH(model::Strategy, strategy);
    QFETCH(QVector<Weight>, weights);
    QFETCH(model::BorderedGrid, known);
    QFETCH(int, drawnRow);
    QFETCH(int, drawnCol);
    QFETCH(int, row);
    QFETCH(int, col);
    model::GameState state;
    state.Strategy = strategy;
    state.ShotMap = known;
    for (const Weight &w : weights) {
        state.PlacementStats[w.row][w.col] = w.weight;
    }
    // The choice is returned through the anchor, which must be written even when the drawn cell
    // stays.
    ai::ChooseTarget(state, drawnRow, drawnCol);
    QCOMPARE(state.AnchorRow, row);
    QCOMPARE(state.AnchorCol, col);
}

void SearchTests::searchDrawsRowThenColumn() {
    for (std::uint32_t seed = 1; seed <= 30; ++seed) {
        HeadlessGame game = Battle(kBlank);
        game.state.Rng.seed(seed);
        // The copy is taken after seeding and before the shot, so it yields the very numbers the
        // search will draw. On a blank map any cell takes a four-deck, so the first draw is
        // accepted and two calls are enough to predict it. Drawing the column first would show at
        // any seed where the two numbers differ.
        model::Random copy = game.state.Rng;
        const int row = copy.below(10);
        const int col = copy.below(10);
        const std::optional<ai::Shot> shot = ai::SearchShot(game.state, game.myField);
        QVERIFY(shot);
        QCOMPARE(NewlyKnown(kBlank, game.state.ShotMap),
                 QStringLiteral("(%1,%2)").arg(row).arg(col));
        QVERIFY(!shot->hit);
    }
}

void SearchTests::searchFiresOnlyWhereTheLargestShipFits() {
    // Known water leaves pockets where a four-deck cannot lie; the rest is open.
    const model::BorderedGrid known = Grid({
        ".x..x..x..",
        "x.xx.xx.x.",
        ".x..x..x..",
        "x.xx.xx.x.",
        "..........",
        "..........",
        "xxx.xxx.xx",
        "..x...x...",
        "..x...x...",
        "..x...x...",
    });
    // The battle is set up once and copied for each seed, so every shot meets the same knowledge
    // and only the draw varies.
    const HeadlessGame start = Battle(kBlank, known);
    QSet<int> passing;
    for (int r = 0; r < model::kFieldSize; ++r) {
        for (int c = 0; c < model::kFieldSize; ++c) {
            // The expected set uses the same two predicates that are pinned down cell by cell in
            // the tests above; here the question is whether the search obeys them.
            if (ai::IsUnknownCell(start.state, r, c) && ai::LargestShipFits(start.state, r, c)) {
                passing.insert(r * 10 + c);
            }
        }
    }
    QSet<int> fired;
    // One shot per seed, with far more seeds than cells to reach. The seeds are fixed, so the set
    // of cells hit upon does not vary between runs; cutting their number could leave a cell
    // undrawn and fail the comparison.
    for (std::uint32_t seed = 1; seed <= 400; ++seed) {
        HeadlessGame game = start;
        game.state.Rng.seed(seed);
        const std::optional<ai::Shot> shot = ai::SearchShot(game.state, game.myField);
        QVERIFY(shot);
        const QString cell = NewlyKnown(start.state.ShotMap, game.state.ShotMap);
        QCOMPARE(cell.size(), 5); // one cell, a miss: the fleet is empty
        // The text has the form "(4,7)", so the digits stand at positions 1 and 3, and this cell
        // becomes 47, the same key as r * 10 + c above.
        fired.insert(cell[1].digitValue() * 10 + cell[3].digitValue());
    }
    // Every cell where the four-deck could lie is drawn sooner or later, and no other.
    QCOMPARE(fired, passing);
    // The map has 68 unknown cells. Fewer than 60 passing proves that the fit rule turns away
    // unknown cells too; otherwise the comparison above would hold even for a search that only
    // avoided known ones.
    QVERIFY(passing.size() < 60);
}

void SearchTests::searchWithNowhereToFireEndsTheTurn_data() {
    QTest::addColumn<model::ShipCounters>("afloat");
    // The walls in the grid leave no run longer than three cells in either direction, so a
    // four-deck fits nowhere although many cells are unknown.
    QTest::newRow("four-deck afloat, only pockets of three") << model::ShipCounters{0, 0, 0, 1};
    QTest::newRow("no ship afloat") << model::ShipCounters{0, 0, 0, 0};
}

void SearchTests::searchWithNowhereToFireEndsTheTurn() {
    QFETCH(model::ShipCounters, afloat);
    const model::BorderedGrid pockets = Grid({
        "...x...x..",
        "...x...x..",
        "...x...x..",
        "xxxxxxxxxx",
        "...x...x..",
        "...x...x..",
        "...x...x..",
        "xxxxxxxxxx",
        "...x...x..",
        "...x...x..",
    });
    HeadlessGame game = Battle(kBlank, pockets);
    game.state.PlayerShipsAfloat = afloat;
    const model::GameState before = game.state;
    // A search that simply redrew until a cell fitted would never return from this call. The turn
    // has to end with no shot, and the checks below require that it leaves the map and the hit
    // count alone.
    const QVector<Fired> fired = Turn(game);
    QVERIFY(fired.isEmpty());
    QCOMPARE(game.state.ShotMap, before.ShotMap);
    QCOMPARE(game.state.ComputerHits, before.ComputerHits);
}

void SearchTests::searchMiss() {
    HeadlessGame game = Battle(kThreeDownCol5Rows4To6);
    // (5, 4) lies directly beside the middle deck of the ship at column 5, so a mix-up of
    // neighbouring columns would show as a hit.
    Aim(game, 5, 4);
    Hunting(game, 0, 0, model::AiMode::Search, 0, 0, 3);
    const std::optional<ai::Shot> shot = ai::SearchShot(game.state, game.myField);
    QVERIFY(shot);
    QVERIFY(!shot->hit);
    QCOMPARE(NewlyKnown(kBlank, game.state.ShotMap), QStringLiteral("(5,4)"));
    QCOMPARE(At(game.state.ShotMap, 5, 4), KnownEmpty);
    QVERIFY(paint::ShowsMissDot(game.myField, 5, 4));
    // A miss while searching starts no hunt, so the mode, the step and both hit counts stay as
    // they were.
    QCOMPARE(game.state.AiMode, model::AiMode::Search);
    QCOMPARE(game.state.FollowStep, 0);
    QCOMPARE(game.state.TargetHits, 0);
    QCOMPARE(game.state.ComputerHits, 0);
}

void SearchTests::searchHitOnLongerShip_data() {
    QTest::addColumn<int>("size");
    QTest::newRow("two-deck") << 2;
    QTest::newRow("three-deck") << 3;
    QTest::newRow("four-deck") << 4;
}

void SearchTests::searchHitOnLongerShip() {
    QFETCH(int, size);
    HeadlessGame game = Battle(kBlank);
    // The 2 is the column and the 6 the row. Even the two-deck covers (6, 2) and (6, 3), so the
    // shot at (6, 3) strikes a deck at every size, and the ship always has another deck left.
    model::PutShip(game.state.PlayerFleet, 2, 6, size - 1, model::Horizontal);
    paint::PaintFleet(game.state, game.myField);
    Aim(game, 6, 3);
    // Starting from 5 separates the two counts: the total goes on to 6, while `TargetHits` begins
    // at 1 for the ship just found.
    game.state.ComputerHits = 5;
    const std::optional<ai::Shot> shot = ai::SearchShot(game.state, game.myField);
    QVERIFY(shot);
    QVERIFY(shot->hit);
    // Only the cell struck becomes known. Water around the ship is not marked by this first hit.
    QCOMPARE(NewlyKnown(kBlank, game.state.ShotMap), QStringLiteral("(6,3)"));
    QCOMPARE(At(game.state.ShotMap, 6, 3), -size);
    QCOMPARE(CornerOf(game.myField, 6, 3), paint::HitColor);
    QCOMPARE(game.state.AiMode, model::AiMode::Probe);
    QCOMPARE(game.state.FollowStep, 1);
    QCOMPARE(game.state.TargetHits, 1);
    QCOMPARE(game.state.ComputerHits, 6);
    // The anchor stays on the hit, since the probing shots that follow look for the next deck
    // around it.
    QCOMPARE(game.state.AnchorRow, 6);
    QCOMPARE(game.state.AnchorCol, 3);
    // A ship leaves the counters when its last deck is hit, not at the first hit, so the fleet is
    // still whole.
    QCOMPARE(game.state.PlayerShipsAfloat, (model::ShipCounters{4, 3, 2, 1}));
}

void SearchTests::searchSinksOneDeckInTheCorner_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<model::BorderedGrid>("after");
    const model::BorderedGrid topLeft = Grid({
        "ax........",
        "xx........",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
    });
    const model::BorderedGrid bottomRight = Grid({
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        "........xx",
        "........xa",
    });
    QTest::newRow("top left") << 0 << 0 << topLeft;
    QTest::newRow("bottom right") << 9 << 9 << bottomRight;
}

void SearchTests::searchSinksOneDeckInTheCorner() {
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(model::BorderedGrid, after);
    HeadlessGame game = Battle(kBlank);
    // A fleet cell holds the size of its ship, so a single 1 is a complete one-deck. The fleet was
    // blank when the battle was set up, hence the repaint before the shot.
    At(game.state.PlayerFleet, row, col) = 1;
    paint::PaintFleet(game.state, game.myField);
    Aim(game, row, col);
    const std::optional<ai::Shot> shot = ai::SearchShot(game.state, game.myField);
    QVERIFY(shot);
    QVERIFY(shot->hit);
    const model::BorderedGrid &shots = game.state.ShotMap;
    QCOMPARE(Text(shots), Text(after));
    // All eight neighbours are known water, the five in the grid's border included, but only
    // those inside the field show a dot.
    int dots = 0;
    for (int r = row - 1; r <= row + 1; ++r) {
        for (int c = col - 1; c <= col + 1; ++c) {
            if (r != row || c != col) {
                QCOMPARE(At(shots, r, c), KnownEmpty);
                // The range check comes first so that the picture is not asked about a cell it
                // does not have. The result adds 0 or 1.
                dots += model::InsideField(r, c) && paint::ShowsMissDot(game.myField, r, c);
            }
        }
    }
    // For the corner (0, 0) the three are (0, 1), (1, 0) and (1, 1).
    QCOMPARE(dots, 3);
    QCOMPARE(CornerOf(game.myField, row, col), paint::SunkColor);
    QCOMPARE(CentreOf(game.myField, row, col), paint::SunkColor);
    QCOMPARE(game.state.PlayerShipsAfloat, (model::ShipCounters{3, 3, 2, 1}));
    // A one-deck sinks at its first hit, so there is nothing to probe for and the computer goes on
    // searching.
    QCOMPARE(game.state.AiMode, model::AiMode::Search);
    QCOMPARE(game.state.ComputerHits, 1);
}
