// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
#include "tests/paint/painting_tests.h"

#include "paint/painting.h"
#include "paint/sunk_ships.h"
#include "tests/support/board_fixture.h"

#include <QTest>

using namespace paint;

namespace {

// The second picture is needed just for the call that draws both, and is dropped on return.
FieldPicture EmptyMyField() {
    FieldPicture my(kPictureWidth, kMyFieldHeight);
    FieldPicture c(kPictureWidth, kCFieldHeight);
    DrawEmptyFields(my, c);
    return my;
}

// Each comparison adds 0 or 1. The range comes from the first picture, so both should have the
// same size.
int DifferingPixels(const FieldPicture &a, const FieldPicture &b) {
    int count = 0;
    for (int x = 0; x < a.width(); ++x) {
        for (int y = 0; y < a.height(); ++y) {
            count += a.pixel(x, y) != b.pixel(x, y);
        }
    }
    return count;
}

// The cells that show a miss dot, as a fixture-like text ('o' dot, '.' none).
QString Dots(const FieldPicture &picture) {
    QString text;
    for (int r = 0; r < model::kFieldSize; ++r) {
        for (int c = 0; c < model::kFieldSize; ++c) {
            // Ship cells and sunk cells come out as '.' too, so this text alone doesn't show where
            // the ships are.
            text += ShowsMissDot(picture, r, c) ? QLatin1Char('o') : QLatin1Char('.');
        }
        text += QLatin1Char('\n');
    }
    return text;
}

// Each row ends in a line break, the last one included, to match the text Dots() builds.
QString Rows(std::initializer_list<const char *> rows) {
    QString text;
    for (const char *row : rows) {
        text += QLatin1String(row) + QLatin1Char('\n');
    }
    return text;
}

// The corner shows that the cell was painted, and the centre that no miss dot lies on top of it.
bool CellIsSunk(const FieldPicture &picture, int row, int col) {
    const Pixel corner = CellCorner(row, col);
    return picture.pixel(corner.x, corner.y) == SunkColor &&
           picture.pixel(CellCentre(col), CellCentre(row)) == SunkColor;
}

// The index is one less than the number of decks, so this goes from four-deck ships down to single
// ones.
void MarkAllSizes(const model::BorderedGrid &grid, FieldPicture &picture) {
    for (int k = 3; k >= 0; --k) {
        MarkSunkShips(k, grid, picture);
    }
}

} // namespace

void SunkShipsTests::threeDeckAcrossIsPaintedAndRinged() {
    // Letters are hit decks, with c for -3, and digits are decks not yet hit.
    const auto grid = fixture::Grid({
        "..........",
        "..........",
        "..........",
        "..........",
        "..ccc.....",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
    });
    const FieldPicture empty = EmptyMyField();
    FieldPicture picture = empty;
    MarkSunkShips(2, grid, picture);

    // Columns 2 to 4 span x from 2 * 21 + 1 = 43 to 4 * 21 + 20 = 104, and row 4 spans y 85 to
    // 104. The two grid lines between the decks keep their colour.
    for (int x = 43; x <= 104; ++x) {
        for (int y = 85; y <= 104; ++y) {
            const bool line = x == 63 || x == 84;
            QCOMPARE(picture.pixel(x, y), line ? GridColor : SunkColor);
        }
    }
    QCOMPARE(Dots(picture), Rows({
                                "..........",
                                "..........",
                                "..........",
                                ".ooooo....",
                                ".o...o....",
                                ".ooooo....",
                                "..........",
                                "..........",
                                "..........",
                                "..........",
                            }));
    // The ship's 1200 interior pixels and twelve dots of 25: nothing else changed.
    QCOMPARE(DifferingPixels(picture, empty), 1200 + 12 * 25);
}

void SunkShipsTests::partlyHitShipIsLeftAlone() {
    const auto fleet = fixture::Grid({
        "..........",
        ".cc3......",
        "..........",
        "....b.....",
        "..........",
        "..........",
        "......d...",
        "......d...",
        "......d...",
        "..........",
    });
    FieldPicture picture = EmptyMyField();
    // One deck is already painted as hit, and that colour must survive as well as the water around
    // it.
    FillCell(1, 1, HitColor, picture);
    const FieldPicture before = picture;
    // Each call looks for ships of one size, so all four are tried to show that none takes these
    // hits for a sunk ship.
    for (int k = 0; k < 4; ++k) {
        MarkSunkShips(k, fleet, picture);
    }
    // -2 alone is no two-deck ship, -4 three times no four-deck ship, -3 twice no three-deck.
    QCOMPARE(picture.image(), before.image());
}

