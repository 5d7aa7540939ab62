// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// Shows a field picture unscaled and reports mouse presses and releases with their pixel
// positions. Being disabled, it gets no mouse events at all. A press grabs the mouse, so the
// release comes here even when it happens outside, with a position outside the picture.
#pragma once

#include "paint/field_picture.h"

#include <QPoint>
#include <QWidget>

namespace ui {

class FieldView : public QWidget {
    Q_OBJECT
public:
    FieldView(const paint::FieldPicture &picture, QWidget *parent);

signals:
    void pressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint position);
    void released(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint position);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    const paint::FieldPicture &picture_;
};

} // namespace ui
