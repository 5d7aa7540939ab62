// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// Saving and reading where the system's own rules and odd mounts decide: a neighbour's link in
// a shared folder, a mount that follows no links, a file bind-mounted on its own, FAT, a
// system without /proc, a file that carries an ACL, attributes and flags, and saves killed
// half-way. The rows that mount run in a child process with mounts of its own (as root; they
// skip, and say so, where this user or this system may not mount).
#include "storage/layout_text.h"
#include "storage/placement_stats.h"
#include "tests/storage/storage_tests.h"
#include "tests/support/board_fixture.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>

#include <functional>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

#ifdef Q_OS_LINUX
#include <csignal>
#include <fcntl.h>
#include <linux/fs.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>
#endif

using namespace storage;

namespace {

const QByteArray kLayout = "=1 \r\n";

QString SaveLayout(const QString &path, const FileStepHook &hook = {}) {
    return IoMessage([&] { WriteLayoutFile(path, kLayout, hook); });
}

QString LoadLayout(const QString &path) {
    return IoMessage([&] { ReadLayoutFile(path); });
}

QString UpdateStats(const QString &path) {
    model::GameState state{};
    state.PlayerFleet = fixture::LegalFleet();
    return IoMessage([&] { UpdatePlacementStats(state, path); });
}

} // namespace

#ifdef Q_OS_LINUX

namespace {

const QByteArray kNotes = "the player's own notes\n";
constexpr uid_t kNeighbour = 65534;

QByteArray Native(const QString &path) {
    return QFile::encodeName(path);
}

QStringList NamesIn(const QString &folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                                  QDir::System);
}

// What the body found wrong, "" when nothing, or "skip: why" where it could not be built.
using Body = std::function<QString()>;

#define EXPECT(condition, what)                                                                    \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            return QStringLiteral(what);                                                           \
        }                                                                                          \
    } while (false)
