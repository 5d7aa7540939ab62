// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// What screen readers shall say at once: the shots of a turn. Orca speaks no changed name of a
// table cell, and with Qt 6.4 no changed name or description at all (Qt sends the object where
// Orca expects the text); it speaks a notification that shows. So the window holds an empty
// widget of no size, seen by readers alone, whose name is the latest news and which tells them
// it shows each time the news changes.
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

class QAccessibleInterface;

namespace ui {

class Announcement : public QWidget {
    Q_OBJECT
public:
    explicit Announcement(QWidget *parent);
};

// The sentences, less the empty ones, joined, become the window's news; readers speak them.
// Nothing happens when every sentence is empty. The window's Announcement is made on first use.
void Announce(QWidget *window, const QStringList &sentences);

// An accessibility factory: the notification of an Announcement, else none.
QAccessibleInterface *AnnouncementAccessibleFactory(const QString &className, QObject *object);

} // namespace ui
