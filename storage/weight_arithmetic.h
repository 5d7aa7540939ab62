// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// The one addition the statistics file depends on: weight + v x 0.1 in extended precision
// (64-bit significand), so the stored bits are the same on every platform.
#pragma once

#include <cstdint>
#include <limits>

namespace storage {

// long double is the x87 extended format: 64-bit significand, 15-bit exponent.
inline constexpr bool kLongDoubleIsExtended =
    std::numeric_limits<long double>::radix == 2 &&
    std::numeric_limits<long double>::digits == 64 &&
    std::numeric_limits<long double>::max_exponent == 16384;

// weight + v x 0.1: v taken exactly, the multiplier the extended number nearest 0.1
// (3FFB:CCCCCCCCCCCCCCCD), product and sum each rounded to extended, the sum then to double,
// every rounding to nearest, ties to even. v = 0 returns weight bit for bit. A NaN weight
// comes back quiet, as the x87 unit returns it.
double AddTenth(double weight, std::int32_t v);

// The same on integers alone; AddTenth uses it where long double is not the extended format.
double AddTenthOnIntegers(double weight, std::int32_t v);

// The same through long double; gives those bits only where kLongDoubleIsExtended.
double AddTenthInLongDouble(double weight, std::int32_t v);

} // namespace storage
