// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// The game's colours, held as 0x00BBGGRR.
#pragma once

#include <cstdint>

namespace paint {

using Color = std::uint32_t;

constexpr Color Rgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return Color(blue) << 16 | Color(green) << 8 | Color(red);
}
constexpr std::uint8_t Red(Color color) {
    return color & 0xFF;
}
constexpr std::uint8_t Green(Color color) {
    return (color >> 8) & 0xFF;
}
constexpr std::uint8_t Blue(Color color) {
    return (color >> 16) & 0xFF;
}

inline constexpr Color WaterColor = Rgb(0, 255, 255); // water, every cell's background
inline constexpr Color GridColor = Rgb(0, 0, 128);    // grid lines and border
inline constexpr Color ShipColor = Rgb(0, 128, 128);  // the player's ships, miss dots
inline constexpr Color HitColor = Rgb(238, 180, 34);  // a hit part of a ship afloat
inline constexpr Color SunkColor = Rgb(205, 38, 38);  // a part of a sunk ship
// What a read outside a picture gives: not a 24-bit colour, so equal to none of the above.
inline constexpr Color kInvalidColor = 0xFFFFFFFF;

} // namespace paint
