// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
#include "tests/support/window_invariants.h"

#include "model/fleet_check.h"
#include "model/placement.h"
#include "storage/layout_text.h"
#include "tests/support/board_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>

#include <algorithm>
#include <array>

namespace {

// The longest message an error box may show: a file's name, the reason, a token cut short.
constexpr qsizetype kLongestBox = 400;

using Counts = std::array<int, model::kShipKinds>;

// What is wrong with a grid as part of a fleet, by the model's own judgement: all it may lack
// is ships, never more of a size than the fleet has. counts gets the ships of each size.
QString PartialFleetFault(const model::BorderedGrid &grid, Counts &counts) {
    const model::FleetFault fault = model::CheckFleet(grid);
    counts = {};
    switch (fault.kind) {
    case model::FleetFault::None:
        for (int s = 1; s <= model::kShipKinds; ++s) {
            counts[s - 1] = model::ShipsOfSize(s);
        }
        return {};
    case model::FleetFault::NoShips:
        return {};
    case model::FleetFault::WrongCount:
        counts = fault.shipsOfSize;
        for (int s = 1; s <= model::kShipKinds; ++s) {
            if (counts[s - 1] > model::ShipsOfSize(s)) {
                return QStringLiteral("too many ships of size %1").arg(s);
            }
        }
        return {};
    default: {
        QStringList cells;
        for (const model::Cell &cell : fault.cells) {
            cells << QStringLiteral("(%1, %2)").arg(cell.row).arg(cell.col);
        }
        return QStringLiteral("fault %1, value %2, at %3")
            .arg(int(fault.kind))
            .arg(fault.value)
            .arg(cells.join(QLatin1Char(' ')));
    }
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

QtMessageHandler gTestMessages = nullptr;

// The offscreen platform says so whenever a menu or a window asks it for what it cannot do.
void WithoutPlatformNotes(QtMsgType type, const QMessageLogContext &context,
                          const QString &message) {
    if (!message.startsWith(QLatin1String("This plugin does not support"))) {
        gTestMessages(type, context, message);
    }
}

} // namespace

void QuietPlatformNotes() {
    gTestMessages = qInstallMessageHandler(WithoutPlatformNotes);
}

WindowInvariants::Snapshot::Snapshot(WindowDriver &driver)
    : playerFleet(driver.state().PlayerFleet), computerFleet(driver.state().ComputerFleet),
      shotMap(driver.state().ShotMap), manualPlacement(driver.state().ManualPlacement),
      playerHits(driver.state().PlayerHits), computerHits(driver.state().ComputerHits),
      controls(driver.describe()), layout(driver.window().layoutText()) {}

WindowInvariants::WindowInvariants(WindowDriver &driver, const StatsStart &stats)
    : driver_(driver), statsShapeBefore_(ShapeOf(storage::kStatsFileName)),
      updatesFail_(stats.updatesFail), stats_(stats.table), statsWritten_(stats.fileThere) {}

void WindowInvariants::beforeEvent() {
    expect_ = Expect::Nothing;
    errorsBefore_ = driver_.dialogs.errors.size();
    messagesBefore_ = driver_.dialogs.messages.size();
}

bool WindowInvariants::expectLoad(const QString &fileName) {
    fileName_ = fileName;
    loadable_ = fileName_.isEmpty() ? std::nullopt : Readable(fileName_);
    before_.emplace(driver_);
    expect_ = Expect::Load;
    return loadable_.has_value();
}

void WindowInvariants::expectSave(const QString &fileName, bool fails) {
    fileName_ = fileName;
    saveFails_ = fails;
    fileBefore_ = fileName_.isEmpty() ? QByteArray() : FileBytes(fileName_);
    shapeBefore_ = ShapeOf(fileName_);
    expect_ = Expect::Save;
}

void WindowInvariants::expectInfo() {
    expect_ = Expect::Info;
}

void WindowInvariants::windowReopened() {
    battleFleet_.reset();
}

WindowInvariants::PathShape WindowInvariants::ShapeOf(const QString &name) {
    const QFileInfo info(name);
    return {info.isSymLink(), info.isSymLink() ? info.symLinkTarget() : QString(), info.exists(),
            info.isFile()};
}

// A save writes the layout text through the name, and a link stays the same link; a failed
// save leaves the path as it was, whatever it names.
QString WindowInvariants::checkSave() const {
    const QByteArray now = FileBytes(fileName_);
    if (saveFails_ ? now != fileBefore_ : now != driver_.window().layoutText()) {
        return QStringLiteral("%1 holds %2 bytes after the save").arg(fileName_).arg(now.size());
    }
    const PathShape kind = ShapeOf(fileName_);
    const bool linkChanged = shapeBefore_.link && kind.linkTarget != shapeBefore_.linkTarget;
    if (saveFails_ ? kind != shapeBefore_ : linkChanged) {
        return QStringLiteral("the save changed what %1 is").arg(fileName_);
    }
    return {};
}

// What the event's dialogs must have done.
QString WindowInvariants::checkStep() {
    const FakeDialogs &dialogs = driver_.dialogs;
    const int newErrors = dialogs.errors.size() - errorsBefore_;
    const QStringList messages = dialogs.messages.mid(messagesBefore_);
    const bool dialogShown = dialogs.fileAnswers.isEmpty();
    driver_.dialogs.fileAnswers.clear();
    const QString errors = dialogs.errors.mid(errorsBefore_).join(QStringLiteral(" | "));

    // Only a load or a save may go wrong, and only with a file that cannot serve; and the
    // update of statistics that cannot be written, once each game (every box but the
    // information announces a winner, as checked below).
    const bool mayFail =
        dialogShown && ((expect_ == Expect::Load && !fileName_.isEmpty() && !loadable_) ||
                        (expect_ == Expect::Save && saveFails_));
    const int failedUpdates = updatesFail_ && expect_ != Expect::Info ? messages.size() : 0;
    if (newErrors != (mayFail ? 1 : 0) + failedUpdates) {
        return QStringLiteral("%1 error boxes: %2").arg(newErrors).arg(errors);
    }
    // Every box fits the screen, whatever a file held.
    for (const QString &error : dialogs.errors.mid(errorsBefore_)) {
        if (error.size() > kLongestBox) {
            return QStringLiteral("an error box of %1 characters").arg(error.size());
        }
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
            const QFileInfo file(fileName_);
            if (!file.isFile() || file.size() > storage::kLayoutFileLimit) {
                return QStringLiteral("%1 is no layout file, and was loaded").arg(fileName_);
            }
            if (driver_.state().PlayerFleet != *loadable_ || driver_.state().ManualPlacement ||
                driver_.widget("pnSet")->isHidden()) {
                return QStringLiteral("the load of %1 did not set up its fleet").arg(fileName_);
            }
        } else {
            loadsRefused_ += !fileName_.isEmpty();
            if (Snapshot(driver_) != *before_) {
                return QStringLiteral("a refused load changed the game");
            }
        }
    }
    if (expect_ == Expect::Save && dialogShown && !fileName_.isEmpty()) {
        if (QString failed = checkSave(); !failed.isEmpty()) {
            return failed;
        }
    }

    // A winner is announced once a battle, when a side has all 20 hits, and the layout
    // played goes into the statistics.
    for (const QString &message : messages) {
        const model::GameState &state = driver_.state();
        const QString player =
            QStringLiteral("Победитель - ") + driver_.control<QLabel>("lbName")->text();
        const bool computerWon = message == QStringLiteral("Победитель - Компьютер") &&
                                 state.ComputerHits == model::kFleetCells;
        const bool playerWon = message == player && state.PlayerHits == model::kFleetCells;
        if (!battleFleet_) { // a battle over within the event that began it: a new battle
            battleFleet_ = state.PlayerFleet;
            battleWon_ = false;
            ++battlesBegun_;
        }
        if (!(computerWon || playerWon) || battleWon_) {
            return QStringLiteral("unexpected box: %1 (hits %2 and %3, %4)")
                .arg(message)
                .arg(state.PlayerHits)
                .arg(state.ComputerHits)
                .arg(battleWon_ ? QStringLiteral("after a winner")
                                : QStringLiteral("no winner yet"));
        }
        battleWon_ = true;
        ++gamesFinished_;
        playerWins_ += playerWon;
        if (!updatesFail_) {
            storage::AddLayoutToStats(stats_, *battleFleet_);
            statsWritten_ = true;
        }
    }
    return {};
}

// Where the game stands, as the controls show it.
WindowInvariants::Phase WindowInvariants::phase() const {
    const QWidget *cField = driver_.widget("cField");
    Phase phase;
    phase.battle = cField->isVisible() && cField->isEnabled();
    phase.over = cField->isHidden();
    phase.beforeBattle = !phase.battle && !phase.over;
    return phase;
}

// The invariants of the game after any event, in order; the first that fails is reported.
QString WindowInvariants::check() {
    using Check = QString (WindowInvariants::*)();
    static constexpr Check kChecks[] = {
        &WindowInvariants::checkNoRealModalBox,   &WindowInvariants::checkPlayerFleet,
        &WindowInvariants::checkComputerFleet,    &WindowInvariants::checkShotMap,
        &WindowInvariants::checkShipCounters,     &WindowInvariants::checkCountersInRange,
        &WindowInvariants::checkBattleKeepsFleet, &WindowInvariants::checkStatsFile,
        &WindowInvariants::checkWeightsInMemory,
    };
    for (const Check check : kChecks) {
        if (QString fault = (this->*check)(); !fault.isEmpty()) {
            return fault;
        }
    }
    return {};
}

// Every box goes through the seam, so none of Qt's own is ever open.
QString WindowInvariants::checkNoRealModalBox() {
    if (QApplication::activeModalWidget() != nullptr) {
        return QStringLiteral("a real modal box is open");
    }
    return {};
}

// The player's field holds ships of the fleet only, a whole fleet from the battle on or
// when Играть can be clicked, and the placement counters agree with it.
QString WindowInvariants::checkPlayerFleet() {
    const model::GameState &state = driver_.state();
    const Phase now = phase();
    const auto *play = driver_.control<QAbstractButton>("bbOK");
    Counts ships{};
    if (QString fault = PartialFleetFault(state.PlayerFleet, ships); !fault.isEmpty()) {
        return QStringLiteral("PlayerFleet: ") + fault + QLatin1Char('\n') +
               fixture::Text(state.PlayerFleet);
    }
    const bool complete = model::IsLegalFleet(state.PlayerFleet);
    if (!complete && (now.battle || now.over || !state.ManualPlacement ||
                      (play->isVisible() && play->isEnabled()))) {
        return QStringLiteral("PlayerFleet is not a whole fleet:\n") +
               fixture::Text(state.PlayerFleet);
    }
    int placed = 0;
    bool countersAgree = true;
    for (int s = 1; s <= model::kShipKinds; ++s) {
        placed += ships[s - 1];
        countersAgree &= state.PlayerShipsToPlace[s - 1] == model::ShipsOfSize(s) - ships[s - 1];
    }
    const bool untouchedCounters =
        std::ranges::equal(state.PlayerShipsToPlace, model::kFleetTable) &&
        state.PlacedShipCount == 0;
    if (!(countersAgree && state.PlacedShipCount == placed) && !(complete && untouchedCounters)) {
        return QStringLiteral("placement counters disagree with the field: %1 placed")
            .arg(state.PlacedShipCount);
    }
    return {};
}

// The computer's field is a whole fleet with the player's hits on it, as many as counted.
QString WindowInvariants::checkComputerFleet() {
    const model::GameState &state = driver_.state();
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
    return {};
}

// What the computer knows of the player's field is true of it: its border is water, its
// hits are ship parts of the size they say, its water is water; and no hit before a battle.
QString WindowInvariants::checkShotMap() {
    const model::GameState &state = driver_.state();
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
    // The player's hits were counted on the computer's field just before.
    if (computerHits != state.ComputerHits ||
        (phase().beforeBattle && computerHits + state.PlayerHits > 0)) {
        return QStringLiteral("%1 hits in ShotMap, ComputerHits %2, PlayerHits %3")
            .arg(computerHits)
            .arg(state.ComputerHits)
            .arg(state.PlayerHits);
    }
    return {};
}

// The computer counts a ship of the player's sunk once all its cells are hit; the ships to
// place stay within the fleet.
QString WindowInvariants::checkShipCounters() {
    const model::GameState &state = driver_.state();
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
    return {};
}

// The placement count and the computer's modes, strategy and anchor take their values only.
QString WindowInvariants::checkCountersInRange() {
    const model::GameState &state = driver_.state();
    const int aiMode = int(state.AiMode);
    const int strategy = int(state.Strategy);
    if (state.PlacedShipCount < 0 || state.PlacedShipCount > model::kFleetShips || aiMode < 0 ||
        aiMode > int(model::AiMode::Follow) || strategy < 0 ||
        strategy > int(model::Strategy::Weighted) || (phase().battle && strategy == 0) ||
        state.AnchorRow < 0 || state.AnchorRow > 9 || state.AnchorCol < 0 || state.AnchorCol > 9) {
        return QStringLiteral(
                   "counters out of range: placed %1, AiMode %2, Strategy %3, anchor %4,%5")
            .arg(state.PlacedShipCount)
            .arg(aiMode)
            .arg(strategy)
            .arg(state.AnchorRow)
            .arg(state.AnchorCol);
    }
    return {};
}

// From its first moment to the next game the battle keeps its fleet, the one its layout
// text holds; the fields hide only when a side has won.
QString WindowInvariants::checkBattleKeepsFleet() {
    const model::GameState &state = driver_.state();
    const Phase now = phase();
    if (!driver_.widget("pnSet")->isHidden()) {
        battleFleet_.reset();
    } else if (now.battle && !battleFleet_) {
        battleFleet_ = state.PlayerFleet;
        battleWon_ = false;
        ++battlesBegun_;
        model::BorderedGrid layout{};
        try {
            storage::ReadLayoutText(driver_.window().layoutText(), layout);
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
               fixture::Text(state.PlayerFleet);
    }
    if (now.over && (!battleWon_ || model::WhoWon(state) == model::Winner::Nobody)) {
        return QStringLiteral("the fields are hidden without a winner");
    }
    return {};
}

// The statistics file: the file's table as it was, and every finished game's layout added
// (none before the first game unless one was there). A link stays the link it was; a path
// that takes no update stays as it was.
QString WindowInvariants::checkStatsFile() {
    const PathShape statsShape = ShapeOf(storage::kStatsFileName);
    if (statsShape.link != statsShapeBefore_.link ||
        statsShape.linkTarget != statsShapeBefore_.linkTarget ||
        (updatesFail_ && statsShape != statsShapeBefore_)) {
        return QStringLiteral("the statistics file is no longer what it was");
    }
    const QFileInfo file(storage::kStatsFileName);
    if (!updatesFail_ && (file.exists() != statsWritten_ ||
                          (statsWritten_ && (file.size() != storage::kStatsFileSize ||
                                             FileBytes(file.fileName()) !=
                                                 storage::EncodePlacementStats(stats_))))) {
        return QStringLiteral("the statistics file holds %1 bytes after %2 games")
            .arg(file.exists() ? file.size() : -1)
            .arg(gamesFinished_);
    }
    return {};
}

// The weights in memory are those of the file as it was plus every finished game.
QString WindowInvariants::checkWeightsInMemory() {
    if (driver_.state().PlacementStats != stats_) {
        return QStringLiteral("the weights in memory are not those of the finished games");
    }
    return {};
}
