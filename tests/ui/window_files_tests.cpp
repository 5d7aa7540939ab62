// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// Layout files saved and loaded through the menu, and the statistics file.
#include "window_tests.h"

#include "model/placement.h"
#include "paint/painting.h"
#include "tests/support/files.h"
#include "tests/support/game_checks.h"
#include "ui/application.h"
#include "ui/file_work.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QTimer>
#include <QtEndian>

#include <condition_variable>
#include <cstring>
#include <mutex>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

void FileTests::savedLayoutLoadsAndPlays_data() {
    QTest::addColumn<bool>("playerFirst");
    QTest::newRow("the player first") << true;
    QTest::newRow("the computer first") << false;
}

// Saves a layout twice, first with no battle and then during one, loads the second file back and
// plays on from it. Each data row runs the whole path again and differs only in who opens the
// battle.
void FileTests::savedLayoutLoadsAndPlays() {
    QFETCH(bool, playerFirst);
    WindowDriver driver;
    const model::GameState &state = driver.state();
    // Before any battle there is no layout: the file is empty.
    driver.dialogs.fileAnswers << QStringLiteral("none.btl");
    QVERIFY(driver.choose("N1", "N6"));
    // Existence is checked on its own because an empty QByteArray compares equal to a null one, so
    // the contents alone need not tell an empty file from a missing one.
    QVERIFY(QFileInfo::exists(QStringLiteral("none.btl")));
    QCOMPARE(FileBytes(QStringLiteral("none.btl")), QByteArray());

    QVERIFY(RunSteps(driver, QStringLiteral("ok;auto;play")));
    // A copy, unlike state, which is a reference to the live game: the fleet has to outlast the
    // load to be compared with what comes back.
    const model::BorderedGrid fleet = state.PlayerFleet;
    QCOMPARE(driver.window().layoutText().size(), 230);
    driver.dialogs.fileAnswers << QStringLiteral("fleet.btl");
    QVERIFY(driver.choose("N1", "N6"));
    QCOMPARE(FileBytes(QStringLiteral("fleet.btl")), driver.window().layoutText());
    // The hit leaves the battle in a state that differs from a fresh one, so the zero hits checked
    // after the load show that loading resets the count.
    driver.shootAt(ShipOfSize(state.ComputerFleet, 4).front());

    driver.dialogs.fileAnswers << QStringLiteral("fleet.btl");
    QVERIFY(driver.choose("N1", "N3"));
    const QString filter = QStringLiteral("Файлы сохранений (*.btl)");
    // One entry for each file dialog so far: two saves and one load, all with the same filter.
    QCOMPARE(driver.dialogs.filters, QStringList({filter, filter, filter}));
    QVERIFY(driver.dialogs.errors.isEmpty());
    QVERIFY(!state.ManualPlacement);
    QCOMPARE(state.PlayerFleet, fleet);
    QCOMPARE(state.PlayerHits, 0);
    QCOMPARE(state.PlayerShipsToPlace, (model::ShipCounters{4, 3, 2, 1}));
    QVERIFY(model::IsLegalFleet(state.ComputerFleet));
    // Only the player's field gets a fleet painted on it. The computer's expected picture stays
    // blank, so a load that gave away enemy ships would fail here.
    EmptyFields expected;
    paint::PaintFleet(state, expected.myField);
    QCOMPARE(driver.window().myFieldPicture().image(), expected.myField.image());
    QCOMPARE(driver.window().cFieldPicture().image(), expected.cField.image());
    QCOMPARE(driver.describe(),
             QStringLiteral("pnSet=shown Panel3=hidden bbOK=hidden bbRe=hidden "
                            "Auto=hidden,disabled myField=shown,disabled cField=shown,disabled "
                            "pnLegend=hidden pnMes=hidden rb=1111* lbMes='Ваш ход!' "
                            "lbName='Игрок1'"));

    if (!playerFirst) {
        QVERIFY(driver.click("cbF"));
    }
    QVERIFY(driver.click("bbOkSet"));
    // The battle starts at once, without the legend and the message panel.
    QCOMPARE(driver.describe(),
             QStringLiteral("pnSet=hidden Panel3=hidden bbOK=hidden bbRe=hidden "
                            "Auto=hidden,disabled myField=shown cField=shown pnLegend=hidden "
                            "pnMes=hidden rb=1111* lbMes='Ваш ход!' lbName='Игрок1'"));
    // When the computer opens, it has already shot by the time the battle screen is up, so some
    // cells are known. When the player opens, none are.
    QCOMPARE(KnownCells(state) > 0, !playerFirst);

    // The fleet loaded is the fleet played: a press places nothing, also where the selected
    // four-deck ship would fit, when this random fleet leaves it a place (often it leaves
    // none; then any water cell).
    paint::Cell target{-1, -1};
    // A cell where the ship fits always overwrites the target, so the last such cell wins. A water
    // cell is taken only while the target is still unset, so the first one serves as a fallback.
    // Note the argument order: CanPlaceShip takes the column first, At takes the row first.
    for (int row = 0; row < model::kFieldSize; ++row) {
        for (int col = 0; col < model::kFieldSize; ++col) {
            if (model::CanPlaceShip(col, row, 3, model::Vertical, state.PlayerFleet) ||
                (target.row < 0 && model::At(state.PlayerFleet, row, col) == 0)) {
                target = {row, col};
            }
        }
    }
    QVERIFY(target.row >= 0);
    // The deep copy owns its pixels, so whatever the press paints on the field cannot reach the
    // picture it is compared with.
    const QImage before = driver.window().myFieldPicture().image().copy();
    driver.pressMyField(WindowDriver::CellPixel(target));
    QCOMPARE(state.PlayerFleet, fleet);
    QCOMPARE(state.PlacedShipCount, 0);
    QCOMPARE(driver.window().myFieldPicture().image(), before);

    driver.shootAt(ShipOfSize(state.ComputerFleet, 4).front());
    QCOMPARE(state.PlayerHits, 1);
}

