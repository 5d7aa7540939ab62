// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// The main window offscreen, through real widgets, mouse and key events.
#include "window_driver.h"

#include "tests/support/board_fixture.h"
#include "tests/support/files.h"
#include "tests/support/game_checks.h"

#include "model/placement.h"
#include "paint/painting.h"
#include "paint/sunk_ships.h"
#include "ui/Unit2.h"
#include "ui/application.h"
#include "ui/field_view.h"
#include "ui/shape.h"

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTest>
#include <QtEndian>

#include <cstring>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#include <sys/stat.h>
#endif

namespace {

// Tries the text-bearing widget kinds in turn and returns the text of the one that matches. A null
// pointer or another kind of widget, such as a bare panel or a field, gives an empty string, which
// is why those rows of controlsAtCreation_data expect an empty caption.
QString Caption(const QWidget *w) {
    if (const auto *label = qobject_cast<const QLabel *>(w)) {
        return label->text();
    }
    if (const auto *button = qobject_cast<const QAbstractButton *>(w)) {
        return button->text();
    }
    if (const auto *group = qobject_cast<const QGroupBox *>(w)) {
        return group->title();
    }
    if (const auto *edit = qobject_cast<const QLineEdit *>(w)) {
        return edit->text();
    }
    return {};
}

// Works for check boxes and radio buttons alike. A widget that is no button, or a null pointer,
// counts as unchecked, so controlsAtCreation can ask this of panels and labels too. The enabled
// state plays no part: a disabled radio button that is still selected reports true, and RunPresses
// relies on that.
bool IsChecked(const QWidget *w) {
    const auto *button = qobject_cast<const QAbstractButton *>(w);
    return button != nullptr && button->isChecked();
}

// Adds each true result as 1. shotSinksShip compares the total with the size of a ship's ring,
// which shows that no dot was painted anywhere else on the field.
int DottedCells(const paint::FieldPicture &picture) {
    int dotted = 0;
    for (int row = 0; row < model::kFieldSize; ++row) {
        for (int col = 0; col < model::kFieldSize; ++col) {
            dotted += paint::ShowsMissDot(picture, row, col);
        }
    }
    return dotted;
}

// Samples a cell's fill colour at its corner pixel rather than its centre, because a miss dot
// leaves the corner alone: shotAtHitCellIsMiss still reads the hit colour here after a dot has
// been drawn on the cell. Cells are given as row and column, pixels as x and y, so the two orders
// must not be mixed.
paint::Color CornerColour(const paint::FieldPicture &picture, paint::Cell cell) {
    const paint::Pixel corner = paint::CellCorner(cell.row, cell.col);
    return picture.pixel(corner.x, corner.y);
}

// Returns a copy of the first ship with that many cells. The search result is dereferenced
// unchecked, so the grid must still hold a ship of that size. Take the ship before shooting at it:
// the copy then stays valid while hits change the grid.
Ship ShipOfSize(const model::BorderedGrid &grid, int size) {
    const QList<Ship> ships = Ships(grid);
    return *std::find_if(ships.begin(), ships.end(),
                         [size](const Ship &ship) { return ship.size() == size; });
}

// A presses script: "4V@15,3" selects rb4 and rbV and presses at pixel (15, 3) with the left
// button; a trailing R or M presses the right or middle button, D double-clicks.
bool RunPresses(WindowDriver &driver, const QString &script) {
    // A step is read by position: for "4V@15,3", character 0 is the size, character 1 the
    // orientation, and the coordinates start at index 3, after the "@". Any orientation letter
    // other than G selects vertical. Empty steps are dropped, so an empty script succeeds without
    // doing anything.
    for (const QString &step : script.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString size = QStringLiteral("rb") + step[0];
        const char *orientation = step[1] == QLatin1Char('G') ? "rbG" : "rbV";
        const QStringList xy = step.mid(3).split(QLatin1Char(','));
        QString y = xy[1];
        // The button suffix sits at the end of the y coordinate. "100,100M" splits into "100" and
        // "100M"; the M is taken off before the number is converted, because toInt gives 0 for
        // text with a trailing letter.
        const QChar suffix = y.back().isLetter() ? y.back() : QChar();
        if (!suffix.isNull()) {
            y.chop(1);
        }
        const QPoint at(xy[0].toInt(), y.toInt());
        for (const QByteArray &name : {size.toLatin1(), QByteArray(orientation)}) {
            // A button that is already checked is not clicked again. This lets a script press the
            // field a second time with a size whose button has been disabled in the meantime, as
            // "4V@15,3;4V@150,150" does, so the refusal is tested on the field and not on the
            // radio button.
            if (!IsChecked(driver.widget(name.constData())) && !driver.click(name.constData())) {
                return false;
            }
        }
        QWidget *field = driver.widget("myField");
        if (suffix == QLatin1Char('D')) {
            // What the platform delivers for a double click.
            QTest::mousePress(field, Qt::LeftButton, {}, at);
            // The whole sequence goes straight to the field widget, so its handler sees repeated
            // presses at one point. The "3G@10,10D" row expects exactly one ship from them.
            QTest::mouseRelease(field, Qt::LeftButton, {}, at);
            QTest::mousePress(field, Qt::LeftButton, {}, at);
            QTest::mouseDClick(field, Qt::LeftButton, {}, at);
            QTest::mouseRelease(field, Qt::LeftButton, {}, at);
        } else {
            driver.pressMyField(at, suffix == QLatin1Char('R')   ? Qt::RightButton
                                    : suffix == QLatin1Char('M') ? Qt::MiddleButton
                                                                 : Qt::LeftButton);
        }
    }
    return true;
}

// Steps of a game by name, each through the controls a player uses.
bool RunSteps(WindowDriver &driver, const QString &script) {
    // Steps run in order on one window, and each needs the state the earlier ones left: "auto"
    // needs the settings closed by "ok", "play" needs a complete fleet, and "sink" needs a running
    // battle. An empty script leaves the window as it was at start-up.
    for (const QString &step : script.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        bool done = true;
        if (step == QLatin1String("ok")) {
            done = driver.click("bbOkSet");
        } else if (step == QLatin1String("auto")) {
            done = driver.click("Auto");
        } else if (step == QLatin1String("play")) {
            done = driver.click("bbOK");
        } else if (step == QLatin1String("again")) {
            done = driver.click("bbRe");
        } else if (step == QLatin1String("second")) {
            // A click toggles the box, so this step means "computer first" only while the box is
            // ticked. It also has to come before the "ok" that closes the settings panel holding
            // the box.
            done = driver.click("cbF"); // untick "Делать первый ход"
        } else if (step == QLatin1String("press")) {
            driver.pressMyField({15, 3});
        } else if (step == QLatin1String("new")) {
            done = driver.choose("N1", "N2");
        } else if (step == QLatin1String("sink")) {
            // The ship list is built once, before the first shot, because hits change the cells of
            // ComputerFleet. Each shot is a hit and a hit keeps the turn, so the computer gets no
            // move in between and the step ends with the player's win.
            for (const Ship &ship : Ships(driver.state().ComputerFleet)) {
                for (const paint::Cell &cell : ship) {
                    driver.shootAt(cell);
                }
            }
        } else {
            // An unknown name fails like a refused click, so a misspelt step cannot pass
            // unnoticed.
            done = false;
        }
        if (!done) {
            // The caller's QVERIFY reports only that the script failed; this warning tells which
            // step it was.
            qWarning("step %s could not be taken", qPrintable(step));
            return false;
        }
    }
    return true;
}

// A complete fleet of ten ships and 20 cells, where each digit is the size of the ship on that
// cell and no two ships touch, not even at a corner. refusedLoadChangesNothing_data depends on two
// of its cells: (1,4) is water diagonal to both ships of row 0, and (4,9) is a one-deck ship.
// Changing the board means choosing those cells again.
const model::BorderedGrid kLegalBoard = fixture::Grid({
    "4444.333..",
    "..........",
    "333.22.22.",
    "..........",
    "22.1.1.1.1",
    "..........",
    "..........",
    "..........",
    "..........",
    "..........",
});

// The exact text describe() must give both before start-up activation and after it, since
// activation changes the model but no control listed here. "shown" means that a control is not
// hidden, not that the player can see it: Panel3 is listed as shown although the settings panel
// lies over it.
const QString kAtCreation = QStringLiteral(
    "pnSet=shown Panel3=shown bbOK=hidden,disabled bbRe=hidden Auto=hidden "
    "myField=shown,disabled cField=shown,disabled pnLegend=hidden pnMes=hidden rb=1111* "
    "lbMes='' lbName='Игрок1'");

// Compared for exact equality with grabbed pixels, so even a shade slightly off counts as a wrong
// colour.
const QColor kMoneyGreen(192, 220, 192);

// Whether the player sees the control: shown, enabled, and nothing over the middle of it.
bool Seen(const QWidget *control) {
    // isVisible and isEnabled also take the parents into account, but neither notices a sibling
    // lying on top. The hit test below is there for that.
    if (control == nullptr || !control->isVisible() || !control->isEnabled()) {
        return false;
    }
    const QWidget *window = control->window();
    // childAt returns the topmost visible child at a point of the window, or null when there is
    // none. Only the middle of the control is tried, so a control covered just at its edge still
    // counts as seen.
    const QWidget *top = window->childAt(control->mapTo(window, control->rect().center()));
    // A child of the control found at the middle is part of the control and does not cover it.
    // With no child found, both tests are false and the control counts as unseen.
    return top == control || control->isAncestorOf(top);
}

// The keyboard focus as a name: the control's, "" for none, "hidden" for a control unseen.
QString FocusName(const QWidget *window) {
    // focusWidget() remembers the child last given the focus even when that child does not hold
    // the keyboard now, hence the extra hasFocus test. The empty result is kept apart from
    // "hidden" because in a battle having no focus is expected, while focus on an unseen control
    // is an error.
    const QWidget *focus = window->focusWidget();
    if (focus == nullptr || !focus->hasFocus()) {
        return {};
    }
    return Seen(focus) ? focus->objectName() : QStringLiteral("hidden");
}

} // namespace

