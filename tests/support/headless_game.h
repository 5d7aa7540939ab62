// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// The game without a window, started by the window's own steps (game/game_steps.h) from a
// clock of the test's choosing: the game seeds its generator from its clock in
// PlaceFleetRandomly, so a game started so can be played again shot for shot. The player moves
// first and every shot of the player misses, so only the computer's turns change the game.
#pragma once

#include "game/game_steps.h"

#include <cstdint>

namespace fixture {

using HeadlessGame = game::Game;

struct HeadlessResult {
    int shots = 0; // the computer's
    int turns = 0;
    bool won = false; // the computer made its 20 hits
};

// As the window from its start-up with this statistics file (weights) and the clock reading
// clock: a new game, the settings' OK with this strategy, "Автоматическая расстановка" and
// "Играть". The search continues the sequence that placed the player's fleet.
void StartRandomFleetGame(HeadlessGame &game, model::Strategy strategy,
                          const model::StatsTable &weights, std::uint64_t clock);

// The same with fleet (a legal fleet) placed ship by ship by hand in place of the automatic
// placement, as clicks on the player's field place it: the search continues the sequence that
// placed the computer's fleet. Throws std::invalid_argument when a ship cannot be placed.
void StartHandPlacedGame(HeadlessGame &game, const model::BorderedGrid &fleet,
                         model::Strategy strategy, const model::StatsTable &weights,
                         std::uint64_t clock);

// For tests that set a position up by hand: a new game with strategy 1, fleet (any grid) taken
// as a loaded layout is taken, then "Играть", and the generator seeded with seed directly.
void StartHeadlessGame(HeadlessGame &game, const model::BorderedGrid &fleet, std::uint32_t seed);

// The player's miss: a press on cField at water of the computer's fleet (the first such cell,
// row by row), which hands the turn to the computer (game::Shoot).
game::Outcome MissAndAnswer(HeadlessGame &game, const game::ShotObserver &observer = {});

// Misses until the computer has 20 hits. Stops early, without a win, when a turn fires no shot
// or more shots were fired than the field has cells; neither happens with a legal fleet.
HeadlessResult PlayHeadlessGame(HeadlessGame &game, const game::ShotObserver &observer = {});

} // namespace fixture
