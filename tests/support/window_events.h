// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// Events a player can give the whole window, drawn from a source of choices: presses and
// releases on and around both fields, buttons, menu items with their file dialogs answered,
// keys, names typed. After every event WindowInvariants checks the window. The monkey draws
// its choices from a seeded generator, the window fuzzer from its input's bytes; both play
// through WindowEvents, so a new control is one edit here.
//
// Each run gets a new window in a new temporary folder holding the same files (MakeFiles) and
// the same clock, so the same choices replay the same run.
#pragma once

#include "tests/support/window_invariants.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <memory>

// Where the choices come from: byte() gives 0 .. 255, forever.
class EventChoices {
public:
    virtual ~EventChoices() = default;
    virtual int byte() = 0;
    // Whether the choices are used up; a run stops there.
    virtual bool exhausted() const { return false; }
    // 0 .. n - 1 from one byte, or from two above 256.
    int below(int n) { return (n <= 256 ? byte() : byte() << 8 | byte()) % n; }
};

// The kinds of "f1.stt" a run may start with.
enum class Stats {
    None,
    Table,
    LinkToTable,
    LinkToNone,
    Folder,
    Pipe,
    LinkToPipe,
    TableInLockedFolder,
    NoneInLockedFolder,
    Kinds
};

// The kinds of event, in the order a choice picks them.
enum class Event {
    ShotAtCell,    // a left click on a cell of the computer's field
    PlaceAtCell,   // a left click on a cell of the player's field, size and orientation as set
    PressAnywhere, // any button at any pixel on or around a field, released there or anywhere
    Button,        // a click on one of the buttons, if the player can see and use it
    MenuItem,      // clicked in its menu or triggered, its dialog answered
    Key,           // Enter, Alt+З, Tab, Space or Esc
    Name,          // a name typed into the name field, if shown
    DoubleClick,   // on or around the player's field
    ShotAtShip,    // at a cell of a computer's ship still afloat, as a player who found it
    PlaceShip,     // a size picked, sometimes an orientation, then a cell of the player's field
    LoadLayout,    // "load.btl" written anew, legal or damaged in one of many ways, and loaded
    Kinds
};

// How often each kind of event comes: a choice below the sum of the weights picks one.
struct EventMix {
    std::array<int, int(Event::Kinds)> weights{};
    // While a fleet is being placed by hand, the percentage of events that place a ship.
    int placingPercent = 0;
    // Names the file dialogs may answer with beyond the files MakeFiles makes.
    QStringList moreAnswers;
};

class WindowEvents {
public:
    // label names the run in a fault's report; clockSeed seeds every random fleet of it.
    WindowEvents(EventChoices &choices, const EventMix &mix, std::uint64_t clockSeed, Stats stats,
                 QString label);
    ~WindowEvents();

    // Gives up to maxEvents events; on a fault returns its report, otherwise an empty string.
    QString play(int maxEvents);

    const WindowInvariants &invariants() const { return *invariants_; }
    // The events given so far, as a fault's report lists them.
    QString logText() const { return log_.join(QLatin1Char(' ')); }
    int fleetsByHand() const { return fleetsByHand_; }
    int restarts() const { return restarts_; }

private:
    void startWindow();
    QString event();
    QString onField(const char *name, QPoint at, Qt::MouseButton button, bool dragged);
    QString clickButton(const char *name);
    QString menuItem();
    // The item, its dialog answered as told, clicked in its menu or triggered.
    QString choose(const char *item, const QString &answered, bool trigger);
    QString answer(const char *item);
    QString key();
    QString shotAtShip();
    QString placeShip();
    QString loadLayout();
    QString fault(int index, const QString &what) const;

    bool placing() const;
    QWindow *window() { return driver_->window().windowHandle(); }
    QPoint inWindow(const char *name, QPoint at) {
        return driver_->widget(name)->mapTo(&driver_->window(), at);
    }
    // A pixel of a field or a little around it.
    QPoint around(const char *name);

    EventChoices &choices_;
    const EventMix mix_;
    const std::uint64_t clockSeed_;
    const Stats stats_;
    const QString label_;
    std::uint64_t ticks_ = 0;
    std::unique_ptr<WindowDriver> driver_;
    std::unique_ptr<WindowInvariants> invariants_;
    QStringList log_;
    int fleetsByHand_ = 0;
    int restarts_ = 0;
};
