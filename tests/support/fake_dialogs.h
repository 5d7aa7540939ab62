// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// Boxes and file dialogs answered by the test: boxes are recorded, file dialogs return the
// names queued in fileAnswers (an empty name, or none queued, is a cancel).
#pragma once

#include "ui/dialogs.h"

#include <QStringList>

#include <functional>

class FakeDialogs : public ui::Dialogs {
public:
    QStringList messages;
    QStringList errors;
    QStringList filters; // of every file dialog shown, in order
    QStringList fileAnswers;
    std::function<void()> onMessage; // runs while the message box would be open

    void showMessage(QWidget *, const QString &text) override {
        messages << text;
        if (onMessage) {
            onMessage();
        }
    }
    void showError(QWidget *, const QString &text) override { errors << text; }
    QString openFileName(QWidget *, const QString &filter) override { return answer(filter); }
    QString saveFileName(QWidget *, const QString &filter) override { return answer(filter); }

private:
    QString answer(const QString &filter) {
        filters << filter;
        return fileAnswers.isEmpty() ? QString() : fileAnswers.takeFirst();
    }
};
