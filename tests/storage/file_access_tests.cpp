// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// Saving and reading as another program or player would meet them: a step that fails at the
// end, a pipe or device put in the file's place between two steps, a file held by another
// program or game, hard links, another player's file in a shared folder, long names and long
// chains of links, and the reasons in words.
#include "storage/errors.h"
#include "storage/file_access.h"
#include "storage/layout_text.h"
#include "storage/placement_stats.h"
#include "tests/storage/storage_tests.h"
#include "tests/support/board_fixture.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <vector>

#ifdef Q_OS_LINUX
#include <csignal>
#include <fcntl.h>
#include <grp.h>
#include <sys/inotify.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#endif

using namespace storage;

namespace {

enum Operation { LoadStats, UpdateStats, LoadLayout, SaveLayout };

const char *const kOperations[] = {"load statistics", "update statistics", "load layout",
                                   "save layout"};

constexpr int kNoStep = -1;

// A table whose every weight differs, so a weight read from the wrong place shows.
model::StatsTable Weights(double base) {
    model::StatsTable table{};
    for (int r = 0; r < model::kFieldSize; ++r) {
        for (int c = 0; c < model::kFieldSize; ++c) {
            table[r][c] = base + r + c / 16.0;
        }
    }
    return table;
}

// What a file holds before an operation: a statistics record (any bytes for a layout read).
const QByteArray kOld = EncodePlacementStats(Weights(3.0));
const QByteArray kLayout = "=1 \r\n";

// Runs the operation on path: the message of its IoError, or "". A layout read goes to `read`.
QString Run(int operation, const QString &path, model::GameState &state,
            const FileStepHook &hook = {}, QByteArray *read = nullptr) {
    return IoMessage([&] {
        switch (operation) {
        case LoadStats:
            LoadPlacementStats(state, path, hook);
            break;
        case UpdateStats:
            UpdatePlacementStats(state, path, hook);
            break;
        case LoadLayout: {
            const QByteArray text = ReadLayoutFile(path, hook);
            if (read != nullptr) {
                *read = text;
            }
            break;
        }
        default:
            WriteLayoutFile(path, kLayout, hook);
        }
    });
}

// "" stays "", otherwise %1 is the path as the player sees it.
QString Expected(const QString &message, const QString &path) {
    return message.contains(QStringLiteral("%1")) ? message.arg(QDir::toNativeSeparators(path))
                                                  : message;
}

QString StatsNot(const char *what, const char *reason) {
    return QStringLiteral("Файл статистики «%1» не %2: %3.")
        .arg(QStringLiteral("%1"), QString::fromUtf8(what), QString::fromUtf8(reason));
}
QString LayoutNot(const char *what, const char *reason) {
    return QStringLiteral("Не удалось %1 файл «%2»: %3")
        .arg(QString::fromUtf8(what), QStringLiteral("%1"), QString::fromUtf8(reason));
}
// The message of each operation for the same reason.
QString Message(int operation, const char *reason) {
    switch (operation) {
    case LoadStats:
        return StatsNot("прочитан", reason);
    case UpdateStats:
        return StatsNot("записан", reason);
    case LoadLayout:
        return LayoutNot("открыть", reason);
    default:
        return LayoutNot("создать", reason);
    }
}

// Does `act` the first time the step comes.
FileStepHook AtStep(FileStep step, std::function<void()> act) {
    return [step, act, done = false](FileStep now) mutable {
        if (!done && now == step) {
            done = true;
            act();
        }
        return 0;
    };
}

#ifdef Q_OS_LINUX

// A game at its end, whose statistics are not those of kOld.
model::GameState Game() {
    model::GameState state{};
    state.PlacementStats = Weights(7.0);
    state.PlayerFleet = fixture::LegalFleet();
    return state;
}

// What the operation writes for the game: the game added to its weights, or kLayout.
QByteArray NewBytes(int operation) {
    if (operation == SaveLayout) {
        return kLayout;
    }
    model::StatsTable weights = Game().PlacementStats;
    AddLayoutToStats(weights, fixture::LegalFleet());
    return EncodePlacementStats(weights);
}

// Fails the step with the error the first time it comes.
FileStepHook FailAt(int step, int error) {
    return [step, error, done = false](FileStep now) mutable {
        if (done || int(now) != step) {
            return 0;
        }
        done = true;
        return error;
    };
}

// The names in a folder.
QStringList Names(const QString &folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                                  QDir::System);
}

