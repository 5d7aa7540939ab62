// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
#include "tests/support/window_driver.h"

#include "model/fleet_check.h"
#include "paint/painting.h"
#include "storage/layout_text.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QTest>
#include <algorithm>

#include <utility>

// Runs one main window inside a temporary current directory and feeds it synthetic mouse and key
// events, with free helpers below that build and inspect fleets. Controls are looked up by object
// name in the current window, so a pointer taken before reopen() dangles after it. click() and
// choose() return false when a control is absent, whereas the typing, field and describe methods
// need theirs to exist. The current directory belongs to the whole process, so drivers alive
// together must be destroyed in reverse order.
WindowDriver::WindowDriver(bool show, const std::function<void()> &beforeWindow)
    : previousDirectory_(QDir::currentPath()) {
    QDir::setCurrent(dir_.path());
    if (beforeWindow) {
        beforeWindow();
    }
    window_ = std::make_unique<ui::TfmBattle>(dialogs);
    if (show) {
        showAndActivate();
    }
}

bool WindowDriver::showAndActivate() {
    window_->show();
    window_->activateWindow();
    // Runs the event loop until activation or a timeout. The constructor and reopen() drop the
    // result, so there the warning is the only sign of failure.
    if (!QTest::qWaitForWindowActive(window_.get())) {
        qWarning("the window was not activated");
        return false;
    }
    return true;
}

void WindowDriver::reopen(bool show) {
    // Destroyed first because the assignment below would otherwise build the new window while the
    // old one still used the same dialogs and directory.
    window_.reset();
    window_ = std::make_unique<ui::TfmBattle>(dialogs);
    if (show) {
        showAndActivate();
    }
}

// Acts on the present window, so call it again after reopen().
void WindowDriver::setClock(model::Random::Clock clock) {
    window_->random().setClock(std::move(clock));
}

WindowDriver::~WindowDriver() {
    // The window closes while relative names still point into the temporary directory. Leaving
    // that directory comes next, before dir_ removes it.
    window_.reset();
    QDir::setCurrent(previousDirectory_);
}

bool WindowDriver::click(const char *name) {
    auto *button = control<QAbstractButton>(name);
    if (button == nullptr || !button->isVisible() || !button->isEnabled()) {
        return false;
    }
    // Near the left end: on the indicator of a check box or radio button.
    const int middle = button->height() / 2;
    // The event goes straight to the button, so a panel lying over it does not intercept the
    // click. A button 20 pixels high is clicked at (10, 10), whatever its width.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(middle, middle));
    return true;
}

bool WindowDriver::choose(const char *menuName, const char *item) {
    QMenuBar *bar = window_->menuBar();
    auto *menu = control<QMenu>(menuName);
    auto *action = control<QAction>(item);
    if (menu == nullptr || action == nullptr) {
        return false;
    }
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    if (!QTest::qWaitFor([menu] { return menu->isVisible(); })) {
        return false;
    }
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    // A menu closes once an item takes the click; one still open means nothing was chosen.
    return !menu->isVisible();
}

void WindowDriver::key(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QWidget *focus = QApplication::focusWidget();
    // keyClick knows ASCII keys only; a letter key's code is its capital's.
    const bool letter = key > 0xFF && key < 0x10000;
    // Key 0x0417 sends the text "з". Special keys such as Tab lie above 0xFFFF and, like ASCII
    // keys, go with empty text.
    const QString text = letter ? QString(QChar(key).toLower())
                         : key == Qt::Key_Return || key == Qt::Key_Enter ? QStringLiteral("\r")
                                                                         : QString();
    QTest::sendKeyEvent(QTest::Click, focus != nullptr ? focus : window_.get(), key, text,
                        modifiers);
}

void WindowDriver::typeName(const QString &name) {
    auto *edit = control<QLineEdit>("leName");
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Backspace);
    for (const QChar letter : name) {
        // keyClicks takes Latin-1 only; a Cyrillic letter's key code is its capital.
        const auto code = Qt::Key(letter.toUpper().unicode());
        QTest::sendKeyEvent(QTest::Press, edit, code, QString(letter), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, edit, code, QString(letter), Qt::NoModifier);
    }
}

void WindowDriver::pressMyField(QPoint at, Qt::MouseButton button) {
    QWidget *field = widget("myField");
    // QTest reads the null point (0, 0) as the widget's centre, so that corner pixel cannot be
    // pressed this way.
    QTest::mousePress(field, button, {}, at);
    QTest::mouseRelease(field, button, {}, at);
}

void WindowDriver::releaseCField(QPoint at, Qt::MouseButton button) {
    QWidget *field = widget("cField");
    QTest::mousePress(field, button, {}, QPoint(100, 100));
    QTest::mouseRelease(field, button, {}, at);
}

bool WindowDriver::startBattleWithRandomFleet() {
    // Stops at the first button that cannot be clicked.
    return click("bbOkSet") && click("Auto") && click("bbOK");
}

QString WindowDriver::describe() const {
    QStringList parts;
    for (const char *name :
         {"pnSet", "Panel3", "bbOK", "bbRe", "Auto", "myField", "cField", "pnLegend", "pnMes"}) {
        const QWidget *w = widget(name);
        // isHidden() reads the widget's own flag, so a child of a hidden panel can still say
        // "shown"; isEnabled() does take disabled parents into account.
        parts << QString::fromLatin1(name) + QLatin1Char('=') +
                     QLatin1String(w->isHidden() ? "hidden" : "shown") +
                     QLatin1String(w->isEnabled() ? "" : ",disabled");
    }
    QString sizes = QStringLiteral("rb=");
    for (const char *name : {"rb1", "rb2", "rb3", "rb4"}) {
        const auto *button = control<QRadioButton>(name);
        // "rb=01*11" means rb1 is disabled and rb2 is checked.
        sizes += QLatin1Char(button->isEnabled() ? '1' : '0');
        if (button->isChecked()) {
            sizes += QLatin1Char('*');
        }
    }
    parts << sizes;
    parts << QStringLiteral("lbMes='%1'").arg(control<QLabel>("lbMes")->text());
    parts << QStringLiteral("lbName='%1'").arg(control<QLabel>("lbName")->text());
    return parts.join(QLatin1Char(' '));
}

EmptyFields::EmptyFields()
    : myField(paint::kPictureWidth, paint::kMyFieldHeight),
      cField(paint::kPictureWidth, paint::kCFieldHeight) {
    paint::DrawEmptyFields(myField, cField);
}

QByteArray LayoutFile(const model::BorderedGrid &grid) {
    model::GameState state;
    state.PlayerFleet = grid;
    return storage::WriteLayoutText(state);
}

QList<Ship> Ships(const model::BorderedGrid &grid) {
    QList<Ship> ships;
    for (const Ship &ship : model::FleetShips(grid)) {
        ships << ship;
    }
    return ships;
}

QList<paint::Cell> Ring(const Ship &ship) {
    QList<paint::Cell> ring;
    // Scanning only the field's own cells keeps the ring on the board: a one-cell ship at (0, 0)
    // yields (0, 1), (1, 0) and (1, 1).
    for (int row = 0; row < model::kFieldSize; ++row) {
        for (int col = 0; col < model::kFieldSize; ++col) {
            const paint::Cell cell{row, col};
            bool touches = false;
            for (const paint::Cell &part : ship) {
                touches |= std::abs(part.row - row) <= 1 && std::abs(part.col - col) <= 1;
            }
            // The ship's own cells also pass the distance test, so they are excluded here.
            if (touches && std::find(ship.begin(), ship.end(), cell) == ship.end()) {
                ring << cell;
            }
        }
    }
    return ring;
}
