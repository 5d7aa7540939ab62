// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// The computer's shots on small fixtures: the search draw and the two strategies, probing and
// following a hit ship, and the turn that strings the shots together.
#include "tests/ai/battle_fixture.h"

#include "ai/opponent.h"
#include "ai/shot_report.h"
#include "model/placement.h"
#include "paint/painting.h"

#include <QSet>
#include <QTest>

using namespace fixture;
using model::At;
using model::KnownEmpty;

namespace {

// One weighted cell for a chooseTarget() row: that test copies the weight into PlacementStats at
// [row][col]. Cells that a row does not list keep the value of a fresh GameState, so list order
// has no effect on the result.
struct Weight {
    int row;
    int col;
    double weight;
};

// Lets an expected set be written as a list and compared directly with TriedDirections. The
// numbers run clockwise: 1 is up, 2 right, 3 down and 4 left.
model::DirectionSet Directions(std::initializer_list<int> directions) {
    model::DirectionSet set;
    for (int d : directions) {
        set.insert(d);
    }
    return set;
}

// No ship, or nothing known.
const model::BorderedGrid kBlank{};

// Fleets of a single ship are enough for the shots that finish it.
const model::BorderedGrid kThreeDownCol5Rows4To6 = Grid({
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

// Used by followShot(), whose anchor (4, 5) is the second cell of this ship. One ship cell lies
// above the anchor and two below, so the follow can be tested on both sides of it.
const model::BorderedGrid kFourDownCol5Rows3To6 = Grid({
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

} // namespace

// The tests climb from the cell predicates through the choice of a target and single shots to
// whole turns run by Turn(). They share no state: each builds its own GameState or HeadlessGame,
// so their order does not matter. AiMode is the thread through them: 1 is the search, 2 the probe
// around a first hit and 3 the follow along a found line. A hit on a longer ship moves it from 1
// to 2, the next hit from 2 to 3, and sinking the ship returns it to 1.
class OpponentTests : public QObject {
    Q_OBJECT

private slots:
    // Qt Test finds the table of a test by name: it calls the slot with the _data suffix first,
    // then the test once per row. Renaming one of a pair without the other leaves the test without
    // its rows.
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

    void probesTakeUntriedDirectionsTurnByTurn();
    void turnEndsAtTwentyHits_data();
    void turnEndsAtTwentyHits();
    void turnOfOneMiss();
};

// Entry i of ShipCounters counts the ships of i + 1 decks, so the answer is the highest non-zero
// index plus one. The gap in {2, 0, 0, 1} matters: a scan from the small end that stops at the
// first zero would answer 1 instead of 4.
void OpponentTests::largestShipAfloat_data() {
    QTest::addColumn<model::ShipCounters>("afloat");
    QTest::addColumn<int>("largest");
    QTest::newRow("whole fleet") << model::ShipCounters{4, 3, 2, 1} << 4;
    QTest::newRow("four-deck sunk") << model::ShipCounters{4, 3, 2, 0} << 3;
    QTest::newRow("only a three-deck") << model::ShipCounters{0, 0, 1, 0} << 3;
    QTest::newRow("one-decks and a four-deck") << model::ShipCounters{2, 0, 0, 1} << 4;
    QTest::newRow("one one-deck") << model::ShipCounters{1, 0, 0, 0} << 1;
    // An empty fleet gives size 0, which stands for no ship at all rather than for a ship that
    // fits everywhere.
    QTest::newRow("none") << model::ShipCounters{0, 0, 0, 0} << 0;
}

void OpponentTests::largestShipAfloat() {
    QFETCH(model::ShipCounters, afloat);
    QFETCH(int, largest);
    model::GameState state;
    state.PlayerShipsAfloat = afloat;
    QCOMPARE(ai::LargestShipAfloat(state), largest);
}

// A ship fits at a cell when an unbroken run of unknown cells through it, across or down, is at
// least as long as the largest ship afloat. One of the two directions is enough, and the cell may
// sit anywhere in the run.
void OpponentTests::largestShipFits_data() {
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
    // The unknown run through (4, 4) covers columns 3 to 5 in its row and rows 4 and 5 in its
    // column. Neither holds a four-deck. Once that ship is sunk the largest size is 3 and the run
    // across is just long enough, so the next row expects true on the same grid.
    QTest::newRow("pocket of three, four-deck afloat") << pocket << fleet << 4 << 4 << false;
    QTest::newRow("pocket of three, four-deck sunk")
        << pocket << model::ShipCounters{4, 3, 2, 0} << 4 << 4 << true;
    // Cell (3, 4) is itself known water. The open cells beside it do not count, because a ship
    // through this cell would have to cover it.
    QTest::newRow("known cell never fits") << pocket << fleet << 3 << 4 << false;
    // A blank grid has room for anything, so only the missing ship can make this false. Without
    // that case a length of 0 would pass in every cell, and a search with nothing left to hunt
    // would still fire.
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
    // Each blocking cell is at the far end of its four-cell run and leaves three unknown cells:
    // (0, 7 .. 9) or (0 .. 2, 9). A count that is one too generous shows here, and so does a check
    // that demands room in both directions instead of one.
    QTest::newRow("corner, both blocked") << bothBlocked << fleet << 0 << 9 << false;
    QTest::newRow("corner, column open") << rowBlocked << fleet << 0 << 9 << true;
    QTest::newRow("corner, row open") << columnBlocked << fleet << 0 << 9 << true;

    // Cell (9, 0) has known water above it and to its right, and the field ends below and to the
    // left. Both runs are therefore one cell long. A count that stepped over the edge into the
    // border would find two cells and let the two-deck in.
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
}

// Only the shot map and the player's counters are set, since the answer depends on what the
// computer has learnt and on which of the player's ships are left. The cells of the player's fleet
// are not filled in.
void OpponentTests::largestShipFits() {
    QFETCH(model::BorderedGrid, known);
    QFETCH(model::ShipCounters, afloat);
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(bool, fits);
    model::GameState state;
    state.ShotMap = known;
    state.PlayerShipsAfloat = afloat;
    QCOMPARE(ai::LargestShipFits(state, row, col), fits);
}

void OpponentTests::unknownCellsLieInsideTheField() {
    model::GameState state;
    model::ResetBoards(state, state.PlayerFleet, state.ComputerFleet, state.ShotMap);
    // Known water and a hit, stored as a negative ship size, are the two kinds of known cell. Both
    // must count as known, or the computer could fire at the same cell twice.
    At(state.ShotMap, 2, 3) = KnownEmpty;
    At(state.ShotMap, 2, 4) = -3;
    QVERIFY(ai::IsUnknownCell(state, 0, 0));
    QVERIFY(ai::IsUnknownCell(state, 9, 9));
    QVERIFY(!ai::IsUnknownCell(state, 2, 3));
    QVERIFY(!ai::IsUnknownCell(state, 2, 4));
    // The bottom and right border hold 0 after a reset, yet are no cells of the field.
    QVERIFY(!ai::IsUnknownCell(state, 10, 5));
    QVERIFY(!ai::IsUnknownCell(state, 5, 10));
    // At() accepts -1 and 10 for the border around the field, so reading there is legal and gives
    // no warning by itself. The predicate has to test the range 0 to 9 before it looks at the
    // value.
    QVERIFY(!ai::IsUnknownCell(state, -1, 5));
    QVERIFY(!ai::IsUnknownCell(state, 5, -1));
}

// Strategy 1 keeps the drawn cell. Strategy 2 takes the heaviest unknown cell, breaks ties by the
// smaller row and then the smaller column, and stays with the drawn cell when nothing outweighs
// it.
void OpponentTests::chooseTarget_data() {
    QTest::addColumn<int>("strategy");
    QTest::addColumn<QVector<Weight>>("weights");
    QTest::addColumn<model::BorderedGrid>("known");
    QTest::addColumn<int>("drawnRow");
    QTest::addColumn<int>("drawnCol");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");

    const model::BorderedGrid open = kBlank;
    // The weight 5.0 at (2, 2) would win under strategy 2. Strategy 1 must ignore it and stay at
    // (7, 1).
    QTest::newRow("strategy 1 fires at the drawn cell")
        << 1 << QVector<Weight>{{2, 2, 5.0}} << open << 7 << 1 << 7 << 1;
    QTest::newRow("strategy 2 without weights fires at the drawn cell")
        << 2 << QVector<Weight>{} << open << 7 << 1 << 7 << 1;
    QTest::newRow("heaviest cell wins")
        << 2 << QVector<Weight>{{6, 8, 0.3}, {2, 2, 1.2}} << open << 7 << 1 << 2 << 2;
    // Cell (3, 7) wins although (6, 1) has the smaller column, so the row decides before the
    // column does. Drawing (0, 0), which has no weight in this row, keeps the drawn cell out of
    // the tie.
    QTest::newRow("tie: smaller row")
        << 2 << QVector<Weight>{{6, 1, 0.8}, {3, 7, 0.8}} << open << 0 << 0 << 3 << 7;
    QTest::newRow("tie in a row: smaller column")
        << 2 << QVector<Weight>{{3, 7, 0.8}, {3, 2, 0.8}} << open << 0 << 0 << 3 << 2;
    // Cell (1, 1) would win this tie by its smaller row. The drawn (8, 8) stays because another
    // cell must be strictly heavier to replace it.
    QTest::newRow("drawn cell as heavy as the heaviest stays")
        << 2 << QVector<Weight>{{1, 1, 0.7}, {8, 8, 0.7}} << open << 8 << 8 << 8 << 8;
    QTest::newRow("drawn cell heavier than all stays")
        << 2 << QVector<Weight>{{1, 1, 0.4}, {8, 8, 0.7}} << open << 8 << 8 << 8 << 8;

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
    // Cell (0, 0) has the greatest weight, 2.0, but is already known, so (9, 9) with 1.0 beats (4,
    // 4) with 0.5. Around (9, 9) only columns 8 and 9 are free in the row and rows 8 and 9 in the
    // column. The weighted choice takes it even so, unlike the random draw of the search.
    QTest::newRow("known heaviest passed over, no room needed")
        << 2 << QVector<Weight>{{0, 0, 2.0}, {9, 9, 1.0}, {4, 4, 0.5}} << cornerWalledIn << 5 << 5
        << 9 << 9;
}

// The chosen cell is read from AnchorRow and AnchorCol, the same fields from which the probe and
// follow shots later measure their directions and distances.
void OpponentTests::chooseTarget() {
    QFETCH(int, strategy);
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
    ai::ChooseTarget(state, drawnRow, drawnCol);
    QCOMPARE(state.AnchorRow, row);
    QCOMPARE(state.AnchorCol, col);
}

// On a blank map the four-deck fits through every cell, so the first draw is accepted and no
// redraw disturbs the comparison. Thirty seeds make a swapped row and column show up, which a
// single draw with equal numbers would hide.
void OpponentTests::searchDrawsRowThenColumn() {
    for (std::uint32_t seed = 1; seed <= 30; ++seed) {
        ai::HeadlessGame game = Battle(kBlank);
        game.state.Rng.seed(seed);
        // The copy has to be taken after seeding and before the shot. It then yields the very
        // numbers the search will draw: row first, column second, both below 10. An extra draw
        // made before these two would break the match.
        model::Random copy = game.state.Rng;
        const int row = copy.below(10);
        const int col = copy.below(10);
        // The flag starts as the opposite of the expected result, so the check proves that the
        // shot wrote it. The other single-shot tests that check the flag do the same.
        bool hit = true;
        ai::SearchShot(game.state, game.myField, hit);
        QCOMPARE(NewlyKnown(kBlank, game.state.ShotMap),
                 QStringLiteral("(%1,%2)").arg(row).arg(col));
        QVERIFY(!hit);
    }
}

// Compares the cells that the search really fires at with those the two predicates allow. For
// example, (3, 7) is allowed by the run down column 7 to row 9. Cell (7, 4) is not, as it has only
// three unknown cells across and three down.
void OpponentTests::searchFiresOnlyWhereTheLargestShipFits() {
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
    const ai::HeadlessGame start = Battle(kBlank, known);
    QSet<int> passing;
    for (int r = 0; r < model::kFieldSize; ++r) {
        for (int c = 0; c < model::kFieldSize; ++c) {
            if (ai::IsUnknownCell(start.state, r, c) && ai::LargestShipFits(start.state, r, c)) {
                // Row and column are packed into one number, so (3, 7) becomes 37. Both stay below
                // 10, which keeps the numbers distinct.
                passing.insert(r * 10 + c);
            }
        }
    }
    QSet<int> fired;
    // Each seed starts from a fresh copy of the same position, so earlier shots never shrink the
    // choice. The seeds are fixed and the result repeats from run to run. With many fewer of them
    // a permitted cell might never be drawn, and the comparison of the sets would fail.
    for (std::uint32_t seed = 1; seed <= 400; ++seed) {
        ai::HeadlessGame game = start;
        game.state.Rng.seed(seed);
        bool hit = true;
        ai::SearchShot(game.state, game.myField, hit);
        const QString cell = NewlyKnown(start.state.ShotMap, game.state.ShotMap);
        // The length check also protects the parsing below: in text such as "(3,7)" the digits sit
        // at positions 1 and 3, which holds only for a single shot.
        QCOMPARE(cell.size(), 5); // one cell, a miss: the fleet is empty
        fired.insert(cell[1].digitValue() * 10 + cell[3].digitValue());
    }
    // Every cell where the four-deck could lie is drawn sooner or later, and no other.
    QCOMPARE(fired, passing);
    // Guards the comparison against being trivial. Here 33 cells pass: rows 4 and 5 whole, (0 ..
    // 3, 9), (6 .. 9, 3), (3, 7) and (6 .. 9, 7). If the predicates let almost everything through,
    // equal sets would prove little.
    QVERIFY(passing.size() < 60);
}

void OpponentTests::searchWithNowhereToFireEndsTheTurn_data() {
    QTest::addColumn<model::ShipCounters>("afloat");
    QTest::newRow("four-deck afloat, only pockets of three") << model::ShipCounters{0, 0, 0, 1};
    QTest::newRow("no ship afloat") << model::ShipCounters{0, 0, 0, 0};
}

// No cell passes the room check in either row, because the pockets are at most three cells wide
// and three high. A search that redrew until a cell passed would never return, so the test also
// shows that the turn comes to an end by itself.
void OpponentTests::searchWithNowhereToFireEndsTheTurn() {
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
    ai::HeadlessGame game = Battle(kBlank, pockets);
    game.state.PlayerShipsAfloat = afloat;
    // A full copy taken before the turn. An empty list of shots is not enough: the map and the hit
    // count must also be unchanged, so that no shot is made without being reported.
    const model::GameState before = game.state;
    const QVector<Fired> fired = Turn(game);
    QVERIFY(fired.isEmpty());
    QCOMPARE(game.state.ShotMap, before.ShotMap);
    QCOMPARE(game.state.ComputerHits, before.ComputerHits);
}

// The shot lands right beside the three-deck, in the same row as its middle cell, and must still
// count as plain water. A miss leaves the search as it was: mode 1, no follow step and no hits on
// a target.
void OpponentTests::searchMiss() {
    ai::HeadlessGame game = Battle(kThreeDownCol5Rows4To6);
    Aim(game, 5, 4);
    Hunting(game, 0, 0, 1, 0, 0, 3);
    bool hit = true;
    ai::SearchShot(game.state, game.myField, hit);
    QVERIFY(!hit);
    QCOMPARE(NewlyKnown(kBlank, game.state.ShotMap), QStringLiteral("(5,4)"));
    QCOMPARE(At(game.state.ShotMap, 5, 4), KnownEmpty);
    QVERIFY(paint::ShowsMissDot(game.myField, 5, 4));
    QCOMPARE(game.state.AiMode, 1);
    QCOMPARE(game.state.FollowStep, 0);
    QCOMPARE(game.state.TargetHits, 0);
    QCOMPARE(game.state.ComputerHits, 0);
}

void OpponentTests::searchHitOnLongerShip_data() {
    QTest::addColumn<int>("size");
    QTest::newRow("two-deck") << 2;
    QTest::newRow("three-deck") << 3;
    QTest::newRow("four-deck") << 4;
}

void OpponentTests::searchHitOnLongerShip() {
    QFETCH(int, size);
    ai::HeadlessGame game = Battle(kBlank);
    // The column comes before the row in this call, the reverse of At(): 2 is the column and 6 the
    // row. The ship then covers (6, 3) at all three sizes, so one aimed cell serves every row of
    // the table.
    model::PutShip(game.state.PlayerFleet, 2, 6, size - 1, model::Horizontal);
    paint::PaintFleet(game.state, game.myField);
    Aim(game, 6, 3);
    // Starting from 5 separates the two counts. ComputerHits runs through the whole game and must
    // become 6, while TargetHits belongs to the ship being hunted and starts at 1.
    game.state.ComputerHits = 5;
    bool hit = false;
    ai::SearchShot(game.state, game.myField, hit);
    QVERIFY(hit);
    QCOMPARE(NewlyKnown(kBlank, game.state.ShotMap), QStringLiteral("(6,3)"));
    // A hit is stored as the negative size of the ship, so the map alone tells how long the ship
    // is. That is how later shots can tell when the hits add up to a sunk ship.
    QCOMPARE(At(game.state.ShotMap, 6, 3), -size);
    QCOMPARE(CornerOf(game.myField, 6, 3), paint::HitColor);
    QCOMPARE(game.state.AiMode, 2);
    QCOMPARE(game.state.FollowStep, 1);
    QCOMPARE(game.state.TargetHits, 1);
    QCOMPARE(game.state.ComputerHits, 6);
    QCOMPARE(game.state.AnchorRow, 6);
    QCOMPARE(game.state.AnchorCol, 3);
    QCOMPARE(game.state.PlayerShipsAfloat, (model::ShipCounters{4, 3, 2, 1}));
}

void OpponentTests::searchSinksOneDeckInTheCorner_data() {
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

void OpponentTests::searchSinksOneDeckInTheCorner() {
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(model::BorderedGrid, after);
    ai::HeadlessGame game = Battle(kBlank);
    // A fleet cell holds the size of its ship, so the value 1 is a complete one-deck. Its first
    // hit sinks it: the counter drops from 4 to 3 and AiMode goes back to 1 without a probe.
    At(game.state.PlayerFleet, row, col) = 1;
    paint::PaintFleet(game.state, game.myField);
    Aim(game, row, col);
    bool hit = false;
    ai::SearchShot(game.state, game.myField, hit);
    QVERIFY(hit);
    const model::BorderedGrid &shots = game.state.ShotMap;
    QCOMPARE(Text(shots), Text(after));
    // All eight neighbours are known water, the five in the grid's border included, but only
    // those inside the field show a dot.
    int dots = 0;
    for (int r = row - 1; r <= row + 1; ++r) {
        for (int c = col - 1; c <= col + 1; ++c) {
            if (r != row || c != col) {
                QCOMPARE(At(shots, r, c), KnownEmpty);
                // InsideField() has to come first. For the top left corner the loop starts at (-1,
                // -1), a valid cell of the bordered grid but no cell of the painted field, and the
                // && keeps the picture from being read there.
                dots += model::InsideField(r, c) && paint::ShowsMissDot(game.myField, r, c);
            }
        }
    }
    QCOMPARE(dots, 3);
    // Corner and centre are both checked because a mark may colour only part of a cell. A sunk
    // one-deck has to be filled throughout.
    QCOMPARE(CornerOf(game.myField, row, col), paint::SunkColor);
    QCOMPARE(CentreOf(game.myField, row, col), paint::SunkColor);
    QCOMPARE(game.state.PlayerShipsAfloat, (model::ShipCounters{3, 3, 2, 1}));
    QCOMPARE(game.state.AiMode, 1);
    QCOMPARE(game.state.ComputerHits, 1);
}

// A probe whose cell is off the field or already known moves on clockwise, from 4 back to 1. From
// (0, 9) with direction 1 the cells (-1, 9) and (0, 10) are outside, so it fires at (1, 9) and
// reports direction 3.
void OpponentTests::probeTurnsPastEdgesAndKnownCells_data() {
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
    QTest::newRow("top row, up turns right")
        << topRow << open << 0 << 4 << 1 << QStringLiteral("(0,5)") << 2;
    QTest::newRow("top-right corner, up through right to down")
        << topRight << open << 0 << 9 << 1 << QStringLiteral("(1,9)") << 3;
    QTest::newRow("bottom row, down turns left")
        << bottomRow << open << 9 << 4 << 3 << QStringLiteral("(9,3)") << 4;
    QTest::newRow("left column, left turns up")
        << leftColumn << open << 5 << 0 << 4 << QStringLiteral("(4,0)") << 1;
    QTest::newRow("missed neighbour is passed over")
        << kThreeDownCol5Rows4To6 << missedRight << 5 << 5 << 2 << QStringLiteral("(6,5)") << 3;
}

void OpponentTests::probeTurnsPastEdgesAndKnownCells() {
    QFETCH(model::BorderedGrid, fleet);
    QFETCH(model::BorderedGrid, known);
    QFETCH(int, anchorRow);
    QFETCH(int, anchorCol);
    QFETCH(int, direction);
    QFETCH(QString, cell);
    QFETCH(int, fired);
    ai::HeadlessGame game = Battle(kBlank);
    game.state.PlayerFleet = fleet;
    game.state.ShotMap = known;
    // All the fleets in the table are three-decks, so the anchor is marked as a hit on a ship of
    // that size. The mark is set before the snapshot, which leaves the probe's own cell as the
    // only new one.
    At(game.state.ShotMap, anchorRow, anchorCol) = -3;
    Hunting(game, anchorRow, anchorCol, 2, 1, 1, direction);
    const model::BorderedGrid before = game.state.ShotMap;
    bool hit = false;
    // The probe changes this variable to the direction it really fired in. The direction from the
    // table stays untouched as the starting point.
    std::int32_t probe = direction;
    ai::ProbeShot(game.state, game.myField, hit, probe);
    QCOMPARE(NewlyKnown(before, game.state.ShotMap), cell);
    QCOMPARE(probe, fired);
    QVERIFY(hit);
}

// A missed probe does not give up the ship. The mode stays 2 with one hit on the target, and the
// direction comes back as fired, so a later turn can go on with the other neighbours of the same
// anchor.
void OpponentTests::probeMiss() {
    ai::HeadlessGame game = Battle(kThreeDownCol5Rows4To6);
    At(game.state.ShotMap, 5, 5) = -3;
    Hunting(game, 5, 5, 2, 1, 1, 2);
    bool hit = true;
    std::int32_t direction = 2;
    ai::ProbeShot(game.state, game.myField, hit, direction);
    QVERIFY(!hit);
    QCOMPARE(direction, 2);
    QCOMPARE(At(game.state.ShotMap, 5, 6), KnownEmpty);
    QVERIFY(paint::ShowsMissDot(game.myField, 5, 6));
    QCOMPARE(game.state.AiMode, 2);
    QCOMPARE(game.state.FollowStep, 1);
    QCOMPARE(game.state.TargetHits, 1);
}

void OpponentTests::probeHitOnLongerShip() {
    ai::HeadlessGame game = Battle(kThreeDownCol5Rows4To6);
    At(game.state.ShotMap, 5, 5) = -3;
    game.state.ComputerHits = 1;
    Hunting(game, 5, 5, 2, 1, 1, 3);
    bool hit = false;
    std::int32_t direction = 3;
    ai::ProbeShot(game.state, game.myField, hit, direction);
    QVERIFY(hit);
    QCOMPARE(At(game.state.ShotMap, 6, 5), -3);
    QCOMPARE(CornerOf(game.myField, 6, 5), paint::HitColor);
    QCOMPARE(game.state.AiMode, 3);
    // FollowStep is the distance of the next shot from the anchor. The hit at (6, 5) is one cell
    // from (5, 5), so the follow continues at distance 2.
    QCOMPARE(game.state.FollowStep, 2);
    QCOMPARE(game.state.TargetHits, 2);
    QCOMPARE(game.state.ComputerHits, 2);
}

void OpponentTests::probeSinksTwoDeck_data() {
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

// The shot that sinks a two-deck writes the water around it into the map at once and lowers the
// two-deck counter from 3 to 2. On the picture it repaints only its own cell: the anchor keeps the
// hit colour and the dots are still absent.
void OpponentTests::probeSinksTwoDeck() {
    QFETCH(int, direction);
    QFETCH(model::BorderedGrid, fleet);
    QFETCH(model::BorderedGrid, after);
    ai::HeadlessGame game = Battle(kBlank);
    game.state.PlayerFleet = fleet;
    paint::PaintFleet(game.state, game.myField);
    // Map, picture and hit count are set up together as an earlier search hit would leave them.
    // The anchor's colour is checked after the shot, so it has to be painted here first.
    At(game.state.ShotMap, 4, 5) = -2;
    paint::FillCell(4, 5, paint::HitColor, game.myField);
    game.state.ComputerHits = 1;
    Hunting(game, 4, 5, 2, 1, 1, direction);
    bool hit = false;
    std::int32_t probe = direction;
    ai::ProbeShot(game.state, game.myField, hit, probe);
    QVERIFY(hit);
    QCOMPARE(Text(game.state.ShotMap), Text(after));
    QCOMPARE(game.state.AiMode, 1);
    QCOMPARE(game.state.PlayerShipsAfloat, (model::ShipCounters{4, 2, 2, 1}));
    QCOMPARE(game.state.ComputerHits, 2);
    // The steps turn a direction into an offset of one cell. Direction 4, for example, leads from
    // (4, 5) to (4, 4).
    const int row = 4 + model::RowStep(direction);
    const int col = 5 + model::ColStep(direction);
    QCOMPARE(CornerOf(game.myField, row, col), paint::SunkColor);
    QCOMPARE(CornerOf(game.myField, 4, 5), paint::HitColor);
    QVERIFY(!paint::ShowsMissDot(game.myField, 3, 4)); // the dots come with the turn's marking
}

void OpponentTests::probeWithoutUnknownNeighbourDropsTheHunt() {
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
    ai::HeadlessGame game = Battle(kThreeDownCol5Rows4To6, walledIn);
    Hunting(game, 5, 5, 2, 1, 1, 1);
    // With its four neighbours known the hunt has no legal shot, so the same turn falls back to a
    // search, which this aim sends to (8, 2). That cell is water, and the single miss both ends
    // the turn and leaves mode 1.
    Aim(game, 8, 2);
    const model::BorderedGrid before = game.state.ShotMap;
    const QVector<Fired> fired = Turn(game);
    QCOMPARE(Cells(fired), QStringLiteral("(8,2)"));
    QCOMPARE(NewlyKnown(before, game.state.ShotMap), QStringLiteral("(8,2)"));
    QCOMPARE(game.state.AiMode, 1);
}

void OpponentTests::followShot_data() {
    QTest::addColumn<model::BorderedGrid>("known");
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("followStep");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<bool>("hit");
    QTest::addColumn<int>("aiMode");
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
    // Direction 3 at distance 2 from (4, 5) gives (6, 5). The hit is the third of four, so the
    // follow goes on and the next distance is 3.
    QTest::newRow("first choice fired, hit")
        << twoDown << 3 << 2 << QStringLiteral("(6,5)") << true << 3 << 3 << 3;
    // Direction 1 at distance 2 gives (2, 5), just above the ship. A miss keeps mode 3 and the two
    // hits but puts the distance back to 1, ready for the other side of the anchor.
    QTest::newRow("first choice fired, miss")
        << twoUp << 1 << 2 << QStringLiteral("(2,5)") << false << 3 << 1 << 2;
    // At distance 1 upwards (3, 5) is already a hit, so the shot goes to the same distance below,
    // (5, 5). The hit raises the distance to 2 and the hits to 3.
    QTest::newRow("first choice known, the other side")
        << twoUpThenWater << 1 << 1 << QStringLiteral("(5,5)") << true << 3 << 2 << 3;
    // The fourth hit completes the ship. Only the mode changes, back to 1: the distance and the
    // hits on the target keep their values from before the shot.
    QTest::newRow("hit that sinks")
        << threeOfFour << 3 << 2 << QStringLiteral("(6,5)") << true << 1 << 2 << 3;
}

void OpponentTests::followShot() {
    QFETCH(model::BorderedGrid, known);
    QFETCH(int, direction);
    QFETCH(int, followStep);
    QFETCH(QString, cell);
    QFETCH(bool, hit);
    QFETCH(int, aiMode);
    QFETCH(int, followStepAfter);
    QFETCH(int, targetHitsAfter);
    ai::HeadlessGame game = Battle(kFourDownCol5Rows3To6);
    int hits = 0;
    for (int r = 0; r < model::kFieldSize; ++r) {
        // The hits on the target are counted from the fixture, where a struck cell of the
        // four-deck is -4. TargetHits therefore always agrees with the map. Copying column 5 alone
        // is enough, because ship and known water both lie in it.
        hits += At(known, r, 5) == -4;
        At(game.state.ShotMap, r, 5) = At(known, r, 5);
    }
    Hunting(game, 4, 5, 3, followStep, hits, direction);
    const model::BorderedGrid before = game.state.ShotMap;
    bool fired = !hit;
    ai::FollowShot(game.state, game.myField, fired, direction, game.state.ShotMap);
    QCOMPARE(NewlyKnown(before, game.state.ShotMap), cell);
    QCOMPARE(fired, hit);
    QCOMPARE(game.state.AiMode, aiMode);
    QCOMPARE(game.state.FollowStep, followStepAfter);
    QCOMPARE(game.state.TargetHits, targetHitsAfter);
    const int row = cell[1].digitValue();
    if (!hit) {
        QVERIFY(paint::ShowsMissDot(game.myField, row, 5));
    } else if (aiMode == 1) {
        // Sunk: left to the turn's marking, so the cell still shows the intact ship.
        QCOMPARE(CornerOf(game.myField, row, 5), paint::ShipColor);
        // The counter is already lowered by the follow shot, although the painting of the sunk
        // ship is left to the turn.
        QCOMPARE(game.state.PlayerShipsAfloat, (model::ShipCounters{4, 3, 2, 0}));
    } else {
        QCOMPARE(CornerOf(game.myField, row, 5), paint::HitColor);
    }
}

// Ships are straight, so following a line rules out the two directions across it: 2 and 4 for a
// vertical line, 1 and 3 for a horizontal one. The axis comes from the direction alone. In rounds
// 2 and 4 the set gains 1 and 3 even though the hits on the map lie in a column.
void OpponentTests::followShotMarksAcrossDirectionsTried() {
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
        ai::HeadlessGame game = Battle(kThreeDownCol5Rows4To6, twoHits);
        Hunting(game, 5, 5, 3, 2, 2, direction);
        game.state.TriedDirections = Directions({direction});
        bool hit = false;
        ai::FollowShot(game.state, game.myField, hit, direction, game.state.ShotMap);
        const bool vertical = direction == 1 || direction == 3;
        QCOMPARE(game.state.TriedDirections,
                 vertical ? Directions({direction, 2, 4}) : Directions({direction, 1, 3}));
    }
}

// The search hits (5, 5), the probe upwards hits (4, 5), and the follow at distance 2 misses at
// (3, 5) and ends the turn. The distance is then 1 again. In the next turn (4, 5) is known, so the
// shot goes to the other side and sinks the ship at (6, 5).
void OpponentTests::workedSequenceThreeDeck() {
    ai::HeadlessGame game = Battle(kThreeDownCol5Rows4To6);
    Aim(game, 5, 5);
    const QVector<Fired> first = Turn(game);
    QCOMPARE(Cells(first), QStringLiteral("(5,5) (4,5) (3,5)"));
    const int expected[3][3] = {{2, 1, 1}, {3, 2, 2}, {3, 1, 2}}; // AiMode, FollowStep, hits
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(first[i].aiMode, expected[i][0]);
        QCOMPARE(first[i].followStep, expected[i][1]);
        QCOMPARE(first[i].targetHits, expected[i][2]);
    }
    QCOMPARE(first[2].hit, false);

    const QVector<Fired> second = Turn(game);
    // Only the first shot is compared. Sinking a ship does not end the turn, and the search shots
    // that come after it depend on the random generator.
    QCOMPARE(Cells(second, 1), QStringLiteral("(6,5)"));
    QCOMPARE(second[0].hit, true);
    QCOMPARE(second[0].aiMode, 1);
    QCOMPARE(second[0].followStep, 1);
    QCOMPARE(second[0].targetHits, 2);
    // Sunk by a follow shot: the turn's marking paints it and its ring becomes known water.
    QCOMPARE(second[0].tried, Directions({2, 4}));
    QCOMPARE(game.state.PlayerShipsAfloat[2], 1);
    for (int r = 4; r <= 6; ++r) {
        QCOMPARE(CornerOf(game.myField, r, 5), paint::SunkColor);
    }
    for (auto [r, c] : {std::pair{3, 4}, {3, 6}, {5, 4}, {7, 5}, {7, 6}}) {
        QCOMPARE(At(game.state.ShotMap, r, c), KnownEmpty);
    }
}

// After (0, 5) the shot at distance 2 upwards would leave the field, so it goes to (3, 5) below
// and passes over (2, 5). Distance 3 gives (4, 5), a miss that returns the distance to 1. The
// second turn then closes the gap at (2, 5) and sinks the ship.
void OpponentTests::fourDeckFromItsSecondCell() {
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
    ai::HeadlessGame game = Battle(fleet);
    Aim(game, 1, 5);
    const QVector<Fired> first = Turn(game);
    QCOMPARE(Cells(first), QStringLiteral("(1,5) (0,5) (3,5) (4,5)"));
    QCOMPARE(first[1].followStep, 2);
    QCOMPARE(first[1].targetHits, 2);
    QCOMPARE(first[2].followStep, 3);
    QCOMPARE(first[2].targetHits, 3);
    QCOMPARE(first[3].hit, false);
    QCOMPARE(first[3].followStep, 1);

    const QVector<Fired> second = Turn(game);
    QCOMPARE(Cells(second, 1), QStringLiteral("(2,5)"));
    QVERIFY(second[0].hit);
    QCOMPARE(second[0].aiMode, 1);
    QCOMPARE(game.state.PlayerShipsAfloat[3], 0);
}

void OpponentTests::followNeverLeavesTheShipsLine_data() {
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
    // Neither side offers a cell at distance 2: (6, 3) is known and (10, 3) is off the field. The
    // follow has to shorten its distance and take (9, 3), next to the anchor, rather than fire
    // outside or drop the ship.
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
    // The hit at (9, 3) was made at distance 2 and passed over (8, 3). Stopping at the known (5,
    // 3) sends the last shot back into that gap, where the fourth deck must lie.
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
    // Three hits in (0 .. 2, 6) leave one deck, and it has to touch them. The right shot is
    // therefore (3, 6) at distance 1.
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
    // With 1, 2 and 3 already tried the first probe goes left. This is the horizontal counterpart
    // of the case above: the last deck is (2, 3), next to the anchor.
    QTest::newRow("across, turned past the ship's end")
        << fourBesideOne << kBlank << QList<int>{1, 2, 3} << 2 << 2
        << QStringLiteral("(2,2) (2,1) (2,0) (2,3)") << 4;
}

void OpponentTests::followNeverLeavesTheShipsLine() {
    QFETCH(model::BorderedGrid, fleet);
    QFETCH(model::BorderedGrid, known);
    QFETCH(QList<int>, tried);
    QFETCH(int, aimRow);
    QFETCH(int, aimCol);
    QFETCH(QString, cells);
    QFETCH(int, size);
    ai::HeadlessGame game = Battle(kBlank);
    game.state.PlayerFleet = fleet;
    paint::PaintFleet(game.state, game.myField);
    // Known water goes into the map and onto the picture together, so that both describe the same
    // position before the first shot.
    for (int r = 0; r < model::kFieldSize; ++r) {
        for (int c = 0; c < model::kFieldSize; ++c) {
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
    // A full fleet has 5 - size ships of a given size, for example two three-decks. The loop stops
    // as soon as one of them is sunk. The limit of ten turns makes a hunt that gets stuck fail in
    // the check below instead of running forever.
    for (int turn = 0; turn < 10 && game.state.PlayerShipsAfloat[size - 1] == 5 - size; ++turn) {
        fired += Turn(game);
    }
    QCOMPARE(game.state.PlayerShipsAfloat[size - 1], 5 - size - 1);
    const qsizetype shots = cells.count(QLatin1Char('(')); // shots up to the sinking one
    // Has to come before the list is indexed with shots - 1. Further entries are allowed, since
    // the turn that sinks the ship goes on with search shots, and these are left out of the
    // comparison.
    QVERIFY(fired.size() >= shots);
    QCOMPARE(Cells(fired, shots), cells);
    QCOMPARE(fired[shots - 1].aiMode, 1);
    int hits = 0;
    for (qsizetype i = 0; i < shots; ++i) {
        hits += fired[i].hit;
    }
    // The expected lists hold exactly as many cells as the ship has decks, so this demands that no
    // shot up to the sinking one was wasted on water.
    QCOMPARE(hits, size);
}

// The tried directions live in the game state and must outlast the end of a turn. Without them the
// second turn would have to rely on the map alone to know which way to probe next.
void OpponentTests::probesTakeUntriedDirectionsTurnByTurn() {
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
    ai::HeadlessGame game = Battle(fleet);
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

    // A direction already in the set is skipped although its cell is unknown.
    ai::HeadlessGame other = Battle(kThreeDownCol5Rows4To6);
    At(other.state.ShotMap, 5, 5) = -3;
    Hunting(other, 5, 5, 2, 1, 1, 1);
    other.state.TriedDirections = Directions({1, 2});
    QCOMPARE(Cells(Turn(other), 1), QStringLiteral("(6,5)"));
}

// A fleet of {4, 3, 2, 1} has 4 + 6 + 6 + 4 = 20 decks, so the twentieth hit of either side
// decides the game. The second row gives the computer only its fourth hit and stops because of the
// player's count.
void OpponentTests::turnEndsAtTwentyHits_data() {
    QTest::addColumn<int>("computerHits");
    QTest::addColumn<int>("playerHits");
    QTest::newRow("computer's 20th hit") << 19 << 0;
    QTest::newRow("player has 20 hits") << 3 << 20;
}

// The same aim gives three shots in workedSequenceThreeDeck(), so it is the hit count that cuts
// the turn short here. The count is checked after a shot: even with the player at 20 the first
// shot is fired, recorded and painted.
void OpponentTests::turnEndsAtTwentyHits() {
    QFETCH(int, computerHits);
    QFETCH(int, playerHits);
    ai::HeadlessGame game = Battle(kThreeDownCol5Rows4To6);
    game.state.ComputerHits = computerHits;
    game.state.PlayerHits = playerHits;
    Aim(game, 5, 5);
    const QVector<Fired> fired = Turn(game);
    QCOMPARE(Cells(fired), QStringLiteral("(5,5)"));
    QVERIFY(fired[0].hit);
    QCOMPARE(game.state.ComputerHits, computerHits + 1);
    QCOMPARE(CornerOf(game.myField, 5, 5), paint::HitColor);
}

// The shortest turn: the search misses, nothing follows, and the next turn will start with a
// search again.
void OpponentTests::turnOfOneMiss() {
    ai::HeadlessGame game = Battle(kThreeDownCol5Rows4To6);
    Aim(game, 0, 0);
    QCOMPARE(Cells(Turn(game)), QStringLiteral("(0,0)"));
    QCOMPARE(game.state.AiMode, 1);
}

// Builds a main() around QCoreApplication, so the tests run without a display. Nothing they call
// may need a GUI application, as QPixmap or a widget would. The moc output is included afterwards
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(OpponentTests)
#include "opponent_tests.moc"
