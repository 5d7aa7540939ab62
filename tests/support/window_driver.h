// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// A main window in a temporary current directory, driven through real mouse and key events,
// with its boxes and dialogs answered by FakeDialogs.
#pragma once

#include "model/board.h"
#include "model/fleet_check.h"
#include "model/random.h"
#include "paint/field_picture.h"
#include "paint/geometry.h"
#include "tests/support/fake_dialogs.h"
#include "ui/Unit1.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>

class QWidget;

using model::Ship;

class WindowDriver {
public:
    // Shows the window and waits for its first activation unless told not to. beforeWindow
    // runs in the temporary directory before the window exists.
    explicit WindowDriver(bool show = true, const std::function<void()> &beforeWindow = {});
    ~WindowDriver();

    // Shows the window and waits for its first activation, which starts the game.
    bool showAndActivate();
    // Closes the window and opens a new one in the same directory, as a new run of the
    // program would; shown unless told not to.
    void reopen(bool show = true);
    // The clock that seeds the window's generator at every random fleet: with a clock of the
    // test's own the same events give the same games. Set it before the first activation.
    void setClock(model::Random::Clock clock);

    ui::TfmBattle &window() { return *window_; }
    const model::GameState &state() const { return window_->state(); }
    QString directory() const { return dir_.path(); }

    template <typename Widget> Widget *control(const char *name) const {
        return window_->findChild<Widget *>(QString::fromLatin1(name));
    }
    QWidget *widget(const char *name) const { return control<QWidget>(name); }

    // A left click on a visible, enabled button; false when the player could not click it.
    bool click(const char *name);
    // Opens the menu by a click on its title and clicks the item.
    bool choose(const char *menu, const char *item);
    // Enter, or another key, to the widget that has the keyboard focus.
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Replaces the text of the name edit by typing.
    void typeName(const QString &name);

    void pressMyField(QPoint at, Qt::MouseButton button = Qt::LeftButton);
    // A release on cField after a press on it; at may lie outside the picture.
    void releaseCField(QPoint at, Qt::MouseButton button = Qt::LeftButton);
    void shootAt(paint::Cell cell) { releaseCField(CellPixel(cell)); }

    // Settings OK, "Автоматическая расстановка", "Играть".
    bool startBattleWithRandomFleet();

    // Visibility and enabled state of the controls that carry the phase, in one line.
    QString describe() const;

    static QPoint CellPixel(paint::Cell cell) {
        return {paint::InteriorStart(cell.col) + 9, paint::InteriorStart(cell.row) + 9};
    }

    FakeDialogs dialogs; // outlives the window, which refers to it

private:
    QTemporaryDir dir_;
    QString previousDirectory_;
    std::unique_ptr<ui::TfmBattle> window_;
};

// Both pictures as DrawEmptyFields leaves them.
struct EmptyFields {
    EmptyFields();
    paint::FieldPicture myField;
    paint::FieldPicture cField;
};

// A layout file of the board, as the game writes it.
QByteArray LayoutFile(const model::BorderedGrid &grid);
// Every ship of a legal fleet (cells 1 .. 4, or hit -1 .. -4), each from its first cell, as
// model::FleetShips finds them; none for a grid that is no whole fleet.
QList<Ship> Ships(const model::BorderedGrid &grid);
// The cells inside the field that touch the ship at a side or a corner.
QList<paint::Cell> Ring(const Ship &ship);
