// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
#include "storage/errors.h"
#include "storage/layout_text.h"
#include "storage/placement_stats.h"
#include "storage/weight_arithmetic.h"
#include "tests/storage/storage_tests.h"
#include "tests/support/board_fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <bit>
#include <cerrno>
#include <cmath>
#include <random>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/resource.h>
#endif

using namespace storage;
using model::GameState;
using model::StatsTable;

namespace {

// Permission bits keep a file from being read and a folder from taking new files on POSIX
// systems only; Windows keeps such refusals in access control lists, which Qt does not set.
#ifdef Q_OS_WIN
constexpr bool kBitsRefuseReadsAndFolders = false;
#else
// Only refusedAccess reads this flag. As a constant rather than an #ifdef around the cases, it
// keeps the skipped parts compiling on every platform.
constexpr bool kBitsRefuseReadsAndFolders = true;
#endif

// Weights are compared as bit patterns because == calls -0.0 and 0.0 equal and a NaN unequal to
// itself, while QCOMPARE on two doubles allows a small relative difference. Any of these would
// hide a wrong last bit.
quint64 Bits(double value) {
    return std::bit_cast<quint64>(value);
}

QString Hex(quint64 bits) {
    // Pads to sixteen lower-case digits, so expected strings must be written the same way, as
    // "3fe999999999999a" is. A failed QCOMPARE then shows the bits in hexadecimal.
    return QStringLiteral("%1").arg(bits, 16, 16, QLatin1Char('0'));
}

StatsTable Table(double value) {
    StatsTable table;
    for (auto &row : table) {
        row.fill(value);
    }
    return table;
}

// A table whose every weight differs, so a misplaced or partly read weight shows.
StatsTable Distinct() {
    StatsTable table;
    for (int r = 0; r < model::kFieldSize; ++r) {
        for (int c = 0; c < model::kFieldSize; ++c) {
            // Row 2, column 5 gets 1025.333... The third has no finite binary form, so the low
            // bytes of each weight are not zero, and a lost or swapped byte changes the record.
            table[r][c] = 1000.0 + r * 10 + c + 1.0 / 3;
        }
    }
    return table;
}

#ifdef Q_OS_LINUX
// Files may not grow beyond `bytes` while it lives: the kernel writes what fits and then
// refuses with EFBIG, instead of raising SIGXFSZ, which is ignored meanwhile.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit limit = saved_;
        // Only the soft limit goes down. The hard limit stays as it was, so an unprivileged
        // process may raise the soft one again in the destructor. The limit covers every file the
        // process writes, not just the one under test.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    // A copy would put the saved limit and handler back a second time, perhaps while another limit
    // is meant to hold.
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = nullptr;
};
#endif

} // namespace

void StorageTests::tenthGivesTheStoredBits_data() {
    QTest::addColumn<QList<int>>("sizes"); // ship sizes over the cell, game after game
    QTest::addColumn<quint64>("bits");

    // 3 x 0.1 in plain doubles would give 3FD3333333333334.
    QTest::newRow("three-deck once") << QList<int>{3} << quint64{0x3FD3333333333333};
    QTest::newRow("four-deck once") << QList<int>{4} << quint64{0x3FD999999999999A};
    // Doubling 0.4 is exact in binary: only the exponent moves, from 3FD to 3FE, so this row
    // checks that a second game adds no rounding error of its own.
    QTest::newRow("four-deck twice") << QList<int>{4, 4} << quint64{0x3FE999999999999A};
    // This row tells the arithmetics apart again: 0.8 + 0.4 in plain doubles lies halfway between
    // two doubles and rounds to 3FF3333333333334, one unit above the value wanted here.
    QTest::newRow("four-deck three times") << QList<int>{4, 4, 4} << quint64{0x3FF3333333333333};
}

void StorageTests::tenthGivesTheStoredBits() {
    QFETCH(QList<int>, sizes);
    QFETCH(quint64, bits);

    double weight = 0.0;
    double onIntegers = 0.0;
    // Each sum grows from its own earlier result, so an error that one of the two functions makes
    // in an early game is carried on to the final comparison.
    for (const int size : sizes) {
        weight = AddTenth(weight, size);
        onIntegers = AddTenthOnIntegers(onIntegers, size);
    }
    QCOMPARE(Hex(Bits(weight)), Hex(bits));
    QCOMPARE(Hex(Bits(onIntegers)), Hex(bits));
}

