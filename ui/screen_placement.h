// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// Where the window opens: its designed place where that lies on the screen's available area
// (the screen without the desktop's panels), else moved in, and cut to that area where it is
// larger. A smaller window scrolls its design.
#pragma once

#include <QRect>
#include <QSize>

class QScreen;

namespace ui {

// The screen's free area in the window's coordinates. At a fractional scale its size is
// rounded, up as often as down: it loses its last row and column there, so that the window
// never runs a pixel off it.
QRect FreeArea(const QScreen &screen);

// The outer geometry, frame included, for a window designed at outer on a screen whose free
// area is available; available is not empty.
QRect PlaceOnScreen(const QRect &outer, const QRect &available);

} // namespace ui
