// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// The edge between storage and the file system. Whatever a path names (a pipe without a
// writer, a device, a link to either, a folder), reading or saving it never blocks and never
// runs without end, nothing but a regular file is opened, and a save never replaces anything
// but a regular file. A save keeps the file's owner, group, mode and hard links.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

namespace storage {

// As many links in a row as Linux follows, and the game with it.
inline constexpr int kMostLinks = 40;

// What a path names once links are followed. LinkLoop: links that lead back to themselves, so
// nothing is there and nothing may be put there. LinkChain: more links in a row than the
// system follows. Unknown: the system would not say (a folder on the way that may not be
// searched); opening it then tells why.
enum class PathKind {
    Missing,
    Regular,
    Directory,
    Pipe,
    Socket,
    Device,
    LinkLoop,
    LinkChain,
    Other,
    Unknown
};

PathKind KindOf(const QString &path);

// "это не обычный файл, а именованный канал" (папка, сокет, устройство, замкнутая цепочка
// ссылок; for LinkChain what the chain is): what the player is told a path is instead of a file.
QString NotAFileReason(PathKind kind);

// The system's reason for a failure, in Russian whatever the locale: the game's own words for
// the errors a file meets, the system's text (systemText) only for any other.
QString FailureReason(int errorNumber, const QString &systemText = {});

// The steps of a read or a save, in their order. Open comes after the path was looked at and
// before what it names is opened; Replace before the new file takes the old one's place.
enum class FileStep { Open, Lock, Read, Reserve, Write, Truncate, Sync, Replace };

// A test's way in between the steps: called before each step, it may change what the path
// names; a result other than 0 is the errno the step then fails with, without being done.
using FileStepHook = std::function<int(FileStep)>;

// The hook's result before the step, 0 without a hook.
inline int RunStep(const FileStepHook &hook, FileStep step) {
    return hook ? hook(step) : 0;
}

struct FileRead {
    enum Status { Read, NotRegular, TooLarge, InUse, OpenFailed, ReadFailed };
    Status status = OpenFailed;
    PathKind kind = PathKind::Unknown; // for NotRegular
    QByteArray bytes;                  // for Read: at most the bytes asked for
    qint64 size = 0;                   // the size the file reports, for TooLarge: 0 if none
    int errorNumber = 0;               // the system's, for OpenFailed and ReadFailed
    QString reason;                    // the same in words (FailureReason)
};

// What to do with a regular file longer than the bytes asked for.
enum class Longer { ReadFirstBytes, Refuse };

// Reads at most maxBytes of the regular file at path. Anything else is not opened at all
// (NotRegular); with Longer::Refuse a file of more than maxBytes is TooLarge. A file that
// another program holds (a lease, or a game rewriting it in place) is tried again once, then
// InUse.
FileRead ReadRegularFile(const QString &path, qint64 maxBytes, Longer longer,
                         const FileStepHook &hook = {});

struct FileWrite {
    enum Status { Written, NotRegular, InUse, CreateFailed, WriteFailed };
    Status status = CreateFailed;
    PathKind kind = PathKind::Unknown; // for NotRegular
    int errorNumber = 0;               // the system's, for CreateFailed and WriteFailed
    bool folderGone = false;           // the folder was deleted (ENOENT)
    QString reason;                    // the same in words (FailureReason, or the folder gone)
};

// Puts bytes into the file at path, a link's target in the link's place (created where the
// link points at nothing yet). Where the folder takes a new file it is written beside the old
// one and replaces it when complete; where the file has other hard links, or an owner or group
// a new file would not get, or the folder takes no new file, the file is rewritten in place,
// its new size reserved first, so that a full disk leaves it whole. CreateFailed and NotRegular
// and InUse leave the path as it was; so does WriteFailed, but where the file was being
// rewritten in place and the system failed after the room was reserved.
FileWrite WriteRegularFile(const QString &path, const QByteArray &bytes,
                           const FileStepHook &hook = {});

} // namespace storage