// Drives the whole window through play: creation, activation, placement, battle, saving and
// loading, and file trouble. Qt Test runs each private slot as a test and calls a slot of the same
// name ending in _data first to fill its table, so renaming one of a pair means renaming both.
// Each test makes its own WindowDriver, acts through it, then compares the model state, the
// painted pictures and the describe() text. Dialogs are answered from lists in the driver, and
// files needed before start-up are made in a callback given to its constructor.
class WindowTest : public QObject {
    Q_OBJECT

private slots:
    void controlsAtCreation_data();
    void controlsAtCreation();
    void stateAtCreation();
    void fontsMapToInstalledFamilies();
    void buttonGlyphsAreTheStyles();
    void applicationTitleIconAndRussianTexts();
    void menu();
    void menuItemsInMenuBarFont();
    void panelsShowMoneyGreen_data();
    void panelsShowMoneyGreen();
    void secondFormNeverShown();
    void startUpActivation();
    void formActivateRunsOnce();
    void phases_data();
    void phases();
    void newGameKeepsSettings();
    void exitClosesAtOnce();
    void keyboard_data();
    void keyboard();
    void hiddenButtonsTakeNoKeys_data();
    void hiddenButtonsTakeNoKeys();
    void focusOnlyOnSeenControls_data();
    void focusOnlyOnSeenControls();
    void fieldsPanelKeepsPlaceToCentre();
    void placementByHand_data();
    void placementByHand();
    void clickOnSelectedButtonKeepsIt();
    void autoAfterTwoShipsByHand();
    void missPaintsDotOnly();
    void hitOnLongerShip();
    void shotAtHitCellIsMiss();
    void shotSinksShip_data();
    void shotSinksShip();
    void twentiethHitAnnouncesWinner_data();
    void twentiethHitAnnouncesWinner();
    void releaseOutsideIsNoShot_data();
    void releaseOutsideIsNoShot();
    void wholeGameComputerAnswersMisses();
    void computerMovesFirst();
    void savedLayoutLoadsAndPlays_data();
    void savedLayoutLoadsAndPlays();
    void refusedLoadChangesNothing_data();
    void refusedLoadChangesNothing();
    void statsFileAfterFinishedGame();
    void unreadableStatsReportedStartUpGoesOn_data();
    void unreadableStatsReportedStartUpGoesOn();
    void failedStatsWriteReportedGameStillOver();
    void fileSizeLimitIsDiskFull();
};

// The row name is the control's object name, and the test looks the control up by it. Geometry is
// relative to the parent in the second column, so moving a panel changes only its own row.
void WindowTest::controlsAtCreation_data() {
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("checked");

    // These are the font families the controls ask for, not the ones they are drawn with. What the
    // system substitutes is checked in fontsMapToInstalledFamilies.
    const QString sans = QStringLiteral("MS Sans Serif");
    const QString comic = QStringLiteral("Comic Sans MS");
    // Captions are passed as UTF-16 literals and converted with fromUtf16. bold and checked
    // default to false, so a row that spells out the last argument must give bold as well.
    const auto row = [&](const char *name, const char *parent, QRect geometry,
                         const char16_t *caption, const QString &family, int pixelSize,
                         bool bold = false, bool checked = false) {
        QTest::newRow(name) << QString::fromLatin1(parent) << geometry
                            << QString::fromUtf16(caption) << family << pixelSize << bold
                            << checked;
    };
    row("pnFields", "client", {24, 25, 689, 385}, u"", sans, 11);
    row("lbName", "pnFields", {16, 24, 68, 29}, u"Игрок1", comic, 21);
    row("Label3", "pnFields", {568, 24, 115, 29}, u"Компьютер", comic, 21);
    row("Panel1", "pnFields", {8, 64, 225, 225}, u"", sans, 11);
    // The field is 210 pixels square, ten cells of 21. The pixel positions in the press scripts
    // rest on this: x = 110 falls in column 5, because 110 / 21 is 5.
    row("myField", "Panel1", {7, 7, 210, 210}, u"", sans, 11);
    row("Panel2", "pnFields", {464, 64, 225, 225}, u"", sans, 11);
    // One pixel less high than myField, so the last valid y is 208 and not 209.
    // releaseOutsideIsNoShot tries exactly that missing pixel row.
    row("cField", "Panel2", {7, 8, 210, 209}, u"", sans, 11);
    row("Panel3", "pnFields", {240, 16, 217, 361}, u"", sans, 11);
    row("Label1", "Panel3", {32, 32, 155, 23}, u"Разместить корабль:", comic, 16);
    row("RadioGroup1", "Panel3", {16, 64, 185, 289}, u"", sans, 11);
    // The size buttons are children of Panel3, not of the group frame drawn around them. rb4 and,
    // in Panel4, rbV are both checked at creation, so size and orientation have to be two
    // independent groups.
    row("rb4", "Panel3", {32, 96, 145, 17}, u"Четырехпалубный", sans, 13, false, true);
    row("rb3", "Panel3", {32, 136, 129, 17}, u"Трехпалубный", sans, 13);
    row("rb2", "Panel3", {32, 176, 113, 17}, u"Двухпалубный", sans, 13);
    row("rb1", "Panel3", {32, 216, 121, 17}, u"Однопалубный", sans, 13);
    row("Panel4", "Panel3", {24, 256, 169, 89}, u"", sans, 11);
    row("Shape1", "Panel4", {40, 16, 17, 65}, u"", sans, 11);
    row("Shape2", "Panel4", {96, 40, 65, 17}, u"", sans, 11);
    row("rbV", "Panel4", {16, 40, 17, 17}, u"", sans, 11, false, true);
    row("rbG", "Panel4", {72, 40, 17, 17}, u"", sans, 11);
    row("bbOK", "pnFields", {8, 304, 97, 33}, u"Играть", sans, 11);
    // The ampersand is part of the button's text and makes the letter after it the Alt shortcut.
    // The last row of keyboard_data depends on it.
    row("bbRe", "pnFields", {120, 304, 113, 33}, u"&Заново", sans, 11);
    row("pnLegend", "pnFields", {302, 292, 97, 89}, u"", sans, 11);
    row("Shape3", "pnLegend", {16, 5, 20, 20}, u"", sans, 11);
    row("Shape4", "pnLegend", {23, 12, 6, 6}, u"", sans, 11);
    row("Shape5", "pnLegend", {16, 32, 20, 20}, u"", sans, 11);
    row("Shape6", "pnLegend", {16, 59, 20, 20}, u"", sans, 11);
    row("StaticText1", "pnLegend", {48, 9, 33, 17}, u"Мимо", sans, 11);
    row("StaticText2", "pnLegend", {48, 35, 35, 17}, u"Ранен", sans, 11);
    row("StaticText3", "pnLegend", {48, 62, 29, 17}, u"Убит", sans, 11);
    row("Auto", "pnFields", {8, 352, 225, 25}, u"Автоматическая расстановка", sans, 11);
    // This panel covers Panel3 almost exactly. Panel3 lies at 24 + 240 = 264 and 25 + 16 = 41 in
    // the client area and has the same size, 217 by 361. The placement controls can thus be
    // unhidden and yet invisible to the player, which is what Seen has to detect.
    row("pnSet", "client", {264, 40, 217, 361}, u"", sans, 11);
    row("Label2", "pnSet", {56, 24, 107, 29}, u"Настройки", comic, 21);
    row("cbF", "pnSet", {8, 64, 193, 41}, u"Делать первый ход", sans, 16, true, true);
    row("RadioGroup2", "pnSet", {8, 120, 201, 97}, u"Выбор Стратегии", sans, 13, true);
    row("rbF", "pnSet", {24, 144, 113, 17}, u"Стратегия 1", sans, 13, false, true);
    row("rbS", "pnSet", {24, 176, 113, 17}, u"Стратегия 2", sans, 13);
    row("bbOkSet", "pnSet", {56, 304, 105, 33}, u"OK", sans, 11);
    row("leName", "pnSet", {24, 264, 153, 31}, u"Игрок1", comic, 16);
    row("pnMes", "client", {264, 176, 217, 73}, u"", sans, 11);
    row("lbMes", "pnMes", {1, 1, 215, 35}, u"", comic, 24, true);
}

// Looks at a window that has not gone through start-up, so the values are those given by
// construction alone. The font comparisons read the requested font, which keeps its name even
// where that family is not installed.
void WindowTest::controlsAtCreation() {
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    QFETCH(QString, caption);
    QFETCH(QString, family);
    QFETCH(int, pixelSize);
    QFETCH(bool, bold);
    QFETCH(bool, checked);
    WindowDriver driver(false);
    const QWidget *w = driver.widget(QTest::currentDataTag());
    // Has to come first: a failed QVERIFY returns from the test, so a misspelt name is reported
    // here before the lines below dereference the pointer.
    QVERIFY(w != nullptr);
    QCOMPARE(w->parentWidget()->objectName(), parent);
    QCOMPARE(w->geometry(), geometry);
    QCOMPARE(Caption(w), caption);
    QCOMPARE(w->font().family(), family);
    QCOMPARE(w->font().pixelSize(), pixelSize);
    QCOMPARE(w->font().bold(), bold);
    QCOMPARE(IsChecked(w), checked);
}

// Covers construction without activation: no fleets, no shot map and no manual placement yet.
// startUpActivation checks the same members after activation has filled them, so the two tests
// together pin down which of the two does the setting up.
void WindowTest::stateAtCreation() {
    WindowDriver driver(false);
    QCOMPARE(driver.describe(), kAtCreation);
    const model::GameState &state = driver.state();
    const model::BorderedGrid zero{};
    QCOMPARE(state.PlayerFleet, zero);
    QCOMPARE(state.ComputerFleet, zero);
    QCOMPARE(state.ShotMap, zero);
    QVERIFY(!state.ManualPlacement);
    QCOMPARE(state.PlacedShipCount, 0);
    // There is no layout text until a battle has started; savedLayoutLoadsAndPlays saves in this
    // state and gets an empty file.
    QVERIFY(driver.window().layoutText().isEmpty());
    QCOMPARE(driver.window().windowTitle(), QStringLiteral("Крамбол"));
    QCOMPARE(driver.window().frameGeometry(), QRect(188, 112, 738, 478));
    QCOMPARE(driver.control<ui::FieldView>("cField")->cursor().shape(), Qt::CrossCursor);
}

