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

PathKind KindOfMode(mode_t mode) {
    return S_ISREG(mode)                    ? PathKind::Regular
           : S_ISDIR(mode)                  ? PathKind::Directory
           : S_ISFIFO(mode)                 ? PathKind::Pipe
           : S_ISSOCK(mode)                 ? PathKind::Socket
           : S_ISCHR(mode) || S_ISBLK(mode) ? PathKind::Device
                                            : PathKind::Other;
}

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
        looked.kind = KindOfMode(looked.info.st_mode);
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

// The file looked at, opened for flags through the process's view of its descriptors, so that
// nothing that took its name meanwhile is opened. Without /proc the path is opened again and
// must lead to the same file. A lease of another program makes the open say EAGAIN: in use.
int Reopen(const Looked &looked, const QByteArray &path, int flags, Descriptor &file) {
    file = Descriptor(::open(OwnPath(looked.handle.fd), flags | kFileFlags));
    if (!file.valid() && errno == ENOENT) {
        file = Descriptor(::open(path, flags | kFileFlags));
        struct stat opened {};
        if (file.valid() && (::fstat(file.fd, &opened) != 0 || !SameFile(opened, looked.info))) {
            file = Descriptor();
            errno = ENOENT; // the file looked at has gone from that name
        }
    }
    return file.valid() ? 0 : errno == EAGAIN ? EBUSY : errno;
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
        error = error != 0 ? error : LockNow(fd, type) ? 0 : errno;
        if (error != EAGAIN && error != EACCES) {
            return true;
        }
    }
    return false;
}