QByteArray Native(const QString &path) {
    return QFile::encodeName(path);
}

// A second name of the file, so that a save must rewrite this very file instead of replacing
// it.
bool LinkSecondName(const QString &path, const QString &other) {
    return ::link(Native(path).constData(), Native(other).constData()) == 0;
}

struct stat Stat(const QString &path) {
    struct stat info {};
    ::lstat(Native(path).constData(), &info);
    return info;
}

// Whether anything opened the node (inotify sees every open that could do something to it; a
// handle that opens nothing is not one).
class OpenWatch {
public:
    explicit OpenWatch(const QString &path) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        inotify_add_watch(fd_, Native(path).constData(), IN_OPEN);
    }
    ~OpenWatch() { ::close(fd_); }
    OpenWatch(const OpenWatch &) = delete;
    OpenWatch &operator=(const OpenWatch &) = delete;
    bool opened() const {
        char events[4096];
        return ::read(fd_, events, sizeof events) > 0;
    }

private:
    int fd_;
};

// A lease breaks with a signal to its holder, this process: ignored meanwhile.
class IgnoreSignal {
public:
    explicit IgnoreSignal(int signal) : signal_(signal), previous_(std::signal(signal, SIG_IGN)) {}
    ~IgnoreSignal() { std::signal(signal_, previous_); }
    IgnoreSignal(const IgnoreSignal &) = delete;
    IgnoreSignal &operator=(const IgnoreSignal &) = delete;

private:
    int signal_;
    void (*previous_)(int);
};

// Another program's hold on a file: a lease (read or write), or a lock on it as another game
// rewriting (or reading) it takes. "" when taken, otherwise why not.
QString Hold(int fd, bool lease, short type) {
    if (lease) {
        return ::fcntl(fd, F_SETLEASE, type) == 0
                   ? QString()
                   : QStringLiteral("F_SETLEASE: ") + qt_error_string(errno);
    }
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    return ::fcntl(fd, F_OFD_SETLK, &lock) == 0 ? QString()
                                                : QStringLiteral("lock: ") + qt_error_string(errno);
}

// Root acting as another player: the effective user and groups, back to root when it goes.
class ActAs {
public:
    ActAs(uid_t user, gid_t group, std::vector<gid_t> groups) {
        const int count = ::getgroups(0, nullptr);
        saved_.resize(std::max(count, 0));
        // Dumpable again, so that the process's own view of its descriptors is the user's.
        ok_ = count >= 0 && ::getgroups(count, saved_.data()) == count &&
              ::setgroups(groups.size(), groups.data()) == 0 && ::setegid(group) == 0 &&
              ::seteuid(user) == 0 && ::prctl(PR_SET_DUMPABLE, 1) == 0;
    }
    // The tests that follow would run as the other player: better none of them.
    ~ActAs() {
        if (::seteuid(0) != 0 || ::setegid(0) != 0 ||
            ::setgroups(saved_.size(), saved_.data()) != 0) {
            qFatal("ActAs: root again: %s", qPrintable(qt_error_string(errno)));
        }
    }
    ActAs(const ActAs &) = delete;
    ActAs &operator=(const ActAs &) = delete;
    bool ok() const { return ok_; }

private:
    std::vector<gid_t> saved_;
    bool ok_ = false;
};

// The current folder for a while.
class InFolder {
public:
    explicit InFolder(const QString &folder) : saved_(QDir::currentPath()) {
        ok_ = QDir::setCurrent(folder);
    }
    ~InFolder() { QDir::setCurrent(saved_); }
    InFolder(const InFolder &) = delete;
    InFolder &operator=(const InFolder &) = delete;
    bool ok() const { return ok_; }

private:
    QString saved_;
    bool ok_ = false;
};

