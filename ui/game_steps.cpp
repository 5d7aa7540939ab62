// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
#include "ui/game_steps.h"

#include "ai/opponent.h"
#include "model/placement.h"
#include "paint/geometry.h"
#include "paint/painting.h"
#include "paint/sunk_ships.h"

namespace ui {

// Carries a game from empty boards to the exchange of shots, keeping the grids in GameState and
// the field pictures in step. SetUpNewGame comes first; the player's fleet is then placed
// automatically, taken from a loaded layout or built ship by ship, and BeginBattle reads the
// first-move choice that ApplySettings stored. In a fleet grid a positive cell is an intact ship
// part, and a hit negates it, which is how later shots tell the two apart.
void SetUpNewGame(model::GameState &state, paint::FieldPicture &myField,
                  paint::FieldPicture &cField) {
    paint::DrawEmptyFields(myField, cField);
    model::ResetBoards(state, state.PlayerFleet, state.ComputerFleet, state.ShotMap);
    model::PlaceFleetRandomly(state, state.ComputerFleet);
    state.ComputerHits = 0;
    state.PlayerHits = 0;
    state.TriedDirections.clear();
}

void ApplySettings(model::GameState &state, bool playerMovesFirst, model::Strategy strategy) {
    state.PlayerMovesFirst = playerMovesFirst;
    state.Strategy = strategy;
}

void PlaceFleetAutomatically(model::GameState &state, paint::FieldPicture &myField,
                             paint::FieldPicture &cField) {
    // The player's fleet fills both fleet arguments, so the computer's fleet, already placed by
    // SetUpNewGame, is not named for clearing.
    model::ResetBoards(state, state.PlayerFleet, state.PlayerFleet, state.ShotMap);
    paint::DrawEmptyFields(myField, cField);
    model::PlaceFleetRandomly(state, state.PlayerFleet);
    paint::PaintFleet(state, myField);
}

void TakeLoadedFleet(model::GameState &state, paint::FieldPicture &myField,
                     const model::BorderedGrid &fleet) {
    state.PlayerFleet = fleet;
    paint::PaintFleet(state, myField);
}

void BeginBattle(model::GameState &state, paint::FieldPicture &myField,
                 const ai::ShotObserver &observer) {
    state.AiMode = model::AiMode::Search;
    if (!state.PlayerMovesFirst) {
        ai::ComputerTurn(state, myField, observer);
    }
}

bool PlaceShipByHand(model::GameState &state, paint::FieldPicture &myField, int x, int y,
                     int sizeIndex, int orientation) {
    if (!myField.contains(x, y)) {
        return false;
    }
    const paint::Cell cell = paint::CellAt(x, y);
    if (!model::CanPlaceShip(cell.col, cell.row, sizeIndex, orientation, state.PlayerFleet) ||
        !model::ShipInsideField(cell.col, cell.row, sizeIndex, orientation) ||
        !model::HasShipToPlace(state, sizeIndex)) {
        return false;
    }
    const bool horizontal = orientation == model::Horizontal;
    // sizeIndex is the ship's length less one: a horizontal ship with sizeIndex 2 from column 3
    // ends at column 5, three cells in all.
    const int lastCol = horizontal ? cell.col + sizeIndex : cell.col;
    const int lastRow = horizontal ? cell.row : cell.row + sizeIndex;
    // One rectangle from the first cell's interior to the last one's; the grid lines inside
    // it stay.
    myField.fillRectExcept(paint::InteriorStart(cell.col), paint::InteriorStart(cell.row),
                           paint::InteriorEnd(lastCol), paint::InteriorEnd(lastRow),
                           paint::ShipColor, paint::GridColor);
    model::PutShip(state.PlayerFleet, cell.col, cell.row, sizeIndex, orientation);
    ++state.PlacedShipCount;
    --state.PlayerShipsToPlace[sizeIndex];
    return true;
}

bool IsIntactShipCell(int column, int row, const model::BorderedGrid &grid) {
    // Zero and negated cells both fail the test. This function takes the column first, At takes
    // the row first.
    return model::At(grid, row, column) >= 1;
}

ShotResult PlayerShot(model::GameState &state, paint::FieldPicture &cField, int x, int y) {
    if (!cField.contains(x, y)) {
        return ShotResult::Outside;
    }
    const paint::Cell cell = paint::CellAt(x, y);
    if (!IsIntactShipCell(cell.col, cell.row, state.ComputerFleet)) {
        paint::DrawMissDot(cell.row, cell.col, cField);
        return ShotResult::Miss;
    }
    ++state.PlayerHits;
    std::int32_t &target = model::At(state.ComputerFleet, cell.row, cell.col);
    // The colour is chosen before the sign flips: target refers to the grid cell itself, and once
    // negated a one-deck ship's 1 would read -1 and get HitColor.
    paint::FillCell(cell.row, cell.col, target == 1 ? paint::SunkColor : paint::HitColor, cField);
    // A 3 becomes -3, so another shot at this cell takes the miss path and PlayerHits does not
    // count it twice.
    target = -target;
    // Runs after the negation, so the grid passed here already includes this hit.
    paint::MarkSunkShipsDownToSize(1, state.ComputerFleet, cField);
    return ShotResult::Hit;
}

void MarkSunkOnPlayerField(const model::GameState &state, paint::FieldPicture &myField) {
    // One-deck ships are marked by the search shot that sinks them.
    paint::MarkSunkShipsDownToSize(2, state.ShotMap, myField);
}

} // namespace ui
