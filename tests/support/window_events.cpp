// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
#include "tests/support/window_events.h"

#include "storage/layout_text.h"
#include "tests/support/board_fixture.h"
#include "tests/support/random_fleet.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QWindow>

#include <cerrno>
#include <numeric>
#include <utility>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#endif

namespace {

// Larger than any layout the game reads.
constexpr qint64 kOverSize = storage::kLayoutFileLimit + 1;

const QList<const char *> kButtons = {"bbOkSet", "bbOK", "bbRe", "Auto", "rb1", "rb2", "rb3",
                                      "rb4",     "rbV",  "rbG",  "rbF",  "rbS", "cbF"};
const QList<const char *> kItems = {"N2", "N3", "N6", "N8", "N9"};
const QStringList kNames = {QString(), QStringLiteral("Вася"), QStringLiteral("<b>&amp;</b>"),
                            QStringLiteral("Капитан Очень Длинное Имя Для Этой Метки 1234567890")};

const model::BorderedGrid kFleet = fixture::Grid({
    "4444.1.1..",
    "..........",
    "333.333.1.",
    "..........",
    "22.22.22.1",
    "..........",
    "..........",
    "..........",
    "..........",
    "..........",
});

// The names the file dialogs answer with (the first a cancel), all in the folder every run
// starts from: layouts good and bad, a folder, a pipe without a writer, a device, an over-size
// file, links to each, a folder without write permission, and a link to itself.
const QStringList kFiles = {
    QString(),
    QStringLiteral("good.btl"),
    QStringLiteral("lf.btl"),
    QStringLiteral("bad.btl"),
    QStringLiteral("touching.btl"),
    QStringLiteral("empty.btl"),
    QStringLiteral("huge-token.btl"),
    QStringLiteral("over-size.btl"),
    QStringLiteral("missing.btl"),
    QStringLiteral("folder.btl"),
    QStringLiteral("nowhere/x.btl"),
    QStringLiteral("pipe.btl"),
    QStringLiteral("zero.btl"),
    QStringLiteral("link-good.btl"),
    QStringLiteral("link-missing.btl"),
    QStringLiteral("link-folder.btl"),
    QStringLiteral("link-nowhere.btl"),
    QStringLiteral("link-pipe.btl"),
    QStringLiteral("link-zero.btl"),
    QStringLiteral("locked/good.btl"),
    QStringLiteral("locked/new.btl"),
    QStringLiteral("link-loop.btl"),
};

void MakeFiles() {
    const QByteArray good = LayoutFile(kFleet);
    WriteFile(QStringLiteral("good.btl"), good);
    WriteFile(QStringLiteral("lf.btl"), QByteArray(good).replace("\r\n", "\n"));
    WriteFile(QStringLiteral("bad.btl"), QByteArray(good).replace(3, 1, "x"));
    model::BorderedGrid touching = kFleet;
    model::At(touching, 1, 9) = 1;
    WriteFile(QStringLiteral("touching.btl"), LayoutFile(touching));
    WriteFile(QStringLiteral("empty.btl"), {});
    WriteFile(QStringLiteral("huge-token.btl"), '=' + QByteArray(20000, 'z') + " \r\n");
    QFile overSize(QStringLiteral("over-size.btl"));
    if (overSize.open(QIODevice::WriteOnly)) {
        overSize.write(good);
        overSize.resize(kOverSize); // the rest reads as NUL bytes, after the tenth line
    }
    QDir().mkdir(QStringLiteral("folder.btl"));
    QDir().mkdir(QStringLiteral("locked"));
    WriteFile(QStringLiteral("locked/good.btl"), good);
#ifdef Q_OS_UNIX // elsewhere the names below name nothing
    QFile::link(QStringLiteral("good.btl"), QStringLiteral("link-good.btl"));
    QFile::link(QStringLiteral("new.btl"), QStringLiteral("link-missing.btl"));
    QFile::link(QStringLiteral("folder.btl"), QStringLiteral("link-folder.btl"));
    QFile::link(QStringLiteral("nowhere/x.btl"), QStringLiteral("link-nowhere.btl"));
    ::mkfifo("pipe.btl", 0644);
    QFile::link(QStringLiteral("pipe.btl"), QStringLiteral("link-pipe.btl"));
    // A node of our own for the device that reads without end; as no root there is none.
    ::mknod("zero.btl", S_IFCHR | 0644, makedev(1, 5));
    QFile::link(QStringLiteral("zero.btl"), QStringLiteral("link-zero.btl"));
    QFile::link(QStringLiteral("link-loop.btl"), QStringLiteral("link-loop.btl"));
    ::chmod("locked", 0555);
#endif
}

// Whether a new file can be made in the folder.
bool TakesNewFiles(const QString &folder) {
#ifdef Q_OS_UNIX
    return ::access(qPrintable(folder), W_OK) == 0;
#else
    return QFileInfo(folder).isWritable();
#endif
}

void SetMode(const QString &path, int mode) {
#ifdef Q_OS_UNIX
    ::chmod(qPrintable(path), mode_t(mode));
#else
    Q_UNUSED(path);
    Q_UNUSED(mode);
#endif
}

// Makes "f1.stt" of that kind; what the window must find in it and make of its updates.
model::StatsTable SomeWeights() {
    model::StatsTable table{};
    storage::AddLayoutToStats(table, kFleet);
    return table;
}

StatsStart MakeStats(Stats kind) {
    const QByteArray table = storage::EncodePlacementStats(SomeWeights());
    const QString name = storage::kStatsFileName;
    switch (kind) {
    case Stats::Table:
    case Stats::TableInLockedFolder:
        WriteFile(name, table);
        break;
    case Stats::LinkToTable:
        WriteFile(QStringLiteral("table.stt"), table);
        QFile::link(QStringLiteral("table.stt"), name);
        break;
    case Stats::LinkToNone:
        QFile::link(QStringLiteral("new.stt"), name);
        break;
    case Stats::Folder:
        QDir().mkdir(name);
        break;
    case Stats::Pipe:
#ifdef Q_OS_UNIX
        ::mkfifo("f1.stt", 0644);
#endif
        break;
    case Stats::LinkToPipe:
        QFile::link(QStringLiteral("pipe.btl"), name);
        break;
    default:
        break;
    }
    if (kind == Stats::TableInLockedFolder || kind == Stats::NoneInLockedFolder) {
        SetMode(QStringLiteral("."), 0555);
    }
    const bool tableThere =
        kind == Stats::Table || kind == Stats::LinkToTable || kind == Stats::TableInLockedFolder;
    const bool noRegularFile =
        kind == Stats::Folder || kind == Stats::Pipe || kind == Stats::LinkToPipe;
    // Where the permission bits stop nothing (root), the file is made in the locked folder.
    const bool cannotMake =
        kind == Stats::NoneInLockedFolder && !TakesNewFiles(QStringLiteral("."));
    return {tableThere ? SomeWeights() : model::StatsTable{}, tableThere,
            noRegularFile || cannotMake};
}

// Whether a save to the name must fail, by what the file system shows now: it may write a
// regular file or make a new one, through links, where the folder takes a new file; anything
// else is refused.
bool SaveMustFail(const QString &name) {
#ifdef Q_OS_UNIX
    // The system's own walk says where it stops following: a loop, or more links than it takes.
    struct stat walked {};
    if (::stat(QFile::encodeName(name).constData(), &walked) != 0 && errno == ELOOP) {
        return true;
    }
#endif
    QString path = name;
    for (QStringList seen; QFileInfo(path).isSymLink(); path = QFileInfo(path).symLinkTarget()) {
        if (seen.contains(path)) {
            return true; // a loop
        }
        seen.append(path);
    }
    const QFileInfo info(path);
    if (info.exists()) {
        return !info.isFile();
    }
    return !TakesNewFiles(info.absolutePath());
}

} // namespace