void StorageTests::integerPathMatchesLongDouble() {
    if (!kLongDoubleIsExtended) {
        QSKIP("long double is not the extended format here, so there is nothing to compare with");
    }
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const double max = std::numeric_limits<double>::max();
    const double tiny = std::numeric_limits<double>::denorm_min();
    const double smallest = std::numeric_limits<double>::min();
    // All exponent bits set, the quiet bit clear and a nonzero fraction make a signalling NaN. The
    // integer path must return the same NaN bits as the long double path, not just some NaN.
    const double signalling = std::bit_cast<double>(quint64{0x7FF0000000000001});
    QList<double> weights{0.0, -0.0,       tiny, -tiny, smallest, max,   -max,    inf, -inf,
                          nan, signalling, 0.1,  -0.1,  0.3,      1e300, -1e-300, 2.5};
    QList<std::int32_t> values{1, 2, 3, 4, -1, -4, 7, INT32_MAX, INT32_MIN};
    // Weights that cancel the product exactly or nearly.
    for (const std::int32_t v : values) {
        // Starting from a zero weight gives the product itself, rounded to double. For v = 4 that
        // is 0.4, so the list gains -0.4 and the doubles on either side of it.
        const double product = AddTenthInLongDouble(0.0, v);
        weights << -product << std::nextafter(-product, 0.0) << std::nextafter(-product, -inf);
    }

    // The fixed seed makes a failure repeat on the next run of the same build. The distributions
    // are left to the standard library, so another library may draw other inputs from the same
    // seed.
    std::mt19937_64 random(20260101);
    std::uniform_int_distribution<std::int32_t> anyValue(INT32_MIN, INT32_MAX);
    std::uniform_int_distribution<std::int32_t> shipValue(-4, 4);
    std::uniform_int_distribution<int> nearExponent(-80, 90);
    std::uniform_int_distribution<std::uint64_t> anyBits;
    QList<std::pair<double, std::int32_t>> inputs;
    // Every special weight meets every special value: 17 listed weights and 3 for each of the 9
    // values make 44, and 44 x 9 gives 396 pairs before the random ones.
    for (const double weight : weights) {
        for (const std::int32_t v : values) {
            inputs.append({weight, v});
        }
    }
    for (int i = 0; i < 300000; ++i) {
        double weight = 0.0;
        switch (i % 3) {
        case 0: // anything at all, NaNs and subnormals included
            weight = std::bit_cast<double>(anyBits(random));
            break;
        case 1: // close in size to the product, where both roundings bite
            // The shift leaves 53 random bits, which a double holds exactly, and dividing by 2^53
            // gives a fraction from 0 up to but not including 1. ldexp then scales it by a power
            // of two from -80 to 90, and one more random bit picks the sign.
            weight = std::ldexp(double(anyBits(random) >> 11) / double(1ull << 53),
                                nearExponent(random)) *
                     (anyBits(random) & 1 ? -1 : 1);
            break;
        default: // a weight grown by games
            // Up to 199 games are added with the long double function, so the starting weight does
            // not depend on the integer path that is being checked.
            for (int games = int(anyBits(random) % 200); games > 0; --games) {
                weight = AddTenthInLongDouble(weight, shipValue(random));
            }
        }
        // i % 2 picks the range of the value and i % 3 the kind of weight. As 2 and 3 share no
        // factor, any six rounds in a row pair each kind with both ranges: raw bits meet any value
        // at i = 0 and a ship value at i = 3.
        inputs.append({weight, i % 2 ? shipValue(random) : anyValue(random)});
    }

    // The first mismatch ends the test. The message gives the weight in hexadecimal, from which
    // the failing input can be rebuilt exactly, NaNs included.
    for (const auto &[weight, v] : inputs) {
        const quint64 expected = Bits(AddTenthInLongDouble(weight, v));
        const quint64 actual = Bits(AddTenthOnIntegers(weight, v));
        QVERIFY2(actual == expected, qPrintable(QStringLiteral("weight %1, v %2: long double %3, "
                                                               "integers %4")
                                                    .arg(Hex(Bits(weight)))
                                                    .arg(v)
                                                    .arg(Hex(expected), Hex(actual))));
    }
}

