// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// Shows a window and leaves the event loop once it has painted for the first time, so that a
// whole process measures start-up: libraries, window, first frame.
#pragma once

#include <QApplication>
#include <QEvent>
#include <QMetaObject>
#include <QWidget>

namespace bench {

class QuitAfterFirstPaint : public QObject {
public:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Paint && !painted_) {
            painted_ = true;
            // Queued, so the paint itself finishes first.
            QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool painted_ = false;
};

inline int ShowUntilFirstPaint(QWidget &window) {
    QuitAfterFirstPaint quit;
    window.installEventFilter(&quit);
    window.show();
    window.activateWindow();
    return QApplication::exec();
}

} // namespace bench
