// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// The file access of the Linux build: handles that open nothing (O_PATH) to look at what a
// path names, the very file looked at opened through /proc, links followed by hand.
#include "storage/file_access.h"

#include <QFile>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace storage {

namespace {

// A file descriptor, closed when it goes.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() { reset(); }
    Descriptor(Descriptor &&other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Descriptor &operator=(Descriptor &&other) noexcept {
        reset(std::exchange(other.fd_, -1));
        return *this;
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    void reset(int fd = -1) {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        fd_ = fd;
    }
    // Closes it and tells how that went: a delayed write error shows only here.
    int close() {
        const int result = ::close(std::exchange(fd_, -1));
        return result == 0 || errno == EINTR ? 0 : errno;
    }

private:
    int fd_;
};

template <typename Call> auto NoInterrupt(Call call) {
    decltype(call()) result;
    do {
        result = call();
    } while (result < 0 && errno == EINTR);
    return result;
}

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

bool SameFile(const struct stat &one, const struct stat &other) {
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

// Where a path leads once the links of its last part are followed: the folder that holds the
// file, or is to hold it, and the file's name there, looked at without following a link.
// Everything after this works on the folder and the name, so no path grows longer than the
// one given, and a link to a name not yet there leads to where the file is to be made.
struct Place {
    Descriptor folder; // invalid when the folder could not be opened
    QByteArray name;
    struct stat info {};
    PathKind kind = PathKind::Unknown;
    int errorNumber = 0; // why the folder could not be opened or the name looked at
};

Place Follow(QByteArray path) {
    Place place;
    Descriptor linkFolder; // the folder of the last link, which its target is relative to
    std::vector<std::pair<dev_t, ino_t>> links;
    for (;;) {
        const qsizetype slash = path.lastIndexOf('/');
        const QByteArray folder = slash < 0    ? QByteArray(".")
                                  : slash == 0 ? QByteArray("/")
                                               : path.left(slash);
        place.name = slash < 0 ? path : path.mid(slash + 1);
        if (place.name.isEmpty()) {
            place.name = "."; // "folder/" names the folder itself
        }
        const int base = linkFolder.valid() ? linkFolder.get() : AT_FDCWD;
        place.folder = Descriptor(NoInterrupt(
            [&] { return ::openat(base, folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC); }));
        if (!place.folder.valid()) {
            place.errorNumber = errno;
            place.kind =
                errno == ENOENT || errno == ENOTDIR ? PathKind::Missing : PathKind::Unknown;
            return place;
        }
        if (::fstatat(place.folder.get(), place.name.constData(), &place.info,
                      AT_SYMLINK_NOFOLLOW) != 0) {
            place.errorNumber = errno;
            place.kind = errno == ENOENT ? PathKind::Missing : PathKind::Unknown;
            return place;
        }
        if (!S_ISLNK(place.info.st_mode)) {
            place.kind = KindOfMode(place.info.st_mode);
            return place;
        }
        const std::pair link{place.info.st_dev, place.info.st_ino};
        if (std::find(links.begin(), links.end(), link) != links.end()) {
            place.kind = PathKind::LinkLoop;
            return place;
        }
        if (links.size() == kMostLinks) {
            place.kind = PathKind::LinkChain;
            return place;
        }
        links.push_back(link);
        QByteArray target(PATH_MAX, Qt::Uninitialized);
        const ssize_t length =
            ::readlinkat(place.folder.get(), place.name.constData(), target.data(), PATH_MAX);
        if (length < 0) {
            place.errorNumber = errno;
            place.kind = PathKind::Unknown;
            return place;
        }
        path = target.left(length);
        linkFolder = std::move(place.folder);
    }
}

// The file `handle` looked at, opened for flags through the process's own view of its
// descriptors, so that nothing that took its name meanwhile is ever opened. Without /proc the
// name is opened and the file checked to be the one looked at; anything else is closed
// untouched (-1, errno 0, `found` says what it was).
int Reopen(int handle, const struct stat &looked, int folder, const QByteArray &name, int flags,
           PathKind &found) {
    flags |= O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(handle);
    int fd = NoInterrupt([&] { return ::open(self.constData(), flags); });
    if (fd >= 0) {
        return fd;
    }
    const int error = errno;
    if (::faccessat(AT_FDCWD, "/proc/self/fd", X_OK, AT_EACCESS) == 0) {
        errno = error; // the file's own refusal
        return -1;
    }
    // A link that took the name meanwhile is not followed.
    const int nofollow = folder == AT_FDCWD ? 0 : O_NOFOLLOW;
    fd = NoInterrupt([&] { return ::openat(folder, name.constData(), flags | nofollow); });
    if (fd < 0) {
        return fd;
    }
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !SameFile(opened, looked)) {
        found = S_ISREG(opened.st_mode) ? PathKind::Other : KindOfMode(opened.st_mode);
        ::close(fd);
        errno = 0;
        return -1;
    }
    return fd;
}

bool Busy(int errorNumber) {
    return errorNumber == EAGAIN || errorNumber == EWOULDBLOCK || errorNumber == EBUSY ||
           errorNumber == ETXTBSY;
}

// Another game rewriting the file in place holds it locked for a moment: it is tried again
// once, a moment later. A lock on the open file itself, so that no other descriptor of the
// process lets it go. 0 when locked, or when the file system has no locks; EAGAIN when busy.
int Lock(int fd, short type, const FileStepHook &hook) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (attempt > 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        int error = RunStep(hook, FileStep::Lock);
        if (error == 0) {
            struct flock lock {};
            lock.l_type = type;
            lock.l_whence = SEEK_SET;
            if (::fcntl(fd, F_OFD_SETLK, &lock) == 0) {
                return 0;
            }
            error = errno;
        }
        if (error != EAGAIN && error != EACCES) {
            return 0;
        }
    }
    return EAGAIN;
}

void Unlock(int fd) {
    struct flock lock {};
    lock.l_type = F_UNLCK;
    lock.l_whence = SEEK_SET;
    ::fcntl(fd, F_OFD_SETLK, &lock);
}

FileRead ReadFailure(FileRead::Status status, int errorNumber) {
    FileRead result;
    result.status = Busy(errorNumber) ? FileRead::InUse : status;
    result.errorNumber = errorNumber;
    result.reason = FailureReason(errorNumber);
    return result;
}

FileRead NotRegularRead(PathKind kind) {
    FileRead result;
    result.status = FileRead::NotRegular;
    result.kind = kind;
    return result;
}

// A loop of links or a chain too long: the system says ELOOP for both.
PathKind LinkTrouble(const QByteArray &path) {
    return Follow(path).kind == PathKind::LinkChain ? PathKind::LinkChain : PathKind::LinkLoop;
}

} // namespace

