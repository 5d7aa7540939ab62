// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
#include "tests/paint/painting_tests.h"

#include "paint/painting.h"
#include "tests/support/board_fixture.h"

#include <QTest>

using namespace paint;

namespace {

// What the pixel-by-pixel empty field holds: grid colour on the lines at multiples of 21 and
// on the border lines 0 and 209, water elsewhere.
Color EmptyFieldPixel(int x, int y) {
    // The border needs its own test, because 209 is 9 * 21 + 20 and no multiple of the pitch.
    const auto onLine = [](int v) { return v % kPitch == 0 || v == kBorderLine; };
    return onLine(x) || onLine(y) ? GridColor : WaterColor;
}

// Drawing empty fields takes both pictures at once, so they are kept as a pair. Each test builds
// its own pair and sees no paint from another.
struct Fields {
    FieldPicture my{kPictureWidth, kMyFieldHeight};
    FieldPicture c{kPictureWidth, kCFieldHeight};
    Fields() { DrawEmptyFields(my, c); }
};

} // namespace

void PaintingTests::pictureReadsBackExactly() {
    FieldPicture picture(kPictureWidth, kCFieldHeight);
    // The same pixel is overwritten each time, so a colour that left traces of the one before
    // would show.
    for (Color color : {WaterColor, GridColor, ShipColor, HitColor, SunkColor, Rgb(1, 2, 3)}) {
        picture.setPixel(7, 9, color);
        QCOMPARE(picture.pixel(7, 9), color);
    }
    QCOMPARE(HitColor, Color(0x22B4EE));
    // Red is in the low byte: the components 205, 38, 38 are CD, 26, 26 in hexadecimal and make
    // 0x2626CD.
    QCOMPARE(SunkColor, Color(0x2626CD));
    QCOMPARE(WaterColor, Color(0xFFFF00));
    QCOMPARE(GridColor, Color(0x800000));
    QCOMPARE(ShipColor, Color(0x808000));
    // Outside: writes are dropped and reads give a value no colour has.
    picture.setPixel(210, 0, ShipColor);
    picture.setPixel(-1, 5, ShipColor);
    // One point lies just past each edge. This picture is 209 high, so y = 209 is already below
    // it.
    for (auto [x, y] : {Pixel{210, 0}, Pixel{-1, 5}, Pixel{100, 209}, Pixel{0, -1}}) {
        QCOMPARE(picture.pixel(x, y), kInvalidColor);
    }
    QCOMPARE(picture.width(), 210);
    QCOMPARE(picture.height(), 209);
}

// Writes go to the copy first and then to the original, so a change leaking in either direction
// would be seen.
void PaintingTests::copiesAreIndependent() {
    FieldPicture original(kPictureWidth, kMyFieldHeight);
    original.setPixel(3, 3, HitColor);
    FieldPicture copy = original;
    copy.setPixel(3, 3, SunkColor);
    original.fillRect(0, 0, 5, 5, WaterColor);
    QCOMPARE(copy.pixel(3, 3), SunkColor);
    QCOMPARE(original.pixel(3, 3), WaterColor);
    // Assignment must replace the size as well as the pixels, hence the start from a picture of
    // one pixel.
    FieldPicture assigned(1, 1);
    assigned = copy;
    copy.setPixel(3, 3, GridColor);
    QCOMPARE(assigned.pixel(3, 3), SunkColor);
    QCOMPARE(assigned.width(), kPictureWidth);
    // This pixel was never painted, so it still has the white of a new picture.
    QCOMPARE(assigned.pixel(209, 209), Rgb(255, 255, 255));
}

void PaintingTests::emptyFieldsMatchPixelByPixel() {
    Fields fields;
    for (const FieldPicture *picture : {&fields.my, &fields.c}) {
        for (int x = 0; x < picture->width(); ++x) {
            for (int y = 0; y < picture->height(); ++y) {
                if (picture->pixel(x, y) != EmptyFieldPixel(x, y)) {
                    QFAIL(qPrintable(QStringLiteral("pixel %1, %2").arg(x).arg(y)));
                }
            }
        }
    }
    QVERIFY(IsGridPixel(fields.my, 0, 0));
    QVERIFY(IsGridPixel(fields.my, 21, 5));
    QVERIFY(IsGridPixel(fields.my, 5, 21));
    QVERIFY(IsGridPixel(fields.my, 209, 100));
    QVERIFY(IsGridPixel(fields.my, 100, 209));
    QVERIFY(!IsGridPixel(fields.my, 1, 1));
    QVERIFY(!IsGridPixel(fields.my, 20, 20));
    QVERIFY(!IsGridPixel(fields.my, 208, 208));
    // Outside the picture there is no grid pixel, even though 210 is a multiple of 21.
    QVERIFY(!IsGridPixel(fields.my, 210, 210));
    // The computer's picture ends at y = 208, so its lower border line falls outside and the last
    // row is plain water.
    QCOMPARE(fields.c.pixel(100, 208), WaterColor);
    QCOMPARE(fields.c.pixel(100, 209), kInvalidColor);
}

