// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// Why a loaded layout is no legal fleet, told to the player in Russian.
#pragma once

#include "model/board.h"

#include <QString>

namespace storage {

// What model::CheckFleet finds wrong with the fleet in grid, told in Russian; empty for a
// legal fleet. Rows and columns are counted from 1, as the player reads the lines and numbers
// of a file.
QString LayoutFault(const model::BorderedGrid &grid);

} // namespace storage