// Each row describes what stands at the chosen name, whether an error box is due and whether that
// box must name the file. Rows about bad contents expect no name, while rows about the file itself
// expect one.
void FileTests::refusedLoadChangesNothing_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("content"); // null: no file of that name, unless made
    QTest::addColumn<QString>("made");       // what stands at the name instead of a file
    QTest::addColumn<bool>("reported");
    QTest::addColumn<bool>("namesFile");

    model::BorderedGrid touching = kLegalBoard;
    // One extra deck placed against an existing ship: the text still parses, so only the fleet
    // rules can refuse it.
    model::At(touching, 1, 4) = 1;
    model::BorderedGrid short9 = kLegalBoard;
    // Emptying this cell takes away a whole ship, which leaves nine of the ten that 4 + 3 + 2 + 1
    // asks for, with the rest still legally placed.
    model::At(short9, 4, 9) = 0;
    QByteArray letter = LayoutFile(kLegalBoard);
    // Swaps a single byte, so the length stays that of a good file and only the parsing of that
    // token can fail.
    letter.replace(3, 1, "x");
    const QString a = QStringLiteral("a.btl");

    QTest::newRow("a token that is no number") << a << letter << QString() << true << false;
    QTest::newRow("touching ships") << a << LayoutFile(touching) << QString() << true << false;
    QTest::newRow("nine ships") << a << LayoutFile(short9) << QString() << true << false;
    // QByteArray("") is empty but not null, and the test creates a file only for non-null content.
    // A plain QByteArray() here would turn this row into a second missing file.
    QTest::newRow("the empty file") << a << QByteArray("") << QString() << true << false;
    // The file starts with a legal layout and goes on with 1,048,576 spaces, so it passes 1 MiB by
    // the length of the layout. Its size is the reason to refuse it, not the board.
    QTest::newRow("over 1 MiB") << a << LayoutFile(kLegalBoard) + QByteArray(1 << 20, ' ')
                                << QString() << true << true;
    QTest::newRow("no such file") << QStringLiteral("missing.btl") << QByteArray() << QString()
                                  << true << true;
    QTest::newRow("a folder") << a << QByteArray() << QStringLiteral("folder") << true << true;
#ifdef Q_OS_UNIX
    QTest::newRow("a pipe without a writer")
        << a << QByteArray() << QStringLiteral("pipe") << true << true;
#endif
    // An empty name is the answer of a cancelled dialog. Nothing was asked for, so no error is
    // expected either.
    QTest::newRow("dialog cancelled") << QString() << QByteArray() << QString() << false << false;
}