void SunkShipsTests::shipsAtTheEdgesDotOnlyInside_data() {
    QTest::addColumn<model::BorderedGrid>("grid");
    QTest::addColumn<int>("sizeIndex");
    QTest::addColumn<QString>("dots");

    // A two-deck ship has a ring of ten cells. In this corner the row above and the column to the
    // left are outside, which leaves four dots.
    QTest::newRow("across in row 0")
        << fixture::Grid({
               "bb........",
               "..........",
               "..........",
               "..........",
               "..........",
               "..........",
               "..........",
               "..........",
               "..........",
               "..........",
           })
        << 1
        << Rows({"..o.......", "ooo.......", "..........", "..........", "..........", "..........",
                 "..........", "..........", "..........", ".........."});
    // Column 10 is outside, so of twelve ring cells five remain in column 8 and two in column 9,
    // above and below the ship.
    QTest::newRow("down in column 9, bottom corner")
        << fixture::Grid({
               "..........",
               "..........",
               "..........",
               "..........",
               "..........",
               "..........",
               ".........c",
               ".........c",
               ".........c",
               "..........",
           })
        << 2
        << Rows({"..........", "..........", "..........", "..........", "..........", "........oo",
                 "........o.", "........o.", "........o.", "........oo"});
    // The last place each pass looks at: a ship in row 9 ending in column 9, one in column 0
    // ending in row 9.
    QTest::newRow("across row 9 to column 9")
        << fixture::Grid({
               "..........",
               "..........",
               "..........",
               "..........",
               "..........",
               "..........",
               "..........",
               "..........",
               "..........",
               ".......ccc",
           })
        << 2
        << Rows({"..........", "..........", "..........", "..........", "..........", "..........",
                 "..........", "..........", "......oooo", "......o..."});
    // The same limit for four decks is row 6, which is 10 - 4. Six dots remain inside.
    QTest::newRow("down column 0 to row 9")
        << fixture::Grid({
               "..........",
               "..........",
               "..........",
               "..........",
               "..........",
               "..........",
               "d.........",
               "d.........",
               "d.........",
               "d.........",
           })
        << 3
        << Rows({"..........", "..........", "..........", "..........", "..........", "oo........",
                 ".o........", ".o........", ".o........", ".o........"});
}

void SunkShipsTests::shipsAtTheEdgesDotOnlyInside() {
    QFETCH(model::BorderedGrid, grid);
    QFETCH(int, sizeIndex);
    QFETCH(QString, dots);
    FieldPicture picture = EmptyMyField();
    MarkSunkShips(sizeIndex, grid, picture);
    QCOMPARE(Dots(picture), dots);
    for (int r = 0; r < 10; ++r) {
        for (int c = 0; c < 10; ++c) {
            // Checked both ways over the whole field: each hit deck is painted as sunk, and no
            // other cell is.
            QCOMPARE(CellIsSunk(picture, r, c), model::At(grid, r, c) < 0);
        }
    }
    // The border lines the ship touches keep their colour.
    QCOMPARE(picture.pixel(209, 150), GridColor);
    QCOMPARE(picture.pixel(10, 0), GridColor);
}

void SunkShipsTests::oneDeckIsMarkedOnce() {
    auto grid = model::BorderedGrid{};
    // A single deck is a complete run both across and down, so it fits both directions of the
    // search.
    model::At(grid, 5, 5) = -1;
    const FieldPicture empty = EmptyMyField();
    FieldPicture picture = empty;
    MarkSunkShips(0, grid, picture);
    QVERIFY(CellIsSunk(picture, 5, 5));
    // One cell has 20 * 20 = 400 pixels inside its lines, and its eight neighbours get a dot of 25
    // pixels each.
    QCOMPARE(DifferingPixels(picture, empty), 400 + 8 * 25);
    QCOMPARE(model::At(grid, 5, 5), -1); // the caller's grid is never changed
}

