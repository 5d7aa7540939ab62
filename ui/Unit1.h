// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// The game's main window: the handlers that carry a game through its phases, working on the
// controls and menu of its form. There is no phase variable; the phase is which panels, buttons
// and fields are shown and enabled, together with ManualPlacement. The window owns the game
// (its state and both field pictures) and shows what the game's steps did to it.
#pragma once

#include "game/game_steps.h"
#include "ui/Unit1_form.h"
#include "ui/field_accessible.h"

#include <QByteArray>
#include <QMainWindow>
#include <QPoint>
#include <QSize>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace ui {

class Dialogs;
class FileWork;

// The controls come from the form (Unit1_form.h), under their own names.
class TfmBattle : public QMainWindow, private Ui_fmBattle {
    Q_OBJECT
public:
    explicit TfmBattle(Dialogs &dialogs, QWidget *parent = nullptr);
    ~TfmBattle() override;

    const model::GameState &state() const { return game_.state; }
    // The game's generator, so that a test can fix the clock that seeds it.
    model::Random &random() { return game_.state.Rng; }
    // Where file calls run, for tests to set its patience and steps' hook.
    FileWork &fileWork() { return *files_; }
    const paint::FieldPicture &myFieldPicture() const { return game_.myField; }
    const paint::FieldPicture &cFieldPicture() const { return game_.cField; }
    // The layout text of the most recent battle begun with "Играть", or of the last file
    // loaded; empty before either.
    const QByteArray &layoutText() const { return Memo1; }

    // Handlers, named after their control and event, in the order of a game's phases.
    // Start-up:
    void FormActivate();
    // Settings:
    void bbOkSetClick();
    // Placement:
    void myFieldMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void AutoClick();
    void bbReClick();
    void bbOKClick();
    // Battle:
    void cFieldMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    // The menu, in any phase:
    void N2Click(); // "Игра" → "Новая игра"
    void N3Click(); // "Игра" → "Загрузить игру"
    void N6Click(); // "Игра" → "Сохранить игру"
    void N8Click(); // "Игра" → "Выход"
    void N9Click(); // "Авторы" → "Информация"

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void ConnectHandlers();
    void FitOuterSize();
    void PlaceDesign();
    int SelectedSizeIndex() const;
    QRadioButton *SizeButton(int sizeIndex) const;
    // Words for screen readers of each shot the computer fires.
    game::ShotObserver ComputerShotWords();
    void TellShots();
    // The winner's box and the game's end, when a step of the battle had a winner.
    void EndChecks(model::Winner winner);
    void FinishGame();
    void ResetForNewGame();
    // Runs a handler; one that throws shows its message in the error box and ends there.
    void Guarded(const std::function<void()> &handler);
    void ShowMessage(const QString &text);
    void RefreshFields();

    Dialogs &dialogs_;
    std::unique_ptr<FileWork> files_;
    game::Game game_; // the state and both field pictures
    QByteArray Memo1; // the layout text
    bool activated_ = false;
    QSize askedSize_;       // the size asked for before the window was shown
    QSize clientReference_; // the client size at which the panels stand at their own positions
    std::vector<std::pair<QWidget *, QPoint>> designPositions_; // of the client area's panels
    ShotWords playerShots_;
    ShotWords computerShots_;
};

} // namespace ui
