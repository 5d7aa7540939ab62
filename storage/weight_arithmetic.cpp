// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
#include "storage/weight_arithmetic.h"

#include <array>
#include <bit>

namespace storage {

namespace {

static_assert(std::numeric_limits<double>::is_iec559, "weights are IEEE 754 doubles");

// The extended number nearest 0.1 is kTenthSignificand x 2^-67.
constexpr std::uint64_t kTenthSignificand = 0xCCCCCCCCCCCCCCCDull;

// The integer path counts in units of 2^-1074, the smallest double, so every double and every
// sum below is a whole number. A double is below 2^2098 units, a sum below 2^2099.
constexpr int kLimbCount = 66; // 2112 bits
using Units = std::array<std::uint32_t, kLimbCount>;

// Where the product's significand goes: v x 0.1 = v x kTenthSignificand x 2^(1074 - 67) units.
constexpr int kProductShift = 1074 - 67;
constexpr int kExtendedDigits = 64;
constexpr int kDoubleDigits = 53;
constexpr int kDoubleLengthLimit = 2098; // 2^2098 units = 2^1024, the first value too large

constexpr std::uint64_t kSignBit = 1ull << 63;
constexpr std::uint64_t kQuietBit = 1ull << 51;
constexpr std::uint64_t kFractionMask = (1ull << 52) - 1;
constexpr std::uint64_t kInfinityBits = 0x7FF0000000000000ull;

// units += x x 2^(32 index); x < 2^64.
void AddAt(Units &units, int index, std::uint64_t x) {
    for (int i = index; x != 0 && i < kLimbCount; ++i) {
        const std::uint64_t sum = std::uint64_t{units[i]} + (x & 0xFFFFFFFFu);
        units[i] = static_cast<std::uint32_t>(sum);
        x = (x >> 32) + (sum >> 32);
    }
}

// units += value x 2^shift.
void AddShifted(Units &units, std::uint64_t value, int shift) {
    const int limb = shift / 32;
    const int bit = shift % 32;
    AddAt(units, limb, (value & 0xFFFFFFFFu) << bit);
    AddAt(units, limb + 1, (value >> 32) << bit);
}

void Add(Units &a, const Units &b) {
    std::uint64_t carry = 0;
    for (int i = 0; i < kLimbCount; ++i) {
        const std::uint64_t sum = std::uint64_t{a[i]} + b[i] + carry;
        a[i] = static_cast<std::uint32_t>(sum);
        carry = sum >> 32;
    }
}

// a -= b; a >= b.
void Subtract(Units &a, const Units &b) {
    std::uint64_t borrow = 0;
    for (int i = 0; i < kLimbCount; ++i) {
        const std::uint64_t difference = std::uint64_t{a[i]} - b[i] - borrow;
        a[i] = static_cast<std::uint32_t>(difference);
        borrow = difference >> 63;
    }
}

int Compare(const Units &a, const Units &b) {
    for (int i = kLimbCount - 1; i >= 0; --i) {
        if (a[i] != b[i]) {
            return a[i] < b[i] ? -1 : 1;
        }
    }
    return 0;
}

int BitLength(const Units &units) {
    for (int i = kLimbCount - 1; i >= 0; --i) {
        if (units[i] != 0) {
            return 32 * i + std::bit_width(units[i]);
        }
    }
    return 0;
}

bool Bit(const Units &units, int position) {
    return (units[position / 32] >> (position % 32)) & 1u;
}

bool AnyBitBelow(const Units &units, int position) {
    for (int i = 0; i < position / 32; ++i) {
        if (units[i] != 0) {
            return true;
        }
    }
    const int bits = position % 32;
    return bits != 0 && (units[position / 32] & ((1u << bits) - 1)) != 0;
}

void ClearBitsBelow(Units &units, int position) {
    for (int i = 0; i < position / 32; ++i) {
        units[i] = 0;
    }
    const int bits = position % 32;
    if (bits != 0) {
        units[position / 32] &= ~((1u << bits) - 1);
    }
}

// Bits from .. from + count - 1 as a number; count <= 52.
std::uint64_t Extract(const Units &units, int from, int count) {
    std::uint64_t value = 0;
    for (int k = count - 1; k >= 0; --k) {
        value = (value << 1) | std::uint64_t{Bit(units, from + k)};
    }
    return value;
}

// Rounds to the nearest number of at most `digits` significant bits, ties to even.
void RoundToDigits(Units &units, int digits) {
    const int length = BitLength(units);
    if (length <= digits) {
        return;
    }
    const int cut = length - digits;
    const bool half = Bit(units, cut - 1);
    const bool rest = AnyBitBelow(units, cut - 1);
    const bool odd = Bit(units, cut);
    ClearBitsBelow(units, cut);
    if (half && (rest || odd)) {
        AddShifted(units, 1, cut);
    }
}

// The double of a magnitude already rounded to 53 significant bits.
double PackDouble(bool negative, const Units &units) {
    const int length = BitLength(units);
    std::uint64_t bits = 0;
    if (length > kDoubleLengthLimit) {
        bits = kInfinityBits;
    } else if (length < kDoubleDigits) {
        bits = Extract(units, 0, kDoubleDigits - 1); // subnormal: the units are the fraction
    } else {
        const auto exponent = static_cast<std::uint64_t>(length - (kDoubleDigits - 1));
        bits = (exponent << 52) | Extract(units, length - kDoubleDigits, kDoubleDigits - 1);
    }
    return std::bit_cast<double>(negative ? bits | kSignBit : bits);
}

} // namespace

double AddTenthOnIntegers(double weight, std::int32_t v) {
    if (v == 0) {
        return weight;
    }
    const auto bits = std::bit_cast<std::uint64_t>(weight);
    const bool weightNegative = (bits & kSignBit) != 0;
    const int exponent = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & kFractionMask;
    if (exponent == 0x7FF) {
        // Infinity stays; a NaN passes through, made quiet.
        return fraction != 0 ? std::bit_cast<double>(bits | kQuietBit) : weight;
    }

    Units product{};
    const bool productNegative = v < 0;
    const auto magnitude = static_cast<std::uint64_t>(productNegative ? -std::int64_t{v} : v);
    AddShifted(product, (kTenthSignificand & 0xFFFFFFFFu) * magnitude, kProductShift);
    AddShifted(product, (kTenthSignificand >> 32) * magnitude, kProductShift + 32);
    RoundToDigits(product, kExtendedDigits);

    Units sum{};
    if (exponent == 0) {
        AddShifted(sum, fraction, 0);
    } else {
        AddShifted(sum, fraction | (1ull << 52), exponent - 1);
    }
    bool negative = weightNegative;
    if (weightNegative == productNegative) {
        Add(sum, product);
    } else {
        const int order = Compare(sum, product);
        if (order == 0) {
            return 0.0; // an exact cancellation rounds to +0
        }
        if (order > 0) {
            Subtract(sum, product);
        } else {
            Units larger = product;
            Subtract(larger, sum);
            sum = larger;
            negative = productNegative;
        }
    }
    RoundToDigits(sum, kExtendedDigits);
    RoundToDigits(sum, kDoubleDigits);
    return PackDouble(negative, sum);
}

double AddTenthInLongDouble(double weight, std::int32_t v) {
    if (v == 0) {
        return weight;
    }
    constexpr long double kTenth = 0xCCCCCCCCCCCCCCCDp-67L;
    const long double product = static_cast<long double>(v) * kTenth;
    const long double sum = static_cast<long double>(weight) + product;
    return static_cast<double>(sum);
}

double AddTenth(double weight, std::int32_t v) {
    if constexpr (kLongDoubleIsExtended) {
        return AddTenthInLongDouble(weight, v);
    } else {
        return AddTenthOnIntegers(weight, v);
    }
}

} // namespace storage
