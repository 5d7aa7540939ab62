// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// The edge between storage and the file system. Reading or saving opens nothing but a regular
// file (a pipe, a device or a folder is only looked at, so nothing blocks on it), and follows
// links as the system does, with the system's refusals. A save keeps the file's permissions.
// The builds differ: on Linux a save also keeps the file's owner, group, hard links, ACLs,
// extended attributes and flags, and "in use" is another game's lock or another program's
// lease; elsewhere (Qt's save) the file is replaced by a new one with the old one's
// permissions, and "in use" is a file another program will not share.
#pragma once

#include "storage/file_step.h"

#include <QByteArray>
#include <QString>

namespace storage {

// What a path names once the system followed its links. GuardedLink: a link the system does
// not let this player follow (another user's link in a shared folder such as /tmp). Unknown:
// the system would not say (a folder on the way that may not be searched, too many links).
enum class PathKind {
    Missing,
    Regular,
    Directory,
    Pipe,
    Socket,
    Device,
    GuardedLink,
    Other,
    Unknown
};

PathKind KindOf(const QString &path);

// The system's reason for a failure (an errno value), in Russian whatever the locale.
QString FailureReason(int errorNumber);

// What a read or a save came to. OpenFailed: the file was not opened (nor made, for a save);
// Failed: it was, and the read or the write failed.
struct FileResult {
    enum Status { Done, NotRegular, TooLarge, InUse, OpenFailed, Failed } status = OpenFailed;
    // What stood in the way, for every status but Done and TooLarge.
    PathKind kind = PathKind::Unknown; // for NotRegular
    int errorNumber = 0;               // errno's
    QString reason;                    // in words
    QByteArray bytes;                  // read, for Done: at most the bytes asked for
    qint64 size = 0;                   // read: the size the file reports, for TooLarge 0 if none
    bool folderGone = false;           // saved: the folder was deleted (ENOENT)
};

// What to do with a regular file longer than the bytes asked for.
enum class Longer { ReadFirstBytes, Refuse };

// Reads at most maxBytes of the regular file at path. Anything else is not opened at all
// (NotRegular); with Longer::Refuse a file of more than maxBytes is TooLarge.
FileResult ReadRegularFile(const QString &path, qint64 maxBytes, Longer longer,
                           const FileStepHook &hook = {});

// Puts bytes into the file at path, a link's target in the link's place. Where it can, the
// new content is written beside the old file and takes its name when complete; elsewhere (a
// folder that takes no new file, a file a new one could not stand for) the file is rewritten
// in place, its new size reserved first, so that a full disk leaves it whole. OpenFailed,
// NotRegular and InUse leave the path as it was; so does Failed, but where the file was being
// rewritten in place and the system failed after the room was reserved.
FileResult WriteRegularFile(const QString &path, const QByteArray &bytes,
                            const FileStepHook &hook = {});

// The parts every build shares (file_access.cpp).

// Bytes to ask for: one more than allowed tells a file that grew, or reports no size, from one
// that fits.
qint64 BytesToRead(qint64 maxBytes, Longer longer);
// What was read, the size the file reported: Done, or TooLarge where more came than allowed.
FileResult ReadOutcome(QByteArray bytes, qint64 reportedSize, qint64 maxBytes);
// A failed read or save, its reason in words: NotRegular where the path names something else
// than a file (kind), InUse for EBUSY and ETXTBSY. One with neither a kind nor an error number
// is Done.
FileResult Failure(FileResult::Status status, int errorNumber, PathKind kind = PathKind::Unknown);

} // namespace storage
