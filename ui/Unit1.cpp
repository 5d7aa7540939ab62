// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
#include "ui/Unit1.h"

#include "ai/opponent.h"
#include "model/placement.h"
#include "paint/colors.h"
#include "paint/geometry.h"
#include "paint/painting.h"
#include "storage/layout_text.h"
#include "storage/placement_stats.h"
#include "ui/dialogs.h"
#include "ui/field_view.h"
#include "ui/fonts.h"
#include "ui/game_steps.h"
#include "ui/shape.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>
#include <array>
#include <exception>
#include <optional>

namespace ui {

namespace {

const QColor kMoneyGreen(192, 220, 192);
constexpr QSize kOuterSize(738, 478);
constexpr QPoint kOuterPosition(188, 112);
constexpr QPoint kFieldsPanelPosition(24, 25);
const QString kLayoutFilter = QStringLiteral("Файлы сохранений (*.btl)");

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

// The glyph of a button kind at the one size shown: decoding every size of the standard icon
// slows start-up. Those of the OK and retry kinds are Qt's own images, read directly: the
// style would first look for them in the desktop's icon theme, and under X reading the
// theme's index costs more than building the rest of the window. The question glyph exists
// only through the style.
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

// Every button takes Enter while it has the focus; without focus on a button, Enter goes to
// the visible OK button (keyPressEvent). A button made without a glyph gets it later.
QPushButton *MakeButton(QWidget *parent, const char *name, const QRect &geometry,
                        const QString &text, std::optional<QStyle::StandardPixmap> glyph) {
    auto *button = Make<QPushButton>(parent, name, geometry);
    button->setText(text);
    if (glyph) {
        button->setIcon(QIcon(Glyph(button, *glyph)));
    }
    button->setAutoDefault(true);
    return button;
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

// Whether the player sees the control: shown, enabled, and no panel over the middle of it.
bool ShownToPlayer(const QWidget *control) {
    if (control == nullptr || !control->isVisible() || !control->isEnabled()) {
        return false;
    }
    const QWidget *window = control->window();
    const QWidget *top = window->childAt(control->mapTo(window, control->rect().center()));
    return top == control || control->isAncestorOf(top);
}

Shape *MakeShape(QWidget *parent, const char *name, const QRect &geometry, paint::Color fill) {
    auto *shape = Make<Shape>(parent, name, geometry);
    shape->setBrushColor(fill);
    return shape;
}

} // namespace

TfmBattle::TfmBattle(Dialogs &dialogs, QWidget *parent)
    : QMainWindow(parent), dialogs_(dialogs),
      myFieldPicture_(paint::kPictureWidth, paint::kMyFieldHeight),
      cFieldPicture_(paint::kPictureWidth, paint::kCFieldHeight) {
    InstallFontSubstitutes();
    setObjectName(QStringLiteral("fmBattle"));
    setWindowTitle(QStringLiteral("Крамбол"));
    QPalette colours = palette();
    colours.setColor(QPalette::Window, kMoneyGreen);
    setPalette(colours);
    setFont(WindowFont(kSansFamily, 11));

    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    setCentralWidget(client);
    client->installEventFilter(this);
    createFieldsPanel(client);
    createSettingsPanel(client);
    createMessagePanel(client);
    createMenu();
    connectHandlers();

    move(kOuterPosition);
    resize(kOuterSize);
}

TfmBattle::~TfmBattle() = default;

void TfmBattle::createFieldsPanel(QWidget *client) {
    pnFields = MakePanel(client, "pnFields", {kFieldsPanelPosition, QSize(689, 385)}, Bevel::None);
    lbName = MakeLabel(pnFields, "lbName", {16, 24, 68, 29}, QStringLiteral("Игрок1"),
                       WindowFont(kComicFamily, 21));
    Label3 = MakeLabel(pnFields, "Label3", {568, 24, 115, 29}, QStringLiteral("Компьютер"),
                       WindowFont(kComicFamily, 21));

    Panel1 = MakePanel(pnFields, "Panel1", {8, 64, 225, 225}, Bevel::Lowered, Qt::black);
    myField = new FieldView(myFieldPicture_, Panel1);
    myField->setObjectName(QStringLiteral("myField"));
    myField->setGeometry(7, 7, paint::kPictureWidth, paint::kMyFieldHeight);
    myField->setEnabled(false);

    Panel2 = MakePanel(pnFields, "Panel2", {464, 64, 225, 225}, Bevel::Lowered, Qt::black);
    cField = new FieldView(cFieldPicture_, Panel2);
    cField->setObjectName(QStringLiteral("cField"));
    cField->setGeometry(7, 8, paint::kPictureWidth, paint::kCFieldHeight);
    cField->setCursor(Qt::CrossCursor);
    cField->setEnabled(false);

    createPlacementPanel();

    bbOK = MakeButton(pnFields, "bbOK", {8, 304, 97, 33}, QStringLiteral("Играть"),
                      QStyle::SP_DialogOkButton);
    bbOK->hide();
    bbOK->setEnabled(false);
    bbRe = MakeButton(pnFields, "bbRe", {120, 304, 113, 33}, QStringLiteral("&Заново"),
                      QStyle::SP_BrowserReload);
    bbRe->hide();
    createLegend();
    // Its question glyph waits until the button is first shown (bbOkSetClick): taking it from
    // the style reads the desktop's icon theme.
    Auto = MakeButton(pnFields, "Auto", {8, 352, 225, 25},
                      QStringLiteral("Автоматическая расстановка"), std::nullopt);
    Auto->hide();
}

void TfmBattle::createPlacementPanel() {
    Panel3 = MakePanel(pnFields, "Panel3", {240, 16, 217, 361}, Bevel::Raised);
    MakeLabel(Panel3, "Label1", {32, 32, 155, 23}, QStringLiteral("Разместить корабль:"),
              WindowFont(kComicFamily, 16));
    MakeGroupFrame(Panel3, "RadioGroup1", {16, 64, 185, 289});
    rb4 = MakeRadio(Panel3, "rb4", {32, 96, 145, 17}, QStringLiteral("Четырехпалубный"));
    rb4->setChecked(true);
    rb3 = MakeRadio(Panel3, "rb3", {32, 136, 129, 17}, QStringLiteral("Трехпалубный"));
    rb2 = MakeRadio(Panel3, "rb2", {32, 176, 113, 17}, QStringLiteral("Двухпалубный"));
    rb1 = MakeRadio(Panel3, "rb1", {32, 216, 121, 17}, QStringLiteral("Однопалубный"));
    // Radio buttons without a group of their own count every radio button below their parent
    // as theirs, rbV and rbG in Panel4 too; a click on the selected size would then clear it.
    auto *sizes = new QButtonGroup(Panel3);
    for (QRadioButton *button : {rb4, rb3, rb2, rb1}) {
        sizes->addButton(button);
    }

    QFrame *Panel4 = MakePanel(Panel3, "Panel4", {24, 256, 169, 89}, Bevel::None);
    MakeShape(Panel4, "Shape1", {40, 16, 17, 65}, paint::ShipColor);
    MakeShape(Panel4, "Shape2", {96, 40, 65, 17}, paint::ShipColor);
    rbV = MakeRadio(Panel4, "rbV", {16, 40, 17, 17});
    rbV->setChecked(true);
    rbG = MakeRadio(Panel4, "rbG", {72, 40, 17, 17});
}

void TfmBattle::createLegend() {
    pnLegend = MakePanel(pnFields, "pnLegend", {302, 292, 97, 89}, Bevel::Raised);
    pnLegend->hide();
    MakeShape(pnLegend, "Shape3", {16, 5, 20, 20}, paint::WaterColor);
    MakeShape(pnLegend, "Shape4", {23, 12, 6, 6}, paint::ShipColor);
    Shape5 = Make<Shape>(pnLegend, "Shape5", {16, 32, 20, 20});
    Shape6 = Make<Shape>(pnLegend, "Shape6", {16, 59, 20, 20});
    const QFont font = pnLegend->font();
    MakeLabel(pnLegend, "StaticText1", {48, 9, 33, 17}, QStringLiteral("Мимо"), font);
    MakeLabel(pnLegend, "StaticText2", {48, 35, 35, 17}, QStringLiteral("Ранен"), font);
    MakeLabel(pnLegend, "StaticText3", {48, 62, 29, 17}, QStringLiteral("Убит"), font);
}

void TfmBattle::createSettingsPanel(QWidget *client) {
    pnSet = MakePanel(client, "pnSet", {264, 40, 217, 361}, Bevel::Raised);
    MakeLabel(pnSet, "Label2", {56, 24, 107, 29}, QStringLiteral("Настройки"),
              WindowFont(kComicFamily, 21));
    cbF = Make<QCheckBox>(pnSet, "cbF", {8, 64, 193, 41});
    cbF->setText(QStringLiteral("Делать первый ход"));
    cbF->setFont(WindowFont(kSansFamily, 16, true));
    cbF->setChecked(true);
    QGroupBox *RadioGroup2 = MakeGroupFrame(pnSet, "RadioGroup2", {8, 120, 201, 97});
    RadioGroup2->setTitle(QStringLiteral("Выбор Стратегии"));
    RadioGroup2->setFont(WindowFont(kSansFamily, 13, true));
    rbF = MakeRadio(pnSet, "rbF", {24, 144, 113, 17}, QStringLiteral("Стратегия 1"));
    rbF->setChecked(true);
    rbS = MakeRadio(pnSet, "rbS", {24, 176, 113, 17}, QStringLiteral("Стратегия 2"));
    bbOkSet = MakeButton(pnSet, "bbOkSet", {56, 304, 105, 33}, QStringLiteral("OK"),
                         QStyle::SP_DialogOkButton);

    leName = Make<QLineEdit>(pnSet, "leName", {24, 264, 153, 31});
    leName->setText(QStringLiteral("Игрок1"));
    leName->setFont(WindowFont(kComicFamily, 16));
    // The edit's own label stands above it, three pixels apart.
    auto *label = new QLabel(QStringLiteral("Ваше имя:"), pnSet);
    label->setObjectName(QStringLiteral("leNameLabel"));
    label->setFont(WindowFont(kSansFamily, 16));
    label->setBuddy(leName);
    label->adjustSize();
    label->move(leName->x(), leName->y() - label->height() - 3);
}

void TfmBattle::createMessagePanel(QWidget *client) {
    pnMes = MakePanel(client, "pnMes", {264, 176, 217, 73}, Bevel::Raised);
    pnMes->hide();
    lbMes =
        MakeLabel(pnMes, "lbMes", {1, 1, 215, 35}, QString(), WindowFont(kComicFamily, 24, true));
    lbMes->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
}

void TfmBattle::createMenu() {
    QMenuBar *MainMenu1 = menuBar();
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    const auto item = [](QMenu *menu, const char *name, const QString &caption) {
        QAction *action = caption.isEmpty() ? menu->addSeparator() : menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    QMenu *N1 = MainMenu1->addMenu(QStringLiteral("Игра"));
    N1->setObjectName(QStringLiteral("N1"));
    N2 = item(N1, "N2", QStringLiteral("Новая игра"));
    N3 = item(N1, "N3", QStringLiteral("Загрузить игру"));
    item(N1, "N5", {});
    N6 = item(N1, "N6", QStringLiteral("Сохранить игру"));
    item(N1, "N7", {});
    N8 = item(N1, "N8", QStringLiteral("Выход"));
    QMenu *N4 = MainMenu1->addMenu(QStringLiteral("Авторы"));
    N4->setObjectName(QStringLiteral("N4"));
    N9 = item(N4, "N9", QStringLiteral("Информация"));
    // A drop-down menu is a window of its own and would take the application's font.
    for (QMenu *menu : {N1, N4}) {
        menu->setFont(MainMenu1->font());
    }
}

void TfmBattle::connectHandlers() {
    const auto guarded = [this](void (TfmBattle::*handler)()) {
        return [this, handler] { Guarded([this, handler] { (this->*handler)(); }); };
    };
    connect(N2, &QAction::triggered, this, guarded(&TfmBattle::N2Click));
    connect(N3, &QAction::triggered, this, guarded(&TfmBattle::N3Click));
    connect(N6, &QAction::triggered, this, guarded(&TfmBattle::N6Click));
    connect(N8, &QAction::triggered, this, guarded(&TfmBattle::N8Click));
    connect(N9, &QAction::triggered, this, guarded(&TfmBattle::N9Click));
    connect(bbOkSet, &QPushButton::clicked, this, guarded(&TfmBattle::bbOkSetClick));
    connect(bbOK, &QPushButton::clicked, this, guarded(&TfmBattle::bbOKClick));
    connect(bbRe, &QPushButton::clicked, this, guarded(&TfmBattle::bbReClick));
    connect(Auto, &QPushButton::clicked, this, guarded(&TfmBattle::AutoClick));
    connect(myField, &FieldView::pressed, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint at) {
                Guarded([&] { myFieldMouseDown(button, shift, at.x(), at.y()); });
            });
    connect(cField, &FieldView::released, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint at) {
                Guarded([&] { cFieldMouseUp(button, shift, at.x(), at.y()); });
            });
}

void TfmBattle::Guarded(const std::function<void()> &handler) {
    try {
        handler();
    } catch (const std::exception &error) {
        RefreshFields();
        dialogs_.showError(this, QString::fromUtf8(error.what()));
    }
    RefreshFields();
    // The focus goes to a control the player sees: the name field in the settings phase, else
    // the next one. Where there is none, the keys go to the window (keyPressEvent): a control
    // just hidden would still take Enter, Space and typing.
    if (!ShownToPlayer(focusWidget())) {
        if (ShownToPlayer(leName)) {
            leName->setFocus();
        } else {
            focusNextPrevChild(true);
        }
    }
}

// Tab and Shift+Tab, and Qt when it moves the focus off a control being hidden, pass over the
// controls the player cannot see: those under a panel (Panel3 under pnSet).
bool TfmBattle::focusNextPrevChild(bool next) {
    const QWidget *start = focusWidget();
    for (int step = 0; step < 100 && QMainWindow::focusNextPrevChild(next); ++step) {
        if (ShownToPlayer(focusWidget())) {
            return true;
        }
        if (focusWidget() == start) {
            break;
        }
    }
    if (QWidget *focus = focusWidget(); focus != nullptr && !ShownToPlayer(focus)) {
        focus->clearFocus();
    }
    return false;
}

void TfmBattle::ShowMessage(const QString &text) {
    RefreshFields(); // the box's own event loop shows the fields as they are now
    dialogs_.showMessage(this, text);
}

void TfmBattle::RefreshFields() {
    myField->update();
    cField->update();
}

bool TfmBattle::event(QEvent *event) {
    const bool handled = QMainWindow::event(event);
    // Message boxes and dialogs activate the window again when they close: only the first
    // activation starts the game.
    if (event->type() == QEvent::WindowActivate && !activated_) {
        activated_ = true;
        FitOuterSize();
        Guarded([this] { FormActivate(); });
    }
    return handled;
}

// The window manager's frame is known only once the window is on screen; the outer size
// is what counts.
void TfmBattle::FitOuterSize() {
    const QSize excess = frameGeometry().size() - kOuterSize;
    clientReference_ = centralWidget()->size() - excess;
    if (!excess.isNull()) {
        resize(size() - excess);
    }
    PlaceFieldsPanel();
}

bool TfmBattle::eventFilter(QObject *watched, QEvent *event) {
    if (watched == centralWidget() && event->type() == QEvent::Resize) {
        PlaceFieldsPanel();
    }
    return QMainWindow::eventFilter(watched, event);
}

// pnFields keeps its offset from the client area's centre; the other panels keep their
// top-left corner.
void TfmBattle::PlaceFieldsPanel() {
    if (!clientReference_.isValid()) {
        return;
    }
    const QSize growth = centralWidget()->size() - clientReference_;
    pnFields->move(kFieldsPanelPosition + QPoint(growth.width() / 2, growth.height() / 2));
}

void TfmBattle::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        for (QPushButton *button : {bbOkSet, bbOK}) {
            if (button->isVisible() && button->isEnabled()) {
                button->click();
                return;
            }
        }
    }
    QMainWindow::keyPressEvent(event);
}