#define EXPECT_SAME(actual, expected)                                                              \
    do {                                                                                           \
        if ((actual) != (expected)) {                                                              \
            return QStringLiteral(#actual " is «%1», not «%2»").arg(actual, expected);             \
        }                                                                                          \
    } while (false)

// Runs body in a child process with mounts of its own, which go with it.
QString WithOwnMounts(const Body &body) {
    if (::geteuid() != 0) {
        return QStringLiteral("skip: mounting needs root");
    }
    int ends[2];
    if (::pipe(ends) != 0) {
        return QStringLiteral("no pipe");
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ends[0]);
        const QString result =
            ::unshare(CLONE_NEWNS) != 0 ||
                    ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
                ? QStringLiteral("skip: this system lets no process mount")
                : body();
        const QByteArray bytes = result.toUtf8();
        [[maybe_unused]] const ssize_t written = ::write(ends[1], bytes.constData(), bytes.size());
        ::_exit(0);
    }
    ::close(ends[1]);
    QByteArray bytes;
    char buffer[4096];
    for (ssize_t n; (n = ::read(ends[0], buffer, sizeof buffer)) > 0;) {
        bytes.append(buffer, n);
    }
    ::close(ends[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? QString::fromUtf8(bytes) : QStringLiteral("the child died");
}

bool MountTmpfs(const QString &folder, unsigned long flags = 0) {
    return ::mount("tmpfs", Native(folder).constData(), "tmpfs", flags, nullptr) == 0;
}

// Runs a system tool, its output kept from the test's.
int Tool(const QString &program, const QStringList &arguments) {
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit
               ? process.exitCode()
               : -1;
}

// A FAT image of the folder's own, mounted there: "" or why not.
QString MountFat(const QString &folder) {
    const QString image = folder + QStringLiteral(".img");
    QFile file(image);
    if (!file.open(QIODevice::WriteOnly) || !file.resize(8 << 20)) {
        return QStringLiteral("no room for a FAT image");
    }
    file.close();
    if (Tool(QStringLiteral("mkfs.vfat"), {image}) != 0) {
        return QStringLiteral("skip: mkfs.vfat (dosfstools) is missing");
    }
    // The kernel's own FAT, or where it has none, FUSE's.
    if (Tool(QStringLiteral("mount"),
             {QStringLiteral("-o"), QStringLiteral("loop"), image, folder}) == 0 ||
        Tool(QStringLiteral("fusefat"),
             {QStringLiteral("-o"), QStringLiteral("rw+"), image, folder}) == 0) {
        return {};
    }
    return QStringLiteral("skip: neither the kernel's FAT nor fusefat mounts an image here");
}

// An ACL that gives one other user what the owner has, and the group nothing: the mode shows
// rw for the group (the mask), which the group may not gain on a save.
QByteArray AclForNeighbour() {
    struct Entry {
        quint16 tag, perm;
        quint32 id;
    };
    const quint32 version = 2;
    const Entry entries[] = {{0x01, 6, 0xFFFFFFFF},
                             {0x02, 6, kNeighbour},
                             {0x04, 0, 0xFFFFFFFF},
                             {0x10, 6, 0xFFFFFFFF},
                             {0x20, 0, 0xFFFFFFFF}};
    return QByteArray(reinterpret_cast<const char *>(&version), sizeof version) +
           QByteArray(reinterpret_cast<const char *>(entries), sizeof entries);
}

QByteArray Attribute(const QString &path, const char *name) {
    QByteArray value(256, '\0');
    const ssize_t length = ::getxattr(Native(path).constData(), name, value.data(), value.size());
    return length < 0 ? QByteArray() : value.left(length);
}

int Flags(const QString &path) {
    const int fd = ::open(Native(path).constData(), O_RDONLY | O_CLOEXEC);
    int flags = -1;
    if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0) {
        flags = -1;
    }
    ::close(fd);
    return flags;
}

// Saves the folder's file f.btl `kills` times, each save killed at another of its steps, then
// once to its end: nothing but the file may be left, and it holds the last save.
QString KilledSaves(const QString &folder, int kills) {
    const QString path = folder + QStringLiteral("/f.btl");
    if (!WriteFile(path, "old")) {
        return QStringLiteral("no file to save over");
    }
    for (int kill = 0; kill < kills; ++kill) {
        const pid_t child = ::fork();
        if (child == 0) {
            WriteLayoutFile(path, kLayout, [steps = kill % 7](FileStep) mutable {
                if (steps-- == 0) {
                    ::raise(SIGKILL);
                }
                return 0;
            });
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
    }
    const QString saved = SaveLayout(path);
    const QStringList left = NamesIn(folder).filter(QStringLiteral("f.btl"));
    EXPECT_SAME(saved, QString());
    EXPECT_SAME(left.join(QLatin1Char(' ')), QStringLiteral("f.btl"));
    EXPECT(FileBytes(path) == kLayout, "the last save is not in the file");
    return {};
}

// The bodies, each in a folder of its own.
// The system's protection of links in shared folders, on as Debian has it, while the body runs;
// "" or why it cannot be.
QString WithProtectedLinks(const std::function<QString()> &body) {
    const QString name = QStringLiteral("/proc/sys/fs/protected_symlinks");
    QFile sysctl(name);
    const QByteArray was = sysctl.open(QIODevice::ReadOnly) ? sysctl.readAll() : QByteArray();
    if (was.trimmed() != "1" && !WriteFile(name, "1\n")) {
        return QStringLiteral("skip: fs.protected_symlinks is off here, and may not be turned on");
    }
    const QString found = body();
    if (was.trimmed() != "1") {
        WriteFile(name, was);
    }
    return found;
}

QString InShareWithNeighbour(const QString &folder) {
    return WithProtectedLinks([&]() -> QString {
        const QString notes = folder + QStringLiteral("/notes.txt");
        const QString shared = folder + QStringLiteral("/tmp");
        EXPECT(WriteFile(notes, kNotes) && QDir().mkdir(shared) &&
                   ::chmod(Native(shared).constData(), 01777) == 0,
               "no shared folder");
        const QString refusal =
            QStringLiteral("это ссылка в общей папке, которой система не даёт следовать");
        for (const QString &name : {QStringLiteral("fleet.btl"), QStringLiteral("f1.stt"),
                                    QStringLiteral("nowhere.btl")}) {
            const QString link = shared + QLatin1Char('/') + name;
            const QString target =
                name == QLatin1String("nowhere.btl") ? folder + QStringLiteral("/new") : notes;
            EXPECT(::symlink(Native(target).constData(), Native(link).constData()) == 0 &&
                       ::lchown(Native(link).constData(), kNeighbour, kNeighbour) == 0,
                   "no neighbour's link");
            const QString said =
                name == QLatin1String("f1.stt") ? UpdateStats(link) : SaveLayout(link);
            const QString expected =
                name == QLatin1String("f1.stt")
                    ? QStringLiteral("Файл статистики «%1» не записан: %2.").arg(link, refusal)
                    : QStringLiteral("Не удалось создать файл «%1»: %2").arg(link, refusal);
            EXPECT_SAME(said, expected);
        }
        EXPECT(FileBytes(notes) == kNotes, "the neighbour's link was written through");
        EXPECT(!QFileInfo::exists(folder + QStringLiteral("/new")),
               "the neighbour's link made a file");
        const QString loaded = LoadLayout(shared + QStringLiteral("/fleet.btl"));
        EXPECT_SAME(loaded, QStringLiteral("Не удалось открыть файл «%1»: %2")
                                .arg(shared + QStringLiteral("/fleet.btl"), refusal));
        return {};
    });
}

QString OnNoSymlinkMount(const QString &folder) {
    EXPECT(MountTmpfs(folder, MS_NOSYMFOLLOW), "no tmpfs");
    const QString notes = folder + QStringLiteral("/notes.txt");
    const QString link = folder + QStringLiteral("/fleet.btl");
    EXPECT(WriteFile(notes, kNotes) && QFile::link(notes, link), "no link");
    const QString refusal = QStringLiteral("система не проходит ссылки на этом пути");
    const QString saved = SaveLayout(link);
    const QString loaded = LoadLayout(link);
    EXPECT_SAME(saved, QStringLiteral("Не удалось создать файл «%1»: %2").arg(link, refusal));
    EXPECT_SAME(loaded, QStringLiteral("Не удалось открыть файл «%1»: %2").arg(link, refusal));
    EXPECT(FileBytes(notes) == kNotes, "the save wrote through a link the system refuses");
    return {};
}

QString OnBoundFile(const QString &folder) {
    const QString volume = folder + QStringLiteral("/volume.stt");
    const QString path = folder + QStringLiteral("/f1.stt");
    EXPECT(WriteFile(volume, {}) && WriteFile(path, {}), "no files");
    EXPECT(::mount(Native(volume).constData(), Native(path).constData(), nullptr, MS_BIND,
                   nullptr) == 0,
           "no bind mount");
    for (int save = 0; save < 2; ++save) {
        const QString said = UpdateStats(path);
        EXPECT_SAME(said, QString());
    }
    EXPECT(FileBytes(volume).size() == kStatsFileSize, "the mounted file was not written");
    EXPECT_SAME(NamesIn(folder).join(QLatin1Char(' ')), QStringLiteral("f1.stt volume.stt"));
    return {};
}

QString OnFat(const QString &folder) {
    if (const QString why = MountFat(folder); !why.isEmpty()) {
        return why;
    }
    const QString path = folder + QStringLiteral("/fleet.btl");
    for (int save = 0; save < 3; ++save) {
        const QString said = SaveLayout(path);
        EXPECT_SAME(said, QString());
        const QString stats = UpdateStats(folder + QStringLiteral("/f1.stt"));
        EXPECT_SAME(stats, QString());
    }
    EXPECT(FileBytes(path) == kLayout, "the layout is not in the file");
    const QString killed = KilledSaves(folder, 20); // no unnamed files on FAT
    return killed;
}

QString WithoutProc(const QString &folder) {
    EXPECT(MountTmpfs(QStringLiteral("/proc")), "/proc not hidden");
    EXPECT(!QFileInfo::exists(QStringLiteral("/proc/self")), "/proc still there");
    const QString real = folder + QStringLiteral("/real.btl");
    const QString link = folder + QStringLiteral("/link.btl");
    for (int save = 0; save < 2; ++save) {
        const QString said = SaveLayout(real);
        EXPECT_SAME(said, QString());
    }
    EXPECT(QFile::link(real, link), "no link");
    const QString throughLink = SaveLayout(link);
    const QString loaded = LoadLayout(link);
    EXPECT_SAME(throughLink, QString());
    EXPECT_SAME(loaded, QString());
    EXPECT(QFileInfo(link).isSymLink() && FileBytes(real) == kLayout, "the link was not kept");
    return {};
}

} // namespace

#endif

void StorageTests::systemRulesAndOddMounts_data() {
    QTest::addColumn<int>("place");
    QTest::newRow("a neighbour's link in a sticky shared folder") << 0;
    QTest::newRow("a mount that follows no links (nosymfollow)") << 1;
    QTest::newRow("a file bind-mounted on its own, as a container's volume") << 2;
    QTest::newRow("FAT: saves again and again, killed saves leave nothing") << 3;
    QTest::newRow("without /proc") << 4;
}

// The system's refusals are the game's, a mount's quirks cost no save, and the player's own
// files are never written through a link the system refuses.
void StorageTests::systemRulesAndOddMounts() {
#ifndef Q_OS_LINUX
    QSKIP("the mounts of Linux");
#else
    QFETCH(int, place);
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("place"));
    QVERIFY(QDir().mkdir(folder));
    const std::function<QString(const QString &)> bodies[] = {
        InShareWithNeighbour, OnNoSymlinkMount, OnBoundFile, OnFat, WithoutProc};
    const QString found = WithOwnMounts([&] {
        const QString result = bodies[place](folder);
        ::umount2(Native(folder).constData(), MNT_DETACH);
        return result;
    });
    if (found.startsWith(QLatin1String("skip: "))) {
        QSKIP(qPrintable(found.mid(6)));
    }
    QCOMPARE(found, QString());
#endif
}

