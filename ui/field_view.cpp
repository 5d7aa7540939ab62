// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
#include "ui/field_view.h"

#include <QMouseEvent>
#include <QPainter>

namespace ui {

FieldView::FieldView(const paint::FieldPicture &picture, QWidget *parent)
    : QWidget(parent), picture_(picture) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void FieldView::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.drawImage(0, 0, picture_.image());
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

} // namespace ui
