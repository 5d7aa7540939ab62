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

} // namespace

FieldPicture::FieldPicture(int width, int height) : image_(width, height, QImage::Format_RGB32) {
    image_.fill(Qt::white);
    cacheLayout();
    tileChanged_.fill(changeStep_);
}

FieldPicture::FieldPicture(const FieldPicture &other)
    : image_(other.image_), changeStep_(other.changeStep_), tileChanged_(other.tileChanged_),
      repaintNotes_(other.repaintNotes_), dotAnswers_(other.dotAnswers_) {
    cacheLayout();
}

FieldPicture &FieldPicture::operator=(const FieldPicture &other) {
    image_ = other.image_;
    changeStep_ = other.changeStep_;
    tileChanged_ = other.tileChanged_;
    repaintNotes_ = other.repaintNotes_;
    dotAnswers_ = other.dotAnswers_;
    cacheLayout();
    return *this;
}

void FieldPicture::noteChange(int x0, int y0, int x1, int y1) {
    ++changeStep_;
    for (int row = TileOf(y0); row <= TileOf(y1); ++row) {
        for (int col = TileOf(x0); col <= TileOf(x1); ++col) {
            tileChanged_[row * kTiles + col] = changeStep_;
        }
    }
}

std::uint64_t FieldPicture::lastChangeTo(int row0, int col0, int row1, int col1) const {
    std::uint64_t last = 0;
    for (int row = std::max(row0, 0); row <= std::min(row1, kTiles - 1); ++row) {
        for (int col = std::max(col0, 0); col <= std::min(col1, kTiles - 1); ++col) {
            last = std::max(last, tileChanged_[row * kTiles + col]);
        }
    }
    return last;
}

void FieldPicture::cacheLayout() {
    pixels_ = reinterpret_cast<const QRgb *>(image_.constBits());
    width_ = image_.width();
    height_ = image_.height();
    stride_ = image_.bytesPerLine() / qsizetype(sizeof(QRgb));
}

QRgb *FieldPicture::writablePixels() {
    auto *pixels = reinterpret_cast<QRgb *>(image_.bits());
    pixels_ = pixels;
    return pixels;
}

void FieldPicture::setPixel(int x, int y, Color color) {
    if (contains(x, y) && pixels_[y * stride_ + x] != ToQRgb(color)) {
        writablePixels()[y * stride_ + x] = ToQRgb(color);
        noteChange(x, y, x, y);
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
        writablePixels();
        noteChange(x0, y0, x1, y1);
        return;
    }
    if (!anyPixelDiffers(x0, y0, x1, y1, [rgb](QRgb p) { return p != rgb; })) {
        return;
    }
    // One detach check for the whole rectangle; scanLine() would make one per row.
    QRgb *line = writablePixels() + y0 * stride_;
    for (int y = y0; y <= y1; ++y, line += stride_) {
        std::fill(line + x0, line + x1 + 1, rgb);
    }
    noteChange(x0, y0, x1, y1);
}

void FieldPicture::fillRectExcept(int x0, int y0, int x1, int y1, Color color, Color keep) {
    x0 = std::max(x0, 0), y0 = std::max(y0, 0);
    x1 = std::min(x1, width() - 1), y1 = std::min(y1, height() - 1);
    if (x0 > x1 || y0 > y1) {
        return;
    }
    const QRgb rgb = ToQRgb(color);
    const QRgb kept = ToQRgb(keep);
    if (!anyPixelDiffers(x0, y0, x1, y1, [rgb, kept](QRgb p) { return p != rgb && p != kept; })) {
        return;
    }
    QRgb *line = writablePixels() + y0 * stride_;
    for (int y = y0; y <= y1; ++y, line += stride_) {
        std::replace_if(
            line + x0, line + x1 + 1, [kept](QRgb p) { return p != kept; }, rgb);
    }
    noteChange(x0, y0, x1, y1);
}

bool FieldPicture::anyPixelIs(int x0, int y0, int x1, int y1, Color color) const {
    x0 = std::max(x0, 0), y0 = std::max(y0, 0);
    x1 = std::min(x1, width() - 1), y1 = std::min(y1, height() - 1);
    const QRgb rgb = ToQRgb(color);
    const QRgb *line = pixels_ + y0 * stride_;
    for (int y = y0; y <= y1; ++y, line += stride_) {
        if (std::find(line + x0, line + x1 + 1, rgb) != line + x1 + 1) {
            return true;
        }
    }
    return false;
}

} // namespace paint
