// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
#include "ui/application.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <csignal>

#ifdef __GLIBC__
#include <malloc.h>
#endif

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
#ifdef __GLIBC__
    // A group frame paints through a picture of its own size, up to some 210 KiB, made and freed
    // at each paint. glibc maps a block that large and gives it back, but the first one freed
    // raises its threshold for mapping past that size: the next pictures come from the heap,
    // whose top grows a step once what the games keep has filled its gaps, and is never given
    // back. At glibc's own default, fixed, every picture is mapped and given back.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
#ifdef SIGXFSZ
    // A file size limit would end the game at the end of a game or a save; ignored, it makes the
    // write fail, which the game reports like a full disk.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}

} // namespace ui
