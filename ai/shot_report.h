// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// The computer's shots as they happen, for whoever watches a game without a window (the
// headless game, its tests and the benchmark). The window calls the plain operations of
// opponent.h, which run the same code.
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

struct Shot {
    int row;
    int col;
    bool hit;
    ShotKind kind;
};

// Called once per shot, after the shot's marking and the reading back of the dots.
using ShotObserver = std::function<void(const Shot &)>;

// The shot operations of opponent.h, telling which cell they fired at. They give nothing when
// no cell could be fired at; hit is then false, so the turn ends.
std::optional<Shot> SearchShotAt(model::GameState &state, paint::FieldPicture &field, bool &hit);
std::optional<Shot> ProbeShotAt(model::GameState &state, paint::FieldPicture &field, bool &hit,
                                std::int32_t &direction);
std::optional<Shot> FollowShotAt(model::GameState &state, paint::FieldPicture &field, bool &hit,
                                 int direction, model::BorderedGrid &shots);

// ComputerTurn, reporting every shot to observer.
void ComputerTurn(model::GameState &state, paint::FieldPicture &field,
                  const ShotObserver &observer);

} // namespace ai
