// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// How fast the computer plays whole games, and how many shots it needs to sink a fleet.
// `ai_bench --summary` prints one comparable line per row and nothing else; any other
// arguments go to Google Benchmark.
#include "ai/headless_game.h"
#include "model/placement.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace {

using model::BorderedGrid;
using model::StatsTable;

constexpr int kSummaryGames = 20000;
constexpr int kLearningGames = 30;

BorderedGrid RandomFleet(std::uint64_t seed) {
    model::GameState placer;
    placer.Rng.setClock([seed] { return seed; });
    model::ResetBoards(placer, placer.PlayerFleet, placer.ComputerFleet, placer.ShotMap);
    model::PlaceFleetRandomly(placer, placer.PlayerFleet);
    return placer.PlayerFleet;
}

std::vector<BorderedGrid> RandomFleets(int count, std::uint64_t firstSeed) {
    std::vector<BorderedGrid> fleets;
    fleets.reserve(count);
    for (int i = 0; i < count; ++i) {
        fleets.push_back(RandomFleet(firstSeed + i));
    }
    return fleets;
}

BorderedGrid Layout(const std::array<std::string_view, model::kFieldSize> &rows) {
    BorderedGrid grid{};
    for (int r = 0; r < model::kFieldSize; ++r) {
        for (int c = 0; c < model::kFieldSize; ++c) {
            model::At(grid, r, c) = rows[r][c] == '.' ? 0 : rows[r][c] - '0';
        }
    }
    if (!model::IsLegalFleet(grid)) {
        std::fprintf(stderr, "ai_bench: a habitual layout is not a legal fleet\n");
        std::exit(1);
    }
    return grid;
}

// A player of habit: always one of three layouts, ships along the edges and in rows.
std::vector<BorderedGrid> HabitualLayouts() {
    return {
        Layout({"4444..333.", "..........", "2........1", "2.........", "........22", "1.........",
                "..........", "3.......1.", "3.........", "3...22...1"}),
        Layout({"1.1.1.1...", "..........", "333.22.22.", "..........", "4444.333..", "..........",
                "22........", "..........", "..........", ".........."}),
        Layout({"....1.....", ".4......2.", ".4......2.", ".4........", ".4...3....", ".....3..1.",
                "2....3....", "2.........", ".......333", "1.1.22...."}),
    };
}

// What the statistics file adds at the end of a finished game: a tenth of the ship size on
// every cell of the player's fleet. The file keeps its own extended-precision sum; a plain
// double addition is close enough to aim the searches here.
void AddLayout(StatsTable &weights, const BorderedGrid &fleet) {
    for (int r = 0; r < model::kFieldSize; ++r) {
        for (int c = 0; c < model::kFieldSize; ++c) {
            weights[r][c] += model::At(fleet, r, c) * 0.1;
        }
    }
}

// Weights after finished games against the given layouts in turn, each game played out.
StatsTable LearnedWeights(const std::vector<BorderedGrid> &layouts, int games) {
    StatsTable weights{};
    ai::HeadlessGame game;
    for (int g = 0; g < games; ++g) {
        const BorderedGrid &fleet = layouts[g % layouts.size()];
        ai::StartHeadlessGame(game, fleet, 2, weights, std::uint32_t(900000 + g));
        ai::PlayHeadlessGame(game);
        AddLayout(weights, fleet);
    }
    return weights;
}

int PlayOne(ai::HeadlessGame &game, const BorderedGrid &fleet, int strategy,
            const StatsTable &weights, std::uint32_t seed) {
    ai::StartHeadlessGame(game, fleet, strategy, weights, seed);
    const ai::HeadlessResult result = ai::PlayHeadlessGame(game);
    if (!result.won) {
        std::fprintf(stderr, "ai_bench: game with seed %u ended without 20 hits\n", seed);
        std::exit(1);
    }
    return result.shots;
}

void SummaryRow(const char *name, const std::vector<BorderedGrid> &fleets, int strategy,
                const StatsTable &weights) {
    ai::HeadlessGame game;
    std::vector<int> shots;
    shots.reserve(kSummaryGames);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kSummaryGames; ++i) {
        shots.push_back(
            PlayOne(game, fleets[i % fleets.size()], strategy, weights, std::uint32_t(i + 1)));
    }
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    std::sort(shots.begin(), shots.end());
    double sum = 0;
    for (int s : shots) {
        sum += s;
    }
    const std::size_t n = shots.size();
    const std::size_t p95 = (95 * n + 99) / 100 - 1; // nearest rank
    std::printf("%s: games %zu, mean %.1f, median %d, p95 %d, worst %d, games/s %.0f\n", name, n,
                sum / double(n), shots[n / 2], shots[p95], shots.back(),
                double(n) / seconds.count());
    std::fflush(stdout);
}

void PrintSummary() {
    // Strategy 2 against random fleets learns from a player who always places at random.
    const std::vector<BorderedGrid> fleets = RandomFleets(kSummaryGames, 1);
    const StatsTable randomPlayer =
        LearnedWeights(RandomFleets(kLearningGames, 500000), kLearningGames);
    SummaryRow("strategy 1", fleets, 1, {});
    SummaryRow("strategy 2", fleets, 2, randomPlayer);

    const std::vector<BorderedGrid> habits = HabitualLayouts();
    const StatsTable habitual = LearnedWeights(habits, kLearningGames);
    SummaryRow("habitual strategy 1", habits, 1, {});
    SummaryRow("habitual strategy 2", habits, 2, habitual);
}

void GamesAgainst(benchmark::State &state, const std::vector<BorderedGrid> &fleets,
                  const StatsTable &weights) {
    const int strategy = int(state.range(0));
    ai::HeadlessGame game;
    std::uint32_t seed = 0;
    long shots = 0;
    for (auto _ : state) {
        shots += PlayOne(game, fleets[seed % fleets.size()], strategy, weights, seed + 1);
        ++seed;
    }
    state.counters["games/s"] = benchmark::Counter(double(seed), benchmark::Counter::kIsRate);
    state.counters["shots"] = double(shots) / double(std::max<std::uint32_t>(seed, 1));
}

void BM_RandomFleetGame(benchmark::State &state) {
    static const std::vector<BorderedGrid> fleets = RandomFleets(1000, 1);
    static const StatsTable weights =
        LearnedWeights(RandomFleets(kLearningGames, 500000), kLearningGames);
    GamesAgainst(state, fleets, weights);
}
BENCHMARK(BM_RandomFleetGame)->Arg(1)->Arg(2);

void BM_HabitualGame(benchmark::State &state) {
    static const std::vector<BorderedGrid> habits = HabitualLayouts();
    static const StatsTable weights = LearnedWeights(habits, kLearningGames);
    GamesAgainst(state, habits, weights);
}
BENCHMARK(BM_HabitualGame)->Arg(1)->Arg(2);

} // namespace

int main(int argc, char **argv) {
    bool summary = false;
    std::vector<char *> args;
    for (int i = 0; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--summary") {
            summary = true;
        } else {
            args.push_back(argv[i]);
        }
    }
    int count = int(args.size());
    args.push_back(nullptr);
    if (summary) {
        PrintSummary();
        if (count == 1) {
            return 0;
        }
    }
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
