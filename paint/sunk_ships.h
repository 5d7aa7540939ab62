// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// Sunk ships painted from a grid, and miss dots read back from a picture.
#pragma once

#include "model/board.h"
#include "paint/field_picture.h"

namespace paint {

// Paints every ship of size sizeIndex + 1 whose cells all hold -(sizeIndex + 1) in SunkColor
// (sparing GridColor pixels) and dots its ring. Works on its own copy of grid.
void MarkSunkShips(int sizeIndex, model::BorderedGrid grid, FieldPicture &picture);

// MarkSunkShips on grid and picture for each ship size from the fleet table's largest down to
// smallestSize (1 .. 4).
void MarkSunkShipsDownToSize(int smallestSize, const model::BorderedGrid &grid,
                             FieldPicture &picture);

// Every field cell that ShowsMissDot becomes KnownEmpty in grid; no cell is cleared.
void SyncMissDots(const FieldPicture &picture, model::BorderedGrid &grid);

} // namespace paint