#endif

} // namespace

void StorageTests::failedLastStepKeepsOldFile_data() {
    QTest::addColumn<int>("operation");
    QTest::addColumn<bool>("inPlace"); // the file has a second name, so it is rewritten in place
    QTest::addColumn<int>("step");     // the step that fails, or kNoStep
    QTest::addColumn<int>("error");
    QTest::addColumn<int>("sizeLimit"); // a file size limit instead, 0 for none
    QTest::addColumn<QString>("message");
    const QString ioError = QStringLiteral("I/O error %1").arg(EIO);
    const QString notWritten = LayoutNot("записать", "ошибка ввода-вывода");
    const struct {
        const char *name;
        bool inPlace;
        FileStep step;
        int error;
    } failures[] = {
        {"new file beside: the write fails", false, FileStep::Write, EIO},
        {"new file beside: the sync fails", false, FileStep::Sync, EIO},
        {"new file beside: the rename fails", false, FileStep::Rename, EIO},
        {"in place: no room to reserve", true, FileStep::Reserve, ENOSPC},
    };
    for (const int operation : {UpdateStats, SaveLayout}) {
        for (const auto &failure : failures) {
            const bool noRoom = failure.error == ENOSPC;
            const QString message =
                operation == UpdateStats
                    ? (noRoom ? QStringLiteral("Disk full") : ioError)
                    : (noRoom ? LayoutNot("записать", "нет свободного места на диске")
                              : notWritten);
            QTest::addRow("%s, %s", kOperations[operation], failure.name)
                << operation << failure.inPlace << int(failure.step) << failure.error << 0
                << message;
        }
    }
    // A real refusal of the room: the layout grows past a file size limit.
    QTest::addRow("save layout, in place: grows past a file size limit")
        << int(SaveLayout) << true << kNoStep << 0 << 500
        << LayoutNot("записать", "файл больше, чем здесь разрешено");
}

// The old file byte for byte, under every name it has, and nothing left beside it.
void StorageTests::failedLastStepKeepsOldFile() {
#ifndef Q_OS_LINUX
    QSKIP("the steps of a save are those of the Linux build");
#else
    QFETCH(int, operation);
    QFETCH(bool, inPlace);
    QFETCH(int, step);
    QFETCH(int, error);
    QFETCH(int, sizeLimit);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("target"));
    const QString other = dir.filePath(QStringLiteral("other name"));
    WriteBytes(path, kOld);
    if (inPlace) {
        QVERIFY(LinkSecondName(path, other));
    }
    const QStringList names = Names(dir.path());
    const ino_t inode = Stat(path).st_ino;
    model::GameState state = Game();
    const QByteArray text(1000, '='); // grows the 800 bytes of kOld
    QString thrown;
    if (sizeLimit > 0) {
        rlimit saved{};
        getrlimit(RLIMIT_FSIZE, &saved);
        rlimit limit = saved;
        limit.rlim_cur = rlim_t(sizeLimit);
        const IgnoreSignal noSignal(SIGXFSZ);
        setrlimit(RLIMIT_FSIZE, &limit);
        thrown = IoMessage([&] { WriteLayoutFile(path, text); });
        setrlimit(RLIMIT_FSIZE, &saved);
    } else {
        thrown = Run(operation, path, state, FailAt(step, error));
    }

    QCOMPARE(thrown, Expected(message, path));
    QCOMPARE(FileBytes(path), kOld);
    if (inPlace) {
        QCOMPARE(FileBytes(other), kOld);
    }
    QCOMPARE(Stat(path).st_ino, inode);
    QCOMPARE(Names(dir.path()), names);
    if (operation == UpdateStats) { // the game counts: the next update writes it
        QCOMPARE(EncodePlacementStats(state.PlacementStats), NewBytes(UpdateStats));
    }
#endif
}

