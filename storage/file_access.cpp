// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// What the player is told about a path and a failure, the same on every system. The access
// itself: file_access_linux.cpp, and file_access_qt.cpp elsewhere.
#include "storage/file_access.h"

#include <cerrno>

namespace storage {

namespace {

// What a path is instead of a file, in the player's words.
QString KindName(PathKind kind) {
    // Regular, Missing, Other, Unknown and LinkChain have no word here and give an empty string,
    // which NotAFileReason tests for.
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
    // Taken before KindName because this sentence carries a number: with kMostLinks at 40 it
    // speaks of more than 40 links in a row.
    if (kind == PathKind::LinkChain) {
        return QStringLiteral("это цепочка из более чем %1 ссылок подряд, а столько система не "
                              "проходит")
            .arg(kMostLinks);
    }
    const QString name = KindName(kind);
    // Other ends here, for instance when a different regular file took the name between the look
    // and the open, so the sentence stops before naming a kind.
    return name.isEmpty() ? QStringLiteral("это не обычный файл")
                          : QStringLiteral("это не обычный файл, а %1").arg(name);
}

QString FailureReason(int errorNumber, const QString &systemText) {
    switch (errorNumber) {
    // When a save finds its folder deleted, Replace puts its own sentence over this one.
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
    // PutBytes also reports this when a write takes no bytes without an error.
    case ENOSPC:
        return QStringLiteral("нет свободного места на диске");
#ifdef EDQUOT
    // Guarded because not every system's errno.h defines it, and these words serve them all.
    case EDQUOT:
        return QStringLiteral("исчерпана дисковая квота");
#endif
    case EFBIG:
        return QStringLiteral("файл больше, чем здесь разрешено");
    case ENAMETOOLONG:
        return QStringLiteral("слишком длинное имя файла или пути");
#ifdef ELOOP
    // Reached when the links loop in the folder part of a save's path; a loop in the last part
    // becomes PathKind::LinkLoop instead.
    case ELOOP:
        return QStringLiteral("на пути слишком много ссылок");
#endif
    case EISDIR:
        return QStringLiteral("это папка");
    case EIO:
        return QStringLiteral("ошибка ввода-вывода");
    // Lock gives EAGAIN after two refused attempts. EWOULDBLOCK has the same value on Linux, where
    // a second label for it would not compile.
    case EAGAIN:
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
        // The number is filled in first, so a percent sign in the system's text is never taken for
        // a placeholder.
        return QStringLiteral("системная ошибка %1: %2")
            .arg(errorNumber)
            .arg(systemText.isEmpty() ? qt_error_string(errorNumber) : systemText);
    }
}

} // namespace storage
