// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// The placement statistics file: 100 little-endian doubles, row-major, 800 bytes, nothing
// else. Each finished game adds a tenth of the ship size to every cell the player's fleet
// covered.
#pragma once

#include "model/game_state.h"
#include "storage/file_step.h"

#include <QByteArray>
#include <QString>

namespace storage {

inline constexpr int kStatsFileSize = 800;
// The file's name, relative to the current directory.
inline const QString kStatsFileName = QStringLiteral("f1.stt");

// Fills PlacementStats from the file, or with zeros when no such file (not a directory)
// exists; a longer file gives its first 800 bytes. Throws IoError ("Read beyond end of file",
// "File access denied", "I/O error <n>") when it cannot be read whole; the weights then hold
// the bytes that could be read followed by their previous values. A pipe, device or socket of
// that name is not opened at all: IoError says what it is, and the weights stay; so they do
// when another program holds the file (tried again once) or the system refuses a link to it.
// Links the system does not follow at all (a loop, too many) read as no file.
// hook: a test's way in between the steps (file_step.h).
void LoadPlacementStats(model::GameState &state, const QString &fileName = kStatsFileName,
                        const FileStepHook &hook = {});

// Adds PlayerFleet to PlacementStats and writes the whole table to the file (a link's target,
// the link kept, and what the file carries, as WriteRegularFile does).
// Throws IoError ("Disk full", also for a file size limit, "File access denied", "I/O error
// <n>", or in words what stands in the way: a read-only file system, another program holding
// the file, a name too long, the folder deleted, links the system does not follow) when the
// file cannot be written; the file then keeps its previous content. When the file could not
// even be created the weights are unchanged; when the write itself failed they include the
// game. A path that names no regular file (nor a link to one) is left as it is, with an
// IoError that says what it is.
void UpdatePlacementStats(model::GameState &state, const QString &fileName = kStatsFileName,
                          const FileStepHook &hook = {});

// The 800 bytes of the table.
QByteArray EncodePlacementStats(const model::StatsTable &stats);

// Puts the first bytes.size() bytes (800 at most) of a record over the table's own bytes in
// file order; whatever the record does not reach keeps its value.
void DecodePlacementStats(const QByteArray &bytes, model::StatsTable &stats);

// stats[r][c] += fleet value of field cell (r, c) x 0.1, as AddTenth computes it.
void AddLayoutToStats(model::StatsTable &stats, const model::BorderedGrid &fleet);

} // namespace storage
