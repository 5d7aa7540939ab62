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
#include <optional>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace storage {

namespace {

// A file descriptor, closed when it goes.
struct Descriptor {
    int fd = -1;
    explicit Descriptor(int opened = -1) : fd(opened) {}
    Descriptor(Descriptor &&other) noexcept : fd(std::exchange(other.fd, -1)) {}
    Descriptor &operator=(Descriptor &&other) noexcept {
        std::swap(fd, other.fd);
        return *this;
    }
    ~Descriptor() {
        if (fd >= 0) {
            ::close(fd);
        }
    }
    bool valid() const { return fd >= 0; }
};

constexpr int kFileFlags = O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

bool SameFile(const struct stat &one, const struct stat &other) {
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

QByteArray FolderPart(const QByteArray &path) {
    const qsizetype slash = path.lastIndexOf('/');
    return slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
}

QByteArray OwnPath(int fd) {
    return "/proc/self/fd/" + QByteArray::number(fd);
}

// Whether the system refused the path's last part as another user's link in a sticky folder
// anyone may write to (fs.protected_symlinks): it says only "access denied".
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
    Descriptor handle; // invalid when the system showed nothing
    struct stat info {};
    PathKind kind = PathKind::Unknown;
    int errorNumber = 0;
};

Looked Look(const QByteArray &path) {
    Looked looked;
    looked.handle = Descriptor(::open(path, O_PATH | O_CLOEXEC));
    if (looked.handle.valid() && ::fstat(looked.handle.fd, &looked.info) == 0) {
        const mode_t mode = looked.info.st_mode;
        looked.kind = S_ISREG(mode)                    ? PathKind::Regular
                      : S_ISDIR(mode)                  ? PathKind::Directory
                      : S_ISFIFO(mode)                 ? PathKind::Pipe
                      : S_ISSOCK(mode)                 ? PathKind::Socket
                      : S_ISCHR(mode) || S_ISBLK(mode) ? PathKind::Device
                                                       : PathKind::Other;
        return looked;
    }
    looked.errorNumber = errno;
    looked.handle = Descriptor();
    if (looked.errorNumber == ENOENT || looked.errorNumber == ENOTDIR) {
        looked.kind = PathKind::Missing;
    } else if (looked.errorNumber == EACCES && GuardedLink(path)) {
        looked.kind = PathKind::GuardedLink;
    }
    return looked;
}

// A lock on the open file itself, so that no other descriptor of the process lets it go.
bool LockNow(int fd, short type) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    return ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

// The regular file looked at, opened for flags and locked: 0, or the errno. It is opened
// through the process's view of its descriptors, so that nothing that took its name meanwhile
// is; without /proc the path is opened again and must lead to the same file. EBUSY: another
// program's lease (the open says EAGAIN), or another game's lock (a game rewriting the file in
// place or reading it), held longer than a moment: a torn file is no file. A file system
// without locks is read and written all the same.
int OpenLocked(const Looked &looked, const QByteArray &path, int flags, const FileStepHook &hook,
               Descriptor &file) {
    if (const int error = RunStep(hook, FileStep::Open)) {
        return error;
    }
    file = Descriptor(::open(OwnPath(looked.handle.fd), flags | kFileFlags));
    if (!file.valid() && errno == ENOENT) {
        file = Descriptor(::open(path, flags | kFileFlags));
        struct stat opened {};
        if (file.valid() && (::fstat(file.fd, &opened) != 0 || !SameFile(opened, looked.info))) {
            file = Descriptor();
            errno = ENOENT; // the file looked at has gone from that name
        }
    }
    if (!file.valid()) {
        return errno == EAGAIN ? EBUSY : errno;
    }
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (attempt > 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        int error = RunStep(hook, FileStep::Lock);
        error = error != 0                                                ? error
                : LockNow(file.fd, flags == O_RDONLY ? F_RDLCK : F_WRLCK) ? 0
                                                                          : errno;
        if (error != EAGAIN && error != EACCES) {
            return 0;
        }
    }
    return EBUSY;
}

} // namespace

PathKind KindOf(const QString &path) {
    return Look(QFile::encodeName(path)).kind;
}

FileResult ReadRegularFile(const QString &path, qint64 maxBytes, Longer longer,
                           const FileStepHook &hook) {
    const QByteArray name = QFile::encodeName(path);
    const Looked looked = Look(name);
    if (looked.kind != PathKind::Regular) {
        return Failure(FileResult::OpenFailed, looked.errorNumber, looked.kind);
    }
    Descriptor file;
    if (const int error = OpenLocked(looked, name, O_RDONLY, hook, file)) {
        return Failure(FileResult::OpenFailed, error);
    }
    if (const int error = RunStep(hook, FileStep::Read)) {
        return Failure(FileResult::Failed, error);
    }
    QByteArray bytes(BytesToRead(maxBytes, longer), Qt::Uninitialized);
    qsizetype got = 0;
    for (ssize_t n = 1; got < bytes.size() && n > 0; got += n) {
        n = ::read(file.fd, bytes.data() + got, bytes.size() - got);
        if (n < 0) {
            return Failure(FileResult::Failed, errno);
        }
    }
    bytes.truncate(got);
    return ReadOutcome(std::move(bytes), looked.info.st_size, maxBytes);
}

