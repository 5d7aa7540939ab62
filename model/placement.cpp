// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
#include "model/placement.h"

#include "model/fleet_check.h"

namespace model {

// Checks neither the other coordinate nor negative values, so callers must pass a column and row
// from 0 to 9. With sizeIndex 3, a start of 6 passes (6 + 3 = 9) and 7 fails.
bool ShipInsideField(int column, int row, int sizeIndex, int orientation) {
    const int last = (orientation == Horizontal ? column : row) + sizeIndex;
    return last < kFieldSize;
}

bool CanPlaceShip(int column, int row, int sizeIndex, int orientation, const BorderedGrid &grid) {
    // This must precede the scan: a ship of size 4 at column 8 would have its clearance area read
    // up to column 12, while the border ends at 10.
    if (!ShipInsideField(column, row, sizeIndex, orientation)) {
        return false;
    }
    const Cell last =
        orientation == Horizontal ? Cell{row, column + sizeIndex} : Cell{row + sizeIndex, column};
    bool clear = true;
    // Once a cell is not 0, clear short-circuits and the remaining visits read nothing from the
    // grid.
    ForEachClearanceCell({row, column}, last,
                         [&](int r, int c, bool) { clear = clear && At(grid, r, c) == 0; });
    return clear;
}

bool HasShipToPlace(const GameState &state, int sizeIndex) {
    return state.PlayerShipsToPlace[sizeIndex] > 0;
}

void PutShip(BorderedGrid &grid, int column, int row, int sizeIndex, int orientation) {
    // The bound is inclusive because sizeIndex is one less than the size: index 2 writes the value
    // 3 into three cells.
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
                // The order of these three draws matters for repeatability: drawing them in
                // another order would give a different fleet for the same clock reading.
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

bool IsLegalFleet(const BorderedGrid &grid) {
    return CheckFleet(grid).kind == FleetFault::None;
}

} // namespace model