// QFontInfo reports the font really used, unlike QFont. Both requested families must resolve to
// Liberation Sans, so this test needs that font on the machine. The size check makes sure that the
// substitution does not change the requested 21 pixels.
void WindowTest::fontsMapToInstalledFamilies() {
    WindowDriver driver(false);
    QCOMPARE(QFontInfo(driver.widget("rb4")->font()).family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(QFontInfo(driver.widget("lbName")->font()).family(),
             QStringLiteral("Liberation Sans"));
    QCOMPARE(QFontInfo(driver.widget("lbName")->font()).pixelSize(), 21);
}

// The glyphs are read without the style (and its icon-theme search), and the question glyph
// only once its button shows; offscreen there is no icon theme, so each must be the very image
// the style gives.
void WindowTest::buttonGlyphsAreTheStyles() {
    WindowDriver driver;
    // Both lambdas end in a QImage, so the comparisons below are made on the pixels and not on
    // icon or pixmap objects.
    const auto glyph = [&](const char *name) {
        return driver.control<QPushButton>(name)->icon().pixmap(QSize(32, 32)).toImage();
    };
    const auto styles = [&](QStyle::StandardPixmap standard) {
        return driver.window().style()->standardPixmap(standard).toImage();
    };
    QCOMPARE(glyph("bbOkSet"), styles(QStyle::SP_DialogOkButton));
    QCOMPARE(glyph("bbOK"), styles(QStyle::SP_DialogOkButton));
    QCOMPARE(glyph("bbRe"), styles(QStyle::SP_BrowserReload));
    // Auto is hidden until the settings are confirmed, and its glyph is set only when it shows.
    // The click therefore has to come before the last comparison, while the other three glyphs are
    // already there.
    QVERIFY(driver.click("bbOkSet"));
    QVERIFY(driver.widget("Auto")->isVisible());
    QCOMPARE(glyph("Auto"), styles(QStyle::SP_MessageBoxQuestion));
}

void WindowTest::applicationTitleIconAndRussianTexts() {
    // Called on the application object that the tests share, since the title, icon and
    // translations belong to the application and not to a window.
    ui::PrepareApplication(*qApp);
    QCOMPARE(QGuiApplication::applicationDisplayName(), QStringLiteral("Крамбол"));
    // The icon is built into the program; a lost resource leaves a null icon.
    QVERIFY(QApplication::windowIcon().availableSizes().contains(QSize(64, 64)));
    // The text comes from Qt's own file dialog, so it is Russian only if a translation for Qt
    // itself is loaded as well as the program's Russian captions.
    QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Перейти к:"));
}

void WindowTest::menu() {
    WindowDriver driver(false);
    // Joins object name and caption into one string per entry, with "-" for a separator. One list
    // comparison then checks the number, order, names and captions of the entries, and the names
    // matter because choose() finds entries by them.
    const auto items = [&driver](const char *menu) {
        QStringList captions;
        for (const QAction *action : driver.control<QMenu>(menu)->actions()) {
            captions << action->objectName() + QLatin1Char(':') +
                            (action->isSeparator() ? QStringLiteral("-") : action->text());
        }
        return captions;
    };
    QCOMPARE(driver.control<QMenu>("N1")->title(), QStringLiteral("Игра"));
    QCOMPARE(items("N1"),
             QStringList({QStringLiteral("N2:Новая игра"), QStringLiteral("N3:Загрузить игру"),
                          QStringLiteral("N5:-"), QStringLiteral("N6:Сохранить игру"),
                          QStringLiteral("N7:-"), QStringLiteral("N8:Выход")}));
    QCOMPARE(driver.control<QMenu>("N4")->title(), QStringLiteral("Авторы"));
    QCOMPARE(items("N4"), QStringList({QStringLiteral("N9:Информация")}));
}

void WindowTest::menuItemsInMenuBarFont() {
    WindowDriver driver(false);
    // Compares resolved fonts on both sides, so the test holds whatever font the platform gives
    // the menu bar.
    const QFontInfo bar(driver.window().menuBar()->font());
    for (const char *name : {"N1", "N4"}) {
        const QFontInfo items(driver.control<QMenu>(name)->font());
        QCOMPARE(items.family(), bar.family());
        QCOMPARE(items.pixelSize(), bar.pixelSize());
        QCOMPARE(items.bold(), bar.bold());
    }
}

// Panels are grouped by the steps that bring them into view: four at start-up, three that need the
// settings panel gone, and two that show only in a battle.
void WindowTest::panelsShowMoneyGreen_data() {
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("panel");
    const auto row = [](const char *steps, const char *panel) {
        // The row name replaces empty steps with "start-up", so that each name tells the state as
        // well as the panel.
        QTest::addRow("%s %s", steps[0] != '\0' ? steps : "start-up", panel)
            << QString::fromLatin1(steps) << QString::fromLatin1(panel);
    };
    for (const char *panel : {"client", "pnFields", "pnSet", "RadioGroup2"}) {
        row("", panel);
    }
    for (const char *panel : {"Panel3", "RadioGroup1", "Panel4"}) {
        row("ok", panel);
    }
    for (const char *panel : {"pnLegend", "pnMes"}) {
        row("ok;auto;play", panel);
    }
}

// Where the player sees a panel or a group frame itself, inside its border and away from the
// controls on it, it shows the window's money green.
void WindowTest::panelsShowMoneyGreen() {
    QFETCH(QString, steps);
    QFETCH(QString, panel);
    WindowDriver driver;
    QVERIFY(RunSteps(driver, steps));
    QWidget &window = driver.window();
    const QWidget *shown = driver.widget(panel.toLatin1().constData());
    // The whole window is grabbed, not the panel alone, so the picture holds what the player would
    // see, including anything lying over the panel.
    const QImage picture = window.grab().toImage();
    int seen = 0;
    QList<QPoint> offColour;
    const QRect inside = shown->contentsRect();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QPoint at = shown->mapTo(&window, QPoint(x, y));
            // Skips pixels that belong to a child control or to something on top. What remains is
            // the surface the panel paints itself.
            if (window.childAt(at) != shown) {
                continue;
            }
            ++seen;
            // At most five positions are kept. That is enough to locate the trouble, while a panel
            // in the wrong colour would otherwise list thousands of points.
            if (picture.pixelColor(at) != kMoneyGreen && offColour.size() < 5) {
                offColour << QPoint(x, y);
            }
        }
    }
    // A hidden or fully covered panel would give no pixels and leave offColour empty, and the next
    // comparison would then pass without having tested anything. The limit leaves room: pnMes has
    // 217 x 73 = 15841 pixels, of which its label takes 215 x 35 = 7525.
    QVERIFY2(seen > 1000, qPrintable(QString::number(seen))); // the panel is there to see
    QCOMPARE(offColour, QList<QPoint>());
}

void WindowTest::secondFormNeverShown() {
    // The form is only built here, not shown. No children means that it stays an empty window with
    // a title and a geometry.
    ui::TForm2 form;
    QCOMPARE(form.windowTitle(), QStringLiteral("Form2"));
    QCOMPARE(form.geometry(), QRect(192, 107, 696, 480));
    QVERIFY(form.children().isEmpty());
}

// The default driver takes the window through start-up. The controls must read as they did at
// creation, but the model is now ready: manual placement is on, the computer has a legal fleet,
// the player has none and all ships are still to be placed.
void WindowTest::startUpActivation() {
    WindowDriver driver;
    QVERIFY(driver.window().isActiveWindow());
    // The outer size includes the frame, known only now.
    QTRY_COMPARE(driver.window().frameGeometry(), QRect(188, 112, 738, 478));
    QCOMPARE(driver.describe(), kAtCreation);
    const model::GameState &state = driver.state();
    QVERIFY(state.ManualPlacement);
    QVERIFY(model::IsLegalFleet(state.ComputerFleet));
    QCOMPARE(state.PlayerFleet, model::BorderedGrid{});
    // The shot map has a border round the ten by ten field, so its indexes run from 0 to 11. The
    // corners are not all alike: three carry KnownEmpty and [11][11] stays 0, and this exact
    // pattern is what is compared.
    QCOMPARE(state.ShotMap[0][0], model::KnownEmpty);
    QCOMPARE(state.ShotMap[11][0], model::KnownEmpty);
    QCOMPARE(state.ShotMap[0][11], model::KnownEmpty);
    QCOMPARE(state.ShotMap[11][11], 0);
    // Index is size minus one: four one-deck ships, three of two decks, two of three and one of
    // four, which makes 4 + 6 + 6 + 4 = 20 cells.
    QCOMPARE(state.PlayerShipsToPlace, (model::ShipCounters{4, 3, 2, 1}));
    QCOMPARE(state.PlayerHits + state.ComputerHits, 0);
    const EmptyFields empty;
    QCOMPARE(driver.window().myFieldPicture().image(), empty.myField.image());
    QCOMPARE(driver.window().cFieldPicture().image(), empty.cField.image());
    // The legend squares beside "Ранен" and "Убит" must use the very colours the field is painted
    // with, or the legend would explain nothing.
    QCOMPARE(driver.control<ui::Shape>("Shape5")->brushColor(), paint::HitColor);
    QCOMPARE(driver.control<ui::Shape>("Shape6")->brushColor(), paint::SunkColor);
    QVERIFY(driver.dialogs.errors.isEmpty());
}

void WindowTest::formActivateRunsOnce() {
    // A second run of the start-up code would draw a new computer fleet and clear the player's. A
    // ship is therefore placed first, and both fleets, the counter and the painted cell are
    // compared after the window becomes active again.
    WindowDriver driver;
    QVERIFY(driver.click("bbOkSet"));
    driver.pressMyField({15, 3});
    // A copy by value, since state() goes on showing the live game.
    const model::GameState before = driver.state();
    QVERIFY(driver.choose("N4", "N9"));
    QCOMPARE(driver.dialogs.messages, QStringList{QStringLiteral("Автор: Вальдимон ")});
    // Closing the box gives the focus back to the window.
    driver.window().clearFocus();
    QEvent activate(QEvent::WindowActivate);
    // sendEvent delivers the event before it returns, so the comparisons below need no waiting.
    QApplication::sendEvent(&driver.window(), &activate);
    QCOMPARE(driver.state().PlayerFleet, before.PlayerFleet);
    QCOMPARE(driver.state().ComputerFleet, before.ComputerFleet);
    QCOMPARE(driver.state().PlacedShipCount, 1);
    QCOMPARE(CornerColour(driver.window().myFieldPicture(), {0, 0}), paint::ShipColor);
}

