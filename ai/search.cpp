// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// The search shot: a random cell where the largest ship afloat could still lie, or under
// strategy 2 the heaviest unknown cell of the placement weights.
#include "ai/opponent.h"
#include "model/placement.h"
#include "paint/painting.h"

namespace ai {

namespace {

using model::At;

// Draws after which the search makes sure some cell can end the draw at all.
constexpr int kDrawsBeforeCheck = 200;

// A run of size cells from (row, col) along (dRow, dCol), all inside the field and unknown.
bool RunIsUnknown(const model::GameState &state, int row, int col, int dRow, int dCol, int size) {
    for (int k = 0; k < size; ++k) {
        if (!IsUnknownCell(state, row + k * dRow, col + k * dCol)) {
            return false;
        }
    }
    return true;
}

bool SomeCellPasses(const model::GameState &state) {
    for (int row = 0; row < model::kFieldSize; ++row) {
        for (int col = 0; col < model::kFieldSize; ++col) {
            if (IsUnknownCell(state, row, col) && LargestShipFits(state, row, col)) {
                return true;
            }
        }
    }
    return false;
}

void SinkOneDeck(model::GameState &state, paint::FieldPicture &field, int row, int col) {
    --state.PlayerShipsAfloat[0];
    state.AiMode = model::AiMode::Search;
    model::ForEachClearanceCell({row, col}, {row, col}, [&](int r, int c, bool onShip) {
        if (!onShip) {
            At(state.ShotMap, r, c) = model::KnownEmpty;
            paint::DrawMissDot(r, c, field);
        }
    });
    paint::FillCell(row, col, paint::SunkColor, field);
}

} // namespace

int LargestShipAfloat(const model::GameState &state) {
    int largest = 0;
    for (int size = 1; size <= model::kShipKinds; ++size) {
        if (state.PlayerShipsAfloat[size - 1] > 0) {
            largest = size;
        }
    }
    return largest;
}

bool LargestShipFits(const model::GameState &state, int row, int col) {
    const int size = LargestShipAfloat(state);
    bool across = false;
    for (int start = col - size + 1; start <= col && !across; ++start) {
        across = RunIsUnknown(state, row, start, 0, 1, size);
    }
    bool down = false;
    for (int start = row - size + 1; start <= row && !down; ++start) {
        down = RunIsUnknown(state, start, col, 1, 0, size);
    }
    return across || down;
}

bool IsUnknownCell(const model::GameState &state, int row, int col) {
    return model::InsideField(row, col) && At(state.ShotMap, row, col) == 0;
}

void ChooseTarget(model::GameState &state, int row, int col) {
    if (state.Strategy == model::Strategy::Weighted) {
        int bestRow = row;
        int bestCol = col;
        double bestWeight = state.PlacementStats[row][col];
        for (int i = 0; i < model::kFieldSize; ++i) {
            for (int j = 0; j < model::kFieldSize; ++j) {
                // Strictly greater: among equal weights the first in row-major order stays,
                // and the drawn cell stays unless some unknown cell outweighs it.
                if (state.PlacementStats[i][j] > bestWeight && IsUnknownCell(state, i, j)) {
                    bestRow = i;
                    bestCol = j;
                    bestWeight = state.PlacementStats[i][j];
                }
            }
        }
        row = bestRow;
        col = bestCol;
    }
    state.AnchorRow = row;
    state.AnchorCol = col;
}

std::optional<Shot> SearchShot(model::GameState &state, paint::FieldPicture &field) {
    int row = 0;
    int col = 0;
    for (int draws = 1;; ++draws) {
        row = state.Rng.below(model::kFieldSize);
        col = state.Rng.below(model::kFieldSize);
        if (IsUnknownCell(state, row, col) && LargestShipFits(state, row, col)) {
            break;
        }
        // The draw itself stays unbounded while a cell can end it; with none (no ship afloat,
        // or the largest one nowhere to lie) the turn ends without a shot.
        if (draws == kDrawsBeforeCheck && !SomeCellPasses(state)) {
            return std::nullopt;
        }
    }
    ChooseTarget(state, row, col);
    row = state.AnchorRow;
    col = state.AnchorCol;

    const std::int32_t v = At(state.PlayerFleet, row, col);
    if (v <= 0) {
        At(state.ShotMap, row, col) = model::KnownEmpty;
        paint::DrawMissDot(row, col, field);
        return Shot{row, col, false, ShotKind::Search};
    }
    ++state.FollowStep;
    ++state.TargetHits;
    state.AiMode = model::AiMode::Probe;
    ++state.ComputerHits;
    At(state.ShotMap, row, col) = -v;
    if (v == 1) {
        SinkOneDeck(state, field, row, col);
    } else {
        paint::FillCell(row, col, paint::HitColor, field);
    }
    return Shot{row, col, true, ShotKind::Search};
}

} // namespace ai
