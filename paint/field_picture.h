// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// A field picture: 24-bit pixels that read back exactly as written. Writes outside the
// picture are dropped; reads outside give kInvalidColor, which equals no colour of the game.
//
// The computer reads its own marks back from the player's picture after every shot, so the
// picture lets the painting code keep what it worked out from the pixels (memos) for as long
// as those pixels stay as they were.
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

    // What the painting code worked out from the pixels of some field cells, and when. A memo
    // holds while no pixel of those cells has changed since; a cell's pixels are its 21 x 21
    // tile from its left and top grid lines (the border lines x = 209 and y = 209 belong to
    // row and column 9). A copy of the picture carries the memos with the pixels.
    struct Memo {
        std::uint64_t when = 0; // 0: nothing kept
        int value = 0;
    };
    // The memos a field cell (0 .. 9) has room for: whether it shows a miss dot, how a sunk
    // ship whose first cell it is was last painted, and (cell 0, 0 only) that the picture is
    // the empty field. Kept through a const picture too, since reading the pixels back
    // changes none of them.
    enum class MemoOf { MissDot, SunkShip, EmptyField, Count };
    Memo &memo(MemoOf what, int row, int col) const {
        return memos_[static_cast<int>(what)][row * kTiles + col];
    }
    // memo was kept, and no pixel of the cells of rows row0 .. row1 and columns col0 .. col1
    // (clipped to the field) has changed since. Inline: asked of every cell after every shot.
    bool holds(const Memo &memo, int row0, int col0, int row1, int col1) const {
        if (memo.when == 0) {
            return false;
        }
        for (int row = std::max(row0, 0); row <= std::min(row1, kTiles - 1); ++row) {
            for (int col = std::max(col0, 0); col <= std::min(col1, kTiles - 1); ++col) {
                if (tileChanged_[row * kTiles + col] > memo.when) {
                    return false;
                }
            }
        }
        return true;
    }
    // memo now holds value, as of the pixels as they are.
    void keep(Memo &memo, int value) const { memo = {changes_, value}; }

    // For showing the picture on screen.
    const QImage &image() const { return image_; }

private:
    static constexpr int kTiles = model::kFieldSize;
    static int TileOf(int pixel) { return pixel >= kTiles * kPitch ? kTiles - 1 : pixel / kPitch; }

    // The one way to the pixels: the rectangle clipped to the picture, written by
    // writeRect(topLeft, width, height) only when some pixel satisfies wouldChange, and then
    // counted as a change of every tile it touches. A write that changes no pixel is no
    // change.
    template <typename WouldChange, typename WriteRect>
    void write(int x0, int y0, int x1, int y1, WouldChange wouldChange, WriteRect writeRect);
    void cacheLayout();

    QImage image_;                 // Format_RGB32
    const QRgb *pixels_ = nullptr; // image_'s current data: a detach moves it
    int width_ = 0;
    int height_ = 0;
    qsizetype stride_ = 0; // pixels per scan line

    // Changes counted so far, and for each tile the count at its latest change. A picture
    // starts with one change, every tile written then.
    std::uint64_t changes_ = 1;
    std::array<std::uint64_t, kTiles * kTiles> tileChanged_{};
    mutable std::array<std::array<Memo, kTiles * kTiles>, static_cast<int>(MemoOf::Count)> memos_{};
};

} // namespace paint
