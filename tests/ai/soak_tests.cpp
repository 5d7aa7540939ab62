// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// Whole games of the computer against random legal fleets, checked after every shot: it goes
// to a cell of the field not known before, every hit is a ship cell counted once, the ships
// afloat are the ships truly left, and the game ends with 20 hits within 100 shots.
#include "model/fleet_check.h"
#include "model/placement.h"
#include "storage/placement_stats.h"
#include "tests/support/headless_game.h"
#include "tests/support/random_fleet.h"
#include "tests/support/test_classes.h"

#include <QFile>
#include <QTest>

#include <algorithm>
#include <map>
#include <numeric>
#include <random>
#include <vector>

using namespace fixture;
using model::At;

namespace {

constexpr int kGamesPerStrategy = 1200;

using model::Ship;

// Weights of three kinds: arbitrary doubles; those a player placing at random would leave after
// a few games; and a handful of small steps, where ties abound.
model::StatsTable RandomWeights(std::uint32_t seed) {
    std::mt19937 gen(seed);
    model::StatsTable weights{};
    switch (seed % 3) {
    case 0:
        for (auto &row : weights) {
            for (double &w : row) {
                w = std::uniform_real_distribution<double>(0.0, 10.0)(gen);
            }
        }
        break;
    case 1:
        for (int game = 0, games = 1 + int(gen() % 30); game < games; ++game) {
            storage::AddLayoutToStats(weights, fixture::RandomFleet(gen()));
        }
        break;
    default:
        for (auto &row : weights) {
            for (double &w : row) {
                w = double(gen() % 4) * 0.1;
            }
        }
    }
    return weights;
}

int ShipsAfloat(const model::GameState &s) {
    return std::accumulate(s.PlayerShipsAfloat.begin(), s.PlayerShipsAfloat.end(), 0);
}

const char *KindName(ai::ShotKind kind) {
    switch (kind) {
    case ai::ShotKind::Search:
        return "search";
    case ai::ShotKind::Probe:
        return "probe";
    case ai::ShotKind::Follow:
        return "follow";
    case ai::ShotKind::FollowInsteadOfOutside:
        return "follow instead of outside";
    case ai::ShotKind::FollowInsteadOfKnown:
        return "follow instead of known";
    case ai::ShotKind::FollowInsteadOfUncertain:
        return "follow instead of maybe another ship";
    case ai::ShotKind::SearchAfterHunt:
        return "search after a dropped hunt";
    }
    return "?";
}

// What is wrong with the state after a shot at shot.row, shot.col; empty when all holds.
QString CheckShot(const model::GameState &s, const model::BorderedGrid &before,
                  const std::vector<Ship> &ships, const ai::Shot &shot) {
    const int row = shot.row;
    const int col = shot.col;
    if (!model::InsideField(row, col)) {
        return QStringLiteral("shot outside the field at (%1,%2)").arg(row).arg(col);
    }
    if (At(before, row, col) != 0) {
        return QStringLiteral("shot at the known cell (%1,%2)").arg(row).arg(col);
    }
    const std::int32_t v = At(s.PlayerFleet, row, col);
    if (shot.hit != (v > 0) || At(s.ShotMap, row, col) != (v > 0 ? -v : model::KnownEmpty)) {
        return QStringLiteral("shot at (%1,%2) recorded wrong").arg(row).arg(col);
    }
    int hits = 0;
    for (int r = 0; r < model::kFieldSize; ++r) {
        for (int c = 0; c < model::kFieldSize; ++c) {
            const std::int32_t known = At(s.ShotMap, r, c);
            if (At(before, r, c) != 0 && known != At(before, r, c)) {
                return QStringLiteral("knowledge of (%1,%2) changed").arg(r).arg(c);
            }
            if (known == model::KnownEmpty && At(s.PlayerFleet, r, c) != 0) {
                return QStringLiteral("ship cell (%1,%2) taken for water").arg(r).arg(c);
            }
            if (known < 0 && known != model::KnownEmpty) {
                if (known != -At(s.PlayerFleet, r, c)) {
                    return QStringLiteral("false hit at (%1,%2)").arg(r).arg(c);
                }
                ++hits;
            }
        }
    }
    if (hits != s.ComputerHits) {
        return QStringLiteral("%1 hits counted for %2 ship cells hit")
            .arg(s.ComputerHits)
            .arg(hits);
    }
    model::ShipCounters afloat{};
    for (const Ship &ship : ships) {
        for (const model::Cell cell : ship.cells) {
            if (At(s.ShotMap, cell.row, cell.col) == 0) {
                ++afloat[ship.cells.size() - 1];
                break;
            }
        }
    }
    if (afloat != s.PlayerShipsAfloat) {
        return QStringLiteral("ships afloat %1 %2 %3 %4, truly %5 %6 %7 %8")
            .arg(s.PlayerShipsAfloat[0])
            .arg(s.PlayerShipsAfloat[1])
            .arg(s.PlayerShipsAfloat[2])
            .arg(s.PlayerShipsAfloat[3])
            .arg(afloat[0])
            .arg(afloat[1])
            .arg(afloat[2])
            .arg(afloat[3]);
    }
    return {};
}

// A shot as the record of a run writes it: row, column, and a letter for its kind, a capital
// for a hit.
QString ShotText(const ai::Shot &shot) {
    const char kinds[] = "spfokua";
    const char kind = kinds[std::min(int(shot.kind), int(sizeof kinds) - 2)];
    return QStringLiteral("%1%2%3").arg(shot.row).arg(shot.col).arg(
        QLatin1Char(shot.hit ? char(kind - 'a' + 'A') : kind));
}

QString ColourName(paint::Color colour) {
    switch (colour) {
    case paint::WaterColor:
        return QStringLiteral("water");
    case paint::GridColor:
        return QStringLiteral("grid");
    case paint::ShipColor:
        return QStringLiteral("ship");
    case paint::HitColor:
        return QStringLiteral("hit");
    case paint::SunkColor:
        return QStringLiteral("sunk");
    default:
        return QStringLiteral("#%1").arg(colour, 6, 16, QLatin1Char('0'));
    }
}

// Where the player's picture leaves what the computer knows: every ship cell shows the ship, a
// hit or a sunk ship at its corner, every cell known to be water a dot on water, every other
// cell water. The first cell that does not, by its corner and its centre; empty when all do.
QString PictureDeparture(const model::GameState &s, const std::vector<Ship> &ships,
                         const paint::FieldPicture &picture) {
    model::BorderedGrid sunk{};
    for (const Ship &ship : ships) {
        const bool allHit =
            std::all_of(ship.cells.begin(), ship.cells.end(),
                        [&](model::Cell cell) { return At(s.ShotMap, cell.row, cell.col) < 0; });
        for (const model::Cell cell : ship.cells) {
            At(sunk, cell.row, cell.col) = allHit;
        }
    }
    for (int r = 0; r < model::kFieldSize; ++r) {
        for (int c = 0; c < model::kFieldSize; ++c) {
            const std::int32_t known = At(s.ShotMap, r, c);
            const bool ship = At(s.PlayerFleet, r, c) != 0;
            const paint::Color corner = !ship                 ? paint::WaterColor
                                        : At(sunk, r, c) != 0 ? paint::SunkColor
                                        : known < 0           ? paint::HitColor
                                                              : paint::ShipColor;
            const paint::Color centre =
                !ship && known == model::KnownEmpty ? paint::ShipColor : corner;
            const paint::Color seenCorner = picture.pixel(21 * c + 1, 21 * r + 1);
            const paint::Color seenCentre = picture.pixel(21 * c + 10, 21 * r + 10);
            if (seenCorner != corner || seenCentre != centre) {
                return QStringLiteral("cell (%1,%2) shows %3 with %4 at its centre, not %5 "
                                      "with %6")
                    .arg(r)
                    .arg(c)
                    .arg(ColourName(seenCorner), ColourName(seenCentre), ColourName(corner),
                         ColourName(centre));
            }
        }
    }
    return {};
}

// FNV-1a over 64-bit words.
class Fingerprint {
public:
    void add(std::uint64_t value) { hash_ = (hash_ ^ value) * 0x100000001B3ull; }
    void add(const paint::FieldPicture &picture) {
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                add(picture.pixel(x, y));
            }
        }
    }
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 0xCBF29CE484222325ull;
};

} // namespace