void StorageTests::swapBeforeOpenIsNeverOpened_data() {
    QTest::addColumn<int>("operation");
    QTest::addColumn<QString>("node"); // what takes the file's place: "pipe" or "device"
    QTest::addColumn<int>("step");     // before which step
    QTest::addColumn<bool>("fileThere");
    QTest::addColumn<QString>("message");
    const struct {
        const char *node, *what;
    } nodes[] = {{"pipe", "это не обычный файл, а именованный канал"},
                 {"device", "это не обычный файл, а устройство"}};
    for (const auto &node : nodes) {
        // A load reads the file it looked at. A save does not check again what took the file's
        // place: only who may write the folder can swap it, and in a shared folder the system
        // lets nobody else rename over the player's file.
        for (const int operation : {LoadStats, LoadLayout}) {
            QTest::addRow("%s: a %s between look and open", kOperations[operation], node.node)
                << operation << QString::fromUtf8(node.node) << int(FileStep::Open) << true
                << QString();
        }
        // Nothing that took the name of a file not yet there is replaced.
        const char *taken = "файл уже существует";
        QTest::addRow("update statistics: a %s where there was no file, before the new one is "
                      "put there",
                      node.node)
            << int(UpdateStats) << QString::fromUtf8(node.node) << int(FileStep::Rename) << false
            << Message(UpdateStats, taken);
        QTest::addRow("save layout: a %s where there was no file, before the new one is put there",
                      node.node)
            << int(SaveLayout) << QString::fromUtf8(node.node) << int(FileStep::Rename) << false
            << LayoutNot("записать", taken);
    }
}

// The node is never opened, stays where it was put, and no file is left beside it. The test
// holds both ends of the pipe, so that an open of it could not block.
void StorageTests::swapBeforeOpenIsNeverOpened() {
#ifndef Q_OS_LINUX
    QSKIP("the steps of a save are those of the Linux build");
#else
    QFETCH(int, operation);
    QFETCH(QString, node);
    QFETCH(int, step);
    QFETCH(bool, fileThere);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("target"));
    const QString made = dir.filePath(QStringLiteral("node"));
    if (fileThere) {
        WriteBytes(path, kOld);
    }
    int ends = -1;
    if (node == QLatin1String("pipe")) {
        QCOMPARE(::mkfifo(Native(made).constData(), 0600), 0);
        ends = ::open(Native(made).constData(), O_RDWR | O_NONBLOCK);
        QVERIFY(ends >= 0);
    } else if (::mknod(Native(made).constData(), S_IFCHR | 0666, makedev(1, 5)) != 0) {
        QSKIP("making a device node needs root");
    }
    const OpenWatch watch(made);
    const auto swap = [&] { ::rename(Native(made).constData(), Native(path).constData()); };
    model::GameState state = Game();
    QByteArray read;

    const QString thrown = Run(operation, path, state, AtStep(FileStep(step), swap), &read);
    ::close(ends);

    QCOMPARE(thrown, Expected(message, path));
    QVERIFY2(!watch.opened(), "the node was opened");
    QCOMPARE(int(Stat(path).st_mode & S_IFMT), node == QLatin1String("pipe") ? S_IFIFO : S_IFCHR);
    QCOMPARE(Names(dir.path()), QStringList{QStringLiteral("target")});
    if (operation == LoadStats) {
        QCOMPARE(EncodePlacementStats(state.PlacementStats), kOld);
    }
    if (operation == LoadLayout) {
        QCOMPARE(read, WithCrLfBreaks(kOld));
    }
    if (operation == UpdateStats) { // as for a failed write: the game counts
        QCOMPARE(EncodePlacementStats(state.PlacementStats), NewBytes(UpdateStats));
    }
#endif
}

void StorageTests::heldFileIsInUse_data() {
    QTest::addColumn<int>("operation");
    QTest::addColumn<bool>("lease"); // else a lock, as another game holds the file
    for (const bool lease : {true, false}) {
        for (int operation = LoadStats; operation <= SaveLayout; ++operation) {
            QTest::addRow("%s: %s", kOperations[operation],
                          lease ? "another program's lease" : "another game's lock")
                << operation << lease;
        }
    }
}