WindowEvents::WindowEvents(EventChoices &choices, const EventMix &mix, std::uint64_t clockSeed,
                           Stats stats, QString label)
    : choices_(choices), mix_(mix), clockSeed_(clockSeed), stats_(stats), label_(std::move(label)) {
}

WindowEvents::~WindowEvents() {
    // The temporary folder goes with the driver, the locked one inside it too.
    if (driver_) {
        SetMode(driver_->directory(), 0755);
        SetMode(driver_->directory() + QStringLiteral("/locked"), 0755);
    }
}

void WindowEvents::startWindow() {
    // Every random fleet of the run, over restarts too, comes from the seed.
    driver_->setClock([this] { return clockSeed_ * 1000003u + ++ticks_; });
    driver_->showAndActivate();
}

QString WindowEvents::play(int maxEvents) {
    StatsStart stats;
    driver_ = std::make_unique<WindowDriver>(false, [&] {
        MakeFiles();
        stats = MakeStats(stats_);
    });
    invariants_ = std::make_unique<WindowInvariants>(*driver_, stats);
    startWindow();
    if (QString failed = invariants_->check(); !failed.isEmpty()) {
        return fault(-1, failed);
    }
    for (int i = 0; i < maxEvents && !choices_.exhausted(); ++i) {
        invariants_->beforeEvent();
        const int placedBefore = driver_->state().PlacedShipCount;
        log_ << event();
        QString failed = invariants_->checkStep();
        fleetsByHand_ += placedBefore < model::kFleetShips &&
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
            failed = invariants_->check();
        }
        if (!failed.isEmpty()) {
            return fault(i, failed);
        }
    }
    return {};
}

