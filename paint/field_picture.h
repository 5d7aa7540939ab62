// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// A field picture: 24-bit pixels that read back exactly as written. Writes outside the
// picture are dropped; reads outside give kInvalidColor, which equals no colour of the game.
#pragma once

#include "model/board.h"
#include "paint/colors.h"
#include "paint/geometry.h"

#include <QImage>

#include <algorithm>
#include <array>
#include <cstdint>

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
    // Some pixel of the rectangle (inclusive, clipped) holds color, a 24-bit colour.
    bool anyPixelIs(int x0, int y0, int x1, int y1, Color color) const;

    // Which cells have changed since when. Every write that changes a pixel counts as one
    // step; a cell's tile is its 21 x 21 pixels from its left and top grid lines (the border
    // lines x = 209 and y = 209 belong to row and column 9). A picture starts at step 1, every
    // tile written then.
    std::uint64_t changeStep() const { return changeStep_; }
    // The step of the latest change to the tiles of rows row0 .. row1 and columns col0 .. col1,
    // clipped to the field; 0 when no such tile lies in the field.
    std::uint64_t lastChangeTo(int row0, int col0, int row1, int col1) const;
    // The same for the tile of one field cell.
    std::uint64_t lastChangeTo(int row, int col) const { return tileChanged_[row * kTiles + col]; }

    // Room for a painting operation to note at which step it left a region of the picture in
    // a state that doing it again would not change, indexed as that operation likes (one note
    // per orientation, line, first cell and size of a ship); a copy of the picture carries the
    // notes with the pixels they speak of.
    static constexpr int kRepaintNotes =
        2 * model::kFieldSize * model::kFieldSize * model::kShipKinds;
    std::uint64_t &repaintNote(int index) { return repaintNotes_[index]; }

    // ShowsMissDot's answer for a field cell as of a step, kept until the cell changes.
    struct DotAnswer {
        std::uint64_t step = 0; // 0: none kept
        bool shown = false;
    };
    DotAnswer &dotAnswer(int row, int col) const { return dotAnswers_[row * kTiles + col]; }

    // For showing the picture on screen.
    const QImage &image() const { return image_; }

private:
    static constexpr int kTiles = model::kFieldSize;
    static int TileOf(int pixel) { return pixel >= kTiles * kPitch ? kTiles - 1 : pixel / kPitch; }

    // The pixels for writing, detached from any copy; refreshes the cached read pointer.
    QRgb *writablePixels();
    void cacheLayout();
    // Counts a change within the clipped rectangle x0 .. x1, y0 .. y1.
    void noteChange(int x0, int y0, int x1, int y1);
    // Some pixel of the clipped, non-empty rectangle is one that a write would change: the
    // write is made and counted only then.
    template <typename WouldChange>
    bool anyPixelDiffers(int x0, int y0, int x1, int y1, WouldChange wouldChange) const {
        const QRgb *line = pixels_ + y0 * stride_;
        for (int y = y0; y <= y1; ++y, line += stride_) {
            if (std::any_of(line + x0, line + x1 + 1, wouldChange)) {
                return true;
            }
        }
        return false;
    }

    QImage image_;                 // Format_RGB32
    const QRgb *pixels_ = nullptr; // image_'s current data: a detach moves it
    int width_ = 0;
    int height_ = 0;
    qsizetype stride_ = 0; // pixels per scan line

    std::uint64_t changeStep_ = 1;
    std::array<std::uint64_t, kTiles * kTiles> tileChanged_{};
    std::array<std::uint64_t, kRepaintNotes> repaintNotes_{};
    mutable std::array<DotAnswer, kTiles * kTiles> dotAnswers_{};
};

} // namespace paint
