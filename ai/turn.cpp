// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// The computer's turn: shots until one misses or a side has 20 hits, each followed by the
// marking of sunk ships and the reading back of the dots on the player's picture.
#include "ai/opponent.h"
#include "paint/sunk_ships.h"

namespace ai {

namespace {

int FirstUntriedDirection(const model::DirectionSet &tried) {
    for (int d = model::Up; d <= model::Left; ++d) {
        if (!tried.contains(d)) {
            return d;
        }
    }
    return model::Up; // the set is emptied as soon as it is full, so never reached
}

} // namespace

void ComputerTurn(model::GameState &state, paint::FieldPicture &field,
                  const ShotObserver &observer) {
    bool hit = true;
    do {
        std::optional<Shot> shot;
        if (state.AiMode == model::AiMode::Probe) {
            state.ProbeDirection = FirstUntriedDirection(state.TriedDirections);
            shot = ProbeShot(state, field, state.ProbeDirection);
            state.TriedDirections.insert(state.ProbeDirection);
            if (state.TriedDirections.full()) {
                state.TriedDirections.clear();
            }
        } else if (state.AiMode == model::AiMode::Follow) {
            state.TriedDirections.clear();
            state.FollowDirection = state.ProbeDirection;
            shot = FollowShot(state, field, state.FollowDirection, state.ShotMap);
        } else {
            state.FollowStep = 0;
            state.TargetHits = 0;
            shot = SearchShot(state, field);
        }
        hit = shot && shot->hit;
        // One-deck ships are marked by the search shot that sinks them.
        paint::MarkSunkShipsDownToSize(2, state.ShotMap, field);
        paint::SyncMissDots(field, state.ShotMap);
        if (shot && observer) {
            observer(*shot);
        }
    } while (hit && model::WhoWon(state) == model::Winner::Nobody);
}

} // namespace ai
