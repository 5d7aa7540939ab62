// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// A field picture: 24-bit pixels that read back exactly as written. Writes outside the
// picture are dropped; reads outside give kInvalidColor, which equals no colour of the game.
#pragma once

#include "paint/colors.h"

#include <QImage>

namespace paint {

class FieldPicture {
public:
    // A blank (white) picture of width x height pixels.
    FieldPicture(int width, int height);
    FieldPicture(const FieldPicture &other);
    FieldPicture &operator=(const FieldPicture &other);

    int width() const { return width_; }
    int height() const { return height_; }
    bool contains(int x, int y) const { return x >= 0 && x < width_ && y >= 0 && y < height_; }

    // Inline and through a cached pointer: the computer reads thousands of pixels a shot.
    Color pixel(int x, int y) const {
        if (!contains(x, y)) {
            return kInvalidColor;
        }
        const QRgb rgb = pixels_[y * stride_ + x];
        return Rgb(qRed(rgb), qGreen(rgb), qBlue(rgb));
    }
    void setPixel(int x, int y, Color color);
    // Sets every pixel of the rectangle x0 .. x1, y0 .. y1 (inclusive), clipped to the picture.
    void fillRect(int x0, int y0, int x1, int y1, Color color);
    // As fillRect, but pixels that hold keep are left as they are.
    void fillRectExcept(int x0, int y0, int x1, int y1, Color color, Color keep);

    // For showing the picture on screen.
    const QImage &image() const { return image_; }

private:
    // The pixels for writing, detached from any copy; refreshes the cached read pointer.
    QRgb *writablePixels();
    void cacheLayout();

    QImage image_;                 // Format_RGB32
    const QRgb *pixels_ = nullptr; // image_'s current data: a detach moves it
    int width_ = 0;
    int height_ = 0;
    qsizetype stride_ = 0; // pixels per scan line
};

} // namespace paint
