// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// How long the window takes to answer the player: each measured iteration is one handler run
// through the real controls (a click on a button or menu item, a mouse release on the
// computer's field) of the game's window, shown offscreen in a temporary current directory.
// Every other step, such as getting a battle ready, happens with the timer paused. One
// iteration per repetition, so the median printed is the median of single handler runs.
#include "model/board.h"
#include "model/fleet_check.h"
#include "paint/colors.h"
#include "paint/geometry.h"
#include "ui/Unit1.h"
#include "ui/dialogs.h"

#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int kRepetitions = 200;

using model::Ship;
using paint::Cell;

// Boxes close at once; file dialogs are cancelled.
class InstantDialogs : public ui::Dialogs {
public:
    int boxes = 0;
    void showMessage(QWidget *, const QString &) override { ++boxes; }
    void showError(QWidget *, const QString &text) override {
        ++boxes;
        std::fprintf(stderr, "handler_bench: error box: %s\n", qPrintable(text));
    }
    QString openFileName(QWidget *, const QString &) override { return {}; }
    QString saveFileName(QWidget *, const QString &) override { return {}; }
};

class Harness {
public:
    Harness() : previousDirectory_(QDir::currentPath()) {
        QDir::setCurrent(dir_.path()); // the statistics file is read and written here
        window_ = std::make_unique<ui::TfmBattle>(dialogs_);
        window_->show();
        window_->activateWindow();
        if (!QTest::qWaitForWindowActive(window_.get())) {
            std::fputs("handler_bench: the window was not activated\n", stderr);
            std::exit(1);
        }
    }
    ~Harness() {
        window_.reset();
        QDir::setCurrent(previousDirectory_);
    }

    const model::GameState &state() const { return window_->state(); }

    // A left click, as the player gives it: only on a button that is shown and enabled.
    bool click(const char *name) {
        auto *button = window_->findChild<QAbstractButton *>(QString::fromLatin1(name));
        if (button == nullptr || !button->isVisible() || !button->isEnabled()) {
            return false;
        }
        button->click();
        return true;
    }
    void chooseNewGame() { window_->findChild<QAction *>(QStringLiteral("N2"))->trigger(); }

    // The press goes first, untimed: the field answers the release.
    void pressOnCField(Cell cell) { QTest::mousePress(cField(), Qt::LeftButton, {}, at(cell)); }
    void releaseOnCField(Cell cell) { QTest::mouseRelease(cField(), Qt::LeftButton, {}, at(cell)); }

    // Settings with the given first move, a random fleet, "Играть".
    bool startBattle(bool playerFirst) {
        return toPlacement(playerFirst) && click("Auto") && click("bbOK");
    }
    bool toPlacement(bool playerFirst = true) {
        chooseNewGame();
        window_->findChild<QCheckBox *>(QStringLiteral("cbF"))->setChecked(playerFirst);
        return click("bbOkSet");
    }
    // The battle phase: the computer's field takes shots.
    bool inBattle() const { return cField()->isVisible() && cField()->isEnabled(); }
    // Repaints and whatever else the last handler left for the event loop.
    void settle() { QCoreApplication::processEvents(); }

    // A cell of the computer's field that is water and still shows none of the player's dots.
    bool freshWater(Cell &cell) const {
        for (int r = 0; r < model::kFieldSize; ++r) {
            for (int c = 0; c < model::kFieldSize; ++c) {
                const QPoint p = at({r, c});
                if (model::At(state().ComputerFleet, r, c) == 0 &&
                    window_->cFieldPicture().pixel(p.x(), p.y()) == paint::WaterColor) {
                    cell = {r, c};
                    return true;
                }
            }
        }
        return false;
    }

private:
    static QPoint at(Cell cell) {
        return {paint::CellCentre(cell.col), paint::CellCentre(cell.row)};
    }
    QWidget *cField() const { return window_->findChild<QWidget *>(QStringLiteral("cField")); }

    QTemporaryDir dir_;
    QString previousDirectory_;
    InstantDialogs dialogs_;
    std::unique_ptr<ui::TfmBattle> window_;
};

// The window did not do what the player asked: no figure would mean anything.
[[noreturn]] void Fail(const char *what) {
    std::fprintf(stderr, "handler_bench: %s\n", what);
    std::exit(1);
}

int KnownCells(const model::GameState &state) {
    int known = 0;
    for (int r = 0; r < model::kFieldSize; ++r) {
        for (int c = 0; c < model::kFieldSize; ++c) {
            known += model::At(state.ShotMap, r, c) != 0;
        }
    }
    return known;
}

