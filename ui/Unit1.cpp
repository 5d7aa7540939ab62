// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
#include "ui/Unit1.h"

#include "paint/colors.h"
#include "storage/layout_text.h"
#include "storage/placement_stats.h"
#include "ui/announcement.h"
#include "ui/dialogs.h"
#include "ui/field_accessible.h"
#include "ui/field_view.h"
#include "ui/file_work.h"
#include "ui/screen_placement.h"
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
#include <QScreen>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <exception>

namespace ui {

namespace {

const QString kLayoutFilter = QStringLiteral("Файлы сохранений (*.btl)");

} // namespace

TfmBattle::TfmBattle(Dialogs &dialogs, QWidget *parent)
    : QMainWindow(parent), dialogs_(dialogs), files_(std::make_unique<FileWork>()) {
    setupUi(this, game_.myField, game_.cField);
    PrepareForKeyboardAndReaders(*this);
    for (QWidget *panel : client->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        designPositions_.emplace_back(panel, panel->pos());
    }
    client->installEventFilter(this);
    // Before it is shown, on the screen's free area as far as the window knows it (without the
    // manager's frame).
    const QRect outer = PlaceOnScreen({kOuterPosition, kOuterSize}, FreeArea(*screen()));
    move(outer.topLeft());
    resize(outer.size());
    askedSize_ = size();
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
// is what counts. The manager decides the size: only a window given the size it asked for
// is fitted, once, to the designed outer size (or the screen's free area, where that is
// smaller); a tile or any other size the manager chose is kept, the design centred in it or
// scrolling.
void TfmBattle::FitOuterSize() {
    const QSize frame = frameGeometry().size() - size();
    clientReference_ = kOuterSize - frame - (size() - centralWidget()->size());
    // A pixel less: at a fractional scale the size comes back a pixel smaller than asked,
    // which the design's margin takes without a scroll bar.
    client->setMinimumSize(clientReference_ - QSize(1, 1));
    const QRect outer = PlaceOnScreen({kOuterPosition, kOuterSize}, FreeArea(*screen()));
    setMinimumSize(outer.size() - frame);
    // At a fractional scale the size comes back rounded, a pixel either way.
    const QSize given = size() - askedSize_;
    if (std::abs(given.width()) <= 1 && std::abs(given.height()) <= 1) {
        resize(outer.size() - frame);
        move(outer.topLeft());
    }
    PlaceDesign();
}

bool TfmBattle::eventFilter(QObject *watched, QEvent *event) {
    if (watched == client && event->type() == QEvent::Resize) {
        PlaceDesign();
    }
    return QMainWindow::eventFilter(watched, event);
}

// The panels move as one block that keeps its offset from the client area's centre: moved
// apart, the settings panel would cover the player's field. The client area is never smaller
// than designed: in a smaller window it scrolls.
void TfmBattle::PlaceDesign() {
    if (!clientReference_.isValid()) {
        return;
    }
    const QSize growth = client->size() - clientReference_;
    const QPoint offset(std::max(growth.width(), 0) / 2, std::max(growth.height(), 0) / 2);
    for (const auto &[panel, position] : designPositions_) {
        panel->move(position + offset);
    }
}

void TfmBattle::FormActivate() {
    // A statistics file that cannot be read is reported, and the game is set up all the
    // same, so that no battle can begin with empty fleets.
    try {
        files_->run<model::GameState>(
            storage::kStatsFileName, game_.state, [](auto &state, auto &hook) {
                storage::LoadPlacementStats(state, storage::kStatsFileName, hook);
            });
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
    myField->setEnabled(true); // Tab reaches it in the battle also after the automatic placement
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
    files_->run<model::GameState>(
        storage::kStatsFileName, game_.state, [](auto &state, auto &hook) {
            storage::UpdatePlacementStats(state, storage::kStatsFileName, hook);
        });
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
    for (FieldView *field : {myField, cField}) {
        ForgetShots(field);
        field->restartCursor();
    }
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
    QByteArray text;
    files_->run<QByteArray>(fileName, text, [fileName](auto &read, auto &hook) {
        read = storage::ReadLayoutFile(fileName, hook);
    });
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
    QByteArray layout = Memo1;
    files_->run<QByteArray>(fileName, layout, [fileName](auto &text, auto &hook) {
        storage::WriteLayoutFile(fileName, text, hook);
    });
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
    GiveFocusAfterHandler(*this, before, [this](bool next) { return focusNextPrevChild(next); });
    TellShots(); // after the focus: a reader speaks of the field it has come to, then the shots
}

void TfmBattle::TellShots() {
    Announce(this, {playerShots_.tell(cField, QStringLiteral("Ваш выстрел")),
                    computerShots_.tell(myField, QStringLiteral("Выстрелы компьютера"))});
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

bool TfmBattle::focusNextPrevChild(bool next) {
    return StepFocusToShown(*this, next,
                            [this](bool on) { return QMainWindow::focusNextPrevChild(on); });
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