namespace {

struct Folder {
    Descriptor handle; // invalid where it cannot be told
    QByteArray name;
};

Folder SplitPath(const QByteArray &path) {
    return {Descriptor(::open(FolderPart(path), O_PATH | O_DIRECTORY | O_CLOEXEC)),
            path.mid(path.lastIndexOf('/') + 1)};
}

// The folder that holds the file looked at, where the system says it is, and the file's name
// there; without /proc, the path's own folder where the name there is the file itself.
Folder FolderOf(const Looked &looked, const QByteArray &path) {
    QByteArray real(PATH_MAX, Qt::Uninitialized);
    const ssize_t length = ::readlink(OwnPath(looked.handle.fd), real.data(), real.size());
    Folder folder = SplitPath(length > 0 && length < real.size() ? real.left(length) : path);
    struct stat there {};
    if (::fstatat(folder.handle.fd, folder.name, &there, AT_SYMLINK_NOFOLLOW) != 0 ||
        !SameFile(there, looked.info)) {
        folder.handle = Descriptor();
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
    const qsizetype size = bytes.size();
    int error = RunStep(hook, FileStep::Reserve);
    if (error == 0 && size > oldSize && ::fallocate(fd, 0, 0, size) != 0 && errno != EOPNOTSUPP &&
        errno != ENOSYS) {
        error = errno;
    }
    error = error != 0 ? error : RunStep(hook, FileStep::Write);
    for (qsizetype done = 0; error == 0 && done < size;) {
        const ssize_t n = ::pwrite(fd, bytes.constData() + done, size - done, done);
        error = n < 0 ? errno : n == 0 ? ENOSPC : 0;
        done += n;
    }
    error = error != 0 ? error : RunStep(hook, FileStep::Truncate);
    if (error == 0 && oldSize > size && ::ftruncate(fd, size) != 0) {
        error = errno;
    }
    error = error != 0 ? error : RunStep(hook, FileStep::Sync);
    return error != 0 || ::fsync(fd) == 0 ? error : errno;
}

// The name the new file has beside the old one before it takes the old one's name: what a
// killed save leaves there, the next save can tell as its own.
const QByteArray kSaveTail = ".krambol-save";

// A file of that name made by this player that no running save holds: a killed save's.
bool RemoveLeftover(int folder, const QByteArray &name) {
    const Descriptor file(::openat(folder, name, O_WRONLY | O_NOFOLLOW | kFileFlags));
    struct stat info {};
    return file.valid() && ::fstat(file.fd, &info) == 0 && S_ISREG(info.st_mode) &&
           info.st_uid == ::geteuid() && info.st_nlink == 1 && LockNow(file.fd, F_WRLCK) &&
           ::unlinkat(folder, name, 0) == 0;
}

// Gives the unnamed file the name in folder, or where file is none, creates it there (O_EXCL
// refuses any name that is there, a link too); a killed save's file of that name goes first, a
// running save's is in use.
int MakeName(int folder, const QByteArray &name, mode_t mode, Descriptor &file) {
    constexpr int kCreate = O_WRONLY | O_CREAT | O_EXCL | kFileFlags;
    for (int attempt = 0; attempt < 2; ++attempt) {
        const bool named =
            file.valid()
                ? ::linkat(AT_FDCWD, OwnPath(file.fd), folder, name, AT_SYMLINK_FOLLOW) == 0
                : (file = Descriptor(::openat(folder, name, kCreate, mode))).valid();
        if (named) {
            return 0;
        }
        const int error = errno;
        if (error != EEXIST || !name.endsWith(kSaveTail)) {
            return error;
        }
        if (!RemoveLeftover(folder, name)) {
            break;
        }
    }
    return EBUSY; // another save's name
}

// Writes the bytes to a new file in the folder, synced, and gives it the folder's name for
// the file: unnamed until complete where the file system makes such files, else named with
// kSaveTail, locked while it is written. old: the file there, null when none. None where the
// new file cannot stand for the old one, which is then rewritten in place: it would lack its
// owner, group or mode or what it carries, or the folder takes no new file, or its name for
// the new file is another save's, or the old one takes no rename (a file mounted on its own,
// as a container's volume).
std::optional<FileResult> SaveBeside(const Folder &folder, const struct stat *old,
                                     const QByteArray &bytes, const FileStepHook &hook) {
    const int dir = folder.handle.fd;
    const mode_t mode = old != nullptr ? 0600 : 0666;
    const QByteArray temporary = folder.name + kSaveTail;
    Descriptor file(::access("/proc/self/fd", X_OK) != 0
                        ? -1
                        : ::openat(dir, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
    QByteArray named; // the new file's name once it has one
    int error = 0;
    if (!file.valid() && (error = MakeName(dir, temporary, mode, file)) == 0) {
        named = temporary;
    }
    const bool created = file.valid();
    struct stat made {};
    if (error == 0 && old != nullptr &&
        (::fstat(file.fd, &made) != 0 ||
         ((made.st_uid != old->st_uid || made.st_gid != old->st_gid) &&
          ::fchown(file.fd, old->st_uid, old->st_gid) != 0) ||
         ((made.st_mode & 07777) != (old->st_mode & 07777) &&
          ::fchmod(file.fd, old->st_mode & 07777) != 0) ||
         Carries(file.fd))) {
        error = EPERM;
    } else if (error == 0) {
        LockNow(file.fd, F_WRLCK);
        error = PutBytes(file.fd, bytes, 0, hook);
        error = error != 0 ? error : RunStep(hook, FileStep::Rename);
        const QByteArray &name = old != nullptr ? temporary : folder.name;
        if (error == 0 && named.isEmpty() && (error = MakeName(dir, name, mode, file)) == 0) {
            named = name;
        }
        file = Descriptor(); // a delayed write error shows in close, which fsync has caught
        if (error == 0 && named != folder.name && ::renameat(dir, named, dir, folder.name) != 0) {
            error = errno;
        }
    }
    if (error != 0 && !named.isEmpty()) {
        ::unlinkat(dir, named, 0);
    }
    if (old != nullptr &&
        (error == EACCES || error == EPERM || error == ENAMETOOLONG || error == ENOSPC ||
         error == EDQUOT || error == EBUSY || error == EXDEV)) {
        return std::nullopt;
    }
    FileResult result = Failure(error == 0 ? FileResult::Done
                                : created  ? FileResult::Failed
                                           : FileResult::OpenFailed,
                                error);
    struct stat gone {};
    if (error == ENOENT && ::fstat(dir, &gone) == 0 && gone.st_nlink == 0) {
        result.folderGone = true;
        result.reason = QStringLiteral("папка, в которой он должен быть, удалена");
    }
    return result;
}

} // namespace

FileResult WriteRegularFile(const QString &path, const QByteArray &bytes,
                            const FileStepHook &hook) {
    const QByteArray name = QFile::encodeName(path);
    Looked looked = Look(name);
    if (looked.kind == PathKind::Missing && looked.errorNumber == ENOENT) {
        const Folder folder = SplitPath(name);
        struct stat link {};
        if (!folder.handle.valid() ||
            ::fstatat(folder.handle.fd, folder.name, &link, AT_SYMLINK_NOFOLLOW) != 0) {
            const int error = folder.handle.valid() ? RunStep(hook, FileStep::Open) : errno;
            return error != 0 ? Failure(FileResult::OpenFailed, error)
                              : *SaveBeside(folder, nullptr, bytes, hook);
        }
        // A link to nothing yet: the system follows it and makes the file it points at, which
        // is then saved as any file that is there. (A link the system does not let this player
        // follow was refused by the look.)
        if (!Descriptor(::open(name, O_WRONLY | O_CREAT | kFileFlags, 0666)).valid()) {
            return Failure(FileResult::OpenFailed, errno == EAGAIN ? EBUSY : errno);
        }
        looked = Look(name);
    }
    if (looked.kind != PathKind::Regular) {
        return Failure(FileResult::OpenFailed, looked.errorNumber, looked.kind);
    }
    // Opened for writing in any case: a file the player may not write is not replaced either.
    Descriptor file;
    if (const int error = OpenLocked(looked, name, O_WRONLY, hook, file)) {
        return Failure(FileResult::OpenFailed, error);
    }
    // Other names of the file would keep the old content, and a new file would not carry ACLs,
    // attributes and flags.
    if (looked.info.st_nlink == 1 && !Carries(file.fd)) {
        if (const Folder folder = FolderOf(looked, name); folder.handle.valid()) {
            if (std::optional<FileResult> saved = SaveBeside(folder, &looked.info, bytes, hook)) {
                return *std::move(saved);
            }
        }
    }
    // Rewritten in place, as editors do: the same file with all it carries. Locked meanwhile,
    // so that another game reading it never takes a half-written file for a damaged one.
    const int error = PutBytes(file.fd, bytes, looked.info.st_size, hook);
    return Failure(error == 0 ? FileResult::Done : FileResult::Failed, error);
}

} // namespace storage