void StorageTests::layoutAddsOnlyUnderShips() {
    const model::BorderedGrid fleet = fixture::LegalFleet();
    StatsTable stats = Distinct();
    // Row 1 of LegalFleet is all water. Adding 0 x 0.1 there would turn -0.0 into +0.0, and
    // arithmetic on the signalling NaN in the next cell would quiet it, so the test catches code
    // that adds to every cell instead of skipping water.
    stats[1][0] = -0.0; // water must keep even these bits
    stats[1][1] = std::bit_cast<double>(quint64{0x7FF0000000000001});
    const StatsTable before = stats;

    AddLayoutToStats(stats, fleet);

    for (int r = 0; r < model::kFieldSize; ++r) {
        for (int c = 0; c < model::kFieldSize; ++c) {
            const int v = model::At(fleet, r, c);
            const double expected = v == 0 ? before[r][c] : AddTenth(before[r][c], v);
            QCOMPARE(Hex(Bits(stats[r][c])), Hex(Bits(expected)));
            // Checks both directions: water keeps its bits, and each ship cell really changes.
            // Without it, an AddTenth that returned its weight unchanged would pass the line
            // above.
            QCOMPARE(Bits(stats[r][c]) == Bits(before[r][c]), v == 0);
        }
    }
}

void StorageTests::recordIsLittleEndianRowMajor() {
    StatsTable stats = Distinct();
    stats[0][0] = 1.0;
    stats[0][1] = -2.0;
    stats[1][0] = 0.5;
    stats[9][9] = std::bit_cast<double>(quint64{0x7FF0000000000001}); // any 8 bytes are a weight

    const QByteArray record = EncodePlacementStats(stats);

    // A weight starts at byte 8 x (10 x row + column): row 0, column 1 at 8, row 1, column 0 at
    // 80, row 9, column 9 at 792. Column-major order would swap the first two. 1.0 is
    // 3FF0000000000000, so its bytes run from the low end, 00 first and 3f last.
    QCOMPARE(record.size(), 800);
    QCOMPARE(record.mid(0, 8), QByteArray::fromHex("000000000000f03f"));
    QCOMPARE(record.mid(8, 8), QByteArray::fromHex("00000000000000c0"));
    QCOMPARE(record.mid(80, 8), QByteArray::fromHex("000000000000e03f"));
    QCOMPARE(record.mid(792, 8), QByteArray::fromHex("010000000000f07f"));
    StatsTable back = Table(0.0);
    DecodePlacementStats(record, back);
    // The decoded table is encoded again and compared as bytes, since the NaN in the last cell
    // would make a comparison of doubles fail even when the bits are right.
    QCOMPARE(EncodePlacementStats(back), record);
}

void StorageTests::noFileGivesZeros_data() {
    QTest::addColumn<bool>("directory");
    QTest::newRow("no file") << false;
    QTest::newRow("a directory of that name") << true;
}

void StorageTests::noFileGivesZeros() {
    QFETCH(bool, directory);
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("f1.stt"));
    if (directory) {
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("f1.stt")));
    }
    GameState state{};
    // The weights start nonzero, so the zeros found afterwards can only come from the load, which
    // must clear the old table and not merely leave it alone.
    state.PlacementStats = Distinct();

    LoadPlacementStats(state, name);

    QCOMPARE(EncodePlacementStats(state.PlacementStats), QByteArray(800, '\0')); // +0.0 each
    // Loading must not create the missing file, nor put a file in place of the directory.
    QCOMPARE(QFileInfo(name).isFile(), false);
}

void StorageTests::loadTakesFileSizes_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << 0 << QStringLiteral("Read beyond end of file");
    QTest::newRow("one byte short") << 799 << QStringLiteral("Read beyond end of file");
    QTest::newRow("exact") << 800 << QString();
    QTest::newRow("one byte more") << 801 << QString();
}

