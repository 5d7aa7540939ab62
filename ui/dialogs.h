// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// The modal boxes and file dialogs the window opens. The window reaches them only through
// this interface, so tests can answer them.
#pragma once

#include "ui/message_box.h"

#include <QString>

class QFileDialog;
class QWidget;

namespace ui {

class Dialogs {
public:
    virtual ~Dialogs() = default;

    // The information box with one OK button.
    virtual void showMessage(QWidget *parent, const QString &text) = 0;
    // The box that reports a failed step of a handler.
    virtual void showError(QWidget *parent, const QString &text) = 0;
    // The chosen file's name, or an empty string when the player cancelled.
    virtual QString openFileName(QWidget *parent, const QString &filter) = 0;
    virtual QString saveFileName(QWidget *parent, const QString &filter) = 0;
};

// Qt's own file dialog sizes the columns after the name for short English texts: they are
// widened to the widest text of each in the desktop's language, never narrowed from where the
// player left them, and the dialog with them. A desktop's own dialog is left as it is.
void FitFileDialogColumns(QFileDialog &dialog);

// The real boxes and dialogs.
class QtDialogs : public Dialogs {
public:
    void showMessage(QWidget *parent, const QString &text) override;
    void showError(QWidget *parent, const QString &text) override;
    QString openFileName(QWidget *parent, const QString &filter) override;
    QString saveFileName(QWidget *parent, const QString &filter) override;

private:
    MessageBox box_;
};

} // namespace ui
