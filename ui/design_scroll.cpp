// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
#include "ui/design_scroll.h"

#include <QScrollArea>

namespace ui {

QScrollArea *ScrollingDesign(QWidget *parent, QWidget *client) {
    auto *area = new QScrollArea(parent);
    area->setObjectName(QStringLiteral("designScroll"));
    area->setFrameShape(QFrame::NoFrame);
    // Not a Tab stop of its own: the focus goes from control to control as without it.
    area->setFocusPolicy(Qt::NoFocus);
    // The client takes all the room there is, down to the design's size.
    area->setWidgetResizable(true);
    area->setWidget(client);
    return area;
}

} // namespace ui
