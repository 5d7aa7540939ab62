// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
#include "tests/support/headless_game.h"

#include "model/fleet_check.h"
#include "paint/geometry.h"

#include <stdexcept>

namespace fixture {

namespace {

// The window's start-up, as far as the game goes: the statistics file's weights, the
// generator's clock reading clock, then "Новая игра" and the settings' OK.
void NewGame(HeadlessGame &game, model::Strategy strategy, const model::StatsTable &weights,
             std::uint64_t clock) {
    model::GameState &state = game.state;
    // Replacing the whole state drops everything a previous game left in it, so the weights and
    // the clock have to be set after this line or they would be lost with it.
    state = model::GameState{};
    state.PlacementStats = weights;
    // The lambda holds its own copy of clock, because the generator keeps it after this function
    // has returned.
    state.Rng.setClock([clock] { return clock; });
    state.ManualPlacement = true;
    game::SetUpNewGame(game);
    game::ApplySettings(game, true, strategy);
}

} // namespace

void StartRandomFleetGame(HeadlessGame &game, model::Strategy strategy,
                          const model::StatsTable &weights, std::uint64_t clock) {
    NewGame(game, strategy, weights, clock);
    game::PlaceFleetAutomatically(game);
    game::BeginBattle(game);
}

void StartHandPlacedGame(HeadlessGame &game, const model::BorderedGrid &fleet,
                         model::Strategy strategy, const model::StatsTable &weights,
                         std::uint64_t clock) {
    NewGame(game, strategy, weights, clock);
    for (const model::Ship &ship : model::FleetShips(fleet)) {
        const model::Cell first = ship.cells.front();
        // The press lands on the centre of the ship's first cell, and the length is passed as the
        // index of its last cell: a ship of four cells gives 3, a single cell 0.
        if (!game::PlaceShipByHand(game, paint::CellCentre(first.col), paint::CellCentre(first.row),
                                   int(ship.cells.size()) - 1, ship.orientation)) {
            throw std::invalid_argument("a hand-placed fleet must be a legal one");
        }
    }
    game::BeginBattle(game);
}

void StartHeadlessGame(HeadlessGame &game, const model::BorderedGrid &fleet, std::uint32_t seed) {
    NewGame(game, model::Strategy::Random, {}, seed);
    game::TakeLoadedFleet(game, fleet);
    game::BeginBattle(game);
    // Seeding comes last, so that numbers drawn during the set-up do not shift the sequence the
    // battle starts from.
    game.state.Rng.seed(seed);
}

game::Outcome MissAndAnswer(HeadlessGame &game, const game::ShotObserver &observer) {
    for (int row = 0; row < model::kFieldSize; ++row) {
        for (int col = 0; col < model::kFieldSize; ++col) {
            if (model::At(game.state.ComputerFleet, row, col) == 0) {
                return game::Shoot(game, paint::CellCentre(col), paint::CellCentre(row), observer);
            }
        }
    }
    throw std::invalid_argument("the computer's fleet leaves no water");
}

HeadlessResult PlayHeadlessGame(HeadlessGame &game, const game::ShotObserver &observer) {
    constexpr int kFieldCells = model::kFieldSize * model::kFieldSize;
    HeadlessResult result;
    // The limit is checked between turns only: at 100 shots one more turn still runs, and all its
    // shots are added.
    while (model::WhoWon(game.state) == model::Winner::Nobody && result.shots <= kFieldCells) {
        const game::Outcome outcome = MissAndAnswer(game, observer);
        ++result.turns;
        // A turn without shots is already counted in turns when the loop ends here.
        if (outcome.computerShotCount == 0) {
            break;
        }
        result.shots += outcome.computerShotCount;
    }
    // The winner is read from the state again, so the result does not depend on which condition
    // ended the loop.
    result.won = model::WhoWon(game.state) == model::Winner::Computer;
    return result;
}

} // namespace fixture
