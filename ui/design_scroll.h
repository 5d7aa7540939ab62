// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// The window's client area in a frameless scroll area: in a window smaller than the design (a
// narrow tile, a small screen at a high scale) the design scrolls, unscaled, instead of being
// cut; at the design's size or larger no scroll bar shows and the area looks as the client
// alone. Keys the controls leave go on to the window, and Tab scrolls the control it reaches
// into view.
#pragma once

class QScrollArea;
class QWidget;

namespace ui {

// Takes the client into a new scroll area, which its parent then owns. The client is never
// smaller than its minimum size, which the window sets to the design's once it knows it.
QScrollArea *ScrollingDesign(QWidget *parent, QWidget *client);

} // namespace ui
