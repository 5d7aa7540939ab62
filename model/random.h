// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// The game's pseudo-random generator with the clock that seeds it. Tests replace the clock
// to make a game repeatable.
#pragma once

#include <cstdint>
#include <functional>
#include <random>

namespace model {

// Nanoseconds of the system clock.
std::uint64_t SystemClock();

class Random {
public:
    using Clock = std::function<std::uint64_t()>;

    Random() = default;
    explicit Random(Clock clock) : clock_(std::move(clock)) {}

    void setClock(Clock clock) { clock_ = std::move(clock); }
    // Restarts the sequence from the clock's current reading.
    void seedFromClock() {
        const std::uint64_t now = clock_();
        engine_.seed(static_cast<std::uint32_t>(now ^ (now >> 32)));
    }
    void seed(std::uint32_t value) { engine_.seed(value); }
    // A uniform integer 0 .. n - 1; n > 0.
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(engine_); }

private:
    Clock clock_ = SystemClock;
    std::mt19937 engine_;
};

} // namespace model
