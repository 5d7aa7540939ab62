// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// The pictures skip work where nothing changed: they keep which cells changed when, sunk ships
// are repainted only where their cells changed, and dots are read back only from cells that
// changed. Long random sequences of painting, marking and reading back, on pictures and their
// copies, must leave every pixel and every grid cell as the plain rules written pixel by pixel
// leave them.
#include "tests/paint/painting_tests.h"

#include "model/placement.h"
#include "paint/painting.h"
#include "paint/sunk_ships.h"
#include "tests/support/board_fixture.h"
#include "tests/support/random_fleet.h"

#include <QRect>
#include <QTest>

#include <array>
#include <random>
#include <vector>

using namespace paint;
using model::At;
using model::BorderedGrid;

namespace {

// A field picture and the painting rules, one pixel at a time, nothing remembered.
class PlainField {
public:
    // Both kinds of picture start out white, so even pixels that no step has painted can be
    // compared.
    PlainField(int width, int height)
        : width_(width), height_(height), pixels_(std::size_t(width * height), 0xFFFFFF) {}

    // Reading outside gives the same value the real picture gives there, so callers need no bounds
    // check of their own.
    Color pixel(int x, int y) const {
        return inside(x, y) ? pixels_[std::size_t(y * width_ + x)] : kInvalidColor;
    }
    // Dropping writes outside is what lets cells and dots at row or column -1 and 10 be drawn
    // without clipping.
    void set(int x, int y, Color color) {
        if (inside(x, y)) {
            pixels_[std::size_t(y * width_ + x)] = color;
        }
    }

    // The loops run to 210, one past the last pixel, and set() drops the excess. Water must come
    // first, as it would wipe out lines drawn before it.
    void drawEmpty() {
        for (int x = 0; x <= 210; ++x) {
            for (int y = 0; y <= 210; ++y) {
                set(x, y, WaterColor);
            }
        }
        for (int i = 0; i <= 210; ++i) {
            set(i, 0, GridColor), set(0, i, GridColor), set(i, 209, GridColor);
            set(209, i, GridColor);
        }
        // Multiples of 21 reach 189 inside the picture and 210 just outside it, which is why the
        // closing border at 209 is drawn separately above.
        for (int k = 21; k <= 210; k += 21) {
            for (int i = 1; i <= 210; ++i) {
                set(k, i, GridColor), set(i, k, GridColor);
            }
        }
    }
    // A cell spans 20 pixels after its grid line. Column 9 gives 190 to 209, so filling it also
    // covers the border line at 209.
    void fillCell(int r, int c, Color color) {
        for (int x = 21 * c + 1; x <= 21 * c + 20; ++x) {
            for (int y = 21 * r + 1; y <= 21 * r + 20; ++y) {
                set(x, y, color);
            }
        }
    }
    // The box is five pixels wide around the centre: for column 0 the centre is 21 / 2 = 10, so x
    // runs from 8 to 12. Unlike shipCell() it overwrites grid colour too.
    void dot(int r, int c) {
        const int cx = (21 * c + 1 + 21 * c + 20) / 2;
        const int cy = (21 * r + 1 + 21 * r + 20) / 2;
        for (int x = cx - 2; x <= cx + 2; ++x) {
            for (int y = cy - 2; y <= cy + 2; ++y) {
                set(x, y, ShipColor);
            }
        }
    }
    // Pixels are spared by their present colour, not by their position, so a cell filled with the
    // grid colour stays as it is.
    void paintExceptGrid(int x0, int y0, int x1, int y1, Color color) {
        for (int x = x0; x <= x1; ++x) {
            for (int y = y0; y <= y1; ++y) {
                if (pixel(x, y) != GridColor) {
                    set(x, y, color);
                }
            }
        }
    }
    void shipCell(int r, int c) {
        paintExceptGrid(21 * c + 1, 21 * r + 1, 21 * c + 20, 21 * r + 20, ShipColor);
    }

