// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// How fast the computer plays whole games, and how many shots it needs to sink a fleet, each
// game set up and played as the window plays it, through the game's own steps: the player
// moves first and misses every shot, at water of the computer's fleet, so each press is
// answered by a computer's turn. `ai_bench --summary` prints one comparable line per row, each
// followed by its set-up in words; any other arguments go to Google Benchmark.
#include "game/game_steps.h"
#include "model/fleet_check.h"
#include "model/placement.h"
#include "storage/placement_stats.h"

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
// Clocks of the other player's fleets that strategy 2's fixed weights are learned from.
constexpr std::uint64_t kOtherPlayerClock = 500001;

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

// A player of habit: always one of three layouts, placed by hand, ships along the edges and in
// rows.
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

// The statistics file's weights after finished games with these fleets, added as the file adds
// them. Who won does not matter: the file adds the layout either way.
StatsTable LearnedWeights(const std::vector<BorderedGrid> &fleets) {
    StatsTable weights{};
    for (const BorderedGrid &fleet : fleets) {
        storage::AddLayoutToStats(weights, fleet);
    }
    return weights;
}

// The fleet that "Автоматическая расстановка" places when the generator's clock reads clock.
BorderedGrid RandomFleet(std::uint64_t clock) {
    model::GameState placer;
    placer.Rng.setClock([clock] { return clock; });
    model::ResetBoards(placer, placer.PlayerFleet, placer.ComputerFleet, placer.ShotMap);
    model::PlaceFleetRandomly(placer, placer.PlayerFleet);
    return placer.PlayerFleet;
}

StatsTable OtherRandomPlayer() {
    std::vector<BorderedGrid> fleets;
    for (int g = 0; g < kLearningGames; ++g) {
        fleets.push_back(RandomFleet(kOtherPlayerClock + g));
    }
    return LearnedWeights(fleets);
}

StatsTable HabitualPlayer(const std::vector<BorderedGrid> &habits) {
    std::vector<BorderedGrid> fleets;
    for (int g = 0; g < kLearningGames; ++g) {
        fleets.push_back(habits[g % habits.size()]);
    }
    return LearnedWeights(fleets);
}

// One row's games, all as the window plays them: game i starts with the clock at i + 1, which
// seeds the generator once in the fleet's PlaceFleetRandomly.
struct RowSetUp {
    model::Strategy strategy = model::Strategy::Random;
    StatsTable weights{};
    // Empty: the player's fleet placed at random; otherwise these layouts in turn, by hand.
    std::vector<BorderedGrid> habits;
    // After each game its fleet is added to the weights, as at the end of every finished game.
    bool learnsFromEachGame = false;
};

[[noreturn]] void Fail(const char *what, std::uint64_t clock) {
    std::fprintf(stderr, "ai_bench: the game with the clock at %llu %s\n",
                 static_cast<unsigned long long>(clock), what);
    std::exit(1);
}

// As the window from its start-up with the row's weights as the statistics file and the clock
// reading clock: a new game, the settings' OK (the player moves first, the row's strategy), the
// fleet placed at random or ship by ship by hand, and "Играть".
void Start(game::Game &game, const RowSetUp &setUp, std::uint64_t clock) {
    game.state = model::GameState{};
    game.state.PlacementStats = setUp.weights;
    game.state.Rng.setClock([clock] { return clock; });
    game.state.ManualPlacement = true;
    game::SetUpNewGame(game);
    game::ApplySettings(game, true, setUp.strategy);
    if (setUp.habits.empty()) {
        game::PlaceFleetAutomatically(game);
    } else {
        const BorderedGrid &fleet = setUp.habits[(clock - 1) % setUp.habits.size()];
        for (const model::Ship &ship : model::FleetShips(fleet)) {
            const model::Cell first = ship.cells.front();
            if (!game::PlaceShipByHand(game, paint::CellCentre(first.col),
                                       paint::CellCentre(first.row), int(ship.cells.size()) - 1,
                                       ship.orientation)) {
                Fail("could not place a habitual ship", clock);
            }
        }
    }
    game::BeginBattle(game);
}

// The centre of the first cell, row by row, where the computer's fleet has water.
paint::Pixel Water(const game::Game &game) {
    for (int row = 0; row < model::kFieldSize; ++row) {
        for (int col = 0; col < model::kFieldSize; ++col) {
            if (model::At(game.state.ComputerFleet, row, col) == 0) {
                return {paint::CellCentre(col), paint::CellCentre(row)};
            }
        }
    }
    return {-1, -1};
}

