// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// The game's start-up: its window built and shown as the program entry does, until it is active,
// has set the game up and painted it.
#include "bench/first_paint.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/application.h"
#include "ui/dialogs.h"

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    ui::PrepareApplication(app);
    ui::QtDialogs dialogs;
    ui::TfmBattle fmBattle(dialogs);
    ui::TForm2 Form2;
    return bench::ShowUntilPainted(fmBattle);
}
