// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// A monkey over the whole window: presses and releases on and around both fields, clicks on
// the buttons a player can reach, every menu item, keys, names typed, and file dialogs
// answered with good, damaged and missing files. After every event the game's grids,
// counters, fleets and statistics file must still make sense.
//
// KRAMBOL_MONKEY_SEED and KRAMBOL_MONKEY_EVENTS replace the seed and the number of events;
// the same seed gives the same events and the same games, so a failure can be replayed.
#include "window_invariants.h"

#include "model/placement.h"
#include "tests/support/test_classes.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QWindow>

#include <array>
#include <optional>
#include <random>

namespace {

constexpr std::uint32_t kDefaultSeed = 20260514;
constexpr int kDefaultEvents = 20000;

long long EnvironmentNumber(const char *name, long long fallback) {
    bool ok = false;
    const long long value = qEnvironmentVariable(name).toLongLong(&ok);
    return ok ? value : fallback;
}

const QList<const char *> kButtons = {"bbOkSet", "bbOK", "bbRe", "Auto", "rb1", "rb2", "rb3",
                                      "rb4",     "rbV",  "rbG",  "rbF",  "rbS", "cbF"};
const QStringList kNames = {QString(),
                            QStringLiteral("Вася"),
                            QStringLiteral("Игрок1"),
                            QStringLiteral("ёЁ й"),
                            QStringLiteral("<b>&amp;</b>"),
                            QStringLiteral("Капитан Очень Длинное Имя Для Этой Метки 1234567890")};

class Monkey {
public:
    Monkey(std::uint32_t seed, int events) : seed_(seed), events_(events), rng_(seed) {}

    // Runs the events; on a fault returns its report, otherwise an empty string.
    QString run();

    const WindowInvariants &invariants() const { return *invariants_; }
    int fleetsByHand() const { return fleetsByHand_; }
    int restarts() const { return restarts_; }
    qint64 slowestMs() const { return slowestMs_; }
    QString slowest() const { return slowest_; }

private:
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    bool chance(int percent) { return below(100) < percent; }

    void startWindow();
    QString event();
    QString mouseOnField(const char *name);
    QString clickButton(const QList<const char *> &names = kButtons);
    QString menuItem();
    QString key();
    QString loadAnswer();
    QString saveAnswer();
    QByteArray layoutBytes();
    QString fault(int index, const QString &what) const;

    QWindow *window() { return driver_->window().windowHandle(); }
    QPoint inWindow(const QWidget *w, QPoint at) { return w->mapTo(&driver_->window(), at); }

    const std::uint32_t seed_;
    const int events_;
    std::mt19937 rng_;
    std::uint64_t ticks_ = 0;
    std::unique_ptr<WindowDriver> driver_;
    QStringList log_;