void SunkShipsTests::twoSunkShipsInColumns() {
    const auto grid = fixture::Grid({
        ".....c....",
        ".....c....",
        ".....c....",
        "..........",
        ".c........",
        ".c........",
        ".c........",
        "..........",
        "..........",
        "..........",
    });
    FieldPicture picture = EmptyMyField();
    // One call marks all sunk ships of its size, not just the first. Row 3 holds the lower ring of
    // one ship and the upper ring of the other.
    MarkSunkShips(2, grid, picture);
    QCOMPARE(Dots(picture), Rows({
                                "....o.o...",
                                "....o.o...",
                                "....o.o...",
                                "ooo.ooo...",
                                "o.o.......",
                                "o.o.......",
                                "o.o.......",
                                "ooo.......",
                                "..........",
                                "..........",
                            }));
}

void SunkShipsTests::shipsEndToEndMarkOnlyTheFirst() {
    // Only a layout that breaks the placement rules has this; the first run found wins.
    const auto grid = fixture::Grid({
        "..........",
        "..........",
        "bbbb......",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
    });
    FieldPicture picture = EmptyMyField();
    // The run at columns 0 and 1 is marked first, and its ring makes column 2 known empty. The
    // runs starting at columns 1 and 2 then no longer consist of two hit decks.
    MarkSunkShips(1, grid, picture);
    QVERIFY(CellIsSunk(picture, 2, 0));
    QVERIFY(CellIsSunk(picture, 2, 1));
    // This cell was a hit deck in the grid, and the ring of the first ship still puts a dot on it.
    QVERIFY(ShowsMissDot(picture, 2, 2));
    QVERIFY(!CellIsSunk(picture, 2, 3));
    // The last deck is neither part of a marked ship nor in a ring, so it stays unpainted.
    QVERIFY(!ShowsMissDot(picture, 2, 3));
}

void SunkShipsTests::markingTwiceEqualsOnce() {
    // A whole fleet of ten ships, lying both ways. The two-deck ship written 22 and the single 1
    // are still afloat, so marking has to pass them over.
    const auto grid = fixture::Grid({
        "dddd.ccc.a",
        "..........",
        "bb.22.b...",
        "......b..a",
        "c.........",
        "c........1",
        "c.........",
        "..........",
        "a.........",
        "..........",
    });
    FieldPicture picture = EmptyMyField();
    DrawMissDot(0, 1, picture); // a dot on a sunk ship is painted over
    MarkAllSizes(grid, picture);
    QVERIFY(CellIsSunk(picture, 0, 1));
    const FieldPicture once = picture;
    // The grid is the same as before, so the second round may repeat its painting but must not
    // move a pixel: ships over their own colour, dots over dots.
    MarkAllSizes(grid, picture);
    QCOMPARE(picture.image(), once.image());
}

void SunkShipsTests::syncReadsDotsOnly() {
    FieldPicture picture = EmptyMyField();
    // A ship cell has the dot's colour in its middle, but its grid cell must stay zero.
    PaintShipCell(0, 0, picture);
    DrawMissDot(1, 1, picture);
    DrawMissDot(2, 2, picture);
    DrawMissDot(4, 9, picture); // the last column and the last row are read too
    DrawMissDot(9, 0, picture);
    DrawMissDot(9, 9, picture);
    // The hit colour is no dot either, so the -3 the grid holds in this cell must remain.
    FillCell(3, 3, HitColor, picture);
    DrawMissDot(-1, 4, picture); // beyond the field: nothing to read
    auto grid = fixture::Grid({
        "..........",
        "..........",
        "..c.......",
        "...c......",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
    });
    // Starting from a copy means that each cell not named below is expected to keep its old value.
    auto expected = grid;
    model::At(expected, 1, 1) = model::KnownEmpty;
    model::At(expected, 2, 2) = model::KnownEmpty; // whatever the grid held there
    model::At(expected, 4, 9) = model::KnownEmpty;
    model::At(expected, 9, 0) = model::KnownEmpty;
    model::At(expected, 9, 9) = model::KnownEmpty;
    SyncMissDots(picture, grid);
    // The text comes first because a failure in it is easy to read. The second comparison then
    // takes the grids themselves, value by value.
    QCOMPARE(fixture::Text(grid), fixture::Text(expected));
    QCOMPARE(grid, expected);
}
