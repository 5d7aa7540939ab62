// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
#include "model/game_state.h"

namespace model {

void ResetBoards(GameState &state, BorderedGrid &first, BorderedGrid &second, BorderedGrid &shots) {
    for (int i = 0; i < kGridSize; ++i) {
        for (int j = 0; j < kGridSize; ++j) {
            first[i][j] = 0;
            second[i][j] = 0;
            shots[i][j] = 0;
        }
    }
    for (int size = 1; size <= kShipKinds; ++size) {
        state.PlayerShipsToPlace[size - 1] = ShipsOfSize(size);
        state.PlayerShipsAfloat[size - 1] = ShipsOfSize(size);
    }
    state.PlacedShipCount = 0;
    // Only the top and left border are known water; the computer never looks past the field.
    for (int i = 0; i < kGridSize; ++i) {
        shots[0][i] = KnownEmpty;
        shots[i][0] = KnownEmpty;
    }
}

} // namespace model