int TfmBattle::SelectedSizeIndex() const {
    if (rb1->isChecked()) {
        return 0;
    }
    if (rb2->isChecked()) {
        return 1;
    }
    return rb3->isChecked() ? 2 : 3;
}

QRadioButton *TfmBattle::SizeButton(int sizeIndex) const {
    const std::array<QRadioButton *, model::kShipKinds> buttons{rb1, rb2, rb3, rb4};
    return buttons[sizeIndex];
}

void TfmBattle::FormActivate() {
    // A statistics file that cannot be read is reported, and the game is set up all the
    // same, so that no battle can begin with empty fleets.
    try {
        storage::LoadPlacementStats(state_);
    } catch (const std::exception &error) {
        dialogs_.showError(this, QString::fromUtf8(error.what()));
    }
    state_.ManualPlacement = true;
    Shape5->setBrushColor(paint::HitColor);
    Shape6->setBrushColor(paint::SunkColor);
    SetUpNewGame(state_, myFieldPicture_, cFieldPicture_);
}

void TfmBattle::N2Click() {
    state_.ManualPlacement = true;
    ResetForNewGame();
}

// A layout is loaded whole or not at all: a file that cannot be read, or does not hold a
// legal fleet, changes nothing.
void TfmBattle::N3Click() {
    const QString fileName = dialogs_.openFileName(this, kLayoutFilter);
    if (fileName.isEmpty()) {
        return;
    }
    const QByteArray text = storage::ReadLayoutFile(fileName);
    model::BorderedGrid fleet{};
    storage::ReadLayoutText(text, fleet);
    Memo1 = text;
    state_.ManualPlacement = false;
    ResetForNewGame();
    state_.PlayerFleet = fleet;
    paint::PaintFleet(state_, myFieldPicture_);
}