class SoakTests : public QObject {
    Q_OBJECT

private slots:
    void wholeGames_data();
    void wholeGames();
    void searchGoesOnFromTheFleetsSequence();
    void shotsAndPicturesUnchanged_data();
    void shotsAndPicturesUnchanged();
};

void SoakTests::wholeGames_data() {
    QTest::addColumn<model::Strategy>("strategy");
    QTest::newRow("strategy 1") << model::Strategy::Random;
    QTest::newRow("strategy 2, random weights") << model::Strategy::Weighted;
}

void SoakTests::wholeGames() {
    QFETCH(model::Strategy, strategy);
    HeadlessGame game;
    std::map<ai::ShotKind, int> kinds;
    int gamesWithFollowReplaced = 0;
    long totalShots = 0;
    for (int n = 0; n < kGamesPerStrategy; ++n) {
        const std::uint32_t seed = std::uint32_t(int(strategy) * 100000 + n);
        const model::StatsTable weights =
            strategy == model::Strategy::Weighted ? RandomWeights(seed) : model::StatsTable{};
        // As the window plays: the fleet's placement seeds the generator, the search goes on.
        StartRandomFleetGame(game, strategy, weights, seed);
        const model::BorderedGrid fleet = game.state.PlayerFleet;
        QVERIFY(model::IsLegalFleet(fleet));

        const std::vector<Ship> ships = model::FleetShips(fleet);
        model::BorderedGrid before = game.state.ShotMap;
        QString failure;
        bool replaced = false;
        const HeadlessResult result = PlayHeadlessGame(game, [&](const ai::Shot &shot) {
            ++kinds[shot.kind];
            replaced =
                replaced || (shot.kind != ai::ShotKind::Search &&
                             shot.kind != ai::ShotKind::Probe && shot.kind != ai::ShotKind::Follow);
            if (failure.isEmpty()) {
                failure = CheckShot(game.state, before, ships, shot);
            }
            before = game.state.ShotMap;
        });
        const QString where = QStringLiteral("game %1: ").arg(n);
        QVERIFY2(failure.isEmpty(), qPrintable(where + failure));
        QVERIFY2(result.won, qPrintable(where + QStringLiteral("no 20 hits")));
        QVERIFY2(result.shots <= 100, qPrintable(where + QStringLiteral("over 100 shots")));
        gamesWithFollowReplaced += replaced;
        totalShots += result.shots;
    }
    qInfo("%d games, %.2f shots a game; games where a follow shot was replaced: %d",
          kGamesPerStrategy, double(totalShots) / kGamesPerStrategy, gamesWithFollowReplaced);
    for (int k = int(ai::ShotKind::Search); k <= int(ai::ShotKind::SearchAfterHunt); ++k) {
        const auto kind = ai::ShotKind(k);
        qInfo("  %s: %d", KindName(kind), kinds[kind]);
    }
}

