// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// Shows a window and leaves the event loop once the window is active and has painted all it
// asked for up to then, so that a whole process measures start-up: libraries, window, the work
// its first activation does (the game sets itself up there), the frames that show it.
#pragma once

#include <QApplication>
#include <QEvent>
#include <QMetaObject>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace bench {

class QuitWhenPainted : public QObject {
public:
    explicit QuitWhenPainted(QWidget &window) : window_(window) { window.installEventFilter(this); }

    bool eventFilter(QObject *watched, QEvent *event) override {
        if (watched == &window_ && event->type() == QEvent::WindowActivate && !active_) {
            active_ = true;
            // Queued, so that the window's own handling of the activation comes first.
            QMetaObject::invokeMethod(this, &QuitWhenPainted::afterActivation,
                                      Qt::QueuedConnection);
        }
        if (watched == &window_ && event->type() == QEvent::Paint && !painted_) {
            painted_ = true;
            quitIfDone();
        }
        return QObject::eventFilter(watched, event);
    }

protected:
    bool event(QEvent *event) override {
        if (event->type() == kSettled) {
            settled_ = true;
            quitIfDone();
            return true;
        }
        return QObject::event(event);
    }

private:
    static constexpr auto kSettled = QEvent::Type(QEvent::User + 1);

    // Repaints are requested by low-priority events; one posted now, at the same priority,
    // arrives after those the activation asked for, and so after their paint.
    void afterActivation() {
        QCoreApplication::postEvent(this, new QEvent(kSettled), Qt::LowEventPriority);
    }

    void quitIfDone() {
        if (painted_ && settled_) {
            // Queued, so that a paint in progress finishes first.
            QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        }
    }

    QWidget &window_;
    bool active_ = false;
    bool painted_ = false;
    bool settled_ = false;
};

// A window that never becomes active would keep the loop running for ever.
inline void EndAfterTenSeconds() {
    QTimer::singleShot(10000, [] {
        std::fputs("the window was not activated within 10 s\n", stderr);
        std::exit(1);
    });
}

inline int ShowUntilPainted(QWidget &window) {
    QuitWhenPainted quit(window);
    EndAfterTenSeconds();
    window.show();
    window.activateWindow();
    return QApplication::exec();
}

} // namespace bench