PathKind KindOf(const QString &path) {
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    if (::stat(name.constData(), &info) == 0) {
        return KindOfMode(info.st_mode);
    }
    switch (errno) {
    case ENOENT:
    case ENOTDIR:
        return PathKind::Missing;
    case ELOOP: // a save would replace the link itself
        return LinkTrouble(name);
    default:
        return PathKind::Unknown;
    }
}

FileRead ReadRegularFile(const QString &path, qint64 maxBytes, Longer longer,
                         const FileStepHook &hook) {
    const QByteArray name = QFile::encodeName(path);
    // A handle on what the path names, which opens nothing: a device is never opened, so
    // nothing happens to it (a tape is not rewound), and a pipe cannot block.
    const Descriptor handle(
        NoInterrupt([&] { return ::open(name.constData(), O_PATH | O_CLOEXEC); }));
    if (!handle.valid()) {
        return errno == ELOOP ? NotRegularRead(LinkTrouble(name))
                              : ReadFailure(FileRead::OpenFailed, errno);
    }
    struct stat info {};
    if (::fstat(handle.get(), &info) != 0) {
        return ReadFailure(FileRead::OpenFailed, errno);
    }
    if (!S_ISREG(info.st_mode)) {
        return NotRegularRead(KindOfMode(info.st_mode));
    }
    if (const int error = RunStep(hook, FileStep::Open)) {
        return ReadFailure(FileRead::OpenFailed, error);
    }
    PathKind found = PathKind::Unknown;
    const Descriptor file(Reopen(handle.get(), info, AT_FDCWD, name, O_RDONLY, found));
    if (!file.valid()) {
        return errno == 0 ? NotRegularRead(found) : ReadFailure(FileRead::OpenFailed, errno);
    }
    // A game that rewrites the file in place holds it meanwhile; a torn file is no file.
    if (Lock(file.get(), F_RDLCK, hook) != 0) {
        return ReadFailure(FileRead::OpenFailed, EAGAIN);
    }

    FileRead result;
    if (longer == Longer::Refuse && info.st_size > maxBytes) {
        result.status = FileRead::TooLarge;
        result.size = info.st_size;
        return result;
    }
    if (const int error = RunStep(hook, FileStep::Read)) {
        return ReadFailure(FileRead::ReadFailed, error);
    }
    // One byte more than allowed tells a file that grew, or that reports no size, from one
    // that fits.
    const qint64 wanted = longer == Longer::Refuse ? maxBytes + 1 : maxBytes;
    QByteArray bytes(wanted, Qt::Uninitialized);
    qint64 got = 0;
    while (got < wanted) {
        const ssize_t n = NoInterrupt([&] {
            return ::read(file.get(), bytes.data() + got, static_cast<size_t>(wanted - got));
        });
        if (n < 0) {
            return ReadFailure(FileRead::ReadFailed, errno);
        }
        if (n == 0) {
            break;
        }
        got += n;
    }
    if (got > maxBytes) {
        result.status = FileRead::TooLarge; // the size it reports, if any, is not what it holds
        result.size = info.st_size > maxBytes ? info.st_size : 0;
        return result;
    }
    bytes.truncate(got);
    result.status = FileRead::Read;
    result.size = info.st_size;
    result.bytes = bytes;
    return result;
}