void StorageTests::loadTakesFileSizes() {
    QFETCH(int, size);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("f1.stt"));
    const QByteArray record = EncodePlacementStats(Distinct());
    // The four extra bytes make 804, enough to cut every size in the table from one string, 801
    // included.
    WriteBytes(name, (record + "tail").left(size));
    GameState state{};
    state.PlacementStats = Table(5.0);
    const QByteArray previous = EncodePlacementStats(state.PlacementStats);

    // IoMessage returns an empty string when nothing is thrown, so the rows with an empty message
    // demand that the load succeeds. An exception of another type is not caught there and fails
    // the test.
    QCOMPARE(IoMessage([&] { LoadPlacementStats(state, name); }), message);

    // What was read, then the previous bytes.
    const int read = std::min(size, 800);
    // For 799 bytes, the first 99 weights come whole from the file, while the last takes seven
    // bytes from it and keeps its old eighth. For 801, the extra byte is ignored.
    QCOMPARE(EncodePlacementStats(state.PlacementStats), record.left(read) + previous.mid(read));
}

void StorageTests::updateWritesWhatLoadReads() {
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("f1.stt"));
    GameState state{};
    state.PlayerFleet = fixture::LegalFleet();
    LoadPlacementStats(state, name); // no file yet

    UpdatePlacementStats(state, name);
    UpdatePlacementStats(state, name);

    const QByteArray record = FileBytes(name);
    QCOMPARE(record.size(), 800);
    GameState loaded{};
    LoadPlacementStats(loaded, name);
    QCOMPARE(EncodePlacementStats(loaded.PlacementStats), record);
    for (int r = 0; r < model::kFieldSize; ++r) {
        for (int c = 0; c < model::kFieldSize; ++c) {
            const int v = model::At(state.PlayerFleet, r, c);
            // The calls are nested because each game is rounded on its own; adding 2 x v in one
            // step would not test the same thing.
            QCOMPARE(Bits(loaded.PlacementStats[r][c]), Bits(AddTenth(AddTenth(0.0, v), v)));
        }
    }
    // The fixed bits do not go through AddTenth, so they still hold the result to account if that
    // function is wrong in both places. LegalFleet has a four-deck ship at row 0, column 0, and
    // two games give 0.4, then 0.8.
    QCOMPARE(Hex(Bits(loaded.PlacementStats[0][0])), QStringLiteral("3fe999999999999a")); // 0.8
    QCOMPARE(Hex(Bits(loaded.PlacementStats[1][0])), QStringLiteral("0000000000000000"));
}

void StorageTests::updateCutsLongerFileTo800Bytes() {
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("f1.stt"));
    // The file is 900 bytes long. The load accepts it and takes the first 800; an update that
    // wrote over the start without cutting the file would leave the 100 bytes of x at its end.
    WriteBytes(name, EncodePlacementStats(Distinct()) + QByteArray(100, 'x'));
    GameState state{};
    state.PlayerFleet = fixture::LegalFleet();
    LoadPlacementStats(state, name);

    UpdatePlacementStats(state, name);

    QCOMPARE(FileBytes(name), EncodePlacementStats(state.PlacementStats));
}

void StorageTests::sameLayoutAddsTheSameWhoeverWon() {
    QTemporaryDir dir;
    // Plays out one of the two endings and returns the bytes of the file written. Both start from
    // the same weights and player fleet, and differ in the shot map, the computer's fleet and the
    // hit counts, none of which may affect the record.
    auto finish = [&](const QString &file, bool computerWon) {
        GameState state{};
        state.PlacementStats = Distinct();
        state.PlayerFleet = fixture::LegalFleet();
        state.ComputerFleet = fixture::LegalFleet();
        for (int r = 0; r < model::kFieldSize; ++r) {
            for (int c = 0; c < model::kFieldSize; ++c) {
                const int v = model::At(state.PlayerFleet, r, c);
                if (computerWon) {
                    model::At(state.ShotMap, r, c) = v != 0 ? -v : model::KnownEmpty;
                } else {
                    model::At(state.ComputerFleet, r, c) *= -1;
                }
            }
        }
        // The winner has 20 hits, one for each ship cell of LegalFleet; the loser's count is
        // smaller.
        state.ComputerHits = computerWon ? 20 : 7;
        state.PlayerHits = computerWon ? 12 : 20;
        UpdatePlacementStats(state, dir.filePath(file));
        return FileBytes(dir.filePath(file));
    };

    const QByteArray computerWon = finish(QStringLiteral("a.stt"), true);
    const QByteArray playerWon = finish(QStringLiteral("b.stt"), false);

    QCOMPARE(computerWon.size(), 800);
    QCOMPARE(computerWon, playerWon);
}

