// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// Every file operation of the game against everything a path can name: nothing blocks,
// nothing but a regular file is replaced, a link is followed and kept, and every refusal says
// what the path is.
#include "storage/errors.h"
#include "storage/layout_text.h"
#include "storage/placement_stats.h"
#include "tests/storage/storage_tests.h"
#include "tests/support/board_fixture.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <csignal>
#include <future>
#include <thread>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>
#endif

using namespace storage;

namespace {

enum Operation { LoadStats, UpdateStats, LoadLayout, SaveLayout };

// What stands at the path the game is given.
enum Kind {
    Regular,
    Missing,
    Directory,
    Pipe,
    Socket,
    Device,
    LinkToRegular,
    LinkToMissing,
    LinkToDirectory,
    LinkToPipe,
    LinkToSocket,
    LinkToDevice,
    LinkToItself,
    InReadOnlyFolder,
    OverSize,
};

// What each operation must give: "" is success, otherwise the message with %1 for the path.
struct Row {
    Kind kind;
    const char *name;
    QString loadStats, updateStats, loadLayout, saveLayout;
};

QString StatsRead(const char *what) {
    return QStringLiteral("Файл статистики «%1» не прочитан: это не обычный файл, а %2.")
        .arg(QStringLiteral("%1"), QString::fromUtf8(what));
}
QString StatsWrite(const char *what) {
    return QStringLiteral("Файл статистики «%1» не записан: это не обычный файл, а %2.")
        .arg(QStringLiteral("%1"), QString::fromUtf8(what));
}
QString Open(const QString &reason) {
    return QStringLiteral("Не удалось открыть файл «%1»: ") + reason;
}
QString NotAFile(const char *what) {
    return QStringLiteral("это не обычный файл, а ") + QString::fromUtf8(what);
}
QString Create(const char *what) {
    return QStringLiteral("Не удалось создать файл «%1»: ") + NotAFile(what);
}

constexpr qint64 kOverSize = qint64{1} << 30; // sparse: no disk is filled

QList<Row> Rows() {
    const QString ok;
    const QString noSuchFile = Open(QStringLiteral("нет такого файла или папки"));
    const QString tooLarge = QStringLiteral("Не удалось прочитать файл «%1»: его размер ") +
                             QLocale(QLocale::Russian).toString(kOverSize) +
                             QStringLiteral(" байта, а сохранённая игра не бывает больше 1 МиБ");
    const QString denied = QStringLiteral("File access denied");
    // Loops and chains the system refuses, and says so (ELOOP).
    const QString links = QStringLiteral("система не проходит ссылки на этом пути");
    const QString StatsLinks = QStringLiteral("Файл статистики «%1» не записан: ") + links + QLatin1Char('.');
    const QString OpenLinks = Open(links);
    const QString CreateLinks = QStringLiteral("Не удалось создать файл «%1»: ") + links;
    return {
        {Regular, "regular file", ok, ok, ok, ok},
        {Missing, "missing", ok, ok, noSuchFile, ok},
        {Directory, "directory", ok, denied, Open(NotAFile("папка")), Create("папка")},
        {Pipe, "pipe without a writer", StatsRead("именованный канал"),
         StatsWrite("именованный канал"), Open(NotAFile("именованный канал")),
         Create("именованный канал")},
        {Socket, "socket", StatsRead("сокет"), StatsWrite("сокет"), Open(NotAFile("сокет")),
         Create("сокет")},
        {Device, "device node", StatsRead("устройство"), StatsWrite("устройство"),
         Open(NotAFile("устройство")), Create("устройство")},
        {LinkToRegular, "link to a regular file", ok, ok, ok, ok},
        {LinkToMissing, "link to a name not yet there", ok, ok, noSuchFile, ok},
        {LinkToDirectory, "link to a directory", ok, denied, Open(NotAFile("папка")),
         Create("папка")},
        {LinkToPipe, "link to a pipe", StatsRead("именованный канал"),
         StatsWrite("именованный канал"), Open(NotAFile("именованный канал")),
         Create("именованный канал")},
        {LinkToSocket, "link to a socket", StatsRead("сокет"), StatsWrite("сокет"),
         Open(NotAFile("сокет")), Create("сокет")},
        {LinkToDevice, "link to a device node", StatsRead("устройство"), StatsWrite("устройство"),
         Open(NotAFile("устройство")), Create("устройство")},
        {LinkToItself, "link to itself", ok, StatsLinks, OpenLinks, CreateLinks},
        {InReadOnlyFolder, "writable file in a read-only folder", ok, ok, ok, ok},
        {OverSize, "1 GiB file", ok, ok, tooLarge, ok},
    };
}

#ifdef Q_OS_UNIX

QByteArray Native(const QString &path) {
    return QFile::encodeName(path);
}

// Makes `kind` (no link) at path; an empty string or why it could not.
QString MakeNode(Kind kind, const QString &path, const QByteArray &content) {
    switch (kind) {
    case Regular:
    case InReadOnlyFolder: {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(content) == content.size()
                   ? QString()
                   : file.errorString();
    }
    case OverSize: {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.resize(kOverSize) ? QString()
                                                                         : file.errorString();
    }
    case Missing:
    case LinkToItself: // made by the caller
        return {};
    case Directory:
        return QDir().mkdir(path) ? QString() : QStringLiteral("mkdir failed");
    case Pipe:
        return ::mkfifo(Native(path).constData(), 0600) == 0 ? QString() : qt_error_string(errno);
    case Socket: {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = Native(path);
        if (fd < 0 || name.size() >= qsizetype(sizeof address.sun_path)) {
            return QStringLiteral("no socket");
        }
        std::memcpy(address.sun_path, name.constData(), name.size());
        const bool bound = ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
        const int error = errno;
        ::close(fd);
        return bound ? QString() : qt_error_string(error);
    }
    case Device: // the numbers of the zero device: endless to read, anything to write
        return ::mknod(Native(path).constData(), S_IFCHR | 0666, makedev(1, 5)) == 0
                   ? QString()
                   : QStringLiteral("mknod: ") + qt_error_string(errno);
    default:
        return QStringLiteral("not a node");
    }
}

Kind LinkedKind(Kind kind) {
    switch (kind) {
    case LinkToRegular:
        return Regular;
    case LinkToMissing:
        return Missing;
    case LinkToDirectory:
        return Directory;
    case LinkToPipe:
        return Pipe;
    case LinkToSocket:
        return Socket;
    case LinkToDevice:
        return Device;
    default:
        return kind;
    }
}

// Everything about each entry below root that a careless write could change.
QMap<QString, QString> Snapshot(const QString &root) {
    QMap<QString, QString> entries;
    const QStringList names =
        QDir(root).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QString &name : names) {
        const QString path = root + QLatin1Char('/') + name;
        struct stat info {};
        ::lstat(Native(path).constData(), &info);
        QString entry = QStringLiteral("mode %1 inode %2 size %3 mtime %4.%5")
                            .arg(info.st_mode, 0, 8)
                            .arg(info.st_ino)
                            .arg(info.st_size)
                            .arg(info.st_mtim.tv_sec)
                            .arg(info.st_mtim.tv_nsec);
        if (S_ISLNK(info.st_mode)) {
            entry += QStringLiteral(" -> ") + QFile::symLinkTarget(path);
        } else if (S_ISREG(info.st_mode) && info.st_size <= 4096) {
            entry += QStringLiteral(" ") + QString::fromLatin1(FileBytes(path).toHex());
        } else if (S_ISDIR(info.st_mode)) {
            const auto inner = Snapshot(path);
            for (auto it = inner.begin(); it != inner.end(); ++it) {
                entries.insert(name + QLatin1Char('/') + it.key(), it.value());
            }
        }
        entries.insert(name, entry);
    }
    return entries;
}

