// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// Whole games of the computer against random legal fleets, checked after every shot: it goes
// to a cell of the field not known before, every hit is a ship cell counted once, the ships
// afloat are the ships truly left, and the game ends with 20 hits within 100 shots.
#include "ai/headless_game.h"
#include "model/fleet_check.h"
#include "model/placement.h"
#include "storage/placement_stats.h"
#include "tests/support/test_classes.h"

#include <QTest>

#include <map>
#include <random>
#include <vector>

using model::At;

namespace {

constexpr int kGamesPerStrategy = 1200;

using Ship = std::vector<model::Cell>;

model::BorderedGrid RandomFleet(std::uint64_t seed) {
    model::GameState placer;
    placer.Rng.setClock([seed] { return seed; });
    model::ResetBoards(placer, placer.PlayerFleet, placer.ComputerFleet, placer.ShotMap);
    model::PlaceFleetRandomly(placer, placer.PlayerFleet);
    return placer.PlayerFleet;
}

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
            storage::AddLayoutToStats(weights, RandomFleet(gen()));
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
        for (const model::Cell cell : ship) {
            if (At(s.ShotMap, cell.row, cell.col) == 0) {
                ++afloat[ship.size() - 1];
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
    QTest::addColumn<int>("strategy");
    QTest::newRow("strategy 1") << 1;
    QTest::newRow("strategy 2, random weights") << 2;
}

void SoakTests::wholeGames() {
    QFETCH(int, strategy);
    ai::HeadlessGame game;
    std::map<ai::ShotKind, int> kinds;
    int gamesWithFollowReplaced = 0;
    long totalShots = 0;
    for (int n = 0; n < kGamesPerStrategy; ++n) {
        const std::uint32_t seed = std::uint32_t(strategy * 100000 + n);
        const model::StatsTable weights = strategy == 2 ? RandomWeights(seed) : model::StatsTable{};
        // As the window plays: the fleet's placement seeds the generator, the search goes on.
        ai::StartRandomFleetGame(game, strategy, weights, seed);
        const model::BorderedGrid fleet = game.state.PlayerFleet;
        QVERIFY(model::IsLegalFleet(fleet));

        const std::vector<Ship> ships = model::FleetShips(fleet);
        model::BorderedGrid before = game.state.ShotMap;
        QString failure;
        bool replaced = false;
        const ai::HeadlessResult result = ai::PlayHeadlessGame(game, [&](const ai::Shot &shot) {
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
        ai::HeadlessGame game;
        ai::StartRandomFleetGame(game, 1, {}, clock);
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
// change neither a shot nor a pixel.
void SoakTests::shotsAndPicturesUnchanged_data() {
    QTest::addColumn<int>("strategy");
    QTest::addColumn<int>("weights"); // 0 none, 1 learned game by game, 2 RandomWeights
    QTest::addColumn<quint64>("fingerprint");
    QTest::newRow("strategy 1") << 1 << 0 << quint64(9397008083520256692u);
    QTest::newRow("strategy 2, learned game by game") << 2 << 1 << quint64(14903348558489496476u);
    QTest::newRow("strategy 2, random weights") << 2 << 2 << quint64(13122811135121043833u);
}

void SoakTests::shotsAndPicturesUnchanged() {
    QFETCH(int, strategy);
    QFETCH(int, weights);
    QFETCH(quint64, fingerprint);
    Fingerprint print;
    model::StatsTable learned{};
    ai::HeadlessGame game;
    for (std::uint64_t clock = 1; clock <= 150; ++clock) {
        const model::StatsTable stats = weights == 2   ? RandomWeights(std::uint32_t(clock))
                                        : weights == 1 ? learned
                                                       : model::StatsTable{};
        ai::StartRandomFleetGame(game, strategy, stats, clock);
        for (int turn = 0; game.state.ComputerHits < model::kFleetCells; ++turn) {
            QVERIFY2(turn < 100, "the game does not end");
            ai::ComputerTurn(game.state, game.myField, [&](const ai::Shot &shot) {
                print.add(std::uint64_t(shot.row) << 24 | std::uint64_t(shot.col) << 16 |
                          std::uint64_t(shot.hit) << 8 | std::uint64_t(shot.kind));
            });
            print.add(game.myField);
        }
        storage::AddLayoutToStats(learned, game.state.PlayerFleet);
    }
    QCOMPARE(print.value(), fingerprint);
}

KRAMBOL_GUILESS_TEST_MAIN(SoakTests)
#include "soak_tests.moc"
