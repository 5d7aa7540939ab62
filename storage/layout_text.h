// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// The layout text of a fleet: ten lines "=" followed by ten numbers, each with a space after
// it, ended by CR LF. 230 bytes when written by the game.
#pragma once

#include "model/game_state.h"
#include "storage/file_step.h"

#include <QByteArray>
#include <QString>

namespace storage {

// Largest layout file read: the game writes 230 bytes, and a bigger file is no layout.
inline constexpr qint64 kLayoutFileLimit = 1 << 20;

// The layout text of PlayerFleet.
QByteArray WriteLayoutText(const model::GameState &state);

// Fills grid (cleared first) from the first ten lines of text, the lines ended by CR LF, a
// lone CR or a lone LF. Of each line the first character is skipped; then every token ended
// by a space is converted, and the first ten are the row's cells from column 0; text after the
// last space and numbers after the tenth are ignored, and cells not given stay water. Throws
// LayoutError with "'<token>' is not a valid integer value" for a token that is no 32-bit
// decimal integer (the token as ShownPiece shows it), and
// with a message in Russian (LayoutFault) when the layout is not a legal fleet; grid is then
// unspecified, so callers parse into a fresh grid and copy it only on success.
void ReadLayoutText(const QByteArray &text, model::BorderedGrid &grid);

// A layout file read whole, lone CR or LF turned into CR LF. Throws IoError naming the file
// and the reason: the system's in words, or that the path is no regular file (nothing that is
// one is opened at all), or that another program holds it, or that the file is larger than
// kLayoutFileLimit. hook: a test's way in between the steps (file_step.h).
QByteArray ReadLayoutFile(const QString &fileName, const FileStepHook &hook = {});

// Writes text to the file byte for byte, creating or replacing it, a link's target in the
// link's place, as WriteRegularFile does: a failed save leaves a layout saved before as it was,
// and the file keeps what it carries (file_access.h). Throws IoError naming the file and
// the reason, for a path that is no regular file before anything is touched.
void WriteLayoutFile(const QString &fileName, const QByteArray &text,
                     const FileStepHook &hook = {});

// text with every lone CR and every lone LF turned into CR LF.
QByteArray WithCrLfBreaks(const QByteArray &text);

} // namespace storage
