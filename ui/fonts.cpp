// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
#include "ui/fonts.h"

#include "ui/bundled_fonts.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>

namespace ui {

void InstallFontSubstitutes() {
    AddBundledFonts(); // the look-alikes, where the system has none of them
    QFont::insertSubstitutions(kSansFamily,
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    // The look-alike of the second, Comic Neue, has no Cyrillic letters: every caption would
    // mix its digits and punctuation with another family's letters, and each mixed font costs
    // a second font engine at start-up. Liberation Sans fits the captions' boxes.
    QFont::insertSubstitutions(kComicFamily,
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
}

namespace {

// A font of the sans family's own name without Cyrillic letters (Wine's, or that of a Windows in
// a Western language) would draw every caption as boxes: the captions take the first installed
// stand-in instead, on Windows the bundled one. Its letters are what counts: Wine's claims the
// Cyrillic code page and has none of its letters. Where there is no font of that name, the
// stand-ins take its place anyway.
QString SansCaptionFamily() {
    if (!QFontDatabase::hasFamily(kSansFamily)) {
        return kSansFamily;
    }
    QFont named(kSansFamily);
    named.setStyleStrategy(QFont::NoFontMerging);
    if (QFontMetrics(named).inFont(QChar(u'Д'))) {
        return kSansFamily;
    }
    for (const QString &standIn : QFont::substitutes(kSansFamily)) {
        if (QFontDatabase::hasFamily(standIn)) {
            return standIn;
        }
    }
    return kSansFamily;
}

} // namespace

QFont WindowFont(const QString &family, int pixelHeight, bool bold) {
    QFont font(family == kSansFamily ? SansCaptionFamily() : family);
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
