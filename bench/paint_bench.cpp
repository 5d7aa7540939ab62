// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// Painting both fields empty against the floor of a plain fill of both pictures.
#include "paint/painting.h"

#include <benchmark/benchmark.h>

#include <QImage>

namespace {

// Both fields painted empty over the dots of the first <cells> cells of each, row by row: as
// a new game paints over fields that were played on (100), or over the one dot of the player's
// miss that the computer answered (1).
void BM_DrawEmptyFields(benchmark::State &state) {
    paint::FieldPicture my(paint::kPictureWidth, paint::kMyFieldHeight);
    paint::FieldPicture c(paint::kPictureWidth, paint::kCFieldHeight);
    const int cells = int(state.range(0));
    for (auto _ : state) {
        for (int i = 0; i < cells; ++i) {
            paint::DrawMissDot(i / model::kFieldSize, i % model::kFieldSize, my);
            paint::DrawMissDot(i / model::kFieldSize, i % model::kFieldSize, c);
        }
        paint::DrawEmptyFields(my, c);
        benchmark::DoNotOptimize(my.image().constBits());
        benchmark::DoNotOptimize(c.image().constBits());
    }
}
constexpr int kFieldCells = model::kFieldSize * model::kFieldSize;
BENCHMARK(BM_DrawEmptyFields)->Arg(1)->Arg(kFieldCells);

void BM_FillBothPictures(benchmark::State &state) {
    QImage my(paint::kPictureWidth, paint::kMyFieldHeight, QImage::Format_RGB32);
    QImage c(paint::kPictureWidth, paint::kCFieldHeight, QImage::Format_RGB32);
    const QColor water(0, 255, 255);
    for (auto _ : state) {
        my.fill(water);
        c.fill(water);
        benchmark::DoNotOptimize(my.constBits());
        benchmark::DoNotOptimize(c.constBits());
    }
}
BENCHMARK(BM_FillBothPictures);

} // namespace

BENCHMARK_MAIN();
