// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// Where a ship may lie, and a whole fleet placed at random. Ship positions are always
// column, row, size index (size - 1), orientation (1 horizontal, 2 vertical); the column and
// row are those of the ship's leftmost or topmost cell.
#pragma once

#include "model/game_state.h"

namespace model {

// Every cell of a straight ship's clearance area, from first to last (its leftmost or topmost
// cell and its rightmost or bottom one), in rows from the top: visit(row, col, onShip) for the
// ship's own cells (onShip true) and for the ring of cells that touch them, border cells
// included (rows and columns -1 .. 10).
template <typename Visit> void ForEachClearanceCell(Cell first, Cell last, Visit visit) {
    for (int row = first.row - 1; row <= last.row + 1; ++row) {
        for (int col = first.col - 1; col <= last.col + 1; ++col) {
            visit(row, col,
                  row >= first.row && row <= last.row && col >= first.col && col <= last.col);
        }
    }
}

// True when every cell of the ship's clearance area (its cells and all that touch them) holds
// 0. A ship reaching beyond the field is refused without looking past the grid.
bool CanPlaceShip(int column, int row, int sizeIndex, int orientation, const BorderedGrid &grid);

// Tests only the coordinate along the ship: column or row + size index <= 9.
bool ShipInsideField(int column, int row, int sizeIndex, int orientation);

// A ship of this size index is still to be placed by hand.
bool HasShipToPlace(const GameState &state, int sizeIndex);

// Writes size index + 1 into the ship's cells; the position must be legal.
void PutShip(BorderedGrid &grid, int column, int row, int sizeIndex, int orientation);

// Seeds the state's generator from its clock, then places the fleet table largest ship first
// at random legal positions into grid, which callers have just cleared.
void PlaceFleetRandomly(GameState &state, BorderedGrid &grid);

// The grid holds exactly the fleet table: straight ships inside the field, each cell holding
// its ship's size, no two ships touching, and a border of zeros (CheckFleet finds no fault).
bool IsLegalFleet(const BorderedGrid &grid);

} // namespace model
