// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// Battles set up from boards written as ten strings (fixture::Grid): the player's fleet, and
// what the computer already knows of it ('x' water, 'a' .. 'd' hits), painted on the player's
// picture as earlier turns would have left it.
#pragma once

#include "ai/opponent.h"
#include "paint/painting.h"
#include "tests/support/board_fixture.h"
#include "tests/support/headless_game.h"

#include <QString>
#include <QVector>

namespace fixture {

inline HeadlessGame Battle(const model::BorderedGrid &fleet,
                           const model::BorderedGrid &shots = {}) {
    HeadlessGame game;
    StartHeadlessGame(game, fleet, 7);
    for (int r = 0; r < model::kFieldSize; ++r) {
        for (int c = 0; c < model::kFieldSize; ++c) {
            const std::int32_t v = model::At(shots, r, c);
            if (v == model::KnownEmpty) {
                paint::DrawMissDot(r, c, game.myField);
            } else if (v < 0) {
                paint::FillCell(r, c, paint::HitColor, game.myField);
                ++game.state.ComputerHits;
            }
            if (v != 0) {
                model::At(game.state.ShotMap, r, c) = v;
            }
        }
    }
    return game;
}

// Strategy 2 with all the weight on one cell: the next search shot goes there, whatever the
// generator draws, as long as the cell is unknown.
inline void Aim(HeadlessGame &game, int row, int col) {
    game.state.Strategy = model::Strategy::Weighted;
    game.state.PlacementStats = {};
    game.state.PlacementStats[row][col] = 1.0;
}

inline void Hunting(HeadlessGame &game, int anchorRow, int anchorCol, model::AiMode aiMode,
                    int followStep, int targetHits, int probeDirection) {
    model::GameState &s = game.state;
    s.AnchorRow = anchorRow;
    s.AnchorCol = anchorCol;
    s.AiMode = aiMode;
    s.FollowStep = followStep;
    s.TargetHits = targetHits;
    s.ProbeDirection = probeDirection;
    s.FollowDirection = probeDirection;
}

// One shot of a turn, as the test saw it.
struct Fired {
    int row;
    int col;
    bool hit;
    bool fair; // inside the field, unknown before, known after, hit exactly on a ship cell
    model::AiMode aiMode;
    int followStep;
    int targetHits;
    model::DirectionSet tried;
};

inline QVector<Fired> Turn(HeadlessGame &game) {
    QVector<Fired> fired;
    model::BorderedGrid before = game.state.ShotMap;
    const model::GameState &s = game.state;
    ai::ComputerTurn(game.state, game.myField, [&](const ai::Shot &shot) {
        const bool inside = model::InsideField(shot.row, shot.col);
        const bool fair = inside && model::At(before, shot.row, shot.col) == 0 &&
                          model::At(s.ShotMap, shot.row, shot.col) != 0 &&
                          shot.hit == (model::At(s.PlayerFleet, shot.row, shot.col) > 0);
        fired.push_back({shot.row, shot.col, shot.hit, fair, s.AiMode, s.FollowStep, s.TargetHits,
                         s.TriedDirections});
        before = s.ShotMap;
    });
    return fired;
}

// "(5,5) (4,5)": the cells of the first count shots; a shot that was not fair shows a '!'.
inline QString Cells(const QVector<Fired> &fired, qsizetype count = -1) {
    QStringList cells;
    for (qsizetype i = 0; i < fired.size() && (count < 0 || i < count); ++i) {
        cells << QStringLiteral("(%1,%2)%3")
                     .arg(fired[i].row)
                     .arg(fired[i].col)
                     .arg(fired[i].fair ? QString() : QStringLiteral("!"));
    }
    return cells.join(QLatin1Char(' '));
}

// The field cells that were unknown in before and are known in after, as in Cells.
inline QString NewlyKnown(const model::BorderedGrid &before, const model::BorderedGrid &after) {
    QStringList cells;
    for (int r = 0; r < model::kFieldSize; ++r) {
        for (int c = 0; c < model::kFieldSize; ++c) {
            if (model::At(before, r, c) == 0 && model::At(after, r, c) != 0) {
                cells << QStringLiteral("(%1,%2)").arg(r).arg(c);
            }
        }
    }
    return cells.join(QLatin1Char(' '));
}

inline paint::Color CentreOf(const paint::FieldPicture &picture, int row, int col) {
    return picture.pixel(paint::CellCentre(col), paint::CellCentre(row));
}

inline paint::Color CornerOf(const paint::FieldPicture &picture, int row, int col) {
    const paint::Pixel corner = paint::CellCorner(row, col);
    return picture.pixel(corner.x, corner.y);
}

} // namespace fixture
