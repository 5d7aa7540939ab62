// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
#include "ui/message_box.h"

#include <QApplication>
#include <QGridLayout>
#include <QSpacerItem>
#include <QStyle>

#include <algorithm>
#include <memory>

namespace ui {

namespace {

// Room for the title beside the title bar's icon and its three buttons, each about as wide
// as the bar is high, wherever the desktop or Qt itself draws the bar.
int TitleRoom(const QMessageBox &box) {
    const int bar = box.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &box);
    const QFont title = QApplication::font("QMdiSubWindowTitleBar");
    return QFontMetrics(title).horizontalAdvance(box.windowTitle()) + 5 * std::max(bar, 24);
}

} // namespace

QMessageBox *NewBox(QWidget *parent) {
    auto *box = new QMessageBox(QMessageBox::NoIcon, QApplication::applicationDisplayName(),
                                QString(), QMessageBox::Ok, parent);
    box->setTextFormat(Qt::PlainText); // a player's name is shown as typed
    if (auto *grid = qobject_cast<QGridLayout *>(box->layout())) {
        grid->addItem(new QSpacerItem(TitleRoom(*box), 0), grid->rowCount(), 0, 1,
                      grid->columnCount());
    }
    return box;
}

void MessageBox::exec(QWidget *parent, QMessageBox::Icon icon, const QString &text) {
    std::unique_ptr<QMessageBox> own;
    QMessageBox *box = box_;
    if (box == nullptr || box->parentWidget() != parent || box->isVisible() ||
        parent == nullptr) {
        box = NewBox(parent);
        if (box_ == nullptr && parent != nullptr) {
            box_ = box; // the window keeps it
        } else {
            own.reset(box);
        }
    }
    if (box->icon() != icon) {
        box->setIcon(icon);
    }
    box->setText(text);
    box->exec();
}

} // namespace ui
