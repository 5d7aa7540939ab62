// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
#include "ui/Unit2.h"

#include <QPalette>

namespace ui {

// Names, titles and places the widget, then makes its window background the palette's button
// colour, changed in a copy that is set back.
TForm2::TForm2(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Form2"));
    setGeometry(192, 107, 696, 480);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, colours.color(QPalette::Button));
    setPalette(colours);
}

} // namespace ui
