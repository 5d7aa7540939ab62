// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// Finishing a hit ship from its first hit, the anchor: probes around it, then shots along the
// ship's line away from it, turning to the other side when one side is used up.
#include "ai/opponent.h"
#include "model/placement.h"
#include "paint/painting.h"

#include <algorithm>

namespace ai {

namespace {

using model::At;
using model::Cell;
using model::InsideField;

// The cell at distance k from the anchor in direction d; k may be negative (the other side).
Cell FromAnchor(const model::GameState &state, int d, int k) {
    return {state.AnchorRow + model::RowStep(d) * k, state.AnchorCol + model::ColStep(d) * k};
}

bool IsHitCode(std::int32_t v) {
    return v <= -1 && v >= -model::kShipKinds;
}

// A hunt that cannot go on (no cell left next to the anchor or along its line; only an
// inconsistent state leads here) gives way to a search shot, so the turn never hangs.
std::optional<Shot> DropHunt(model::GameState &state, paint::FieldPicture &field) {
    state.AiMode = model::AiMode::Search;
    state.FollowStep = 0;
    state.TargetHits = 0;
    std::optional<Shot> shot = SearchShot(state, field);
    if (shot) {
        shot->kind = ShotKind::SearchAfterHunt;
    }
    return shot;
}

// After a two-deck kill the rectangle one cell wider than the ship is known water.
void MarkAroundTwoDeck(model::GameState &state, Cell a, Cell b) {
    model::ForEachClearanceCell(std::min(a, b), std::max(a, b), [&](int r, int c, bool onShip) {
        if (!onShip) {
            At(state.ShotMap, r, c) = model::KnownEmpty;
        }
    });
}

// Whether a hit at distance t from the anchor along d (t < 0: the other side) could only be on
// the ship being finished. The anchor's hit code gives that ship's size; the ship lies along
// the line on that many cells, each one of its hits or unknown, covering its hits near the
// anchor. The cell passes when every such placement covers it or ends right next to it: the
// cell beyond a ship's end is water, so no other ship can be hit there either.
bool OnlyHuntedShipThere(const model::GameState &state, const model::BorderedGrid &shots, int d,
                         int t) {
    const int size = -At(shots, state.AnchorRow, state.AnchorCol);
    if (size < 2 || size > model::kShipKinds) {
        return false;
    }
    auto open = [&](int k) {
        const Cell cell = FromAnchor(state, d, k);
        if (!InsideField(cell.row, cell.col)) {
            return false;
        }
        const std::int32_t v = At(shots, cell.row, cell.col);
        return v == 0 || v == -size;
    };
    auto isHit = [&](int k) {
        const Cell cell = FromAnchor(state, d, k);
        return At(shots, cell.row, cell.col) == -size;
    };
    int lo = 0;
    int hi = 0;
    for (int k = 1; k < size && open(k); ++k) {
        hi = isHit(k) ? k : hi;
    }
    for (int k = -1; k > -size && open(k); --k) {
        lo = isHit(k) ? k : lo;
    }
    bool placed = false;
    for (int first = hi - size + 1; first <= lo; ++first) {
        const int last = first + size - 1;
        bool fits = true;
        for (int k = first; k <= last && fits; ++k) {
            fits = open(k);
        }
        if (!fits) {
            continue;
        }
        placed = true;
        if (t < first - 1 || t > last + 1) {
            return false;
        }
    }
    return placed;
}

// The nearest unknown cell that extends the line of hits through the anchor, first in d, then
// on the other side.
std::optional<Cell> NextAlongHits(const model::GameState &state, const model::BorderedGrid &shots,
                                  int d) {
    for (int side : {d, model::Opposite(d)}) {
        for (int k = 1;; ++k) {
            const Cell cell = FromAnchor(state, side, k);
            if (!InsideField(cell.row, cell.col)) {
                break;
            }
            const std::int32_t v = At(shots, cell.row, cell.col);
            if (v == 0) {
                return cell;
            }
            if (!IsHitCode(v)) {
                break;
            }
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<Shot> ProbeShot(model::GameState &state, paint::FieldPicture &field,
                              std::int32_t &direction) {
    Cell n = FromAnchor(state, direction, 1);
    // Turn past neighbours outside the field or known; the bound is tested before any look-up.
    for (int turns = 0; !InsideField(n.row, n.col) || At(state.ShotMap, n.row, n.col) != 0;) {
        if (++turns == 4) {
            return DropHunt(state, field);
        }
        direction = model::NextClockwise(direction);
        n = FromAnchor(state, direction, 1);
    }

    const std::int32_t v = At(state.PlayerFleet, n.row, n.col);
    if (v <= 0) {
        At(state.ShotMap, n.row, n.col) = model::KnownEmpty;
        paint::DrawMissDot(n.row, n.col, field);
        return Shot{n.row, n.col, false, ShotKind::Probe};
    }
    ++state.FollowStep;
    ++state.TargetHits;
    ++state.ComputerHits;
    At(state.ShotMap, n.row, n.col) = -v;
    if (v == 2) {
        --state.PlayerShipsAfloat[1];
        MarkAroundTwoDeck(state, {state.AnchorRow, state.AnchorCol}, n);
        state.AiMode = model::AiMode::Search;
        // The anchor keeps HitColor until the turn's marking repaints the whole ship.
        paint::FillCell(n.row, n.col, paint::SunkColor, field);
    } else {
        state.AiMode = model::AiMode::Follow;
        paint::FillCell(n.row, n.col, paint::HitColor, field);
    }
    return Shot{n.row, n.col, true, ShotKind::Probe};
}

std::optional<Shot> FollowShot(model::GameState &state, paint::FieldPicture &field, int direction,
                               model::BorderedGrid &shots) {
    if (direction == model::Up || direction == model::Down) {
        state.TriedDirections.insert(model::Right);
        state.TriedDirections.insert(model::Left);
    } else {
        state.TriedDirections.insert(model::Up);
        state.TriedDirections.insert(model::Down);
    }

    const int k = state.FollowStep;
    const Cell first = FromAnchor(state, direction, k);
    const bool turned = !InsideField(first.row, first.col) || At(shots, first.row, first.col) != 0;
    Cell x = FromAnchor(state, turned ? model::Opposite(direction) : direction, k);

    // The cell chosen so must lie in the field, be unknown and be sure to belong to the hunted
    // ship if it is a hit; otherwise the line of hits is extended where it is open.
    ShotKind kind = ShotKind::Follow;
    if (!InsideField(x.row, x.col)) {
        kind = ShotKind::FollowInsteadOfOutside;
    } else if (At(shots, x.row, x.col) != 0) {
        kind = ShotKind::FollowInsteadOfKnown;
    } else if (!OnlyHuntedShipThere(state, shots, direction, turned ? -k : k)) {
        kind = ShotKind::FollowInsteadOfUncertain;
    }
    if (kind != ShotKind::Follow) {
        const std::optional<Cell> next = NextAlongHits(state, shots, direction);
        if (!next) {
            return DropHunt(state, field);
        }
        x = *next;
    }

    const std::int32_t v = At(state.PlayerFleet, x.row, x.col);
    if (v <= 0) {
        At(shots, x.row, x.col) = model::KnownEmpty;
        paint::DrawMissDot(x.row, x.col, field);
        state.FollowStep = 1;
        return Shot{x.row, x.col, false, kind};
    }
    ++state.ComputerHits;
    At(shots, x.row, x.col) = -v;
    if (v == state.TargetHits + 1) {
        // Sunk; the turn's marking paints the whole ship, this cell included.
        state.AiMode = model::AiMode::Search;
        if (v <= model::kShipKinds) {
            --state.PlayerShipsAfloat[v - 1];
        }
    } else {
        paint::FillCell(x.row, x.col, paint::HitColor, field);
        ++state.FollowStep;
        ++state.TargetHits;
    }
    return Shot{x.row, x.col, true, kind};
}

} // namespace ai