// A whole game; gives the computer's shots to sink the fleet.
int PlayOne(game::Game &game, RowSetUp &setUp, std::uint64_t clock) {
    Start(game, setUp, clock);
    const paint::Pixel water = Water(game);
    int shots = 0;
    for (;;) {
        const game::Outcome outcome = game::Shoot(game, water.x, water.y);
        shots += outcome.computerShotCount;
        if (outcome.winner == model::Winner::Computer) {
            break;
        }
        if (outcome.computerShotCount == 0 || shots > model::kFieldSize * model::kFieldSize) {
            Fail("ended without 20 hits", clock);
        }
    }
    if (setUp.learnsFromEachGame) {
        storage::AddLayoutToStats(setUp.weights, game.state.PlayerFleet);
    }
    return shots;
}

void SummaryRow(const char *name, RowSetUp setUp, const char *description,
                int games = kSummaryGames) {
    game::Game game;
    std::vector<int> shots;
    shots.reserve(games);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < games; ++i) {
        shots.push_back(PlayOne(game, setUp, std::uint64_t(i) + 1));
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
    std::printf("    %s\n", description);
    std::fflush(stdout);
}

void PrintSummary() {
    SummaryRow("strategy 1", {},
               "fleets: the player's, placed at random with the clock at 1 .. 20000, "
               "which seeds the one generator; weights: none; shoots: strategy 1, "
               "its draws going on from the fleet's");
    SummaryRow("strategy 2", {model::Strategy::Weighted, OtherRandomPlayer(), {}, false},
               "fleets: as strategy 1; weights: 30 random fleets of another player; "
               "shoots: strategy 2");
    SummaryRow("strategy 2, learned from the same player's random fleets",
               {model::Strategy::Weighted, {}, {}, true},
               "fleets: as strategy 1; weights: this player's fleets of the games before, "
               "from none; shoots: strategy 2; compare with strategy 1");
    const std::vector<BorderedGrid> habits = HabitualLayouts();
    SummaryRow("habitual strategy 1", {model::Strategy::Random, {}, habits, false},
               "fleets: 3 hand-drawn layouts in turn, ships along the edges, not comparable "
               "with random fleets; the computer's fleet seeds (clock 1 .. 20000); weights: "
               "none; shoots: strategy 1");
    SummaryRow("habitual strategy 2",
               {model::Strategy::Weighted, HabitualPlayer(habits), habits, false},
               "fleets: as habitual strategy 1; weights: 30 games with those layouts in turn; "
               "shoots: strategy 2");
}

void GamesOf(benchmark::State &state, RowSetUp setUp) {
    game::Game game;
    std::uint64_t clock = 0;
    long shots = 0;
    for (auto _ : state) {
        shots += PlayOne(game, setUp, ++clock);
    }
    state.counters["games/s"] = benchmark::Counter(double(clock), benchmark::Counter::kIsRate);
    state.counters["shots"] = double(shots) / double(std::max<std::uint64_t>(clock, 1));
}

// A whole game as the window plays it: the player's fleet placed at random, then the
// computer's turns until it has sunk the fleet.
void BM_RandomFleetGame(benchmark::State &state) {
    const auto strategy = model::Strategy(state.range(0));
    GamesOf(state, {strategy,
                    strategy == model::Strategy::Weighted ? OtherRandomPlayer() : StatsTable{},
                    {},
                    false});
}
// The argument is the strategy's number, as in the settings.
BENCHMARK(BM_RandomFleetGame)
    ->Arg(int(model::Strategy::Random))
    ->Arg(int(model::Strategy::Weighted));

void BM_HabitualGame(benchmark::State &state) {
    const auto strategy = model::Strategy(state.range(0));
    const std::vector<BorderedGrid> habits = HabitualLayouts();
    GamesOf(state, {strategy,
                    strategy == model::Strategy::Weighted ? HabitualPlayer(habits) : StatsTable{},
                    habits, false});
}
BENCHMARK(BM_HabitualGame)->Arg(int(model::Strategy::Random))->Arg(int(model::Strategy::Weighted));

} // namespace

int main(int argc, char **argv) {
    bool summary = false;
    std::vector<char *> args;
    for (int i = 0; i < argc; ++i) {
        const std::string_view arg(argv[i]);
        if (arg == "--summary") {
            summary = true;
        } else if (arg.starts_with("--games=")) {
            // The first row alone over N games, for instruction counts under callgrind.
            const int games = std::atoi(argv[i] + arg.find('=') + 1);
            SummaryRow("strategy 1", {}, "as in --summary", std::max(games, 1));
            return 0;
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
