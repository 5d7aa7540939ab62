// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// The file access of the Linux build. The system's own path walk finds what a path names, so
// its rules on links hold (protected links in shared folders, nosymfollow mounts, loops); a
// handle that opens nothing (O_PATH) looks first, and the very file looked at is then opened
// through /proc/self/fd.
#include "storage/file_access.h"

#include <QFile>

#include <cerrno>
#include <chrono>
#include <climits>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <thread>
#include <unistd.h>
#include <utility>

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

constexpr int kFileFlags = O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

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
    return S_ISCHR(mode) || S_ISBLK(mode) ? PathKind::Device : PathKind::Other;
}

bool SameFile(const struct stat &one, const struct stat &other) {
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

QByteArray FolderPart(const QByteArray &path) {
    const qsizetype slash = path.lastIndexOf('/');
    return slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
}

QByteArray OwnDescriptorPath(int fd) {
    return "/proc/self/fd/" + QByteArray::number(fd);
}

// Whether the system refused the path's last part as a link of another user in a sticky
// folder anyone may write to (fs.protected_symlinks): it says only "access denied".
bool GuardedLink(const QByteArray &path) {
    struct stat link {};
    struct stat folder {};
    constexpr mode_t kShared = S_ISVTX | S_IWOTH;
    return ::lstat(path.constData(), &link) == 0 && S_ISLNK(link.st_mode) &&
           ::stat(FolderPart(path).constData(), &folder) == 0 &&
           (folder.st_mode & kShared) == kShared && link.st_uid != folder.st_uid &&
           link.st_uid != ::geteuid();
}

// What a path names, on a handle that opens nothing: a device is never opened, so nothing
// happens to it (a tape is not rewound), and a pipe cannot block.
struct Looked {
    Descriptor handle; // invalid when the system found nothing it would show
    struct stat info {};
    PathKind kind = PathKind::Unknown;
    int errorNumber = 0;
};

Looked Look(const QByteArray &path) {
    Looked looked;
    looked.handle =
        Descriptor(NoInterrupt([&] { return ::open(path.constData(), O_PATH | O_CLOEXEC); }));
    if (looked.handle.valid() && ::fstat(looked.handle.get(), &looked.info) == 0) {
        looked.kind = KindOfMode(looked.info.st_mode);
        return looked;
    }
    looked.errorNumber = errno;
    looked.handle.reset();
    if (errno == ENOENT || errno == ENOTDIR) {
        looked.kind = PathKind::Missing;
    } else if (errno == EACCES && GuardedLink(path)) {
        looked.kind = PathKind::GuardedLink;
    }
    return looked;
}

// The file looked at, opened for flags through the process's view of its descriptors, so that
// nothing that took its name meanwhile is opened. Without /proc the path is opened again and
// must lead to the same file.
int Reopen(const Looked &looked, const QByteArray &path, int flags) {
    const QByteArray self = OwnDescriptorPath(looked.handle.get());
    int fd = NoInterrupt([&] { return ::open(self.constData(), flags | kFileFlags); });
    if (fd >= 0 || errno != ENOENT) {
        return fd;
    }
    fd = NoInterrupt([&] { return ::open(path.constData(), flags | kFileFlags); });
    struct stat opened {};
    if (fd >= 0 && (::fstat(fd, &opened) != 0 || !SameFile(opened, looked.info))) {
        ::close(fd);
        errno = ENOENT; // the file looked at has gone from that name
        return -1;
    }
    return fd;
}

// A lease of another program makes a non-blocking open say EAGAIN: the file is in use.
int OpenError() {
    return errno == EAGAIN ? EBUSY : errno;
}

// A lock on the open file itself, so that no other descriptor of the process lets it go.
bool LockNow(int fd, short type) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    return ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

// Another game writing the file holds it locked for a moment: it is tried again once, a moment
// later. A file system without locks is read and written all the same.
bool Lock(int fd, short type, const FileStepHook &hook) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (attempt > 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        int error = RunStep(hook, FileStep::Lock);
        if (error == 0) {
            error = LockNow(fd, type) ? 0 : errno;
        }
        if (error != EAGAIN && error != EACCES) {
            return true;
        }
    }
    return false;
}

} // namespace

