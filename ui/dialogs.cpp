// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
#include "ui/dialogs.h"

#include <QDateTime>
#include <QFileDialog>
#include <QHeaderView>
#include <QLocale>
#include <QMimeDatabase>
#include <QStyle>
#include <QTreeView>

#include <algorithm>
#include <initializer_list>

namespace ui {

namespace {

// The widest text of each column after the name, from where the dialog takes them: sizes and
// dates in the desktop's language, the file types' descriptions from the MIME database.
QStringList WidestColumnTexts() {
    const QLocale locale = QLocale::system();
    const QMimeDatabase types;
    QString type;
    for (const char *name :
         {"text/plain", "inode/directory", "application/x-zerosize", "application/octet-stream"}) {
        const QString comment = types.mimeTypeForName(QString::fromLatin1(name)).comment();
        type = comment.size() > type.size() ? comment : type;
    }
    const QDateTime late(QDate(2026, 12, 28), QTime(23, 58, 58));
    return {locale.formattedDataSize(1023 * 1024 + 1023), type,
            locale.toString(late, QLocale::ShortFormat)};
}

} // namespace

void FitFileDialogColumns(QFileDialog &dialog) {
    auto *view = dialog.findChild<QTreeView *>();
    if (view == nullptr) {
        return; // the desktop's own dialog
    }
    QHeaderView *header = view->header();
    const QFontMetrics metrics(view->font());
    // Room for the text as the view draws it: its margins on both sides and the sort arrow's.
    const int margins =
        2 * view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) +
        view->style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, header) + 8;
    const QStringList texts = WidestColumnTexts();
    int growth = 0;
    for (int section = 1; section <= texts.size() && section < header->count(); ++section) {
        const int wanted = metrics.horizontalAdvance(texts[section - 1]) + margins;
        if (header->sectionSize(section) < wanted) {
            growth += wanted - header->sectionSize(section);
            header->resizeSection(section, wanted);
        }
    }
    dialog.resize(dialog.width() + growth, dialog.height());
}

namespace {

// No title, no initial folder, no default extension: a name is used as typed.
QString AskFileName(QWidget *parent, const QString &filter, QFileDialog::AcceptMode mode) {
    QFileDialog dialog(parent);
    dialog.setNameFilter(filter);
    dialog.setAcceptMode(mode);
    // The open dialog takes any name too; reading a missing file then reports the error.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    FitFileDialogColumns(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().constFirst();
}

} // namespace

void QtDialogs::showMessage(QWidget *parent, const QString &text) {
    box_.exec(parent, QMessageBox::NoIcon, text);
}

void QtDialogs::showError(QWidget *parent, const QString &text) {
    box_.exec(parent, QMessageBox::Critical, text);
}

QString QtDialogs::openFileName(QWidget *parent, const QString &filter) {
    return AskFileName(parent, filter, QFileDialog::AcceptOpen);
}

QString QtDialogs::saveFileName(QWidget *parent, const QString &filter) {
    return AskFileName(parent, filter, QFileDialog::AcceptSave);
}

} // namespace ui