namespace {

FileWrite WriteResult(FileWrite::Status status, int errorNumber = 0) {
    FileWrite result;
    result.status =
        status == FileWrite::CreateFailed && Busy(errorNumber) ? FileWrite::InUse : status;
    result.errorNumber = errorNumber;
    if (errorNumber != 0) {
        result.reason = FailureReason(errorNumber);
    }
    return result;
}

FileWrite NotRegularWrite(PathKind kind) {
    FileWrite result;
    result.status = FileWrite::NotRegular;
    result.kind = kind;
    return result;
}

// Reserves the room first, so that a full disk or a size limit shows before the old content is
// touched; a file system that cannot reserve is written all the same.
int PutBytes(int fd, const QByteArray &bytes, bool inPlace, const FileStepHook &hook) {
    if (int error = RunStep(hook, FileStep::Reserve)) {
        return error;
    }
    if (!bytes.isEmpty() && ::fallocate(fd, 0, 0, bytes.size()) != 0 && errno != EOPNOTSUPP &&
        errno != ENOSYS) {
        return errno;
    }
    if (int error = RunStep(hook, FileStep::Write)) {
        return error;
    }
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t n = NoInterrupt([&] {
            return ::pwrite(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done),
                            done);
        });
        if (n <= 0) {
            return n < 0 ? errno : ENOSPC;
        }
        done += n;
    }
    if (inPlace) {
        if (int error = RunStep(hook, FileStep::Truncate)) {
            return error;
        }
        if (::ftruncate(fd, bytes.size()) != 0) {
            return errno;
        }
    }
    return 0;
}

int Sync(int fd, const FileStepHook &hook) {
    if (int error = RunStep(hook, FileStep::Sync)) {
        return error;
    }
    return ::fsync(fd) == 0 ? 0 : errno;
}

// The new file beside the old one, its name never longer than the folder takes: the old
// name and a random tail, or where that would be too long, the old name cut (at a character's
// start) to make room for the tail.
struct Temporary {
    Descriptor file;
    QByteArray name;
    int errorNumber = 0;
};

Temporary CreateTemporary(const Place &place, mode_t mode) {
    constexpr int kTail = 7; // ".XXXXXX"
    long longest = ::fpathconf(place.folder.get(), _PC_NAME_MAX);
    if (longest < kTail + 1) {
        longest = NAME_MAX;
    }
    qsizetype keep = std::min<qsizetype>(place.name.size(), longest - kTail);
    while (keep > 0 && keep < place.name.size() &&
           (static_cast<unsigned char>(place.name[keep]) & 0xC0) == 0x80) {
        --keep;
    }
    static constexpr char kLetters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    Temporary temporary;
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary.name = place.name.left(keep) + '.';
        for (int i = 0; i < kTail - 1; ++i) {
            temporary.name += kLetters[QRandomGenerator::global()->bounded(62)];
        }
        temporary.file = Descriptor(NoInterrupt([&] {
            return ::openat(
                place.folder.get(), temporary.name.constData(),
                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, mode);
        }));
        if (temporary.file.valid()) {
            return temporary;
        }
        if (errno != EEXIST) {
            break;
        }
    }
    temporary.errorNumber = errno;
    return temporary;
}

// The new file written whole and synced; then the old one's name is its own.
enum class Outcome { Done, FallBackInPlace, TryAgain };

struct Replacement {
    FileWrite result;
    Outcome outcome = Outcome::Done;
};

// The folder took no new file, or it would not be the same file: the old one is rewritten.
bool MayRewriteInstead(int errorNumber) {
    return errorNumber == EACCES || errorNumber == EPERM || errorNumber == EROFS ||
           errorNumber == ENAMETOOLONG || errorNumber == ENOSPC || errorNumber == EDQUOT;
}

