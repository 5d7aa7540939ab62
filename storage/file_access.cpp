// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// What the player is told about a path and a failure, and the size rule, the same on every
// system. The access itself: file_access_linux.cpp, and file_access_qt.cpp elsewhere.
#include "storage/file_access.h"

#include <cerrno>
#include <iterator>
#include <utility>

namespace storage {

namespace {

// What the path is instead of a file, in the order of PathKind; none where it may be one.
const char *const kNotAFile[] = {
    nullptr, // Missing
    nullptr, // Regular
    "это не обычный файл, а папка",
    "это не обычный файл, а именованный канал",
    "это не обычный файл, а сокет",
    "это не обычный файл, а устройство",
    "это ссылка в общей папке, которой система не даёт следовать",
    "это не обычный файл", // Other
    nullptr,               // Unknown
};
static_assert(std::size(kNotAFile) == int(PathKind::Unknown) + 1);

} // namespace

QString FailureReason(int errorNumber) {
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
#ifdef ETXTBSY // a program that runs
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
        .arg(qt_error_string(errorNumber));
}

qint64 BytesToRead(qint64 maxBytes, Longer longer) {
    return longer == Longer::Refuse ? maxBytes + 1 : maxBytes;
}

FileResult ReadOutcome(QByteArray bytes, qint64 reportedSize, qint64 maxBytes) {
    FileResult result;
    result.status = bytes.size() > maxBytes ? FileResult::TooLarge : FileResult::Done;
    // Where more came than the file reports, the size it reports is not what it holds.
    result.size = result.status == FileResult::Done || reportedSize > maxBytes ? reportedSize : 0;
    if (result.status == FileResult::Done) {
        result.bytes = std::move(bytes);
    }
    return result;
}

FileResult Failure(FileResult::Status status, int errorNumber, PathKind kind) {
    FileResult result;
    const char *notAFile = kNotAFile[int(kind)];
    // The words for EBUSY and ETXTBSY are those of a file in use.
    const bool inUse = errorNumber != 0 && FailureReason(errorNumber) == FailureReason(EBUSY);
    result.status = notAFile != nullptr ? FileResult::NotRegular
                    : inUse             ? FileResult::InUse
                                        : status;
    result.kind = kind;
    result.errorNumber = errorNumber;
    if (notAFile != nullptr || errorNumber != 0) {
        result.reason =
            notAFile != nullptr ? QString::fromUtf8(notAFile) : FailureReason(errorNumber);
    }
    return result;
}

} // namespace storage