// The player misses; the computer answers with its whole turn, until it misses too. A new
// battle begins, untimed, before the computer could win in its turn. With repainted, the
// time also covers painting the changed fields, as the event loop does right after.
void MissAndComputerTurn(benchmark::State &bench, Harness &h, bool repainted) {
    for (auto _ : bench) {
        bench.PauseTiming();
        h.settle();
        Cell cell{};
        if (!h.inBattle() || h.state().ComputerHits > model::kFleetCells - 5 ||
            !h.freshWater(cell)) {
            if (!h.startBattle(true) || !h.freshWater(cell)) {
                Fail("no battle to shoot in");
            }
        }
        const int knownBefore = KnownCells(h.state());
        h.pressOnCField(cell);
        bench.ResumeTiming();
        h.releaseOnCField(cell);
        if (repainted) {
            h.settle();
        }
        bench.PauseTiming();
        if (KnownCells(h.state()) <= knownBefore) {
            Fail("the computer did not answer the miss");
        }
        bench.ResumeTiming();
    }
}

// The shot that sinks the biggest ship still untouched, its other cells hit untimed before.
// The last ship is never sunk, so no shot here ends the game.
void HitThatSinks(benchmark::State &bench, Harness &h) {
    for (auto _ : bench) {
        bench.PauseTiming();
        h.settle();
        std::vector<Ship> intact;
        for (const Ship &ship : model::FleetShips(h.state().ComputerFleet)) {
            if (model::At(h.state().ComputerFleet, ship[0].row, ship[0].col) > 0) {
                intact.push_back(ship);
            }
        }
        if (!h.inBattle() || intact.size() < 2) {
            if (!h.startBattle(true)) {
                Fail("no battle to shoot in");
            }
            intact = model::FleetShips(h.state().ComputerFleet);
        }
        const Ship ship =
            *std::max_element(intact.begin(), intact.end(),
                              [](const Ship &a, const Ship &b) { return a.size() < b.size(); });
        for (int i = 0; i + 1 < ship.size(); ++i) {
            h.pressOnCField(ship[i]);
            h.releaseOnCField(ship[i]);
        }
        const int hitsBefore = h.state().PlayerHits;
        h.pressOnCField(ship.back());
        h.settle();
        bench.ResumeTiming();
        h.releaseOnCField(ship.back());
        bench.PauseTiming();
        if (h.state().PlayerHits != hitsBefore + 1 ||
            model::At(h.state().ComputerFleet, ship.back().row, ship.back().col) >= 0) {
            Fail("the last cell of the ship was not hit");
        }
        bench.ResumeTiming();
    }
}

// "Новая игра" from the battle phase.
void NewGame(benchmark::State &bench, Harness &h) {
    for (auto _ : bench) {
        bench.PauseTiming();
        if (!h.startBattle(true)) {
            Fail("no battle to leave");
        }
        h.settle();
        bench.ResumeTiming();
        h.chooseNewGame();
    }
}

// "Автоматическая расстановка" on an empty field, emptied untimed by "Заново".
void AutoPlacement(benchmark::State &bench, Harness &h) {
    if (!h.toPlacement()) {
        Fail("no placement phase");
    }
    for (auto _ : bench) {
        bench.PauseTiming();
        const bool ready = h.click("bbRe");
        h.settle();
        bench.ResumeTiming();
        if (!ready || !h.click("Auto")) {
            Fail("the button could not be clicked");
        }
    }
}

// "Играть" with a complete fleet; when the computer moves first, its opening turn is part of it.
void Play(benchmark::State &bench, Harness &h, bool playerFirst) {
    for (auto _ : bench) {
        bench.PauseTiming();
        const bool ready = h.toPlacement(playerFirst) && h.click("Auto");
        h.settle();
        bench.ResumeTiming();
        if (!ready || !h.click("bbOK")) {
            Fail("the button could not be clicked");
        }
    }
}

double Max(const std::vector<double> &v) {
    return *std::max_element(v.begin(), v.end());
}

void Register(const char *name, const std::function<void(benchmark::State &)> &run) {
    benchmark::RegisterBenchmark(name, [run](benchmark::State &bench) { run(bench); })
        ->Iterations(1)
        ->Repetitions(kRepetitions)
        ->ReportAggregatesOnly(true)
        ->ComputeStatistics("max", Max)
        ->UseRealTime()
        ->Unit(benchmark::kMicrosecond);
}

} // namespace

int main(int argc, char **argv) {
    // Headless unless told otherwise.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    Harness h;
    Register("BM_Handler_MissAndComputerTurn",
             [&h](benchmark::State &b) { MissAndComputerTurn(b, h, false); });
    Register("BM_Handler_MissAndComputerTurn/repainted",
             [&h](benchmark::State &b) { MissAndComputerTurn(b, h, true); });
    Register("BM_Handler_HitThatSinks", [&h](benchmark::State &b) { HitThatSinks(b, h); });
    Register("BM_Handler_NewGame", [&h](benchmark::State &b) { NewGame(b, h); });
    Register("BM_Handler_AutoPlacement", [&h](benchmark::State &b) { AutoPlacement(b, h); });
    Register("BM_Handler_Play/player_first", [&h](benchmark::State &b) { Play(b, h, true); });
    Register("BM_Handler_Play/computer_first", [&h](benchmark::State &b) { Play(b, h, false); });
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