// The window places the player's fleet at random and then only draws for search shots: the first
// draw after the start is the one that follows the fleet's placement.
void SoakTests::searchGoesOnFromTheFleetsSequence() {
    for (std::uint64_t clock : {1ull, 77ull, 0x123456789ull}) {
        HeadlessGame game;
        StartRandomFleetGame(game, model::Strategy::Random, {}, clock);
        model::GameState placer;
        placer.Rng.setClock([clock] { return clock; });
        model::ResetBoards(placer, placer.PlayerFleet, placer.ComputerFleet, placer.ShotMap);
        model::PlaceFleetRandomly(placer, placer.PlayerFleet);
        QCOMPARE(game.state.PlayerFleet, placer.PlayerFleet);
        for (int draw = 0; draw < 20; ++draw) {
            QCOMPARE(game.state.Rng.below(1000), placer.Rng.below(1000));
        }
    }
}

// Every shot and the player's picture after every turn, over whole games as the window plays
// them, against fingerprints taken from the plain pixel-by-pixel code: work on speed must
// change neither a shot nor a pixel. Where a run leaves the recorded one, the record of every
// game's shots (data/soak_run.txt) names the set-up, game, turn and shot, and the rules of the
// player's picture name the turn and cell of a picture that leaves them. An intended change of
// the shots writes the record anew with KRAMBOL_SOAK_RECORD=<file>.
void SoakTests::shotsAndPicturesUnchanged_data() {
    QTest::addColumn<model::Strategy>("strategy");
    QTest::addColumn<int>("weights"); // 0 none, 1 learned game by game, 2 RandomWeights
    QTest::addColumn<quint64>("fingerprint");
    QTest::newRow("strategy 1") << model::Strategy::Random << 0 << quint64(9397008083520256692u);
    QTest::newRow("strategy 2, learned game by game")
        << model::Strategy::Weighted << 1 << quint64(14903348558489496476u);
    QTest::newRow("strategy 2, random weights")
        << model::Strategy::Weighted << 2 << quint64(13122811135121043833u);
}