bool WindowEvents::placing() const {
    return driver_->widget("myField")->isEnabled() && driver_->widget("Panel3")->isVisible() &&
           driver_->widget("pnSet")->isHidden();
}

QPoint WindowEvents::around(const char *name) {
    const QWidget *field = driver_->widget(name);
    const int x = choices_.byte() * (field->width() + 60) / 256 - 30;
    return {x, choices_.byte() * (field->height() + 60) / 256 - 30};
}

QString WindowEvents::event() {
    // A context menu left open by a right click closes first, as a click elsewhere would.
    QString text;
    if (QWidget *popup = QApplication::activePopupWidget()) {
        QTest::keyClick(popup, Qt::Key_Escape);
        text = QStringLiteral("esc ");
    }
    auto kind = Event::PlaceShip;
    if (mix_.placingPercent == 0 || !placing() || choices_.below(100) >= mix_.placingPercent) {
        int pick = choices_.below(std::accumulate(mix_.weights.begin(), mix_.weights.end(), 0));
        int k = 0;
        while (pick >= mix_.weights[k]) {
            pick -= mix_.weights[k++];
        }
        kind = Event(k);
    }
    switch (kind) {
    case Event::ShotAtCell: {
        const int cell = choices_.below(100);
        return text + onField("cField", WindowDriver::CellPixel({cell / 10, cell % 10}),
                              Qt::LeftButton, false);
    }
    case Event::PlaceAtCell: {
        const int cell = choices_.below(100);
        return text + onField("myField", WindowDriver::CellPixel({cell / 10, cell % 10}),
                              Qt::LeftButton, false);
    }
    case Event::PressAnywhere: {
        const int flags = choices_.byte();
        const char *name = flags & 1 ? "cField" : "myField";
        static const Qt::MouseButton kMouseButtons[] = {Qt::LeftButton, Qt::RightButton,
                                                        Qt::MiddleButton, Qt::BackButton};
        return text + onField(name, around(name), kMouseButtons[(flags >> 1) % 4], flags & 8);
    }
    case Event::Button:
        return text + clickButton(kButtons[choices_.below(kButtons.size())]);
    case Event::MenuItem:
        return text + menuItem();
    case Event::Key:
        return text + key();
    case Event::Name: {
        const QString name = kNames[choices_.below(kNames.size())];
        if (!driver_->widget("leName")->isVisible()) {
            return text + QStringLiteral("name:hidden");
        }
        driver_->typeName(name);
        return text + QStringLiteral("name:'%1'").arg(name);
    }
    case Event::DoubleClick: {
        const QPoint at = inWindow("myField", around("myField"));
        QTest::mouseDClick(window(), Qt::LeftButton, {}, at);
        return text + QStringLiteral("dbl%1,%2").arg(at.x()).arg(at.y());
    }
    case Event::ShotAtShip:
        return text + shotAtShip();
    case Event::PlaceShip:
        return text + placeShip();
    case Event::LoadLayout:
    case Event::Kinds:
        break;
    }
    return text + loadLayout();
}

