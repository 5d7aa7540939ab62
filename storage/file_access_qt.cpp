// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// The file access of the other builds, Windows above all, through Qt: Windows has no pipes
// or devices among a folder's files, so Qt's own checks do.
#include "storage/file_access.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <utility>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace storage {

namespace {

// Qt reports a failure as text only; the number stays where the system left it: in errno, or
// on Windows, whose file calls do not set errno, in GetLastError(), told here in errno's terms.
void ClearSystemError() {
#ifdef Q_OS_WIN
    SetLastError(ERROR_SUCCESS);
#else
    errno = 0;
#endif
}

int LastSystemError() {
#ifdef Q_OS_WIN
    static const std::pair<DWORD, int> kNumbers[] = {
        {ERROR_SUCCESS, 0},
        {ERROR_FILE_NOT_FOUND, ENOENT},
        {ERROR_PATH_NOT_FOUND, ENOENT},
        {ERROR_INVALID_DRIVE, ENOENT},
        {ERROR_ACCESS_DENIED, EACCES},
        {ERROR_SHARING_VIOLATION, EBUSY}, // another program has it open and will not share it
        {ERROR_LOCK_VIOLATION, EBUSY},
        {ERROR_WRITE_PROTECT, EROFS},
        {ERROR_DISK_FULL, ENOSPC},
        {ERROR_HANDLE_DISK_FULL, ENOSPC},
    };
    const DWORD error = GetLastError();
    for (const auto &[system, number] : kNumbers) {
        if (system == error) {
            return number;
        }
    }
    return EIO;
#else
    return errno;
#endif
}

// The system's number for the call that just failed, and its text: Windows' reasons are many
// more than the numbers they are told by, so the text is what the player reads where the
// number says little.
FileResult Failed(FileResult::Status status, int errorNumber, const QFileDevice &file) {
    FileResult result = Failure(status, errorNumber);
    if (errorNumber != ENOENT && errorNumber != ENOSPC && errorNumber != EACCES &&
        errorNumber != EBUSY && !file.errorString().isEmpty()) {
        result.reason = file.errorString();
    }
    return result;
}

// Why no new file can be made beside path. QSaveFile's temporary-file code overwrites the
// system's number of the call that failed, so that call is made once more and its number read
// at once.
int NewFileError(const QString &path) {
    QFile probe(path + QStringLiteral(".krambol-save"));
    ClearSystemError();
    if (probe.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        probe.remove();
        return EIO;
    }
    return LastSystemError();
}

} // namespace

PathKind KindOf(const QString &path) {
    const QFileInfo info(path);
    return !info.exists()  ? PathKind::Missing
           : info.isDir()  ? PathKind::Directory
           : info.isFile() ? PathKind::Regular
                           : PathKind::Other;
}

FileResult ReadRegularFile(const QString &path, qint64 maxBytes, Longer longer,
                           const FileStepHook &hook) {
    if (const PathKind kind = KindOf(path);
        kind != PathKind::Regular && kind != PathKind::Missing) {
        return Failure(FileResult::NotRegular, 0, kind);
    }
    QFile file(path);
    if (const int error = RunStep(hook, FileStep::Open)) {
        return Failure(FileResult::OpenFailed, error);
    }
    ClearSystemError();
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        return Failed(FileResult::OpenFailed, LastSystemError(), file);
    }
    if (const int error = RunStep(hook, FileStep::Read)) {
        return Failure(FileResult::Failed, error);
    }
    ClearSystemError();
    QByteArray bytes = file.read(BytesToRead(maxBytes, longer));
    if (file.error() != QFileDevice::NoError) {
        return Failed(FileResult::Failed, LastSystemError(), file);
    }
    return ReadOutcome(std::move(bytes), file.size(), maxBytes);
}

FileResult WriteRegularFile(const QString &path, const QByteArray &bytes,
                            const FileStepHook &hook) {
    const PathKind kind = KindOf(path);
    if (kind != PathKind::Regular && kind != PathKind::Missing) {
        return Failure(FileResult::NotRegular, 0, kind);
    }
    // Asked of the system before anything is written: a file that may not be written, or that
    // another program holds without sharing it, is left as it is.
    if (kind == PathKind::Regular) {
        QFile probe(path);
        ClearSystemError();
        if (!probe.open(QIODevice::ReadWrite | QIODevice::ExistingOnly)) {
            const int error = LastSystemError();
            return Failure(FileResult::OpenFailed, error != 0 ? error : EACCES);
        }
    }
    if (const int error = RunStep(hook, FileStep::Open)) {
        return Failure(FileResult::OpenFailed, error);
    }
    // Written beside the old file and put in its place when complete; where the folder takes
    // no new file, a writable file is rewritten in place.
    QSaveFile file(path);
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        return Failed(FileResult::OpenFailed, NewFileError(path), file);
    }
    int error = RunStep(hook, FileStep::Write);
    ClearSystemError();
    if (error == 0 && file.write(bytes) != bytes.size()) {
        error = LastSystemError();
        // Fewer bytes went out than were given: no room.
        FileResult result =
            Failed(FileResult::Failed,
                   error == 0 || file.error() == QFileDevice::ResourceError ? ENOSPC : error, file);
        file.cancelWriting();
        return result;
    }
    error = error != 0 ? error : RunStep(hook, FileStep::Sync);
    error = error != 0 ? error : RunStep(hook, FileStep::Rename);
    if (error != 0) {
        file.cancelWriting();
        return Failure(FileResult::Failed, error);
    }
    ClearSystemError();
    if (!file.commit()) {
        return Failed(FileResult::Failed, LastSystemError(), file);
    }
    return Failure(FileResult::Done, 0);
}

} // namespace storage
