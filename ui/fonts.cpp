// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
#include "ui/fonts.h"

#include <QStringList>

namespace ui {

void InstallFontSubstitutes() {
    QFont::insertSubstitutions(kSansFamily,
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    // The look-alike of the second, Comic Neue, has no Cyrillic letters: every caption would
    // mix its digits and punctuation with another family's letters, and each mixed font costs
    // a second font engine at start-up. Liberation Sans fits the captions' boxes.
    QFont::insertSubstitutions(kComicFamily,
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
}

QFont WindowFont(const QString &family, int pixelHeight, bool bold) {
    QFont font(family);
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

} // namespace ui
