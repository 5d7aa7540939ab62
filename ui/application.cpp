// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
#include "ui/application.h"

#include "paint/colors.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QPainter>
#include <QPixmap>
#include <QTranslator>

namespace ui {

namespace {

QColor ToQColor(paint::Color color) {
    return {paint::Red(color), paint::Green(color), paint::Blue(color)};
}

// A small field with a ship on it and one hit.
QIcon AppIcon() {
    QPixmap pixmap(32, 32);
    pixmap.fill(ToQColor(paint::WaterColor));
    QPainter painter(&pixmap);
    painter.setPen(ToQColor(paint::GridColor));
    painter.drawRect(0, 0, 31, 31);
    painter.fillRect(6, 13, 20, 7, ToQColor(paint::ShipColor));
    painter.fillRect(20, 13, 6, 7, ToQColor(paint::SunkColor));
    return QIcon(pixmap);
}

} // namespace

void PrepareApplication(QApplication &app) {
    QApplication::setApplicationDisplayName(QStringLiteral("Крамбол"));
    QApplication::setWindowIcon(AppIcon());
    auto *translator = new QTranslator(&app);
    if (translator->load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(translator);
    }
}

} // namespace ui