// Both files were written by the Linux build: the first after 60 games over random fleets, the
// second after one more game over fixture::LegalFleet(). Every build, whatever its compiler, its
// floating-point unit and its C runtime's file modes, must read the first and write the second
// bit for bit.
void StorageTests::fileFromLinuxLoadsAndUpdatesBitForBit() {
    const QByteArray written = FileBytes(QStringLiteral(":/data/written_on_linux.stt"));
    const QByteArray updated =
        FileBytes(QStringLiteral(":/data/written_on_linux_then_updated.stt"));
    QCOMPARE(written.size(), 800);
    QCOMPARE(updated.size(), 800);
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("f1.stt"));
    // The ":/" names are Qt resources, which are read-only, so the bytes are copied to a real file
    // that the update can replace.
    WriteBytes(name, written);
    GameState state{};

    LoadPlacementStats(state, name);
    QCOMPARE(EncodePlacementStats(state.PlacementStats), written);
    const StatsTable before = state.PlacementStats;
    state.PlayerFleet = fixture::LegalFleet();
    UpdatePlacementStats(state, name);

    StatsTable expected = Table(0.0);
    DecodePlacementStats(updated, expected);
    int plainDoubleDiffers = 0;
    for (int r = 0; r < model::kFieldSize; ++r) {
        for (int c = 0; c < model::kFieldSize; ++c) {
            // Comparing cell by cell before the whole file names the row and column that differ,
            // where the byte comparison below would only say that the records are unequal.
            QVERIFY2(Bits(state.PlacementStats[r][c]) == Bits(expected[r][c]),
                     qPrintable(QStringLiteral("row %1, column %2: %3, written on Linux %4")
                                    .arg(r)
                                    .arg(c)
                                    .arg(Hex(Bits(state.PlacementStats[r][c])),
                                         Hex(Bits(expected[r][c])))));
            const double plain = before[r][c] + model::At(state.PlayerFleet, r, c) * 0.1;
            plainDoubleDiffers += Bits(plain) != Bits(expected[r][c]);
        }
    }
    QCOMPARE(FileBytes(name), updated);
    QVERIFY(plainDoubleDiffers > 0); // else the files could not tell the two arithmetics apart
}

void StorageTests::failedCreateKeepsWeights_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("message");
    QTest::newRow("folder missing")
        << QStringLiteral("missing/f1.stt") << QStringLiteral("I/O error %1").arg(ENOENT);
    QTest::newRow("a directory of that name")
        << QStringLiteral("f1.stt") << QStringLiteral("File access denied");
}

void StorageTests::failedCreateKeepsWeights() {
    QFETCH(QString, fileName);
    QFETCH(QString, message);
    QTemporaryDir dir;
    // The directory is made for both rows. In the first the path leads through a folder that does
    // not exist, and the directory only has to survive.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("f1.stt")));
    GameState state{};
    state.PlacementStats = Distinct();
    state.PlayerFleet = fixture::LegalFleet();

    QCOMPARE(IoMessage([&] { UpdatePlacementStats(state, dir.filePath(fileName)); }), message);

    // When the file cannot be created, the game is not added in memory either. A failure later,
    // while writing, behaves differently: see failedWriteKeepsOldFile.
    QCOMPARE(EncodePlacementStats(state.PlacementStats), EncodePlacementStats(Distinct()));
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("f1.stt"))).isDir());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
}

void StorageTests::failedWriteKeepsOldFile_data() {
    QTest::addColumn<int>("sizeLimit");
    QTest::addColumn<QString>("message");
    // 400 bytes is half a record, 50 weights, so this row fails after some data has gone out; the
    // next one fails before any has.
    QTest::newRow("stops after 400 bytes") << 400 << QStringLiteral("Disk full");
    QTest::newRow("refuses the first byte") << 0 << QStringLiteral("Disk full");
}