    // The grid is taken by value because markShip() writes into it while the search goes on, and
    // the caller's hits must survive. Ships across are looked for before ships down, and each mark
    // affects what later runs find.
    void markSunkShips(int k, BorderedGrid grid) {
        const int s = k + 1;
        for (bool across : {true, false}) {
            for (int line = 0; line < 10; ++line) {
                // The last start is 10 - s, so a four-deck ship is tried up to 6 and then covers 6
                // to 9.
                for (int p = 0; p <= 10 - s; ++p) {
                    bool sunk = true;
                    for (int q = p; q < p + s; ++q) {
                        sunk = sunk && (across ? At(grid, line, q) : At(grid, q, line)) == -s;
                    }
                    if (sunk) {
                        markShip(grid, across, line, p, s);
                    }
                }
            }
        }
    }
    // A dot overwrites whatever the grid held in that cell, while cells without one keep their
    // value.
    void syncMissDots(BorderedGrid &grid) const {
        for (int r = 0; r < 10; ++r) {
            for (int c = 0; c < 10; ++c) {
                if (showsMissDot(r, c)) {
                    At(grid, r, c) = model::KnownEmpty;
                }
            }
        }
    }

private:
    bool inside(int x, int y) const { return x >= 0 && x < width_ && y >= 0 && y < height_; }

    bool showsMissDot(int r, int c) const {
        // A cell painted as a ship has the dot's colour in its middle as well. The first pixel
        // inside the grid lines tells them apart, since a dot doesn't reach it.
        if (pixel(21 * c + 1, 21 * r + 1) == ShipColor) {
            return false;
        }
        for (int x = 21 * c + 8; x <= 21 * c + 12; ++x) {
            for (int y = 21 * r + 8; y <= 21 * r + 12; ++y) {
                if (pixel(x, y) == ShipColor) {
                    return true;
                }
            }
        }
        return false;
    }

    // The grid here is the private copy of markSunkShips(). Writing to it keeps a marked ship, or
    // a run through its ring, from being found again.
    void markShip(BorderedGrid &grid, bool across, int line, int p, int s) {
        // Turns a place along the ship and a side step of -1, 0 or 1 into row and column. At the
        // edges these reach -1 and 10, which need the border of the grid.
        auto cell = [&](int q, int side) -> std::int32_t & {
            return across ? At(grid, line + side, q) : At(grid, q, line + side);
        };
        auto ring = [&](int q, int side) {
            across ? dot(line + side, q) : dot(q, line + side);
            cell(q, side) = model::KnownEmpty;
        };
        // One strip over all the decks is enough, because the grid lines between them are spared
        // by colour.
        if (across) {
            paintExceptGrid(21 * p + 1, 21 * line + 1, 21 * (p + s - 1) + 20, 21 * line + 20,
                            SunkColor);
        } else {
            paintExceptGrid(21 * line + 1, 21 * p + 1, 21 * line + 20, 21 * (p + s - 1) + 20,
                            SunkColor);
        }
        // With its decks at zero, a one-deck ship found across isn't found once more in the pass
        // for ships down.
        for (int q = p; q < p + s; ++q) {
            cell(q, 0) = 0;
        }
        ring(p - 1, 0);
        ring(p + s, 0);
        // Both long sides include the corners, so with the two ends a ship of s decks gets 2 * (s
        // + 2) + 2 dots: 12 for three decks.
        for (int q = p - 1; q <= p + s; ++q) {
            ring(q, -1);
            ring(q, 1);
        }
    }

    int width_;
    int height_;
    std::vector<Color> pixels_;
};

// Returns an empty string when the pictures agree. The fast picture's size sets the range, so both
// must have been made equally large. The message gives the fast value first, then the expected
// one, in hexadecimal.
QString FirstDifference(const FieldPicture &fast, const PlainField &plain) {
    for (int y = 0; y < fast.height(); ++y) {
        for (int x = 0; x < fast.width(); ++x) {
            if (fast.pixel(x, y) != plain.pixel(x, y)) {
                return QStringLiteral("pixel (%1,%2) is %3, not %4")
                    .arg(x)
                    .arg(y)
                    .arg(fast.pixel(x, y), 6, 16)
                    .arg(plain.pixel(x, y), 6, 16);
            }
        }
    }
    return {};
}

} // namespace