// Starts a battle and fires one shot, so there is something to lose, records state, controls, text
// and pictures, then tries the load and compares all of them again.
void FileTests::refusedLoadChangesNothing() {
    QFETCH(QString, fileName);
    QFETCH(QByteArray, content);
    QFETCH(QString, made);
    QFETCH(bool, reported);
    QFETCH(bool, namesFile);
    WindowDriver driver;
    if (!content.isNull()) {
        // The file object lives only in this block. Its destructor flushes and closes it, so the
        // full content is on disk before the load.
        QFile file(fileName);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    } else if (made == QLatin1String("folder")) {
        QVERIFY(QDir().mkdir(fileName));
    } else if (made == QLatin1String("pipe")) {
#ifdef Q_OS_UNIX
        // Opening a pipe for reading normally blocks until a writer appears, and here none ever
        // does, so the load has to report it without waiting for one.
        QCOMPARE(::mkfifo(QFile::encodeName(fileName).constData(), 0600), 0);
#endif
    }
    QVERIFY(RunSteps(driver, QStringLiteral("ok;auto;play")));
    driver.shootAt(ShipOfSize(driver.state().ComputerFleet, 4).front());
    // Taken by value, since the driver hands out a reference to the live state. A reference here
    // would compare the state with itself.
    const model::GameState before = driver.state();
    const QString controls = driver.describe();
    const QByteArray layout = driver.window().layoutText();
    const QImage myField = driver.window().myFieldPicture().image().copy();
    const QImage cField = driver.window().cFieldPicture().image().copy();

    driver.dialogs.fileAnswers << fileName;
    QVERIFY(driver.choose("N1", "N3"));
    QCOMPARE(driver.dialogs.errors.size(), reported ? 1 : 0);
    if (reported) {
        // Trouble with the file itself names it; every box is a few lines at most.
        const QString &error = driver.dialogs.errors.constFirst();
        // Compared for equality, so it checks both ways: the name must appear for trouble with the
        // file and must be absent for trouble with its contents.
        QCOMPARE(error.contains(QStringLiteral("«%1»").arg(fileName)), namesFile);
        QVERIFY2(error.size() < 300, qPrintable(error));
    }
    const model::GameState &after = driver.state();
    QCOMPARE(after.PlayerFleet, before.PlayerFleet);
    QCOMPARE(after.ComputerFleet, before.ComputerFleet);
    QCOMPARE(after.ShotMap, before.ShotMap);
    QCOMPARE(after.ManualPlacement, before.ManualPlacement);
    QCOMPARE(after.PlayerHits, before.PlayerHits);
    QCOMPARE(driver.describe(), controls);
    QCOMPARE(driver.window().layoutText(), layout);
    QCOMPARE(driver.window().myFieldPicture().image(), myField);
    QCOMPARE(driver.window().cFieldPicture().image(), cField);
}

// Plays a game to its end and rebuilds the expected file byte by byte: one 8-byte double per cell
// of the player's fleet, row by row, with a cell value of 3 stored as 0.3.
void FileTests::statsFileAfterFinishedGame() {
    WindowDriver driver;
    QVERIFY(!QFileInfo::exists(QStringLiteral("f1.stt")));
    QVERIFY(RunSteps(driver, QStringLiteral("ok;auto;play;sink")));
    QByteArray expected;
    // Literals rather than a product, because the bytes are compared exactly: 3 * 0.1 in doubles
    // differs from 0.3 in the last bit. The cell value is the index, so it must stay within 0 to
    // 4.
    constexpr double kTenths[] = {0.0, 0.1, 0.2, 0.3, 0.4};
    for (int row = 0; row < model::kFieldSize; ++row) {
        for (int col = 0; col < model::kFieldSize; ++col) {
            const double weight = kTenths[model::At(driver.state().PlayerFleet, row, col)];
            quint64 bits = 0;
            std::memcpy(&bits, &weight, sizeof bits);
            // The file is little-endian whatever the host is, so the expected bits are converted
            // before they are appended.
            bits = qToLittleEndian(bits);
            expected.append(reinterpret_cast<const char *>(&bits), sizeof bits);
        }
    }
    QCOMPARE(FileBytes(QStringLiteral("f1.stt")), expected);
}

void FileTests::unreadableStatsReportedStartUpGoesOn_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    QTest::newRow("one byte short")
        << QStringLiteral("short") << QStringLiteral("Read beyond end of file");
#ifdef Q_OS_UNIX
    QTest::newRow("a pipe without a writer")
        << QStringLiteral("pipe")
        << QStringLiteral("Файл статистики «f1.stt» не прочитан: это не обычный файл, а "
                          "именованный канал.");
