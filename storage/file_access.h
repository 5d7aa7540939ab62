// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// The edge between storage and the file system. Whatever a path names (a pipe without a
// writer, a device, a link to either, a folder), reading it never blocks and never runs
// without end, and a save never replaces anything but a regular file.
#pragma once

#include <QByteArray>
#include <QString>

namespace storage {

// What a path names once links are followed. LinkLoop: links that lead back to themselves, so
// nothing is there and nothing may be put there. Unknown: the system would not say (a folder
// on the way that may not be searched); opening it then tells why.
enum class PathKind { Missing, Regular, Directory, Pipe, Socket, Device, LinkLoop, Other, Unknown };

PathKind KindOf(const QString &path);

// "это не обычный файл, а именованный канал" (папка, сокет, устройство, замкнутая цепочка
// ссылок): what the player is told a path is instead of a file.
QString NotAFileReason(PathKind kind);

struct FileRead {
    enum Status { Read, NotRegular, TooLarge, OpenFailed, ReadFailed };
    Status status = OpenFailed;
    PathKind kind = PathKind::Unknown; // for NotRegular
    QByteArray bytes;                  // for Read: at most the bytes asked for
    qint64 size = 0;                   // the file's size when opened
    int errorNumber = 0;               // the system's, for OpenFailed and ReadFailed
    QString reason;                    // the system's, in words, for the same
};

// What to do with a regular file longer than the bytes asked for.
enum class Longer { ReadFirstBytes, Refuse };

// Reads at most maxBytes of the regular file at path. Anything else is not opened for
// reading at all (NotRegular); with Longer::Refuse a file of more than maxBytes is TooLarge.
FileRead ReadRegularFile(const QString &path, qint64 maxBytes, Longer longer);

// A save may go to a missing name or a regular file, links followed; anything else it would
// destroy or could block on.
inline bool MaySaveTo(PathKind kind) {
    return kind == PathKind::Missing || kind == PathKind::Regular || kind == PathKind::Unknown;
}

} // namespace storage