void FastPaintingTests::picturesEqualThePlainRules_data() {
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("legalFleets"); // otherwise hit codes anywhere, ships that touch
    QTest::newRow("player's field, legal fleets") << kMyFieldHeight << true;
    QTest::newRow("computer's field, legal fleets") << kCFieldHeight << true;
    QTest::newRow("player's field, hit codes anywhere") << kMyFieldHeight << false;
}

// Each step applies one random operation to both pictures. Each seed starts from fresh pictures,
// and the messages inside the loop name seed, step and operation so that a failure can be found
// again.
void FastPaintingTests::picturesEqualThePlainRules() {
    QFETCH(int, height);
    QFETCH(bool, legalFleets);
    const Color colors[] = {WaterColor, GridColor, ShipColor, HitColor, SunkColor, 0x123456};
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        std::mt19937 gen(seed);
        // Both bounds are included. All random choices of a run come from this one generator, so
        // an added or removed draw changes the rest of the sequence for that seed.
        auto draw = [&](int lo, int hi) { return std::uniform_int_distribution(lo, hi)(gen); };
        FieldPicture fast(kPictureWidth, height);
        // Drawing empty fields takes a picture of each height, so this one gets the height the
        // tested picture doesn't have: 209 beside 210, or the other way round.
        FieldPicture other(kPictureWidth, kMyFieldHeight + kCFieldHeight - height);
        PlainField plain(kPictureWidth, height);
        auto drawEmpty = [&] {
            height == kMyFieldHeight ? DrawEmptyFields(fast, other) : DrawEmptyFields(other, fast);
            plain.drawEmpty();
        };
        drawEmpty();
        // Saved once before the loop, so a restore that comes before the first save goes back to
        // the empty field.
        FieldPicture savedFast = fast;
        PlainField savedPlain = plain;
        const BorderedGrid fleet = fixture::RandomFleet(seed);
        // Redrawing or restoring the picture leaves these hits alone, so ships already in the grid
        // must be painted again on a picture that has lost them.
        BorderedGrid hits{}; // the fleet's cells hit so far, as -size
        for (int step = 0; step < 400; ++step) {
            const int op = draw(0, 99);
            // Rows and columns from -1 to 10 take in the neighbours just beyond the field.
            const int r = draw(-1, 10);
            const int c = draw(-1, 10);
            const QString where =
                QStringLiteral("seed %1, step %2, op %3: ").arg(seed).arg(step).arg(op);
            if (op < 15) {
                const Color color = colors[draw(0, 5)];
                FillCell(r, c, color, fast);
                plain.fillCell(r, c, color);
            } else if (op < 35) {
                DrawMissDot(r, c, fast);
                plain.dot(r, c);
            } else if (op < 42 && model::InsideField(r, c)) {
                PaintShipCell(r, c, fast);
                plain.shipCell(r, c);
            } else if (op < 70) {
                if (legalFleets) {
                    // Hit the fleet somewhere, now and then whole ships at once.
                    for (int n = draw(1, 8); n > 0; --n) {
                        const int hr = draw(0, 9), hc = draw(0, 9);
                        // Hitting open water writes zero, and hitting the same deck again writes
                        // the same value, so repeated shots do no harm.
                        At(hits, hr, hc) = -At(fleet, hr, hc);
                    }
                } else {
                    // A zero or another size may replace an earlier hit, so a ship already painted
                    // as sunk can vanish from the grid while its pixels stay.
                    At(hits, draw(0, 9), draw(0, 9)) = -draw(0, 4);
                }
                const int k = draw(0, 3);
                MarkSunkShips(k, hits, fast);
                plain.markSunkShips(k, hits);
                // Comparing the whole picture at each marking keeps a difference close to the step
                // that caused it.
                const QString difference = FirstDifference(fast, plain);
                QVERIFY2(difference.isEmpty(), qPrintable(where + difference));
            } else if (op < 88) {
                // Sync writes into copies, so dots read back don't find their way into the hits
                // used by later steps.
                BorderedGrid fastGrid = hits;
                BorderedGrid plainGrid = hits;
                SyncMissDots(fast, fastGrid);
                plain.syncMissDots(plainGrid);
                QVERIFY2(fastGrid == plainGrid, qPrintable(where + QStringLiteral("sync")));
            } else if (op < 93) {
                const Color color = colors[draw(0, 5)];
                // Single pixels leave cells half painted: one ship-coloured pixel in the middle
                // box makes a dot, and one in the cell's first corner hides it.
                const int x = draw(-1, 210), y = draw(-1, 210);
                fast.setPixel(x, y, color);
                plain.set(x, y, color);
            } else if (op < 95) {
                drawEmpty();
            } else if (op < 97) {
                savedFast = fast;
                savedPlain = plain;
            } else {
                // Goes back to older pixels, possibly several times from one save, so what was
                // remembered about the steps in between must not be relied on.
                fast = savedFast;
                plain = savedPlain;
            }
        }
        // Catches painting done after the last marking step, which nothing has compared yet.
        const QString difference = FirstDifference(fast, plain);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }
}