// Reported at once as a file in use, nothing read or written; no wait for the holder.
void StorageTests::heldFileIsInUse() {
#ifndef Q_OS_LINUX
    QSKIP("leases and locks on open files are Linux's");
#else
    QFETCH(int, operation);
    QFETCH(bool, lease);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("target"));
    WriteBytes(path, kOld);
    QVERIFY(LinkSecondName(path, dir.filePath(QStringLiteral("other"))));
    const bool loads = operation == LoadStats || operation == LoadLayout;
    // A lock for writing needs a file open for writing; a write lease, none but its own.
    const int holder = ::open(Native(path).constData(), (lease ? O_RDONLY : O_RDWR) | O_CLOEXEC);
    QVERIFY(holder >= 0);
    const IgnoreSignal noSignal(SIGIO);
    // A write lease stops readers; a read lease, writers. A game rewriting in place holds a
    // write lock; one reading, a read lock.
    const QString refused = Hold(holder, lease, loads ? F_WRLCK : F_RDLCK);
    if (!refused.isEmpty() && !lease) {
        QFAIL(qPrintable(refused));
    }
    if (!refused.isEmpty()) {
        ::close(holder);
        if (qEnvironmentVariableIsSet("KRAMBOL_REQUIRE_PERMISSIONS")) {
            QFAIL(qPrintable(refused + QStringLiteral(", but this run must test leases")));
        }
        QSKIP(qPrintable(refused + QStringLiteral(" (no leases here)")));
    }
    model::GameState state = Game();

    const QString thrown = Run(operation, path, state);
    if (lease) {
        ::fcntl(holder, F_SETLEASE, F_UNLCK);
    }
    ::close(holder);

    QCOMPARE(thrown, Expected(Message(operation, "он занят другой программой"), path));
    QCOMPARE(FileBytes(path), kOld);
    QCOMPARE(EncodePlacementStats(state.PlacementStats),
             EncodePlacementStats(Game().PlacementStats));
#endif
}

// A game rewriting the file in place holds it: another game starting meanwhile tries once
// more, and is told the file is in use, never that it is damaged.
void StorageTests::twoGamesAtOnce() {
#ifndef Q_OS_LINUX
    QSKIP("locks on open files are Linux's");
#else
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("f1.stt"));
    WriteBytes(path, kOld);
    QVERIFY(LinkSecondName(path, dir.filePath(QStringLiteral("other"))));

    // Half written (the new bytes in, the old length not yet cut): what readers then meet.
    QString loadMeanwhile;
    QString readMeanwhile;
    model::GameState other = Game();
    const auto meanwhile = [&] {
        loadMeanwhile = Run(LoadStats, path, other);
        readMeanwhile = Run(LoadLayout, path, other);
    };
    QCOMPARE(Run(SaveLayout, path, other, AtStep(FileStep::Truncate, meanwhile)), QString());
    QCOMPARE(loadMeanwhile, Expected(Message(LoadStats, "он занят другой программой"), path));
    QCOMPARE(readMeanwhile, Expected(Message(LoadLayout, "он занят другой программой"), path));
    QCOMPARE(EncodePlacementStats(other.PlacementStats),
             EncodePlacementStats(Game().PlacementStats));
    QCOMPARE(FileBytes(path), kLayout);

    // Let go before the second try: read whole.
    WriteBytes(path, kOld);
    const int holder = ::open(Native(path).constData(), O_RDWR | O_CLOEXEC);
    QCOMPARE(Hold(holder, false, F_WRLCK), QString());
    int tries = 0;
    model::GameState state = Game();
    const QString thrown = Run(LoadStats, path, state, [&](FileStep step) {
        if (step == FileStep::Lock && ++tries == 2) {
            ::close(holder);
        }
        return 0;
    });
    QCOMPARE(thrown, QString());
    QCOMPARE(tries, 2);
    QCOMPARE(EncodePlacementStats(state.PlacementStats), kOld);
#endif
}

void StorageTests::saveKeepsTheFile_data() {
    QTest::addColumn<int>("operation");
    QTest::addColumn<bool>("shared"); // else a file with a second name
    for (const bool shared : {false, true}) {
        for (const int operation : {UpdateStats, SaveLayout}) {
            QTest::addRow("%s: %s", kOperations[operation],
                          shared ? "another player's file in a shared folder"
                                 : "a file with a second name")
                << operation << shared;
        }
    }
}

