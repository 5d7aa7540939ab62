// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// The floor for start-up with the game's text: the empty window of startup_bare in the game's
// window font, with the game's menu bar and, as plain labels, the captions the game shows at
// its first paint, each in its control's font and box. No game, no pictures, no handlers: what
// the game takes beyond this is its own.
#include "first_paint.h"
#include "ui/fonts.h"

#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QRect>

namespace {

struct Caption {
    const char *text; // UTF-8
    const QString &family;
    int pixelHeight;
    bool bold;
    QRect box; // in the client area, below the menu bar
};

// The settings panel's captions (the panel stands at 264, 40), and the names above the fields
// beside it (the fields panel stands at 24, 25).
const Caption kCaptions[] = {
    {"Игрок1", ui::kComicFamily, 21, false, {40, 49, 68, 29}},
    {"Компьютер", ui::kComicFamily, 21, false, {592, 49, 115, 29}},
    {"Настройки", ui::kComicFamily, 21, false, {320, 64, 107, 29}},
    {"Делать первый ход", ui::kSansFamily, 16, true, {272, 104, 193, 41}},
    {"Выбор Стратегии", ui::kSansFamily, 13, true, {272, 160, 201, 17}},
    {"Стратегия 1", ui::kSansFamily, 13, false, {288, 184, 113, 17}},
    {"Стратегия 2", ui::kSansFamily, 13, false, {288, 216, 113, 17}},
    {"Ваше имя:", ui::kSansFamily, 16, false, {288, 282, 153, 19}},
    {"Игрок1", ui::kComicFamily, 16, false, {288, 304, 153, 31}},
    {"OK", ui::kSansFamily, 11, false, {320, 344, 105, 33}},
};

} // namespace

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    ui::InstallFontSubstitutes();
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Крамбол"));
    window.setFont(ui::WindowFont(ui::kSansFamily, 11));
    auto *client = new QWidget(&window);
    window.setCentralWidget(client);
    for (const Caption &caption : kCaptions) {
        auto *label = new QLabel(QString::fromUtf8(caption.text), client);
        label->setFont(ui::WindowFont(caption.family, caption.pixelHeight, caption.bold));
        label->setGeometry(caption.box);
    }
    window.menuBar()->addMenu(QStringLiteral("Игра"));
    window.menuBar()->addMenu(QStringLiteral("Авторы"));
    window.setGeometry(188, 112, 738, 478);
    return bench::ShowUntilPainted(window);
}
