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

    int width() const { return image_.width(); }
    int height() const { return image_.height(); }
    bool contains(int x, int y) const { return x >= 0 && x < width() && y >= 0 && y < height(); }

    Color pixel(int x, int y) const;
    void setPixel(int x, int y, Color color);
    // Sets every pixel of the rectangle x0 .. x1, y0 .. y1 (inclusive), clipped to the picture.
    void fillRect(int x0, int y0, int x1, int y1, Color color);
    // As fillRect, but pixels that hold keep are left as they are.
    void fillRectExcept(int x0, int y0, int x1, int y1, Color color, Color keep);

    // For showing the picture on screen.
    const QImage &image() const { return image_; }

private:
    qsizetype stride() const { return image_.bytesPerLine() / qsizetype(sizeof(QRgb)); }

    QImage image_; // Format_RGB32
};

} // namespace paint