PathKind KindOf(const QString &path) {
    return Look(QFile::encodeName(path)).kind;
}

FileRead ReadRegularFile(const QString &path, qint64 maxBytes, Longer longer,
                         const FileStepHook &hook) {
    const QByteArray name = QFile::encodeName(path);
    const Looked looked = Look(name);
    if (looked.kind != PathKind::Regular) {
        return looked.handle.valid() || looked.kind == PathKind::GuardedLink
                   ? NotRegularRead(looked.kind)
                   : ReadFailure(FileRead::OpenFailed, looked.errorNumber);
    }
    if (const int error = RunStep(hook, FileStep::Open)) {
        return ReadFailure(FileRead::OpenFailed, error);
    }
    const Descriptor file(Reopen(looked, name, O_RDONLY));
    if (!file.valid()) {
        return ReadFailure(FileRead::OpenFailed, OpenError());
    }
    // A game that rewrites the file in place holds it meanwhile; a torn file is no file.
    if (!Lock(file.get(), F_RDLCK, hook)) {
        return ReadFailure(FileRead::InUse, EBUSY);
    }
    if (const int error = RunStep(hook, FileStep::Read)) {
        return ReadFailure(FileRead::ReadFailed, error);
    }
    const qint64 wanted = BytesToRead(maxBytes, longer);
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
    bytes.truncate(got);
    return ReadOutcome(std::move(bytes), looked.info.st_size, maxBytes);
}

namespace {

// A folder and a file's name in it.
struct Folder {
    Descriptor handle; // invalid where it cannot be told
    QByteArray name;
};

Folder SplitPath(const QByteArray &path) {
    Folder folder;
    folder.name = path.mid(path.lastIndexOf('/') + 1);
    folder.handle = Descriptor(NoInterrupt(
        [&] { return ::open(FolderPart(path).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC); }));
    return folder;
}

// The folder that holds the file looked at, where the system says it is, and the file's name
// there; without /proc, the path's own folder where the name there is the file itself.
Folder FolderOf(const Looked &looked, const QByteArray &path) {
    QByteArray real(PATH_MAX, Qt::Uninitialized);
    const ssize_t length =
        ::readlink(OwnDescriptorPath(looked.handle.get()).constData(), real.data(), real.size());
    Folder folder = SplitPath(length > 0 && length < real.size() ? real.left(length) : path);
    struct stat there {};
    if (folder.handle.valid() && (::fstatat(folder.handle.get(), folder.name.constData(), &there,
                                            AT_SYMLINK_NOFOLLOW) != 0 ||
                                  !SameFile(there, looked.info))) {
        folder.handle.reset();
    }
    return folder;
}

// Whatever a new file would not carry over: ACLs and other extended attributes, file flags.
bool Carries(int fd) {
    int flags = 0;
    return ::flistxattr(fd, nullptr, 0) > 0 ||
           (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && (flags & FS_FL_USER_MODIFIABLE) != 0);
}

// Reserves the room first, so that a full disk or a size limit shows before the old content is
// touched; a file system that cannot reserve is written all the same. A step that would change
// nothing is not taken: FAT refuses to cut a file to the size it has.
int PutBytes(int fd, const QByteArray &bytes, qint64 oldSize, const FileStepHook &hook) {
    if (const int error = RunStep(hook, FileStep::Reserve)) {
        return error;
    }
    if (bytes.size() > oldSize && ::fallocate(fd, 0, 0, bytes.size()) != 0 && errno != EOPNOTSUPP &&
        errno != ENOSYS) {
        return errno;
    }
    if (const int error = RunStep(hook, FileStep::Write)) {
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
    if (const int error = RunStep(hook, FileStep::Truncate)) {
        return error;
    }
    if (oldSize > bytes.size() && ::ftruncate(fd, bytes.size()) != 0) {
        return errno;
    }
    if (const int error = RunStep(hook, FileStep::Sync)) {
        return error;
    }
    return ::fsync(fd) == 0 ? 0 : errno;
}

// The name a save gives the new file beside the old one before it takes the old one's name:
// what a killed save leaves there, the next save can tell as its own.
const QByteArray kSaveTail = ".krambol-save";

// A file of that name made by this player that no running save holds: a killed save's.
bool RemoveLeftover(int folder, const QByteArray &name) {
    const Descriptor file(NoInterrupt(
        [&] { return ::openat(folder, name.constData(), O_WRONLY | O_NOFOLLOW | kFileFlags); }));
    struct stat info {};
    return file.valid() && ::fstat(file.get(), &info) == 0 && S_ISREG(info.st_mode) &&
           info.st_uid == ::geteuid() && info.st_nlink == 1 && LockNow(file.get(), F_WRLCK) &&
           ::unlinkat(folder, name.constData(), 0) == 0;
}

// Creates name in folder as a new file, or links the unnamed file fd there (name taken from
// the process's view of it); a killed save's file of that name goes first.
int MakeName(int folder, const QByteArray &name, int fd, mode_t mode, Descriptor &made) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        const bool done =
            fd < 0
                ? (made = Descriptor(NoInterrupt([&] {
                       return ::openat(folder, name.constData(),
                                       O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | kFileFlags, mode);
                   })))
                      .valid()
                : ::linkat(AT_FDCWD, OwnDescriptorPath(fd).constData(), folder, name.constData(),
                           AT_SYMLINK_FOLLOW) == 0;
        if (done) {
            return 0;
        }
        if (errno != EEXIST || !name.endsWith(kSaveTail) || !RemoveLeftover(folder, name)) {
            break;
        }
    }
    return errno == EEXIST && name.endsWith(kSaveTail) ? EBUSY : errno; // another game's save
}

