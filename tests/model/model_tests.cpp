// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
#include "model/fleet_check.h"
#include "model/game_state.h"
#include "model/placement.h"
#include "tests/support/board_fixture.h"
#include "tests/support/test_classes.h"

#include <QTest>

using namespace model;

// Checks the board model: resetting, placement rules, random fleets, the legality check and the
// splitting of a grid into ships. Qt Test runs the private slots, and a slot whose name has a
// _data twin runs once for each row that twin adds, fetching the columns by name. Tests build
// their own states and grids, so they share nothing and may run in any order. Random fleets depend
// on a clock the test supplies, which makes a failing seed repeatable. Faults and ship lists are
// turned into short text by the two Describe overloads and compared with the text in the tables.
class ModelTests : public QObject {
    Q_OBJECT

private slots:
    void resetClearsEveryGridAndMarksTopLeftBorder();
    void resetOfPlayerFleetTwiceKeepsComputerFleet();
    void placementRules_data();
    void placementRules();
    void shipInsideField_data();
    void shipInsideField();
    void hasShipToPlaceFollowsCounters();
    void randomFleetIsAlwaysLegal();
    void randomFleetIsSeededFromClockAtEachCall();
    void randomFleetDrawsColumnRowOrientationLargestFirst();
    void legalFleet_data();
    void legalFleet();
    void fleetShips_data();
    void fleetShips();
};

namespace {

// Fills the border as well as the field, so a reset that cleared only the ten by ten field would
// leave values behind and be noticed.
BorderedGrid Filled(std::int32_t value) {
    BorderedGrid grid;
    for (auto &row : grid) {
        row.fill(value);
    }
    return grid;
}

} // namespace

// Every value set here differs from what the reset must leave, so a grid or counter it skipped
// shows up. The counters end as 4, 3, 2, 1: index 0 counts one-deck ships, index 3 the four-deck.
void ModelTests::resetClearsEveryGridAndMarksTopLeftBorder() {
    GameState state{};
    state.PlayerFleet = Filled(3);
    state.ComputerFleet = Filled(-2);
    state.ShotMap = Filled(7);
    state.PlayerShipsToPlace = {0, 0, 0, 0};
    state.PlayerShipsAfloat = {1, 0, 2, 0};
    state.PlacedShipCount = 9;
    state.ComputerHits = 11;

    ResetBoards(state, state.PlayerFleet, state.ComputerFleet, state.ShotMap);

    for (int i = 0; i < kGridSize; ++i) {
        for (int j = 0; j < kGridSize; ++j) {
            QCOMPARE(state.PlayerFleet[i][j], 0);
            QCOMPARE(state.ComputerFleet[i][j], 0);
            // The shot map's border is lopsided: row 0 and column 0 get KnownEmpty, while row 11
            // and column 11 stay 0 except where they meet those two, as at [0][11].
            const bool topOrLeft = i == 0 || j == 0;
            QCOMPARE(state.ShotMap[i][j], topOrLeft ? KnownEmpty : 0);
        }
    }
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    QCOMPARE(state.PlayerShipsToPlace, (ShipCounters{4, 3, 2, 1}));
    QCOMPARE(state.PlayerShipsAfloat, (ShipCounters{4, 3, 2, 1}));
    QCOMPARE(state.PlacedShipCount, 0);
    QCOMPARE(state.ComputerHits, 11); // not the reset's business
    // Field cell (0, 0) is grid cell [1][1], (9, 9) is [10][10].
    At(state.PlayerFleet, 0, 0) = 1;
    At(state.PlayerFleet, 9, 9) = 2;
    QCOMPARE(state.PlayerFleet[1][1], 1);
    QCOMPARE(state.PlayerFleet[10][10], 2);
}

// The same grid goes in as both fleets, so the reset must work on the grids it is given and not
// reach for state.ComputerFleet by itself.
void ModelTests::resetOfPlayerFleetTwiceKeepsComputerFleet() {
    GameState state{};
    state.ComputerFleet = fixture::LegalFleet();
    state.PlayerFleet = fixture::LegalFleet();
    const BorderedGrid computer = state.ComputerFleet;

    ResetBoards(state, state.PlayerFleet, state.PlayerFleet, state.ShotMap);

    QCOMPARE(state.ComputerFleet, computer);
    QCOMPARE(state.PlayerFleet, BorderedGrid{});
}

