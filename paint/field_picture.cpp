// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
#include "paint/field_picture.h"

#include <algorithm>

namespace paint {

namespace {

// QImage's RGB32 pixels are 0xFFRRGGBB; the game's colours are 0x00BBGGRR.
QRgb ToQRgb(Color color) {
    return qRgb(Red(color), Green(color), Blue(color));
}
Color FromQRgb(QRgb rgb) {
    return Rgb(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

} // namespace

FieldPicture::FieldPicture(int width, int height) : image_(width, height, QImage::Format_RGB32) {
    image_.fill(Qt::white);
}

Color FieldPicture::pixel(int x, int y) const {
    if (!contains(x, y)) {
        return kInvalidColor;
    }
    return FromQRgb(reinterpret_cast<const QRgb *>(image_.constScanLine(y))[x]);
}

void FieldPicture::setPixel(int x, int y, Color color) {
    if (contains(x, y)) {
        reinterpret_cast<QRgb *>(image_.scanLine(y))[x] = ToQRgb(color);
    }
}

void FieldPicture::fillRect(int x0, int y0, int x1, int y1, Color color) {
    x0 = std::max(x0, 0), y0 = std::max(y0, 0);
    x1 = std::min(x1, width() - 1), y1 = std::min(y1, height() - 1);
    if (x0 > x1 || y0 > y1) {
        return;
    }
    const QRgb rgb = ToQRgb(color);
    if (x0 == 0 && y0 == 0 && x1 == width() - 1 && y1 == height() - 1) {
        image_.fill(rgb); // Qt's vectorised fill
        return;
    }
    // One detach check for the whole rectangle; scanLine() would make one per row.
    const qsizetype step = stride();
    auto *line = reinterpret_cast<QRgb *>(image_.bits()) + y0 * step;
    for (int y = y0; y <= y1; ++y, line += step) {
        std::fill(line + x0, line + x1 + 1, rgb);
    }
}

void FieldPicture::fillRectExcept(int x0, int y0, int x1, int y1, Color color, Color keep) {
    x0 = std::max(x0, 0), y0 = std::max(y0, 0);
    x1 = std::min(x1, width() - 1), y1 = std::min(y1, height() - 1);
    if (x0 > x1 || y0 > y1) {
        return;
    }
    const QRgb rgb = ToQRgb(color);
    const QRgb kept = ToQRgb(keep);
    const qsizetype step = stride();
    auto *line = reinterpret_cast<QRgb *>(image_.bits()) + y0 * step;
    for (int y = y0; y <= y1; ++y, line += step) {
        std::replace_if(
            line + x0, line + x1 + 1, [kept](QRgb p) { return p != kept; }, rgb);
    }
}

} // namespace paint