// The same file: its inode, owner, group, mode and every name, with the new content.
void StorageTests::saveKeepsTheFile() {
#ifndef Q_OS_LINUX
    QSKIP("owners, groups and hard links are kept by the Linux build");
#else
    QFETCH(int, operation);
    QFETCH(bool, shared);
    constexpr uid_t kFirst = 64001;  // the player whose file it is
    constexpr uid_t kSecond = 64002; // the player who finishes a game
    constexpr gid_t kPlayers = 64000;
    if (shared && ::geteuid() != 0) {
        QSKIP("acting as two players needs root (the run as root does it)");
    }
    QTemporaryDir dir;
    QString folder = dir.path();
    if (shared) {
        // A folder for the group's players, no setgid: a new file there would be the second
        // player's, in the second player's group.
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner |
                                                  QFile::ExeOwner | QFile::ReadOther |
                                                  QFile::ExeOther));
        folder = dir.filePath(QStringLiteral("shared"));
        QVERIFY(QDir().mkdir(folder));
        QCOMPARE(::chown(Native(folder).constData(), 0, kPlayers), 0);
        QCOMPARE(::chmod(Native(folder).constData(), 0775), 0);
    }
    const QString path = folder + QStringLiteral("/target");
    const QString other = folder + QStringLiteral("/other name");
    WriteBytes(path, kOld);
    if (shared) {
        QCOMPARE(::chown(Native(path).constData(), kFirst, kPlayers), 0);
        QCOMPARE(::chmod(Native(path).constData(), 0664), 0);
    } else {
        QCOMPARE(::chmod(Native(path).constData(), 0640), 0);
        QVERIFY(LinkSecondName(path, other));
    }
    const struct stat before = Stat(path);
    model::GameState state = Game();

    QString thrown;
    if (shared) {
        const ActAs second(kSecond, kSecond, {kPlayers});
        QVERIFY(second.ok());
        thrown = Run(operation, path, state);
    } else {
        thrown = Run(operation, path, state);
    }

    QCOMPARE(thrown, QString());
    const struct stat after = Stat(path);
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(after.st_uid, before.st_uid);
    QCOMPARE(after.st_gid, before.st_gid);
    QCOMPARE(after.st_mode, before.st_mode);
    QCOMPARE(after.st_nlink, before.st_nlink);
    QCOMPARE(FileBytes(path), NewBytes(operation));
    if (!shared) {
        QCOMPARE(FileBytes(other), NewBytes(operation));
    }
    QCOMPARE(Names(folder).size(), shared ? 1 : 2);
#endif
}

void StorageTests::longNames_data() {
    QTest::addColumn<int>("operation");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<bool>("deep"); // in a folder whose path is longer than any path may be
    QTest::addColumn<QString>("message");
    // Two-byte letters, so that a name cut short could end inside one.
    const QByteArray letters = QStringLiteral("ж").toUtf8().repeated(127);
    QTest::newRow("save layout: 249 bytes")
        << int(SaveLayout) << QByteArray(249, 'n') << false << QString();
    QTest::newRow("save layout: 255 bytes")
        << int(SaveLayout) << "n" + letters << false << QString();
    QTest::newRow("save layout: 256 bytes, too long")
        << int(SaveLayout) << "nn" + letters << false
        << Message(SaveLayout, "слишком длинное имя файла или пути");
    QTest::newRow("update statistics: 255 bytes")
        << int(UpdateStats) << QByteArray(255, 's') << false << QString();
    // The longest path a name may have is 4 096 bytes: this one's new file beside would not fit.
    QTest::newRow("update statistics: in a folder whose path is 4 085 bytes long")
        << int(UpdateStats) << QByteArray("f1.stt") << true << QString();
}