void WindowTest::phases_data() {
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("controls");

    QTest::newRow("start-up activation") << QString() << kAtCreation;
    QTest::newRow("settings OK, by hand")
        << QStringLiteral("ok")
        << QStringLiteral("pnSet=hidden Panel3=shown bbOK=shown,disabled bbRe=shown Auto=shown "
                          "myField=shown cField=shown,disabled pnLegend=hidden pnMes=hidden "
                          "rb=1111* lbMes='' lbName='Игрок1'");
    // The last of the four rb digits belongs to rb4. It drops to 0 because the only four-deck ship
    // has been placed.
    QTest::newRow("last four-deck placed")
        << QStringLiteral("ok;press")
        << QStringLiteral("pnSet=hidden Panel3=shown bbOK=shown,disabled bbRe=shown Auto=shown "
                          "myField=shown cField=shown,disabled pnLegend=hidden pnMes=hidden "
                          "rb=1110* lbMes='' lbName='Игрок1'");
    // rb4 stays disabled although the random fleet replaced the ship placed by hand. Only
    // "Заново", in the next row, brings the digits back to 1111.
    QTest::newRow("Автоматическая расстановка")
        << QStringLiteral("ok;press;auto")
        << QStringLiteral("pnSet=hidden Panel3=shown bbOK=shown bbRe=shown Auto=shown,disabled "
                          "myField=shown,disabled cField=shown,disabled pnLegend=hidden "
                          "pnMes=hidden rb=1110* lbMes='' lbName='Игрок1'");
    QTest::newRow("Заново after a random fleet")
        << QStringLiteral("ok;press;auto;again")
        << QStringLiteral("pnSet=hidden Panel3=shown bbOK=shown,disabled bbRe=shown Auto=shown "
                          "myField=shown cField=shown,disabled pnLegend=hidden pnMes=hidden "
                          "rb=1111* lbMes='' lbName='Игрок1'");
    // Being hidden and being disabled are separate: Auto was disabled by its own click and then
    // hidden by "play", and it keeps both marks.
    QTest::newRow("Играть, the player first")
        << QStringLiteral("ok;auto;play")
        << QStringLiteral("pnSet=hidden Panel3=hidden bbOK=hidden bbRe=hidden "
                          "Auto=hidden,disabled myField=shown,disabled cField=shown "
                          "pnLegend=shown pnMes=shown rb=1111* lbMes='Ваш ход!' "
                          "lbName='Игрок1'");
    // The message is empty because the computer moved first and nothing has been written to it yet
    // in this window. The last row shows the other side: after an earlier game with the player
    // first, the old text is still there.
    QTest::newRow("Играть, the computer first in the first game")
        << QStringLiteral("second;ok;auto;play")
        << QStringLiteral("pnSet=hidden Panel3=hidden bbOK=hidden bbRe=hidden "
                          "Auto=hidden,disabled myField=shown,disabled cField=shown "
                          "pnLegend=shown pnMes=shown rb=1111* lbMes='' lbName='Игрок1'");
    QTest::newRow("Новая игра in a battle")
        << QStringLiteral("ok;auto;play;new")
        << QStringLiteral("pnSet=shown Panel3=hidden bbOK=hidden bbRe=hidden "
                          "Auto=hidden,disabled myField=shown,disabled cField=shown,disabled "
                          "pnLegend=hidden pnMes=hidden rb=1111* lbMes='Ваш ход!' "
                          "lbName='Игрок1'");
    // Both fields are hidden at the end while the message panel stays. The next row checks that a
    // new game shows the fields again.
    QTest::newRow("end of the game")
        << QStringLiteral("ok;auto;play;sink")
        << QStringLiteral("pnSet=hidden Panel3=hidden bbOK=hidden bbRe=hidden "
                          "Auto=hidden,disabled myField=hidden,disabled cField=hidden "
                          "pnLegend=hidden pnMes=shown rb=1111* lbMes='Ваш ход!' "
                          "lbName='Игрок1'");
    QTest::newRow("Новая игра after the end")
        << QStringLiteral("ok;auto;play;sink;new")
        << QStringLiteral("pnSet=shown Panel3=hidden bbOK=hidden bbRe=hidden "
                          "Auto=hidden,disabled myField=shown,disabled cField=shown,disabled "
                          "pnLegend=hidden pnMes=hidden rb=1111* lbMes='Ваш ход!' "
                          "lbName='Игрок1'");
    QTest::newRow("a later game with the computer first keeps the old message")
        << QStringLiteral("ok;auto;play;new;second;ok;auto;play")
        << QStringLiteral("pnSet=hidden Panel3=hidden bbOK=hidden bbRe=hidden "
                          "Auto=hidden,disabled myField=shown,disabled cField=shown "
                          "pnLegend=shown pnMes=shown rb=1111* lbMes='Ваш ход!' "
                          "lbName='Игрок1'");
}

// Takes a fresh window through the steps and compares the full control text, so a control that
// changes without being meant to fails the row as well.
void WindowTest::phases() {
    QFETCH(QString, steps);
    QFETCH(QString, controls);
    WindowDriver driver;
    QVERIFY(RunSteps(driver, steps));
    QCOMPARE(driver.describe(), controls);
    QVERIFY(driver.dialogs.errors.isEmpty());
}

// Separates what a new game resets from what it keeps. Hits, the player's fleet, the tried
// directions and the painted shots go; the typed name, the first-move box and the strategy stay.
// Each setting is first moved off its default, otherwise a reset to the defaults would go
// unnoticed.
void WindowTest::newGameKeepsSettings() {
    WindowDriver driver;
    driver.typeName(QStringLiteral("Вася"));
    QVERIFY(driver.click("cbF"));
    QVERIFY(driver.click("rbS"));
    QVERIFY(RunSteps(driver, QStringLiteral("ok")));
    QCOMPARE(driver.state().Strategy, 2);
    QVERIFY(!driver.state().PlayerMovesFirst);
    QCOMPARE(driver.control<QLabel>("lbName")->text(), QStringLiteral("Вася"));
    QVERIFY(RunSteps(driver, QStringLiteral("auto;play")));
    // One hit is scored on purpose, so that the zero count and the empty computer field checked
    // after "new" are real changes.
    driver.shootAt(Ships(driver.state().ComputerFleet).constFirst().constFirst());
    QCOMPARE(driver.state().PlayerHits, 1);

    QVERIFY(RunSteps(driver, QStringLiteral("new")));
    const model::GameState &state = driver.state();
    QVERIFY(state.ManualPlacement);
    QCOMPARE(state.PlayerHits, 0);
    QCOMPARE(state.ComputerHits, 0);
    QCOMPARE(state.PlayerFleet, model::BorderedGrid{});
    QVERIFY(model::IsLegalFleet(state.ComputerFleet));
    QVERIFY(state.TriedDirections.empty());
    const EmptyFields empty;
    QCOMPARE(driver.window().cFieldPicture().image(), empty.cField.image());
    QCOMPARE(driver.control<QLineEdit>("leName")->text(), QStringLiteral("Вася"));
    QVERIFY(!IsChecked(driver.widget("cbF")));
    QVERIFY(IsChecked(driver.widget("rbS")));
}

void WindowTest::exitClosesAtOnce() {
    WindowDriver driver;
    // A ship is on the board when the menu entry is chosen, so the test also shows that leaving in
    // the middle of a placement asks nothing.
    QVERIFY(RunSteps(driver, QStringLiteral("ok;press")));
    QVERIFY(driver.choose("N1", "N8"));
    QVERIFY(!driver.window().isVisible());
    QVERIFY(driver.dialogs.messages.isEmpty());
}

void WindowTest::keyboard_data() {
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("alt");
    // Holds a script, not a control text: the key must lead to the same state as these steps taken
    // with the mouse.
    QTest::addColumn<QString>("after"); // the steps whose end state the key leads to

    QTest::newRow("Enter in the name edit presses OK")
        << QString() << QStringLiteral("leName") << int(Qt::Key_Return) << false
        << QStringLiteral("ok");
    QTest::newRow("Enter on a radio button presses Играть")
        << QStringLiteral("ok;auto") << QStringLiteral("rb2") << int(Qt::Key_Enter) << false
        << QStringLiteral("ok;auto;play");
    QTest::newRow("Enter on another button presses that one")
        << QStringLiteral("ok;auto") << QStringLiteral("bbRe") << int(Qt::Key_Return) << false
        << QStringLiteral("ok;auto;again");
    // The steps before and after are the same, which says that the key must change nothing:
    // without a complete fleet the play button is disabled.
    QTest::newRow("Enter presses no disabled Играть")
        << QStringLiteral("ok") << QStringLiteral("rb2") << int(Qt::Key_Return) << false
        << QStringLiteral("ok");
    // 0x0417 is the Unicode code of the Cyrillic capital letter that follows the ampersand in the
    // caption of bbRe. Qt uses the character code as the key for such letters.
    QTest::newRow("Alt+З presses Заново") << QStringLiteral("ok;auto") << QStringLiteral("rb2")
                                          << 0x0417 << true << QStringLiteral("ok;auto;again");
}

void WindowTest::keyboard() {
    QFETCH(QString, steps);
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(bool, alt);
    QFETCH(QString, after);
    // The reference window reaches its state by clicks. The two windows hold different random
    // fleets, but describe() lists only controls, so their texts can still be equal.
    WindowDriver expected;
    QVERIFY(RunSteps(expected, after));

    WindowDriver driver;
    QVERIFY(RunSteps(driver, steps));
    QWidget *target = driver.widget(focus.toLatin1().constData());
    target->setFocus();
    // Confirms that the control took the focus. If it had refused, the key would go elsewhere and
    // the row would test something other than its name says.
    QCOMPARE(QApplication::focusWidget(), target);
    driver.key(Qt::Key(key), alt ? Qt::AltModifier : Qt::NoModifier);
    // A button's shortcut clicks it after a short animation.
    QTRY_COMPARE(driver.describe(), expected.describe());
}

void WindowTest::hiddenButtonsTakeNoKeys_data() {
    QTest::addColumn<QString>("presses");
    QTest::addColumn<QString>("steps");
    QTest::newRow("Играть after a random fleet") << QString() << QStringLiteral("ok;auto;play");
    // Placed by hand, this is the fleet of kLegalBoard. For example, "2G@157,52" gives column 157
    // / 21 = 7 and row 52 / 21 = 2, the second two-deck ship of the third row.
    QTest::newRow("Играть after a fleet by hand")
        << QStringLiteral("4G@10,10;3G@110,10;3G@10,52;2G@94,52;2G@157,52;2G@10,94;1G@73,94;"
                          "1G@115,94;1G@157,94;1G@199,94")
        << QStringLiteral("play");
    QTest::newRow("OK after a load") << QString() << QStringLiteral("ok");
}

