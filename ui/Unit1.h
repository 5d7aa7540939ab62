// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// The game's main window: every control, the menu and the handlers that carry a game through
// its phases. There is no phase variable; the phase is which panels, buttons and fields are
// shown and enabled, together with ManualPlacement. The window owns the game state and both
// field pictures.
#pragma once

#include "model/game_state.h"
#include "paint/field_picture.h"

#include <QByteArray>
#include <QMainWindow>
#include <QSize>

#include <functional>

class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ui {

class Dialogs;
class FieldView;
class Shape;

class TfmBattle : public QMainWindow {
    Q_OBJECT
public:
    explicit TfmBattle(Dialogs &dialogs, QWidget *parent = nullptr);
    ~TfmBattle() override;

    const model::GameState &state() const { return state_; }
    // The game's generator, so that a test can fix the clock that seeds it.
    model::Random &random() { return state_.Rng; }
    const paint::FieldPicture &myFieldPicture() const { return myFieldPicture_; }
    const paint::FieldPicture &cFieldPicture() const { return cFieldPicture_; }
    // The layout text of the most recent battle begun with "Играть", or of the last file
    // loaded; empty before either.
    const QByteArray &layoutText() const { return Memo1; }

    // Handlers, named after their control and event.
    void FormActivate();
    void N2Click();
    void N3Click();
    void N6Click();
    void N8Click();
    void N9Click();
    void bbOkSetClick();
    void bbOKClick();
    void bbReClick();
    void AutoClick();
    void myFieldMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void cFieldMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void FinishGame();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void createFieldsPanel(QWidget *client);
    void createPlacementPanel();
    void createLegend();
    void createSettingsPanel(QWidget *client);
    void createMessagePanel(QWidget *client);
    void createMenu();
    void connectHandlers();
    void ResetForNewGame();

    // Runs a handler; one that throws shows its message in the error box and ends there.
    void Guarded(const std::function<void()> &handler);
    void ShowMessage(const QString &text);
    void EndChecks();
    void RefreshFields();
    void FitOuterSize();
    void PlaceFieldsPanel();
    int SelectedSizeIndex() const;
    QRadioButton *SizeButton(int sizeIndex) const;

    Dialogs &dialogs_;
    model::GameState state_{};
    paint::FieldPicture myFieldPicture_;
    paint::FieldPicture cFieldPicture_;
    QByteArray Memo1; // the layout text
    bool activated_ = false;
    QSize clientReference_; // the client size at which pnFields stands at its own position

    QFrame *pnFields = nullptr;
    QLabel *lbName = nullptr;
    QLabel *Label3 = nullptr;
    QFrame *Panel1 = nullptr;
    FieldView *myField = nullptr;
    QFrame *Panel2 = nullptr;
    FieldView *cField = nullptr;
    QFrame *Panel3 = nullptr;
    QRadioButton *rb4 = nullptr;
    QRadioButton *rb3 = nullptr;
    QRadioButton *rb2 = nullptr;
    QRadioButton *rb1 = nullptr;
    QRadioButton *rbV = nullptr;
    QRadioButton *rbG = nullptr;
    QPushButton *bbOK = nullptr;
    QPushButton *bbRe = nullptr;
    QFrame *pnLegend = nullptr;
    Shape *Shape5 = nullptr;
    Shape *Shape6 = nullptr;
    QPushButton *Auto = nullptr;
    QFrame *pnSet = nullptr;
    QCheckBox *cbF = nullptr;
    QRadioButton *rbF = nullptr;
    QRadioButton *rbS = nullptr;
    QPushButton *bbOkSet = nullptr;
    QLineEdit *leName = nullptr;
    QFrame *pnMes = nullptr;
    QLabel *lbMes = nullptr;
    QAction *N2 = nullptr;
    QAction *N3 = nullptr;
    QAction *N6 = nullptr;
    QAction *N8 = nullptr;
    QAction *N9 = nullptr;
};

} // namespace ui
