// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// File work off the window's thread, so that a slow or hung file system never freezes the
// window: while a call runs, the window paints and can be moved and closed, and takes no input.
#pragma once

#include "storage/file_step.h"

#include <QSet>
#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <utility>

class QObject;

namespace ui {

class FileWork {
public:
    // Told, when a call starts, what to call once it has run too long: the game's own waits
    // ten seconds; a test calls it when it likes. The call's object lives while the window
    // waits for the call, and takes with it what the patience made on it.
    using Patience = std::function<void(QObject &call, std::function<void()> runOut)>;

    FileWork();

    // Runs work on a copy of value on a thread of its own, handing it the steps' hook. When it
    // comes back in time, value takes the copy (also where the work threw), and what the work
    // threw is thrown. When it does not, IoError "Файл «fileName» не отвечает." is thrown,
    // value stays as it was, and the work goes on alone, its result dropped; until it comes
    // back, a call on the same file is refused the same way.
    template <typename Value>
    void run(const QString &fileName, Value &value,
             std::function<void(Value &, const storage::FileStepHook &)> work) {
        auto copy = std::make_shared<Value>(value);
        auto thrown = std::make_shared<std::exception_ptr>();
        wait(fileName, [copy, thrown, work = std::move(work), hook = hook_] {
            try {
                work(*copy, hook);
            } catch (...) {
                *thrown = std::current_exception();
            }
        });
        value = *copy;
        if (*thrown) {
            std::rethrow_exception(*thrown);
        }
    }

    // For tests: what decides that a call has run too long, and a hook on the calls' steps.
    void setPatience(Patience patience) { patience_ = std::move(patience); }
    void setStepHook(storage::FileStepHook hook) { hook_ = std::move(hook); }
    // Whether a call on the file has not come back yet.
    bool busy(const QString &fileName) const { return busy_->contains(fileName); }

private:
    void wait(const QString &fileName, std::function<void()> job);

    Patience patience_;
    storage::FileStepHook hook_;
    std::shared_ptr<QSet<QString>> busy_; // files whose call has not come back
};

} // namespace ui