// The buttons clicked on the way to the battle are hidden in it, and no control left can take
// the keyboard: Enter and Space must press none of them, before the end or after it.
void WindowTest::hiddenButtonsTakeNoKeys() {
    QFETCH(QString, presses);
    QFETCH(QString, steps);
    WindowDriver driver;
    // "ok" alone marks the load case: after a load, confirming the settings starts the battle
    // without placing or "play". The file must exist and its name must be queued before the menu
    // entry is chosen, because the dialog takes its answer from that list.
    if (steps == QLatin1String("ok")) {
        QFile file(QStringLiteral("a.btl"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(LayoutFile(kLegalBoard));
        file.close();
        driver.dialogs.fileAnswers << file.fileName();
        QVERIFY(driver.choose("N1", "N3"));
    }
    if (!presses.isEmpty()) {
        // The rows placed by hand list only "play" as steps, so the settings have to be closed
        // here before the field can take presses.
        QVERIFY(driver.click("bbOkSet"));
        QVERIFY(RunPresses(driver, presses));
    }
    QVERIFY(RunSteps(driver, steps));
    const model::BorderedGrid fleet = driver.state().PlayerFleet;
    // Return and the keypad's Enter are different key codes, so both are sent along with Space.
    const auto pressKeys = [&driver] {
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Space, Qt::Key_Enter}) {
            driver.key(key);
        }
    };
    pressKeys();
    QCOMPARE(driver.state().PlayerFleet, fleet);
    // If a key had restarted the placement, the fleet would differ. The player is first to move
    // and has not shot, so the computer must have no hits either.
    QCOMPARE(driver.state().ComputerHits, 0);
    QVERIFY(RunSteps(driver, QStringLiteral("sink")));
    QCOMPARE(driver.dialogs.messages.size(), 1);
    // Taken after the end of the game. If a key set off the end a second time, it would show up as
    // another message box or as changed statistics.
    const QByteArray stats = FileBytes(QStringLiteral("f1.stt"));
    const QString controls = driver.describe();
    pressKeys();
    QCOMPARE(driver.dialogs.messages.size(), 1);
    QCOMPARE(FileBytes(QStringLiteral("f1.stt")), stats);
    QCOMPARE(driver.state().PlayerFleet, fleet);
    QCOMPARE(driver.describe(), controls);
}

void WindowTest::focusOnlyOnSeenControls_data() {
    QTest::addColumn<QString>("steps");
    // A plain name must match exactly, and an empty string means that no control has the focus, as
    // in a battle or after its end. Whenever the settings panel comes up, the name edit is
    // expected.
    QTest::addColumn<QString>("focus"); // "*" for any control the player sees

    QTest::newRow("start-up") << QString() << QStringLiteral("leName");
    QTest::newRow("settings OK") << QStringLiteral("ok") << QStringLiteral("*");
    QTest::newRow("a ship placed") << QStringLiteral("ok;press") << QStringLiteral("*");
    QTest::newRow("Автоматическая расстановка") << QStringLiteral("ok;auto") << QStringLiteral("*");
    QTest::newRow("Заново") << QStringLiteral("ok;auto;again") << QStringLiteral("*");
    QTest::newRow("Новая игра while placing")
        << QStringLiteral("ok;new") << QStringLiteral("leName");
    QTest::newRow("Играть") << QStringLiteral("ok;auto;play") << QString();
    QTest::newRow("Новая игра in a battle")
        << QStringLiteral("ok;auto;play;new") << QStringLiteral("leName");
    QTest::newRow("end of the game") << QStringLiteral("ok;auto;play;sink") << QString();
    QTest::newRow("Новая игра after the end")
        << QStringLiteral("ok;auto;play;sink;new") << QStringLiteral("leName");
}

// After every handler the focus is on a control the player sees, and Tab and Shift+Tab reach
// no other: not the placement controls that lie under the settings panel.
void WindowTest::focusOnlyOnSeenControls() {
    QFETCH(QString, steps);
    QFETCH(QString, focus);
    WindowDriver driver;
    QVERIFY(RunSteps(driver, steps));
    const QWidget &window = driver.window();
    const QString first = FocusName(&window);
    if (focus == QLatin1String("*")) {
        QVERIFY2(!first.isEmpty() && first != QLatin1String("hidden"), qPrintable(first));
    } else {
        QCOMPARE(first, focus);
    }
    QStringList reached;
    // Twelve presses each way go past the nine buttons on the placement side and past the controls
    // of the settings panel, so the focus has the chance to come round and to land on something it
    // should not reach.
    for (const Qt::KeyboardModifiers shift : {Qt::NoModifier, Qt::ShiftModifier}) {
        for (int press = 0; press < 12; ++press) {
            driver.key(Qt::Key_Tab, shift);
            reached << FocusName(&window);
        }
    }
    QVERIFY2(!reached.contains(QStringLiteral("hidden")), qPrintable(reached.join(u' ')));
    // Ties the walk to the starting point: where there was a focus, Tab must not lose it, and
    // where there was none, at least one press must still find none.
    QCOMPARE(reached.contains(QString()), first.isEmpty());
}

void WindowTest::fieldsPanelKeepsPlaceToCentre() {
    WindowDriver driver;
    // The size is waited for before anything is measured, because a frame that arrives late would
    // change the client size between the two readings.
    QTRY_COMPARE(driver.window().frameGeometry().size(), QSize(738, 478));
    QWidget *client = driver.window().centralWidget();
    const QSize before = client->size();
    driver.window().resize(driver.window().size() + QSize(100, 60));
    QTRY_COMPARE(client->size(), before + QSize(100, 60));
    // The client area grows by 100 by 60, and the fields panel moves by half of that, 50 and 30,
    // to stay centred. The settings and message panels keep their places.
    QCOMPARE(driver.widget("pnFields")->pos(), QPoint(24 + 50, 25 + 30));
    QCOMPARE(driver.widget("pnSet")->pos(), QPoint(264, 40));
    QCOMPARE(driver.widget("pnMes")->pos(), QPoint(264, 176));
}

void WindowTest::placementByHand_data() {
    QTest::addColumn<QString>("presses");
    QTest::addColumn<QString>("board"); // as fixture::Text writes it
    QTest::addColumn<QString>("disabled");
    QTest::addColumn<bool>("playEnabled");

    // The rows given, the rest water.
    const auto board = [](std::initializer_list<const char *> rows) {
        QStringList lines;
        for (const char *row : rows) {
            lines << QString::fromLatin1(row);
        }
        // Rows left out become empty strings and are filled with dots below, so the text has ten
        // lines of ten characters, the form that fixture::Text gives for a fleet.
        lines.resize(model::kFieldSize);
        QString text;
        for (const QString &line : lines) {
            text += line.leftJustified(model::kFieldSize, QLatin1Char('.')) + QLatin1Char('\n');
        }
        return text;
    };
    const QString corner4 = board({"4.........", "4.........", "4.........", "4........."});

    // 15 / 21 and 3 / 21 are both 0, so the press names cell (0,0) and the ship takes rows 0 to 3
    // of column 0.
    QTest::newRow("vertical four-deck pressed anywhere in the corner cell")
        << QStringLiteral("4V@15,3") << corner4 << QStringLiteral("rb4") << false;
    QTest::newRow("no second four-deck, even on free water")
        << QStringLiteral("4V@15,3;4V@150,150") << corner4 << QStringLiteral("rb4") << false;
    // The presses fall in columns 7, 8 and 9. Four cells from column 7 would need column 10, which
    // does not exist, so all three are refused, and rb4 stays enabled because no ship was used.
    QTest::newRow("horizontal four-deck from column 7, 8 or 9 leaves the field")
        << QStringLiteral("4G@150,10;4G@170,10;4G@205,10") << board({}) << QString() << false;
    // 126 / 21 = 6 is the last column that works, with cells 6 to 9. The press at y = 208 lies in
    // row 9, so the ship also touches the bottom edge.
    QTest::newRow("horizontal four-deck from column 6 reaches the border")
        << QStringLiteral("4G@126,208") << board({"", "", "", "", "", "", "", "", "", "......4444"})
        << QStringLiteral("rb4") << false;
    // 63 = 3 x 21 and 42 = 2 x 21, so a pixel exactly on both grid lines belongs to column 3 and
    // row 2, the cell that begins there.
    QTest::newRow("a grid-line pixel names the cell right of and below it")
        << QStringLiteral("1V@63,42") << board({"", "", "...1......"}) << QString() << false;
    QTest::newRow("touching at a side is refused")
        << QStringLiteral("2G@10,10;1V@10,30") << board({"22........"}) << QString() << false;
    // The first ship covers (0,0) and (0,1). The press at (50,30) names row 1, column 2, which
    // meets it only diagonally.
    QTest::newRow("touching at a corner is refused")
        << QStringLiteral("2G@10,10;1V@50,30") << board({"22........"}) << QString() << false;
    // 70 / 21 = 3, so column 2 stays free between the ships. That is the smallest legal distance.
    QTest::newRow("one free cell between is enough")
        << QStringLiteral("2G@10,10;1V@70,10") << board({"22.1......"}) << QString() << false;
    QTest::newRow("a double click is two presses, the second refused")
        << QStringLiteral("3G@10,10D") << board({"333......."}) << QString() << false;
    QTest::newRow("right and middle buttons place ships too")
        << QStringLiteral("1V@10,10R;3V@100,100M")
        << board({"1.........", "", "", "", "....3.....", "....3.....", "....3....."}) << QString()
        << false;
    // The two presses after the tenth ship, at cells (7,7) and (9,1), are on open water, so they
    // are refused because no one-deck ship is left and not because of a neighbour. All four size
    // buttons are off by then.
    QTest::newRow("the tenth ship enables Играть, later presses are refused")
        << QStringLiteral("4G@10,10;3G@110,10;3G@10,52;2G@94,52;2G@157,52;2G@10,94;"
                          "1G@73,94;1G@115,94;1G@157,94;1G@199,94;1V@150,150;1G@30,200")
        << board({"4444.333..", "", "333.22.22.", "", "22.1.1.1.1"})
        << QStringLiteral("rb1 rb2 rb3 rb4") << true;
}

