// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// Files as tests read and write them around the game.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>

// The bytes of a regular file (through a link too); empty for anything else, which is never
// opened, so that a pipe cannot block the test.
inline QByteArray FileBytes(const QString &name) {
    if (!QFileInfo(name).isFile()) {
        return {};
    }
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Whether the file now holds exactly these bytes.
inline bool WriteFile(const QString &name, const QByteArray &bytes) {
    QFile file(name);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
