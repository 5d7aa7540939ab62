// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
#include "ui/program.h"

#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/application.h"
#include "ui/dialogs.h"

#include <QApplication>

namespace ui {

int RunGame(int &argc, char **argv, const std::function<void(QWidget &fmBattle)> &beforeShow) {
    QApplication app(argc, argv);
    PrepareApplication(app);
    QtDialogs dialogs;
    TfmBattle fmBattle(dialogs);
    TForm2 Form2;
    if (beforeShow) {
        beforeShow(fmBattle);
    }
    fmBattle.show();
    // Without a window manager nothing else would give the window the focus.
    fmBattle.activateWindow();
    return QApplication::exec();
}

} // namespace ui
