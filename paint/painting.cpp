// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
#include "paint/painting.h"

#include <array>

namespace paint {

namespace {

// The empty field's pixels of cell (row, col)'s tile, from its left and top grid lines on: water,
// and the grid lines through it, the border lines of the last row and column included.
void DrawEmptyTile(FieldPicture &picture, int row, int col) {
    const int x0 = kPitch * col;
    const int y0 = kPitch * row;
    const int x1 = x0 + kPitch - 1;
    const int y1 = y0 + kPitch - 1;
    picture.fillRect(x0, y0, x1, y1, WaterColor);
    picture.fillRect(x0, y0, x0, y1, GridColor);
    picture.fillRect(x0, y0, x1, y0, GridColor);
    if (col == model::kFieldSize - 1) {
        picture.fillRect(kBorderLine, y0, kBorderLine, y1, GridColor);
    }
    if (row == model::kFieldSize - 1) {
        picture.fillRect(x0, kBorderLine, x1, kBorderLine, GridColor); // not in cField
    }
}

// Beyond this many cells changed since the picture was last empty, painting it whole is the
// cheaper way.
constexpr int kMostTilesRepainted = 60;

void DrawEmptyField(FieldPicture &picture) {
    // Painted again over its own result it would change no pixel: "Автоматическая
    // расстановка" paints the fields empty right after the new game did, and a field that
    // took a few shots since it was empty needs only those cells painted again. The memo sits
    // on the first cell and speaks of the whole picture, every pixel of which lies in some
    // cell.
    FieldPicture::Memo &empty = picture.memo(FieldPicture::MemoOf::EmptyField, 0, 0);
    if (empty.when != 0) {
        std::array<model::Cell, kMostTilesRepainted> changed;
        int count = 0;
        for (int row = 0; row < model::kFieldSize && count <= kMostTilesRepainted; ++row) {
            for (int col = 0; col < model::kFieldSize && count <= kMostTilesRepainted; ++col) {
                if (!picture.holds(empty, row, col, row, col)) {
                    if (count < kMostTilesRepainted) {
                        changed[std::size_t(count)] = {row, col};
                    }
                    ++count;
                }
            }
        }
        if (count <= kMostTilesRepainted) {
            for (int i = 0; i < count; ++i) {
                DrawEmptyTile(picture, changed[std::size_t(i)].row, changed[std::size_t(i)].col);
            }
            picture.keep(empty, 1);
            return;
        }
    }
    picture.fillRect(0, 0, kPictureWidth, kPictureWidth, WaterColor);
    // The border, then a line left of and above every cell but the first; the line at 210
    // falls outside, as does the bottom border of the shorter picture.
    for (int at : {0, kBorderLine}) {
        picture.fillRect(at, 0, at, kPictureWidth, GridColor);
        picture.fillRect(0, at, kPictureWidth, at, GridColor);
    }
    for (int k = kPitch; k <= kPictureWidth; k += kPitch) {
        picture.fillRect(k, 1, k, kPictureWidth, GridColor);
        picture.fillRect(1, k, kPictureWidth, k, GridColor);
    }
    picture.keep(empty, 1);
}

} // namespace

void DrawEmptyFields(FieldPicture &myField, FieldPicture &cField) {
    DrawEmptyField(myField);
    DrawEmptyField(cField);
}

void FillCell(int row, int col, std::uint8_t red, std::uint8_t green, std::uint8_t blue,
              FieldPicture &picture) {
    FillCell(row, col, Rgb(red, green, blue), picture);
}

void FillCell(int row, int col, Color color, FieldPicture &picture) {
    picture.fillRect(InteriorStart(col), InteriorStart(row), InteriorEnd(col), InteriorEnd(row),
                     color);
}

void DrawMissDot(int row, int col, FieldPicture &picture) {
    const int cx = CellCentre(col);
    const int cy = CellCentre(row);
    picture.fillRect(cx - kDotHalf, cy - kDotHalf, cx + kDotHalf, cy + kDotHalf, ShipColor);
}

void PaintShipCell(int row, int col, FieldPicture &myField) {
    myField.fillRectExcept(InteriorStart(col), InteriorStart(row), InteriorEnd(col),
                           InteriorEnd(row), ShipColor, GridColor);
}

void PaintFleet(const model::GameState &state, FieldPicture &myField) {
    for (int col = 0; col < model::kFieldSize; ++col) {
        for (int row = 0; row < model::kFieldSize; ++row) {
            if (model::At(state.PlayerFleet, row, col) != 0) {
                PaintShipCell(row, col, myField);
            }
        }
    }
}

bool IsGridPixel(const FieldPicture &picture, int x, int y) {
    return picture.pixel(x, y) == GridColor;
}

namespace {

bool ReadMissDot(const FieldPicture &picture, int row, int col) {
    const Pixel corner = CellCorner(row, col);
    if (picture.pixel(corner.x, corner.y) == ShipColor) {
        return false;
    }
    const int cx = CellCentre(col);
    const int cy = CellCentre(row);
    return picture.anyPixelIs(cx - kDotHalf, cy - kDotHalf, cx + kDotHalf, cy + kDotHalf,
                              ShipColor);
}

} // namespace

bool ShowsMissDot(const FieldPicture &picture, int row, int col) {
    if (!model::InsideField(row, col)) {
        return ReadMissDot(picture, row, col);
    }
    // The pixels that decide lie in the cell itself.
    FieldPicture::Memo &shown = picture.memo(FieldPicture::MemoOf::MissDot, row, col);
    if (!picture.holds(shown, row, col, row, col)) {
        picture.keep(shown, ReadMissDot(picture, row, col));
    }
    return shown.value != 0;
}

} // namespace paint
