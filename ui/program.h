// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// The program: what main does, kept here so that the start-up benchmark runs the same steps.
#pragma once

#include <functional>

class QWidget;

namespace ui {

// Creates the application and sets it up, creates the main window and the second form that is
// never shown, shows the main window with the focus and runs the message loop until the window
// closes; returns the loop's exit code. argc and argv are main's. beforeShow, when given, gets
// the main window just before it is shown (a measurement watches it from there).
int RunGame(int &argc, char **argv, const std::function<void(QWidget &fmBattle)> &beforeShow = {});

} // namespace ui
