// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// The painting primitives of both fields and the pixel tests by which marks are read back.
#pragma once

#include "model/game_state.h"
#include "paint/field_picture.h"
#include "paint/geometry.h"

#include <cstdint>

namespace paint {

// Both pictures become water with grid lines and border.
void DrawEmptyFields(FieldPicture &myField, FieldPicture &cField);

// The cell's whole 20 x 20 interior takes RGB(red, green, blue); in row and column 9 this
// covers the border line too.
void FillCell(int row, int col, std::uint8_t red, std::uint8_t green, std::uint8_t blue,
              FieldPicture &picture);
void FillCell(int row, int col, Color color, FieldPicture &picture);

// The cell's 5 x 5 DotBox takes ShipColor. Rows and columns -1 and 10 paint nothing.
void DrawMissDot(int row, int col, FieldPicture &picture);

// The cell's interior takes ShipColor where it is not GridColor.
void PaintShipCell(int row, int col, FieldPicture &myField);

// PaintShipCell for every cell of PlayerFleet that is not 0.
void PaintFleet(const model::GameState &state, FieldPicture &myField);

bool IsGridPixel(const FieldPicture &picture, int x, int y);

// Some pixel of the cell's DotBox is ShipColor and its CellCorner is not.
bool ShowsMissDot(const FieldPicture &picture, int row, int col);

} // namespace paint
