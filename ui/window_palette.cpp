// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
#include "ui/window_palette.h"

#include <QPixmap>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>

namespace ui {

// Builds palettes from fixed colours instead of the application's, so the results do not vary with
// the desktop theme. LightPalette is the base of the other two functions: DesignedPalette changes
// one role of it, and GlyphIcon hands it to the style to draw the greyed picture. Each call builds
// a new palette.
QPalette LightPalette() {
    const QColor background(239, 239, 239);
    const QColor disabledFrame(190, 190, 190);
    // Greyed, but still 3.4 : 1 against money green (and 4.3 : 1 on a button): Fusion's own
    // (190, 190, 190) was 1.3 : 1, hard to read at all.
    const QColor disabledText(112, 112, 112);
    // The arguments are, in order, window text, button, light, dark, mid, text, bright text, base
    // and window; they fill the active, inactive and disabled groups alike.
    QPalette colours(Qt::black, background, Qt::white, QColor(159, 159, 159), QColor(184, 184, 184),
                     Qt::black, Qt::white, Qt::white, background);
    colours.setColor(QPalette::Midlight, QColor(202, 202, 202));
    colours.setColor(QPalette::Shadow, QColor(118, 118, 118));
    colours.setColor(QPalette::Highlight, QColor(48, 140, 198));
    colours.setColor(QPalette::HighlightedText, Qt::white);
    colours.setColor(QPalette::Link, Qt::blue);
    colours.setColor(QPalette::LinkVisited, Qt::magenta);
    colours.setColor(QPalette::AlternateBase, QColor(247, 247, 247));
    colours.setColor(QPalette::NoRole, Qt::black);
    colours.setColor(QPalette::ToolTipBase, QColor(255, 255, 220));
    colours.setColor(QPalette::ToolTipText, Qt::black);
    // Half-transparent black, which comes out as a middle grey of about 127 on a white field.
    colours.setColor(QPalette::PlaceholderText, QColor(0, 0, 0, 128));
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        colours.setColor(QPalette::Disabled, role, disabledText);
    }
    // The Disabled entries must come after the calls without a group, which write all groups: set
    // earlier, the disabled shadow of 177 would be overwritten by 118.
    colours.setColor(QPalette::Disabled, QPalette::Dark, disabledFrame);
    colours.setColor(QPalette::Disabled, QPalette::Base, background);
    colours.setColor(QPalette::Disabled, QPalette::Shadow, QColor(177, 177, 177));
    colours.setColor(QPalette::Disabled, QPalette::Highlight, QColor(145, 145, 145));
    return colours;
}

QPalette DesignedPalette() {
    QPalette colours = LightPalette();
    // Set for all groups, so the background stays green when the window is inactive or disabled;
    // buttons and edit fields keep their light colours.
    colours.setColor(QPalette::Window, kMoneyGreen);
    return colours;
}

QIcon GlyphIcon(const QWidget *button, const QPixmap &glyph) {
    QIcon icon(glyph);
    // Without a glyph there is nothing to grey, so the empty icon is returned as it is.
    if (glyph.isNull()) {
        return icon;
    }
    // Greyed from the glyph at the size the button shows, as Qt would do it.
    const QPixmap shown = icon.pixmap(button->style()->pixelMetric(QStyle::PM_ButtonIconSize));
    QStyleOption option;
    option.palette = LightPalette();
    // A picture stored for the Disabled mode keeps QIcon from generating its own; the normal one
    // stays as given.
    icon.addPixmap(button->style()->generatedIconPixmap(QIcon::Disabled, shown, &option),
                   QIcon::Disabled);
    return icon;
}

} // namespace ui
