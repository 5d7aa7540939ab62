// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// What tests ask of a game state between events.
#pragma once

#include "model/board.h"
#include "model/game_state.h"

// The computer's hits in ShotMap are parts of the player's ships, its known water is water,
// and ComputerHits counts the hits.
inline bool ShotMapAgreesWithFleet(const model::GameState &state) {
    int hits = 0;
    for (int row = 0; row < model::kFieldSize; ++row) {
        for (int col = 0; col < model::kFieldSize; ++col) {
            const int known = model::At(state.ShotMap, row, col);
            const int ship = model::At(state.PlayerFleet, row, col);
            if (known < 0 && known != model::KnownEmpty) {
                ++hits;
                if (ship != -known) {
                    return false;
                }
            } else if (known == model::KnownEmpty && ship != 0) {
                return false;
            }
        }
    }
    return hits == state.ComputerHits;
}

// Field cells of ShotMap the computer has fired at or knows.
inline int KnownCells(const model::GameState &state) {
    int known = 0;
    for (int row = 0; row < model::kFieldSize; ++row) {
        for (int col = 0; col < model::kFieldSize; ++col) {
            known += model::At(state.ShotMap, row, col) != 0;
        }
    }
    return known;
}
