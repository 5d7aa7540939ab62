// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
#include "ui/shape.h"

#include <QPainter>

namespace ui {

// Paints a widget as one outlined, filled rectangle; a new colour schedules a repaint.
void Shape::setBrushColor(paint::Color color) {
    brushColor_ = color;
    update();
}

void Shape::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setPen(Qt::black);
    painter.setBrush(
        QColor(paint::Red(brushColor_), paint::Green(brushColor_), paint::Blue(brushColor_)));
    // The one-pixel outline reaches past the rectangle's size, so a 20-pixel width is drawn as 19.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace ui
