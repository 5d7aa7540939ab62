// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// What the player is told about a path and a failure, the same on every system. The access
// itself: file_access_linux.cpp, and file_access_qt.cpp elsewhere.
#include "storage/file_access.h"

#include <cerrno>
#include <utility>

namespace storage {

namespace {

// What a path is instead of a file, in the player's words.
QString KindName(PathKind kind) {
    switch (kind) {
    case PathKind::Directory:
        return QStringLiteral(", а папка");
    case PathKind::Pipe:
        return QStringLiteral(", а именованный канал");
    case PathKind::Socket:
        return QStringLiteral(", а сокет");
    case PathKind::Device:
        return QStringLiteral(", а устройство");
    default:
        return {};
    }
}

bool Busy(int errorNumber) {
#ifdef ETXTBSY
    if (errorNumber == ETXTBSY) {
        return true;
    }
#endif
    return errorNumber == EBUSY;
}

} // namespace

QString NotAFileReason(PathKind kind) {
    if (kind == PathKind::GuardedLink) {
        return QStringLiteral("это ссылка в общей папке, которой система не даёт следовать");
    }
    return QStringLiteral("это не обычный файл") + KindName(kind);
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
    result.reason = FailureReason(errorNumber, systemText);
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

QString FailureReason(int errorNumber, const QString &systemText) {
    switch (errorNumber) {
    case ENOENT:
        return QStringLiteral("нет такого файла или папки");
    case ENOTDIR:
        return QStringLiteral("часть пути — не папка");
    case EACCES:
        return QStringLiteral("доступ запрещён");
    case EPERM:
        return QStringLiteral("действие не разрешено");
    case EROFS:
        return QStringLiteral("файловая система открыта только для чтения");
    case ENOSPC:
        return QStringLiteral("нет свободного места на диске");
#ifdef EDQUOT
    case EDQUOT:
        return QStringLiteral("исчерпана дисковая квота");
#endif
    case EFBIG:
        return QStringLiteral("файл больше, чем здесь разрешено");
    case ENAMETOOLONG:
        return QStringLiteral("слишком длинное имя файла или пути");
#ifdef ELOOP
    case ELOOP: // also a link on a file system mounted not to follow links
        return QStringLiteral("система не проходит ссылки на этом пути");
#endif
    case EISDIR:
        return QStringLiteral("это папка");
    case EIO:
        return QStringLiteral("ошибка ввода-вывода");
    case EAGAIN:
        return QStringLiteral("он не отдаёт данных без ожидания");
    case EBUSY:
#ifdef ETXTBSY
    case ETXTBSY:
#endif
        return QStringLiteral("он занят другой программой");
    case ENXIO:
    case ENODEV:
        return QStringLiteral("нет такого устройства");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("открыто слишком много файлов");
    case ENOMEM:
        return QStringLiteral("не хватает памяти");
    case EEXIST:
        return QStringLiteral("файл уже существует");
#ifdef ESTALE
    case ESTALE:
        return QStringLiteral("файл на сетевом диске больше не существует");
#endif
    default:
        return QStringLiteral("системная ошибка %1: %2")
            .arg(errorNumber)
            .arg(systemText.isEmpty() ? qt_error_string(errorNumber) : systemText);
    }
}

} // namespace storage
