// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
#include "paint/sunk_ships.h"

#include "model/placement.h"
#include "paint/geometry.h"
#include "paint/painting.h"

#include <array>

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
    model::Cell firstCell() const { return {row(first), col(first)}; }
    model::Cell lastCell() const { return {row(first + size - 1), col(first + size - 1)}; }
};

bool IsSunkRun(const BorderedGrid &grid, const Run &run) {
    for (int p = run.first; p < run.first + run.size; ++p) {
        if (At(grid, run.row(p), run.col(p)) != -run.size) {
            return false;
        }
    }
    return true;
}

// The cells that touch the run, border cells included.
template <typename Visit> void ForEachRingCell(const Run &run, Visit visit) {
    model::ForEachClearanceCell(run.firstCell(), run.lastCell(),
                                [&](int row, int col, bool onShip) {
                                    if (!onShip) {
                                        visit(row, col);
                                    }
                                });
}

void PaintShip(FieldPicture &picture, const Run &run) {
    const model::Cell first = run.firstCell();
    const model::Cell last = run.lastCell();
    picture.fillRectExcept(InteriorStart(first.col), InteriorStart(first.row),
                           InteriorEnd(last.col), InteriorEnd(last.row), SunkColor, GridColor);
    ForEachRingCell(run, [&](int row, int col) { DrawMissDot(row, col, picture); });
}

// Marks the ship at run; gives how many field cells holding its hit code it took out of the
// working copy.
int MarkShip(BorderedGrid &grid, FieldPicture &picture, const Run &run) {
    // The marking paints only inside the ship's cells and its ring, and painting it again over
    // its own result changes no pixel: while none of those cells changed since this run was
    // last painted, the pixels are already what painting would make them. The run's first
    // cell keeps the memo; its size and orientation tell the runs that start there apart.
    const model::Cell first = run.firstCell();
    const model::Cell last = run.lastCell();
    const int painted = run.horizontal ? run.size : -run.size;
    FieldPicture::Memo &memo = picture.memo(FieldPicture::MemoOf::SunkShip, first.row, first.col);
    if (memo.value != painted ||
        !picture.holds(memo, first.row - 1, first.col - 1, last.row + 1, last.col + 1)) {
        PaintShip(picture, run);
        picture.keep(memo, painted);
    }
    for (int p = run.first; p < run.first + run.size; ++p) {
        At(grid, run.row(p), run.col(p)) = 0;
    }
    int taken = run.size;
    ForEachRingCell(run, [&](int row, int col) {
        taken += model::InsideField(row, col) && At(grid, row, col) == -run.size;
        At(grid, row, col) = model::KnownEmpty;
    });
    return taken;
}

// Cells holding one value, in all and per field row and column.
struct CellCount {
    int all = 0;
    std::array<int, model::kFieldSize> inRow{};
    std::array<int, model::kFieldSize> inCol{};
};

// The cells of each hit code, -1 .. -kShipKinds, counted in one pass; by size index.
std::array<CellCount, model::kShipKinds> CountHitCells(const BorderedGrid &grid) {
    std::array<CellCount, model::kShipKinds> counts{};
    for (int row = 0; row < model::kFieldSize; ++row) {
        for (int col = 0; col < model::kFieldSize; ++col) {
            const std::int32_t value = At(grid, row, col);
            if (value < 0 && value >= -model::kShipKinds) {
                CellCount &count = counts[std::size_t(-value - 1)];
                ++count.all;
                ++count.inRow[std::size_t(row)];
                ++count.inCol[std::size_t(col)];
            }
        }
    }
    return counts;
}

// MarkSunkShips with its hit code's cells counted in grid.
void MarkCounted(int sizeIndex, BorderedGrid grid, FieldPicture &picture, const CellCount &count) {
    const int size = sizeIndex + 1;
    // A line with fewer cells holding the hit code than the ship has cells holds no run, nor
    // does the whole grid; marking only takes such cells away, so counts taken before it are
    // never too low to pass over a line.
    int left = count.all;
    for (bool horizontal : {true, false}) {
        for (int line = 0; line < model::kFieldSize && left >= size; ++line) {
            if ((horizontal ? count.inRow[line] : count.inCol[line]) < size) {
                continue;
            }
            for (int first = 0; first <= model::kFieldSize - size && left >= size; ++first) {
                const Run run{horizontal, line, first, size};
                if (IsSunkRun(grid, run)) {
                    left -= MarkShip(grid, picture, run);
                }
            }
        }
    }
}

} // namespace

void MarkSunkShips(int sizeIndex, BorderedGrid grid, FieldPicture &picture) {
    MarkCounted(sizeIndex, grid, picture, CountHitCells(grid)[std::size_t(sizeIndex)]);
}

void MarkSunkShipsDownToSize(int smallestSize, const BorderedGrid &grid, FieldPicture &picture) {
    // After most shots no size has cells enough for a ship: the grid is neither copied nor
    // scanned again for it.
    const std::array<CellCount, model::kShipKinds> counts = CountHitCells(grid);
    for (int sizeIndex = model::kShipKinds - 1; sizeIndex >= smallestSize - 1; --sizeIndex) {
        const CellCount &count = counts[std::size_t(sizeIndex)];
        if (count.all > sizeIndex) {
            MarkCounted(sizeIndex, grid, picture, count);
        }
    }
}

void SyncMissDots(const FieldPicture &picture, BorderedGrid &grid) {
    for (int row = 0; row < model::kFieldSize; ++row) {
        for (int col = 0; col < model::kFieldSize; ++col) {
            // A cell already known water stays so whatever the picture shows.
            if (At(grid, row, col) != model::KnownEmpty && ShowsMissDot(picture, row, col)) {
                At(grid, row, col) = model::KnownEmpty;
            }
        }
    }
}

} // namespace paint
