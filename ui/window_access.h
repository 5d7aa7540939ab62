// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// The window for the keyboard and for screen readers: the order Tab follows, names for the
// controls that show no text, a focus ring that stands out on the orientation buttons, and
// the placement controls under the settings panel hidden while it covers them.
#pragma once

#include "ui/Unit1_form.h"

namespace ui {

// Once, after setupUi.
void PrepareForKeyboardAndReaders(Ui_fmBattle &form);

// Tab enters each group of radio buttons at its selected button, or at its first enabled one
// when the selected one is disabled.
void PointTabAtChosenRadios(const Ui_fmBattle &form);

} // namespace ui
