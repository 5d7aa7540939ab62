// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
#include "ui/field_view.h"

#include "ui/even_scale.h"
#include "ui/field_accessible.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace ui {

FieldView::FieldView(const paint::FieldPicture &picture, QWidget *parent)
    : QWidget(parent), picture_(picture) {
    // Before any interface of the field is asked for: a screen reader listening from the start
    // asks as soon as the widget exists.
    InstallFieldAccessibility();
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Not by a click: the mouse leaves the focus, and so every pixel, where it was.
    setFocusPolicy(Qt::TabFocus);
}

bool FieldView::cursorShown() const {
    return hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange);
}

void FieldView::restartCursor() {
    cursor_ = {0, 0};
    update();
}

void FieldView::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    // Whole-number scales show the picture exactly as it is; fractional ones evenly.
    const qreal scale = devicePixelRatioF();
    if (scale == std::floor(scale)) {
        painter.drawImage(0, 0, picture_.image());
    } else {
        painter.fillRect(rect(), Qt::black); // the frame's colour, where the rounding leaves a pixel
        painter.drawImage(0, 0, EvenlyScaled(picture_.image(), scale));
    }
    if (!cursorShown()) {
        return;
    }
    // Black on the cell's grid lines, white and black inside: seen on every colour of a cell.
    const int x = paint::kPitch * cursor_.col;
    const int y = paint::kPitch * cursor_.row;
    const int side = paint::kPitch + 1;
    painter.setBrush(Qt::NoBrush);
    const Qt::GlobalColor rings[] = {Qt::black, Qt::white, Qt::black};
    for (int ring = 0; ring < 3; ++ring) {
        painter.setPen(rings[ring]);
        painter.drawRect(x + ring, y + ring, side - 1 - 2 * ring, side - 1 - 2 * ring);
    }
}

void FieldView::mousePressEvent(QMouseEvent *event) {
    emit pressed(event->button(), event->modifiers(), event->position().toPoint());
}

void FieldView::mouseReleaseEvent(QMouseEvent *event) {
    emit released(event->button(), event->modifiers(), event->position().toPoint());
}

// A double click arrives as press, release, press, double click, release: the second press
// has been reported already, so the double click itself adds nothing.
void FieldView::mouseDoubleClickEvent(QMouseEvent *event) {
    event->accept();
}

void FieldView::keyPressEvent(QKeyEvent *event) {
    const int key = event->key();
    const bool arrow =
        key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
    const bool press = key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
    if (!arrow && !press) {
        QWidget::keyPressEvent(event);
        return;
    }
    if (!cursorShown()) {
        if (!arrow) {
            QWidget::keyPressEvent(event); // Enter still reaches the window's OK button
            return;
        }
        window()->setAttribute(Qt::WA_KeyboardFocusChange);
        update();
        tellCursor();
        return;
    }
    if (arrow) {
        moveCursor(key == Qt::Key_Up     ? -1
                   : key == Qt::Key_Down ? 1
                                         : 0,
                   key == Qt::Key_Left    ? -1
                   : key == Qt::Key_Right ? 1
                                          : 0);
        return;
    }
    const QPoint at(paint::CellCentre(cursor_.col), paint::CellCentre(cursor_.row));
    emit pressed(Qt::NoButton, event->modifiers(), at);
    emit released(Qt::NoButton, event->modifiers(), at);
}

void FieldView::focusInEvent(QFocusEvent *event) {
    QWidget::focusInEvent(event);
    update();
    // After Qt has told readers that the field has the focus, or the field would be their focus
    // and not the cell, and Orca would not read the cell.
    QMetaObject::invokeMethod(this, &FieldView::tellCursor, Qt::QueuedConnection);
}

void FieldView::focusOutEvent(QFocusEvent *event) {
    QWidget::focusOutEvent(event);
    update();
}

void FieldView::moveCursor(int rows, int cols) {
    const auto clamp = [](int index) { return std::clamp(index, 0, model::kFieldSize - 1); };
    cursor_ = {clamp(cursor_.row + rows), clamp(cursor_.col + cols)};
    update();
    tellCursor();
}

// Screen readers follow the cursor as the focused cell of the field.
void FieldView::tellCursor() const {
    if (hasFocus()) {
        QAccessibleEvent focus(const_cast<FieldView *>(this), QAccessible::Focus);
        focus.setChild(CellIndex(cursor_));
        QAccessible::updateAccessibility(&focus);
    }
}

} // namespace ui