// Positions are column first, then row, the reverse of At. sizeIndex is the number of decks less
// one; orientation 1 runs across and 2 down. So 9, 6, 3, 2 is a four-deck in column 9 over rows 6
// to 9.
void ModelTests::placementRules_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("sizeIndex");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<bool>("withShipAt44");
    QTest::addColumn<bool>("legal");

    // On an empty grid every position inside the field is legal, edges and corners included.
    QTest::newRow("corner top left, across") << 0 << 0 << 3 << 1 << false << true;
    QTest::newRow("corner bottom right, one") << 9 << 9 << 0 << 2 << false << true;
    QTest::newRow("right edge, down") << 9 << 6 << 3 << 2 << false << true;
    QTest::newRow("bottom edge, across") << 6 << 9 << 3 << 1 << false << true;
    QTest::newRow("four across at column 7 leaves") << 7 << 0 << 3 << 1 << false << false;
    QTest::newRow("four down at row 7 leaves") << 0 << 7 << 3 << 2 << false << false;
    // Next to a ship cell at column 4, row 4.
    QTest::newRow("corner contact") << 5 << 5 << 0 << 1 << true << false;
    QTest::newRow("one cell between") << 6 << 6 << 0 << 1 << true << true;
    // Covers columns 5 and 6 of row 3; column 5 meets the ship at column 4, row 4 only by a
    // corner, which is enough to refuse it.
    QTest::newRow("across above, touching") << 5 << 3 << 1 << 1 << true << false;
    // Column 6, rows 2 to 4, leaves column 5 as water, the least gap allowed.
    QTest::newRow("down, a column between") << 6 << 2 << 2 << 2 << true << true;
    QTest::newRow("on the ship") << 4 << 4 << 0 << 2 << true << false;
    QTest::newRow("side contact from the left") << 1 << 4 << 2 << 1 << true << false;
    // Columns 7 to 10 are clear of the ship at column 4, so it is the field's edge that makes this
    // illegal.
    QTest::newRow("leaving the field beside a ship") << 7 << 4 << 3 << 1 << true << false;
}

void ModelTests::placementRules() {
    QFETCH(int, column);
    QFETCH(int, row);
    QFETCH(int, sizeIndex);
    QFETCH(int, orientation);
    QFETCH(bool, withShipAt44);
    QFETCH(bool, legal);

    BorderedGrid grid{};
    if (withShipAt44) {
        At(grid, 4, 4) = 1;
    }
    const BorderedGrid before = grid;
    // A position is legal only if both checks pass. CanPlaceShip comes first, so it is also called
    // for ships that run off the field, such as a four-deck across from column 7. The copy taken
    // before shows that asking changes nothing in the grid.
    const bool accepted = CanPlaceShip(column, row, sizeIndex, orientation, grid) &&
                          ShipInsideField(column, row, sizeIndex, orientation);
    QCOMPARE(accepted, legal);
    QCOMPARE(grid, before);
}

void ModelTests::shipInsideField_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("sizeIndex");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<bool>("inside");

    QTest::newRow("across 6..9") << 6 << 0 << 3 << 1 << true;
    QTest::newRow("across 7..10") << 7 << 0 << 3 << 1 << false;
    QTest::newRow("down 6..9") << 9 << 6 << 3 << 2 << true;
    QTest::newRow("down 7..10") << 9 << 7 << 3 << 2 << false;
    // From column 9 a four-deck across would leave the field, but down it covers rows 0 to 3: only
    // the coordinate along the ship decides.
    QTest::newRow("down ignores the column") << 9 << 0 << 3 << 2 << true;
    QTest::newRow("across ignores the row") << 0 << 9 << 3 << 1 << true;
}

void ModelTests::shipInsideField() {
    QFETCH(int, column);
    QFETCH(int, row);
    QFETCH(int, sizeIndex);
    QFETCH(int, orientation);
    QFETCH(bool, inside);
    QCOMPARE(ShipInsideField(column, row, sizeIndex, orientation), inside);
}

void ModelTests::hasShipToPlaceFollowsCounters() {
    GameState state{};
    state.PlayerShipsToPlace = {4, 0, 1, 0};
    QVERIFY(HasShipToPlace(state, 0));
    QVERIFY(!HasShipToPlace(state, 1));
    QVERIFY(HasShipToPlace(state, 2));
    QVERIFY(!HasShipToPlace(state, 3));
}

