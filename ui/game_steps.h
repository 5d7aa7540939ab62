// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// What the window's handlers do to the game state and the two field pictures, without
// widgets: the steps from a new game to the battle, placing a ship by hand and the player's
// shot. Whatever plays a game without the window (the headless game of the tests and
// benchmarks) takes these same steps.
#pragma once

#include "ai/opponent.h"
#include "model/game_state.h"
#include "paint/field_picture.h"

namespace ui {

// Both fields painted empty, the grids reset, the computer's fleet placed at random, the hit
// counters zero and no direction tried: the start of every game.
void SetUpNewGame(model::GameState &state, paint::FieldPicture &myField,
                  paint::FieldPicture &cField);

// The settings' OK: who moves first and how the computer searches.
void ApplySettings(model::GameState &state, bool playerMovesFirst, model::Strategy strategy);

// "Автоматическая расстановка": the player's grid and the shots cleared, both fields painted
// empty, the player's fleet placed at random (seeding the generator) and painted.
void PlaceFleetAutomatically(model::GameState &state, paint::FieldPicture &myField,
                             paint::FieldPicture &cField);

// A loaded layout becomes the player's fleet, painted on myField; after SetUpNewGame.
void TakeLoadedFleet(model::GameState &state, paint::FieldPicture &myField,
                     const model::BorderedGrid &fleet);

// "Играть", and the settings' OK after a load: the computer starts with a search and, when
// the player does not move first, takes its opening turn, whose every shot observer sees.
void BeginBattle(model::GameState &state, paint::FieldPicture &myField,
                 const ai::ShotObserver &observer = {});

// Places the ship of sizeIndex and orientation whose first cell lies under pixel (x, y) of
// myField, when it may lie there and one of its size is still to be placed by hand: painted,
// written into PlayerFleet and counted. Otherwise nothing changes. Returns whether it was
// placed.
bool PlaceShipByHand(model::GameState &state, paint::FieldPicture &myField, int x, int y,
                     int sizeIndex, int orientation);

// The grid holds a ship part not yet hit (1 or more) at field cell (row, column).
bool IsIntactShipCell(int column, int row, const model::BorderedGrid &grid);

enum class ShotResult { Outside, Miss, Hit };

// The player's shot at the cell under pixel (x, y) of cField. A hit is counted, painted
// (SunkColor for a one-deck ship, else HitColor), recorded by negating the ComputerFleet cell,
// and every sunk ship of the computer's field is marked. A miss, also at a cell already hit,
// paints a dot and writes no grid. A position outside the picture is no shot: nothing is read
// or changed.
ShotResult PlayerShot(model::GameState &state, paint::FieldPicture &cField, int x, int y);

// Marks the player's ships the computer has sunk (sizes 4, 3 and 2) on myField.
void MarkSunkOnPlayerField(const model::GameState &state, paint::FieldPicture &myField);

} // namespace ui
