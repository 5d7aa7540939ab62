// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// Why a loaded layout is no legal fleet, told to the player in Russian.
#pragma once

#include "model/board.h"

#include <QString>

namespace storage {

// What is wrong with the fleet in the field of grid: a value outside 0 .. 4, a bent ship, a
// ship whose cells do not hold its length, ships that touch, or the wrong number of ships of
// some size, the first found in that order. Empty when the field holds a legal fleet. Rows
// and columns are counted from 1, as the player reads the lines and numbers of a file.
QString LayoutFault(const model::BorderedGrid &grid);

} // namespace storage