void ModelTests::randomFleetIsAlwaysLegal() {
    for (std::uint64_t seed = 0; seed < 3000; ++seed) {
        GameState state{};
        state.Rng.setClock([seed] { return seed; });
        ResetBoards(state, state.PlayerFleet, state.ComputerFleet, state.ShotMap);
        // Set after the reset and unlike its results, so that placing the computer's fleet cannot
        // touch the player's counters unnoticed.
        state.PlayerShipsToPlace = {1, 2, 0, 1};
        state.PlacedShipCount = 3;
        state.PlayerFleet = fixture::LegalFleet();
        const GameState before = state;

        PlaceFleetRandomly(state, state.ComputerFleet);

        QVERIFY2(IsLegalFleet(state.ComputerFleet), qPrintable(fixture::Text(state.ComputerFleet)));
        std::array<int, 5> cells{};
        for (int i = 0; i < kGridSize; ++i) {
            for (int j = 0; j < kGridSize; ++j) {
                const std::int32_t v = state.ComputerFleet[i][j];
                // Must come before the count below: v indexes an array of five, and a failed
                // QVERIFY returns from the test before a bad value is used.
                QVERIFY(v >= 0 && v <= 4);
                ++cells[v];
                const bool border = i == 0 || j == 0 || i == kGridSize - 1 || j == kGridSize - 1;
                QVERIFY(!border || v == 0);
            }
        }
        // Cells by value, 0 to 4: four one-decks, three two-decks, two three-decks and one
        // four-deck take 4 + 6 + 6 + 4 = 20 of the 12 by 12 = 144 grid cells, leaving 124 of
        // water.
        QCOMPARE(cells, (std::array<int, 5>{124, 4, 6, 6, 4}));
        QCOMPARE(state.PlayerFleet, before.PlayerFleet);
        QCOMPARE(state.ShotMap, before.ShotMap);
        QCOMPARE(state.PlayerShipsToPlace, before.PlayerShipsToPlace);
        QCOMPARE(state.PlacedShipCount, before.PlacedShipCount);
    }
}

void ModelTests::randomFleetIsSeededFromClockAtEachCall() {
    std::uint64_t now = 1234;
    GameState state{};
    // Captured by reference, so assigning now later changes what the generator's clock reads at
    // its next seeding.
    state.Rng.setClock([&now] { return now; });

    BorderedGrid first{}, again{}, later{};
    PlaceFleetRandomly(state, first);
    state.Rng.below(10); // draws in between do not matter: the next call seeds again
    PlaceFleetRandomly(state, again);
    now = 98765;
    PlaceFleetRandomly(state, later);

    QCOMPARE(again, first);
    QVERIFY(later != first);
}

// Each attempt draws column, row, then orientation, for the largest ship first: whenever the
// first three draws of a twin generator with the same clock put the four-deck inside the
// field, there it lies.
void ModelTests::randomFleetDrawsColumnRowOrientationLargestFirst() {
    int firstAttemptsAcross = 0;
    int firstAttemptsDown = 0;
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        GameState state{};
        state.Rng.setClock([seed] { return seed; });
        Random twin([seed] { return seed; });
        // The twin stands for the generator inside the state: same clock, same seeding, so the
        // same first draws. The order of the three draws below is part of what is tested; swapping
        // any two would predict another place.
        twin.seedFromClock();
        const int column = twin.below(kFieldSize);
        const int row = twin.below(kFieldSize);
        const int orientation = 1 + twin.below(2);
        const int largest = kShipKinds - 1;
        // A first attempt that leaves the field is refused and drawn again, so these three draws
        // say nothing about where the ship ends up. On the empty grid nothing else can refuse it.
        if (!ShipInsideField(column, row, largest, orientation)) {
            continue;
        }
        BorderedGrid grid{};
        PlaceFleetRandomly(state, grid);
        QVERIFY(IsLegalFleet(grid));
        const bool across = orientation == Horizontal;
        // For column 3, row 5, across, the cells (5, 3) to (5, 6) must hold 4.
        for (int k = 0; k <= largest; ++k) {
            QVERIFY2(
                At(grid, row + (across ? 0 : k), column + (across ? k : 0)) == largest + 1,
                qPrintable(QStringLiteral("clock %1, four-deck from column %2, row %3 %4:\n")
                               .arg(seed)
                               .arg(column)
                               .arg(row)
                               .arg(across ? QStringLiteral("across") : QStringLiteral("down")) +
                           fixture::Text(grid)));
        }
        // Column and row apart tell column from row.
        firstAttemptsAcross += across && column != row;
        firstAttemptsDown += !across && column != row;
    }
    // Without enough usable seeds in both orientations the loop could pass having checked little
    // or nothing.
    QVERIFY(firstAttemptsAcross > 10 && firstAttemptsDown > 10);
}

