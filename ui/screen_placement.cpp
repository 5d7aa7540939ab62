// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
#include "ui/screen_placement.h"

#include <QScreen>

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

// The start of a span of the given length inside [low, low + room): start where it fits,
// else moved in.
int MovedIn(int start, int length, int low, int room) {
    return std::clamp(start, low, low + room - length);
}

} // namespace

QRect FreeArea(const QScreen &screen) {
    const qreal scale = screen.devicePixelRatio();
    const QRect area = screen.availableGeometry();
    return scale == std::floor(scale) ? area : area.adjusted(0, 0, -1, -1);
}

QRect PlaceOnScreen(const QRect &outer, const QRect &available) {
    const QSize size = outer.size().boundedTo(available.size());
    return {MovedIn(outer.x(), size.width(), available.x(), available.width()),
            MovedIn(outer.y(), size.height(), available.y(), available.height()), size.width(),
            size.height()};
}

} // namespace ui
