// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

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
