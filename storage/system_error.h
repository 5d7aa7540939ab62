// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// The number of a failed file call, in errno's terms on every system. Qt reports a failure as
// text only; the number stays where the system left it: in errno, or on Windows, whose file
// calls do not set errno, in GetLastError().
#pragma once

namespace storage {

// Forgets the last failure, so that a call that fails without setting a number reads as 0.
void ClearSystemError();

// The errno value of the last failure since ClearSystemError, 0 when none was set. On Windows
// a missing file or folder reads as ENOENT, a refusal as EACCES, a file another program will
// not share as EBUSY, a write-protected disk as EROFS, a full disk as ENOSPC, and any other
// failure as EIO.
int LastSystemError();

} // namespace storage
