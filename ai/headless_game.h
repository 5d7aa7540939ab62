// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// A battle of the computer against a given fleet with no window: the player's field is an
// off-screen picture painted as the window paints it, and every shot of the player misses.
// The turns are the window's own ComputerTurn. The game's generator is seeded only by
// PlaceFleetRandomly, from its clock; the starts below set that clock, so a game can be played
// again shot for shot.
#pragma once

#include "ai/opponent.h"
#include "model/game_state.h"
#include "paint/field_picture.h"
#include "paint/geometry.h"

#include <cstdint>

namespace ai {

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

// Starts a battle as the window does after "Автоматическая расстановка": boards reset, both
// fields painted empty, the player's fleet placed by PlaceFleetRandomly with its clock reading
// clock and painted, no hits, TriedDirections empty, AiMode 1, the given strategy and weights.
// The search continues the sequence that placed the fleet. The computer's own fleet, placed
// before that in the window, has no say in its shots and is left out.
void StartRandomFleetGame(HeadlessGame &game, int strategy, const model::StatsTable &weights,
                          std::uint64_t clock);

// As the window starts a battle with a fleet placed by hand (a legal fleet): the computer's
// fleet is placed by PlaceFleetRandomly with its clock reading clock, then fleet becomes
// PlayerFleet, and the search continues the sequence that placed the computer's fleet.
void StartHandPlacedGame(HeadlessGame &game, const model::BorderedGrid &fleet, int strategy,
                         const model::StatsTable &weights, std::uint64_t clock);

// For tests that set a position up by hand: as StartHandPlacedGame, but no computer's fleet,
// and the generator seeded with seed directly.
void StartHeadlessGame(HeadlessGame &game, const model::BorderedGrid &fleet, int strategy,
                       const model::StatsTable &weights, std::uint32_t seed);

// Plays the computer's turns until it has 20 hits. Stops early, without a win, when a turn
// fires no shot or more shots were fired than the field has cells; neither happens with a
// legal fleet.
HeadlessResult PlayHeadlessGame(HeadlessGame &game, const ShotObserver &observer = {});

} // namespace ai
