// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
#include "storage/layout_text.h"

#include "storage/errors.h"
#include "storage/file_access.h"
#include "storage/layout_check.h"
#include "storage/single_byte_text.h"

#include <QByteArrayView>
#include <QDir>
#include <QLocale>
#include <QSaveFile>

#include <limits>
#include <new>

namespace storage {

namespace {

using model::kFieldSize;

// An optional sign and decimal digits, within 32 bits; nothing else, not even blanks.
bool ToInt32(QByteArrayView token, std::int32_t &value) {
    const bool negative = token.startsWith('-');
    if (negative || token.startsWith('+')) {
        token = token.sliced(1);
    }
    if (token.isEmpty()) {
        return false;
    }
    const std::int64_t limit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + negative;
    std::int64_t magnitude = 0;
    for (const char ch : token) {
        if (ch < '0' || ch > '9') {
            return false;
        }
        magnitude = magnitude * 10 + (ch - '0');
        if (magnitude > limit) {
            return false;
        }
    }
    value = static_cast<std::int32_t>(negative ? -magnitude : magnitude);
    return true;
}

// Row `row` of the grid from one line: its first character skipped, then every token ended
// by a space converted, the first ten stored as the row's cells.
void ReadRow(QByteArrayView line, int row, model::BorderedGrid &grid) {
    if (line.size() <= 1) {
        return;
    }
    QByteArrayView rest = line.sliced(1);
    for (int col = 0;; ++col) {
        const qsizetype space = rest.indexOf(' ');
        if (space < 0) {
            return;
        }
        const QByteArrayView token = rest.first(space);
        std::int32_t value = 0;
        if (!ToInt32(token, value)) {
            throw LayoutError(QStringLiteral("'%1' is not a valid integer value")
                                  .arg(ShownPiece(token))
                                  .toStdString());
        }
        if (col < kFieldSize) {
            model::At(grid, row, col) = value;
        }
        rest = rest.sliced(space + 1);
    }
}

// "N байт" with the noun agreeing with N, the digits grouped as a Russian reader expects.
QString ByteCount(qint64 count) {
    const qint64 tens = count % 100;
    const qint64 ones = count % 10;
    const bool few = ones >= 2 && ones <= 4 && (tens < 12 || tens > 14);
    return QLocale(QLocale::Russian).toString(count) +
           (few ? QStringLiteral(" байта") : QStringLiteral(" байт"));
}

std::string FileFailure(const QString &what, const QString &fileName, const QString &reason) {
    return QStringLiteral("%1 «%2»: %3")
        .arg(what, QDir::toNativeSeparators(fileName), reason)
        .toStdString();
}

} // namespace

QByteArray WriteLayoutText(const model::GameState &state) {
    QByteArray text;
    for (int r = 0; r < kFieldSize; ++r) {
        text += '=';
        for (int c = 0; c < kFieldSize; ++c) {
            text += QByteArray::number(model::At(state.PlayerFleet, r, c));
            text += ' ';
        }
        text += "\r\n";
    }
    return text;
}

void ReadLayoutText(const QByteArray &text, model::BorderedGrid &grid) {
    grid = {};
    const QByteArrayView view(text);
    qsizetype start = 0;
    for (int row = 0; row < kFieldSize && start < view.size(); ++row) {
        qsizetype end = start;
        while (end < view.size() && view[end] != '\r' && view[end] != '\n') {
            ++end;
        }
        ReadRow(view.sliced(start, end - start), row, grid);
        start = end;
        if (start < view.size() && view[start] == '\r') {
            ++start;
        }
        if (start < view.size() && view[start] == '\n') {
            ++start;
        }
    }
    if (const QString fault = LayoutFault(grid); !fault.isEmpty()) {
        throw LayoutError(fault.toStdString());
    }
}

QByteArray WithCrLfBreaks(const QByteArray &text) {
    QByteArray result;
    result.reserve(text.size() + text.size() / 16);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch == '\r' || ch == '\n') {
            result += "\r\n";
            if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
        } else {
            result += ch;
        }
    }
    return result;
}

QByteArray ReadLayoutFile(const QString &fileName) {
    const QString opening = QStringLiteral("Не удалось открыть файл");
    const QString reading = QStringLiteral("Не удалось прочитать файл");
    try {
        const FileRead file = ReadRegularFile(fileName, kLayoutFileLimit, Longer::Refuse);
        switch (file.status) {
        case FileRead::Read:
            return WithCrLfBreaks(file.bytes);
        case FileRead::NotRegular:
            throw IoError(FileFailure(opening, fileName, NotAFileReason(file.kind)));
        case FileRead::TooLarge:
            throw IoError(FileFailure(
                reading, fileName,
                QStringLiteral("его размер %1, а сохранённая игра не бывает больше 1 МиБ")
                    .arg(ByteCount(file.size))));
        case FileRead::OpenFailed:
            throw IoError(FileFailure(opening, fileName, file.reason));
        case FileRead::ReadFailed:
            break;
        }
        throw IoError(FileFailure(reading, fileName, file.reason));
    } catch (const std::bad_alloc &) {
        throw IoError(FileFailure(reading, fileName, QStringLiteral("не хватает памяти")));
    }
}

void WriteLayoutFile(const QString &fileName, const QByteArray &text) {
    const QString creating = QStringLiteral("Не удалось создать файл");
    if (const PathKind kind = KindOf(fileName); !MaySaveTo(kind)) {
        throw IoError(FileFailure(creating, fileName, NotAFileReason(kind)));
    }
    // Written beside the old file and put in its place when complete, so a failed save does
    // not destroy a layout saved before; where the folder takes no new file but the file may
    // be written, it is rewritten in place.
    QSaveFile file(fileName);
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        throw IoError(FileFailure(creating, fileName, file.errorString()));
    }
    if (file.write(text) != text.size()) {
        QString reason = file.errorString();
        if (file.error() == QFileDevice::NoError || reason.isEmpty()) {
            reason = QStringLiteral("записаны не все данные");
        }
        file.cancelWriting();
        throw IoError(FileFailure(QStringLiteral("Не удалось записать файл"), fileName, reason));
    }
    if (!file.commit()) {
        throw IoError(
            FileFailure(QStringLiteral("Не удалось записать файл"), fileName, file.errorString()));
    }
}

} // namespace storage
