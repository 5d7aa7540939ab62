// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
#include "ui/dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

namespace ui {

namespace {

void ShowBox(QWidget *parent, QMessageBox::Icon icon, const QString &text) {
    QMessageBox box(icon, QApplication::applicationDisplayName(), text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText); // a player's name is shown as typed
    box.exec();
}

// No title, no initial folder, no default extension: a name is used as typed.
QString AskFileName(QWidget *parent, const QString &filter, QFileDialog::AcceptMode mode) {
    QFileDialog dialog(parent);
    dialog.setNameFilter(filter);
    dialog.setAcceptMode(mode);
    // The open dialog takes any name too; reading a missing file then reports the error.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().constFirst();
}

} // namespace

void QtDialogs::showMessage(QWidget *parent, const QString &text) {
    ShowBox(parent, QMessageBox::NoIcon, text);
}

void QtDialogs::showError(QWidget *parent, const QString &text) {
    ShowBox(parent, QMessageBox::Critical, text);
}

QString QtDialogs::openFileName(QWidget *parent, const QString &filter) {
    return AskFileName(parent, filter, QFileDialog::AcceptOpen);
}

QString QtDialogs::saveFileName(QWidget *parent, const QString &filter) {
    return AskFileName(parent, filter, QFileDialog::AcceptSave);
}

} // namespace ui