FileWrite Saved() {
    FileWrite result;
    result.status = FileWrite::Written;
    return result;
}

// The folder took no new file: the old one is rewritten instead.
bool TakesNoNewFile(int errorNumber) {
    return errorNumber == EACCES || errorNumber == EPERM || errorNumber == ENAMETOOLONG ||
           errorNumber == ENOSPC || errorNumber == EDQUOT;
}

// Writes the bytes to a new file in the folder, synced, and gives it the folder's name for the
// file: unnamed until complete where the file system makes such files, else under the name
// kSaveTail gives it, locked while it is written. old: the file there, null when none.
// inPlace is set where the new file cannot stand for the old one: it would not have its owner,
// group or mode or all it carries, or the folder takes no new file, or no rename over a file
// mounted on its own (a container's volume).
FileWrite SaveBeside(const Folder &folder, const struct stat *old, const QByteArray &bytes,
                     const FileStepHook &hook, bool &inPlace) {
    const int dir = folder.handle.get();
    const mode_t mode = old != nullptr ? 0600 : 0666;
    const QByteArray temporary = folder.name + kSaveTail;
    // Unnamed, it is linked through /proc.
    Descriptor file(::access("/proc/self/fd", X_OK) != 0 ? -1 : NoInterrupt([&] {
        return ::openat(dir, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    }));
    QByteArray named; // the file's name once it has one
    int error = 0;
    if (!file.valid()) {
        error = MakeName(dir, temporary, -1, mode, file);
        named = temporary;
    }
    if (!file.valid()) {
        inPlace = old != nullptr && TakesNoNewFile(error);
        FileWrite result = WriteFailure(FileWrite::CreateFailed, error);
        struct stat gone {};
        if (error == ENOENT && ::fstat(dir, &gone) == 0 && gone.st_nlink == 0) {
            result.folderGone = true;
            result.reason = QStringLiteral("папка, в которой он должен быть, удалена");
        }
        return result;
    }
    const auto failed = [&](int failure) {
        if (!named.isEmpty()) {
            ::unlinkat(dir, named.constData(), 0);
        }
        return WriteFailure(FileWrite::WriteFailed, failure);
    };
    LockNow(file.get(), F_WRLCK);
    if (old != nullptr) {
        struct stat made {};
        if (::fstat(file.get(), &made) != 0 ||
            ((made.st_uid != old->st_uid || made.st_gid != old->st_gid) &&
             ::fchown(file.get(), old->st_uid, old->st_gid) != 0) ||
            ((made.st_mode & 07777) != (old->st_mode & 07777) &&
             ::fchmod(file.get(), old->st_mode & 07777) != 0) ||
            Carries(file.get())) {
            inPlace = true;
            return failed(0);
        }
    }
    error = PutBytes(file.get(), bytes, 0, hook);
    if (error == 0) {
        error = RunStep(hook, FileStep::Rename);
    }
    if (error == 0 && named.isEmpty()) {
        named = old != nullptr ? temporary : folder.name;
        Descriptor none;
        error = MakeName(dir, named, file.get(), mode, none);
        if (error != 0) {
            named.clear();
            inPlace = old != nullptr && TakesNoNewFile(error);
        }
    }
    if (error == 0) {
        error = file.close();
    }
    if (error == 0 && named != folder.name &&
        ::renameat(dir, named.constData(), dir, folder.name.constData()) != 0) {
        error = errno;
        inPlace = error == EBUSY || error == EXDEV;
    }
    return error == 0 ? Saved() : failed(error);
}

} // namespace