// A press on a field and its release, through the window so that a panel over the field
// takes it; a drag releases at any pixel of the window or off it.
QString WindowEvents::onField(const char *name, QPoint at, Qt::MouseButton button, bool dragged) {
    const QSize size = driver_->window().size();
    QPoint press = inWindow(name, at);
    press = QPoint(std::min(press.x(), size.width() - 1), std::min(press.y(), size.height() - 1));
    QPoint release = press;
    QString text = QStringLiteral("%1%2:%3,%4")
                       .arg(QChar::fromLatin1(name[0]))
                       .arg(int(button))
                       .arg(at.x())
                       .arg(at.y());
    if (dragged) {
        release = QPoint(choices_.byte() * (size.width() + 200) / 256 - 100,
                         choices_.byte() * (size.height() + 200) / 256 - 100);
        text += QStringLiteral(">%1,%2").arg(release.x()).arg(release.y());
    }
    QTest::mousePress(window(), button, {}, press);
    QTest::mouseRelease(window(), button, {}, release);
    return text;
}

// A click on a button the player can see and use; a hidden or disabled one is left alone.
QString WindowEvents::clickButton(const char *name) {
    auto *button = driver_->control<QAbstractButton>(name);
    if (!button->isVisible() || !button->isEnabled()) {
        return QStringLiteral("k:-%1").arg(QLatin1String(name));
    }
    const int middle = button->height() / 2;
    QTest::mouseClick(window(), Qt::LeftButton, {},
                      button->mapTo(&driver_->window(), QPoint(middle, middle)));
    return QStringLiteral("k:") + QLatin1String(name);
}

// A menu item, clicked in its menu or triggered at once (as its shortcut would).
QString WindowEvents::menuItem() {
    const int choice = choices_.byte();
    const char *item = kItems[choice % kItems.size()];
    return choose(item, answer(item), choice & 0x80);
}

QString WindowEvents::choose(const char *item, const QString &answered, bool trigger) {
    const QString text = QStringLiteral("n:") + QLatin1String(item) + answered;
    if (trigger) {
        driver_->control<QAction>(item)->trigger();
        return text + QStringLiteral(" trigger");
    }
    if (!driver_->choose(qstrcmp(item, "N9") == 0 ? "N4" : "N1", item)) {
        return text + QStringLiteral(" menu-failed");
    }
    return text;
}

// What the item's dialog is answered with, and what the window must make of it.
QString WindowEvents::answer(const char *item) {
    const bool load = qstrcmp(item, "N3") == 0;
    if (qstrcmp(item, "N9") == 0) {
        invariants_->expectInfo();
    }
    if (!load && qstrcmp(item, "N6") != 0) {
        return {};
    }
    const QStringList answers = kFiles + mix_.moreAnswers;
    const QString name = answers[choices_.below(int(answers.size()))];
    driver_->dialogs.fileAnswers = QStringList{name};
    const QString shown = name.isEmpty() ? QStringLiteral("cancel") : name;
    if (load) {
        return QLatin1Char('=') + shown +
               (invariants_->expectLoad(name) ? QStringLiteral("(ok)") : QString());
    }
    invariants_->expectSave(name, !name.isEmpty() && SaveMustFail(name));
    return QLatin1Char('=') + shown;
}

