// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// Boards written as ten strings of ten characters, so a fixture reads like the field:
// '.' is 0, a digit its value, 'x' KnownEmpty, and 'a' .. 'd' the hit codes -1 .. -4.
#pragma once

#include "model/board.h"

#include <QString>

#include <array>
#include <stdexcept>
#include <string_view>

namespace fixture {

inline model::BorderedGrid Grid(const std::array<std::string_view, model::kFieldSize> &rows) {
    model::BorderedGrid grid{};
    for (int r = 0; r < model::kFieldSize; ++r) {
        if (rows[r].size() != model::kFieldSize) {
            throw std::invalid_argument("a fixture row needs ten cells");
        }
        for (int c = 0; c < model::kFieldSize; ++c) {
            const char ch = rows[r][c];
            std::int32_t value = 0;
            if (ch >= '0' && ch <= '9') {
                value = ch - '0';
            } else if (ch >= 'a' && ch <= 'd') {
                value = -(ch - 'a' + 1);
            } else if (ch == 'x') {
                value = model::KnownEmpty;
            } else if (ch != '.') {
                throw std::invalid_argument("unknown fixture cell");
            }
            model::At(grid, r, c) = value;
        }
    }
    return grid;
}

// The field part of a grid in the same notation, for readable failure messages.
inline QString Text(const model::BorderedGrid &grid) {
    QString text;
    for (int r = 0; r < model::kFieldSize; ++r) {
        for (int c = 0; c < model::kFieldSize; ++c) {
            const std::int32_t v = model::At(grid, r, c);
            text += v == 0                   ? QLatin1Char('.')
                    : v == model::KnownEmpty ? QLatin1Char('x')
                    : v > 0 && v <= 9        ? QLatin1Char(char('0' + v))
                    : v < 0 && v >= -4       ? QLatin1Char(char('a' - v - 1))
                                             : QLatin1Char('?');
        }
        text += QLatin1Char('\n');
    }
    return text;
}

// A legal fleet, for tests that need one.
inline model::BorderedGrid LegalFleet() {
    return Grid({
        "4444.333.1",
        "..........",
        "22.22.22.1",
        "..........",
        "3.........",
        "3........1",
        "3.........",
        "..........",
        "1.........",
        "..........",
    });
}

} // namespace fixture
