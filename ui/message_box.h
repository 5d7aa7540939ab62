// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// The window's information and error boxes: one box, kept for the whole run and shown again
// with each text. A new box each time draws its icon anew and leaves memory behind with every
// game. The box is modal, opens centred on its window, is never narrower than its title needs
// beside the title bar's buttons where Qt draws them (Wayland), and OK (Enter) closes it.
#pragma once

#include <QMessageBox>
#include <QPointer>
#include <QString>

class QWidget;

namespace ui {

class MessageBox {
public:
    // Shows the text until the player closes the box. A box asked for while the kept one is
    // open is a box of its own.
    void exec(QWidget *parent, QMessageBox::Icon icon, const QString &text);

private:
    QPointer<QMessageBox> box_; // owned by its parent window
};

// A new box with the application's title, its text shown as given.
QMessageBox *NewBox(QWidget *parent);

} // namespace ui
