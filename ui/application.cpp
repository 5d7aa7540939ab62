// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
#include "ui/application.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <csignal>

namespace ui {

void PrepareApplication(QApplication &app) {
    QApplication::setApplicationDisplayName(QStringLiteral("Крамбол"));
    // The icon installed for the desktop's menu, built into the program so that the window has
    // it also where the game is not installed.
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/krambol/krambol.png")));
    // Lets a Wayland compositor find the menu entry, and with it the icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("krambol"));
    auto *translator = new QTranslator(&app);
    if (translator->load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(translator);
    }
#ifdef SIGXFSZ
    // A file size limit would end the game at the end of a game or a save; ignored, it makes the
    // write fail, which the game reports like a full disk.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}

} // namespace ui
