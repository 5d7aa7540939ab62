// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// A battle of the computer against a given fleet with no window, set up by the window's own
// steps (ui/game_steps.h): the player's field is an off-screen picture painted as the window
// paints it, the player moves first and every shot of the player misses, so only the
// computer's turns change anything. The game seeds its generator from its clock in
// PlaceFleetRandomly; the starts below set that clock, so a game can be played again shot for
// shot.
#pragma once

#include "ai/opponent.h"
#include "model/game_state.h"
#include "paint/field_picture.h"
#include "paint/geometry.h"

#include <cstdint>

namespace fixture {

struct HeadlessGame {
    model::GameState state;
    paint::FieldPicture myField{paint::kPictureWidth, paint::kMyFieldHeight};
    paint::FieldPicture cField{paint::kPictureWidth, paint::kCFieldHeight};
};

struct HeadlessResult {
    int shots = 0;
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

// Plays the computer's turns until it has 20 hits. Stops early, without a win, when a turn
// fires no shot or more shots were fired than the field has cells; neither happens with a
// legal fleet.
HeadlessResult PlayHeadlessGame(HeadlessGame &game, const ai::ShotObserver &observer = {});

} // namespace fixture