void TfmBattle::N6Click() {
    const QString fileName = dialogs_.saveFileName(this, kLayoutFilter);
    if (fileName.isEmpty()) {
        return;
    }
    storage::WriteLayoutFile(fileName, Memo1);
}

// The reset of "Новая игра", also that of a load: the settings phase of a new game.
void TfmBattle::ResetForNewGame() {
    bbOK->hide();
    bbRe->hide();
    Auto->hide();
    pnLegend->hide();
    myField->show();
    myField->setEnabled(false);
    cField->show();
    cField->setEnabled(false);
    SetUpNewGame(state_, myFieldPicture_, cFieldPicture_);
    pnMes->hide();
    pnSet->show();
}

void TfmBattle::bbOkSetClick() {
    pnSet->hide();
    state_.PlayerMovesFirst = cbF->isChecked();
    state_.Strategy = rbF->isChecked() ? 1 : 2;
    myField->setEnabled(true);
    lbName->setText(leName->text());
    lbName->resize(lbName->sizeHint().width(), lbName->height());
    if (state_.ManualPlacement) {
        Panel3->show();
        for (int sizeIndex = 0; sizeIndex < model::kShipKinds; ++sizeIndex) {
            SizeButton(sizeIndex)->setEnabled(true);
        }
        rb4->setChecked(true);
        bbRe->show();
        bbOK->show();
        bbOK->setEnabled(false);
        if (Auto->icon().isNull()) {
            Auto->setIcon(QIcon(Glyph(Auto, QStyle::SP_MessageBoxQuestion)));
        }
        Auto->show();
        Auto->setEnabled(true);
        return;
    }
    // A loaded layout: the battle starts at once.
    Panel3->hide();
    cField->setEnabled(true);
    myField->setEnabled(true);
    state_.AiMode = 1;
    if (!state_.PlayerMovesFirst) {
        ai::ComputerTurn(state_, myFieldPicture_);
    }
    EndChecks(); // a computer that sinks everything in its opening turn wins at once
}

