// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
#include "storage/file_access.h"

#include "storage/system_error.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace storage {

namespace {

#ifdef Q_OS_UNIX
PathKind KindOfMode(mode_t mode) {
    if (S_ISREG(mode)) {
        return PathKind::Regular;
    }
    if (S_ISDIR(mode)) {
        return PathKind::Directory;
    }
    if (S_ISFIFO(mode)) {
        return PathKind::Pipe;
    }
    if (S_ISSOCK(mode)) {
        return PathKind::Socket;
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return PathKind::Device;
    }
    return PathKind::Other;
}

FileRead Failure(FileRead::Status status, int errorNumber) {
    FileRead result;
    result.status = status;
    result.errorNumber = errorNumber;
    result.reason = qt_error_string(errorNumber);
    return result;
}

FileRead NotRegular(PathKind kind) {
    FileRead result;
    result.status = FileRead::NotRegular;
    result.kind = kind;
    return result;
}

// The descriptor is closed whichever way the read ends.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};
#endif

// What a path is instead of a file, in the player's words.
QString KindName(PathKind kind) {
    switch (kind) {
    case PathKind::Directory:
        return QStringLiteral("папка");
    case PathKind::Pipe:
        return QStringLiteral("именованный канал");
    case PathKind::Socket:
        return QStringLiteral("сокет");
    case PathKind::Device:
        return QStringLiteral("устройство");
    case PathKind::LinkLoop:
        return QStringLiteral("замкнутая цепочка ссылок");
    default:
        return {};
    }
}

} // namespace

QString NotAFileReason(PathKind kind) {
    const QString name = KindName(kind);
    return name.isEmpty() ? QStringLiteral("это не обычный файл")
                          : QStringLiteral("это не обычный файл, а %1").arg(name);
}

#ifdef Q_OS_UNIX

PathKind KindOf(const QString &path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) == 0) {
        return KindOfMode(info.st_mode);
    }
    switch (errno) {
    case ENOENT:
    case ENOTDIR:
        return PathKind::Missing;
    case ELOOP: // a save would replace the link itself
        return PathKind::LinkLoop;
    default:
        return PathKind::Unknown;
    }
}

FileRead ReadRegularFile(const QString &path, qint64 maxBytes, Longer longer) {
    const QByteArray name = QFile::encodeName(path);
    // Look before opening: opening a device can itself do something, such as rewind a tape.
    if (const PathKind kind = KindOf(path);
        kind != PathKind::Regular && kind != PathKind::Missing && kind != PathKind::Unknown) {
        return NotRegular(kind);
    }
    // Without O_NONBLOCK a pipe that took the file's place meanwhile would block the open.
    int fd = -1;
    do {
        fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        return Failure(FileRead::OpenFailed, errno);
    }
    const Descriptor file(fd);
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        return Failure(FileRead::ReadFailed, errno);
    }
    if (!S_ISREG(info.st_mode)) {
        return NotRegular(KindOfMode(info.st_mode));
    }

    FileRead result;
    result.size = info.st_size;
    if (longer == Longer::Refuse && info.st_size > maxBytes) {
        result.status = FileRead::TooLarge;
        return result;
    }
    // One byte more than allowed tells a file that grew, or that reports no size, from one
    // that fits.
    const qint64 wanted = longer == Longer::Refuse ? maxBytes + 1 : maxBytes;
    QByteArray bytes(wanted, Qt::Uninitialized);
    qint64 got = 0;
    while (got < wanted) {
        const ssize_t n = ::read(fd, bytes.data() + got, static_cast<size_t>(wanted - got));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return Failure(FileRead::ReadFailed, errno);
        }
        if (n == 0) {
            break;
        }
        got += n;
    }
    if (got > maxBytes) {
        result.status = FileRead::TooLarge;
        result.size = std::max(result.size, got);
        return result;
    }
    bytes.truncate(got);
    result.status = FileRead::Read;
    result.bytes = bytes;
    return result;
}

#else // Windows has no pipes or devices among a folder's files: Qt's own checks do.

PathKind KindOf(const QString &path) {
    const QFileInfo info(path);
    if (!info.exists()) {
        return PathKind::Missing;
    }
    if (info.isDir()) {
        return PathKind::Directory;
    }
    return info.isFile() ? PathKind::Regular : PathKind::Other;
}

FileRead ReadRegularFile(const QString &path, qint64 maxBytes, Longer longer) {
    FileRead result;
    if (const PathKind kind = KindOf(path);
        kind != PathKind::Regular && kind != PathKind::Missing) {
        result.status = FileRead::NotRegular;
        result.kind = kind;
        return result;
    }
    QFile file(path);
    ClearSystemError();
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        result.status = FileRead::OpenFailed;
        result.errorNumber = LastSystemError();
        result.reason = file.errorString();
        return result;
    }
    result.size = file.size();
    if (longer == Longer::Refuse && result.size > maxBytes) {
        result.status = FileRead::TooLarge;
        return result;
    }
    const qint64 wanted = longer == Longer::Refuse ? maxBytes + 1 : maxBytes;
    ClearSystemError();
    QByteArray bytes = file.read(wanted);
    if (file.error() != QFileDevice::NoError) {
        result.status = FileRead::ReadFailed;
        result.errorNumber = LastSystemError();
        result.reason = file.errorString();
        return result;
    }
    if (bytes.size() > maxBytes) {
        result.status = FileRead::TooLarge;
        result.size = std::max<qint64>(result.size, bytes.size());
        return result;
    }
    result.status = FileRead::Read;
    result.bytes = bytes;
    return result;
}

#endif

} // namespace storage
