// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
#include "game/game_steps.h"

#include "model/fleet_check.h"
#include "model/placement.h"
#include "paint/geometry.h"
#include "paint/painting.h"
#include "paint/sunk_ships.h"

namespace game {

namespace {

// Where the computer's turn reports each shot.
struct TurnRecord {
    const model::GameState &state;
    Outcome &outcome;
    const ShotObserver &observer;
};

// The computer's turn, its shots written into the outcome.
void ComputerTurn(Game &game, Outcome &outcome, const ShotObserver &observer) {
    const TurnRecord record{game.state, outcome, observer};
    // One pointer captured: the function keeps it without allocating.
    ai::ComputerTurn(game.state, game.myField, [turn = &record](const ai::Shot &shot) {
        const model::GameState &state = turn->state;
        Outcome &report = turn->outcome;
        // Room for every shot a turn from a real game's state fires; a state set up by hand
        // with more hits than a fleet has cells could fire more, which go unrecorded.
        if (std::size_t(report.computerShotCount) < report.computerShots.size()) {
            report.computerShots[std::size_t(report.computerShotCount++)] = {
                {shot.row, shot.col},
                shot.hit,
                shot.hit &&
                    model::IsSunkShipAt(state.PlayerFleet, state.ShotMap, shot.row, shot.col)};
        }
        if (turn->observer) {
            turn->observer(shot);
        }
    });
}

// The end checks: who won, and the computer's sunk ships marked on the player's field when it
// is the computer.
void EndChecks(Game &game, Outcome &outcome) {
    outcome.winner = model::WhoWon(game.state);
    if (outcome.winner == model::Winner::Computer) {
        // One-deck ships are marked by the search shot that sinks them.
        paint::MarkSunkShipsDownToSize(2, game.state.ShotMap, game.myField);
    }
}

} // namespace

void SetUpNewGame(Game &game) {
    model::GameState &state = game.state;
    paint::DrawEmptyFields(game.myField, game.cField);
    model::ResetBoards(state, state.PlayerFleet, state.ComputerFleet, state.ShotMap);
    model::PlaceFleetRandomly(state, state.ComputerFleet);
    state.ComputerHits = 0;
    state.PlayerHits = 0;
    state.TriedDirections.clear();
}

void ApplySettings(Game &game, bool playerMovesFirst, model::Strategy strategy) {
    game.state.PlayerMovesFirst = playerMovesFirst;
    game.state.Strategy = strategy;
}

void ClearPlayerField(Game &game) {
    model::GameState &state = game.state;
    model::ResetBoards(state, state.PlayerFleet, state.PlayerFleet, state.ShotMap);
    paint::DrawEmptyFields(game.myField, game.cField);
}

void PlaceFleetAutomatically(Game &game) {
    ClearPlayerField(game);
    model::PlaceFleetRandomly(game.state, game.state.PlayerFleet);
    paint::PaintFleet(game.state, game.myField);
}

void TakeLoadedFleet(Game &game, const model::BorderedGrid &fleet) {
    game.state.PlayerFleet = fleet;
    paint::PaintFleet(game.state, game.myField);
}

bool PlaceShipByHand(Game &game, int x, int y, int sizeIndex, int orientation) {
    model::GameState &state = game.state;
    if (!game.myField.contains(x, y)) {
        return false;
    }
    const paint::Cell cell = paint::CellAt(x, y);
    if (!model::CanPlaceShip(cell.col, cell.row, sizeIndex, orientation, state.PlayerFleet) ||
        !model::ShipInsideField(cell.col, cell.row, sizeIndex, orientation) ||
        !model::HasShipToPlace(state, sizeIndex)) {
        return false;
    }
    const bool horizontal = orientation == model::Horizontal;
    const int lastCol = horizontal ? cell.col + sizeIndex : cell.col;
    const int lastRow = horizontal ? cell.row : cell.row + sizeIndex;
    // One rectangle from the first cell's interior to the last one's; the grid lines inside
    // it stay.
    game.myField.fillRectExcept(paint::InteriorStart(cell.col), paint::InteriorStart(cell.row),
                                paint::InteriorEnd(lastCol), paint::InteriorEnd(lastRow),
                                paint::ShipColor, paint::GridColor);
    model::PutShip(state.PlayerFleet, cell.col, cell.row, sizeIndex, orientation);
    ++state.PlacedShipCount;
    --state.PlayerShipsToPlace[sizeIndex];
    return true;
}

bool IsIntactShipCell(int column, int row, const model::BorderedGrid &grid) {
    return model::At(grid, row, column) >= 1;
}

Outcome BeginBattle(Game &game, const ShotObserver &observer) {
    Outcome outcome;
    game.state.AiMode = model::AiMode::Search;
    if (!game.state.PlayerMovesFirst) {
        ComputerTurn(game, outcome, observer);
    }
    EndChecks(game, outcome);
    return outcome;
}

Outcome Shoot(Game &game, int x, int y, const ShotObserver &observer) {
    Outcome outcome;
    if (!game.cField.contains(x, y)) {
        return outcome;
    }
    model::GameState &state = game.state;
    const paint::Cell cell = paint::CellAt(x, y);
    if (!IsIntactShipCell(cell.col, cell.row, state.ComputerFleet)) {
        paint::DrawMissDot(cell.row, cell.col, game.cField);
        outcome.playerShot = FiredShot{cell, false, false};
        ComputerTurn(game, outcome, observer);
    } else {
        ++state.PlayerHits;
        std::int32_t &target = model::At(state.ComputerFleet, cell.row, cell.col);
        paint::FillCell(cell.row, cell.col, target == 1 ? paint::SunkColor : paint::HitColor,
                        game.cField);
        target = -target;
        paint::MarkSunkShipsDownToSize(1, state.ComputerFleet, game.cField);
        outcome.playerShot = FiredShot{
            cell, true,
            model::IsSunkShipAt(state.ComputerFleet, state.ComputerFleet, cell.row, cell.col)};
    }
    EndChecks(game, outcome);
    return outcome;
}

} // namespace game
