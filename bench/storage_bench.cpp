// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// The refusal of a layout whose first token is no number, by its length: the reader must word
// its refusal without a cost that grows with the token. The game reads no layout file larger
// than storage::kLayoutFileLimit, so 1 MiB is the longest token it meets; the 100 MB token is
// the one the layout tests refuse.
#include "storage/errors.h"
#include "storage/layout_text.h"

#include <benchmark/benchmark.h>

#include <QByteArray>

namespace {

void BM_RefuseLongToken(benchmark::State &state) {
    const QByteArray text = "=4 ab" + QByteArray(state.range(0), 'z') + "yx 4 ";
    for (auto _ : state) {
        model::BorderedGrid grid{};
        try {
            storage::ReadLayoutText(text, grid);
            state.SkipWithError("the token was taken");
        } catch (const storage::LayoutError &error) {
            benchmark::DoNotOptimize(error.what());
        }
    }
}
BENCHMARK(BM_RefuseLongToken)
    ->Arg(60)
    ->Arg(storage::kLayoutFileLimit)
    ->Arg(100'000'000)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
