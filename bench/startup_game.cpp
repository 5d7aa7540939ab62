// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// The game's start-up: the program entry's own steps (ui::RunGame), ended once the window is
// active, has set the game up and painted it.
#include "first_paint.h"
#include "ui/program.h"

int main(int argc, char *argv[]) {
    return ui::RunGame(argc, argv, [](QWidget &fmBattle) {
        auto *quit = new bench::QuitWhenPainted(fmBattle);
        quit->setParent(&fmBattle);
        bench::EndAfterTenSeconds();
    });
}
