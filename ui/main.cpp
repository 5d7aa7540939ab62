// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// The program entry: the main window, the second form that is never shown, the message loop
// (ui/program.cpp).
#include "ui/program.h"

int main(int argc, char *argv[]) {
    return ui::RunGame(argc, argv);
}
