// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// Painting both fields empty against the floor of a plain fill of both pictures.
#include "paint/painting.h"

#include <benchmark/benchmark.h>

#include <QImage>

namespace {

void BM_DrawEmptyFields(benchmark::State &state) {
    paint::FieldPicture my(paint::kPictureWidth, paint::kMyFieldHeight);
    paint::FieldPicture c(paint::kPictureWidth, paint::kCFieldHeight);
    for (auto _ : state) {
        // As a new game paints over a field that was played on: a dot is enough.
        paint::DrawMissDot(0, 0, my);
        paint::DrawMissDot(0, 0, c);
        paint::DrawEmptyFields(my, c);
        benchmark::DoNotOptimize(my.image().constBits());
        benchmark::DoNotOptimize(c.image().constBits());
    }
}
BENCHMARK(BM_DrawEmptyFields);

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
