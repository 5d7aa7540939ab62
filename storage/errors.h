// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// What storage throws; the window shows what() in its error box.
#pragma once

#include <stdexcept>
#include <string>

namespace storage {

// A file could not be read or written. what() is UTF-8.
class IoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A layout text that is no legal fleet. what() is UTF-8.
class LayoutError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace storage
