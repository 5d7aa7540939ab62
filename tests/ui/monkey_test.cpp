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
#include "window_driver.h"

#include "model/placement.h"
#include "storage/layout_text.h"
#include "storage/placement_stats.h"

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
constexpr qint64 kSlowestEventMs = 1000;

long long EnvironmentNumber(const char *name, long long fallback) {
    bool ok = false;
    const long long value = qEnvironmentVariable(name).toLongLong(&ok);
    return ok ? value : fallback;
}

using Counts = std::array<int, model::kShipKinds>;

// What is wrong with a grid as part of a fleet: its border not water, a value outside 0 .. 4,
// a ship that is bent, touches another or does not hold its length, or more ships of a size
// than the fleet has. counts gets the ships of each size.
QString PartialFleetFault(const model::BorderedGrid &grid, Counts &counts) {
    counts = {};
    for (int i = 0; i < model::kGridSize; ++i) {
        if (grid[0][i] != 0 || grid[11][i] != 0 || grid[i][0] != 0 || grid[i][11] != 0) {
            return QStringLiteral("a border cell holds a ship");
        }
    }
    std::array<std::array<bool, model::kFieldSize>, model::kFieldSize> seen{};
    for (int row = 0; row < model::kFieldSize; ++row) {
        for (int col = 0; col < model::kFieldSize; ++col) {
            const int v = model::At(grid, row, col);
            if (v < 0 || v > model::kShipKinds) {
                return QStringLiteral("cell (%1, %2) holds %3").arg(row).arg(col).arg(v);
            }
            if (v == 0 || seen[row][col]) {
                continue;
            }
            // The cells joined to this one at a side or a corner.
            QList<paint::Cell> part{{row, col}};
            seen[row][col] = true;
            for (int k = 0; k < part.size(); ++k) {
                for (int dr = -1; dr <= 1; ++dr) {
                    for (int dc = -1; dc <= 1; ++dc) {
                        const int r = part[k].row + dr;
                        const int c = part[k].col + dc;
                        if (model::InsideField(r, c) && !seen[r][c] && model::At(grid, r, c)) {
                            seen[r][c] = true;
                            part << paint::Cell{r, c};
                        }
                    }
                }
            }
            int minRow = row, maxRow = row, minCol = col, maxCol = col;
            for (const paint::Cell &cell : part) {
                if (model::At(grid, cell.row, cell.col) != v) {
                    return QStringLiteral("ships touch at (%1, %2)").arg(cell.row).arg(cell.col);
                }
                minRow = std::min(minRow, cell.row);
                maxRow = std::max(maxRow, cell.row);
                minCol = std::min(minCol, cell.col);
                maxCol = std::max(maxCol, cell.col);
            }
            const bool straight = minRow == maxRow || minCol == maxCol;
            if (!straight || part.size() != v || (maxRow - minRow) + (maxCol - minCol) + 1 != v) {
                return QStringLiteral("the ship at (%1, %2) is no straight %3")
                    .arg(row)
                    .arg(col)
                    .arg(v);
            }
            if (++counts[v - 1] > model::ShipsOfSize(v)) {
                return QStringLiteral("too many ships of size %1").arg(v);
            }
        }
    }
    return {};
}

QByteArray FileBytes(const QString &name) {
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteFile(const QString &name, const QByteArray &bytes) {
    QFile file(name);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(bytes);
    }
}