// A fault as the table below writes it: its kind, then value and cells where they matter.
QString Describe(const FleetFault &fault) {
    // Indexed by the fault's kind, so the order here must follow the enumerators of FleetFault;
    // the empty first entry is the text for no fault.
    static const char *const kKinds[] = {"",       "border",   "value", "bent",
                                         "length", "touching", "none",  "count"};
    QString text = QString::fromLatin1(kKinds[fault.kind]);
    if (fault.kind == FleetFault::BadValue || fault.kind == FleetFault::BentShip ||
        fault.kind == FleetFault::WrongLength || fault.kind == FleetFault::BorderNotWater) {
        text += QStringLiteral(" %1").arg(fault.value);
    }
    for (const Cell cell : fault.cells) {
        text += QStringLiteral(" %1,%2").arg(cell.row).arg(cell.col);
    }
    if (fault.kind == FleetFault::WrongCount) {
        for (const int ships : fault.shipsOfSize) {
            text += QStringLiteral(" %1").arg(ships);
        }
    }
    return text;
}

void ModelTests::legalFleet_data() {
    QTest::addColumn<BorderedGrid>("grid");
    QTest::addColumn<QString>("fault"); // empty for a legal fleet

    const BorderedGrid legal = fixture::LegalFleet();
    QTest::newRow("the fleet table") << legal << QString();
    QTest::newRow("no ships") << BorderedGrid{} << QStringLiteral("none");

    // The one-deck is moved, not added, so the ship counts stay right and contact is the only
    // fault.
    BorderedGrid cornerTouch = legal;
    At(cornerTouch, 8, 0) = 0;
    At(cornerTouch, 7, 1) = 1; // touches the three-deck ship at (6, 0) by a corner
    QTest::newRow("corner contact") << cornerTouch << QStringLiteral("touching 6,0 7,1");

    // The 3 at (1, 5) also meets the two-decks at (2, 4) and (2, 6) by corners, so this row also
    // fixes that the bend is what gets reported.
    QTest::newRow("bent ship") << fixture::Grid({
                                      "4444.33..1",
                                      ".....3....",
                                      "22.22.22.1",
                                      "..........",
                                      "3.........",
                                      "3........1",
                                      "3.........",
                                      "..........",
                                      "1.........",
                                      "..........",
                                  })
                               << QStringLiteral("bent 3 0,5 0,6 1,5");

    BorderedGrid wrongSize = legal;
    At(wrongSize, 8, 0) = 2; // a lone cell claiming two decks
    QTest::newRow("cell holds a wrong size") << wrongSize << QStringLiteral("length 2 8,0");

    // Codes of hit cells are refused here, though FleetShips below accepts them.
    BorderedGrid hit = legal;
    At(hit, 0, 0) = -4;
    QTest::newRow("a hit code") << hit << QStringLiteral("value -4 0,0");

    BorderedGrid extra = legal;
    At(extra, 9, 9) = 1;
    QTest::newRow("a fifth one-deck ship") << extra << QStringLiteral("count 5 3 2 1");

    struct Edge {
        const char *name;
        int row, col;
        const char *fault;
    };
    // Row and column index the bordered grid directly, while faults are told in field cells, one
    // less each: [0][3] becomes -1,2 and [11][5] becomes 10,4.
    for (const Edge &edge :
         {Edge{"top", 0, 3, "border 1 -1,2"}, Edge{"bottom", 11, 5, "border 1 10,4"},
          Edge{"left", 4, 0, "border 1 3,-1"}, Edge{"right", 7, 11, "border 1 6,10"}}) {
        BorderedGrid border = legal;
        border[edge.row][edge.col] = 1;
        QTest::addRow("something in the %s border", edge.name)
            << border << QString::fromLatin1(edge.fault);
    }

    // The four 2s in a row read as one ship of length four. The grid still has the right six cells
    // of 2, so counting cells would not reveal it.
    QTest::newRow("two two-deck ships end to end") << fixture::Grid({
                                                          "4444.333.1",
                                                          "..........",
                                                          "2222.22..1",
                                                          "..........",
                                                          "3.........",
                                                          "3........1",
                                                          "3.........",
                                                          "..........",
                                                          "1.........",
                                                          "..........",
                                                      })
                                                   << QStringLiteral("length 2 2,0 2,1 2,2 2,3");
}

