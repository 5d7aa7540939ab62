// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
#pragma once

#include "storage/errors.h"

#include <QByteArray>
#include <QFile>
#include <QObject>
#include <QString>

// A file's bytes, or none when it cannot be read.
inline QByteArray ReadBytes(const QString &name) {
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The message of the IoError the call throws, or an empty string.
template <typename Call> QString IoMessage(Call call) {
    try {
        call();
    } catch (const storage::IoError &error) {
        return QString::fromUtf8(error.what());
    }
    return {};
}

class StorageTests : public QObject {
    Q_OBJECT

private slots:
    // The statistics arithmetic and record.
    void tenthGivesTheStoredBits_data();
    void tenthGivesTheStoredBits();
    void integerPathMatchesLongDouble();
    void layoutAddsOnlyUnderShips();
    void recordIsLittleEndianRowMajor();

    // The statistics file.
    void noFileGivesZeros_data();
    void noFileGivesZeros();
    void loadTakesFileSizes_data();
    void loadTakesFileSizes();
    void updateWritesWhatLoadReads();
    void updateCutsLongerFileTo800Bytes();
    void sameLayoutAddsTheSameWhoeverWon();
    void failedCreateKeepsWeights_data();
    void failedCreateKeepsWeights();
    void failedWriteKeepsOldFile_data();
    void failedWriteKeepsOldFile();
    void refusedAccess();

    // The layout text and files.
    void writeLayoutTextGivesTenLines();
    void readLayoutText_data();
    void readLayoutText();
    void readLayoutTextRefuses_data();
    void readLayoutTextRefuses();
    void faultAgreesWithLegalFleetCheck();
    void lineBreaksBecomeCrLf_data();
    void lineBreaksBecomeCrLf();
    void layoutFileRoundTrip();
    void layoutFileErrors();
};
