// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
#include "ui/bundled_fonts.h"

namespace ui {

void AddBundledFonts() {}

} // namespace ui