// The fleet a load of this file gives, or none when the game must refuse it.
std::optional<model::BorderedGrid> Readable(const QString &name) {
    try {
        model::BorderedGrid grid{};
        storage::ReadLayoutText(storage::ReadLayoutFile(name), grid);
        return grid;
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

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

    explicit Snapshot(WindowDriver &driver)
        : playerFleet(driver.state().PlayerFleet), computerFleet(driver.state().ComputerFleet),
          shotMap(driver.state().ShotMap), manualPlacement(driver.state().ManualPlacement),
          playerHits(driver.state().PlayerHits), computerHits(driver.state().ComputerHits),
          controls(driver.describe()), layout(driver.window().layoutText()) {}
    bool operator==(const Snapshot &) const = default;
};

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

    int gamesFinished() const { return gamesFinished_; }
    int playerWins() const { return playerWins_; }
    int fleetsByHand() const { return fleetsByHand_; }
    int battlesBegun() const { return battlesBegun_; }
    int loadsAccepted() const { return loadsAccepted_; }
    int loadsRefused() const { return loadsRefused_; }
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
    QString check();
    QString checkStep();
    QString fault(int index, const QString &what) const;

    QWindow *window() { return driver_->window().windowHandle(); }
    QPoint inWindow(const QWidget *w, QPoint at) { return w->mapTo(&driver_->window(), at); }

    const std::uint32_t seed_;
    const int events_;
    std::mt19937 rng_;
    std::uint64_t ticks_ = 0;
    std::unique_ptr<WindowDriver> driver_;
    QStringList log_;

    // What the last event expects of its dialogs.
    enum class Expect { Nothing, Load, Save, Info } expect_ = Expect::Nothing;
    std::optional<model::BorderedGrid> loadable_;
    bool saveFails_ = false;
    QString fileName_;
    QByteArray fileBefore_;
    std::optional<Snapshot> before_;
    int errorsBefore_ = 0;
    int messagesBefore_ = 0;

    // The fleet of the battle under way or just ended, from its first moment.
    std::optional<model::BorderedGrid> battleFleet_;
    bool battleWon_ = false;
    model::StatsTable stats_{};
    bool statsWritten_ = false;

    int gamesFinished_ = 0;
    int playerWins_ = 0;
    int fleetsByHand_ = 0;
    int placedBefore_ = 0;
    int battlesBegun_ = 0;
    int loadsAccepted_ = 0;
    int loadsRefused_ = 0;
    int restarts_ = 0;
    int aim_ = 30; // how often the player's shot goes at a ship, drawn for every battle
    qint64 slowestMs_ = 0;
    QString slowest_;
};

void Monkey::startWindow() {
    // Every random fleet of the run, over restarts too, comes from the seed.
    driver_->setClock([this] { return std::uint64_t(seed_) * 1000003u + ++ticks_; });
    driver_->showAndActivate();
    battleFleet_.reset();
}

