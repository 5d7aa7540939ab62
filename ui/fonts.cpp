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
    // The sans family shows only the window's own captions, whose letters its stand-ins have;
    // told not to borrow letters from other fonts, Qt does not build the list of fonts to
    // borrow from for each of its sizes and scripts at start-up. The comic family also shows
    // the player's name, which may hold any letter, and keeps borrowing. Windows (menus,
    // message boxes, file dialogs) do not take the window's font.
    if (family == kSansFamily) {
        font.setStyleStrategy(QFont::NoFontMerging);
    }
    return font;
}

} // namespace ui
