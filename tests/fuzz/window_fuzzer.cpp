// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// The whole window driven by any bytes: presses and releases on and around both fields,
// buttons, menu items, keys, names typed, and file dialogs answered with files of every kind
// a careless or hostile hand leaves around. After every event the monkey's checks must hold;
// a fault prints the events and aborts, and libFuzzer keeps the input as its reproducer.
//
// Each input gets a new window in a new temporary folder holding the same files and the same
// clock, so an input replays alone: `window_fuzzer crash-<hash>`. Its first byte seeds the
// clock and picks what "f1.stt" is (Stats); then every event is an opcode byte and its
// operands (see WindowFuzz::event); bytes missing at the end read as 0. An input runs in its
// folder, so a reproducer of a crash or timeout inside it goes where -artifact_prefix says
// only when that path is absolute.
#include "tests/support/board_fixture.h"
#include "tests/ui/window_invariants.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QWindow>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// Enough for a few whole games; longer inputs only cost time.
constexpr int kMaxEvents = 3000;
// Larger than any layout the game reads.
constexpr qint64 kOverSize = (1 << 20) + 1;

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

// The names the file dialogs answer with (the first a cancel), all in the folder every input
// starts from: layouts good and bad, a folder, a pipe without a writer, a device, an over-size
// file, links to each, a folder without write permission, and a link to itself.
const QStringList kAnswers = {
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
    QDir().mkdir(QStringLiteral("locked"));
    WriteFile(QStringLiteral("locked/good.btl"), good);
    ::chmod("locked", 0555);
}

// The kinds of "f1.stt" an input may start with.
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

model::StatsTable SomeWeights() {
    model::StatsTable table{};
    storage::AddLayoutToStats(table, kFleet);
    return table;
}

// Makes "f1.stt" of that kind; what the window must find in it and make of its updates.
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
        ::mkfifo("f1.stt", 0644);
        break;
    case Stats::LinkToPipe:
        QFile::link(QStringLiteral("pipe.btl"), name);
        break;
    default:
        break;
    }
    if (kind == Stats::TableInLockedFolder || kind == Stats::NoneInLockedFolder) {
        ::chmod(".", 0555);
    }
    const bool tableThere =
        kind == Stats::Table || kind == Stats::LinkToTable || kind == Stats::TableInLockedFolder;
    const bool noRegularFile =
        kind == Stats::Folder || kind == Stats::Pipe || kind == Stats::LinkToPipe;
    // Where the permission bits stop nothing (root), the file is made in the locked folder.
    const bool cannotMake = kind == Stats::NoneInLockedFolder && ::access(".", W_OK) != 0;
    return {tableThere ? SomeWeights() : model::StatsTable{}, tableThere,
            noRegularFile || cannotMake};
}

// Whether a save to the name must fail, by what the file system shows now: it may write a
// regular file or make a new one, through links, where the folder takes a new file; anything
// else is refused.
bool SaveMustFail(const QString &name) {
    QString path = name;
    for (int links = 0; QFileInfo(path).isSymLink(); ++links) {
        if (links == 8) {
            return true; // a loop
        }
        path = QFileInfo(path).symLinkTarget();
    }
    const QFileInfo info(path);
    if (info.exists()) {
        return !info.isFile();
    }
    return ::access(qPrintable(info.absolutePath()), W_OK) != 0;
}

// The input read from the front; 0 once it is used up.
class Bytes {
public:
    Bytes(const std::uint8_t *data, std::size_t size) : data_(data), size_(size) {}
    bool empty() const { return next_ >= size_; }
    int next() { return next_ < size_ ? data_[next_++] : 0; }
    int below(int n) { return next() % n; }

private:
    const std::uint8_t *data_;
    std::size_t size_;
    std::size_t next_ = 0;
};

class WindowFuzz {
public:
    WindowFuzz(const std::uint8_t *data, std::size_t size) : bytes_(data, size) {}
    ~WindowFuzz();

    // Plays the input; on a fault returns its report, otherwise an empty string.
    QString play();

private:
    void startWindow();
    QString event();
    QString onField(const char *name, QPoint at, Qt::MouseButton button, bool dragged);
    QString clickButton(const char *name);
    QString menuItem();
    QString answer(const char *item);
    QString key();
    QString fault(int index, const QString &what) const;