void WindowTest::placementByHand() {
    QFETCH(QString, presses);
    QFETCH(QString, board);
    QFETCH(QString, disabled);
    QFETCH(bool, playEnabled);
    WindowDriver driver;
    QVERIFY(driver.click("bbOkSet"));
    QVERIFY(RunPresses(driver, presses));

    const model::GameState &state = driver.state();
    QCOMPARE(fixture::Text(state.PlayerFleet), board);
    const QList<Ship> ships = Ships(state.PlayerFleet);
    // Counts the ships found on the grid and compares them with the game's own counter, so a
    // refused press that still counted would be caught.
    QCOMPARE(state.PlacedShipCount, ships.size());
    for (int size = 1; size <= model::kShipKinds; ++size) {
        const auto placed = std::count_if(ships.begin(), ships.end(),
                                          [size](const Ship &ship) { return ship.size() == size; });
        // What remains of a size is the full number less the ships standing on the board; the
        // counter for a size lives at index size minus one.
        QCOMPARE(state.PlayerShipsToPlace[size - 1], model::ShipsOfSize(size) - placed);
    }
    EmptyFields expected;
    // Repaints the whole fleet onto an empty field from the state. The window paints ship by ship
    // as the presses come, and both ways must give the same image.
    paint::PaintFleet(state, expected.myField);
    QCOMPARE(driver.window().myFieldPicture().image(), expected.myField.image());

    // Collected in the order rb1 to rb4; the disabled column of the table has to use the same
    // order, because the names are compared as one string.
    QStringList off;
    for (const char *name : {"rb1", "rb2", "rb3", "rb4"}) {
        if (!driver.widget(name)->isEnabled()) {
            off << QString::fromLatin1(name);
        }
    }
    QCOMPARE(off.join(QLatin1Char(' ')), disabled);
    QCOMPARE(driver.widget("bbOK")->isEnabled(), playEnabled);
}

// The size buttons' panel holds the orientation buttons' panel; a click on the selected
// button of either group leaves it selected.
void WindowTest::clickOnSelectedButtonKeepsIt() {
    WindowDriver driver;
    QVERIFY(driver.click("bbOkSet"));
    // Each name comes twice: the first click selects the button and the second hits it while it is
    // selected. The orientation goes first, so the later clicks on rb1 would also show a size
    // click that disturbs it.
    for (const char *name : {"rbG", "rbG", "rb1", "rb1"}) {
        QVERIFY(driver.click(name));
    }
    QVERIFY(IsChecked(driver.widget("rb1")));
    QVERIFY(IsChecked(driver.widget("rbG")));
    // The first ten characters are row 0. A single deck at the corner proves that the selection is
    // also what the press uses, not just what the buttons show.
    driver.pressMyField({15, 3});
    QCOMPARE(fixture::Text(driver.state().PlayerFleet).left(model::kFieldSize),
             QStringLiteral("1........."));
}

void WindowTest::autoAfterTwoShipsByHand() {
    WindowDriver driver;
    QVERIFY(driver.click("bbOkSet"));
    QVERIFY(RunPresses(driver, QStringLiteral("4V@15,3;1V@100,100")));
    // Copied before the click: the random placement must replace the player's fleet and leave the
    // computer's alone.
    const model::BorderedGrid computer = driver.state().ComputerFleet;
    QVERIFY(driver.click("Auto"));

    const model::GameState &state = driver.state();
    QVERIFY(model::IsLegalFleet(state.PlayerFleet));
    // The random fleet does not count as placed by hand. The counter goes back to 0 and the ships
    // to place back to the full set, although the board is complete.
    QCOMPARE(state.PlacedShipCount, 0);
    QCOMPARE(state.PlayerShipsToPlace, (model::ShipCounters{4, 3, 2, 1}));
    QCOMPARE(state.ComputerFleet, computer);
    EmptyFields expected;
    paint::PaintFleet(state, expected.myField);
    QCOMPARE(driver.window().myFieldPicture().image(), expected.myField.image());
    QVERIFY(driver.widget("bbOK")->isEnabled());
    QVERIFY(!driver.widget("myField")->isEnabled());
    QVERIFY(!driver.widget("Auto")->isEnabled());
    // The size buttons are not refreshed along with the counters: rb4 was used up by hand and
    // stays off, while rb1 had three ships left and stays on.
    QVERIFY(!driver.widget("rb4")->isEnabled());
    QVERIFY(driver.widget("rb1")->isEnabled());
}

void WindowTest::missPaintsDotOnly() {
    WindowDriver driver;
    QVERIFY(driver.startBattleWithRandomFleet());
    const model::BorderedGrid computer = driver.state().ComputerFleet;
    paint::Cell water{0, 0};
    // Walks the grid row by row to the first water cell. After column 9 the column wraps to 0 and
    // the true comparison adds 1 to the row, so (0,9) is followed by (1,0). The loop ends because
    // a fleet fills only 20 of the 100 cells.
    while (model::At(computer, water.row, water.col) != 0) {
        water.col = (water.col + 1) % model::kFieldSize;
        water.row += water.col == 0;
    }
    // The expected picture is a copy taken before the shot with one dot added. The computer
    // answers a miss, but on the player's field, so nothing else on this one may change.
    paint::FieldPicture expected = driver.window().cFieldPicture();
    paint::DrawMissDot(water.row, water.col, expected);
    // Uses the right button on purpose: a release of that button shoots as well.
    driver.releaseCField(WindowDriver::CellPixel(water), Qt::RightButton);
    QCOMPARE(driver.window().cFieldPicture().image(), expected.image());
    QCOMPARE(driver.state().ComputerFleet, computer);
    QCOMPARE(driver.state().PlayerHits, 0);
}

void WindowTest::hitOnLongerShip() {
    WindowDriver driver;
    QVERIFY(driver.startBattleWithRandomFleet());
    const Ship four = ShipOfSize(driver.state().ComputerFleet, 4);
    paint::FieldPicture expected = driver.window().cFieldPicture();
    // Aims at the second cell, so a four-deck ship is hit but not sunk and exactly one cell
    // changes colour.
    paint::FillCell(four[1].row, four[1].col, paint::HitColor, expected);
    // A grid-line pixel of the cell's own column and row counts for the cell.
    driver.releaseCField({paint::kPitch * four[1].col, paint::kPitch * four[1].row});
    QCOMPARE(driver.window().cFieldPicture().image(), expected.image());
    // A hit is stored in the computer's fleet by turning the cell negative; the size stays
    // readable, so a four-deck cell becomes -4.
    QCOMPARE(model::At(driver.state().ComputerFleet, four[1].row, four[1].col), -4);
    QCOMPARE(driver.state().PlayerHits, 1);
}

void WindowTest::shotAtHitCellIsMiss() {
    WindowDriver driver;
    QVERIFY(driver.startBattleWithRandomFleet());
    // One cell of a three-deck ship, so the first shot leaves the ship afloat and paints no ring
    // of dots round it.
    const paint::Cell cell = ShipOfSize(driver.state().ComputerFleet, 3).constFirst();
    driver.shootAt(cell);
    const model::BorderedGrid computer = driver.state().ComputerFleet;
    paint::FieldPicture expected = driver.window().cFieldPicture();
    // The second shot is expected to add a dot on top of the hit colour and to change neither the
    // fleet nor the hit count. The copy is taken after the first shot for that reason.
    paint::DrawMissDot(cell.row, cell.col, expected);
    driver.shootAt(cell);
    QCOMPARE(driver.window().cFieldPicture().image(), expected.image());
    QCOMPARE(CornerColour(expected, cell), paint::HitColor);
    QCOMPARE(driver.state().ComputerFleet, computer);
    QCOMPARE(driver.state().PlayerHits, 1);
}

void WindowTest::shotSinksShip_data() {
    QTest::addColumn<int>("size");
    QTest::newRow("one-deck") << 1;
    QTest::newRow("two-deck") << 2;
    QTest::newRow("four-deck") << 4;
}

void WindowTest::shotSinksShip() {
    QFETCH(int, size);
    WindowDriver driver;
    QVERIFY(driver.startBattleWithRandomFleet());
    // The cells are collected before shooting because hits alter the grid that ShipOfSize
    // searches.
    const Ship ship = ShipOfSize(driver.state().ComputerFleet, size);
    for (const paint::Cell &cell : ship) {
        driver.shootAt(cell);
    }
    const paint::FieldPicture &picture = driver.window().cFieldPicture();
    for (const paint::Cell &cell : ship) {
        // Corner and centre are both sampled: the corner shows that the cell was recoloured from
        // hit to sunk, the centre that no dot lies on it.
        QCOMPARE(CornerColour(picture, cell), paint::SunkColor);
        QCOMPARE(picture.pixel(paint::CellCentre(cell.col), paint::CellCentre(cell.row)),
                 paint::SunkColor);
    }
    const QList<paint::Cell> ring = Ring(ship);
    for (const paint::Cell &cell : ring) {
        QVERIFY(paint::ShowsMissDot(picture, cell.row, cell.col));
    }
    // Each ring cell was found dotted above, so an equal total means that there are no dots
    // elsewhere. All shots were hits, so no miss can add to the count.
    QCOMPARE(DottedCells(picture), ring.size());
    QCOMPARE(driver.state().PlayerHits, size);
}

void WindowTest::twentiethHitAnnouncesWinner_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("a name") << QStringLiteral("Вальдимон");
    QTest::newRow("an empty name") << QString();
}

void WindowTest::twentiethHitAnnouncesWinner() {
    QFETCH(QString, name);
    WindowDriver driver;
    driver.typeName(name);
    QVERIFY(driver.startBattleWithRandomFleet());
    QCOMPARE(driver.control<QLabel>("lbName")->text(), name);
    bool fieldsShownDuringBox = false;
    // The callback looks at the fields while the message box is up. They must still be shown then
    // and be hidden only afterwards, so that the player sees the last ship sunk behind the box.
    driver.dialogs.onMessage = [&] {
        fieldsShownDuringBox =
            !driver.widget("cField")->isHidden() && !driver.widget("myField")->isHidden();
    };
    QList<paint::Cell> cells;
    for (const Ship &ship : Ships(driver.state().ComputerFleet)) {
        cells << ship;
    }
    // Holds back the last cell: the other 19 must bring no message and leave the field shown, and
    // the twentieth alone ends the game.
    const paint::Cell last = cells.takeLast();
    for (const paint::Cell &cell : cells) {
        driver.shootAt(cell);
    }
    QVERIFY(driver.dialogs.messages.isEmpty());
    QVERIFY(!driver.widget("cField")->isHidden());
    driver.shootAt(last);
    QCOMPARE(driver.dialogs.messages, QStringList{QStringLiteral("Победитель - ") + name});
    QVERIFY(fieldsShownDuringBox);
    QCOMPARE(CornerColour(driver.window().cFieldPicture(), last), paint::SunkColor);
    QVERIFY(driver.widget("myField")->isHidden());
    QVERIFY(driver.widget("cField")->isHidden());
    QVERIFY(driver.widget("pnLegend")->isHidden());
    QVERIFY(!driver.widget("pnMes")->isHidden());
}

