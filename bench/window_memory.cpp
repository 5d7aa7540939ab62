// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// The game's memory over a long evening: plays games one after the other through the real
// window and its real boxes, as a player with the mouse would (settings OK, "Автоматическая
// расстановка", "Играть", then the computer's field cell by cell until a side wins, "Новая
// игра"), each winner's box closed with Enter. Prints the resident size (VmRSS) after the games
// chosen (with its anonymous, file and shared parts) and the process's threads (Qt's pool for
// painting grows with the work it is given), and fails when a box was not closed by Enter or a
// game did not end.
//
//   window_memory [GAMES]        (300 by default; the platform is the one Qt is given)
#include "ui/Unit1.h"
#include "ui/application.h"
#include "ui/dialogs.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <set>

namespace {

// A size in KiB, or a count, from the process's status, as the kernel counts it.
long StatusKiB(const char *field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field)) {
            return line.mid(int(qstrlen(field))).trimmed().split(' ').constFirst().toLong();
        }
    }
    return -1;
}

bool Click(QWidget &window, const char *name) {
    auto *button = window.findChild<QPushButton *>(QString::fromLatin1(name));
    if (button == nullptr || !button->isVisible() || !button->isEnabled()) {
        return false;
    }
    QTest::mouseClick(button, Qt::LeftButton);
    return true;
}

// One game to its end; false when it did not end.
bool PlayGame(ui::TfmBattle &window) {
    if (!Click(window, "bbOkSet") || !Click(window, "Auto") || !Click(window, "bbOK")) {
        return false;
    }
    auto *field = window.findChild<QWidget *>(QStringLiteral("cField"));
    for (int cell = 0; cell < 100 && field->isVisible(); ++cell) {
        const QPoint at(21 * (cell % 10) + 10, 21 * (cell / 10) + 10);
        QTest::mousePress(field, Qt::LeftButton, {}, at);
        QTest::mouseRelease(field, Qt::LeftButton, {}, at);
    }
    if (field->isVisible()) {
        return false;
    }
    window.findChild<QAction *>(QStringLiteral("N2"))->trigger();
    return true;
}

} // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    ui::PrepareApplication(app);
    const int games = argc > 1 ? std::atoi(argv[1]) : 300;
    QTemporaryDir dir; // the statistics file is written here
    QDir::setCurrent(dir.path());
    ui::QtDialogs dialogs;
    ui::TfmBattle window(dialogs);
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window)) {
        std::fprintf(stderr, "window_memory: the window was not activated\n");
        return 1;
    }
    // The winner's box, once it is open and has the focus, gets Enter.
    int boxes = 0;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (box != nullptr && box->isVisible() && QApplication::focusWidget() != nullptr &&
            QApplication::focusWidget()->window() == box) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            boxes += box->isVisible() ? 0 : 1;
        }
    });
    closer.start(1);
    const std::set<int> shown{1, 2, 10, 50, 100, 200, 300, 500, 1000, games};
    const auto print = [](int game) {
        std::printf("%4d  %6ld  %6ld  %6ld  %6ld  %7ld\n", game, StatusKiB("VmRSS:"),
                    StatusKiB("RssAnon:"), StatusKiB("RssFile:"), StatusKiB("RssShmem:"),
                    StatusKiB("Threads:"));
        std::fflush(stdout);
    };
    std::printf("game   VmRSS RssAnon RssFile RssShmem (KiB) threads\n");
    print(0);
    for (int game = 1; game <= games; ++game) {
        if (!PlayGame(window)) {
            std::fprintf(stderr, "window_memory: game %d did not end\n", game);
            return 1;
        }
        if (shown.count(game) != 0) {
            print(game);
        }
    }
    if (boxes != games) {
        std::fprintf(stderr, "window_memory: %d boxes closed by Enter in %d games\n", boxes, games);
        return 1;
    }
    return 0;
}
