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

namespace ai {

// The largest ship size whose PlayerShipsAfloat counter is above 0; 0 when none is afloat.
int LargestShipAfloat(const model::GameState &state);

// A ship of the largest size afloat could lie over (row, col), across or down, on unknown
// cells only.
bool LargestShipFits(const model::GameState &state, int row, int col);

// ShotMap holds 0 at field cell (row, col); false outside the field.
bool IsUnknownCell(const model::GameState &state, int row, int col);

// Sets AnchorRow and AnchorCol to the cell to fire at, from the drawn cell and Strategy.
void ChooseTarget(model::GameState &state, int row, int col);

// One search shot at a random cell where the largest ship afloat fits.
void SearchShot(model::GameState &state, paint::FieldPicture &field, bool &hit);

// One shot at a neighbour of the anchor; direction is turned past cells outside or known and
// holds the direction fired on return.
void ProbeShot(model::GameState &state, paint::FieldPicture &field, bool &hit,
               std::int32_t &direction);

// One shot along the ship's line at distance FollowStep from the anchor.
void FollowShot(model::GameState &state, paint::FieldPicture &field, bool &hit, int direction,
                model::BorderedGrid &shots);

// The computer's move: shots until one misses or a side has 20 hits.
void ComputerTurn(model::GameState &state, paint::FieldPicture &field);

} // namespace ai
