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

#include <limits>
#include <new>

namespace storage {

namespace {

using model::kFieldSize;

// An optional sign and decimal digits, within 32 bits; nothing else, not even blanks.
bool ToInt32(QByteArrayView token, std::int32_t &value) {
    const bool negative = token.startsWith('-');
    // Only one sign is taken off, so "--5" fails at its second '-' in the digit loop.
    if (negative || token.startsWith('+')) {
        token = token.sliced(1);
    }
    // Catches a lone sign as well as an empty token, such as the one between two spaces in a row.
    if (token.isEmpty()) {
        return false;
    }
    // The negative range reaches one further, so true counts as 1 here: the limit is 2147483647
    // without a minus and 2147483648 with one.
    const std::int64_t limit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + negative;
    std::int64_t magnitude = 0;
    for (const char ch : token) {
        if (ch < '0' || ch > '9') {
            return false;
        }
        magnitude = magnitude * 10 + (ch - '0');
        // Tested after each digit, not once at the end: magnitude is at most 2147483648 before a
        // digit is added, so the 64-bit product cannot overflow however long the token is.
        if (magnitude > limit) {
            return false;
        }
    }
    // Negated while still 64 bits wide, because 2147483648 has no positive 32-bit form;
    // "-2147483648" is therefore accepted.
    value = static_cast<std::int32_t>(negative ? -magnitude : magnitude);
    return true;
}

// Row `row` of the grid from one line: its first character skipped, then every token ended
// by a space converted, the first ten stored as the row's cells.
void ReadRow(QByteArrayView line, int row, model::BorderedGrid &grid) {
    // An empty line or a lone "=" leaves the row as ReadLayoutText cleared it; the test also keeps
    // sliced(1) within an empty line.
    if (line.size() <= 1) {
        return;
    }
    QByteArrayView rest = line.sliced(1);
    for (int col = 0;; ++col) {
        // A token counts only once its space is found, so "=1 2" stores just the 1 and drops the 2
        // unchecked.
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
        // The bound guards the store alone: an eleventh token is dropped if it is a number, but
        // still throws above if it is not.
        if (col < kFieldSize) {
            model::At(grid, row, col) = value;
        }
        rest = rest.sliced(space + 1);
    }
}

// "N байт" with the noun agreeing with N, the digits grouped as a Russian reader expects.
QString ByteCount(qint64 count) {
    // The form for 2 to 4 goes by the last digit, except in 12 to 14: 22 gives "байта", while 12,
    // 21 and 25 give "байт".
    const qint64 tens = count % 100;
    const qint64 ones = count % 10;
    const bool few = ones >= 2 && ones <= 4 && (tens < 12 || tens > 14);
    return QLocale(QLocale::Russian).toString(count) +
           (few ? QStringLiteral(" байта") : QStringLiteral(" байт"));
}

std::string FileFailure(const QString &what, const QString &fileName, const QString &reason) {
    // All three values go into one arg() call, which fills the places in a single pass; with
    // chained calls, a "%2" inside a file name would be taken for a place to fill.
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
            // The space follows the last number too, since ReadRow ignores a token that no space
            // ends. With one-digit cells a line is 1 + 20 + 2 = 23 bytes, and ten lines make 230.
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
    // Text that ends early leaves the remaining rows cleared, whereas an empty line uses up a row.
    for (int row = 0; row < kFieldSize && start < view.size(); ++row) {
        qsizetype end = start;
        while (end < view.size() && view[end] != '\r' && view[end] != '\n') {
            ++end;
        }
        ReadRow(view.sliced(start, end - start), row, grid);
        start = end;
        // CR is tried before LF, so CR LF counts as one break and a lone CR or LF as one each;
        // "\n\r" would end two lines.
        if (start < view.size() && view[start] == '\r') {
            ++start;
        }
        if (start < view.size() && view[start] == '\n') {
            ++start;
        }
    }
    // Judged only after the last row is in, because the check is of the whole fleet.
    if (const QString fault = LayoutFault(grid); !fault.isEmpty()) {
        throw LayoutError(fault.toStdString());
    }
}

QByteArray WithCrLfBreaks(const QByteArray &text) {
    QByteArray result;
    // A first guess at the room for added bytes, not a bound: text made of lone breaks doubles in
    // size, and the array then grows by itself.
    result.reserve(text.size() + text.size() / 16);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch == '\r' || ch == '\n') {
            result += "\r\n";
            // The LF of a pair is skipped, so text that already has CR LF comes out unchanged:
            // "a\r\n\nb" becomes "a\r\n\r\nb".
            if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
        } else {
            result += ch;
        }
    }
    return result;
}

QByteArray ReadLayoutFile(const QString &fileName, const FileStepHook &hook) {
    const QString opening = QStringLiteral("Не удалось открыть файл");
    const QString reading = QStringLiteral("Не удалось прочитать файл");
    // Covers the line break conversion as well as the read, so running out of memory in either
    // reaches the caller as an IoError. The content is not judged here; that is left to
    // ReadLayoutText.
    try {
        const FileResult file = ReadRegularFile(fileName, kLayoutFileLimit, Longer::Refuse, hook);
        switch (file.status) {
        case FileResult::Done:
            return WithCrLfBreaks(file.bytes);
        case FileResult::NotRegular:
        case FileResult::InUse:
        case FileResult::OpenFailed:
            throw IoError(FileFailure(opening, fileName, file.reason));
        case FileResult::TooLarge: {
            // Only the size the file reports is its size; one that reports none, or less than
            // it holds, is more than was read.
            const QString size = file.size > 0
                                     ? QStringLiteral("его размер %1").arg(ByteCount(file.size))
                                     : QStringLiteral("в нём больше 1 МиБ");
            throw IoError(
                FileFailure(reading, fileName,
                            size + QStringLiteral(", а сохранённая игра не бывает больше 1 МиБ")));
        }
        // The file was opened but reading it went wrong, so the message after the switch says
        // "прочитать" rather than "открыть".
        case FileResult::Failed:
            break;
        }
        throw IoError(FileFailure(reading, fileName, file.reason));
    } catch (const std::bad_alloc &) {
        throw IoError(FileFailure(reading, fileName, QStringLiteral("не хватает памяти")));
    }
}

void WriteLayoutFile(const QString &fileName, const QByteArray &text, const FileStepHook &hook) {
    // Failure comes back as a status, not an exception, so anything but Done has to be turned into
    // an IoError here or the caller would take the save for made.
    const FileResult file = WriteRegularFile(fileName, text, hook);
    if (file.status != FileResult::Done) {
        // Made (or opened) and then not written, or not made at all.
        throw IoError(FileFailure(file.status == FileResult::Failed
                                      ? QStringLiteral("Не удалось записать файл")
                                      : QStringLiteral("Не удалось создать файл"),
                                  fileName, file.reason));
    }
}

} // namespace storage