QString Monkey::run() {
    driver_ = std::make_unique<WindowDriver>(false);
    startWindow();
    QDir().mkdir(QStringLiteral("folder.btl"));
    if (QString failed = check(); !failed.isEmpty()) {
        return fault(-1, failed);
    }
    for (int i = 0; i < events_; ++i) {
        expect_ = Expect::Nothing;
        errorsBefore_ = driver_->dialogs.errors.size();
        messagesBefore_ = driver_->dialogs.messages.size();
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
        if (ms > kSlowestEventMs) {
            return fault(i, QStringLiteral("the event took %1 ms").arg(ms));
        }
        QString failed = checkStep();
        fleetsByHand_ += placedBefore_ < model::kFleetShips &&
                         driver_->state().PlacedShipCount == model::kFleetShips;
        // "Выход" ends the program; the player starts it again in the same folder.
        if (failed.isEmpty() && !driver_->window().isVisible()) {
            driver_->reopen(false);
            startWindow();
            ++restarts_;
            log_.back() += QStringLiteral(" restart");
        }
        if (failed.isEmpty()) {
            failed = check();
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
        expect_ = Expect::Info;
    }
    before_.emplace(*driver_);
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
    if (kind == 0) {
        fileName_.clear();
    } else if (kind == 1) {
        fileName_ = QStringList{QStringLiteral("missing.btl"), QStringLiteral("folder.btl"),
                                QStringLiteral("nowhere/x.btl")}[below(3)];
    } else if (kind == 2) {
        fileName_ = QStringLiteral("save%1.btl").arg(below(3)); // saved earlier, or missing
    } else {
        fileName_ = QStringLiteral("load.btl");
        WriteFile(fileName_, layoutBytes());
    }
    driver_->dialogs.fileAnswers = QStringList{fileName_};
    loadable_ = fileName_.isEmpty() ? std::nullopt : Readable(fileName_);
    expect_ = Expect::Load;
    return QLatin1Char('=') + (fileName_.isEmpty() ? QStringLiteral("cancel") : fileName_) +
           (loadable_ ? QStringLiteral("(ok)") : QString());
}

QString Monkey::saveAnswer() {
    const int kind = below(8);
    saveFails_ = kind >= 6;
    fileName_ = kind == 0   ? QString()
                : kind == 6 ? QStringLiteral("folder.btl")
                : kind == 7 ? QStringLiteral("nowhere/x.btl")
                            : QStringLiteral("save%1.btl").arg(below(3));
    fileBefore_ = fileName_.isEmpty() ? QByteArray() : FileBytes(fileName_);
    driver_->dialogs.fileAnswers = QStringList{fileName_};
    expect_ = Expect::Save;
    return QLatin1Char('=') + (fileName_.isEmpty() ? QStringLiteral("cancel") : fileName_);
}

// A layout file: legal, written several ways, or damaged in one of the ways a file can be.
QByteArray Monkey::layoutBytes() {
    model::GameState fleet;
    fleet.Rng.setClock([value = rng_()] { return value; });
    model::PlaceFleetRandomly(fleet, fleet.PlayerFleet);
    QStringList rows = Rows(fleet.PlayerFleet);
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
        rows[row][col] = rows[row][col] == QLatin1Char('.') ? QLatin1Char('1') : QLatin1Char('.');
    }
    if (kind == 3) { // a value no ship has
        rows[below(10)][below(10)] = QChar(u'5' + below(5));
    }
    QByteArray text = LayoutFile(rows);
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

// What the event's dialogs must have done.
QString Monkey::checkStep() {
    const FakeDialogs &dialogs = driver_->dialogs;
    const int newErrors = dialogs.errors.size() - errorsBefore_;
    const QStringList messages = dialogs.messages.mid(messagesBefore_);
    const bool dialogShown = dialogs.fileAnswers.isEmpty();
    driver_->dialogs.fileAnswers.clear();
    const QString errors = dialogs.errors.mid(errorsBefore_).join(QStringLiteral(" | "));

    // Only a load or a save may go wrong, and only with a file that cannot serve.
    const bool mayFail =
        dialogShown && ((expect_ == Expect::Load && !fileName_.isEmpty() && !loadable_) ||
                        (expect_ == Expect::Save && saveFails_));
    if (newErrors != (mayFail ? 1 : 0)) {
        return QStringLiteral("%1 error boxes: %2").arg(newErrors).arg(errors);
    }
    if (expect_ == Expect::Info && dialogShown) {
        if (messages != QStringList{QStringLiteral("Автор: Вальдимон ")}) {
            return QStringLiteral("information box: ") + messages.join(QLatin1Char('|'));
        }
        return {};
    }
    if (expect_ == Expect::Load && dialogShown) {
        if (loadable_) {
            ++loadsAccepted_;
            if (driver_->state().PlayerFleet != *loadable_ || driver_->state().ManualPlacement ||
                driver_->widget("pnSet")->isHidden()) {
                return QStringLiteral("the load of %1 did not set up its fleet").arg(fileName_);
            }
        } else {
            loadsRefused_ += !fileName_.isEmpty();
            if (Snapshot(*driver_) != *before_) {
                return QStringLiteral("a refused load changed the game");
            }
        }
    }
    if (expect_ == Expect::Save && dialogShown && !fileName_.isEmpty()) {
        const QByteArray now = FileBytes(fileName_);
        if (saveFails_ ? now != fileBefore_ : now != driver_->window().layoutText()) {
            return QStringLiteral("%1 holds %2 bytes after the save")
                .arg(fileName_)
                .arg(now.size());
        }
    }

    // A winner is announced once a battle, when a side has all 20 hits, and the layout
    // played goes into the statistics.
    for (const QString &message : messages) {
        const model::GameState &state = driver_->state();
        const QString player =
            QStringLiteral("Победитель - ") + driver_->control<QLabel>("lbName")->text();
        const bool computerWon = message == QStringLiteral("Победитель - Компьютер") &&
                                 state.ComputerHits == model::kFleetCells;
        const bool playerWon = message == player && state.PlayerHits == model::kFleetCells;
        if (!(computerWon || playerWon) || battleWon_) {
            return QStringLiteral("unexpected box: %1 (hits %2 and %3, %4)")
                .arg(message)
                .arg(state.PlayerHits)
                .arg(state.ComputerHits)
                .arg(battleWon_ ? QStringLiteral("after a winner")
                                : QStringLiteral("no winner yet"));
        }
        if (!battleFleet_) { // a battle over within the event that began it
            battleFleet_ = state.PlayerFleet;
            ++battlesBegun_;
        }
        battleWon_ = true;
        ++gamesFinished_;
        playerWins_ += playerWon;
        storage::AddLayoutToStats(stats_, *battleFleet_);
        statsWritten_ = true;
    }
    return {};
}

// The invariants of the game after any event.
QString Monkey::check() {
    const model::GameState &state = driver_->state();
    if (QApplication::activeModalWidget() != nullptr) {
        return QStringLiteral("a real modal box is open");
    }

    const QWidget *cField = driver_->widget("cField");
    const bool battle = cField->isVisible() && cField->isEnabled();
    const bool over = cField->isHidden();
    const bool beforeBattle = !battle && !over;
    const auto *play = driver_->control<QAbstractButton>("bbOK");

    Counts ships{};
    if (QString fault = PartialFleetFault(state.PlayerFleet, ships); !fault.isEmpty()) {
        return QStringLiteral("PlayerFleet: ") + fault + QLatin1Char('\n') +
               Rows(state.PlayerFleet).join(QLatin1Char('\n'));
    }
    const bool complete = model::IsLegalFleet(state.PlayerFleet);
    if (!complete &&
        (battle || over || !state.ManualPlacement || (play->isVisible() && play->isEnabled()))) {
        return QStringLiteral("PlayerFleet is not a whole fleet:\n") +
               Rows(state.PlayerFleet).join(QLatin1Char('\n'));
    }
    int placed = 0;
    bool countersAgree = true;
    for (int s = 1; s <= model::kShipKinds; ++s) {
        placed += ships[s - 1];
        countersAgree &= state.PlayerShipsToPlace[s - 1] == model::ShipsOfSize(s) - ships[s - 1];
    }
    const bool untouchedCounters =
        state.PlayerShipsToPlace == model::ShipCounters{4, 3, 2, 1} && state.PlacedShipCount == 0;
    if (!(countersAgree && state.PlacedShipCount == placed) && !(complete && untouchedCounters)) {
        return QStringLiteral("placement counters disagree with the field: %1 placed")
            .arg(state.PlacedShipCount);
    }

    model::BorderedGrid computer = state.ComputerFleet;
    int playerHits = 0;
    for (auto &row : computer) {
        for (std::int32_t &cell : row) {
            if (cell < -model::kShipKinds || cell > model::kShipKinds) {
                return QStringLiteral("ComputerFleet holds %1").arg(cell);
            }
            playerHits += cell < 0;
            cell = std::abs(cell);
        }
    }
    if (!model::IsLegalFleet(computer) || playerHits != state.PlayerHits) {
        return QStringLiteral("ComputerFleet is no fleet with %1 hits").arg(state.PlayerHits);
    }

    int computerHits = 0;
    for (int r = 0; r < model::kGridSize; ++r) {
        for (int c = 0; c < model::kGridSize; ++c) {
            const int known = state.ShotMap[r][c];
            const bool field = r >= 1 && r <= 10 && c >= 1 && c <= 10;
            const bool edge = r == 0 || c == 0;
            if (edge ? known != model::KnownEmpty
                     : !field && known != 0 && known != model::KnownEmpty) {
                return QStringLiteral("ShotMap border [%1][%2] holds %3").arg(r).arg(c).arg(known);
            }
            if (!field) {
                continue;
            }
            const int ship = state.PlayerFleet[r][c];
            if (known == model::KnownEmpty ? ship != 0
                : known < 0                ? known < -model::kShipKinds || ship != -known
                                           : known != 0) {
                return QStringLiteral("ShotMap [%1][%2] holds %3 over %4")
                    .arg(r)
                    .arg(c)
                    .arg(known)
                    .arg(ship);
            }
            computerHits += known < 0 && known != model::KnownEmpty;
        }
    }
    if (computerHits != state.ComputerHits || (beforeBattle && computerHits + playerHits > 0)) {
        return QStringLiteral("%1 hits in ShotMap, ComputerHits %2, PlayerHits %3")
            .arg(computerHits)
            .arg(state.ComputerHits)
            .arg(state.PlayerHits);
    }

    // The computer counts a ship of the player's sunk once all its cells are hit.
    Counts sunk{};
    for (const Ship &ship : Ships(state.PlayerFleet)) {
        bool allHit = true;
        for (const paint::Cell &cell : ship) {
            allHit &= model::At(state.ShotMap, cell.row, cell.col) == -int(ship.size());
        }
        sunk[ship.size() - 1] += allHit;
    }
    for (int s = 1; s <= model::kShipKinds; ++s) {
        const int afloat = state.PlayerShipsAfloat[s - 1];
        const int toPlace = state.PlayerShipsToPlace[s - 1];
        if (afloat != model::ShipsOfSize(s) - sunk[s - 1] || toPlace < 0 ||
            toPlace > model::ShipsOfSize(s)) {
            return QStringLiteral("ship counters of size %1: %2 afloat, %3 to place")
                .arg(s)
                .arg(afloat)
                .arg(toPlace);
        }
    }
    if (state.PlacedShipCount < 0 || state.PlacedShipCount > model::kFleetShips ||
        state.AiMode < 0 || state.AiMode > 3 || state.Strategy < 0 || state.Strategy > 2 ||
        (battle && state.Strategy == 0) || state.AnchorRow < 0 || state.AnchorRow > 9 ||
        state.AnchorCol < 0 || state.AnchorCol > 9) {
        return QStringLiteral(
                   "counters out of range: placed %1, AiMode %2, Strategy %3, anchor %4,%5")
            .arg(state.PlacedShipCount)
            .arg(state.AiMode)
            .arg(state.Strategy)
            .arg(state.AnchorRow)
            .arg(state.AnchorCol);
    }

    // From its first moment to the next game the battle keeps its fleet, the one its layout
    // text holds.
    if (!driver_->widget("pnSet")->isHidden()) {
        battleFleet_.reset();
    } else if (battle && !battleFleet_) {
        battleFleet_ = state.PlayerFleet;
        battleWon_ = false;
        ++battlesBegun_;
        aim_ = chance(40) ? 0 : 10 * (1 + below(9));
        model::BorderedGrid layout{};
        try {
            storage::ReadLayoutText(driver_->window().layoutText(), layout);
        } catch (const std::exception &error) {
            return QStringLiteral("the layout text is no fleet: ") +
                   QString::fromUtf8(error.what());
        }
        if (layout != state.PlayerFleet) {
            return QStringLiteral("the layout text is not the fleet played");
        }
    }
    if (battleFleet_ && state.PlayerFleet != *battleFleet_) {
        return QStringLiteral("the player's fleet changed in the battle:\n") +
               Rows(state.PlayerFleet).join(QLatin1Char('\n'));
    }
    if (over && (!battleWon_ || (state.PlayerHits != 20 && state.ComputerHits != 20))) {
        return QStringLiteral("the fields are hidden without a winner");
    }

    // The statistics: no file before the first finished game, then every finished game's
    // layout and nothing else, in the file and in memory.
    const QFileInfo file(storage::kStatsFileName);
    if (file.exists() != statsWritten_ ||
        (statsWritten_ && (file.size() != storage::kStatsFileSize ||
                           FileBytes(file.fileName()) != storage::EncodePlacementStats(stats_)))) {
        return QStringLiteral("the statistics file holds %1 bytes after %2 games")
            .arg(file.exists() ? file.size() : -1)
            .arg(gamesFinished_);
    }
    if (state.PlacementStats != stats_) {
        return QStringLiteral("the weights in memory are not those of the finished games");
    }
    return {};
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

namespace {

QtMessageHandler gTestMessages = nullptr;

// The offscreen platform says so whenever a menu or a window asks it for what it cannot do;
// thousands of those lines would hide what matters.
void WithoutPlatformNotes(QtMsgType type, const QMessageLogContext &context,
                          const QString &message) {
    if (!message.startsWith(QLatin1String("This plugin does not support"))) {
        gTestMessages(type, context, message);
    }
}

} // namespace

void MonkeyTest::initTestCase() {
    // "Выход" closes the window; the run goes on with a new one.
    QApplication::setQuitOnLastWindowClosed(false);
    gTestMessages = qInstallMessageHandler(WithoutPlatformNotes);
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
    qInfo("seed %u: %d events in %lld ms, slowest %lld ms (%s); %d fleets placed by hand, "
          "%d battles, %d games finished (%d won by the player), %d loads taken, %d refused, "
          "%d restarts",
          seed, events, timer.elapsed(), monkey.slowestMs(), qPrintable(monkey.slowest()),
          monkey.fleetsByHand(), monkey.battlesBegun(), monkey.gamesFinished(), monkey.playerWins(),
          monkey.loadsAccepted(), monkey.loadsRefused(), monkey.restarts());
    // A run that never gets far proves little.
    QVERIFY(events < 5000 || monkey.gamesFinished() > 0);
}

QTEST_MAIN(MonkeyTest)
#include "monkey_test.moc"