void StorageTests::saveKeepsWhatTheFileCarries_data() {
    QTest::addColumn<QString>("carried"); // "acl", "attribute" or "flag"
    QTest::newRow("an ACL for one other user, the group given nothing") << QStringLiteral("acl");
    QTest::newRow("an extended attribute of the user") << QStringLiteral("attribute");
    QTest::newRow("a file flag (chattr +d)") << QStringLiteral("flag");
}

// What a file carries beside its bytes survives a save, and its mode is what it was.
void StorageTests::saveKeepsWhatTheFileCarries() {
#ifndef Q_OS_LINUX
    QSKIP("ACLs, attributes and flags of Linux");
#else
    QFETCH(QString, carried);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("f1.stt"));
    WriteBytes(path, QByteArray(kStatsFileSize, '\0'));
    QVERIFY(::chmod(Native(path).constData(), 0600) == 0);
    const QByteArray name = Native(path);
    int flags = 0;
    if (carried == QLatin1String("acl")) {
        const QByteArray acl = AclForNeighbour();
        if (::setxattr(name, "system.posix_acl_access", acl.constData(), acl.size(), 0) != 0) {
            QSKIP("this file system keeps no ACLs");
        }
    } else if (carried == QLatin1String("attribute")) {
        if (::setxattr(name, "user.krambol.note", "kept", 4, 0) != 0) {
            QSKIP("this file system keeps no user attributes");
        }
    } else {
        flags = Flags(path);
        const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
        int with = flags | FS_NODUMP_FL;
        const bool set = flags >= 0 && ::ioctl(fd, FS_IOC_SETFLAGS, &with) == 0;
        ::close(fd);
        if (!set) {
            QSKIP("this file system keeps no file flags");
        }
        flags = with;
    }
    struct stat before {};
    QVERIFY(::stat(name.constData(), &before) == 0);

    QCOMPARE(UpdateStats(path), QString());

    struct stat after {};
    QVERIFY(::stat(name.constData(), &after) == 0);
    QCOMPARE(FileBytes(path).size(), kStatsFileSize);
    QCOMPARE(after.st_mode, before.st_mode);
    if (carried == QLatin1String("acl")) {
        QCOMPARE(Attribute(path, "system.posix_acl_access"), AclForNeighbour());
    } else if (carried == QLatin1String("attribute")) {
        QCOMPARE(Attribute(path, "user.krambol.note"), QByteArray("kept"));
    } else {
        QCOMPARE(Flags(path), flags);
    }
