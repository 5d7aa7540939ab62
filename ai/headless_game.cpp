// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
#include "ai/headless_game.h"

#include "model/placement.h"
#include "paint/painting.h"

namespace ai {

namespace {

// A new game up to its fleets: the state as at start-up, the generator's clock reading clock,
// both fields empty, and what "Играть" sets.
void ResetBattle(HeadlessGame &game, int strategy, const model::StatsTable &weights,
                 std::uint64_t clock) {
    model::GameState &state = game.state;
    // Assigning a fresh state drops everything left from an earlier game, generator included, so
    // one HeadlessGame can be reused; weights, clock and mode have to be set after this line.
    state = model::GameState{};
    state.PlacementStats = weights;
    // The lambda holds clock by value because the generator keeps it after this function has
    // returned.
    state.Rng.setClock([clock] { return clock; });
    model::ResetBoards(state, state.PlayerFleet, state.ComputerFleet, state.ShotMap);
    paint::DrawEmptyFields(game.myField, game.cField);
    state.Strategy = strategy;
    state.ManualPlacement = true;
    state.AiMode = 1;
}

} // namespace

void StartRandomFleetGame(HeadlessGame &game, int strategy, const model::StatsTable &weights,
                          std::uint64_t clock) {
    ResetBattle(game, strategy, weights, clock);
    model::PlaceFleetRandomly(game.state, game.state.PlayerFleet);
    paint::PaintFleet(game.state, game.myField);
}

void StartHandPlacedGame(HeadlessGame &game, const model::BorderedGrid &fleet, int strategy,
                         const model::StatsTable &weights, std::uint64_t clock) {
    ResetBattle(game, strategy, weights, clock);
    // This placement is what seeds the generator; without it the search would not follow from
    // clock.
    model::PlaceFleetRandomly(game.state, game.state.ComputerFleet);
    game.state.PlayerFleet = fleet;
    paint::PaintFleet(game.state, game.myField);
}

void StartHeadlessGame(HeadlessGame &game, const model::BorderedGrid &fleet, int strategy,
                       const model::StatsTable &weights, std::uint32_t seed) {
    ResetBattle(game, strategy, weights, seed);
    game.state.PlayerFleet = fleet;
    paint::PaintFleet(game.state, game.myField);
    // Has to come after ResetBattle, which replaces the generator along with the rest of the
    // state.
    game.state.Rng.seed(seed);
}

HeadlessResult PlayHeadlessGame(HeadlessGame &game, const ShotObserver &observer) {
    constexpr int kFieldCells = model::kFieldSize * model::kFieldSize;
    HeadlessResult result;
    // Counts every shot even with no observer; calling an empty std::function would throw, hence
    // the test.
    const ShotObserver count = [&](const Shot &shot) {
        ++result.shots;
        if (observer) {
            observer(shot);
        }
    };
    // The limit is checked between turns only: on 100 cells a turn still starts after 100 shots,
    // but not after 101.
    while (game.state.ComputerHits < model::kFleetCells && result.shots <= kFieldCells) {
        const int before = result.shots;
        ComputerTurn(game.state, game.myField, count);
        ++result.turns;
        // A turn without a shot leaves both loop conditions unchanged, so going on could loop
        // forever; that turn is still counted in turns.
        if (result.shots == before) {
            break;
        }
    }
    result.won = game.state.ComputerHits == model::kFleetCells;
    return result;
}

} // namespace ai