#endif
#ifdef Q_OS_LINUX
    // Another game rewriting it at that moment: not damaged, and not to be deleted.
    QTest::newRow("held by another game")
        << QStringLiteral("held")
        << QStringLiteral("Файл статистики «f1.stt» не прочитан: он занят другой программой.");
#endif
}

void FileTests::unreadableStatsReportedStartUpGoesOn() {
    QFETCH(QString, kind);
    QFETCH(QString, message);
    // Declared outside the callback so that the descriptor stays open while the window starts.
    // Closing it would drop the lock and the file would be readable again.
    int holder = -1;
    // The file is made in the callback handed to the constructor because it has to be in place
    // when start-up reads it. After construction it would be too late.
    WindowDriver driver(true, [&kind, &holder] {
        if (kind == QLatin1String("pipe")) {
#ifdef Q_OS_UNIX
            ::mkfifo("f1.stt", 0600);
#endif
            return;
        }
        QFile file(QStringLiteral("f1.stt"));
        if (file.open(QIODevice::WriteOnly)) {
            // The held file gets its full 800 bytes, so the lock is the only obstacle to reading
            // it. The short one gets 799.
            file.write(QByteArray(kind == QLatin1String("held") ? 800 : 799, '\0'));
        }
#ifdef Q_OS_LINUX
        if (kind == QLatin1String("held")) { // locked as a game rewriting it in place locks it
            holder = ::open("f1.stt", O_RDWR | O_CLOEXEC);
            // An open file description lock conflicts with other opens of the file even within
            // this process, whereas a classic F_SETLK lock would not. The braces zero the rest:
            // l_pid must be 0 for this kind of lock, and l_len 0 reaches to the end of the file.
            struct flock lock {};
            lock.l_type = F_WRLCK;
            lock.l_whence = SEEK_SET;
            ::fcntl(holder, F_OFD_SETLK, &lock);
        }
#endif
    });
#ifdef Q_OS_UNIX
    ::close(holder);
#endif
    QCOMPARE(driver.dialogs.errors, QStringList{message});
    QCOMPARE(driver.describe(), kAtCreation);
    QVERIFY(driver.state().ManualPlacement);
    QVERIFY(model::IsLegalFleet(driver.state().ComputerFleet));
    const EmptyFields empty;
    QCOMPARE(driver.window().myFieldPicture().image(), empty.myField.image());
    QCOMPARE(driver.window().cFieldPicture().image(), empty.cField.image());
    QVERIFY(driver.startBattleWithRandomFleet());
}

void FileTests::failedStatsWriteReportedGameStillOver() {
    // A directory in the file's place reads as no file, and cannot be written.
    WindowDriver driver(true, [] { QDir().mkdir(QStringLiteral("f1.stt")); });
    QVERIFY(driver.dialogs.errors.isEmpty());
    QVERIFY(RunSteps(driver, QStringLiteral("ok;auto;play;sink")));
    // The winner is still announced, and the failed write adds exactly one error beside it.
    QCOMPARE(driver.dialogs.messages, QStringList{QStringLiteral("Победитель - Игрок1")});
    QCOMPARE(driver.dialogs.errors.size(), 1);
    QVERIFY(driver.widget("myField")->isHidden());
    QVERIFY(driver.widget("cField")->isHidden());
    // The program goes on: a new game can be played.
    QVERIFY(RunSteps(driver, QStringLiteral("new;ok;auto;play")));
}

// The game ignores the signal a file size limit raises: a statistics file that cannot grow is a
// full disk, and the program goes on.
void FileTests::fileSizeLimitIsDiskFull() {
#ifndef Q_OS_UNIX
    QSKIP("file size limits are a Unix matter");
#else
    // Has to come before the limit is reached: by default SIGXFSZ ends the process, and the test
    // run with it.
    ui::PrepareApplication(*qApp);
    WindowDriver driver;
    QVERIFY(RunSteps(driver, QStringLiteral("ok;auto;play")));
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit limit = saved;
    // 500 bytes is less than the 800 of a statistics file, so the write fails partway. Only the
    // soft limit is lowered, since an unprivileged process could not raise the hard one again.
    limit.rlim_cur = 500;
    setrlimit(RLIMIT_FSIZE, &limit);
    QVERIFY(RunSteps(driver, QStringLiteral("sink")));
    // The limit covers every file this process writes, so it is in force only while the game is
    // being finished.
    setrlimit(RLIMIT_FSIZE, &saved);
    QCOMPARE(driver.dialogs.errors, QStringList{QStringLiteral("Disk full")});
    QVERIFY(driver.widget("myField")->isHidden());
    QVERIFY(!QFileInfo::exists(QStringLiteral("f1.stt"))); // the new file never replaced anything
#endif
}