void WindowTest::releaseOutsideIsNoShot_data() {
    QTest::addColumn<QPoint>("at");
    // In C++, -20 / 21 is 0 because division truncates towards zero. A check on the resulting cell
    // alone would take this for column 0, so the pixel itself has to be tested against the field.
    QTest::newRow("left, within truncation to column 0") << QPoint(-20, 30);
    QTest::newRow("above, within truncation to row 0") << QPoint(30, -1);
    // 210 is the first x beyond the field, since the valid ones run from 0 to 209.
    QTest::newRow("right") << QPoint(210, 30);
    // cField is 209 pixels high, so y = 209 is outside although 209 / 21 = 9 would still name a
    // valid row.
    QTest::newRow("below the shorter picture") << QPoint(30, 209);
    QTest::newRow("far away") << QPoint(-300, 500);
}

void WindowTest::releaseOutsideIsNoShot() {
    QFETCH(QPoint, at);
    WindowDriver driver;
    QVERIFY(driver.startBattleWithRandomFleet());
    const model::GameState before = driver.state();
    // A deep copy, so later painting in the window cannot change the image that is compared with
    // it.
    const QImage picture = driver.window().cFieldPicture().image().copy();
    driver.releaseCField(at);
    QCOMPARE(driver.window().cFieldPicture().image(), picture);
    QCOMPARE(driver.state().ComputerFleet, before.ComputerFleet);
    QCOMPARE(driver.state().ShotMap, before.ShotMap);
    QCOMPARE(driver.state().PlayerHits, 0);
}

void WindowTest::wholeGameComputerAnswersMisses() {
    WindowDriver driver;
    QVERIFY(driver.startBattleWithRandomFleet());
    const model::GameState &state = driver.state();
    const model::BorderedGrid playerFleet = state.PlayerFleet;
    const QWidget *cField = driver.widget("cField");
    // Shoots at the cells one after another, row by row. The game may end for either side before
    // the last cell; the hidden field tells both loops to stop.
    for (int row = 0; row < model::kFieldSize && !cField->isHidden(); ++row) {
        for (int col = 0; col < model::kFieldSize && !cField->isHidden(); ++col) {
            // Read before the shot. No cell is tried twice, so a value other than 0 means an
            // intact ship cell and the shot must hit.
            const bool miss = model::At(state.ComputerFleet, row, col) == 0;
            const int known = KnownCells(state);
            driver.shootAt({row, col});
            // A miss hands the turn over; after a hit the player shoots again.
            QCOMPARE(KnownCells(state) > known, miss);
            QVERIFY(ShotMapAgreesWithFleet(state));
        }
    }
    QVERIFY(cField->isHidden());
    // The computer's hits are kept apart from PlayerFleet, which stays as it was placed. The
    // computer's own fleet is different: its cells change sign when hit.
    QCOMPARE(state.PlayerFleet, playerFleet);
    // Two truth values that must differ: exactly one side has hit all fleet cells.
    QVERIFY((state.PlayerHits == model::kFleetCells) != (state.ComputerHits == model::kFleetCells));
    if (state.ComputerHits == model::kFleetCells) {
        QCOMPARE(driver.dialogs.messages, QStringList{QStringLiteral("Победитель - Компьютер")});
        // Its last ship is marked before the box: every ship cell shows sunk.
        for (const Ship &ship : Ships(playerFleet)) {
            for (const paint::Cell &cell : ship) {
                QCOMPARE(CornerColour(driver.window().myFieldPicture(), cell), paint::SunkColor);
            }
        }
    } else {
        QCOMPARE(driver.dialogs.messages, QStringList{QStringLiteral("Победитель - Игрок1")});
    }
    // 100 cells, each stored as an 8-byte double; statsFileAfterFinishedGame checks the contents.
    QCOMPARE(QFileInfo(QStringLiteral("f1.stt")).size(), 800);
    QVERIFY(driver.dialogs.errors.isEmpty());
}

void WindowTest::computerMovesFirst() {
    WindowDriver driver;
    QVERIFY(RunSteps(driver, QStringLiteral("second;ok;auto;play")));
    const model::GameState &state = driver.state();
    // The click on the play button returns only after the computer's opening turn, so its shots
    // are already in the map.
    QVERIFY(KnownCells(state) > 0);
    QVERIFY(ShotMapAgreesWithFleet(state));
    QCOMPARE(driver.control<QLabel>("lbMes")->text(), QString());
    // Twenty hits in the opening turn would win at once.
    QCOMPARE(driver.widget("cField")->isHidden(), state.ComputerHits == model::kFleetCells);
}

void WindowTest::savedLayoutLoadsAndPlays_data() {
    QTest::addColumn<bool>("playerFirst");
    QTest::newRow("the player first") << true;
    QTest::newRow("the computer first") << false;
}

void WindowTest::savedLayoutLoadsAndPlays() {
    QFETCH(bool, playerFirst);
    WindowDriver driver;
    // A reference to the live state, so the later comparisons see each change. Values needed for
    // comparison are copied out of it.
    const model::GameState &state = driver.state();
    // Before any battle there is no layout: the file is empty.
    driver.dialogs.fileAnswers << QStringLiteral("none.btl");
    QVERIFY(driver.choose("N1", "N6"));
    QVERIFY(QFileInfo::exists(QStringLiteral("none.btl")));
    QCOMPARE(FileBytes(QStringLiteral("none.btl")), QByteArray());

    QVERIFY(RunSteps(driver, QStringLiteral("ok;auto;play")));
    const model::BorderedGrid fleet = state.PlayerFleet;
    QCOMPARE(driver.window().layoutText().size(), 230);
    driver.dialogs.fileAnswers << QStringLiteral("fleet.btl");
    QVERIFY(driver.choose("N1", "N6"));
    QCOMPARE(FileBytes(QStringLiteral("fleet.btl")), driver.window().layoutText());
    // Scores a hit after saving, so the load has something to undo: the hit count must return to 0
    // and the computer's field to an empty picture.
    driver.shootAt(ShipOfSize(state.ComputerFleet, 4).constFirst());

    driver.dialogs.fileAnswers << QStringLiteral("fleet.btl");
    QVERIFY(driver.choose("N1", "N3"));
    const QString filter = QStringLiteral("Файлы сохранений (*.btl)");
    // One entry for each dialog opened so far, two saves and one load, all with the same filter.
    QCOMPARE(driver.dialogs.filters, QStringList({filter, filter, filter}));
    QVERIFY(driver.dialogs.errors.isEmpty());
    // A loaded fleet is complete, so there is no manual placement, and the game returns to the
    // settings panel with the placement panel hidden.
    QVERIFY(!state.ManualPlacement);
    QCOMPARE(state.PlayerFleet, fleet);
    QCOMPARE(state.PlayerHits, 0);
    QCOMPARE(state.PlayerShipsToPlace, (model::ShipCounters{4, 3, 2, 1}));
    QVERIFY(model::IsLegalFleet(state.ComputerFleet));
    EmptyFields expected;
    paint::PaintFleet(state, expected.myField);
    QCOMPARE(driver.window().myFieldPicture().image(), expected.myField.image());
    QCOMPARE(driver.window().cFieldPicture().image(), expected.cField.image());
    QCOMPARE(driver.describe(),
             QStringLiteral("pnSet=shown Panel3=hidden bbOK=hidden bbRe=hidden "
                            "Auto=hidden,disabled myField=shown,disabled cField=shown,disabled "
                            "pnLegend=hidden pnMes=hidden rb=1111* lbMes='Ваш ход!' "
                            "lbName='Игрок1'"));

    if (!playerFirst) {
        QVERIFY(driver.click("cbF"));
    }
    QVERIFY(driver.click("bbOkSet"));
    // The battle starts at once, without the legend and the message panel.
    QCOMPARE(driver.describe(),
             QStringLiteral("pnSet=hidden Panel3=hidden bbOK=hidden bbRe=hidden "
                            "Auto=hidden,disabled myField=shown cField=shown pnLegend=hidden "
                            "pnMes=hidden rb=1111* lbMes='Ваш ход!' lbName='Игрок1'"));
    // With the computer first, confirming the settings already includes its opening turn; with the
    // player first, no cell is known yet.
    QCOMPARE(KnownCells(state) > 0, !playerFirst);

    // The fleet loaded is the fleet played: a press places nothing, also where the selected
    // four-deck ship would fit, when this random fleet leaves it a place (often it leaves
    // none; then any water cell).
    paint::Cell target{-1, -1};
    for (int row = 0; row < model::kFieldSize; ++row) {
        for (int col = 0; col < model::kFieldSize; ++col) {
            // CanPlaceShip takes the column before the row, the reverse of At. The second
            // condition accepts a water cell only while no target is set, and a cell where the
            // ship fits replaces an earlier target, so a fitting place wins over plain water.
            if (model::CanPlaceShip(col, row, 3, model::Vertical, state.PlayerFleet) ||
                (target.row < 0 && model::At(state.PlayerFleet, row, col) == 0)) {
                target = {row, col};
            }
        }
    }
    QVERIFY(target.row >= 0);
    const QImage before = driver.window().myFieldPicture().image().copy();
    // myField is enabled in a battle that follows a load, unlike after "play", so the press really
    // reaches the handler and it is the handler that has to ignore it.
    driver.pressMyField(WindowDriver::CellPixel(target));
    QCOMPARE(state.PlayerFleet, fleet);
    QCOMPARE(state.PlacedShipCount, 0);
    QCOMPARE(driver.window().myFieldPicture().image(), before);

    driver.shootAt(ShipOfSize(state.ComputerFleet, 4).constFirst());
    QCOMPARE(state.PlayerHits, 1);
}