void PaintingTests::fillCellCoversTheBorderInRowAndColumnNine() {
    Fields fields;
    // Cell (9, 9) starts at 9 * 21 + 1 = 190 and runs to 209 both ways, over the right and bottom
    // border lines.
    FillCell(9, 9, 205, 38, 38, fields.my);
    QCOMPARE(fields.my.pixel(209, 200), SunkColor);
    QCOMPARE(fields.my.pixel(200, 209), SunkColor);
    QCOMPARE(fields.my.pixel(190, 190), SunkColor);
    QCOMPARE(fields.my.pixel(189, 190), GridColor); // the line left of the cell stays
    QCOMPARE(fields.my.pixel(209, 188), GridColor); // the border above the cell stays

    // Row 8 covers y 169 to 188, so the grid line at 189 is the first pixel row that must stay.
    FillCell(8, 9, HitColor, fields.c);
    for (int x = 190; x <= 209; ++x) {
        QCOMPARE(fields.c.pixel(x, 169), HitColor);
        QCOMPARE(fields.c.pixel(x, 188), HitColor);
        QCOMPARE(fields.c.pixel(x, 189), GridColor);
    }
}

void PaintingTests::missDotPaintsItsBoxOnly() {
    Fields fields;
    DrawMissDot(0, 0, fields.my);
    for (int x = 0; x < 21; ++x) {
        for (int y = 0; y < 21; ++y) {
            // The centre of cell 0 is 10, and the box reaches two pixels to each side of it.
            const bool inBox = x >= 8 && x <= 12 && y >= 8 && y <= 12;
            QCOMPARE(fields.my.pixel(x, y), inBox ? ShipColor : EmptyFieldPixel(x, y));
        }
    }
    // Neighbours beyond the field paint nothing.
    const Fields untouched;
    // Each of these has a row or column of -1 or 10, so its whole box falls outside the picture.
    for (auto [row, col] : {Cell{-1, 3}, Cell{3, 10}, Cell{10, 10}, Cell{-1, -1}}) {
        DrawMissDot(row, col, fields.c);
    }
    QCOMPARE(fields.c.image(), untouched.c.image());
}

void PaintingTests::shipCellSparesGridPixels() {
    Fields fields;
    fields.my.setPixel(195, 195, GridColor); // a grid-coloured pixel inside is spared too
    PaintShipCell(9, 9, fields.my);
    QCOMPARE(fields.my.pixel(190, 190), ShipColor);
    QCOMPARE(fields.my.pixel(208, 208), ShipColor);
    // The border lies within the area of cell (9, 9). FillCell() covers it, while painting a ship
    // leaves it alone.
    QCOMPARE(fields.my.pixel(209, 195), GridColor);
    QCOMPARE(fields.my.pixel(195, 209), GridColor);
    QCOMPARE(fields.my.pixel(195, 195), GridColor);
}

void PaintingTests::paintFleetPaintsEveryNonZeroCell() {
    Fields fields;
    model::GameState state{};
    // The values 4 and 7 must be painted alike, since being nonzero is what counts and not the
    // size.
    state.PlayerFleet = fixture::Grid({
        "4.........",
        "4.........",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        ".........7",
    });
    PaintFleet(state, fields.my);
    for (int row = 0; row < 10; ++row) {
        for (int col = 0; col < 10; ++col) {
            const bool ship = model::At(state.PlayerFleet, row, col) != 0;
            const Pixel corner = CellCorner(row, col);
            QCOMPARE(fields.my.pixel(corner.x, corner.y), ship ? ShipColor : WaterColor);
        }
    }
    QCOMPARE(fields.my.pixel(10, 21), GridColor); // the line between the two cells
}

// The results aren't limited to the field: a column of -1 or 10 can come back, so a caller must
// check before using it as an index.
void PaintingTests::cellAt_data() {
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::newRow("origin") << 0 << 0 << 0 << 0;
    QTest::newRow("last of the first cell") << 20 << 20 << 0 << 0;
    QTest::newRow("grid line belongs to the next cell") << 21 << 21 << 1 << 1;
    QTest::newRow("bottom right of cField") << 209 << 208 << 9 << 9;
    // Integer division drops the fraction towards zero: -20 / 21 is 0, while -21 / 21 is -1. Up to
    // 20 pixels left of the picture therefore still count as column 0.
    QTest::newRow("left of the picture truncates to 0") << -20 << 5 << 0 << 0;
    QTest::newRow("further left") << -21 << 5 << 0 << -1;
    QTest::newRow("past the right") << 210 << 5 << 0 << 10;
}

void PaintingTests::cellAt() {
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, row);
    QFETCH(int, col);
    // The row comes from y and the column from x, so the order turns round here.
    QCOMPARE(CellAt(x, y), (Cell{row, col}));
}

void PaintingTests::showsMissDot() {
    Fields fields;
    // The middle of a ship cell has the dot's colour too, yet it must not count as a dot.
    PaintShipCell(0, 0, fields.my);
    DrawMissDot(1, 1, fields.my);
    FillCell(2, 2, HitColor, fields.my);
    FillCell(3, 3, SunkColor, fields.my);
    // The centre of cell 4 is 94, so this is pixel (96, 92), a corner of the box from 92 to 96.
    fields.my.setPixel(CellCentre(4) + 2, CellCentre(4) - 2, ShipColor); // one pixel is enough
    QVERIFY(!ShowsMissDot(fields.my, 0, 0));
    QVERIFY(ShowsMissDot(fields.my, 1, 1));
    QVERIFY(!ShowsMissDot(fields.my, 2, 2));
    QVERIFY(!ShowsMissDot(fields.my, 3, 3));
    QVERIFY(ShowsMissDot(fields.my, 4, 4));
    QVERIFY(!ShowsMissDot(fields.my, 5, 5));
}
