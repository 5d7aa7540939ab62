// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// The one judgement of whether a grid holds a legal fleet, and if not, what is wrong and where.
#pragma once

#include "model/board.h"

#include <array>
#include <vector>

namespace model {

struct FleetFault {
    enum Kind {
        None,
        BorderNotWater, // a border cell is not 0: cells = that cell, outside the field
        BadValue,       // a field cell outside 0 .. kShipKinds: value, cells = that cell
        BentShip,       // cells of one value joined at sides that are not in one line
        WrongLength,    // a straight run of cells of one value whose length is not the value
        Touching,       // two ships touch at a side or corner: cells = one cell of each
        NoShips,        // the field is water only
        WrongCount,     // ships of some size do not match the fleet table: shipsOfSize
    };
    Kind kind = None;
    std::int32_t value = 0; // BadValue, BentShip, WrongLength
    // BentShip, WrongLength: every cell of the ship, sorted by row then column.
    std::vector<Cell> cells;
    std::array<int, kShipKinds> shipsOfSize{}; // WrongCount: ships found, by size index
};

// The first fault found, in the order of the kinds above, scanning rows then columns; None
// for a legal fleet: exactly the fleet table, straight ships inside the field, each cell holding
// its ship's size, no two ships touching, and a border of zeros.
FleetFault CheckFleet(const BorderedGrid &grid);

// A ship of a fleet: its cells from the first (leftmost or topmost) on, and how it lies; a
// one-deck ship lies Horizontal, as a click places it with either orientation.
struct Ship {
    std::vector<Cell> cells;
    Orientation orientation = Horizontal;

    // Read as its cells.
    int size() const { return int(cells.size()); }
    const Cell &operator[](int i) const { return cells[std::size_t(i)]; }
    const Cell &front() const { return cells.front(); }
    const Cell &back() const { return cells.back(); }
    auto begin() const { return cells.begin(); }
    auto end() const { return cells.end(); }
};

// The ships of a legal fleet, in which hit cells (-1 .. -4) count as the ship cells they were,
// in the order of their first cells, row by row. Empty when the grid, its hits undone, is no
// legal fleet.
std::vector<Ship> FleetShips(const BorderedGrid &grid);

// Every cell of the ship through field cell (row, col) of ships, a legal fleet whose hit cells
// may be negated, is a hit (-1 .. -4) in shots; false where ships holds water. ships and shots
// may be the same grid (ComputerFleet), or the fleet and what the other side knows of it.
bool IsSunkShipAt(const BorderedGrid &ships, const BorderedGrid &shots, int row, int col);

} // namespace model