FileWrite WriteRegularFile(const QString &path, const QByteArray &bytes, const FileStepHook &hook) {
    const QByteArray name = QFile::encodeName(path);
    Looked looked = Look(name);
    if (looked.kind == PathKind::Missing && looked.errorNumber == ENOENT) {
        const Folder folder = SplitPath(name);
        struct stat link {};
        if (!folder.handle.valid()) {
            return WriteFailure(FileWrite::CreateFailed, errno);
        }
        if (::fstatat(folder.handle.get(), folder.name.constData(), &link, AT_SYMLINK_NOFOLLOW) !=
            0) {
            if (const int error = RunStep(hook, FileStep::Open)) {
                return WriteFailure(FileWrite::CreateFailed, error);
            }
            bool inPlace = false;
            return SaveBeside(folder, nullptr, bytes, hook, inPlace);
        }
        // A link to nothing yet: the system follows it and makes the file it points at, which
        // is then saved as any file that is there.
        const Descriptor made(NoInterrupt(
            [&] { return ::open(name.constData(), O_WRONLY | O_CREAT | kFileFlags, 0666); }));
        if (!made.valid()) {
            return errno == EACCES && GuardedLink(name)
                       ? NotRegularWrite(PathKind::GuardedLink)
                       : WriteFailure(FileWrite::CreateFailed, OpenError());
        }
        looked = Look(name);
    }
    if (looked.kind != PathKind::Regular) {
        return looked.handle.valid() || looked.kind == PathKind::GuardedLink
                   ? NotRegularWrite(looked.kind)
                   : WriteFailure(FileWrite::CreateFailed, looked.errorNumber);
    }
    if (const int error = RunStep(hook, FileStep::Open)) {
        return WriteFailure(FileWrite::CreateFailed, error);
    }
    // Opened for writing in any case: a file the player may not write is not replaced either.
    const Descriptor file(Reopen(looked, name, O_WRONLY));
    if (!file.valid()) {
        return WriteFailure(FileWrite::CreateFailed, OpenError());
    }
    if (!Lock(file.get(), F_WRLCK, hook)) {
        return WriteFailure(FileWrite::InUse, EBUSY);
    }
    // Other names of the file would keep the old content, and a new file would not carry ACLs,
    // attributes and flags.
    if (looked.info.st_nlink == 1 && !Carries(file.get())) {
        const Folder folder = FolderOf(looked, name);
        bool inPlace = !folder.handle.valid();
        if (!inPlace) {
            FileWrite result = SaveBeside(folder, &looked.info, bytes, hook, inPlace);
            if (!inPlace) {
                return result;
            }
        }
    }
    // Rewritten in place, as editors do: the same file with all it carries. Locked meanwhile,
    // so that another game reading it never takes a half-written file for a damaged one.
    const int error = PutBytes(file.get(), bytes, looked.info.st_size, hook);
    return error == 0 ? Saved() : WriteFailure(FileWrite::WriteFailed, error);
}

} // namespace storage
