// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// The main window's controls as a form, in the manner of a Qt Designer form: every control and
// menu item under its own name, and setupUi, which builds them with their positions, sizes,
// fonts, colours, captions, groups and first states. The window class (Unit1.h) keeps only
// behaviour.
#pragma once

#include <QPixmap>
#include <QPoint>
#include <QSize>
#include <QStyle>

class QAction;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMainWindow;
class QMenu;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QWidget;

namespace paint {
class FieldPicture;
}

namespace ui {

class FieldView;
class Shape;

// The window's outer size and position, frame included, and where the fields panel stands in
// the client area at that size.
inline constexpr QSize kOuterSize(738, 478);
inline constexpr QPoint kOuterPosition(188, 112);
inline constexpr QPoint kFieldsPanelPosition(24, 25);

// The glyph of a button kind at the one size shown: decoding every size of the standard icon
// slows start-up.
QPixmap Glyph(QWidget *button, QStyle::StandardPixmap glyph);

struct Ui_fmBattle {
    QWidget *client = nullptr; // the client area, below the menu bar
    QFrame *pnFields = nullptr;
    QLabel *lbName = nullptr;
    QLabel *Label3 = nullptr;
    QFrame *Panel1 = nullptr;
    FieldView *myField = nullptr;
    QFrame *Panel2 = nullptr;
    FieldView *cField = nullptr;
    QFrame *Panel3 = nullptr;
    QLabel *Label1 = nullptr;
    QGroupBox *RadioGroup1 = nullptr;
    QRadioButton *rb4 = nullptr;
    QRadioButton *rb3 = nullptr;
    QRadioButton *rb2 = nullptr;
    QRadioButton *rb1 = nullptr;
    QFrame *Panel4 = nullptr;
    Shape *Shape1 = nullptr;
    Shape *Shape2 = nullptr;
    QRadioButton *rbV = nullptr;
    QRadioButton *rbG = nullptr;
    QPushButton *bbOK = nullptr;
    QPushButton *bbRe = nullptr;
    QFrame *pnLegend = nullptr;
    Shape *Shape3 = nullptr;
    Shape *Shape4 = nullptr;
    Shape *Shape5 = nullptr;
    Shape *Shape6 = nullptr;
    QLabel *StaticText1 = nullptr;
    QLabel *StaticText2 = nullptr;
    QLabel *StaticText3 = nullptr;
    QPushButton *Auto = nullptr;
    QFrame *pnSet = nullptr;
    QLabel *Label2 = nullptr;
    QCheckBox *cbF = nullptr;
    QGroupBox *RadioGroup2 = nullptr;
    QRadioButton *rbF = nullptr;
    QRadioButton *rbS = nullptr;
    QPushButton *bbOkSet = nullptr;
    QLineEdit *leName = nullptr;
    QLabel *leNameLabel = nullptr;
    QFrame *pnMes = nullptr;
    QLabel *lbMes = nullptr;
    QMenuBar *MainMenu1 = nullptr;
    QMenu *N1 = nullptr;   // "Игра"
    QAction *N2 = nullptr; // "Новая игра"
    QAction *N3 = nullptr; // "Загрузить игру"
    QAction *N5 = nullptr; // a separator
    QAction *N6 = nullptr; // "Сохранить игру"
    QAction *N7 = nullptr; // a separator
    QAction *N8 = nullptr; // "Выход"
    QMenu *N4 = nullptr;   // "Авторы"
    QAction *N9 = nullptr; // "Информация"

    // Builds every control on fmBattle, in the order that stacks them and that Tab follows
    // (PrepareForKeyboardAndReaders in window_access.h changes it down the settings panel).
    // The two fields show the pictures given, which must outlive them.
    void setupUi(QMainWindow *fmBattle, const paint::FieldPicture &myFieldPicture,
                 const paint::FieldPicture &cFieldPicture);
};

} // namespace ui
