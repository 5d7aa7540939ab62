// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// A field picture for a fractional device scale (1.25, 1.5, ...). Scaled as a whole, each
// source pixel would take one or two device pixels by turns, and the grid lines with it:
// every fourth line thicker at 1.25, every other at 1.5. Here every grid line takes the same
// whole number of device pixels (the scale rounded down), and the cells share the rest; each
// device pixel shows one source pixel, so no colour is blended. The picture itself, which the
// computer reads back, is not touched.
#pragma once

#include <QImage>

namespace ui {

// The picture at the scale, its device pixel ratio set to it: drawn into the picture's own
// logical size, it covers it pixel for pixel, but for the last fraction of a pixel at each
// edge. scale > 1.
QImage EvenlyScaled(const QImage &picture, qreal scale);

} // namespace ui
