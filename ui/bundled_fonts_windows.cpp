// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// Windows has neither Liberation Sans nor DejaVu Sans, and a Windows (or Wine) without the
// window's own two families would draw its captions in whatever serif it falls back to. The
// program carries Liberation Sans, regular and bold, so that it looks as on Linux.
#include "ui/bundled_fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace ui {

void AddBundledFonts() {
    static const bool added = [] {
        for (const char *face : {"Regular", "Bold"}) {
            const QString file =
                QStringLiteral(":/krambol/fonts/LiberationSans-%1.ttf").arg(QLatin1String(face));
            QFontDatabase::addApplicationFont(file);
        }
        return true;
    }();
    (void)added;
}

} // namespace ui
