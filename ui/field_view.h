// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// Shows a field picture unscaled and reports mouse presses and releases with their pixel
// positions. Being disabled, it gets no mouse events at all. A press grabs the mouse, so the
// release comes here even when it happens outside, with a position outside the picture.
//
// Tab reaches the field; its arrow keys move a cell cursor, and Space or Enter is a press
// and release on the cursor's cell. The cursor is drawn over the picture, never into it, and
// only while the field has the focus and the keyboard is in use in the window (as Qt's focus
// rings): with the mouse alone the field looks as without it. While no cursor shows, an arrow
// key only shows it, and Space and Enter go to the window, where Enter presses the OK button on
// show.
#pragma once

#include "paint/field_picture.h"
#include "paint/geometry.h"

#include <QPoint>
#include <QWidget>

namespace ui {

class FieldView : public QWidget {
    Q_OBJECT
public:
    FieldView(const paint::FieldPicture &picture, QWidget *parent);

    const paint::FieldPicture &picture() const { return picture_; }
    paint::Cell cursorCell() const { return cursor_; }
    // The cursor is drawn: the field has the focus and the keyboard is in use.
    bool cursorShown() const;
    // Back to А1, as at the start of a game.
    void restartCursor();

signals:
    void pressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint position);
    void released(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint position);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void moveCursor(int rows, int cols);
    void tellCursor() const;

    const paint::FieldPicture &picture_;
    paint::Cell cursor_{0, 0};
};

} // namespace ui
