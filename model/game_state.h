// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// Every variable of one game. A value-initialised GameState is all zero, as at process start.
#pragma once

#include "model/board.h"
#include "model/random.h"

#include <array>
#include <cstdint>

namespace model {

// A set of directions 1 .. 4.
class DirectionSet {
public:
    bool contains(int direction) const { return bits_ & bit(direction); }
    void insert(int direction) { bits_ |= bit(direction); }
    void clear() { bits_ = 0; }
    bool empty() const { return bits_ == 0; }
    bool full() const { return bits_ == 0b1111; }
    bool operator==(const DirectionSet &) const = default;

private:
    static std::uint8_t bit(int direction) { return std::uint8_t(1u << (direction - 1)); }
    std::uint8_t bits_ = 0;
};

// How the computer hunts: a search shot, probes around the anchor, or shots along the ship's
// line. A value-initialised state holds 0, before the first battle.
enum class AiMode : std::int32_t { Search = 1, Probe = 2, Follow = 3 };

// How a search shot picks its cell: the cell drawn at random, or the heaviest unknown cell of
// the placement weights ("Стратегия 1" and "Стратегия 2").
enum class Strategy : std::int32_t { Random = 1, Weighted = 2 };

using StatsTable = std::array<std::array<double, kFieldSize>, kFieldSize>; // [row][col]
using ShipCounters = std::array<std::int32_t, kShipKinds>;                 // index size - 1

struct GameState {
    BorderedGrid PlayerFleet{};   // 0 water, 1 .. 4 ship size; shots never change it
    BorderedGrid ComputerFleet{}; // 0 water, 1 .. 4 intact, -1 .. -4 hit by the player
    BorderedGrid ShotMap{};       // the computer's knowledge: 0 unknown, -1 .. -4 hit, KnownEmpty
    StatsTable PlacementStats{};  // weights of the player's ship cells over finished games
    ShipCounters PlayerShipsToPlace{}; // still to place by hand
    ShipCounters PlayerShipsAfloat{};  // the player's ships the computer has not sunk
    std::int32_t PlacedShipCount = 0;  // 0 .. 10 ships placed by hand
    model::Strategy Strategy{};        // 0 until the settings' OK
    bool PlayerMovesFirst = false;
    bool ManualPlacement = false;
    std::int32_t ComputerHits = 0; // 0 .. 20
    std::int32_t PlayerHits = 0;   // 0 .. 20
    // The computer's hunting state.
    model::AiMode AiMode{};
    std::int32_t AnchorRow = 0;
    std::int32_t AnchorCol = 0;
    std::int32_t FollowDirection = 0;
    std::int32_t ProbeDirection = 0;
    std::int32_t FollowStep = 0;
    std::int32_t TargetHits = 0;
    DirectionSet TriedDirections;

    // The game seeds it only in PlaceFleetRandomly, from its clock; tests that set a position
    // up by hand seed it directly.
    Random Rng;
};

// Who has made the 20 hits that win; the computer is asked first, as the end checks ask. At most
// one side wins a game.
enum class Winner { Nobody, Computer, Player };

inline Winner WhoWon(const GameState &state) {
    if (state.ComputerHits == kFleetCells) {
        return Winner::Computer;
    }
    return state.PlayerHits == kFleetCells ? Winner::Player : Winner::Nobody;
}

// Clears the three grids (first and second may be the same grid), puts the fleet table back
// into PlayerShipsToPlace and PlayerShipsAfloat, zeroes PlacedShipCount and marks grid row 0
// and grid column 0 of shots KnownEmpty.
void ResetBoards(GameState &state, BorderedGrid &first, BorderedGrid &second, BorderedGrid &shots);

} // namespace model