#endif
}

// However a save is killed, nothing is left beside the file once the next one is done (here
// where files are made unnamed first; FAT, which has none, in systemRulesAndOddMounts).
void StorageTests::killedSavesLeaveNothing() {
#ifndef Q_OS_LINUX
    QSKIP("killed in the steps of the Linux build");
#else
    QTemporaryDir dir;
    QCOMPARE(KilledSaves(dir.path(), 20), QString());

    // What the save cannot tell as a killed save's stays: one a running save holds (locked),
    // and as root one of another user. The save goes on in place.
    const QString path = dir.filePath(QStringLiteral("f.btl"));
    const QString held = path + QStringLiteral(".krambol-save");
    const QString foreign = dir.filePath(QStringLiteral("g.btl"));
    WriteBytes(held, "running");
    WriteBytes(foreign, "old");
    WriteBytes(foreign + QStringLiteral(".krambol-save"), "theirs");
    const int running = ::open(Native(held).constData(), O_RDWR | O_CLOEXEC);
    struct flock lock {};
    lock.l_type = F_WRLCK;
    QVERIFY(running >= 0 && ::fcntl(running, F_OFD_SETLK, &lock) == 0);
    const bool root = ::geteuid() == 0;
    if (root) {
        QVERIFY(::chown(Native(foreign + QStringLiteral(".krambol-save")).constData(), kNeighbour,
                        kNeighbour) == 0);
    }
    QCOMPARE(SaveLayout(path), QString());
    QCOMPARE(SaveLayout(foreign), QString());
    ::close(running);
    QCOMPARE(FileBytes(path), kLayout);
    QCOMPARE(FileBytes(held), QByteArray("running"));
    QCOMPARE(FileBytes(foreign), kLayout);
    if (root) {
        QCOMPARE(FileBytes(foreign + QStringLiteral(".krambol-save")), QByteArray("theirs"));
    }
#endif
}

