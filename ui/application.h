// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// What the program entry sets on the application before it creates a window.
#pragma once

class QApplication;

namespace ui {

// The title "Крамбол", the game's icon (data/krambol.png), and Qt's own Russian texts, so that file
// dialogs and the buttons of message boxes speak the game's language. A write beyond a file size
// limit fails instead of ending the process. Under glibc, large blocks are always given back
// once freed, so that memory stays flat over an evening of games.
void PrepareApplication(QApplication &app);

} // namespace ui
