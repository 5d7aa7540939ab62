// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// The placement statistics file: 100 little-endian doubles, row-major, 800 bytes, nothing
// else. Each finished game adds a tenth of the ship size to every cell the player's fleet
// covered.
#pragma once

#include "model/game_state.h"

#include <QString>

namespace storage {

inline constexpr int kStatsFileSize = 800;
// The file's name, relative to the current directory.
inline const QString kStatsFileName = QStringLiteral("f1.stt");

// Fills PlacementStats from the file, or with zeros when no such file (not a directory)
// exists. Throws IoError ("Read beyond end of file", ...) when it cannot be read whole; the
// weights then hold what could be read.
void LoadPlacementStats(model::GameState &state, const QString &fileName = kStatsFileName);

// Adds PlayerFleet to PlacementStats and writes the whole table to the file. Throws IoError
// when the file cannot be written; the file then keeps its previous content.
void UpdatePlacementStats(model::GameState &state, const QString &fileName = kStatsFileName);

} // namespace storage
