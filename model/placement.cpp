// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
#include "model/placement.h"

#include "model/fleet_check.h"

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

bool IsLegalFleet(const BorderedGrid &grid) {
    return CheckFleet(grid).kind == FleetFault::None;
}

} // namespace model
