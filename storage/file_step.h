// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// A test's way in between the steps of a file's read or save (file_access.h), which the
// callers of storage pass on without needing anything else of the file edge.
#pragma once

#include <functional>

namespace storage {

// In their order. Open comes after the path was looked at and before what it names is opened;
// Rename before the new file takes the old one's name.
enum class FileStep { Open, Lock, Read, Reserve, Write, Truncate, Sync, Rename };

// Called before each step: it may change what the path names, or wait; a result other than 0
// is the errno the step then fails with, not taken.
using FileStepHook = std::function<int(FileStep)>;

inline int RunStep(const FileStepHook &hook, FileStep step) {
    return hook ? hook(step) : 0;
}

} // namespace storage
