// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// What the player is told about a path and a failure, and the size rule, the same on every
// system. The access itself: file_access_linux.cpp, and file_access_qt.cpp elsewhere.
#include "storage/file_access.h"

#include <cerrno>
#include <utility>

namespace storage {

namespace {

bool Busy(int errorNumber) {
#ifdef ETXTBSY
    if (errorNumber == ETXTBSY) { // a program that runs
        return true;
    }
#endif
    return errorNumber == EBUSY;
}

} // namespace

QString NotAFileReason(PathKind kind) {
    switch (kind) {
    case PathKind::GuardedLink:
        return QStringLiteral("это ссылка в общей папке, которой система не даёт следовать");
    case PathKind::Directory:
        return QStringLiteral("это не обычный файл, а папка");
    case PathKind::Pipe:
        return QStringLiteral("это не обычный файл, а именованный канал");
    case PathKind::Socket:
        return QStringLiteral("это не обычный файл, а сокет");
    case PathKind::Device:
        return QStringLiteral("это не обычный файл, а устройство");
    default:
        return QStringLiteral("это не обычный файл");
    }
}

QString FailureReason(int errorNumber, const QString &systemText) {
    static const std::pair<int, const char *> kWords[] = {
        {ENOENT, "нет такого файла или папки"},
        {ENOTDIR, "часть пути — не папка"},
        {EACCES, "доступ запрещён"},
        {EPERM, "действие не разрешено"},
        {EROFS, "файловая система открыта только для чтения"},
        {ENOSPC, "нет свободного места на диске"},
#ifdef EDQUOT
        {EDQUOT, "исчерпана дисковая квота"},
#endif
        {EFBIG, "файл больше, чем здесь разрешено"},
        {ENAMETOOLONG, "слишком длинное имя файла или пути"},
#ifdef ELOOP // also a link on a file system mounted not to follow links
        {ELOOP, "система не проходит ссылки на этом пути"},
#endif
        {EISDIR, "это папка"},
        {EIO, "ошибка ввода-вывода"},
        {EAGAIN, "он не отдаёт данных без ожидания"},
        {EBUSY, "он занят другой программой"},
#ifdef ETXTBSY
        {ETXTBSY, "он занят другой программой"},
#endif
        {ENXIO, "нет такого устройства"},
        {ENODEV, "нет такого устройства"},
        {EMFILE, "открыто слишком много файлов"},
        {ENFILE, "открыто слишком много файлов"},
        {ENOMEM, "не хватает памяти"},
        {EEXIST, "файл уже существует"},
#ifdef ESTALE
        {ESTALE, "файл на сетевом диске больше не существует"},
#endif
    };
    for (const auto &[number, words] : kWords) {
        if (number == errorNumber) {
            return QString::fromUtf8(words);
        }
    }
    return QStringLiteral("системная ошибка %1: %2")
        .arg(errorNumber)
        .arg(systemText.isEmpty() ? qt_error_string(errorNumber) : systemText);
}

qint64 BytesToRead(qint64 maxBytes, Longer longer) {
    return longer == Longer::Refuse ? maxBytes + 1 : maxBytes;
}

FileRead ReadOutcome(QByteArray bytes, qint64 reportedSize, qint64 maxBytes) {
    FileRead result;
    result.status = bytes.size() > maxBytes ? FileRead::TooLarge : FileRead::Read;
    // Where more came than the file reports, the size it reports is not what it holds.
    result.size = result.status == FileRead::Read || reportedSize > maxBytes ? reportedSize : 0;
    if (result.status == FileRead::Read) {
        result.bytes = std::move(bytes);
    }
    return result;
}

FileRead ReadFailure(FileRead::Status status, int errorNumber, const QString &systemText) {
    FileRead result;
    result.status = Busy(errorNumber) ? FileRead::InUse : status;
    result.errorNumber = errorNumber;
    result.reason = FailureReason(errorNumber, systemText);
    return result;
}

FileWrite WriteFailure(FileWrite::Status status, int errorNumber, const QString &systemText) {
    FileWrite result;
    result.status = Busy(errorNumber) ? FileWrite::InUse : status;
    result.errorNumber = errorNumber;
    if (errorNumber != 0) {
        result.reason = FailureReason(errorNumber, systemText);
    }
    return result;
}

FileRead NotRegularRead(PathKind kind) {
    FileRead result;
    result.status = FileRead::NotRegular;
    result.kind = kind;
    result.reason = NotAFileReason(kind);
    return result;
}

FileWrite NotRegularWrite(PathKind kind) {
    FileWrite result;
    result.status = FileWrite::NotRegular;
    result.kind = kind;
    result.reason = NotAFileReason(kind);
    return result;
}

} // namespace storage