void FastPaintingTests::fillEndsTheMemosOfTheTilesWritten_data() {
    QTest::addColumn<QRect>("rect");    // filled with water after a picture drawn empty
    QTest::addColumn<QString>("tiles"); // x: the tiles the fill changed
    const QString none = QString(10, u'.') + QLatin1Char('\n');
    const QString all = QString(10, u'x') + QLatin1Char('\n');
    QTest::newRow("the whole picture")
        << QRect(0, 0, kPictureWidth, kMyFieldHeight) << all.repeated(10);
    // The rectangle covers x 21 to 42 at y 21. Pixels 21 to 41 lie in column 1 and pixel 42 in
    // column 2, both in row 1.
    QTest::newRow("a grid line over two tiles")
        << QRect(21, 21, 22, 1) << none + QStringLiteral(".xx.......\n") + none.repeated(8);
    // The field's bottom and right border lines belong to row and column 9.
    QTest::newRow("the right border line")
        << QRect(209, 0, 1, 210) << QStringLiteral(".........x\n").repeated(10);
    // Pixels 22 to 41 are the inside of cell (1, 1) and already water, so writing them again must
    // end no memo.
    QTest::newRow("water over water") << QRect(22, 22, 20, 20) << none.repeated(10);
}

// After a fill the memos of the tiles it changed, and only those, no longer hold.
void FastPaintingTests::fillEndsTheMemosOfTheTilesWritten() {
    QFETCH(QRect, rect);
    QFETCH(QString, tiles);
    FieldPicture picture(kPictureWidth, kMyFieldHeight);
    FieldPicture other(kPictureWidth, kCFieldHeight);
    DrawEmptyFields(picture, other);
    std::array<FieldPicture::Memo, model::kFieldSize * model::kFieldSize> memos{};
    // The memos are kept after the field is drawn, so the fill below is the one change that can
    // end them.
    for (FieldPicture::Memo &memo : memos) {
        picture.keep(memo, 1);
    }
    // QRect's right() and bottom() are the last pixels inside it, which suits the inclusive
    // corners used here: a height of 1 still fills one line.
    picture.fillRect(rect.left(), rect.top(), rect.right(), rect.bottom(), WaterColor);
    BorderedGrid changed{};
    for (int row = 0; row < model::kFieldSize; ++row) {
        for (int col = 0; col < model::kFieldSize; ++col) {
            const bool holds =
                picture.holds(memos[row * model::kFieldSize + col], row, col, row, col);
            // KnownEmpty serves merely as a mark here, because the fixture text shows it as x and
            // zero as a dot.
            At(changed, row, col) = holds ? 0 : model::KnownEmpty;
        }
    }
    QCOMPARE(fixture::Text(changed), tiles);
}