// The file system, the kernel or a container's filter knows no such rename; done the plain way,
// a refusal of the rename itself comes again.
bool RenameUnknown(int errorNumber) {
    return errorNumber == EINVAL || errorNumber == ENOSYS || errorNumber == EPERM ||
           errorNumber == EOPNOTSUPP;
}

// Puts the complete new file in the old one's place, and no new file is left beside it
// whatever happens. `old` is null where no file was there: then nothing that came meanwhile is
// replaced. Otherwise the two are swapped, and the old one is checked to be a regular file
// before it goes; whatever else it is, it is put back.
FileWrite PutInPlace(const Place &place, const QByteArray &temporary, const struct stat *old,
                     bool &tryAgain) {
    const int folder = place.folder.get();
    const char *from = temporary.constData();
    const char *to = place.name.constData();
    const auto failed = [&](int error) {
        ::unlinkat(folder, from, 0);
        return WriteResult(FileWrite::WriteFailed, error);
    };
    const auto notRegular = [](mode_t mode) {
        return NotRegularWrite(S_ISLNK(mode) ? PathKind::Other : KindOfMode(mode));
    };
    if (old == nullptr) {
        if (::renameat2(folder, from, folder, to, RENAME_NOREPLACE) == 0) {
            return WriteResult(FileWrite::Written);
        }
        if (RenameUnknown(errno)) { // no such rename here: a link never replaces
            if (::linkat(folder, from, folder, to, 0) == 0) {
                ::unlinkat(folder, from, 0);
                return WriteResult(FileWrite::Written);
            }
            if (errno == EPERM || errno == EOPNOTSUPP) { // no hard links either
                return ::renameat(folder, from, folder, to) == 0 ? WriteResult(FileWrite::Written)
                                                                 : failed(errno);
            }
        }
        tryAgain = errno == EEXIST; // something took the name meanwhile
        return failed(errno);
    }
    if (::renameat2(folder, from, folder, to, RENAME_EXCHANGE) == 0) {
        struct stat swapped {};
        if (::fstatat(folder, from, &swapped, AT_SYMLINK_NOFOLLOW) == 0 &&
            !S_ISREG(swapped.st_mode)) {
            if (::renameat2(folder, from, folder, to, RENAME_EXCHANGE) == 0) {
                ::unlinkat(folder, from, 0);
            }
            return notRegular(swapped.st_mode);
        }
        ::unlinkat(folder, from, 0);
        return WriteResult(FileWrite::Written);
    }
    if (RenameUnknown(errno)) { // no swapping here: checked, then replaced
        struct stat now {};
        if (::fstatat(folder, to, &now, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISREG(now.st_mode)) {
            ::unlinkat(folder, from, 0);
            return notRegular(now.st_mode);
        }
        return ::renameat(folder, from, folder, to) == 0 ? WriteResult(FileWrite::Written)
                                                         : failed(errno);
    }
    tryAgain = errno == ENOENT; // the old file went meanwhile
    return failed(errno);
}

// Writes a new file beside the old one (if any) and puts it in the old one's place. The new
// file gets the old one's owner, group and mode; where it cannot, the old one is rewritten.
Replacement Replace(const Place &place, const struct stat *old, const QByteArray &bytes,
                    const FileStepHook &hook) {
    Replacement replacement;
    Temporary temporary = CreateTemporary(place, old != nullptr ? 0600 : 0666);
    if (!temporary.file.valid()) {
        if (old != nullptr && MayRewriteInstead(temporary.errorNumber)) {
            replacement.outcome = Outcome::FallBackInPlace;
        }
        replacement.result = WriteResult(FileWrite::CreateFailed, temporary.errorNumber);
        struct stat folder {};
        if (temporary.errorNumber == ENOENT && ::fstat(place.folder.get(), &folder) == 0 &&
            folder.st_nlink == 0) {
            replacement.result.folderGone = true;
            replacement.result.reason = QStringLiteral("папка, в которой он должен быть, удалена");
        }
        return replacement;
    }
    const int fd = temporary.file.get();
    const auto discard = [&] { ::unlinkat(place.folder.get(), temporary.name.constData(), 0); };
    if (old != nullptr) {
        struct stat made {};
        const bool owned =
            ::fstat(fd, &made) == 0 && made.st_uid == old->st_uid && made.st_gid == old->st_gid;
        if ((!owned && ::fchown(fd, old->st_uid, old->st_gid) != 0) ||
            ::fchmod(fd, old->st_mode & 07777) != 0) {
            discard();
            replacement.outcome = Outcome::FallBackInPlace;
            return replacement;
        }
    }
    int error = PutBytes(fd, bytes, false, hook);
    if (error == 0) {
        error = Sync(fd, hook);
    }
    if (error == 0) {
        error = temporary.file.close();
    }
    if (error == 0) {
        error = RunStep(hook, FileStep::Replace);
    }
    if (error != 0) {
        discard();
        replacement.result = WriteResult(FileWrite::WriteFailed, error);
        return replacement;
    }
    bool tryAgain = false;
    replacement.result = PutInPlace(place, temporary.name, old, tryAgain);
    if (tryAgain) {
        replacement.outcome = Outcome::TryAgain;
    }
    return replacement;
}

// Rewrites the file `handle` looked at, as editors do: the same file, its links, owner and
// group kept. Locked meanwhile, so that another game reading it never takes a half-written
// file for a damaged one.
FileWrite RewriteInPlace(const Place &place, int handle, const struct stat &info,
                         const QByteArray &bytes, const FileStepHook &hook) {
    PathKind found = PathKind::Unknown;
    Descriptor file(Reopen(handle, info, place.folder.get(), place.name, O_WRONLY, found));
    if (!file.valid()) {
        return errno == 0 ? NotRegularWrite(found) : WriteResult(FileWrite::CreateFailed, errno);
    }
    if (Lock(file.get(), F_WRLCK, hook) != 0) {
        return WriteResult(FileWrite::InUse, EAGAIN);
    }
    int error = PutBytes(file.get(), bytes, true, hook);
    Unlock(file.get());
    if (error == 0) {
        error = Sync(file.get(), hook);
    }
    if (error == 0) {
        error = file.close();
    }
    return error == 0 ? WriteResult(FileWrite::Written)
                      : WriteResult(FileWrite::WriteFailed, error);
}

// A regular file that is there: what it is decided on a handle that opens nothing.
Replacement Rewrite(const Place &place, const QByteArray &bytes, const FileStepHook &hook) {
    Replacement replacement;
    const Descriptor handle(NoInterrupt([&] {
        return ::openat(place.folder.get(), place.name.constData(),
                        O_PATH | O_NOFOLLOW | O_CLOEXEC);
    }));
    struct stat info {};
    if (!handle.valid() || ::fstat(handle.get(), &info) != 0) {
        replacement.outcome = errno == ENOENT ? Outcome::TryAgain : Outcome::Done;
        replacement.result = WriteResult(FileWrite::CreateFailed, errno);
        return replacement;
    }
    if (!S_ISREG(info.st_mode)) {
        replacement.result =
            NotRegularWrite(S_ISLNK(info.st_mode) ? PathKind::Other : KindOfMode(info.st_mode));
        return replacement;
    }
    // Permission bits, a read-only file system: the file may not be written, so it is not.
    // (No flags: the newer call they need is refused outright by some containers' filters.)
    if (::faccessat(place.folder.get(), place.name.constData(), W_OK, 0) != 0) {
        replacement.result = WriteResult(FileWrite::CreateFailed, errno);
        return replacement;
    }
    // Other names of the file would keep the old content if it were replaced.
    if (info.st_nlink <= 1) {
        replacement = Replace(place, &info, bytes, hook);
        if (replacement.outcome != Outcome::FallBackInPlace) {
            return replacement;
        }
    }
    replacement.outcome = Outcome::Done;
    replacement.result = RewriteInPlace(place, handle.get(), info, bytes, hook);
    return replacement;
}

} // namespace

FileWrite WriteRegularFile(const QString &path, const QByteArray &bytes, const FileStepHook &hook) {
    const QByteArray name = QFile::encodeName(path);
    for (int attempt = 0;; ++attempt) {
        const Place place = Follow(name);
        if (!place.folder.valid() || place.kind == PathKind::Unknown) {
            return WriteResult(FileWrite::CreateFailed, place.errorNumber);
        }
        if (place.kind != PathKind::Missing && place.kind != PathKind::Regular) {
            return NotRegularWrite(place.kind);
        }
        if (const int error = RunStep(hook, FileStep::Open)) {
            return WriteResult(FileWrite::CreateFailed, error);
        }
        const Replacement replacement = place.kind == PathKind::Missing
                                            ? Replace(place, nullptr, bytes, hook)
                                            : Rewrite(place, bytes, hook);
        if (replacement.outcome != Outcome::TryAgain || attempt == 1) {
            return replacement.result;
        }
    }
}

} // namespace storage
