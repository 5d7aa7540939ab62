// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
#include "tests/support/headless_game.h"

#include "model/fleet_check.h"
#include "ui/game_steps.h"

#include <stdexcept>
#include <vector>

namespace fixture {

namespace {

// The window's start-up, as far as the game goes: the statistics file's weights, the
// generator's clock reading clock, then "Новая игра" and the settings' OK.
void NewGame(HeadlessGame &game, model::Strategy strategy, const model::StatsTable &weights,
             std::uint64_t clock) {
    model::GameState &state = game.state;
    // The fresh state drops whatever an earlier game left, so one HeadlessGame can be started
    // again. It has to come before the weights and the clock are set, as the assignment would wipe
    // them.
    state = model::GameState{};
    state.PlacementStats = weights;
    state.Rng.setClock([clock] { return clock; });
    state.ManualPlacement = true;
    ui::SetUpNewGame(state, game.myField, game.cField);
    ui::ApplySettings(state, true, strategy);
}

} // namespace

void StartRandomFleetGame(HeadlessGame &game, model::Strategy strategy,
                          const model::StatsTable &weights, std::uint64_t clock) {
    NewGame(game, strategy, weights, clock);
    ui::PlaceFleetAutomatically(game.state, game.myField, game.cField);
    ui::BeginBattle(game.state, game.myField);
}

void StartHandPlacedGame(HeadlessGame &game, const model::BorderedGrid &fleet,
                         model::Strategy strategy, const model::StatsTable &weights,
                         std::uint64_t clock) {
    NewGame(game, strategy, weights, clock);
    for (const std::vector<model::Cell> &ship : model::FleetShips(fleet)) {
        const model::Cell first = ship.front();
        // The second cell gives the direction: (2,3) then (2,4) share row 2, so the ship lies
        // across; (2,3) then (3,3) is vertical. The size is tested first because a one-cell ship
        // has no ship[1].
        const bool across = ship.size() > 1 && ship[1].row == first.row;
        // The size goes in counted from zero, 0 for one cell up to 3 for four. A one-cell ship has
        // no direction of its own and is passed as horizontal.
        if (!ui::PlaceShipByHand(game.state, game.myField, paint::CellCentre(first.col),
                                 paint::CellCentre(first.row), int(ship.size()) - 1,
                                 across || ship.size() == 1 ? model::Horizontal
                                                            : model::Vertical)) {
            throw std::invalid_argument("a hand-placed fleet must be a legal one");
        }
    }
    ui::BeginBattle(game.state, game.myField);
}

void StartHeadlessGame(HeadlessGame &game, const model::BorderedGrid &fleet, std::uint32_t seed) {
    NewGame(game, model::Strategy::Random, {}, seed);
    ui::TakeLoadedFleet(game.state, game.myField, fleet);
    ui::BeginBattle(game.state, game.myField);
    // Seeded last, so that nothing the set-up did with the generator carries over into the
    // computer's turns.
    game.state.Rng.seed(seed);
}

HeadlessResult PlayHeadlessGame(HeadlessGame &game, const ai::ShotObserver &observer) {
    constexpr int kFieldCells = model::kFieldSize * model::kFieldSize;
    HeadlessResult result;
    // Counts every shot before passing it on. The observer may be empty, and calling an empty
    // std::function would throw.
    const ai::ShotObserver count = [&](const ai::Shot &shot) {
        ++result.shots;
        if (observer) {
            observer(shot);
        }
    };
    // The limit is checked between turns, so a turn is never cut short; with 100 cells the loop
    // goes on at 100 shots and ends at 101.
    while (game.state.ComputerHits < model::kFleetCells && result.shots <= kFieldCells) {
        const int before = result.shots;
        ai::ComputerTurn(game.state, game.myField, count);
        ++result.turns;
        // A turn without a shot leaves both loop conditions as they were, and the loop might never
        // end.
        if (result.shots == before) {
            break;
        }
    }
    result.won = game.state.ComputerHits == model::kFleetCells;
    return result;
}

} // namespace fixture
