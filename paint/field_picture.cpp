// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
#include "paint/field_picture.h"

#include <algorithm>

namespace paint {

namespace {

// QImage's RGB32 pixels are 0xFFRRGGBB; the game's colours are 0x00BBGGRR.
QRgb ToQRgb(Color color) {
    // qRgb sets the alpha byte to 0xFF, as the stored pixels have it, so whole values can be
    // compared. The top byte of color is lost: kInvalidColor would turn into white.
    return qRgb(Red(color), Green(color), Blue(color));
}

} // namespace

FieldPicture::FieldPicture(int width, int height) : image_(width, height, QImage::Format_RGB32) {
    image_.fill(Qt::white);
    cacheLayout();
    tileChanged_.fill(changes_);
}

FieldPicture::FieldPicture(const FieldPicture &other)
    : image_(other.image_), changes_(other.changes_), tileChanged_(other.tileChanged_),
      memos_(other.memos_) {
    // The cached pointer has to come from this object's own image_. QImage shares its pixels
    // between copies until one is written, and the writer then moves to a new buffer.
    cacheLayout();
}

FieldPicture &FieldPicture::operator=(const FieldPicture &other) {
    image_ = other.image_;
    changes_ = other.changes_;
    tileChanged_ = other.tileChanged_;
    memos_ = other.memos_;
    // The assigned picture may differ in size, and the buffer that pixels_ pointed to may have
    // been released with the old image.
    cacheLayout();
    return *this;
}

void FieldPicture::cacheLayout() {
    // constBits() leaves shared pixels shared, whereas bits() would copy them here.
    pixels_ = reinterpret_cast<const QRgb *>(image_.constBits());
    width_ = image_.width();
    height_ = image_.height();
    stride_ = image_.bytesPerLine() / qsizetype(sizeof(QRgb));
}

template <typename WouldChange, typename WriteRect>
void FieldPicture::write(int x0, int y0, int x1, int y1, WouldChange wouldChange,
                         WriteRect writeRect) {
    x0 = std::max(x0, 0), y0 = std::max(y0, 0);
    x1 = std::min(x1, width_ - 1), y1 = std::min(y1, height_ - 1);
    // A rectangle wholly outside ends up reversed by the clipping: x from 210 to 212 in a picture
    // 210 wide becomes 210 to 209.
    if (x0 > x1 || y0 > y1) {
        return;
    }
    bool changes = false;
    const QRgb *row = pixels_ + y0 * stride_;
    // Looking before writing keeps a shared buffer shared and the memos valid when every pixel
    // already has its wanted value.
    for (int y = y0; y <= y1 && !changes; ++y, row += stride_) {
        changes = std::any_of(row + x0, row + x1 + 1, wouldChange);
    }
    if (!changes) {
        return;
    }
    // One detach check for the whole rectangle; scanLine() would make one per row.
    auto *pixels = reinterpret_cast<QRgb *>(image_.bits());
    // bits() may have moved the data, so without this pixel() would go on reading the former
    // buffer.
    pixels_ = pixels;
    writeRect(pixels + y0 * stride_ + x0, x1 - x0 + 1, y1 - y0 + 1);
    // Counting up before stamping makes older memos lapse: one kept at count 5 fails holds() once
    // its tile is stamped 6. Every tile the rectangle touches is stamped, even if its own pixels
    // stayed the same, which can only cost a needless repaint or reread.
    ++changes_;
    for (int tileRow = TileOf(y0); tileRow <= TileOf(y1); ++tileRow) {
        for (int tileCol = TileOf(x0); tileCol <= TileOf(x1); ++tileCol) {
            tileChanged_[tileRow * kTiles + tileCol] = changes_;
        }
    }
}

void FieldPicture::setPixel(int x, int y, Color color) {
    fillRect(x, y, x, y, color);
}

void FieldPicture::fillRect(int x0, int y0, int x1, int y1, Color color) {
    const QRgb rgb = ToQRgb(color);
    write(
        x0, y0, x1, y1, [rgb](QRgb p) { return p != rgb; },
        [this, rgb](QRgb *topLeft, int width, int height) {
            // write() has already detached image_, so fill() works in the same buffer and pixels_
            // stays valid.
            if (width == width_ && height == height_) {
                image_.fill(rgb); // Qt's vectorised fill
                return;
            }
            for (QRgb *line = topLeft; height > 0; --height, line += stride_) {
                std::fill(line, line + width, rgb);
            }
        });
}

void FieldPicture::fillRectExcept(int x0, int y0, int x1, int y1, Color color, Color keep) {
    const QRgb rgb = ToQRgb(color);
    const QRgb kept = ToQRgb(keep);
    // Kept pixels do not count as a change, so a rectangle holding just the two colours leaves the
    // tile stamps alone.
    write(
        x0, y0, x1, y1, [rgb, kept](QRgb p) { return p != rgb && p != kept; },
        [this, rgb, kept](QRgb *topLeft, int width, int height) {
            for (QRgb *line = topLeft; height > 0; --height, line += stride_) {
                std::replace_if(
                    line, line + width, [kept](QRgb p) { return p != kept; }, rgb);
            }
        });
}

bool FieldPicture::anyPixelIs(int x0, int y0, int x1, int y1, Color color) const {
    x0 = std::max(x0, 0), y0 = std::max(y0, 0);
    x1 = std::min(x1, width_ - 1), y1 = std::min(y1, height_ - 1);
    // Converting the colour once lets the search compare raw pixels, without unpacking each one as
    // pixel() does.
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
