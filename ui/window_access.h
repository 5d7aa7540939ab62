// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// The window for the keyboard and for screen readers, the focus policy in one place: the order
// Tab follows, where the focus goes when a handler takes it away, names for the controls that
// show no text, focus rings that stand out on money green, and the placement controls under
// the settings panel hidden while it covers them.
#pragma once

#include "ui/Unit1_form.h"

#include <functional>

namespace ui {

// Once, after setupUi: Tab follows the order the form builds the controls in, except down the
// settings panel, where it goes as the panel shows (the check box, the strategies, the name, OK).
void PrepareForKeyboardAndReaders(Ui_fmBattle &form);

// Whether the player sees the control: shown, enabled, and no panel over the middle of it.
bool ShownToPlayer(const QWidget *control);

// After every handler. The focus goes to a control the player sees: the name field in the
// settings phase, else the next one (`tab`, the window's Tab step). Where there is none, the
// keys go to the window: a control just hidden would still take Enter, Space and typing. While
// the keyboard is in use, a handler that took the focus from its control gives it to where the
// next keys are wanted: the field that takes shots or ships, or "Играть" once the fleet is
// placed. With the mouse alone the focus shows nowhere but in the name field, and stays where
// Qt leaves it. The menu bar, which has the focus while the keyboard works the menu, would give
// it back to the control that had it before, which may be gone.
void GiveFocusAfterHandler(const Ui_fmBattle &form, const QWidget *before,
                           const std::function<bool(bool)> &tab);

// Tab and Shift+Tab, and Qt when it moves the focus off a control being hidden, pass over the
// controls the player cannot see (those under a panel: Panel3 under pnSet). `step` is Qt's own
// step of the window; the return is whether the focus reached a control the player sees.
bool StepFocusToShown(const Ui_fmBattle &form, bool next, const std::function<bool(bool)> &step);

// Tab enters each group of radio buttons at its selected button, or at its first enabled one
// when the selected one is disabled.
void PointTabAtChosenRadios(const Ui_fmBattle &form);

} // namespace ui