void ModelTests::legalFleet() {
    QFETCH(BorderedGrid, grid);
    QFETCH(QString, fault);
    // An empty QString equals a null one, so a legal fleet matches the table's QString().
    QCOMPARE(Describe(CheckFleet(grid)), fault);
    QCOMPARE(IsLegalFleet(grid), fault.isEmpty());
}

// Ships as the table below writes them: first cell, then "-n" for n cells across or "|n" for
// n cells down, as the ship's orientation says; cells that do not lie so are written out.
QString Describe(const std::vector<Ship> &ships) {
    QStringList text;
    for (const Ship &ship : ships) {
        const std::vector<Cell> &cells = ship.cells;
        const Cell first = cells.front();
        const bool across = ship.orientation == Horizontal;
        // Checks that cell k lies k steps from the first along the stated orientation; one stray
        // cell makes the loop below spell out the whole ship, so a mismatch shows where it lies.
        bool inLine = true;
        for (std::size_t k = 0; k < cells.size(); ++k) {
            const int step = int(k);
            inLine &= cells[k] == Cell{across ? first.row : first.row + step,
                                       across ? first.col + step : first.col};
        }
        QString one = QStringLiteral("%1,%2%3%4")
                          .arg(first.row)
                          .arg(first.col)
                          .arg(across ? QLatin1Char('-') : QLatin1Char('|'))
                          .arg(cells.size());
        for (std::size_t k = 0; !inLine && k < cells.size(); ++k) {
            one += QStringLiteral(" %1,%2").arg(cells[k].row).arg(cells[k].col);
        }
        text << one;
    }
    // Two spaces part ships, since one space already parts the cells within a ship.
    return text.join(QStringLiteral("  "));
}

// Ships are expected in the order of their first cells, row by row, with a one-deck counted as
// across. Letters a to d in a grid are hit cells of one- to four-deck ships, so "b2" is still one
// two-deck, 0,0-2.
void ModelTests::fleetShips_data() {
    QTest::addColumn<BorderedGrid>("grid");
    QTest::addColumn<QString>("ships");

    QTest::newRow("the fleet table")
        << fixture::LegalFleet()
        << QStringLiteral("0,0-4  0,5-3  0,9-1  2,0-2  2,3-2  2,6-2  2,9-1  4,0|3  5,9-1  8,0-1");
    // Hits at ships' ends and middles; ships along row 9 and column 9 end there.
    QTest::newRow("hit ships, ends at the far edges")
        << fixture::Grid({
               "b2.....33c",
               "..........",
               "a..2..1...",
               "...b......",
               "......1...",
               "..........",
               "...1.....4",
               "c........d",
               "3........4",
               "c...bb...d",
           })
        << QStringLiteral("0,0-2  0,7-3  2,0-1  2,3|2  2,6-1  4,6-1  6,3-1  6,9|4  7,0|3  9,4-2");
    // The one-deck at (7, 1) meets the three-deck's end at (6, 0) by a corner. The result is then
    // no ships at all, not the ones that could still be told apart.
    QTest::newRow("no legal fleet: ships touch") << fixture::Grid({
                                                        "4444.333.1",
                                                        "..........",
                                                        "22.22.22.1",
                                                        "..........",
                                                        "3.........",
                                                        "3........1",
                                                        "3.........",
                                                        ".1........",
                                                        "..........",
                                                        "..........",
                                                    })
                                                 << QString();
    BorderedGrid missed = fixture::LegalFleet();
    At(missed, 9, 9) = KnownEmpty;
    QTest::newRow("no fleet grid: a known-water code") << missed << QString();
}

void ModelTests::fleetShips() {
    QFETCH(BorderedGrid, grid);
    QFETCH(QString, ships);
    QCOMPARE(Describe(FleetShips(grid)), ships);
}

KRAMBOL_GUILESS_TEST_MAIN(ModelTests)
#include "model_tests.moc"
