// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
#include "model/fleet_check.h"

#include <algorithm>

namespace model {

namespace {

using Labels = std::array<std::array<int, kFieldSize>, kFieldSize>;

// The cells joined to `start` along sides and holding its value, labelled `label`; sorted.
std::vector<Cell> TakeShip(const BorderedGrid &grid, Labels &labels, Cell start, int label) {
    const std::int32_t value = At(grid, start.row, start.col);
    std::vector<Cell> cells;
    std::vector<Cell> pending{start};
    // Cells are labelled when they are queued, not when they are taken out, so no cell enters
    // pending twice and the loop ends.
    labels[start.row][start.col] = label;
    while (!pending.empty()) {
        const Cell cell = pending.back();
        pending.pop_back();
        cells.push_back(cell);
        for (const Cell side : {Cell{-1, 0}, Cell{1, 0}, Cell{0, -1}, Cell{0, 1}}) {
            const Cell next{cell.row + side.row, cell.col + side.col};
            if (InsideField(next.row, next.col) && labels[next.row][next.col] == 0 &&
                At(grid, next.row, next.col) == value) {
                labels[next.row][next.col] = label;
                pending.push_back(next);
            }
        }
    }
    // Cell compares by row, then column, so the front is the leftmost or topmost cell of a
    // straight ship. FleetShips relies on this order.
    std::sort(cells.begin(), cells.end());
    return cells;
}

// Judges one group from TakeShip, which always has at least one cell, so front() is valid. Shape
// is tested before length: a 2 x 2 block of 4s has the right count but is BentShip, while two
// joined 1s are straight and give WrongLength.
FleetFault ShipFault(std::vector<Cell> cells, std::int32_t value) {
    const auto inLine = [&cells](int Cell::*axis) {
        return std::all_of(cells.begin(), cells.end(),
                           [&](const Cell &cell) { return cell.*axis == cells.front().*axis; });
    };
    FleetFault fault;
    if (!inLine(&Cell::row) && !inLine(&Cell::col)) {
        fault.kind = FleetFault::BentShip;
    } else if (static_cast<std::int32_t>(cells.size()) != value) {
        fault.kind = FleetFault::WrongLength;
    } else {
        return fault;
    }
    fault.value = value;
    fault.cells = std::move(cells);
    return fault;
}

// Takes every group of side-joined cells of one value other than 0, in the order of their
// first cells, row by row, and gives each to visit (its sorted cells and its value) until
// visit reports a fault, which is returned; labels numbers the groups from 1.
template <typename Visit>
FleetFault ForEachShip(const BorderedGrid &grid, Labels &labels, Visit visit) {
    int label = 0;
    for (int r = 0; r < kFieldSize; ++r) {
        for (int c = 0; c < kFieldSize; ++c) {
            const std::int32_t value = At(grid, r, c);
            // A labelled cell belongs to a group already visited; skipping it gives each ship to
            // visit once, at its first cell.
            if (value == 0 || labels[r][c] != 0) {
                continue;
            }
            // The label is incremented before use because 0 in labels means water or not yet
            // taken.
            FleetFault fault = visit(TakeShip(grid, labels, {r, c}, ++label), value);
            if (fault.kind != FleetFault::None) {
                return fault;
            }
        }
    }
    return {};
}

// Needs the labels of a completed ForEachShip pass. Comparing labels instead of values also
// catches two ships of one size meeting at a corner; if they meet at a side, TakeShip has already
// joined them into one group, which ShipFault judges.
FleetFault TouchFault(const Labels &labels) {
    for (int r = 0; r < kFieldSize; ++r) {
        for (int c = 0; c < kFieldSize; ++c) {
            for (int dr = -1; labels[r][c] != 0 && dr <= 1; ++dr) {
                for (int dc = -1; dc <= 1; ++dc) {
                    const int nr = r + dr;
                    const int nc = c + dc;
                    if (InsideField(nr, nc) && labels[nr][nc] != 0 &&
                        labels[nr][nc] != labels[r][c]) {
                        FleetFault fault;
                        fault.kind = FleetFault::Touching;
                        fault.cells = {{r, c}, {nr, nc}};
                        return fault;
                    }
                }
            }
        }
    }
    return {};
}

} // namespace

FleetFault CheckFleet(const BorderedGrid &grid) {
    FleetFault fault;
    for (int i = 0; i < kGridSize; ++i) {
        for (const auto &[row, col] : {std::pair{0, i}, std::pair{kGridSize - 1, i},
                                       std::pair{i, 0}, std::pair{i, kGridSize - 1}}) {
            if (grid[row][col] != 0) {
                fault.kind = FleetFault::BorderNotWater;
                fault.value = grid[row][col];
                // Grid indices become field coordinates, so a border cell gets -1 or 10:
                // grid[0][3] is reported as row -1, column 2.
                fault.cells = {{row - 1, col - 1}};
                return fault;
            }
        }
    }
    for (int r = 0; r < kFieldSize; ++r) {
        for (int c = 0; c < kFieldSize; ++c) {
            const std::int32_t value = At(grid, r, c);
            // This must come before the ships are counted, since value - 1 indexes the ships array
            // below.
            if (value < 0 || value > kShipKinds) {
                fault.kind = FleetFault::BadValue;
                fault.value = value;
                fault.cells = {{r, c}};
                return fault;
            }
        }
    }

    Labels labels{};
    std::array<int, kShipKinds> ships{};
    int found = 0;
    FleetFault ship = ForEachShip(grid, labels, [&](std::vector<Cell> cells, std::int32_t value) {
        ++found;
        ++ships[value - 1];
        return ShipFault(std::move(cells), value);
    });
    if (ship.kind != FleetFault::None) {
        return ship;
    }
    // Reached only when no ship had a fault, so every ship cell carries a label by now.
    if (FleetFault touch = TouchFault(labels); touch.kind != FleetFault::None) {
        return touch;
    }
    if (found == 0) {
        fault.kind = FleetFault::NoShips;
    } else if (ships != kFleetTable) {
        // A fleet lacking only its four-deck ship gives {4, 3, 2, 0} here against {4, 3, 2, 1}.
        fault.kind = FleetFault::WrongCount;
        fault.shipsOfSize = ships;
    }
    return fault;
}

std::vector<Ship> FleetShips(const BorderedGrid &grid) {
    BorderedGrid intact = grid;
    for (auto &row : intact) {
        for (std::int32_t &v : row) {
            // Only -1 .. -4 are turned back, for example -3 into 3. Other negatives such as
            // KnownEmpty stay, so CheckFleet reports BadValue and the result is empty.
            if (v < 0 && v >= -kShipKinds) {
                v = -v;
            }
        }
    }
    std::vector<Ship> ships;
    if (CheckFleet(intact).kind != FleetFault::None) {
        return ships;
    }
    Labels labels{};
    ForEachShip(intact, labels, [&ships](std::vector<Cell> cells, std::int32_t) {
        // In a sorted straight ship the second cell shares the first one's column only if the ship
        // is vertical. This is worked out before cells is moved from.
        const bool down = cells.size() > 1 && cells[1].col == cells[0].col;
        ships.push_back({std::move(cells), down ? Vertical : Horizontal});
        return FleetFault{};
    });
    return ships;
}

bool IsSunkShipAt(const BorderedGrid &ships, const BorderedGrid &shots, int row, int col) {
    if (At(ships, row, col) == 0) {
        return false;
    }
    // Ships never touch: the ship cells in line with this one, up to the first water, are its
    // ship's. The border holds water.
    for (int direction = Up; direction <= Left; ++direction) {
        // Each walk starts at the given cell and goes on while ships is non-zero, so negated hit
        // cells do not stop it. A ship ending at column 9 stops at the border's column 10.
        for (int r = row, c = col; At(ships, r, c) != 0;
             r += RowStep(direction), c += ColStep(direction)) {
            const std::int32_t shot = At(shots, r, c);
            // Unknown (0) and KnownEmpty (-5) both count as not hit. For a two-deck ship with
            // shots -2 and 0, the walk along it meets the 0 and the ship is still afloat.
            if (shot >= 0 || shot < -kShipKinds) {
                return false;
            }
        }
    }
    return true;
}

} // namespace model
