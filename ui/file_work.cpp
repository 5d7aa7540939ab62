// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
#include "ui/file_work.h"

#include "storage/errors.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>

#include <thread>

namespace ui {

namespace {

// Longer than a sleeping disk takes to spin up for a file of 800 bytes; a network mount that
// has gone takes for ever.
constexpr int kPatienceMs = 10000;

// The player's input while a call runs: dropped, not kept for later.
class InputEater : public QObject {
public:
    InputEater() { QCoreApplication::instance()->installEventFilter(this); }
    ~InputEater() override { QCoreApplication::instance()->removeEventFilter(this); }
    InputEater(const InputEater &) = delete;
    InputEater &operator=(const InputEater &) = delete;

protected:
    bool eventFilter(QObject *, QEvent *event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
            return true;
        default:
            return false;
        }
    }
};

// One call, known to the window's thread only.
struct Call {
    bool done = false;
    bool runOut = false;
    QPointer<QEventLoop> loop; // while the window waits for it
};

} // namespace

FileWork::FileWork()
    : patience_([](QObject &call, std::function<void()> runOut) {
          // A timer of the call's own, gone with it: a call that comes back in time leaves
          // nothing waiting behind.
          auto *timer = new QTimer(&call);
          timer->setSingleShot(true);
          QObject::connect(timer, &QTimer::timeout, &call, std::move(runOut));
          timer->start(kPatienceMs);
      }),
      busy_(std::make_shared<QSet<QString>>()) {}

void FileWork::wait(const QString &fileName, std::function<void()> job) {
    const auto notAnswering = [&] {
        return storage::IoError(QStringLiteral("Файл «%1» не отвечает.")
                                    .arg(QDir::toNativeSeparators(fileName))
                                    .toStdString());
    };
    if (busy_->contains(fileName)) {
        throw notAnswering();
    }
    const auto call = std::make_shared<Call>();
    std::thread([job = std::move(job), call, busy = busy_, fileName] {
        job();
        QCoreApplication *const app = QCoreApplication::instance();
        if (app == nullptr) {
            return; // the game ended while the call ran
        }
        QMetaObject::invokeMethod(
            app,
            [call, busy, fileName] {
                call->done = true;
                busy->remove(fileName);
                if (call->loop) {
                    call->loop->quit();
                }
            },
            Qt::QueuedConnection);
    }).detach();
    busy_->insert(fileName); // taken off in the window's thread, so never before this
    QEventLoop loop;
    call->loop = &loop;
    patience_(loop, [call] {
        call->runOut = true;
        if (call->loop) {
            call->loop->quit();
        }
    });
    if (!call->runOut) {
        const InputEater eater;
        loop.exec();
    }
    call->loop = nullptr;
    if (!call->done) { // it ran out of patience, or the game is ending
        throw notAnswering();
    }
}

} // namespace ui
