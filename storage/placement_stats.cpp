// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
#include "storage/placement_stats.h"

#include "storage/errors.h"
#include "storage/file_access.h"
#include "storage/weight_arithmetic.h"

#include <QDir>
#include <QtEndian>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <string>

namespace storage {

namespace {

constexpr int kWeightSize = 8;

// What stands in the way of the statistics file, in words; `what` says what did not happen.
[[noreturn]] void ThrowInWords(const QString &fileName, const QString &what,
                               const QString &reason) {
    throw IoError(QStringLiteral("Файл статистики «%1» %2: %3.")
                      .arg(QDir::toNativeSeparators(fileName), what, reason)
                      .toStdString());
}

// The number is errno's (file_access.h); no number at all is a plain I/O error.
[[noreturn]] void ThrowSystemError(const QString &fileName, const QString &what, int errorNumber) {
    switch (errorNumber) {
    case ENOSPC:
    case EFBIG: // a file size limit: no more room, as on a full disk
#ifdef EDQUOT
    case EDQUOT:
#endif
        throw IoError("Disk full");
    case EACCES:
    case EPERM:
        throw IoError("File access denied");
    // Nothing the player could do about access would help: these are said as what they are.
    case EROFS:
    case ENAMETOOLONG:
    case EEXIST:
#ifdef ELOOP
    case ELOOP:
#endif
    case EAGAIN:
    case EBUSY:
#ifdef ETXTBSY
    case ETXTBSY:
#endif
        ThrowInWords(fileName, what, FailureReason(errorNumber));
    default:
        throw IoError("I/O error " + std::to_string(errorNumber != 0 ? errorNumber : EIO));
    }
}

} // namespace

QByteArray EncodePlacementStats(const model::StatsTable &stats) {
    QByteArray bytes(kStatsFileSize, Qt::Uninitialized);
    char *out = bytes.data();
    for (const auto &row : stats) {
        for (const double weight : row) {
            qToLittleEndian(std::bit_cast<quint64>(weight), out);
            out += kWeightSize;
        }
    }
    return bytes;
}

void DecodePlacementStats(const QByteArray &bytes, model::StatsTable &stats) {
    QByteArray record = EncodePlacementStats(stats);
    std::memcpy(record.data(), bytes.constData(), std::min<qsizetype>(bytes.size(), record.size()));
    const char *in = record.constData();
    for (auto &row : stats) {
        for (double &weight : row) {
            weight = std::bit_cast<double>(qFromLittleEndian<quint64>(in));
            in += kWeightSize;
        }
    }
}

void AddLayoutToStats(model::StatsTable &stats, const model::BorderedGrid &fleet) {
    for (int r = 0; r < model::kFieldSize; ++r) {
        for (int c = 0; c < model::kFieldSize; ++c) {
            stats[r][c] = AddTenth(stats[r][c], model::At(fleet, r, c));
        }
    }
}

void LoadPlacementStats(model::GameState &state, const QString &fileName,
                        const FileStepHook &hook) {
    const PathKind kind = KindOf(fileName);
    if (kind == PathKind::Missing || kind == PathKind::Directory || kind == PathKind::Unknown) {
        state.PlacementStats = {};
        return;
    }
    const QString notRead = QStringLiteral("не прочитан");
    const FileResult file = ReadRegularFile(fileName, kStatsFileSize, Longer::ReadFirstBytes, hook);
    switch (file.status) {
    case FileResult::Done:
        break;
    case FileResult::NotRegular:
    case FileResult::InUse:
        ThrowInWords(fileName, notRead, file.reason);
    default:
        ThrowSystemError(fileName, notRead, file.errorNumber);
    }
    DecodePlacementStats(file.bytes, state.PlacementStats);
    if (file.bytes.size() < kStatsFileSize) {
        throw IoError("Read beyond end of file");
    }
}

void UpdatePlacementStats(model::GameState &state, const QString &fileName,
                          const FileStepHook &hook) {
    // A failed write never costs the statistics gathered so far (see WriteRegularFile), and
    // nothing but a regular file is replaced.
    model::StatsTable updated = state.PlacementStats;
    AddLayoutToStats(updated, state.PlayerFleet);
    const FileResult file = WriteRegularFile(fileName, EncodePlacementStats(updated), hook);
    if (file.status == FileResult::Done || file.status == FileResult::Failed) {
        state.PlacementStats = updated;
    }
    const QString notWritten = QStringLiteral("не записан");
    switch (file.status) {
    case FileResult::Done:
        return;
    case FileResult::NotRegular:
        if (file.kind == PathKind::Directory) {
            throw IoError("File access denied");
        }
        [[fallthrough]];
    case FileResult::InUse:
        ThrowInWords(fileName, notWritten, file.reason);
    default:
        if (file.folderGone) {
            ThrowInWords(fileName, notWritten, file.reason);
        }
        ThrowSystemError(fileName, notWritten, file.errorNumber);
    }
}

} // namespace storage