// A file call that does not come back: meanwhile the window paints and takes no shot; then it
// says the file does not answer and the game goes on. The same file is refused until the call
// is back, and saved again after.
void FileTests::hungFileLeavesTheWindowAlive() {
    WindowDriver driver;
    const model::GameState &state = driver.state();
    QVERIFY(RunSteps(driver, QStringLiteral("ok;auto;play")));
    const QString name = QStringLiteral("hung.btl");
    ui::FileWork &files = driver.window().fileWork();
    std::mutex mutex;
    std::condition_variable answer;
    bool answered = false;
    // The hook blocks until the test sets answered much later, so it has to run on a thread other
    // than the window's. Only the open step waits. Once answered is true the predicate lets later
    // opens through at once, which the last save relies on.
    files.setStepHook([&](storage::FileStep step) {
        if (step == storage::FileStep::Open) {
            std::unique_lock lock(mutex);
            answer.wait(lock, [&] { return answered; });
        }
        return 0;
    });
    // Counts paint events on their way to the window. Returning false passes each event on, so the
    // window still paints itself.
    struct PaintCount : QObject {
        int paints = 0;
        bool eventFilter(QObject *, QEvent *event) override {
            paints += event->type() == QEvent::Paint;
            return false;
        }
    } count;
    const paint::Cell ship = ShipOfSize(state.ComputerFleet, 4).front();
    int waits = 0;
    // Replaces the clock with the test's own condition: runOut, which ends the wait, is called
    // only after a paint has been seen and a shot has been tried.
    files.setPatience([&](QObject &, std::function<void()> runOut) {
        ++waits;
        driver.window().installEventFilter(&count);
        driver.window().update();
        auto *poll = new QTimer(&driver.window());
        // Holds poll and runOut by value because the patience callback returns before the timer
        // first fires. The other captures are locals of the test.
        QObject::connect(poll, &QTimer::timeout, poll, [&, poll, runOut] {
            if (count.paints == 0) {
                return; // painted once the loop comes to it
            }
            // The timer is still emitting the signal being handled, so it is deleted later rather
            // than here.
            poll->deleteLater();
            // Fired before runOut, so that the shot falls inside the wait and has to be ignored.
            driver.shootAt(ship);
            runOut();
        });
        poll->start(0);
    });

    driver.dialogs.fileAnswers << name;
    QVERIFY(driver.choose("N1", "N6"));
    driver.window().removeEventFilter(&count);
    const QString notAnswering = QStringLiteral("Файл «hung.btl» не отвечает.");
    QCOMPARE(driver.dialogs.errors, QStringList{notAnswering});
    QVERIFY(count.paints > 0);
    QCOMPARE(state.PlayerHits, 0); // the shot while the window waited was not taken
    driver.shootAt(ship);
    QCOMPARE(state.PlayerHits, 1);

    driver.dialogs.fileAnswers << name;
    QVERIFY(driver.choose("N1", "N6"));
    QCOMPARE(driver.dialogs.errors, QStringList({notAnswering, notAnswering}));
    QCOMPARE(waits, 1); // refused at once, not started again

    {
        // The flag changes under the mutex, so the waiting thread cannot check it, miss the
        // notification and then sleep for good. The block ends before the notification, which
        // leaves the mutex free for the woken thread.
        const std::lock_guard lock(mutex);
        answered = true;
    }
    answer.notify_all();
    while (files.busy(name)) {
        // Sleeps until an event arrives instead of spinning, and lets the window's thread handle
        // the end of the call.
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    // This patience never calls runOut, so a slow machine cannot make the last save count as
    // unanswered.
    files.setPatience([](QObject &, std::function<void()>) {});
    driver.dialogs.fileAnswers << name;
    QVERIFY(driver.choose("N1", "N6"));
    // Still the two earlier errors: the third save added none, and the file now holds the current
    // layout.
    QCOMPARE(driver.dialogs.errors.size(), 2);
    QCOMPARE(FileBytes(name), driver.window().layoutText());
}
