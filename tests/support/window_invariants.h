// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// What must hold of a window driven by any events: its grids, counters, fleets and statistics
// file make sense after every event, and its boxes and file dialogs did what the event asked.
// Shared by the monkey and the window fuzzer, which tell it what each event answers its
// dialogs with and then ask for the checks.
#pragma once

#include "tests/support/window_driver.h"

#include "tests/support/files.h"

#include "model/board.h"
#include "storage/placement_stats.h"

#include <QByteArray>
#include <QString>

#include <optional>

// What "f1.stt" holds when the window starts, and whether updating it can succeed.
struct StatsStart {
    model::StatsTable table{}; // the weights the file holds: zeros where there is none
    bool fileThere = false;    // a table to read, through a link too
    bool updatesFail = false;  // the path names no regular file, or none can be made there
};

class WindowInvariants {
public:
    // The driver's window must be new; "f1.stt" is not there unless told otherwise.
    explicit WindowInvariants(WindowDriver &driver, const StatsStart &stats = {});

    // Before every event, and before what it expects is told: what its boxes are counted
    // from.
    void beforeEvent();
    // The event answers the open dialog with fileName (empty for a cancel); true when the
    // load must take the file. Call it before the event: a refused load changes nothing.
    bool expectLoad(const QString &fileName);
    // The event answers the save dialog with fileName; the save must fail when told so.
    // Call it before the event.
    void expectSave(const QString &fileName, bool fails);
    // The event opens "Информация".
    void expectInfo();

    // After the event, before a closed window is opened again: what its dialogs did, and the
    // winner's box with the statistics it adds.
    QString checkStep();
    // A window opened again after "Выход": it has no battle.
    void windowReopened();
    // After every event and at the start: the state of the game makes sense. A report of
    // the first fault, or an empty string.
    QString check();

    int gamesFinished() const { return gamesFinished_; }
    int playerWins() const { return playerWins_; }
    int battlesBegun() const { return battlesBegun_; }
    int loadsAccepted() const { return loadsAccepted_; }
    int loadsRefused() const { return loadsRefused_; }

private:
    // What a refused step must leave as it was.
    struct Snapshot {
        model::BorderedGrid playerFleet;
        model::BorderedGrid computerFleet;
        model::BorderedGrid shotMap;
        bool manualPlacement;
        int playerHits;
        int computerHits;
        QString controls;
        QByteArray layout;

        explicit Snapshot(WindowDriver &driver);
        bool operator==(const Snapshot &) const = default;
    };
    // What the file system shows at a path: whether it is a link and to what, and whether
    // what it names (through the link) exists and is a regular file.
    struct PathShape {
        bool link = false;
        QString linkTarget;
        bool exists = false;
        bool regular = false;
        bool operator==(const PathShape &) const = default;
    };
    static PathShape ShapeOf(const QString &name);

    QString checkSave() const;

    // Where the game stands, as the controls show it.
    struct Phase {
        bool battle = false;       // the computer's field takes shots
        bool over = false;         // the fields are hidden: a side has won
        bool beforeBattle = false; // settings or placement
    };
    Phase phase() const;

    // The checks check() runs, each a report of its fault or an empty string.
    QString checkNoRealModalBox();
    QString checkPlayerFleet();
    QString checkComputerFleet();
    QString checkShotMap();
    QString checkShipCounters();
    QString checkCountersInRange();
    QString checkBattleKeepsFleet();
    QString checkStatsFile();
    QString checkWeightsInMemory();

    WindowDriver &driver_;

    // What the last event expects of its dialogs.
    enum class Expect { Nothing, Load, Save, Info } expect_ = Expect::Nothing;
    std::optional<model::BorderedGrid> loadable_;
    bool saveFails_ = false;
    QString fileName_;
    QByteArray fileBefore_;
    PathShape shapeBefore_;
    std::optional<Snapshot> before_;
    int errorsBefore_ = 0;
    int messagesBefore_ = 0;

    const PathShape statsShapeBefore_;
    const bool updatesFail_;

    // The fleet of the battle under way or just ended, from its first moment.
    std::optional<model::BorderedGrid> battleFleet_;
    bool battleWon_ = false;
    model::StatsTable stats_{};
    bool statsWritten_ = false;

    int gamesFinished_ = 0;
    int playerWins_ = 0;
    int battlesBegun_ = 0;
    int loadsAccepted_ = 0;
    int loadsRefused_ = 0;
};

// Drops the offscreen platform's notes on what it cannot do: thousands of those lines would
// hide what matters. Call it once, before the first window.
void QuietPlatformNotes();
