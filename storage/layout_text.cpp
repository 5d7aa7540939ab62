// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
#include "storage/layout_text.h"

#include "model/placement.h"
#include "storage/errors.h"
#include "storage/layout_check.h"

#include <QByteArrayView>
#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <limits>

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

// Row `row` of the grid from one line: its first character skipped, then one cell for every
// token ended by a space, ten at most.
void ReadRow(QByteArrayView line, int row, model::BorderedGrid &grid) {
    if (line.size() <= 1) {
        return;
    }
    QByteArrayView rest = line.sliced(1);
    for (int col = 0; col < kFieldSize; ++col) {
        const qsizetype space = rest.indexOf(' ');
        if (space < 0) {
            return;
        }
        const QByteArrayView token = rest.first(space);
        std::int32_t value = 0;
        if (!ToInt32(token, value)) {
            throw LayoutError(QStringLiteral("'%1' is not a valid integer value")
                                  .arg(QString::fromUtf8(token))
                                  .toStdString());
        }
        model::At(grid, row, col) = value;
        rest = rest.sliced(space + 1);
    }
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
    if (!model::IsLegalFleet(grid)) {
        QString fault = LayoutFault(grid);
        if (fault.isEmpty()) {
            fault = QStringLiteral("Расстановка не является допустимым флотом.");
        }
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
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        throw IoError(
            FileFailure(QStringLiteral("Не удалось открыть файл"), fileName, file.errorString()));
    }
    const QByteArray text = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        throw IoError(
            FileFailure(QStringLiteral("Не удалось прочитать файл"), fileName, file.errorString()));
    }
    return WithCrLfBreaks(text);
}

void WriteLayoutFile(const QString &fileName, const QByteArray &text) {
    // Written beside the old file and put in its place when complete, so a failed save does
    // not destroy a layout saved before.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        throw IoError(
            FileFailure(QStringLiteral("Не удалось создать файл"), fileName, file.errorString()));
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
