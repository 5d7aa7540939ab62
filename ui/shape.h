// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// A filled rectangle with a thin black outline, for the legend and the orientation pictures.
#pragma once

#include "paint/colors.h"

#include <QWidget>

namespace ui {

class Shape : public QWidget {
    Q_OBJECT
public:
    explicit Shape(QWidget *parent) : QWidget(parent) {}

    paint::Color brushColor() const { return brushColor_; }
    void setBrushColor(paint::Color color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    paint::Color brushColor_ = paint::Rgb(255, 255, 255);
};

} // namespace ui
