// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// The floor for start-up: an empty main window of the game's size with a title and one menu,
// shown until it is active and painted.
#include "first_paint.h"

#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Крамбол"));
    window.menuBar()->addMenu(QStringLiteral("Игра"));
    window.setGeometry(188, 112, 738, 478);
    return bench::ShowUntilPainted(window);
}
