// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// The file access of the other builds, Windows above all, through Qt: Windows has no pipes
// or devices among a folder's files, so Qt's own checks do.
#include "storage/file_access.h"

#include "storage/system_error.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

namespace storage {

namespace {

// The system's own text where the number says little: Windows' reasons are many more than
// the numbers they are told by.
QString ReasonOnWindows(int errorNumber, const QString &systemText) {
    return errorNumber == ENOENT || errorNumber == ENOSPC || systemText.isEmpty()
               ? FailureReason(errorNumber, systemText)
               : systemText;
}

} // namespace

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

FileRead ReadRegularFile(const QString &path, qint64 maxBytes, Longer longer,
                         const FileStepHook &hook) {
    FileRead result;
    if (const PathKind kind = KindOf(path);
        kind != PathKind::Regular && kind != PathKind::Missing) {
        result.status = FileRead::NotRegular;
        result.kind = kind;
        return result;
    }
    QFile file(path);
    ClearSystemError();
    if (const int error = RunStep(hook, FileStep::Open);
        error != 0 || !file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        result.status = FileRead::OpenFailed;
        result.errorNumber = error != 0 ? error : LastSystemError();
        result.reason =
            ReasonOnWindows(result.errorNumber, error != 0 ? QString() : file.errorString());
        return result;
    }
    const qint64 size = file.size();
    if (longer == Longer::Refuse && size > maxBytes) {
        result.status = FileRead::TooLarge;
        result.size = size;
        return result;
    }
    const qint64 wanted = longer == Longer::Refuse ? maxBytes + 1 : maxBytes;
    ClearSystemError();
    const int error = RunStep(hook, FileStep::Read);
    QByteArray bytes = error != 0 ? QByteArray() : file.read(wanted);
    if (error != 0 || file.error() != QFileDevice::NoError) {
        result.status = FileRead::ReadFailed;
        result.errorNumber = error != 0 ? error : LastSystemError();
        result.reason =
            ReasonOnWindows(result.errorNumber, error != 0 ? QString() : file.errorString());
        return result;
    }
    if (bytes.size() > maxBytes) {
        result.status = FileRead::TooLarge;
        result.size = size > maxBytes ? size : 0;
        return result;
    }
    result.status = FileRead::Read;
    result.size = size;
    result.bytes = bytes;
    return result;
}

FileWrite WriteRegularFile(const QString &path, const QByteArray &bytes, const FileStepHook &hook) {
    FileWrite result;
    const PathKind kind = KindOf(path);
    if (kind != PathKind::Regular && kind != PathKind::Missing) {
        result.status = FileWrite::NotRegular;
        result.kind = kind;
        return result;
    }
    const auto failed = [&](FileWrite::Status status, int error, const QString &text) {
        result.status = status;
        result.errorNumber = error;
        result.reason = ReasonOnWindows(error, text);
        return result;
    };
    // Qt refuses a read-only file itself, without a system error number.
    if (kind == PathKind::Regular && !QFileInfo(path).isWritable()) {
        return failed(FileWrite::CreateFailed, EACCES, {});
    }
    if (const int error = RunStep(hook, FileStep::Open)) {
        return failed(FileWrite::CreateFailed, error, {});
    }
    // Written beside the old file and put in its place when complete; where the folder takes
    // no new file, a writable file is rewritten in place.
    QSaveFile file(path);
    file.setDirectWriteFallback(true);
    ClearSystemError();
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        return failed(FileWrite::CreateFailed, LastSystemError(), file.errorString());
    }
    int error = RunStep(hook, FileStep::Write);
    QString text; // the system's, where it failed
    ClearSystemError();
    if (error == 0 && file.write(bytes) != bytes.size()) {
        error = LastSystemError();
        text = file.errorString();
        if (error == 0 || file.error() == QFileDevice::ResourceError) {
            error = ENOSPC; // fewer bytes went out than were given
        }
    }
    if (error == 0) {
        error = RunStep(hook, FileStep::Sync);
    }
    if (error == 0) {
        error = RunStep(hook, FileStep::Replace);
    }
    if (error != 0) {
        file.cancelWriting();
        return failed(FileWrite::WriteFailed, error, text);
    }
    ClearSystemError();
    if (!file.commit()) {
        return failed(FileWrite::WriteFailed, LastSystemError(), file.errorString());
    }
    result.status = FileWrite::Written;
    return result;
}

} // namespace storage