// Saved, then saved again over the first, and read back; nothing left beside the file.
void StorageTests::longNames() {
#ifndef Q_OS_LINUX
    QSKIP("the names the Linux build gives its new files");
#else
    QFETCH(int, operation);
    QFETCH(QByteArray, name);
    QFETCH(bool, deep);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const InFolder inFolder(dir.path());
    QVERIFY(inFolder.ok());
    std::vector<QByteArray> steps;
    for (qsizetype length = Native(dir.path()).size(); deep && length < 4085;) {
        steps.emplace_back(std::min<qsizetype>(200, 4085 - length - 1), 'd');
        QVERIFY(::mkdir(steps.back().constData(), 0700) == 0 &&
                ::chdir(steps.back().constData()) == 0);
        length += steps.back().size() + 1;
    }
    const QString path = QFile::decodeName(name);
    model::GameState state = Game();

    const QString first = Run(operation, path, state);
    const QString second = Run(operation, path, state);
    model::GameState loaded{};
    QByteArray read;
    const QString third =
        Run(operation == UpdateStats ? LoadStats : LoadLayout, path, loaded, {}, &read);
    const QStringList names = Names(QStringLiteral("."));
    ::unlink(name.constData());
    for (; !steps.empty(); steps.pop_back()) {
        QVERIFY(::chdir("..") == 0 && ::rmdir(steps.back().constData()) == 0);
    }

    QCOMPARE(first, Expected(message, path));
    QCOMPARE(second, Expected(message, path));
    if (!message.isEmpty()) {
        QCOMPARE(names, QStringList());
        return;
    }
    QCOMPARE(third, QString());
    QCOMPARE(names, QStringList{path});
    if (operation == UpdateStats) { // both games added
        QCOMPARE(EncodePlacementStats(loaded.PlacementStats),
                 EncodePlacementStats(state.PlacementStats));
    } else {
        QCOMPARE(read, kLayout);
    }
#endif
}

void StorageTests::linkChains_data() {
    QTest::addColumn<int>("operation");
    QTest::addColumn<int>("links");
    QTest::addColumn<QString>("message");
    // A load finds nothing there, as for a link to itself.
    const char *chain = "система не проходит ссылки на этом пути";
    for (const int operation : {LoadStats, SaveLayout}) {
        QTest::addRow("%s: 40 links, as many as the system follows", kOperations[operation])
            << operation << 40 << QString();
        QTest::addRow("%s: 41 links", kOperations[operation])
            << operation << 41 << (operation == LoadStats ? QString() : Message(operation, chain));
    }
}

// A chain one link too long is the system's refusal, as the system counts.
void StorageTests::linkChains() {
#ifndef Q_OS_LINUX
    QSKIP("the link limit of the Linux build");
#else
    QFETCH(int, operation);
    QFETCH(int, links);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString real = dir.filePath(QStringLiteral("real"));
    WriteBytes(real, kOld);
    QString next = QStringLiteral("real");
    for (int i = links - 1; i >= 0; --i) {
        const QString link = QStringLiteral("link%1").arg(i);
        QVERIFY(QFile::link(next, dir.filePath(link)));
        next = link;
    }
    const QString path = dir.filePath(QStringLiteral("link0"));
    model::GameState state = Game();
    QByteArray read;

    QCOMPARE(Run(operation, path, state, {}, &read), Expected(message, path));

    const bool done = message.isEmpty();
    if (operation == LoadStats) {
        QCOMPARE(EncodePlacementStats(state.PlacementStats),
                 links <= 40 ? kOld : EncodePlacementStats({}));
    } else {
        QCOMPARE(FileBytes(real), done ? kLayout : kOld);
    }
    QCOMPARE(Names(dir.path()).size(), links + 1);
#endif
}

