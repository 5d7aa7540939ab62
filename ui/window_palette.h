// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// The colours the window was designed with: dark text on light controls and white edit
// fields. The window and its drop-down menus keep them whatever the desktop's theme, since its
// money green background is fixed and a dark theme's light text would vanish on it; message
// boxes and file dialogs, windows of their own, follow the desktop.
#pragma once

#include <QColor>
#include <QIcon>
#include <QPalette>

class QPixmap;
class QWidget;

namespace ui {

inline const QColor kMoneyGreen(192, 220, 192);

// Qt's light palette of the Fusion style, that of a desktop without a theme, with greyed text
// dark enough to read on money green: the drop-down menus' colours.
QPalette LightPalette();

// The same with money green as the window's colour.
QPalette DesignedPalette();

// The button's icon of the glyph. Qt greys a disabled button's glyph by the application's
// colours, the desktop's; here it is greyed as on a light desktop.
QIcon GlyphIcon(const QWidget *button, const QPixmap &glyph);

} // namespace ui