// Whether the descriptor, if open, is a pipe's; closes it.
bool IsPipe(int fd) {
    struct stat info {};
    const bool pipe = fd >= 0 && ::fstat(fd, &info) == 0 && S_ISFIFO(info.st_mode);
    if (fd >= 0) {
        ::close(fd);
    }
    return pipe;
}

// Runs call on a thread of its own; whether it ran without ever holding the pipe at path
// open. No clock decides: while the call runs, the pipe's other ends are opened without
// blocking, over and over. A write end opens only while a reader holds the pipe, blocked in
// its open or not; a read end then reads end-of-file only while no writer holds it. Each
// opening also releases an open that blocks, so a call that blocks fails the test instead of
// hanging it. A call that writes to a pipe whose reader went gets an error, not a signal.
bool NeverHeldThePipe(const std::function<void()> &call, const QString &path) {
    const QByteArray name = Native(path);
    struct stat info {};
    const bool pipe = ::stat(name.constData(), &info) == 0 && S_ISFIFO(info.st_mode);
    const auto previous = std::signal(SIGPIPE, SIG_IGN);
    std::packaged_task<void()> task(call);
    std::future<void> done = task.get_future();
    std::thread thread(std::move(task));
    bool held = false;
    // How often the pipe is tried while the call runs: no bound, the call may take any time.
    constexpr auto kPollInterval = std::chrono::milliseconds(5);
    while (done.wait_for(kPollInterval) != std::future_status::ready) {
        if (!pipe) {
            continue;
        }
        held |= IsPipe(::open(name.constData(), O_WRONLY | O_NONBLOCK));
        if (const int reader = ::open(name.constData(), O_RDONLY | O_NONBLOCK); reader >= 0) {
            char byte = 0;
            const bool writer = ::read(reader, &byte, 1) != 0;
            held |= IsPipe(reader) && writer;
        }
    }
    thread.join();
    std::signal(SIGPIPE, previous);
    return !held;
}

// A table whose every weight differs, so a weight read from the wrong place shows.
model::StatsTable Weights() {
    model::StatsTable table{};
    for (int r = 0; r < model::kFieldSize; ++r) {
        for (int c = 0; c < model::kFieldSize; ++c) {
            table[r][c] = 2.0 + r + c / 16.0;
        }
    }
    return table;
}

