// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
#include "paint/sunk_ships.h"

#include "paint/geometry.h"
#include "paint/painting.h"

namespace paint {

namespace {

using model::At;
using model::BorderedGrid;

// A ship found in the working copy: its line (row of a horizontal ship, column of a vertical
// one) and the positions first .. first + size - 1 along it.
struct Run {
    bool horizontal;
    int line;
    int first;
    int size;

    int row(int position) const { return horizontal ? line : position; }
    int col(int position) const { return horizontal ? position : line; }
};

bool IsSunkRun(const BorderedGrid &grid, const Run &run) {
    for (int p = run.first; p < run.first + run.size; ++p) {
        if (At(grid, run.row(p), run.col(p)) != -run.size) {
            return false;
        }
    }
    return true;
}

void Dot(BorderedGrid &grid, FieldPicture &picture, int row, int col) {
    DrawMissDot(row, col, picture);
    At(grid, row, col) = model::KnownEmpty;
}

void MarkShip(BorderedGrid &grid, FieldPicture &picture, const Run &run) {
    const int last = run.first + run.size - 1;
    picture.fillRectExcept(InteriorStart(run.col(run.first)), InteriorStart(run.row(run.first)),
                           InteriorEnd(run.col(last)), InteriorEnd(run.row(last)), SunkColor,
                           GridColor);
    for (int p = run.first; p <= last; ++p) {
        At(grid, run.row(p), run.col(p)) = 0;
    }
    // Ring order: before, after, then both sides position by position. The side cells of a
    // horizontal ship are the rows above and below; of a vertical one the columns left and
    // right.
    Dot(grid, picture, run.row(run.first - 1), run.col(run.first - 1));
    Dot(grid, picture, run.row(last + 1), run.col(last + 1));
    for (int q = run.first - 1; q <= last + 1; ++q) {
        const int row = run.row(q);
        const int col = run.col(q);
        if (run.horizontal) {
            Dot(grid, picture, row - 1, col);
            Dot(grid, picture, row + 1, col);
        } else {
            Dot(grid, picture, row, col - 1);
            Dot(grid, picture, row, col + 1);
        }
    }
}

} // namespace

void MarkSunkShips(int sizeIndex, BorderedGrid grid, FieldPicture &picture) {
    const int size = sizeIndex + 1;
    for (bool horizontal : {true, false}) {
        for (int line = 0; line < model::kFieldSize; ++line) {
            for (int first = 0; first <= model::kFieldSize - size; ++first) {
                const Run run{horizontal, line, first, size};
                if (IsSunkRun(grid, run)) {
                    MarkShip(grid, picture, run);
                }
            }
        }
    }
}

void SyncMissDots(const FieldPicture &picture, BorderedGrid &grid) {
    for (int row = 0; row < model::kFieldSize; ++row) {
        for (int col = 0; col < model::kFieldSize; ++col) {
            if (ShowsMissDot(picture, row, col)) {
                At(grid, row, col) = model::KnownEmpty;
            }
        }
    }
}

} // namespace paint
