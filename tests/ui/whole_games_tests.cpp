// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// Whole games through the main window: settings, a fleet placed by hand with presses on the
// field, "Играть", shots until a winner, and the statistics file after each game.
#include "tests/support/window_driver.h"

#include "tests/support/board_fixture.h"
#include "tests/support/files.h"
#include "tests/support/game_checks.h"
#include "tests/support/headless_game.h"
#include "tests/support/test_classes.h"

#include "ai/opponent.h"
#include "model/placement.h"
#include "storage/placement_stats.h"

#include <QAbstractButton>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLabel>
#include <QMutex>
#include <QTest>
#include <QThreadPool>
#include <QWaitCondition>
#include <QtCore/private/qhooks_p.h>

#include <algorithm>
#include <thread>

namespace {

// Two legal fleets with ships of every size lying both ways, at the field's edges too.
const model::BorderedGrid kFleetA = fixture::Grid({
    "1...22...1",
    "..........",
    "4.3.....2.",
    "4.3..1..2.",
    "4.3.......",
    "4.....333.",
    "..........",
    "22.......1",
    "..........",
    "..........",
});
const model::BorderedGrid kFleetB = fixture::Grid({
    "..1......1",
    "3.........",
    "3..22..333",
    "3.........",
    "......2...",
    "1.....2...",
    "..........",
    "..22....1.",
    "..........",
    "......4444",
});

const QString kStats = QStringLiteral("f1.stt");

// The statistics file after finished games with these fleets, from no file: each game's
// layout added to the weights as the file's own arithmetic adds it, written by its own encoder.
QByteArray StatsAfter(const QList<model::BorderedGrid> &fleets) {
    model::StatsTable weights{};
    for (const model::BorderedGrid &fleet : fleets) {
        storage::AddLayoutToStats(weights, fleet);
    }
    return storage::EncodePlacementStats(weights);
}

// Each game of a window gets fleets of its own, the same at every run.
void RepeatableClock(WindowDriver &driver, std::uint64_t seed) {
    driver.setClock([seed, tick = std::uint64_t(0)]() mutable { return seed * 7919 + ++tick; });
}

bool ChooseSettings(WindowDriver &driver, bool playerFirst, model::Strategy strategy) {
    const bool ticked = driver.control<QAbstractButton>("cbF")->isChecked();
    return (ticked == playerFirst || driver.click("cbF")) &&
           driver.click(strategy == model::Strategy::Random ? "rbF" : "rbS");
}

// Presses every ship of the board onto the field, choosing its size and orientation with
// their buttons first; a one-deck ship takes either orientation. The pixel pressed moves
// around inside the first cell, its grid lines included.
void PlaceByHand(WindowDriver &driver, const model::BorderedGrid &board) {
    const QList<Ship> ships = Ships(board);
    for (int i = 0; i < ships.size(); ++i) {
        const Ship &ship = ships[i];
        const QByteArray size = "rb" + QByteArray::number(ship.size());
        const bool across = ship.size() > 1 ? ship.orientation == model::Horizontal : i % 2 == 0;
        QVERIFY(driver.click(size.constData()));
        QVERIFY(driver.click(across ? "rbG" : "rbV"));
        const int offset = (i * 7) % paint::kPitch;
        driver.pressMyField({paint::kPitch * ship[0].col + offset,
                             paint::kPitch * ship[0].row + paint::kCellInterior - offset});
        QCOMPARE(driver.state().PlacedShipCount, i + 1);
    }
    QCOMPARE(fixture::Text(driver.state().PlayerFleet), fixture::Text(board));
    QVERIFY(driver.widget("bbOK")->isEnabled());
}

// Shoots at the computer's field until the game ends. A winning player sinks every ship,
// with two shots at water early on so that the computer answers; a losing player fires at
// water only, over and over, until the computer has sunk the whole fleet.
void PlayToEnd(WindowDriver &driver, bool playerWins) {
    const model::GameState &state = driver.state();
    const model::BorderedGrid fleet = state.PlayerFleet;
    QList<paint::Cell> ships;
    QList<paint::Cell> water;
    for (int row = 0; row < model::kFieldSize; ++row) {
        for (int col = 0; col < model::kFieldSize; ++col) {
            (model::At(state.ComputerFleet, row, col) > 0 ? ships : water) << paint::Cell{row, col};
        }
    }
    QCOMPARE(ships.size(), model::kFleetCells); // the list is indexed below
    QList<paint::Cell> shots = playerWins ? ships : water;
    if (playerWins) {
        shots.insert(1, water[0]);
        shots.insert(4, water[1]);
    }
    const QWidget *cField = driver.widget("cField");
    int fired = 0;
    while (!cField->isHidden() && fired < 10 * model::kFieldSize * model::kFieldSize) {
        const int known = KnownCells(state);
        const paint::Cell cell = shots[fired % shots.size()];
        const bool miss = model::At(state.ComputerFleet, cell.row, cell.col) <= 0;
        driver.shootAt(cell);
        ++fired;
        QCOMPARE(state.PlayerFleet, fleet);
        QVERIFY(ShotMapAgreesWithFleet(state));
        // The computer answers every miss with at least one shot, unless the game is over.
        QVERIFY(!miss || KnownCells(state) > known || cField->isHidden());
    }
    QVERIFY(cField->isHidden());
    QVERIFY(driver.widget("myField")->isHidden());
    QVERIFY(driver.widget("pnLegend")->isHidden());
    QCOMPARE(state.PlayerHits, playerWins ? model::kFleetCells : 0);
    if (playerWins) {
        QCOMPARE(fired, shots.size());
        QVERIFY(state.ComputerHits < model::kFleetCells);
    } else {
        QCOMPARE(state.ComputerHits, model::kFleetCells);
    }
}

// Plays on to the end and checks the winner's box and the file written once it closed.
void FinishAndCheck(WindowDriver &driver, bool playerWins,
                    const QList<model::BorderedGrid> &fleets) {
    const QByteArray before = FileBytes(kStats);
    const bool existed = QFileInfo::exists(kStats);
    bool fileUntouchedDuringBox = false;
    driver.dialogs.messages.clear();
    driver.dialogs.onMessage = [&] {
        fileUntouchedDuringBox =
            QFileInfo::exists(kStats) == existed && FileBytes(kStats) == before;
    };
    PlayToEnd(driver, playerWins);
    driver.dialogs.onMessage = {};
    if (QTest::currentTestFailed()) {
        return;
    }
    const QString winner =
        playerWins ? driver.control<QLabel>("lbName")->text() : QStringLiteral("Компьютер");
    QCOMPARE(driver.dialogs.messages, QStringList{QStringLiteral("Победитель - ") + winner});
    QVERIFY(fileUntouchedDuringBox);
    QCOMPARE(FileBytes(kStats), StatsAfter(fleets));
    QVERIFY(driver.dialogs.errors.isEmpty());
}

// Every QObject made and not yet destroyed, in any thread, while one of these counts: Qt calls
// its hooks from each object's constructor and destructor, wherever the object hangs.
class LiveObjects {
public:
    LiveObjects()
        : add_(qtHookData[QHooks::AddQObject]), remove_(qtHookData[QHooks::RemoveQObject]) {
        gCounting = this;
        qtHookData[QHooks::AddQObject] = reinterpret_cast<quintptr>(&Made);
        qtHookData[QHooks::RemoveQObject] = reinterpret_cast<quintptr>(&Gone);
    }
    ~LiveObjects() {
        qtHookData[QHooks::AddQObject] = add_;
        qtHookData[QHooks::RemoveQObject] = remove_;
        gCounting = nullptr;
    }
    LiveObjects(const LiveObjects &) = delete;
    LiveObjects &operator=(const LiveObjects &) = delete;