#endif

} // namespace

void StorageTests::pathKinds_data() {
    QTest::addColumn<int>("operation");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("message");
    const char *operations[] = {"load statistics", "update statistics", "load layout",
                                "save layout"};
    for (int operation = LoadStats; operation <= SaveLayout; ++operation) {
        for (const Row &row : Rows()) {
            const QString messages[] = {row.loadStats, row.updateStats, row.loadLayout,
                                        row.saveLayout};
            QTest::addRow("%s: %s", operations[operation], row.name)
                << operation << int(row.kind) << messages[operation];
        }
    }
}

void StorageTests::pathKinds() {
#ifndef Q_OS_UNIX
    QSKIP("pipes, sockets and device nodes among a folder's files are a Unix matter");
#else
    QFETCH(int, operation);
    QFETCH(int, kind);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QByteArray content = EncodePlacementStats(Weights()); // any bytes for a layout read
    const bool isLink = LinkedKind(Kind(kind)) != Kind(kind);
    QString path = dir.filePath(QStringLiteral("target"));
    QString real = path;
    if (kind == LinkToItself) {
        QVERIFY(QFile::link(QStringLiteral("target"), path));
    } else if (isLink) {
        real = dir.filePath(QStringLiteral("real"));
        QVERIFY(QFile::link(QStringLiteral("real"), path));
    }
    QString folder = dir.path();
    if (kind == InReadOnlyFolder) {
        folder = dir.filePath(QStringLiteral("read-only"));
        QVERIFY(QDir().mkdir(folder));
        path = real = folder + QStringLiteral("/target");
    }
    const QString made = MakeNode(LinkedKind(Kind(kind)), real, content);
    if (made.startsWith(QStringLiteral("mknod"))) {
        QSKIP(qPrintable(made + QStringLiteral(" (making a device node needs root)")));
    }
    QVERIFY2(made.isEmpty(), qPrintable(made));
    const auto readable = QFile::ReadOwner | QFile::ExeOwner;
    if (kind == InReadOnlyFolder) {
        QVERIFY(QFile::setPermissions(folder, readable));
    }
    const auto before = Snapshot(dir.path());

    model::GameState state{};
    state.PlacementStats = Weights();
    state.PlacementStats[0][0] = -1.0; // so that loading the file shows
    state.PlayerFleet = fixture::LegalFleet();
    const model::StatsTable weights = state.PlacementStats;
    const QByteArray layout = "=1 \r\n";
    QByteArray read;
    QString thrown;
    const bool unblocked = NeverHeldThePipe(
        [&] {
            thrown = IoMessage([&] {
                switch (operation) {
                case LoadStats:
                    LoadPlacementStats(state, path);
                    break;
                case UpdateStats:
                    UpdatePlacementStats(state, path);
                    break;
                case LoadLayout:
                    read = ReadLayoutFile(path);
                    break;
                default:
                    WriteLayoutFile(path, layout);
                }
            });
        },
        real);
    const auto after = Snapshot(dir.path());
    if (kind == InReadOnlyFolder) {
        QFile::setPermissions(folder, readable | QFile::WriteOwner);
    }

    QVERIFY2(unblocked, "the operation opened the pipe, and an open of it blocks");
    const bool namesPath = message.contains(QStringLiteral("%1"));
    QCOMPARE(thrown, namesPath ? message.arg(QDir::toNativeSeparators(path)) : message);
    const bool writes = operation == UpdateStats || operation == SaveLayout;
    if (!message.isEmpty() || !writes) {
        QCOMPARE(after, before); // nothing touched
    }
    if (!message.isEmpty()) {
        QCOMPARE(EncodePlacementStats(state.PlacementStats), EncodePlacementStats(weights));
        return;
    }
    const bool fileThere =
        LinkedKind(Kind(kind)) == Regular || kind == InReadOnlyFolder || kind == OverSize;
    switch (operation) {
    case LoadStats: {
        model::StatsTable expected{}; // no file: zeros; the big file's first bytes are zeros
        if (fileThere && kind != OverSize) {
            DecodePlacementStats(content, expected);
        }
        QCOMPARE(EncodePlacementStats(state.PlacementStats), EncodePlacementStats(expected));
        break;
    }
    case LoadLayout:
        QCOMPARE(read, WithCrLfBreaks(content));
        break;
    default: {
        // The target written whole, the link still a link, no file left beside them.
        const QByteArray expected =
            operation == SaveLayout ? layout : EncodePlacementStats(state.PlacementStats);
        QCOMPARE(FileBytes(real), expected);
        QCOMPARE(QFileInfo(path).isSymLink(), isLink);
        QStringList names = after.keys();
        QStringList expectedNames = before.keys();
        if (!expectedNames.contains(QDir(dir.path()).relativeFilePath(real))) {
            expectedNames << QDir(dir.path()).relativeFilePath(real);
            expectedNames.sort();
        }
        QCOMPARE(names, expectedNames);
    }
    }
#endif
}