void TfmBattle::bbOKClick() {
    Memo1 = storage::WriteLayoutText(state_);
    pnLegend->show();
    Panel3->hide();
    bbRe->hide();
    cField->setEnabled(true);
    pnMes->show();
    if (state_.PlayerMovesFirst) {
        lbMes->setText(QStringLiteral("Ваш ход!"));
    }
    bbOK->hide();
    Auto->hide();
    state_.AiMode = 1;
    if (!state_.PlayerMovesFirst) {
        ai::ComputerTurn(state_, myFieldPicture_);
    }
    EndChecks();
}

void TfmBattle::bbReClick() {
    paint::DrawEmptyFields(myFieldPicture_, cFieldPicture_);
    model::ResetBoards(state_, state_.PlayerFleet, state_.PlayerFleet, state_.ShotMap);
    for (int sizeIndex = 0; sizeIndex < model::kShipKinds; ++sizeIndex) {
        SizeButton(sizeIndex)->setEnabled(true);
    }
    rb4->setChecked(true);
    bbOK->setEnabled(false);
    Auto->setEnabled(true);
    myField->setEnabled(true);
}

void TfmBattle::N8Click() {
    close();
}

void TfmBattle::N9Click() {
    ShowMessage(QStringLiteral("Автор: Вальдимон "));
}

