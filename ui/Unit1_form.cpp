// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
#include "ui/Unit1_form.h"

#include "paint/colors.h"
#include "paint/field_picture.h"
#include "paint/geometry.h"
#include "ui/design_scroll.h"
#include "ui/field_view.h"
#include "ui/fonts.h"
#include "ui/shape.h"
#include "ui/window_palette.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QScrollArea>
#include <QRadioButton>
#include <QStyleOption>

#include <algorithm>
#include <optional>

namespace ui {

namespace {

enum class Bevel { None, Raised, Lowered };

template <typename Widget> Widget *Make(QWidget *parent, const char *name, const QRect &geometry) {
    auto *widget = new Widget(parent);
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(geometry);
    return widget;
}

// A panel paints its own background, so it hides whatever lies under it.
QFrame *MakePanel(QWidget *parent, const char *name, const QRect &geometry, Bevel bevel,
                  const QColor &colour = kMoneyGreen) {
    auto *panel = Make<QFrame>(parent, name, geometry);
    if (bevel != Bevel::None) {
        panel->setFrameStyle(QFrame::Panel |
                             (bevel == Bevel::Raised ? QFrame::Raised : QFrame::Sunken));
        panel->setLineWidth(1);
    }
    QPalette colours = panel->palette();
    colours.setColor(QPalette::Window, colour);
    panel->setPalette(colours);
    panel->setAutoFillBackground(true);
    return panel;
}

QLabel *MakeLabel(QWidget *parent, const char *name, const QRect &geometry, const QString &text,
                  const QFont &font) {
    auto *label = Make<QLabel>(parent, name, geometry);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setFont(font);
    return label;
}

QRadioButton *MakeRadio(QWidget *parent, const char *name, const QRect &geometry,
                        const QString &text = {}) {
    auto *button = Make<QRadioButton>(parent, name, geometry);
    button->setText(text);
    if (!text.isEmpty()) {
        button->setFont(WindowFont(kSansFamily, 13));
    }
    return button;
}

// Every button takes Enter while it has the focus; without focus on a button, Enter goes to
// the visible OK button (the window's keyPressEvent). A button made without a glyph gets it
// later.
QPushButton *MakeButton(QWidget *parent, const char *name, const QRect &geometry,
                        const QString &text, std::optional<QStyle::StandardPixmap> glyph) {
    auto *button = Make<QPushButton>(parent, name, geometry);
    button->setText(text);
    if (glyph) {
        button->setIcon(GlyphIcon(button, Glyph(button, *glyph)));
    }
    button->setAutoDefault(true);
    return button;
}

// A line edit lays its text out at once whenever it is made or given a font or a text. Made in
// the application's font, which the window shows nowhere, it would load that font, and given
// its text before its font, a second engine for the same letters. So it is made while the
// application's font is its parent's (that font alone is swapped, and back at once: no widget
// hears of it), and takes its font before its text.
QLineEdit *MakeLineEdit(QWidget *parent, const char *name, const QRect &geometry,
                        const QString &text, const QFont &font) {
    const QFont applicationFont = QGuiApplication::font();
    QGuiApplication::setFont(parent->font());
    auto *edit = Make<QLineEdit>(parent, name, geometry);
    QGuiApplication::setFont(applicationFont);
    edit->setFont(font);
    edit->setText(text);
    return edit;
}

// Fusion shades the inside of a group frame a little darker than the panel it stands on; here
// the inside shows the panel's money green, and the border stays as Fusion draws it.
class GroupFrameStyle : public QProxyStyle {
public:
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override {
        const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option);
        if (element != PE_FrameGroupBox || frame == nullptr || option->rect.isEmpty()) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        // The frame as Fusion draws it over the panel's colour, then its shaded inside, all
        // one colour (that of the middle pixel), in the panel's colour again.
        const QColor panel = option->palette.color(QPalette::Window);
        const qreal ratio = painter->device()->devicePixelRatioF();
        QImage picture(option->rect.size() * ratio, QImage::Format_RGB32);
        picture.setDevicePixelRatio(ratio);
        picture.fill(panel);
        QStyleOptionFrame atOrigin(*frame);
        atOrigin.rect.moveTo(0, 0);
        QPainter framePainter(&picture);
        framePainter.setRenderHints(painter->renderHints()); // a widget's painter smoothes
        QProxyStyle::drawPrimitive(element, &atOrigin, &framePainter, widget);
        framePainter.end();
        const QRgb shaded = reinterpret_cast<const QRgb *>(
            picture.constScanLine(picture.height() / 2))[picture.width() / 2];
        for (int y = 0; y < picture.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
            std::replace(line, line + picture.width(), shaded, panel.rgb());
        }
        painter->drawImage(option->rect.topLeft(), picture);
    }
};

QGroupBox *MakeGroupFrame(QWidget *parent, const char *name, const QRect &geometry) {
    auto *frame = Make<QGroupBox>(parent, name, geometry);
    auto *style = new GroupFrameStyle;
    style->setParent(parent->window()); // a widget does not own its style
    frame->setStyle(style);
    return frame;
}

Shape *MakeShape(QWidget *parent, const char *name, const QRect &geometry, paint::Color fill) {
    auto *shape = Make<Shape>(parent, name, geometry);
    shape->setBrushColor(fill);
    return shape;
}

FieldView *MakeField(QWidget *parent, const char *name, const QRect &geometry,
                     const paint::FieldPicture &picture) {
    auto *field = new FieldView(picture, parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setGeometry(geometry);
    return field;
}

void SetUpPlacementPanel(Ui_fmBattle &form) {
    form.Panel3 = MakePanel(form.pnFields, "Panel3", {240, 16, 217, 361}, Bevel::Raised);
    form.Label1 = MakeLabel(form.Panel3, "Label1", {32, 32, 155, 23},
                            QStringLiteral("Разместить корабль:"), WindowFont(kComicFamily, 16));
    form.RadioGroup1 = MakeGroupFrame(form.Panel3, "RadioGroup1", {16, 64, 185, 289});
    form.rb4 = MakeRadio(form.Panel3, "rb4", {32, 96, 145, 17}, QStringLiteral("Четырехпалубный"));
    form.rb4->setChecked(true);
    form.rb3 = MakeRadio(form.Panel3, "rb3", {32, 136, 129, 17}, QStringLiteral("Трехпалубный"));
    form.rb2 = MakeRadio(form.Panel3, "rb2", {32, 176, 113, 17}, QStringLiteral("Двухпалубный"));
    form.rb1 = MakeRadio(form.Panel3, "rb1", {32, 216, 121, 17}, QStringLiteral("Однопалубный"));
    // Radio buttons without a group of their own count every radio button below their parent
    // as theirs, rbV and rbG in Panel4 too; a click on the selected size would then clear it.
    auto *sizes = new QButtonGroup(form.Panel3);
    for (QRadioButton *button : {form.rb4, form.rb3, form.rb2, form.rb1}) {
        sizes->addButton(button);
    }

    form.Panel4 = MakePanel(form.Panel3, "Panel4", {24, 256, 169, 89}, Bevel::None);
    form.Shape1 = MakeShape(form.Panel4, "Shape1", {40, 16, 17, 65}, paint::ShipColor);
    form.Shape2 = MakeShape(form.Panel4, "Shape2", {96, 40, 65, 17}, paint::ShipColor);
    form.rbV = MakeRadio(form.Panel4, "rbV", {16, 40, 17, 17});
    form.rbV->setChecked(true);
    form.rbG = MakeRadio(form.Panel4, "rbG", {72, 40, 17, 17});
}

void SetUpLegend(Ui_fmBattle &form) {
    form.pnLegend = MakePanel(form.pnFields, "pnLegend", {302, 292, 97, 89}, Bevel::Raised);
    form.pnLegend->hide();
    form.Shape3 = MakeShape(form.pnLegend, "Shape3", {16, 5, 20, 20}, paint::WaterColor);
    form.Shape4 = MakeShape(form.pnLegend, "Shape4", {23, 12, 6, 6}, paint::ShipColor);
    // Their fills are set at start-up.
    form.Shape5 = Make<Shape>(form.pnLegend, "Shape5", {16, 32, 20, 20});
    form.Shape6 = Make<Shape>(form.pnLegend, "Shape6", {16, 59, 20, 20});
    const QFont font = form.pnLegend->font();
    form.StaticText1 =
        MakeLabel(form.pnLegend, "StaticText1", {48, 9, 33, 17}, QStringLiteral("Мимо"), font);
    form.StaticText2 =
        MakeLabel(form.pnLegend, "StaticText2", {48, 35, 35, 17}, QStringLiteral("Ранен"), font);
    form.StaticText3 =
        MakeLabel(form.pnLegend, "StaticText3", {48, 62, 29, 17}, QStringLiteral("Убит"), font);
}

void SetUpFieldsPanel(Ui_fmBattle &form, const paint::FieldPicture &myFieldPicture,
                      const paint::FieldPicture &cFieldPicture) {
    form.pnFields =
        MakePanel(form.client, "pnFields", {kFieldsPanelPosition, QSize(689, 385)}, Bevel::None);
    form.lbName = MakeLabel(form.pnFields, "lbName", {16, 24, 68, 29}, QStringLiteral("Игрок1"),
                            WindowFont(kComicFamily, 21));
    form.Label3 = MakeLabel(form.pnFields, "Label3", {568, 24, 115, 29},
                            QStringLiteral("Компьютер"), WindowFont(kComicFamily, 21));

    form.Panel1 = MakePanel(form.pnFields, "Panel1", {8, 64, 225, 225}, Bevel::Lowered, Qt::black);
    form.myField = MakeField(form.Panel1, "myField",
                             {7, 7, paint::kPictureWidth, paint::kMyFieldHeight}, myFieldPicture);
    form.myField->setEnabled(false);

    form.Panel2 =
        MakePanel(form.pnFields, "Panel2", {464, 64, 225, 225}, Bevel::Lowered, Qt::black);
    form.cField = MakeField(form.Panel2, "cField",
                            {7, 8, paint::kPictureWidth, paint::kCFieldHeight}, cFieldPicture);
    form.cField->setCursor(Qt::CrossCursor);
    form.cField->setEnabled(false);

    SetUpPlacementPanel(form);

    form.bbOK = MakeButton(form.pnFields, "bbOK", {8, 304, 97, 33}, QStringLiteral("Играть"),
                           QStyle::SP_DialogOkButton);
    form.bbOK->hide();
    form.bbOK->setEnabled(false);
    form.bbRe = MakeButton(form.pnFields, "bbRe", {120, 304, 113, 33}, QStringLiteral("&Заново"),
                           QStyle::SP_BrowserReload);
    form.bbRe->hide();
    SetUpLegend(form);
    // Its question glyph waits until the button is first shown (the settings OK): taking it
    // from the style reads the desktop's icon theme.
    form.Auto = MakeButton(form.pnFields, "Auto", {8, 352, 225, 25},
                           QStringLiteral("Автоматическая расстановка"), std::nullopt);
    form.Auto->hide();
}

void SetUpSettingsPanel(Ui_fmBattle &form) {
    form.pnSet = MakePanel(form.client, "pnSet", {264, 40, 217, 361}, Bevel::Raised);
    form.Label2 = MakeLabel(form.pnSet, "Label2", {56, 24, 107, 29}, QStringLiteral("Настройки"),
                            WindowFont(kComicFamily, 21));
    form.cbF = Make<QCheckBox>(form.pnSet, "cbF", {8, 64, 193, 41});
    form.cbF->setText(QStringLiteral("Делать первый ход"));
    form.cbF->setFont(WindowFont(kSansFamily, 16, true));
    form.cbF->setChecked(true);
    form.RadioGroup2 = MakeGroupFrame(form.pnSet, "RadioGroup2", {8, 120, 201, 97});
    form.RadioGroup2->setTitle(QStringLiteral("Выбор Стратегии"));
    form.RadioGroup2->setFont(WindowFont(kSansFamily, 13, true));
    form.rbF = MakeRadio(form.pnSet, "rbF", {24, 144, 113, 17}, QStringLiteral("Стратегия 1"));
    form.rbF->setChecked(true);
    form.rbS = MakeRadio(form.pnSet, "rbS", {24, 176, 113, 17}, QStringLiteral("Стратегия 2"));
    form.bbOkSet = MakeButton(form.pnSet, "bbOkSet", {56, 304, 105, 33}, QStringLiteral("OK"),
                              QStyle::SP_DialogOkButton);

    form.leName = MakeLineEdit(form.pnSet, "leName", {24, 264, 153, 31}, QStringLiteral("Игрок1"),
                               WindowFont(kComicFamily, 16));
    // The edit's own label stands above it, three pixels apart.
    form.leNameLabel = new QLabel(QStringLiteral("Ваше имя:"), form.pnSet);
    form.leNameLabel->setObjectName(QStringLiteral("leNameLabel"));
    form.leNameLabel->setFont(WindowFont(kSansFamily, 16));
    form.leNameLabel->setBuddy(form.leName);
    form.leNameLabel->adjustSize();
    form.leNameLabel->move(form.leName->x(), form.leName->y() - form.leNameLabel->height() - 3);
}

void SetUpMessagePanel(Ui_fmBattle &form) {
    form.pnMes = MakePanel(form.client, "pnMes", {264, 176, 217, 73}, Bevel::Raised);
    form.pnMes->hide();
    form.lbMes = MakeLabel(form.pnMes, "lbMes", {1, 1, 215, 35}, QString(),
                           WindowFont(kComicFamily, 24, true));
    form.lbMes->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
}

QAction *MakeItem(QMenu *menu, const char *name, const QString &caption) {
    QAction *action = caption.isEmpty() ? menu->addSeparator() : menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

QMenu *MakeSubmenu(QMenuBar *bar, const char *name, const QString &caption) {
    QMenu *menu = bar->addMenu(caption);
    menu->setObjectName(QString::fromLatin1(name));
    return menu;
}

void SetUpMenu(Ui_fmBattle &form, QMainWindow *fmBattle) {
    form.MainMenu1 = fmBattle->menuBar();
    form.MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    form.N1 = MakeSubmenu(form.MainMenu1, "N1", QStringLiteral("Игра"));
    form.N2 = MakeItem(form.N1, "N2", QStringLiteral("Новая игра"));
    form.N3 = MakeItem(form.N1, "N3", QStringLiteral("Загрузить игру"));
    form.N5 = MakeItem(form.N1, "N5", {});
    form.N6 = MakeItem(form.N1, "N6", QStringLiteral("Сохранить игру"));
    form.N7 = MakeItem(form.N1, "N7", {});
    form.N8 = MakeItem(form.N1, "N8", QStringLiteral("Выход"));
    form.N4 = MakeSubmenu(form.MainMenu1, "N4", QStringLiteral("Авторы"));
    form.N9 = MakeItem(form.N4, "N9", QStringLiteral("Информация"));
    // A drop-down menu is a window of its own and would take the application's font and
    // colours; it is not money green, as on a light desktop.
    for (QMenu *menu : {form.N1, form.N4}) {
        menu->setFont(form.MainMenu1->font());
        menu->setPalette(LightPalette());
    }
}

} // namespace

// Those of the OK and retry kinds are Qt's own images, read directly: the style would first
// look for them in the desktop's icon theme, and under X reading the theme's index costs more
// than building the rest of the window. The question glyph exists only through the style.
QPixmap Glyph(QWidget *button, QStyle::StandardPixmap glyph) {
    const QString images = QStringLiteral(":/qt-project.org/styles/commonstyle/images/");
    QPixmap pixmap;
    if (glyph == QStyle::SP_DialogOkButton) {
        pixmap.load(images + QStringLiteral("standardbutton-ok-16.png"));
    } else if (glyph == QStyle::SP_BrowserReload) {
        pixmap.load(images + QStringLiteral("refresh-24.png"));
    }
    return pixmap.isNull() ? button->style()->standardPixmap(glyph, nullptr, button) : pixmap;
}

void Ui_fmBattle::setupUi(QMainWindow *fmBattle, const paint::FieldPicture &myFieldPicture,
                          const paint::FieldPicture &cFieldPicture) {
    InstallFontSubstitutes();
    fmBattle->setObjectName(QStringLiteral("fmBattle"));
    fmBattle->setWindowTitle(QStringLiteral("Крамбол"));
    fmBattle->setPalette(DesignedPalette());
    fmBattle->setFont(WindowFont(kSansFamily, 11));

    client = new QWidget(fmBattle);
    client->setObjectName(QStringLiteral("client"));
    fmBattle->setCentralWidget(ScrollingDesign(fmBattle, client));
    SetUpFieldsPanel(*this, myFieldPicture, cFieldPicture);
    SetUpSettingsPanel(*this);
    SetUpMessagePanel(*this);
    SetUpMenu(*this, fmBattle);

    fmBattle->move(kOuterPosition);
    fmBattle->resize(kOuterSize);
}

} // namespace ui
