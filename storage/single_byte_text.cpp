// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
#include "storage/single_byte_text.h"

#include <array>

namespace storage {

namespace {

// Marks the hole in the table at index 24, byte 0x98. AppendDecoded tests for it to write an
// escape instead of a NUL character.
constexpr char16_t kUnassigned = 0;

// Windows-1251 from 0x80 to 0xBF; from 0xC0 on the code page runs through А .. я in order.
constexpr std::array<char16_t, 64> kUpperHalf{
    0x0402, 0x0403, 0x201A,      0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409,
    0x2039, 0x040A, 0x040C,      0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, kUnassigned, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0,
    0x040E, 0x045E, 0x0408,      0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB,
    0x00AC, 0x00AD, 0x00AE,      0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6,
    0x00B7, 0x0451, 0x2116,      0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

// Takes the byte as it stood in the file, not its decoded character, so the reader sees the file's
// own value.
void AppendEscaped(QString &out, unsigned char byte) {
    switch (byte) {
    case 0x00:
        out += QStringLiteral("\\0");
        return;
    case '\t':
        out += QStringLiteral("\\t");
        return;
    case '\n':
        out += QStringLiteral("\\n");
        return;
    case '\r':
        out += QStringLiteral("\\r");
        return;
    default:
        // Padded to two digits, and only the digits are put in upper case: 7 gives \x07 and 0xA0
        // gives \xA0.
        out += QStringLiteral("\\x") + QString::number(byte, 16).rightJustified(2, u'0').toUpper();
    }
}

void AppendDecoded(QString &out, QByteArrayView bytes) {
    for (const char ch : bytes) {
        // Where char is signed, bytes from 0x80 up would be negative and miss both range tests
        // below.
        const auto byte = static_cast<unsigned char>(ch);
        char16_t unit = byte;
        // 0xC0 gives 0x0410 (А) and 0xFF gives 0x044F (я); bytes below 0x80 keep their own value.
        if (byte >= 0xC0) {
            unit = static_cast<char16_t>(0x0410 + (byte - 0xC0));
        } else if (byte >= 0x80) {
            unit = kUpperHalf[byte - 0x80];
        }
        // A no-break space reads as a space, a soft hyphen as nothing: neither may hide.
        if (byte < 0x20 || byte == 0x7F || unit == kUnassigned || unit == 0x00A0 ||
            unit == 0x00AD) {
            AppendEscaped(out, byte);
        } else {
            out += QChar(unit);
        }
    }
}

} // namespace

QString ShownPiece(QByteArrayView bytes) {
    QString out;
    // The length is counted in bytes before escaping, so 60 control characters can still show as
    // 240.
    if (bytes.size() <= kShownPieceLength) {
        AppendDecoded(out, bytes);
        return out;
    }
    // More than 60 bytes are left here, so the two ends of 30 never overlap; a piece of 61 loses
    // just its middle byte.
    constexpr qsizetype kEnd = kShownPieceLength / 2;
    AppendDecoded(out, bytes.first(kEnd));
    out += QChar(0x2026);
    AppendDecoded(out, bytes.last(kEnd));
    return out;
}

} // namespace storage