// The regular file looked at, opened and locked: 0, or the errno; EBUSY where another game
// holds it (rewriting it in place, or reading it: a torn file is no file).
int OpenLocked(const Looked &looked, const QByteArray &path, int flags, const FileStepHook &hook,
               Descriptor &file) {
    int error = RunStep(hook, FileStep::Open);
    error = error != 0 ? error : Reopen(looked, path, flags, file);
    return error != 0                                                   ? error
           : Lock(file.fd, flags == O_RDONLY ? F_RDLCK : F_WRLCK, hook) ? 0
                                                                        : EBUSY;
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
    Descriptor file;
    int error = OpenLocked(looked, name, O_RDONLY, hook, file);
    if (error != 0) {
        return ReadFailure(FileRead::OpenFailed, error);
    }
    if ((error = RunStep(hook, FileStep::Read)) != 0) {
        return ReadFailure(FileRead::ReadFailed, error);
    }
    QByteArray bytes(BytesToRead(maxBytes, longer), Qt::Uninitialized);
    qsizetype got = 0;
    for (ssize_t n = 1; got < bytes.size() && n > 0; got += n) {
        n = ::read(file.fd, bytes.data() + got, bytes.size() - got);
        if (n < 0) {
            return ReadFailure(FileRead::ReadFailed, errno);
        }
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
        const ssize_t n = ::pwrite(fd, bytes.constData() + done, bytes.size() - done, done);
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

// Creates name in folder as a new file (file), or links the unnamed file there; a killed
// save's file of that name goes first, a running save's is in use.
int MakeName(int folder, const QByteArray &name, int unnamed, mode_t mode, Descriptor &file) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (unnamed >= 0
                ? ::linkat(AT_FDCWD, OwnPath(unnamed), folder, name, AT_SYMLINK_FOLLOW) == 0
                : (file = Descriptor(::openat(
                       folder, name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | kFileFlags, mode)))
                      .valid()) {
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

// The folder took no new file: the old one is rewritten instead.
bool TakesNoNewFile(int errorNumber) {
    return errorNumber == EACCES || errorNumber == EPERM || errorNumber == ENAMETOOLONG ||
           errorNumber == ENOSPC || errorNumber == EDQUOT;
}

// Writes the bytes to a new file in the folder, synced, and gives it the folder's name for
// the file: unnamed until complete where the file system makes such files, else named with
// kSaveTail, locked while it is written. old: the file there, null when none. inPlace is set
// where the new file cannot stand for the old one: it would lack its owner, group or mode or
// what it carries, or the folder takes no new file, or no rename over a file mounted on its
// own (a container's volume).
FileWrite SaveBeside(const Folder &folder, const struct stat *old, const QByteArray &bytes,
                     const FileStepHook &hook, bool &inPlace) {
    const int dir = folder.handle.fd;
    const mode_t mode = old != nullptr ? 0600 : 0666;
    const QByteArray temporary = folder.name + kSaveTail;
    Descriptor file(::access("/proc/self/fd", X_OK) != 0
                        ? -1
                        : ::openat(dir, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
    QByteArray named; // the new file's name once it has one
    int error = 0;
    if (!file.valid() && (error = MakeName(dir, temporary, -1, mode, file)) == 0) {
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
        if (error == 0 && named.isEmpty()) {
            Descriptor none;
            error = MakeName(dir, old != nullptr ? temporary : folder.name, file.fd, mode, none);
            named = error == 0 ? (old != nullptr ? temporary : folder.name) : QByteArray();
        }
        file = Descriptor(); // a delayed write error shows in close, which fsync has caught
        if (error == 0 && named != folder.name && ::renameat(dir, named, dir, folder.name) != 0) {
            error = errno;
            inPlace = old != nullptr && (error == EBUSY || error == EXDEV);
        }
    }
    if (error != 0 && !named.isEmpty()) {
        ::unlinkat(dir, named, 0);
    }
    // A name for the new file that something not this save's holds: the old file itself is
    // still this player's to rewrite.
    inPlace = inPlace || (old != nullptr && (TakesNoNewFile(error) || error == EBUSY));
    FileWrite result = WriteFailure(error == 0 ? FileWrite::Written
                                    : created  ? FileWrite::WriteFailed
                                               : FileWrite::CreateFailed,
                                    error);
    struct stat gone {};
    if (error == ENOENT && ::fstat(dir, &gone) == 0 && gone.st_nlink == 0) {
        result.folderGone = true;
        result.reason = QStringLiteral("папка, в которой он должен быть, удалена");
    }
    return result;
}

} // namespace

FileWrite WriteRegularFile(const QString &path, const QByteArray &bytes, const FileStepHook &hook) {
    const QByteArray name = QFile::encodeName(path);
    Looked looked = Look(name);
    if (looked.kind == PathKind::Missing && looked.errorNumber == ENOENT) {
        const Folder folder = SplitPath(name);
        struct stat link {};
        if (!folder.handle.valid() ||
            ::fstatat(folder.handle.fd, folder.name, &link, AT_SYMLINK_NOFOLLOW) != 0) {
            bool inPlace = false;
            const int error = folder.handle.valid() ? RunStep(hook, FileStep::Open) : errno;
            return error != 0 ? WriteFailure(FileWrite::CreateFailed, error)
                              : SaveBeside(folder, nullptr, bytes, hook, inPlace);
        }
        // A link to nothing yet: the system follows it and makes the file it points at, which
        // is then saved as any file that is there.
        if (!Descriptor(::open(name, O_WRONLY | O_CREAT | kFileFlags, 0666)).valid()) {
            return errno == EACCES && GuardedLink(name)
                       ? NotRegularWrite(PathKind::GuardedLink)
                       : WriteFailure(FileWrite::CreateFailed, errno == EAGAIN ? EBUSY : errno);
        }
        looked = Look(name);
    }
    if (looked.kind != PathKind::Regular) {
        return looked.handle.valid() || looked.kind == PathKind::GuardedLink
                   ? NotRegularWrite(looked.kind)
                   : WriteFailure(FileWrite::CreateFailed, looked.errorNumber);
    }
    // Opened for writing in any case: a file the player may not write is not replaced either.
    Descriptor file;
    int error = OpenLocked(looked, name, O_WRONLY, hook, file);
    if (error != 0) {
        return WriteFailure(FileWrite::CreateFailed, error);
    }
    // Other names of the file would keep the old content, and a new file would not carry ACLs,
    // attributes and flags.
    if (looked.info.st_nlink == 1 && !Carries(file.fd)) {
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
    error = PutBytes(file.fd, bytes, looked.info.st_size, hook);
    return WriteFailure(error == 0 ? FileWrite::Written : FileWrite::WriteFailed, error);
}

} // namespace storage