void StorageTests::reasonsInWords_data() {
    QTest::addColumn<int>("operation");
    QTest::addColumn<int>("step");  // the step that fails, kNoStep: the current folder deleted
    QTest::addColumn<int>("error"); // the step's errno
    QTest::addColumn<QString>("message");
    for (const int operation : {UpdateStats, SaveLayout}) {
        // The file system says so when the file is opened.
        QTest::addRow("%s: a read-only file system", kOperations[operation])
            << operation << int(FileStep::Open) << EROFS
            << Message(operation, "файловая система открыта только для чтения");
        QTest::addRow("%s: the current folder deleted", kOperations[operation])
            << operation << kNoStep << 0
            << Message(operation, "папка, в которой он должен быть, удалена");
    }
    // An action the system does not allow is no refusal of access, and a file that gives no
    // data without waiting is not held by another program.
    QTest::newRow("save layout: not allowed")
        << int(SaveLayout) << int(FileStep::Open) << EPERM
        << Message(SaveLayout, "действие не разрешено");
    QTest::newRow("save layout: access denied")
        << int(SaveLayout) << int(FileStep::Open) << EACCES
        << Message(SaveLayout, "доступ запрещён");
    QTest::newRow("load layout: no data without waiting")
        << int(LoadLayout) << int(FileStep::Read) << EAGAIN
        << LayoutNot("прочитать", "он не отдаёт данных без ожидания");
    // A file found in use at any step is left as it was, not half written: a layout is said
    // not made, and a game's layout is not counted as if the statistics had been saved.
    for (const int operation : {UpdateStats, SaveLayout}) {
        QTest::addRow("%s: in use when written", kOperations[operation])
            << operation << int(FileStep::Write) << EBUSY
            << Message(operation, "он занят другой программой");
    }
}

// What stands in the way is named, not taken for another reason.
void StorageTests::reasonsInWords() {
#ifndef Q_OS_LINUX
    QSKIP("the reasons of the Linux build");
#else
    QFETCH(int, operation);
    QFETCH(int, step);
    QFETCH(int, error);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString gone = dir.filePath(QStringLiteral("gone"));
    QVERIFY(QDir().mkdir(gone));
    const InFolder inFolder(gone);
    QVERIFY(inFolder.ok());
    const QString path = operation == UpdateStats ? kStatsFileName : QStringLiteral("a.btl");
    if (operation == LoadLayout) {
        WriteBytes(path, kLayout);
    }
    FileStepHook hook;
    if (step != kNoStep) {
        hook = FailAt(step, error);
    } else {
        QVERIFY(QDir().rmdir(gone));
    }
    model::GameState state = Game();

    QCOMPARE(Run(operation, path, state, hook), Expected(message, path));
    QCOMPARE(EncodePlacementStats(state.PlacementStats),
             EncodePlacementStats(Game().PlacementStats));
#endif
}

void StorageTests::layoutSizeLimit_data() {
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("grows"); // past the limit while it is read, its size said before
    QTest::addColumn<QString>("message");
    const qint64 limit = kLayoutFileLimit;
    const QString over = QStringLiteral("Не удалось прочитать файл «%1»: ");
    const QString limitText = QStringLiteral(", а сохранённая игра не бывает больше 1 МиБ");
    QTest::newRow("a byte under the limit") << limit - 1 << false << QString();
    QTest::newRow("the limit") << limit << false << QString();
    QTest::newRow("a byte over the limit")
        << limit + 1 << false
        << over + QStringLiteral("его размер ") + QLocale(QLocale::Russian).toString(limit + 1) +
               QStringLiteral(" байт") + limitText;
#ifdef Q_OS_LINUX
    QTest::newRow("grows past the limit")
        << qint64(100) << true << over + QStringLiteral("в нём больше 1 МиБ") + limitText;
#endif
}

// Only the size the file reports is called its size.
void StorageTests::layoutSizeLimit() {
    QFETCH(qint64, size);
    QFETCH(bool, grows);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.btl"));
    const QByteArray content(size, '0');
    WriteBytes(path, content);
    const auto grow = [&] {
        QFile file(path);
        QVERIFY(file.open(QIODevice::Append));
        file.write(QByteArray(2 * kLayoutFileLimit, '0'));
    };
    QByteArray read;
    model::GameState state{};

    const QString thrown =
        Run(LoadLayout, path, state, grows ? AtStep(FileStep::Read, grow) : FileStepHook{}, &read);

    QCOMPARE(thrown, Expected(message, path));
    if (message.isEmpty()) {
        QCOMPARE(read.size(), content.size());
        QVERIFY(read == content);
    }
}
