// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
#include "ui/fonts.h"

#include <QStringList>

namespace ui {

void InstallFontSubstitutes() {
    QFont::insertSubstitutions(kSansFamily,
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    // Comic Neue has no Cyrillic letters; they come from the second family, which is
    // narrow enough for the captions' boxes.
    QFont::insertSubstitutions(kComicFamily,
                               {QStringLiteral("Comic Neue"), QStringLiteral("Liberation Sans")});
}

QFont WindowFont(const QString &family, int pixelHeight, bool bold) {
    QFont font(family);
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

} // namespace ui
