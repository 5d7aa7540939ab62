// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// The program entry: the main window, the second form that is never shown, the message loop.
#include "paint/colors.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/dialogs.h"

#include <QApplication>
#include <QIcon>
#include <QPainter>
#include <QPixmap>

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

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Крамбол"));
    QApplication::setWindowIcon(AppIcon());
    ui::QtDialogs dialogs;
    ui::TfmBattle fmBattle(dialogs);
    ui::TForm2 Form2;
    fmBattle.show();
    // Without a window manager nothing else would give the window the focus.
    fmBattle.activateWindow();
    return app.exec();
}
