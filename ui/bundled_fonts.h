// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// Fonts the program brings along where the system may lack the window's look-alikes.
#pragma once

namespace ui {

// Makes the bundled fonts known to the application; where there are none (the Linux build,
// whose system has the look-alikes) it does nothing. Needs a QGuiApplication; calling it again
// adds nothing.
void AddBundledFonts();

} // namespace ui
