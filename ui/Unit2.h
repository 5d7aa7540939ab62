// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// The program's second form: an empty window that is created with the main window and never
// shown.
#pragma once

#include <QWidget>

namespace ui {

class TForm2 : public QWidget {
    Q_OBJECT
public:
    explicit TForm2(QWidget *parent = nullptr);
};

} // namespace ui
