// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// The bordered 12 x 12 grids, their cell codes and the fleet table.
#pragma once

#include <array>
#include <cstdint>

namespace model {

inline constexpr int kFieldSize = 10; // field rows and columns are 0 .. 9
inline constexpr int kGridSize = 12;  // field cell (r, c) is grid cell [r + 1][c + 1]
inline constexpr int kShipKinds = 4;  // ship sizes 1 .. 4, tables indexed by size - 1

// Cell codes: 0 water or unexplored, 1 .. 4 a ship part of that size, -1 .. -4 a hit part.
inline constexpr std::int32_t KnownEmpty = -5;

using BorderedGrid = std::array<std::array<std::int32_t, kGridSize>, kGridSize>;

// The fleet table, by size index: 4 one-deck, 3 two-deck, 2 three-deck, 1 four-deck ships.
inline constexpr std::array<int, kShipKinds> kFleetTable{4, 3, 2, 1};

// Ships of each size (1 .. 4) in a fleet.
constexpr int ShipsOfSize(int size) {
    return kFleetTable[size - 1];
}

// Ships of a fleet, and its ship cells: the hits that win.
inline constexpr int kFleetShips = [] {
    int ships = 0;
    for (int size = 1; size <= kShipKinds; ++size) {
        ships += ShipsOfSize(size);
    }
    return ships;
}();
inline constexpr int kFleetCells = [] {
    int cells = 0;
    for (int size = 1; size <= kShipKinds; ++size) {
        cells += size * ShipsOfSize(size);
    }
    return cells;
}();

// A field cell, row and column 0 .. 9.
struct Cell {
    int row;
    int col;
    auto operator<=>(const Cell &) const = default;
};

enum Orientation : int { Horizontal = 1, Vertical = 2 };

// Directions around a cell; the next clockwise of 4 is 1.
enum Direction : int { Up = 1, Right = 2, Down = 3, Left = 4 };

constexpr int NextClockwise(int direction) {
    return direction % 4 + 1;
}
constexpr int Opposite(int direction) {
    return (direction + 1) % 4 + 1;
}
constexpr int RowStep(int direction) {
    return direction == Up ? -1 : direction == Down ? 1 : 0;
}
constexpr int ColStep(int direction) {
    return direction == Left ? -1 : direction == Right ? 1 : 0;
}

constexpr bool InsideField(int row, int col) {
    return row >= 0 && row < kFieldSize && col >= 0 && col < kFieldSize;
}

// The grid cell of field cell (row, col); -1 <= row, col <= 10 (the border included).
inline std::int32_t &At(BorderedGrid &grid, int row, int col) {
    return grid[row + 1][col + 1];
}
inline std::int32_t At(const BorderedGrid &grid, int row, int col) {
    return grid[row + 1][col + 1];
}

} // namespace model
