// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// Any bytes as a layout file: the reader either gives a legal fleet that writes and reads back
// the same, or refuses with a LayoutError. It never writes outside the ten cells of a row.
#include "model/placement.h"
#include "storage/errors.h"
#include "storage/layout_text.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// Guards around the grid catch writes that run off it, which a bounds checker cannot see
// inside one object.
struct GuardedGrid {
    std::int32_t before[16];
    model::BorderedGrid grid;
    std::int32_t after[16];
};

constexpr std::int32_t kGuard = 0x5A5A5A5A;

bool BorderIsWater(const model::BorderedGrid &grid) {
    for (int i = 0; i < model::kGridSize; ++i) {
        if (grid[0][i] != 0 || grid[model::kGridSize - 1][i] != 0 || grid[i][0] != 0 ||
            grid[i][model::kGridSize - 1] != 0) {
            return false;
        }
    }
    return true;
}

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    // What a file read gives the window: the bytes with CR LF line breaks.
    const QByteArray text = storage::WithCrLfBreaks(
        QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)));

    GuardedGrid guarded;
    std::fill(std::begin(guarded.before), std::end(guarded.before), kGuard);
    std::fill(std::begin(guarded.after), std::end(guarded.after), kGuard);
    bool accepted = false;
    try {
        storage::ReadLayoutText(text, guarded.grid);
        accepted = true;
    } catch (const storage::LayoutError &error) {
        Check(std::strlen(error.what()) > 0);
    }
    for (std::int32_t guard : guarded.before) {
        Check(guard == kGuard);
    }
    for (std::int32_t guard : guarded.after) {
        Check(guard == kGuard);
    }
    Check(BorderIsWater(guarded.grid));
    if (accepted) {
        Check(model::IsLegalFleet(guarded.grid));
        model::GameState state{};
        state.PlayerFleet = guarded.grid;
        model::BorderedGrid again{};
        storage::ReadLayoutText(storage::WriteLayoutText(state), again);
        Check(again == guarded.grid);
    }
    return 0;
}