    std::unique_ptr<WindowInvariants> invariants_;
    int fleetsByHand_ = 0;
    int placedBefore_ = 0;
    int restarts_ = 0;
    int aim_ = 30; // how often the player's shot goes at a ship, drawn for every battle
    qint64 slowestMs_ = 0;
    QString slowest_;
};

void Monkey::startWindow() {
    // Every random fleet of the run, over restarts too, comes from the seed.
    driver_->setClock([this] { return std::uint64_t(seed_) * 1000003u + ++ticks_; });
    driver_->showAndActivate();
}

QString Monkey::run() {
    driver_ = std::make_unique<WindowDriver>(false);
    invariants_ = std::make_unique<WindowInvariants>(*driver_);
    startWindow();
    QDir().mkdir(QStringLiteral("folder.btl"));
    if (QString failed = invariants_->check(); !failed.isEmpty()) {
        return fault(-1, failed);
    }
    for (int i = 0; i < events_; ++i) {
        invariants_->beforeEvent();
        placedBefore_ = driver_->state().PlacedShipCount;
        QElapsedTimer timer;
        timer.start();
        log_ << event();
        const qint64 ms = timer.elapsed();
        // The wait for Alt+З's animated click is no handler's time.
        if (ms > slowestMs_ && !log_.back().startsWith(QStringLiteral("AltЗ"))) {
            slowestMs_ = ms;
            slowest_ = log_.back();
        }
        QString failed = invariants_->checkStep();
        fleetsByHand_ += placedBefore_ < model::kFleetShips &&
                         driver_->state().PlacedShipCount == model::kFleetShips;
        // "Выход" ends the program; the player starts it again in the same folder.
        if (failed.isEmpty() && !driver_->window().isVisible()) {
            driver_->reopen(false);
            startWindow();
            invariants_->windowReopened();
            ++restarts_;
            log_.back() += QStringLiteral(" restart");
        }
        if (failed.isEmpty()) {
            // A battle begun gets its own aim.
            const int battles = invariants_->battlesBegun();
            failed = invariants_->check();
            if (invariants_->battlesBegun() > battles) {
                aim_ = chance(40) ? 0 : 10 * (1 + below(9));
            }
        }
        if (!failed.isEmpty()) {
            return fault(i, failed);
        }
    }
    return {};
}

// Menu items are rare: most of them end the game under way, and games should get far.
QString Monkey::event() {
    // A player placing by hand mostly places ships until the fleet is complete.
    const bool placing = driver_->widget("myField")->isEnabled() &&
                         driver_->widget("Panel3")->isVisible() &&
                         driver_->widget("pnSet")->isHidden();
    if (placing && chance(40)) {
        return mouseOnField("myField");
    }
    const int kind = below(1000);
    if (kind < 230) {
        return mouseOnField("myField");
    }
    if (kind < 630) {
        return mouseOnField("cField");
    }
    if (kind < 850) {
        const QString click = clickButton();
        // In a battle no button is left: the player shoots instead.
        return click == QLatin1String("k:none") ? mouseOnField("cField") : click;
    }
    if (kind < 870) {
        return menuItem();
    }
    return key();
}

// A press on or around a field, and its release: mostly where it was pressed, sometimes
// dragged away, even off the window. Any button; sometimes a double click. Shots aim at the
// computer's ships now and then, as a player who has found them does, more often in some
// battles than in others.
QString Monkey::mouseOnField(const char *name) {
    const QWidget *field = driver_->widget(name);
    static const Qt::MouseButton kMouseButtons[] = {Qt::LeftButton,   Qt::LeftButton,
                                                    Qt::LeftButton,   Qt::RightButton,
                                                    Qt::MiddleButton, Qt::BackButton};
    static const char kButtonNames[] = "LLLRMB";
    const int b = below(6);
    const Qt::MouseButton button = kMouseButtons[b];
    QPoint at(below(field->width() + 60) - 30, below(field->height() + 60) - 30);
    const auto inCell = [this](paint::Cell cell) {
        return QPoint(paint::kPitch * cell.col + below(paint::kPitch),
                      paint::kPitch * cell.row + below(paint::kPitch));
    };
    QList<paint::Cell> intact;
    for (int row = 0; row < model::kFieldSize; ++row) {
        for (int col = 0; col < model::kFieldSize; ++col) {
            if (model::At(driver_->state().ComputerFleet, row, col) > 0) {
                intact << paint::Cell{row, col};
            }
        }
    }
    QString text;
    if (field->objectName() == QLatin1String("cField") && !intact.isEmpty() && chance(aim_)) {
        at = inCell(intact[below(intact.size())]);
    } else if (field->objectName() == QLatin1String("myField") && field->isEnabled() &&
               driver_->widget("Panel3")->isVisible() && chance(70)) {
        // A player placing a ship picks its size, sometimes its orientation, then a cell.
        text = clickButton({"rb1", "rb2", "rb3", "rb4"}) + QLatin1Char(' ');
        if (chance(30)) {
            text += clickButton({"rbV", "rbG"}) + QLatin1Char(' ');
        }
        at = inCell({below(model::kFieldSize), below(model::kFieldSize)});
    }
    text += QStringLiteral("%1%2%3,%4")
                .arg(QChar::fromLatin1(name[0]), QChar::fromLatin1(kButtonNames[b]))
                .arg(at.x())
                .arg(at.y());
    const QSize size = driver_->window().size();
    QPoint press = inWindow(field, at);
    press = QPoint(std::min(press.x(), size.width() - 1), std::min(press.y(), size.height() - 1));
    if (chance(4)) {
        QTest::mouseDClick(window(), button, {}, press);
        return text + QStringLiteral("dbl");
    }
    QPoint release = press;
    if (chance(15)) {
        release = QPoint(below(size.width() + 200) - 200, below(size.height() + 200) - 200);
        text += QStringLiteral(">%1,%2").arg(release.x()).arg(release.y());
    }
    QTest::mousePress(window(), button, {}, press);
    QTest::mouseRelease(window(), button, {}, release);
    return text;
}

// A left click on one of the buttons the player can see and use, through the window, so that
// a panel lying over it takes the click. "Автоматическая расстановка" and "Заново" are chosen
// less often, so that fleets placed by hand get finished now and then.
QString Monkey::clickButton(const QList<const char *> &names) {
    QList<QAbstractButton *> usable;
    for (const char *name : names) {
        auto *button = driver_->control<QAbstractButton>(name);
        if (button->isVisible() && button->isEnabled()) {
            usable << button;
        }
    }
    if (usable.isEmpty()) {
        return QStringLiteral("k:none");
    }
    QAbstractButton *button = usable[below(usable.size())];
    const bool undoesPlacement = button->objectName() == QLatin1String("Auto") ||
                                 button->objectName() == QLatin1String("bbRe");
    if (undoesPlacement && chance(70)) {
        button = usable[below(usable.size())];
    }
    const int middle = button->height() / 2;
    QTest::mouseClick(window(), Qt::LeftButton, {}, inWindow(button, QPoint(middle, middle)));
    return QStringLiteral("k:") + button->objectName();
}

QString Monkey::menuItem() {
    static const char *const kItems[] = {"N2", "N3", "N3", "N3", "N3", "N6",
                                         "N6", "N6", "N6", "N9", "N9", "N8"};
    const char *item = kItems[below(int(std::size(kItems)))];
    const char *menu = qstrcmp(item, "N9") == 0 ? "N4" : "N1";
    QString text = QStringLiteral("n:") + QLatin1String(item);
    if (qstrcmp(item, "N3") == 0) {
        text += loadAnswer();
    } else if (qstrcmp(item, "N6") == 0) {
        text += saveAnswer();
    } else if (qstrcmp(item, "N9") == 0) {
        invariants_->expectInfo();
    }
    // A context menu left open by a right click closes first, as a click elsewhere would.
    if (QWidget *popup = QApplication::activePopupWidget()) {
        QTest::keyClick(popup, Qt::Key_Escape);
        text += QStringLiteral(" esc");
    }
    if (chance(20)) {
        driver_->control<QAction>(item)->trigger();
        text += QStringLiteral(" trigger");
    } else if (!driver_->choose(menu, item)) {
        return text + QStringLiteral(" menu-failed");
    }
    return text;
}

QString Monkey::key() {
    const int kind = below(10);
    if (kind < 4) {
        driver_->key(chance(50) ? Qt::Key_Return : Qt::Key_Enter);
        return QStringLiteral("Enter");
    }
    if (kind < 5) {
        driver_->key(Qt::Key(0x0417), Qt::AltModifier); // Alt+З
        // The shortcut clicks after a short animation; wait for it so a run repeats.
        const auto *again = driver_->control<QAbstractButton>("bbRe");
        if (!QTest::qWaitFor([again] { return !again->isDown(); }, 1000)) {
            return QStringLiteral("AltЗ stuck");
        }
        return QStringLiteral("AltЗ");
    }
    if (kind < 6) {
        driver_->key(Qt::Key_Tab);
        return QStringLiteral("Tab");
    }
    if (kind < 7) {
        driver_->key(Qt::Key_Space);
        return QStringLiteral("Space");
    }
    if (driver_->widget("leName")->isVisible()) {
        const QString name = kNames[below(kNames.size())];
        driver_->typeName(name);
        return QStringLiteral("name:'%1'").arg(name);
    }
    return clickButton();
}

// The file the open dialog returns, and what the load must do with it.
QString Monkey::loadAnswer() {
    const int kind = below(10);
    QString fileName;
    if (kind == 0) {
        fileName.clear();
    } else if (kind == 1) {
        fileName = QStringList{QStringLiteral("missing.btl"), QStringLiteral("folder.btl"),
                               QStringLiteral("nowhere/x.btl")}[below(3)];
    } else if (kind == 2) {
        fileName = QStringLiteral("save%1.btl").arg(below(3)); // saved earlier, or missing
    } else {
        fileName = QStringLiteral("load.btl");
        WriteFile(fileName, layoutBytes());
    }
    driver_->dialogs.fileAnswers = QStringList{fileName};
    const bool loadable = invariants_->expectLoad(fileName);
    return QLatin1Char('=') + (fileName.isEmpty() ? QStringLiteral("cancel") : fileName) +
           (loadable ? QStringLiteral("(ok)") : QString());
}

QString Monkey::saveAnswer() {
    const int kind = below(8);
    const QString fileName = kind == 0   ? QString()
                             : kind == 6 ? QStringLiteral("folder.btl")
                             : kind == 7 ? QStringLiteral("nowhere/x.btl")
                                         : QStringLiteral("save%1.btl").arg(below(3));
    invariants_->expectSave(fileName, kind >= 6);
    driver_->dialogs.fileAnswers = QStringList{fileName};
    return QLatin1Char('=') + (fileName.isEmpty() ? QStringLiteral("cancel") : fileName);
}

// A layout file: legal, written several ways, or damaged in one of the ways a file can be.
QByteArray Monkey::layoutBytes() {
    model::GameState fleet;
    fleet.Rng.setClock([value = rng_()] { return value; });
    model::PlaceFleetRandomly(fleet, fleet.PlayerFleet);
    model::BorderedGrid grid = fleet.PlayerFleet;
    const int kind = below(14);
    if (kind == 0) {
        return {};
    }
    if (kind == 1) {
        QByteArray noise(below(300), '\0');
        for (char &byte : noise) {
            byte = char(below(256));
        }
        return noise;
    }
    if (kind == 2) { // a ship cell made water, or water made a one-deck ship
        const int row = below(10), col = below(10);
        std::int32_t &cell = model::At(grid, row, col);
        cell = cell == 0 ? 1 : 0;
    }
    if (kind == 3) { // a value no ship has
        const int value = 5 + below(5);
        const int row = below(10), col = below(10);
        model::At(grid, row, col) = value;
    }
    QByteArray text = LayoutFile(grid);
    switch (kind) {
    case 4: // one byte anything
        text[below(text.size())] = char(below(256));
        break;
    case 5: // a token changed: a letter, empty, too large, or a number with a sign
        text.replace(1 + 2 * below(10) + 23 * below(10), 1,
                     QByteArrayList{"x", "", " ", "99999999999", "-0", "+2"}[below(6)]);
        break;
    case 6:
        text.replace("\r\n", "\n");
        break;
    case 7:
        text.replace("\r\n", "\r");
        break;
    case 8: // lines after the tenth, text after a line's last space, numbers after the tenth
        text += "=4 4 4 4 4 4 4 4 4 4 \r\n";
        text.insert(21, "7 7 junk");
        break;
    case 9: // fewer lines
        text.truncate(23 * below(10));
        break;
    default:
        break;
    }
    return text;
}

QString Monkey::fault(int index, const QString &what) const {
    QString report = QStringLiteral("seed %1, event %2 of %3: %4\nstate: %5\n"
                                    "events (m, c: press on myField, cField at its pixel, button "
                                    "L, R, M or B; >x,y: release at window pixel; k: click; n: "
                                    "menu item = file answer):")
                         .arg(seed_)
                         .arg(index)
                         .arg(events_)
                         .arg(what, driver_->describe());
    for (int i = 0; i < log_.size(); ++i) {
        report += (i % 10 == 0 ? QStringLiteral("\n%1: ").arg(i) : QStringLiteral(" ")) + log_[i];
    }
    return report;
}

} // namespace

class MonkeyTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void randomEvents();
};

void MonkeyTest::initTestCase() {
    // "Выход" closes the window; the run goes on with a new one.
    QApplication::setQuitOnLastWindowClosed(false);
    QuietPlatformNotes();
}

void MonkeyTest::randomEvents() {
    const auto seed = std::uint32_t(EnvironmentNumber("KRAMBOL_MONKEY_SEED", kDefaultSeed));
    const int events = int(EnvironmentNumber("KRAMBOL_MONKEY_EVENTS", kDefaultEvents));
    Monkey monkey(seed, events);
    QElapsedTimer timer;
    timer.start();
    const QString failed = monkey.run();
    if (!failed.isEmpty()) {
        QFAIL(qPrintable(failed));
    }
    const WindowInvariants &checked = monkey.invariants();
    qInfo("seed %u: %d events in %lld ms, slowest %lld ms (%s); %d fleets placed by hand, "
          "%d battles, %d games finished (%d won by the player), %d loads taken, %d refused, "
          "%d restarts",
          seed, events, timer.elapsed(), monkey.slowestMs(), qPrintable(monkey.slowest()),
          monkey.fleetsByHand(), checked.battlesBegun(), checked.gamesFinished(),
          checked.playerWins(), checked.loadsAccepted(), checked.loadsRefused(), monkey.restarts());
    // A run that never gets far proves little.
    QVERIFY(events < 5000 || checked.gamesFinished() > 0);
}

KRAMBOL_TEST_MAIN(MonkeyTest)
#include "monkey_test.moc"
