// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
#include "storage/placement_stats.h"

#include "storage/errors.h"
#include "storage/file_access.h"
#include "storage/system_error.h"
#include "storage/weight_arithmetic.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QtEndian>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <string>

namespace storage {

namespace {

constexpr int kWeightSize = 8;

// The number is errno's (see system_error.h); no number at all is a plain I/O error.
[[noreturn]] void ThrowSystemError(int errorNumber) {
    switch (errorNumber) {
    case ENOSPC:
    case EFBIG: // a file size limit: no more room, as on a full disk
#ifdef EDQUOT
    case EDQUOT:
#endif
        throw IoError("Disk full");
    case EACCES:
    case EPERM:
    case EROFS:
        throw IoError("File access denied");
    default:
        throw IoError("I/O error " + std::to_string(errorNumber != 0 ? errorNumber : EIO));
    }
}

// The statistics file is something other than a file; `what` says what did not happen to it.
[[noreturn]] void ThrowNotAFile(const QString &fileName, PathKind kind, const QString &what) {
    throw IoError(QStringLiteral("Файл статистики «%1» %2: %3.")
                      .arg(QDir::toNativeSeparators(fileName), what, NotAFileReason(kind))
                      .toStdString());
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

void LoadPlacementStats(model::GameState &state, const QString &fileName) {
    const PathKind kind = KindOf(fileName);
    if (kind == PathKind::Missing || kind == PathKind::Directory || kind == PathKind::LinkLoop ||
        kind == PathKind::Unknown) {
        state.PlacementStats = {};
        return;
    }
    const FileRead file = ReadRegularFile(fileName, kStatsFileSize, Longer::ReadFirstBytes);
    if (file.status == FileRead::NotRegular) {
        ThrowNotAFile(fileName, file.kind, QStringLiteral("не прочитан"));
    }
    if (file.status != FileRead::Read) {
        ThrowSystemError(file.errorNumber);
    }
    DecodePlacementStats(file.bytes, state.PlacementStats);
    if (file.bytes.size() < kStatsFileSize) {
        throw IoError("Read beyond end of file");
    }
}

void UpdatePlacementStats(model::GameState &state, const QString &fileName) {
    // The new file is written beside the old one and replaces it only when complete, so a
    // failed write never costs the statistics gathered so far; where the folder takes no new
    // file, a writable file is rewritten in place. Nothing but a regular file is replaced.
    // Qt refuses a read-only file or a directory itself, without a system error number.
    const PathKind kind = KindOf(fileName);
    if (kind == PathKind::Directory ||
        (kind == PathKind::Regular && !QFileInfo(fileName).isWritable())) {
        throw IoError("File access denied");
    }
    if (!MaySaveTo(kind)) {
        ThrowNotAFile(fileName, kind, QStringLiteral("не записан"));
    }
    QSaveFile file(fileName);
    file.setDirectWriteFallback(true);
    ClearSystemError();
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        ThrowSystemError(LastSystemError());
    }

    AddLayoutToStats(state.PlacementStats, state.PlayerFleet);

    const QByteArray record = EncodePlacementStats(state.PlacementStats);
    ClearSystemError();
    const qint64 written = file.write(record);
    if (written != record.size()) {
        const int errorNumber = LastSystemError();
        const bool noSpace = written >= 0 || file.error() == QFileDevice::ResourceError;
        file.cancelWriting();
        if (noSpace) {
            throw IoError("Disk full"); // fewer than 800 bytes went out
        }
        ThrowSystemError(errorNumber);
    }
    ClearSystemError();
    if (!file.commit()) {
        ThrowSystemError(LastSystemError());
    }
}

} // namespace storage
