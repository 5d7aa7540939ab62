// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// What the window's handlers do to the game, without widgets: the steps from a new game to the
// battle, placing a ship by hand, and the player's shot with everything that follows it.
// Whatever plays a game without the window (the soak, the benchmarks) takes these same steps.
#pragma once

#include "ai/opponent.h"
#include "game/game.h"

namespace game {

// Sees each of the computer's shots as it is fired, after its marking and the reading back of
// the dots: what a screen reader is told of it while the picture shows it so.
using ShotObserver = ai::ShotObserver;

// Both fields painted empty, the grids reset, the computer's fleet placed at random, the hit
// counters zero and no direction tried: the start of every game.
void SetUpNewGame(Game &game);

// The settings' OK: who moves first and how the computer searches.
void ApplySettings(Game &game, bool playerMovesFirst, model::Strategy strategy);

// The player's grid and the shots cleared, both fields painted empty ("Заново").
void ClearPlayerField(Game &game);

// "Автоматическая расстановка": the player's field cleared, the player's fleet placed at random
// (seeding the generator) and painted.
void PlaceFleetAutomatically(Game &game);

// A loaded layout becomes the player's fleet, painted on myField; after SetUpNewGame.
void TakeLoadedFleet(Game &game, const model::BorderedGrid &fleet);

// Places the ship of sizeIndex and orientation whose first cell lies under pixel (x, y) of
// myField, when it may lie there and one of its size is still to be placed by hand: painted,
// written into PlayerFleet and counted. Otherwise nothing changes. Returns whether it was
// placed.
bool PlaceShipByHand(Game &game, int x, int y, int sizeIndex, int orientation);

// The grid holds a ship part not yet hit (1 or more) at field cell (row, column).
bool IsIntactShipCell(int column, int row, const model::BorderedGrid &grid);

// "Играть", and the settings' OK after a load: the computer starts with a search and, when
// the player does not move first, takes its opening turn. The outcome holds its shots and the
// computer as the winner should they sink the whole fleet.
Outcome BeginBattle(Game &game, const ShotObserver &observer = {});

// The player's shot at the cell under pixel (x, y) of cField. A hit is counted, painted
// (SunkColor for a one-deck ship, else HitColor), recorded by negating the ComputerFleet cell,
// and every sunk ship of the computer's field is marked; the player shoots again. A miss, also
// at a cell already hit, paints a dot, writes no grid, and the computer takes its turn. When a
// side has won, the outcome names it (after a computer's win, its sunk ships are marked on
// myField). A position outside the picture is no shot: nothing is read or changed. observer,
// if given, sees each of the computer's shots as it is fired.
Outcome Shoot(Game &game, int x, int y, const ShotObserver &observer = {});

} // namespace game
