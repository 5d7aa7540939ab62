// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// One game: its state and the two field pictures, and what a step of the battle reports back.
// The window holds one and shows what the steps (game_steps.h) did to it; the soak and the
// benchmarks hold theirs and take the very same steps.
#pragma once

#include "model/game_state.h"
#include "paint/field_picture.h"
#include "paint/geometry.h"

#include <array>
#include <optional>
#include <span>

namespace game {

struct Game {
    model::GameState state{};
    paint::FieldPicture myField{paint::kPictureWidth, paint::kMyFieldHeight};
    paint::FieldPicture cField{paint::kPictureWidth, paint::kCFieldHeight};
};

// One shot as fired, by either side.
struct FiredShot {
    model::Cell cell{};
    bool hit = false;
    bool sunk = false; // the hit left no cell of its ship afloat
};

// What a step of the battle did, in the order it happened: the player's shot, the shots of the
// computer's turn that answered it, and the winner, if the step ended the game.
struct Outcome {
    std::optional<FiredShot> playerShot; // none for a press outside the field
    // A turn fires at most one shot per hit and the miss that ends it.
    std::array<FiredShot, model::kFleetCells + 1> computerShots{};
    int computerShotCount = 0;
    model::Winner winner = model::Winner::Nobody;

    std::span<const FiredShot> computer() const {
        return {computerShots.data(), std::size_t(computerShotCount)};
    }
};

} // namespace game