// A file another program has open without sharing it is in use, not refused and not missing:
// read, saved over or updated, it is kept as it was.
void StorageTests::fileNotSharedIsInUse() {
#ifndef Q_OS_WIN
    QSKIP("sharing modes are Windows' own (heldFileIsInUse tries Linux's locks and leases)");
#else
    QTemporaryDir dir;
    const QString layout = dir.filePath(QStringLiteral("fleet.btl"));
    const QString stats = dir.filePath(QStringLiteral("f1.stt"));
    WriteBytes(layout, kLayout);
    WriteBytes(stats, QByteArray(kStatsFileSize, '\0'));
    const auto hold = [](const QString &path) {
        return CreateFileW(
            reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(path).utf16()),
            GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
            nullptr);
    };
    const HANDLE heldLayout = hold(layout);
    const HANDLE heldStats = hold(stats);
    QVERIFY(heldLayout != INVALID_HANDLE_VALUE && heldStats != INVALID_HANDLE_VALUE);
    const QString inUse = QStringLiteral("он занят другой программой");
    const QString shown = QDir::toNativeSeparators(layout);
    const QString loaded = LoadLayout(layout);
    const QString saved = SaveLayout(layout);
    model::GameState state{};
    const QString read = IoMessage([&] { LoadPlacementStats(state, stats); });
    const QString updated = UpdateStats(stats);
    CloseHandle(heldLayout);
    CloseHandle(heldStats);
    QCOMPARE(loaded, QStringLiteral("Не удалось открыть файл «%1»: %2").arg(shown, inUse));
    QVERIFY2(saved.endsWith(inUse), qPrintable(saved));
    const QString statsShown = QDir::toNativeSeparators(stats);
    QCOMPARE(read, QStringLiteral("Файл статистики «%1» не прочитан: %2.").arg(statsShown, inUse));
    QVERIFY2(updated.endsWith(inUse + QLatin1Char('.')), qPrintable(updated));
    QCOMPARE(FileBytes(layout), kLayout);
    QCOMPARE(FileBytes(stats), QByteArray(kStatsFileSize, '\0'));
#endif
}

// A folder where this user may make no file (the root of the system drive, unless an
// administrator): a save there is refused as such, not taken for a missing file.
void StorageTests::folderThatTakesNoFileRefuses() {
#ifndef Q_OS_WIN
    QSKIP("Windows' own refusal (refusedAccess tries the permission bits elsewhere)");
#else
    // Wine's drive Z: is the root of the host's file system.
    const QString folder =
        QFileInfo(QStringLiteral("Z:/")).isDir() ? QStringLiteral("Z:/") : QDir::rootPath();
    {
        QTemporaryFile probe(folder + QStringLiteral("krambol-probe-XXXXXX"));
        if (probe.open()) {
            SKIP_OR_FAIL_WITHOUT_PERMISSIONS();
        }
    }
    const QString layout = folder + QStringLiteral("krambol-refused.btl");
    const QString stats = folder + QStringLiteral("f1.stt");
    const QString saved = SaveLayout(layout);
    const QString updated = UpdateStats(stats);
    QCOMPARE(saved, QStringLiteral("Не удалось создать файл «%1»: доступ запрещён")
                        .arg(QDir::toNativeSeparators(layout)));
    QCOMPARE(updated, QStringLiteral("File access denied"));
    QVERIFY(!QFileInfo::exists(layout));
#endif
}