void SoakTests::shotsAndPicturesUnchanged() {
    QFETCH(model::Strategy, strategy);
    QFETCH(int, weights);
    QFETCH(quint64, fingerprint);
    const QString setUp = QString::fromLatin1(QTest::currentDataTag());
    QFile recordFile(QStringLiteral(":/data/soak_run.txt"));
    QVERIFY(recordFile.open(QIODevice::ReadOnly));
    // "set-up index, game: turn turn ...", each turn its shots.
    QMap<QString, QStringList> recorded;
    for (const QByteArray &line : recordFile.readAll().split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0) {
            recorded.insert(QString::fromLatin1(line.left(colon)),
                            QString::fromLatin1(line.mid(colon + 2)).split(QLatin1Char(' ')));
        }
    }
    const QString recordTo = qEnvironmentVariable("KRAMBOL_SOAK_RECORD");
    QStringList record;
    Fingerprint print;
    model::StatsTable learned{};
    HeadlessGame game;
    for (std::uint64_t clock = 1; clock <= 150; ++clock) {
        const model::StatsTable stats = weights == 2   ? RandomWeights(std::uint32_t(clock))
                                        : weights == 1 ? learned
                                                       : model::StatsTable{};
        StartRandomFleetGame(game, strategy, stats, clock);
        const std::vector<Ship> ships = model::FleetShips(game.state.PlayerFleet);
        const QString key = QStringLiteral("%1 %2").arg(int(strategy) * 10 + weights).arg(clock);
        const QStringList expected = recorded.value(key);
        QStringList turns;
        for (int turn = 0; game.state.ComputerHits < model::kFleetCells; ++turn) {
            QVERIFY2(turn < 100, "the game does not end");
            QString shots;
            const int afloat = ShipsAfloat(game.state);
            const game::Outcome outcome = MissAndAnswer(game, [&](const ai::Shot &shot) {
                print.add(std::uint64_t(shot.row) << 24 | std::uint64_t(shot.col) << 16 |
                          std::uint64_t(shot.hit) << 8 | std::uint64_t(shot.kind));
                shots += ShotText(shot);
            });
            // The outcome tells each sinking shot, as the computer counts its ships afloat.
            const auto fired = outcome.computer();
            QCOMPARE(int(std::count_if(fired.begin(), fired.end(),
                                       [](const game::FiredShot &shot) { return shot.sunk; })),
                     afloat - ShipsAfloat(game.state));
            print.add(game.myField);
            turns << shots;
            const QString where =
                QStringLiteral("%1, game %2, turn %3: ").arg(setUp).arg(clock).arg(turn + 1);
            const QString want = expected.value(turn);
            if (recordTo.isEmpty() && shots != want) {
                qsizetype same = 0;
                while (same + 3 <= std::min(shots.size(), want.size()) &&
                       shots.mid(same, 3) == want.mid(same, 3)) {
                    same += 3;
                }
                QFAIL(qPrintable(where +
                                 QStringLiteral("shot %1 (row, column, kind; capital "
                                                "a hit) is %2, recorded %3; the turn's "
                                                "shots %4, recorded %5")
                                     .arg(same / 3 + 1)
                                     .arg(shots.mid(same, 3), want.mid(same, 3), shots, want)));
            }
            const QString picture = PictureDeparture(game.state, ships, game.myField);
            QVERIFY2(picture.isEmpty(), qPrintable(where + QStringLiteral("the player's ") +
                                                   QStringLiteral("picture: ") + picture));
        }
        record << key + QStringLiteral(": ") + turns.join(QLatin1Char(' '));
        storage::AddLayoutToStats(learned, game.state.PlayerFleet);
    }
    if (!recordTo.isEmpty()) {
        QFile out(recordTo);
        QVERIFY(out.open(QIODevice::Append));
        out.write((record.join(QLatin1Char('\n')) + QLatin1Char('\n')).toLatin1());
    }
    // Every pixel, beyond the corners and centres the rules look at.
    QCOMPARE(print.value(), fingerprint);
}

KRAMBOL_GUILESS_TEST_MAIN(SoakTests)
#include "soak_tests.moc"
