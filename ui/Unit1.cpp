// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
#include "ui/Unit1.h"

#include "paint/colors.h"
#include "storage/layout_text.h"
#include "storage/placement_stats.h"
#include "ui/dialogs.h"
#include "ui/field_accessible.h"
#include "ui/field_view.h"
#include "ui/shape.h"
#include "ui/window_access.h"
#include "ui/window_palette.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <array>
#include <exception>

namespace ui {

namespace {

const QString kLayoutFilter = QStringLiteral("Файлы сохранений (*.btl)");

// More Tab steps than the window has controls: a round through them all ends well before.
constexpr int kFocusStepsBound = 100;

// Whether the player sees the control: shown, enabled, and no panel over the middle of it.
bool ShownToPlayer(const QWidget *control) {
    if (control == nullptr || !control->isVisible() || !control->isEnabled()) {
        return false;
    }
    const QWidget *window = control->window();
    const QWidget *top = window->childAt(control->mapTo(window, control->rect().center()));
    return top == control || control->isAncestorOf(top);
}

} // namespace

TfmBattle::TfmBattle(Dialogs &dialogs, QWidget *parent) : QMainWindow(parent), dialogs_(dialogs) {
    setupUi(this, game_.myField, game_.cField);
    PrepareForKeyboardAndReaders(*this);
    for (QWidget *panel : client->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        designPositions_.emplace_back(panel, panel->pos());
    }
    client->installEventFilter(this);
    ConnectHandlers();
}

TfmBattle::~TfmBattle() = default;

void TfmBattle::ConnectHandlers() {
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

// The start-up: the window's first activation.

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
    centralWidget()->setMinimumSize(clientReference_);
    PlaceDesign();
}

bool TfmBattle::eventFilter(QObject *watched, QEvent *event) {
    if (watched == centralWidget() && event->type() == QEvent::Resize) {
        PlaceDesign();
    }
    return QMainWindow::eventFilter(watched, event);
}

// The panels move as one block that keeps its offset from the client area's centre: moved
// apart, the settings panel would cover the player's field. The window is never smaller than
// designed.
void TfmBattle::PlaceDesign() {
    if (!clientReference_.isValid()) {
        return;
    }
    const QSize growth = centralWidget()->size() - clientReference_;
    const QPoint offset(std::max(growth.width(), 0) / 2, std::max(growth.height(), 0) / 2);
    for (const auto &[panel, position] : designPositions_) {
        panel->move(position + offset);
    }
}

void TfmBattle::FormActivate() {
    // A statistics file that cannot be read is reported, and the game is set up all the
    // same, so that no battle can begin with empty fleets.
    try {
        storage::LoadPlacementStats(game_.state);
    } catch (const std::exception &error) {
        dialogs_.showError(this, QString::fromUtf8(error.what()));
    }
    game_.state.ManualPlacement = true;
    Shape5->setBrushColor(paint::HitColor);
    Shape6->setBrushColor(paint::SunkColor);
    game::SetUpNewGame(game_);
}

// The settings phase.

void TfmBattle::bbOkSetClick() {
    pnSet->hide();
    game::ApplySettings(game_, cbF->isChecked(),
                        rbF->isChecked() ? model::Strategy::Random : model::Strategy::Weighted);
    myField->setEnabled(true);
    lbName->setText(leName->text());
    lbName->resize(lbName->sizeHint().width(), lbName->height());
    if (game_.state.ManualPlacement) {
        Panel3->show();
        for (int sizeIndex = 0; sizeIndex < model::kShipKinds; ++sizeIndex) {
            SizeButton(sizeIndex)->setEnabled(true);
        }
        rb4->setChecked(true);
        bbRe->show();
        bbOK->show();
        bbOK->setEnabled(false);
        if (Auto->icon().isNull()) {
            Auto->setIcon(GlyphIcon(Auto, Glyph(Auto, QStyle::SP_MessageBoxQuestion)));
        }
        Auto->show();
        Auto->setEnabled(true);
        return;
    }
    // A loaded layout: the battle starts at once.
    Panel3->hide();
    cField->setEnabled(true);
    myField->setEnabled(true);
    // A computer that sinks everything in its opening turn wins at once.
    EndChecks(game::BeginBattle(game_, ComputerShotWords()).winner);
}

// The placement phase.

void TfmBattle::myFieldMouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) {
    // Once the battle has begun (cField takes shots) the fleet placed is the fleet played.
    if (cField->isEnabled()) {
        return;
    }
    const int sizeIndex = SelectedSizeIndex();
    const int orientation = rbG->isChecked() ? model::Horizontal : model::Vertical;
    if (game::PlaceShipByHand(game_, x, y, sizeIndex, orientation) &&
        game_.state.PlayerShipsToPlace[sizeIndex] == 0) {
        SizeButton(sizeIndex)->setEnabled(false);
    }
    if (game_.state.PlacedShipCount == model::kFleetShips) {
        bbOK->setEnabled(true);
    }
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

void TfmBattle::AutoClick() {
    game::PlaceFleetAutomatically(game_);
    myField->setEnabled(false);
    Auto->setEnabled(false);
    bbOK->setEnabled(true);
}

void TfmBattle::bbReClick() {
    game::ClearPlayerField(game_);
    for (int sizeIndex = 0; sizeIndex < model::kShipKinds; ++sizeIndex) {
        SizeButton(sizeIndex)->setEnabled(true);
    }
    rb4->setChecked(true);
    bbOK->setEnabled(false);
    Auto->setEnabled(true);
    myField->setEnabled(true);
}

void TfmBattle::bbOKClick() {
    Memo1 = storage::WriteLayoutText(game_.state);
    pnLegend->show();
    Panel3->hide();
    bbRe->hide();
    cField->setEnabled(true);
    pnMes->show();
    if (game_.state.PlayerMovesFirst) {
        lbMes->setText(QStringLiteral("Ваш ход!"));
    }
    bbOK->hide();
    Auto->hide();
    EndChecks(game::BeginBattle(game_, ComputerShotWords()).winner);
}

// The battle and the game's end.

void TfmBattle::cFieldMouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) {
    const game::Outcome outcome = game::Shoot(game_, x, y, ComputerShotWords());
    if (!outcome.playerShot) {
        return;
    }
    playerShots_.add(game_.cField, outcome.playerShot->cell, outcome.playerShot->hit);
    EndChecks(outcome.winner);
}

