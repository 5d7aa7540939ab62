// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// The program entry: the main window, the second form that is never shown, the message loop.
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/application.h"
#include "ui/dialogs.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    ui::PrepareApplication(app);
    ui::QtDialogs dialogs;
    ui::TfmBattle fmBattle(dialogs);
    ui::TForm2 Form2;
    fmBattle.show();
    // Without a window manager nothing else would give the window the focus.
    fmBattle.activateWindow();
    return app.exec();
}