    QWindow *window() { return driver_->window().windowHandle(); }
    QPoint inWindow(const char *name, QPoint at) {
        return driver_->widget(name)->mapTo(&driver_->window(), at);
    }
    // A pixel of a field or a little around it.
    QPoint around(const char *name) {
        const QWidget *field = driver_->widget(name);
        const int x = bytes_.next() * (field->width() + 60) / 256 - 30;
        return {x, bytes_.next() * (field->height() + 60) / 256 - 30};
    }

    Bytes bytes_;
    std::uint64_t seed_ = 0;
    std::uint64_t ticks_ = 0;
    std::unique_ptr<WindowDriver> driver_;
    std::unique_ptr<WindowInvariants> invariants_;
    QStringList log_;
};

WindowFuzz::~WindowFuzz() {
    // The temporary folder goes with the driver, the locked one inside it too.
    if (driver_) {
        ::chmod(qPrintable(driver_->directory()), 0755);
        ::chmod(qPrintable(driver_->directory() + QStringLiteral("/locked")), 0755);
    }
}

void WindowFuzz::startWindow() {
    driver_->setClock([this] { return seed_ * 1000003u + ++ticks_; });
    driver_->showAndActivate();
}

QString WindowFuzz::play() {
    seed_ = std::uint64_t(bytes_.next());
    const auto statsKind = Stats(seed_ % int(Stats::Kinds));
    StatsStart stats;
    driver_ = std::make_unique<WindowDriver>(false, [&] {
        MakeFiles();
        stats = MakeStats(statsKind);
    });
    invariants_ = std::make_unique<WindowInvariants>(*driver_, stats);
    startWindow();
    if (QString failed = invariants_->check(); !failed.isEmpty()) {
        return fault(-1, failed);
    }
    for (int i = 0; i < kMaxEvents && !bytes_.empty(); ++i) {
        invariants_->beforeEvent();
        log_ << event();
        QString failed = invariants_->checkStep();
        // "Выход" ends the program; the player starts it again in the same folder.
        if (failed.isEmpty() && !driver_->window().isVisible()) {
            driver_->reopen(false);
            startWindow();
            invariants_->windowReopened();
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

// Shots and placements by cell are the commonest events, so that inputs reach whole games.
QString WindowFuzz::event() {
    // A context menu left open by a right click closes first, as a click elsewhere would.
    QString text;
    if (QWidget *popup = QApplication::activePopupWidget()) {
        QTest::keyClick(popup, Qt::Key_Escape);
        text = QStringLiteral("esc ");
    }
    const int op = bytes_.below(16);
    if (op < 5) { // a shot at a cell
        const int cell = bytes_.below(100);
        return text + onField("cField", WindowDriver::CellPixel({cell / 10, cell % 10}),
                              Qt::LeftButton, false);
    }
    if (op < 7) { // a ship placed at a cell, with the size and orientation chosen
        const int cell = bytes_.below(100);
        return text + onField("myField", WindowDriver::CellPixel({cell / 10, cell % 10}),
                              Qt::LeftButton, false);
    }
    if (op < 9) { // any button at any pixel, released there or dragged anywhere
        const int flags = bytes_.next();
        const char *name = flags & 1 ? "cField" : "myField";
        static const Qt::MouseButton kMouseButtons[] = {Qt::LeftButton, Qt::RightButton,
                                                        Qt::MiddleButton, Qt::BackButton};
        return text + onField(name, around(name), kMouseButtons[(flags >> 1) % 4], flags & 8);
    }
    if (op < 12) {
        return text + clickButton(kButtons[bytes_.below(kButtons.size())]);
    }
    if (op < 13) {
        return text + menuItem();
    }
    if (op < 14) {
        return text + key();
    }
    if (op < 15) {
        const QString name = kNames[bytes_.below(kNames.size())];
        if (!driver_->widget("leName")->isVisible()) {
            return text + QStringLiteral("name:hidden");
        }
        driver_->typeName(name);
        return text + QStringLiteral("name:'%1'").arg(name);
    }
    const QPoint at = inWindow("myField", around("myField"));
    QTest::mouseDClick(window(), Qt::LeftButton, {}, at);
    return text + QStringLiteral("dbl%1,%2").arg(at.x()).arg(at.y());
}

// A press on a field and its release, through the window so that a panel over the field
// takes it; a drag releases at any pixel of the window or off it.
QString WindowFuzz::onField(const char *name, QPoint at, Qt::MouseButton button, bool dragged) {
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
        release = QPoint(bytes_.next() * (size.width() + 200) / 256 - 100,
                         bytes_.next() * (size.height() + 200) / 256 - 100);
        text += QStringLiteral(">%1,%2").arg(release.x()).arg(release.y());
    }
    QTest::mousePress(window(), button, {}, press);
    QTest::mouseRelease(window(), button, {}, release);
    return text;
}

// A click on a button the player can see and use; a hidden or disabled one is left alone.
QString WindowFuzz::clickButton(const char *name) {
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
QString WindowFuzz::menuItem() {
    const int choice = bytes_.next();
    const char *item = kItems[choice % kItems.size()];
    QString text = QStringLiteral("n:") + QLatin1String(item) + answer(item);
    if (choice & 0x80) {
        driver_->control<QAction>(item)->trigger();
        return text + QStringLiteral(" trigger");
    }
    if (!driver_->choose(qstrcmp(item, "N9") == 0 ? "N4" : "N1", item)) {
        return text + QStringLiteral(" menu-failed");
    }
    return text;
}

// What the item's dialog is answered with, and what the window must make of it.
QString WindowFuzz::answer(const char *item) {
    const bool load = qstrcmp(item, "N3") == 0;
    if (qstrcmp(item, "N9") == 0) {
        invariants_->expectInfo();
    }
    if (!load && qstrcmp(item, "N6") != 0) {
        return {};
    }
    const QString name = kAnswers[bytes_.below(kAnswers.size())];
    driver_->dialogs.fileAnswers = QStringList{name};
    const QString shown = name.isEmpty() ? QStringLiteral("cancel") : name;
    if (load) {
        return QLatin1Char('=') + shown +
               (invariants_->expectLoad(name) ? QStringLiteral("(ok)") : QString());
    }
    invariants_->expectSave(name, !name.isEmpty() && SaveMustFail(name));
    return QLatin1Char('=') + shown;
}

QString WindowFuzz::key() {
    switch (bytes_.below(5)) {
    case 0:
        driver_->key(Qt::Key_Return);
        return QStringLiteral("Enter");
    case 1: {
        driver_->key(Qt::Key(0x0417), Qt::AltModifier); // Alt+З
        // The shortcut clicks after a short animation; wait for it so an input repeats.
        const auto *again = driver_->control<QAbstractButton>("bbRe");
        if (!QTest::qWaitFor([again] { return !again->isDown(); }, 1000)) {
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

QString WindowFuzz::fault(int index, const QString &what) const {
    QString report = QStringLiteral("seed %1, event %2: %3\nstate: %4\nevents (c, m: press on "
                                    "cField, myField with the button's number at its pixel; "
                                    ">x,y: release at window pixel; k: click, k:- a button not "
                                    "there; n: menu item = file answer):")
                         .arg(seed_)
                         .arg(index)
                         .arg(what, driver_->describe());
    for (int i = 0; i < log_.size(); ++i) {
        report += (i % 10 == 0 ? QStringLiteral("\n%1: ").arg(i) : QStringLiteral(" ")) + log_[i];
    }
    return report;
}

} // namespace

// Fontconfig keeps what it allocates for the first font until the program ends.
extern "C" const char *__lsan_default_suppressions() {
    return "leak:libfontconfig\n";
}

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    // The window needs no screen, and QApplication gets no libFuzzer flags to misread.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "window_fuzzer";
    static char *argv[] = {name, nullptr};
    // Never destroyed: at exit Qt's own statics go first.
    static auto *application = new QApplication(argc, argv);
    Q_UNUSED(application);
    // "Выход" closes the window; the input goes on with a new one.
    QApplication::setQuitOnLastWindowClosed(false);
    QuietPlatformNotes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const QString failed = WindowFuzz(data, size).play();
    if (!failed.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(failed));
        std::abort();
    }
    return 0;
}
