// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
#include "ai/headless_game.h"

#include "paint/painting.h"

namespace ai {

void StartHeadlessGame(HeadlessGame &game, const model::BorderedGrid &fleet, int strategy,
                       const model::StatsTable &weights, std::uint32_t seed) {
    model::GameState &state = game.state;
    state = model::GameState{};
    model::ResetBoards(state, state.PlayerFleet, state.ComputerFleet, state.ShotMap);
    state.PlayerFleet = fleet;
    paint::DrawEmptyFields(game.myField, game.cField);
    paint::PaintFleet(state, game.myField);
    state.PlacementStats = weights;
    state.Strategy = strategy;
    state.ManualPlacement = true;
    state.AiMode = 1;
    state.Rng.seed(seed);
}

HeadlessResult PlayHeadlessGame(HeadlessGame &game, const ShotObserver &observer) {
    constexpr int kFieldCells = model::kFieldSize * model::kFieldSize;
    HeadlessResult result;
    const ShotObserver count = [&](const Shot &shot) {
        ++result.shots;
        if (observer) {
            observer(shot);
        }
    };
    while (game.state.ComputerHits < model::kFleetCells && result.shots <= kFieldCells) {
        const int before = result.shots;
        ComputerTurn(game.state, game.myField, count);
        ++result.turns;
        if (result.shots == before) {
            break;
        }
    }
    result.won = game.state.ComputerHits == model::kFleetCells;
    return result;
}

} // namespace ai