    // Waits, the window's events held, until every object made on another thread is gone: a
    // file call's thread is still ending when its answer has come, and its QThread goes at its
    // exit, which under Wine comes late. False when they stay for a minute.
    bool otherThreadsEnded() {
        QMutexLocker lock(&mutex_);
        const QDeadlineTimer deadline(60'000);
        while (std::any_of(live_.cbegin(), live_.cend(), [](bool other) { return other; })) {
            if (!gone_.wait(&mutex_, deadline)) {
                return false;
            }
        }
        return true;
    }

    // The classes of those still alive, sorted, in one line.
    QString classNames() {
        const QMutexLocker lock(&mutex_);
        QStringList names;
        for (auto it = live_.cbegin(); it != live_.cend(); ++it) {
            names << QString::fromLatin1(it.key()->metaObject()->className());
        }
        names.sort();
        return names.join(QStringLiteral(", "));
    }

private:
    static void Made(QObject *object) {
        const QMutexLocker lock(&gCounting->mutex_);
        gCounting->live_.insert(object, std::this_thread::get_id() != gCounting->window_);
    }
    static void Gone(QObject *object) {
        const QMutexLocker lock(&gCounting->mutex_);
        gCounting->live_.remove(object);
        gCounting->gone_.wakeAll();
    }

    static inline LiveObjects *gCounting = nullptr; // the hooks take no context of their own
    quintptr add_;
    quintptr remove_;
    const std::thread::id window_ = std::this_thread::get_id();
    QMutex mutex_;
    QWaitCondition gone_;
    QHash<QObject *, bool> live_; // each made on another thread than the window's, or not
};

} // namespace

class WholeGamesTest : public QObject {
    Q_OBJECT

private slots:
    void fixturesAreLegalFleets();
    void twoGamesByHand_data();
    void twoGamesByHand();
    void savedLayoutLoadedAndPlayed_data();
    void savedLayoutLoadedAndPlayed();
    void abandonedBattleLeavesStatistics_data();
    void abandonedBattleLeavesStatistics();
    void headlessGamePlaysTheWindowsGame_data();
    void headlessGamePlaysTheWindowsGame();
    void gamesLeaveNoObjectsBehind();
};

void WholeGamesTest::fixturesAreLegalFleets() {
    QVERIFY(model::IsLegalFleet(kFleetA));
    QVERIFY(model::IsLegalFleet(kFleetB));
}

void WholeGamesTest::twoGamesByHand_data() {
    QTest::addColumn<bool>("playerFirst");
    QTest::addColumn<model::Strategy>("strategy");
    QTest::addColumn<bool>("playerWinsFirstGame");

    QTest::newRow("the player first, strategy 1") << true << model::Strategy::Random << true;
    QTest::newRow("the player first, strategy 2") << true << model::Strategy::Weighted << false;
    QTest::newRow("the computer first, strategy 1") << false << model::Strategy::Random << false;
    QTest::newRow("the computer first, strategy 2") << false << model::Strategy::Weighted << true;
}

// Two games in one window, the second after "Новая игра" with the other fleet and the other
// outcome: the file holds the first game's layout, then the sum of both.
void WholeGamesTest::twoGamesByHand() {
    QFETCH(bool, playerFirst);
    QFETCH(model::Strategy, strategy);
    QFETCH(bool, playerWinsFirstGame);
    WindowDriver driver(false);
    RepeatableClock(driver, int(strategy) * 2 + playerFirst);
    QVERIFY(driver.showAndActivate());
    const model::GameState &state = driver.state();
    driver.typeName(QStringLiteral("Вальдимон"));
    QVERIFY(ChooseSettings(driver, playerFirst, strategy));

    const QList<model::BorderedGrid> fleets = {kFleetA, kFleetB};
    for (int game = 0; game < fleets.size(); ++game) {
        if (game > 0) {
            QVERIFY(driver.choose("N1", "N2"));
        }
        QVERIFY(driver.click("bbOkSet"));
        QCOMPARE(state.PlayerMovesFirst, playerFirst);
        QCOMPARE(state.Strategy, strategy);
        PlaceByHand(driver, fleets[game]);
        if (QTest::currentTestFailed()) {
            return;
        }
        QVERIFY(driver.click("bbOK"));
        QCOMPARE(KnownCells(state) > 0, !playerFirst);
        FinishAndCheck(driver, playerWinsFirstGame == (game == 0), fleets.mid(0, game + 1));
        if (QTest::currentTestFailed()) {
            return;
        }
    }
}

void WholeGamesTest::savedLayoutLoadedAndPlayed_data() {
    QTest::addColumn<bool>("playerFirst");
    QTest::addColumn<model::Strategy>("strategy");
    QTest::addColumn<bool>("playerWins");

    QTest::newRow("the computer first, strategy 2, the computer wins")
        << false << model::Strategy::Weighted << false;
    QTest::newRow("the player first, strategy 1, the player wins")
        << true << model::Strategy::Random << true;
}

// A game played by hand, its layout saved after the end, loaded and played again without a
// placement phase: the file adds the same layout twice.
void WholeGamesTest::savedLayoutLoadedAndPlayed() {
    QFETCH(bool, playerFirst);
    QFETCH(model::Strategy, strategy);
    QFETCH(bool, playerWins);
    WindowDriver driver(false);
    RepeatableClock(driver, 10 + int(strategy));
    QVERIFY(driver.showAndActivate());
    const model::GameState &state = driver.state();
    QVERIFY(driver.click("bbOkSet"));
    PlaceByHand(driver, kFleetB);
    if (QTest::currentTestFailed()) {
        return;
    }
    QVERIFY(driver.click("bbOK"));
    FinishAndCheck(driver, !playerWins, {kFleetB});
    if (QTest::currentTestFailed()) {
        return;
    }

    driver.dialogs.fileAnswers << QStringLiteral("fleet.btl");
    QVERIFY(driver.choose("N1", "N6"));
    QCOMPARE(FileBytes(QStringLiteral("fleet.btl")), LayoutFile(kFleetB));
    driver.dialogs.fileAnswers << QStringLiteral("fleet.btl");
    QVERIFY(driver.choose("N1", "N3"));
    QVERIFY(driver.dialogs.errors.isEmpty());
    QCOMPARE(fixture::Text(state.PlayerFleet), fixture::Text(kFleetB));
    QVERIFY(!driver.widget("pnSet")->isHidden());

    QVERIFY(ChooseSettings(driver, playerFirst, strategy));
    QVERIFY(driver.click("bbOkSet"));
    QCOMPARE(state.Strategy, strategy);
    QCOMPARE(KnownCells(state) > 0, !playerFirst);
    QVERIFY(!driver.widget("cField")->isHidden() && driver.widget("cField")->isEnabled());
    FinishAndCheck(driver, playerWins, {kFleetB, kFleetB});
}

void WholeGamesTest::abandonedBattleLeavesStatistics_data() {
    QTest::addColumn<bool>("gameBefore");
    QTest::addColumn<bool>("byLoad");

    QTest::newRow("Новая игра, no finished game yet") << false << false;
    QTest::newRow("Новая игра after a finished game") << true << false;
    QTest::newRow("Загрузить игру after a finished game") << true << true;
}

// A battle left for a new game or a load, with hits on both sides, leaves the file as it
// was, and its layout never reaches the file later.
void WholeGamesTest::abandonedBattleLeavesStatistics() {
    QFETCH(bool, gameBefore);
    QFETCH(bool, byLoad);
    WindowDriver driver(false);
    RepeatableClock(driver, 20 + gameBefore + 2 * byLoad);
    QVERIFY(driver.showAndActivate());
    const model::GameState &state = driver.state();
    QFile layout(QStringLiteral("b.btl"));
    QVERIFY(layout.open(QIODevice::WriteOnly));
    layout.write(LayoutFile(kFleetB));
    layout.close();

    QList<model::BorderedGrid> finished;
    if (gameBefore) {
        QVERIFY(driver.click("bbOkSet"));
        PlaceByHand(driver, kFleetB);
        QVERIFY(driver.click("bbOK"));
        FinishAndCheck(driver, true, {kFleetB});
        finished << kFleetB;
        QVERIFY(driver.choose("N1", "N2"));
    }
    if (QTest::currentTestFailed()) {
        return;
    }
    const QByteArray before = FileBytes(kStats);
    QCOMPARE(QFileInfo::exists(kStats), gameBefore);

    // The abandoned battle: the computer has hit and the player has hit.
    QVERIFY(driver.click("cbF"));
    QVERIFY(driver.click("bbOkSet"));
    PlaceByHand(driver, kFleetA);
    QVERIFY(driver.click("bbOK"));
    for (int cell = 0; cell < 100 && state.ComputerHits == 0; ++cell) {
        if (model::At(state.ComputerFleet, cell / 10, cell % 10) == 0) {
            driver.shootAt({cell / 10, cell % 10});
        }
    }
    QVERIFY(state.ComputerHits > 0);
    QVERIFY(!driver.widget("cField")->isHidden());
    for (const Ship &ship : Ships(state.ComputerFleet)) {
        driver.shootAt(ship.front());
    }
    QVERIFY(state.PlayerHits > 0);
    QVERIFY(state.PlayerHits < model::kFleetCells);

    if (byLoad) {
        driver.dialogs.fileAnswers << QStringLiteral("b.btl");
        QVERIFY(driver.choose("N1", "N3"));
        QCOMPARE(fixture::Text(state.PlayerFleet), fixture::Text(kFleetB));
    } else {
        QVERIFY(driver.choose("N1", "N2"));
    }
    QCOMPARE(QFileInfo::exists(kStats), gameBefore);
    QCOMPARE(FileBytes(kStats), before);
    QCOMPARE(state.PlayerHits + state.ComputerHits, 0);

    QVERIFY(driver.click("bbOkSet"));
    if (!byLoad) {
        PlaceByHand(driver, kFleetB);
        QVERIFY(driver.click("bbOK"));
    }
    FinishAndCheck(driver, false, finished << kFleetB);
}

// The soak's headless game, started with the window's clock, is the window's game: the same
// state and pictures after "Играть", and after every press at water, which the window and the
// headless game both hand to the game's shot call.
void WholeGamesTest::headlessGamePlaysTheWindowsGame_data() {
    QTest::addColumn<bool>("byHand");
    QTest::addColumn<model::Strategy>("strategy");
    QTest::newRow("automatic placement, strategy 1") << false << model::Strategy::Random;
    QTest::newRow("placed by hand, strategy 2") << true << model::Strategy::Weighted;
}

void WholeGamesTest::headlessGamePlaysTheWindowsGame() {
    QFETCH(bool, byHand);
    QFETCH(model::Strategy, strategy);
    constexpr std::uint64_t kClock = 4242;
    WindowDriver driver(false);
    driver.setClock([] { return kClock; });
    QVERIFY(driver.showAndActivate());
    QVERIFY(ChooseSettings(driver, true, strategy));
    QVERIFY(driver.click("bbOkSet"));
    if (byHand) {
        PlaceByHand(driver, kFleetA);
    } else {
        QVERIFY(driver.click("Auto"));
    }
    QVERIFY(driver.click("bbOK"));
    fixture::HeadlessGame game;
    if (byHand) {
        fixture::StartHandPlacedGame(game, kFleetA, strategy, {}, kClock);
    } else {
        fixture::StartRandomFleetGame(game, strategy, {}, kClock);
    }

    const model::GameState &window = driver.state();
    const auto same = [&] {
        model::Random windowRng = window.Rng;
        model::Random headlessRng = game.state.Rng;
        return window.PlayerFleet == game.state.PlayerFleet &&
               window.ShotMap == game.state.ShotMap && window.AiMode == game.state.AiMode &&
               window.Strategy == game.state.Strategy &&
               window.ComputerHits == game.state.ComputerHits &&
               windowRng.below(1 << 30) == headlessRng.below(1 << 30) &&
               driver.window().myFieldPicture().image() == game.myField.image() &&
               driver.window().cFieldPicture().image() == game.cField.image();
    };
    QVERIFY(same());
    // Misses at the computer's water, each answered by a turn, until the computer has won.
    for (int row = 0; row < model::kFieldSize && window.ComputerHits < model::kFleetCells; ++row) {
        for (int col = 0; col < model::kFieldSize && window.ComputerHits < model::kFleetCells;
             ++col) {
            if (model::At(window.ComputerFleet, row, col) != 0) {
                continue;
            }
            driver.shootAt({row, col});
            const QPoint at = WindowDriver::CellPixel({row, col});
            game::Shoot(game, at.x(), at.y());
            if (window.ComputerHits < model::kFleetCells) {
                QVERIFY2(same(),
                         qPrintable(QStringLiteral("after the miss at (%1,%2)").arg(row).arg(col)));
            }
        }
    }
    QCOMPARE(window.ComputerHits, model::kFleetCells);
    QCOMPARE(window.ShotMap, game.state.ShotMap);
    QVERIFY(driver.window().myFieldPicture().image() == game.myField.image());
}

// An evening holds no more objects than its first game made: whatever a later game makes, in
// the window or anywhere else, its file calls included, is gone once "Новая игра" has set up
// the next one.
void WholeGamesTest::gamesLeaveNoObjectsBehind() {
    WindowDriver driver;
    const auto play = [&] {
        if (!driver.startBattleWithRandomFleet()) {
            return false;
        }
        PlayToEnd(driver, false);
        return !QTest::currentTestFailed() && driver.choose("N1", "N2");
    };
    QVERIFY(play()); // makes what the window keeps for the run
    LiveObjects live;
    QVERIFY(play());
    QVERIFY(play());
    // Qt's painting pool keeps its threads a while after their work; they are not a game's.
    QThreadPool::globalInstance()->waitForDone();
    QVERIFY(live.otherThreadsEnded());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(live.classNames(), QString());
    QVERIFY(driver.dialogs.errors.isEmpty());
}

KRAMBOL_TEST_MAIN(WholeGamesTest)
#include "whole_games_tests.moc"