game::ShotObserver TfmBattle::ComputerShotWords() {
    return [this](const auto &shot) {
        computerShots_.add(game_.myField, {shot.row, shot.col}, shot.hit);
    };
}

void TfmBattle::EndChecks(model::Winner winner) {
    if (winner == model::Winner::Computer) {
        ShowMessage(QStringLiteral("Победитель - Компьютер"));
        FinishGame();
    }
    if (winner == model::Winner::Player) {
        ShowMessage(QStringLiteral("Победитель - ") + lbName->text());
        FinishGame();
    }
}

void TfmBattle::FinishGame() {
    myField->hide();
    cField->hide();
    pnLegend->hide();
    storage::UpdatePlacementStats(game_.state);
}

// The menu, in any phase.

void TfmBattle::N2Click() {
    game_.state.ManualPlacement = true;
    ResetForNewGame();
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
    game::SetUpNewGame(game_);
    pnMes->hide();
    pnSet->show();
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
    game_.state.ManualPlacement = false;
    ResetForNewGame();
    game::TakeLoadedFleet(game_, fleet);
}

void TfmBattle::N6Click() {
    const QString fileName = dialogs_.saveFileName(this, kLayoutFilter);
    if (fileName.isEmpty()) {
        return;
    }
    storage::WriteLayoutFile(fileName, Memo1);
}

void TfmBattle::N8Click() {
    close();
}

void TfmBattle::N9Click() {
    ShowMessage(QStringLiteral("Автор: Вальдимон "));
}

// Around every handler: errors, repaints, the focus and the keys.

void TfmBattle::Guarded(const std::function<void()> &handler) {
    const QWidget *before = focusWidget();
    try {
        handler();
    } catch (const std::exception &error) {
        RefreshFields();
        dialogs_.showError(this, QString::fromUtf8(error.what()));
    }
    RefreshFields();
    TellShots();
    // The focus goes to a control the player sees: the name field in the settings phase, else
    // the next one. Where there is none, the keys go to the window (keyPressEvent): a control
    // just hidden would still take Enter, Space and typing. While the keyboard moves the focus,
    // a handler that took it from its control gives it to where the next keys are wanted: the
    // field that takes shots or ships, or "Играть" once the fleet is placed. With the mouse
    // alone the focus shows nowhere but in the name field, and stays where Qt leaves it.
    // The menu bar, which has the focus while the keyboard works the menu, would give it back
    // to the control that had it before, which may be gone.
    const bool lost = !ShownToPlayer(focusWidget()) || focusWidget() == MainMenu1;
    const bool moved = focusWidget() != before && !ShownToPlayer(before);
    if (!lost && !moved) {
        return;
    }
    const bool keyboard = testAttribute(Qt::WA_KeyboardFocusChange);
    const std::array<QWidget *, 4> preferred{leName, cField, myField, bbOK};
    for (QWidget *control : preferred) {
        if (control != leName && !keyboard) {
            break;
        }
        if (ShownToPlayer(control)) {
            control->setFocus();
            return;
        }
    }
    if (lost) {
        focusNextPrevChild(true);
    }
}

void TfmBattle::TellShots() {
    playerShots_.tell(cField, QStringLiteral("Ваш выстрел"));
    computerShots_.tell(myField, QStringLiteral("Выстрелы компьютера"));
}

void TfmBattle::ShowMessage(const QString &text) {
    RefreshFields(); // the box's own event loop shows the fields as they are now
    TellShots();     // the winner's box comes after the shots that won
    dialogs_.showMessage(this, text);
}

void TfmBattle::RefreshFields() {
    myField->update();
    cField->update();
}

// Tab and Shift+Tab, and Qt when it moves the focus off a control being hidden, pass over the
// controls the player cannot see: those under a panel (Panel3 under pnSet).
bool TfmBattle::focusNextPrevChild(bool next) {
    PointTabAtChosenRadios(*this);
    const QWidget *start = focusWidget();
    for (int step = 0; step < kFocusStepsBound && QMainWindow::focusNextPrevChild(next); ++step) {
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

} // namespace ui