void TfmBattle::AutoClick() {
    model::ResetBoards(state_, state_.PlayerFleet, state_.PlayerFleet, state_.ShotMap);
    paint::DrawEmptyFields(myFieldPicture_, cFieldPicture_);
    model::PlaceFleetRandomly(state_, state_.PlayerFleet);
    myField->setEnabled(false);
    Auto->setEnabled(false);
    paint::PaintFleet(state_, myFieldPicture_);
    bbOK->setEnabled(true);
}

void TfmBattle::myFieldMouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) {
    // Once the battle has begun (cField takes shots) the fleet placed is the fleet played.
    if (cField->isEnabled()) {
        return;
    }
    const int sizeIndex = SelectedSizeIndex();
    const int orientation = rbG->isChecked() ? model::Horizontal : model::Vertical;
    if (PlaceShipByHand(state_, myFieldPicture_, x, y, sizeIndex, orientation) &&
        state_.PlayerShipsToPlace[sizeIndex] == 0) {
        SizeButton(sizeIndex)->setEnabled(false);
    }
    if (state_.PlacedShipCount == model::kFleetShips) {
        bbOK->setEnabled(true);
    }
}

void TfmBattle::cFieldMouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) {
    const ShotResult shot = PlayerShot(state_, cFieldPicture_, x, y);
    if (shot == ShotResult::Outside) {
        return;
    }
    if (shot == ShotResult::Miss) {
        ai::ComputerTurn(state_, myFieldPicture_);
    }
    EndChecks();
}

void TfmBattle::EndChecks() {
    if (state_.ComputerHits == model::kFleetCells) {
        MarkSunkOnPlayerField(state_, myFieldPicture_);
        ShowMessage(QStringLiteral("Победитель - Компьютер"));
        FinishGame();
    }
    if (state_.PlayerHits == model::kFleetCells) {
        ShowMessage(QStringLiteral("Победитель - ") + lbName->text());
        FinishGame();
    }
}

void TfmBattle::FinishGame() {
    myField->hide();
    cField->hide();
    pnLegend->hide();
    storage::UpdatePlacementStats(state_);
}

} // namespace ui
