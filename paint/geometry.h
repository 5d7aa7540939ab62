// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// Pixel geometry of a field: cell (r, c) has its interior at x = 21c + 1 .. 21c + 20 and
// y = 21r + 1 .. 21r + 20; grid lines lie at multiples of 21, the border at 0 and 209.
#pragma once

#include "model/board.h"

namespace paint {

inline constexpr int kPitch = 21;
inline constexpr int kCellInterior = 20;
inline constexpr int kBorderLine = 209;   // the right and bottom border line
inline constexpr int kPictureWidth = 210; // both pictures
inline constexpr int kMyFieldHeight = 210;
inline constexpr int kCFieldHeight = 209; // the computer's field has no bottom border line
inline constexpr int kDotHalf = 2;        // a miss dot is 5 x 5 pixels around its centre

using model::Cell;

struct Pixel {
    int x;
    int y;
    bool operator==(const Pixel &) const = default;
};

// First interior pixel of a cell along one axis: 21 * index + 1.
constexpr int InteriorStart(int index) {
    return kPitch * index + 1;
}
// Last interior pixel along one axis: 21 * index + 20.
constexpr int InteriorEnd(int index) {
    return kPitch * index + kCellInterior;
}
// Centre of a cell along one axis, rounded towards the top left: 21 * index + 10.
constexpr int CellCentre(int index) {
    return (InteriorStart(index) + InteriorEnd(index)) / 2;
}

constexpr Pixel CellCorner(int row, int col) {
    return {InteriorStart(col), InteriorStart(row)};
}

// The cell under a pixel, truncating towards zero: positions -20 .. -1 give 0, as the mouse
// handlers must know.
constexpr Cell CellAt(int x, int y) {
    return {y / kPitch, x / kPitch};
}

} // namespace paint
