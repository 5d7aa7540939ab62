// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
#pragma once

#include "storage/errors.h"
#include "tests/support/files.h"

#include <QByteArray>
#include <QFile>
#include <QObject>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

inline void WriteBytes(const QString &name, const QByteArray &bytes) {
    QVERIFY(WriteFile(name, bytes));
}

// Tests run as root in CI, where the permission bits stop no write.
inline bool PermissionBitsStopWrites(const QTemporaryDir &dir) {
    const QString probe = dir.filePath(QStringLiteral("probe"));
    WriteBytes(probe, "x");
    QFile::setPermissions(probe, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    QFile file(probe);
    const bool stopped = !file.open(QIODevice::WriteOnly | QIODevice::Append);
    file.close();
    QFile::setPermissions(probe, QFile::ReadOwner | QFile::WriteOwner);
    QFile::remove(probe);
    return stopped;
}

// As root a case that needs the permission bits is skipped; where it must run (the unprivileged
// run of CI sets KRAMBOL_REQUIRE_PERMISSIONS) it fails instead.
#define SKIP_OR_FAIL_WITHOUT_PERMISSIONS()                                                         \
    do {                                                                                           \
        if (qEnvironmentVariableIsSet("KRAMBOL_REQUIRE_PERMISSIONS")) {                            \
            QFAIL("permission bits do not stop this user, but this run must test them");           \
        }                                                                                          \
        QSKIP("permission bits do not stop this user (root), so there is no refusal to test");     \
    } while (false)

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
    void fileFromLinuxLoadsAndUpdatesBitForBit();
    void failedCreateKeepsWeights_data();
    void failedCreateKeepsWeights();
    void failedWriteKeepsOldFile_data();
    void failedWriteKeepsOldFile();
    void refusedAccess();
    void pathKinds_data();
    void pathKinds();

    // The layout text and files.
    void writeLayoutTextGivesTenLines();
    void readLayoutText_data();
    void readLayoutText();
    void readLayoutTextRefuses_data();
    void readLayoutTextRefuses();
    void refusalShowsTheToken_data();
    void refusalShowsTheToken();
    void faultAgreesWithLegalFleetCheck();
    void lineBreaksBecomeCrLf_data();
    void lineBreaksBecomeCrLf();
    void layoutFileRoundTrip();
    void layoutFileErrors();

    // Saving and reading as other programs and players meet them.
    void failedLastStepKeepsOldFile_data();
    void failedLastStepKeepsOldFile();
    void swapBeforeOpenIsNeverOpened_data();
    void swapBeforeOpenIsNeverOpened();
    void heldFileIsInUse_data();
    void heldFileIsInUse();
    void twoGamesAtOnce();
    void saveKeepsTheFile_data();
    void saveKeepsTheFile();
    void longNames_data();
    void longNames();
    void linkChains_data();
    void linkChains();
    void reasonsInWords_data();
    void reasonsInWords();
    void layoutSizeLimit_data();
    void layoutSizeLimit();

    // The system's own rules and odd mounts.
    void systemRulesAndOddMounts_data();
    void systemRulesAndOddMounts();
    void saveKeepsWhatTheFileCarries_data();
    void saveKeepsWhatTheFileCarries();
    void killedSavesLeaveNothing();
    void fileNotSharedIsInUse();
    void folderThatTakesNoFileRefuses();
};