void StorageTests::failedWriteKeepsOldFile() {
#ifndef Q_OS_LINUX
    QSKIP("needs a file size limit to make a write fail");
#else
    QFETCH(int, sizeLimit);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("f1.stt"));
    const QByteArray old = EncodePlacementStats(Distinct());
    WriteBytes(name, old);
    GameState state{};
    state.PlacementStats = Distinct();
    state.PlayerFleet = fixture::LegalFleet();
    // Worked out before the limit is set: the weights expected in memory after the failed write,
    // with the game added once.
    StatsTable withGame = Distinct();
    AddLayoutToStats(withGame, state.PlayerFleet);

    QString thrown;
    {
        // The limit holds for the whole process, so it ends with this block, before the checks
        // below, which may themselves write output.
        const FileSizeLimit limit(static_cast<rlim_t>(sizeLimit));
        thrown = IoMessage([&] { UpdatePlacementStats(state, name); });
    }

    QCOMPARE(thrown, message);
    QCOMPARE(FileBytes(name), old);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("f1.stt")});
    // Memory and disk part ways here: the table already includes the game although the file still
    // holds the old weights.
    QCOMPARE(EncodePlacementStats(state.PlacementStats), EncodePlacementStats(withGame));
#endif
}

void StorageTests::refusedAccess() {
    QTemporaryDir dir;
    if (!PermissionBitsStopWrites(dir)) {
        SKIP_OR_FAIL_WITHOUT_PERMISSIONS();
    }
    const QString name = dir.filePath(QStringLiteral("f1.stt"));
    const QByteArray old = EncodePlacementStats(Distinct());
    GameState state{};
    state.PlayerFleet = fixture::LegalFleet();
    state.PlacementStats = Table(0.5);
    const QByteArray weights = EncodePlacementStats(state.PlacementStats);
    const auto readOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;

    // A read-only file at an update: kept, and the game not added, as nothing was created.
    WriteBytes(name, old);
    QFile::setPermissions(name, readOnly);
    QCOMPARE(IoMessage([&] { UpdatePlacementStats(state, name); }),
             QStringLiteral("File access denied"));
    QCOMPARE(FileBytes(name), old);
    QCOMPARE(EncodePlacementStats(state.PlacementStats), weights);

    // A file that may not be read at start-up.
    if (kBitsRefuseReadsAndFolders) {
        QFile::setPermissions(name, {});
        QCOMPARE(IoMessage([&] { LoadPlacementStats(state, name); }),
                 QStringLiteral("File access denied"));
        QCOMPARE(EncodePlacementStats(state.PlacementStats), weights);
        // Gives back owner access so that the file can be used and removed later in the test.
        QFile::setPermissions(name, QFile::ReadOwner | QFile::WriteOwner);
    }

    // A saved layout that is read-only, or may not be read.
    const QString layout = dir.filePath(QStringLiteral("game.btl"));
    WriteBytes(layout, "=1 \r\n");
    QFile::setPermissions(layout, readOnly);
    // Only the start of the message is checked, up to the colon; the reason that follows is left
    // open.
    QVERIFY(IoMessage([&] { WriteLayoutFile(layout, "=2 \r\n"); })
                .startsWith(QStringLiteral("Не удалось создать файл «%1»: ")
                                .arg(QDir::toNativeSeparators(layout))));
    QCOMPARE(FileBytes(layout), QByteArray("=1 \r\n"));
    QFile::setPermissions(layout, QFile::ReadOwner | QFile::WriteOwner);
    if (!kBitsRefuseReadsAndFolders) {
        return;
    }
    QFile::setPermissions(layout, {});
    QCOMPARE(IoMessage([&] { ReadLayoutFile(layout); }),
             QStringLiteral("Не удалось открыть файл «%1»: доступ запрещён")
                 .arg(QDir::toNativeSeparators(layout)));
    QFile::setPermissions(layout, QFile::ReadOwner | QFile::WriteOwner);

    // A directory where no file may be created.
    QVERIFY(QFile::remove(name));
    // Read and execute without write lets names in the folder be looked up but none be added.
    QFile::setPermissions(dir.path(), readOnly | QFile::ExeOwner);
    const QString thrown = IoMessage([&] { UpdatePlacementStats(state, name); });
    // Restored before any check, because a failing QCOMPARE returns at once and QTemporaryDir
    // could then not delete what the folder holds.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(thrown, QStringLiteral("File access denied"));
    QVERIFY(!QFile::exists(name));
    QCOMPARE(EncodePlacementStats(state.PlacementStats), weights);
}
