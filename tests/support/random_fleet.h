// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// Random legal fleets as the game places them.
#pragma once

#include "model/board.h"
#include "model/game_state.h"
#include "model/placement.h"

#include <cstdint>

namespace fixture {

// The fleet that "Автоматическая расстановка" places when the generator's clock reads clock.
inline model::BorderedGrid RandomFleet(std::uint64_t clock) {
    model::GameState placer;
    placer.Rng.setClock([clock] { return clock; });
    model::ResetBoards(placer, placer.PlayerFleet, placer.ComputerFleet, placer.ShotMap);
    model::PlaceFleetRandomly(placer, placer.PlayerFleet);
    return placer.PlayerFleet;
}

} // namespace fixture
