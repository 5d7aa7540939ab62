// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// The computer opponent: search shots, finishing a hit ship, and the turn that repeats shots
// until one misses. It knows the player's field only through ShotMap and the player's
// picture, and learns each shot's result from PlayerFleet.
#pragma once

#include "model/game_state.h"
#include "paint/field_picture.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace ai {

// Which rule chose the cell of a shot.
enum class ShotKind {
    Search,
    Probe,
    Follow, // the cell the follow shot's own rule names
    // The follow shot's own cell was outside the field, already known, or a hit there might
    // belong to another ship; the nearest unknown cell extending the line of hits was taken.
    FollowInsteadOfOutside,
    FollowInsteadOfKnown,
    FollowInsteadOfUncertain,
    // The hunted ship had no cell left to fire at (a state no legal fleet leads to): the hunt
    // was dropped and this search shot fired instead.
    SearchAfterHunt,
};

// A shot as fired: its cell, whether it hit, and the rule that chose the cell.
struct Shot {
    int row;
    int col;
    bool hit;
    ShotKind kind;
};

// Sees each shot of a turn once, after the shot's marking and the reading back of the dots.
using ShotObserver = std::function<void(const Shot &)>;

// The largest ship size whose PlayerShipsAfloat counter is above 0; 0 when none is afloat.
int LargestShipAfloat(const model::GameState &state);

// A ship of the largest size afloat could lie over (row, col), across or down, on unknown
// cells only.
bool LargestShipFits(const model::GameState &state, int row, int col);

// ShotMap holds 0 at field cell (row, col); false outside the field.
bool IsUnknownCell(const model::GameState &state, int row, int col);

// Sets AnchorRow and AnchorCol to the cell to fire at, from the drawn cell and Strategy.
void ChooseTarget(model::GameState &state, int row, int col);

// Each shot gives the shot it fired, or nothing when no cell could be fired at, which ends
// the turn.

// One search shot at a random cell where the largest ship afloat fits.
std::optional<Shot> SearchShot(model::GameState &state, paint::FieldPicture &field);

// One shot at a neighbour of the anchor; direction is turned past cells outside or known and
// holds the direction fired on return.
std::optional<Shot> ProbeShot(model::GameState &state, paint::FieldPicture &field,
                              std::int32_t &direction);

// One shot along the ship's line at distance FollowStep from the anchor.
std::optional<Shot> FollowShot(model::GameState &state, paint::FieldPicture &field, int direction,
                               model::BorderedGrid &shots);

// The computer's move: shots until one misses or a side has 20 hits. observer, if given, sees
// every shot fired.
void ComputerTurn(model::GameState &state, paint::FieldPicture &field,
                  const ShotObserver &observer = {});

} // namespace ai
