// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// The window's two font families, asked for by name and mapped to the closest installed ones.
#pragma once

#include <QFont>
#include <QString>

namespace ui {

inline const QString kSansFamily = QStringLiteral("MS Sans Serif");
inline const QString kComicFamily = QStringLiteral("Comic Sans MS");

// Maps both families to installed look-alikes; calling it again changes nothing.
void InstallFontSubstitutes();

// A font of the family whose characters are pixelHeight pixels high. Text in the sans family
// takes its letters from that family's stand-in alone, also where a font of the sans family's
// name is installed that has no Cyrillic letters.
QFont WindowFont(const QString &family, int pixelHeight, bool bold = false);

} // namespace ui
