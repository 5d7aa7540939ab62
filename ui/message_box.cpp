// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
#include "ui/message_box.h"

#include <QApplication>
#include <QLabel>
#include <QStyle>

#include <algorithm>
#include <memory>

namespace ui {

namespace {

// Room for the title beside the title bar's icon and its three buttons, each about as wide as
// the bar is high, where Qt draws the bar itself: on Wayland, where a compositor such as Weston
// leaves the decorations to the program and a box as wide as its text cuts the title. Under X
// the window manager's bar has room for it.
int TitleRoom(const QMessageBox &box) {
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        return 0;
    }
    const int bar = box.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &box);
    const QFont title = QApplication::font("QMdiSubWindowTitleBar");
    return QFontMetrics(title).horizontalAdvance(box.windowTitle()) + 5 * std::max(bar, 24);
}

} // namespace

QMessageBox *NewBox(QWidget *parent) {
    auto *box = new QMessageBox(QMessageBox::NoIcon, QApplication::applicationDisplayName(),
                                QString(), QMessageBox::Ok, parent);
    box->setTextFormat(Qt::PlainText); // a player's name is shown as typed
    // The box lays itself out anew with each icon; its text's label stays, and holds the room.
    if (auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"))) {
        label->setMinimumWidth(TitleRoom(*box));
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
