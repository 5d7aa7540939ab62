// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
#include "model/placement.h"

#include <vector>

namespace model {

bool ShipInsideField(int column, int row, int sizeIndex, int orientation) {
    return orientation == Horizontal ? column + sizeIndex <= 9 : row + sizeIndex <= 9;
}

bool CanPlaceShip(int column, int row, int sizeIndex, int orientation, const BorderedGrid &grid) {
    if (!ShipInsideField(column, row, sizeIndex, orientation)) {
        return false;
    }
    const int lastCol = orientation == Horizontal ? column + sizeIndex : column;
    const int lastRow = orientation == Horizontal ? row : row + sizeIndex;
    for (int c = column - 1; c <= lastCol + 1; ++c) {
        for (int r = row - 1; r <= lastRow + 1; ++r) {
            if (At(grid, r, c) != 0) {
                return false;
            }
        }
    }
    return true;
}

bool HasShipToPlace(const GameState &state, int sizeIndex) {
    return state.PlayerShipsToPlace[sizeIndex] > 0;
}

void PutShip(BorderedGrid &grid, int column, int row, int sizeIndex, int orientation) {
    for (int k = 0; k <= sizeIndex; ++k) {
        if (orientation == Horizontal) {
            At(grid, row, column + k) = sizeIndex + 1;
        } else {
            At(grid, row + k, column) = sizeIndex + 1;
        }
    }
}

void PlaceFleetRandomly(GameState &state, BorderedGrid &grid) {
    state.Rng.seedFromClock();
    for (int sizeIndex = kShipKinds - 1; sizeIndex >= 0; --sizeIndex) {
        for (int ship = 0; ship < ShipsOfSize(sizeIndex + 1); ++ship) {
            // Largest first, every ship always finds room, so the attempts end.
            for (;;) {
                const int column = state.Rng.below(kFieldSize);
                const int row = state.Rng.below(kFieldSize);
                const int orientation = 1 + state.Rng.below(2);
                if (CanPlaceShip(column, row, sizeIndex, orientation, grid) &&
                    ShipInsideField(column, row, sizeIndex, orientation)) {
                    PutShip(grid, column, row, sizeIndex, orientation);
                    break;
                }
            }
        }
    }
}

namespace {

// Collects the 8-connected group of non-zero field cells around (row, col), clearing them.
void TakeGroup(BorderedGrid &grid, int row, int col, std::vector<std::pair<int, int>> &cells) {
    if (!InsideField(row, col) || At(grid, row, col) == 0) {
        return;
    }
    cells.emplace_back(row, col);
    At(grid, row, col) = 0;
    for (int dr = -1; dr <= 1; ++dr) {
        for (int dc = -1; dc <= 1; ++dc) {
            TakeGroup(grid, row + dr, col + dc, cells);
        }
    }
}

// A group of touching cells is one ship when it is a straight run of cells all holding its
// length; anything else is ships that touch, or a cell that holds the wrong size.
int ShipSizeOf(const BorderedGrid &grid, const std::vector<std::pair<int, int>> &cells) {
    const int size = static_cast<int>(cells.size());
    int minRow = 10, maxRow = -1, minCol = 10, maxCol = -1;
    for (auto [r, c] : cells) {
        if (At(grid, r, c) != size) {
            return 0;
        }
        minRow = std::min(minRow, r), maxRow = std::max(maxRow, r);
        minCol = std::min(minCol, c), maxCol = std::max(maxCol, c);
    }
    const bool straight = minRow == maxRow || minCol == maxCol;
    return straight && size <= kShipKinds ? size : 0;
}

} // namespace

bool IsLegalFleet(const BorderedGrid &grid) {
    for (int i = 0; i < kGridSize; ++i) {
        if (grid[0][i] != 0 || grid[kGridSize - 1][i] != 0 || grid[i][0] != 0 ||
            grid[i][kGridSize - 1] != 0) {
            return false;
        }
    }
    BorderedGrid left = grid;
    ShipCounters ships{};
    for (int r = 0; r < kFieldSize; ++r) {
        for (int c = 0; c < kFieldSize; ++c) {
            std::vector<std::pair<int, int>> cells;
            TakeGroup(left, r, c, cells);
            if (cells.empty()) {
                continue;
            }
            const int size = ShipSizeOf(grid, cells);
            if (size == 0) {
                return false;
            }
            ++ships[size - 1];
        }
    }
    for (int size = 1; size <= kShipKinds; ++size) {
        if (ships[size - 1] != ShipsOfSize(size)) {
            return false;
        }
    }
    return true;
}

} // namespace model