void WindowTest::refusedLoadChangesNothing_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("content"); // null: no file of that name, unless made
    QTest::addColumn<QString>("made");       // what stands at the name instead of a file
    QTest::addColumn<bool>("reported");
    QTest::addColumn<bool>("namesFile");

    model::BorderedGrid touching = kLegalBoard;
    // Cell (1,4) lies diagonally between the ends of two ships at (0,3) and (0,5), so the added
    // deck breaks only the rule about touching.
    model::At(touching, 1, 4) = 1;
    model::BorderedGrid short9 = kLegalBoard;
    // Removes the one-deck ship at the end of row 4 and leaves nine ships, all legally placed.
    model::At(short9, 4, 9) = 0;
    QByteArray letter = LayoutFile(kLegalBoard);
    // Swaps one byte for a letter and keeps the length, so the file is refused for its content and
    // not for its size.
    letter.replace(3, 1, "x");
    const QString a = QStringLiteral("a.btl");

    QTest::newRow("a token that is no number") << a << letter << QString() << true << false;
    QTest::newRow("touching ships") << a << LayoutFile(touching) << QString() << true << false;
    QTest::newRow("nine ships") << a << LayoutFile(short9) << QString() << true << false;
    // An empty but non-null array: the test writes a file with no bytes for it, whereas a null
    // array writes none.
    QTest::newRow("the empty file") << a << QByteArray("") << QString() << true << false;
    // A valid layout followed by 1048576 spaces. The board itself is fine, so the size is what
    // gets the file refused.
    QTest::newRow("over 1 MiB") << a << LayoutFile(kLegalBoard) + QByteArray(1 << 20, ' ')
                                << QString() << true << true;
    QTest::newRow("no such file") << QStringLiteral("missing.btl") << QByteArray() << QString()
                                  << true << true;
    QTest::newRow("a folder") << a << QByteArray() << QStringLiteral("folder") << true << true;
#ifdef Q_OS_UNIX
    // Opening a pipe for reading normally blocks until a writer appears, so a load that simply
    // opened it would hang the window.
    QTest::newRow("a pipe without a writer")
        << a << QByteArray() << QStringLiteral("pipe") << true << true;
#endif
    QTest::newRow("dialog cancelled") << QString() << QByteArray() << QString() << false << false;
}

void WindowTest::refusedLoadChangesNothing() {
    QFETCH(QString, fileName);
    QFETCH(QByteArray, content);
    QFETCH(QString, made);
    QFETCH(bool, reported);
    QFETCH(bool, namesFile);
    WindowDriver driver;
    if (!content.isNull()) {
        QFile file(fileName);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    } else if (made == QLatin1String("folder")) {
        QVERIFY(QDir().mkdir(fileName));
    } else if (made == QLatin1String("pipe")) {
#ifdef Q_OS_UNIX
        QCOMPARE(::mkfifo(QFile::encodeName(fileName).constData(), 0600), 0);
#endif
    }
    // Gets a battle under way with one hit scored, so that fleets, shot map, counters, controls
    // and both pictures all hold something a half-finished load could spoil.
    QVERIFY(RunSteps(driver, QStringLiteral("ok;auto;play")));
    driver.shootAt(ShipOfSize(driver.state().ComputerFleet, 4).constFirst());
    const model::GameState before = driver.state();
    const QString controls = driver.describe();
    const QByteArray layout = driver.window().layoutText();
    const QImage myField = driver.window().myFieldPicture().image().copy();
    const QImage cField = driver.window().cFieldPicture().image().copy();

    driver.dialogs.fileAnswers << fileName;
    QVERIFY(driver.choose("N1", "N3"));
    // A cancelled dialog is no error and must stay silent; each other row must bring exactly one
    // box.
    QCOMPARE(driver.dialogs.errors.size(), reported ? 1 : 0);
    if (reported) {
        // Trouble with the file itself names it; every box is a few lines at most.
        const QString &error = driver.dialogs.errors.constFirst();
        // Both ways are checked: the name must appear when the file could not be read as such, and
        // must be absent when the file was read and its content refused.
        QCOMPARE(error.contains(QStringLiteral("«%1»").arg(fileName)), namesFile);
        QVERIFY2(error.size() < 300, qPrintable(error));
    }
    const model::GameState &after = driver.state();
    QCOMPARE(after.PlayerFleet, before.PlayerFleet);
    QCOMPARE(after.ComputerFleet, before.ComputerFleet);
    QCOMPARE(after.ShotMap, before.ShotMap);
    QCOMPARE(after.ManualPlacement, before.ManualPlacement);
    QCOMPARE(after.PlayerHits, before.PlayerHits);
    QCOMPARE(driver.describe(), controls);
    QCOMPARE(driver.window().layoutText(), layout);
    QCOMPARE(driver.window().myFieldPicture().image(), myField);
    QCOMPARE(driver.window().cFieldPicture().image(), cField);
}

void WindowTest::statsFileAfterFinishedGame() {
    WindowDriver driver;
    // Without this check, a file already there at start-up could be mistaken for the one the
    // finished game writes.
    QVERIFY(!QFileInfo::exists(QStringLiteral("f1.stt")));
    QVERIFY(RunSteps(driver, QStringLiteral("ok;auto;play;sink")));
    QByteArray expected;
    // The weight of a cell is a tenth of its ship's size, 0 for water. The table is indexed by the
    // cell value, so it needs the values 0 to 4, which the player's fleet keeps even under fire.
    // Literals are used because the bytes must match exactly: as doubles, 3 * 0.1 is not equal to
    // 0.3.
    constexpr double kTenths[] = {0.0, 0.1, 0.2, 0.3, 0.4};
    for (int row = 0; row < model::kFieldSize; ++row) {
        for (int col = 0; col < model::kFieldSize; ++col) {
            const double weight = kTenths[model::At(driver.state().PlayerFleet, row, col)];
            quint64 bits = 0;
            // The bits of the double are copied into an integer, which can then be put in
            // little-endian order. The expected file is thus the same on any machine.
            std::memcpy(&bits, &weight, sizeof bits);
            bits = qToLittleEndian(bits);
            expected.append(reinterpret_cast<const char *>(&bits), sizeof bits);
        }
    }
    QCOMPARE(FileBytes(QStringLiteral("f1.stt")), expected);
}

void WindowTest::unreadableStatsReportedStartUpGoesOn_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    QTest::newRow("one byte short")
        << QStringLiteral("short") << QStringLiteral("Read beyond end of file");
#ifdef Q_OS_UNIX
    QTest::newRow("a pipe without a writer")
        << QStringLiteral("pipe")
        << QStringLiteral("Файл статистики «f1.stt» не прочитан: это не обычный файл, а "
                          "именованный канал.");
#endif
}

void WindowTest::unreadableStatsReportedStartUpGoesOn() {
    QFETCH(QString, kind);
    QFETCH(QString, message);
    WindowDriver driver(true, [&kind] {
        // This callback prepares the file before the window starts up, since the statistics are
        // read then; a file made after the constructor would come too late.
        if (kind == QLatin1String("pipe")) {
#ifdef Q_OS_UNIX
            ::mkfifo("f1.stt", 0600);
#endif
            return;
        }
        QFile file(QStringLiteral("f1.stt"));
        if (file.open(QIODevice::WriteOnly)) {
            // The complete file has 800 bytes, so with 799 only the very last number cannot be
            // read.
            file.write(QByteArray(799, '\0'));
        }
    });
    // Exactly one message, after which start-up must finish as usual: the same controls, a legal
    // computer fleet, empty pictures and a battle that can be started.
    QCOMPARE(driver.dialogs.errors, QStringList{message});
    QCOMPARE(driver.describe(), kAtCreation);
    QVERIFY(driver.state().ManualPlacement);
    QVERIFY(model::IsLegalFleet(driver.state().ComputerFleet));
    const EmptyFields empty;
    QCOMPARE(driver.window().myFieldPicture().image(), empty.myField.image());
    QCOMPARE(driver.window().cFieldPicture().image(), empty.cField.image());
    QVERIFY(driver.startBattleWithRandomFleet());
}

void WindowTest::failedStatsWriteReportedGameStillOver() {
    // A directory in the file's place reads as no file, and cannot be written.
    WindowDriver driver(true, [] { QDir().mkdir(QStringLiteral("f1.stt")); });
    // The folder must pass unnoticed at start-up, so the single error counted after the game can
    // only come from writing.
    QVERIFY(driver.dialogs.errors.isEmpty());
    QVERIFY(RunSteps(driver, QStringLiteral("ok;auto;play;sink")));
    QCOMPARE(driver.dialogs.messages, QStringList{QStringLiteral("Победитель - Игрок1")});
    QCOMPARE(driver.dialogs.errors.size(), 1);
    // The game has to finish its ending in spite of the failed write: the winner is announced and
    // the fields are hidden.
    QVERIFY(driver.widget("myField")->isHidden());
    QVERIFY(driver.widget("cField")->isHidden());
    // The program goes on: a new game can be played.
    QVERIFY(RunSteps(driver, QStringLiteral("new;ok;auto;play")));
}

// The game ignores the signal a file size limit raises: a statistics file that cannot grow is a
// full disk, and the program goes on.
void WindowTest::fileSizeLimitIsDiskFull() {
#ifndef Q_OS_UNIX
    QSKIP("file size limits are a Unix matter");
#else
    // Needed before the limit is set: without the preparation that makes the process ignore the
    // signal, its default action would end the whole test program.
    ui::PrepareApplication(*qApp);
    WindowDriver driver;
    QVERIFY(RunSteps(driver, QStringLiteral("ok;auto;play")));
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit limit = saved;
    // 500 bytes are fewer than the 800 the statistics need, so the write breaks off part of the
    // way. Only the soft limit is lowered; the hard one stays, which allows the old value to be
    // put back without special rights.
    limit.rlim_cur = 500;
    setrlimit(RLIMIT_FSIZE, &limit);
    QVERIFY(RunSteps(driver, QStringLiteral("sink")));
    // The limit holds for the whole process, so it is lifted before the comparisons below, which
    // may write output themselves or return early when they fail.
    setrlimit(RLIMIT_FSIZE, &saved);
    QCOMPARE(driver.dialogs.errors, QStringList{QStringLiteral("Disk full")});
    QVERIFY(driver.widget("myField")->isHidden());
    QVERIFY(!QFileInfo::exists(QStringLiteral("f1.stt"))); // the new file never replaced anything
#endif
}

// Supplies main with an application object and runs the slots of the class. The moc file is
// included after it because a class with Q_OBJECT that is defined in a source file needs its
// generated code in the same file.
QTEST_MAIN(WindowTest)
#include "window_test.moc"
