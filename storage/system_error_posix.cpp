// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
#include "storage/system_error.h"

#include <cerrno>

namespace storage {

void ClearSystemError() {
    errno = 0;
}

int LastSystemError() {
    return errno;
}

} // namespace storage