QString WindowEvents::key() {
    switch (choices_.below(5)) {
    case 0:
        driver_->key(Qt::Key_Return);
        return QStringLiteral("Enter");
    case 1: {
        driver_->key(Qt::Key(0x0417), Qt::AltModifier); // Alt+З
        // The shortcut clicks after a 100 ms animation; wait for it so a run repeats. The wait
        // ends with the click: its bound, far beyond any loaded machine, only stops a button
        // that stays down from holding the run.
        const auto *again = driver_->control<QAbstractButton>("bbRe");
        if (!QTest::qWaitFor([again] { return !again->isDown(); }, 5000)) {
            return QStringLiteral("AltЗ stuck");
        }
        return QStringLiteral("AltЗ");
    }
    case 2:
        driver_->key(Qt::Key_Tab);
        return QStringLiteral("Tab");
    case 3:
        driver_->key(Qt::Key_Space);
        return QStringLiteral("Space");
    default:
        driver_->key(Qt::Key_Escape);
        return QStringLiteral("Esc");
    }
}

QString WindowEvents::shotAtShip() {
    QList<paint::Cell> intact;
    for (int row = 0; row < model::kFieldSize; ++row) {
        for (int col = 0; col < model::kFieldSize; ++col) {
            if (model::At(driver_->state().ComputerFleet, row, col) > 0) {
                intact << paint::Cell{row, col};
            }
        }
    }
    if (intact.isEmpty()) {
        return QStringLiteral("aim:none");
    }
    const paint::Cell cell = intact[choices_.below(int(intact.size()))];
    return QStringLiteral("aim ") +
           onField("cField", WindowDriver::CellPixel(cell), Qt::LeftButton, false);
}

QString WindowEvents::placeShip() {
    static const char *const kSizes[] = {"rb1", "rb2", "rb3", "rb4"};
    QString text = clickButton(kSizes[choices_.below(4)]) + QLatin1Char(' ');
    if (choices_.below(100) < 30) {
        text += clickButton(choices_.below(2) == 0 ? "rbV" : "rbG") + QLatin1Char(' ');
    }
    const int cell = choices_.below(100);
    return text + onField("myField", WindowDriver::CellPixel({cell / 10, cell % 10}),
                          Qt::LeftButton, false);
}

// "load.btl", legal, written several ways, or damaged in one of the ways a file can be; then
// loaded.
QString WindowEvents::loadLayout() {
    const auto below = [this](int n) { return choices_.below(n); };
    model::BorderedGrid grid = fixture::RandomFleet(std::uint64_t(below(256)) << 8 | below(256));
    const int kind = below(14);
    QByteArray text;
    if (kind == 1) {
        text = QByteArray(below(256), '\0');
        for (char &byte : text) {
            byte = char(below(256));
        }
    } else if (kind != 0) {
        if (kind == 2) { // a ship cell made water, or water made a one-deck ship
            std::int32_t &cell = model::At(grid, below(10), below(10));
            cell = cell == 0 ? 1 : 0;
        } else if (kind == 3) { // a value no ship has
            model::At(grid, below(10), below(10)) = 5 + below(5);
        }
        text = LayoutFile(grid);
    }
    switch (kind) {
    case 4: // one byte anything
        text[below(int(text.size()))] = char(below(256));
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
    const QString name = QStringLiteral("load.btl");
    WriteFile(name, text);
    driver_->dialogs.fileAnswers = QStringList{name};
    const QString answered = QLatin1Char('=') + name +
                             (invariants_->expectLoad(name) ? QStringLiteral("(ok)") : QString());
    return QStringLiteral("layout:%1 ").arg(kind) + choose("N3", answered, below(2) == 0);
}

QString WindowEvents::fault(int index, const QString &what) const {
    QString report = QStringLiteral("%1, event %2: %3\nstate: %4\nevents (c, m: press on "
                                    "cField, myField with the button's number at its pixel; "
                                    ">x,y: release at window pixel; k: click, k:- a button not "
                                    "there; n: menu item = file answer):")
                         .arg(label_)
                         .arg(index)
                         .arg(what, driver_->describe());
    for (int i = 0; i < log_.size(); ++i) {
        report += (i % 10 == 0 ? QStringLiteral("\n%1: ").arg(i) : QStringLiteral(" ")) + log_[i];
    }
    return report;
}
