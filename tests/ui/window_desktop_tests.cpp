// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// The window on desktops set up otherwise than the one it was designed on: a dark palette,
// sizes other than its own, the keyboard alone, and a screen reader's view of it.
#include "window_tests.h"

#include "tests/support/test_classes.h"

#include "ui/dialogs.h"
#include "ui/field_accessible.h"
#include "ui/field_view.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>
#include <QtTest/qtestaccessible.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

// A dark desktop's palette, as Qt's GTK theme gives it for Adwaita:dark.
QPalette DarkPalette() {
    const QColor light(240, 240, 240);
    QPalette dark(light, QColor(50, 50, 50), QColor(75, 75, 75), QColor(33, 33, 33),
                  QColor(38, 38, 38), light, QColor(75, 75, 75), QColor(36, 36, 36),
                  QColor(50, 50, 50));
    dark.setColor(QPalette::Disabled, QPalette::WindowText, QColor(130, 130, 130));
    dark.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(130, 130, 130));
    dark.setColor(QPalette::Disabled, QPalette::Text, QColor(130, 130, 130));
    return dark;
}

// The same window, fleets and steps for every run of a test.
struct FixedGame : WindowDriver {
    FixedGame() : WindowDriver(false) {
        setClock([] { return std::uint64_t(20261224); });
        showAndActivate();
    }
};

void Shoot(WindowDriver &driver) {
    for (const paint::Cell cell : {paint::Cell{0, 0}, {2, 7}, {4, 4}, {9, 9}, {6, 1}, {5, 6}}) {
        driver.shootAt(cell);
    }
}

bool RunPhase(WindowDriver &driver, const QString &phase) {
    if (phase == QLatin1String("placement")) {
        if (!driver.click("bbOkSet") || !driver.click("rb3")) {
            return false;
        }
        driver.pressMyField({15, 3});
        return driver.click("rb4"); // rb3 stays enabled, rb4 is disabled after its only ship
    }
    if (phase == QLatin1String("battle")) {
        if (!driver.startBattleWithRandomFleet()) {
            return false;
        }
        Shoot(driver);
    }
    return true;
}

// The phases RunPhase leads to: every panel, a disabled size and glyph, the legend and the
// message panel.
void AddPhaseRows() {
    QTest::addColumn<QString>("phase");
    QTest::newRow("settings") << QString();
    QTest::newRow("placement, a size disabled") << QStringLiteral("placement");
    QTest::newRow("battle, legend and message") << QStringLiteral("battle");
}

// Presses Tab until one of the named controls has the focus; false when a round of the
// window's controls does not reach one.
bool TabTo(WindowDriver &driver, std::initializer_list<const char *> names) {
    for (int press = 0; press < 30; ++press) {
        const QWidget *focus = QApplication::focusWidget();
        for (const char *name : names) {
            if (focus != nullptr && focus->objectName() == QLatin1String(name)) {
                return true;
            }
        }
        driver.key(Qt::Key_Tab);
    }
    return false;
}

int SelectedSize(WindowDriver &driver) {
    for (int size = 1; size <= 4; ++size) {
        if (driver.control<QRadioButton>(QStringLiteral("rb%1").arg(size).toLatin1().constData())
                ->isChecked()) {
            return size;
        }
    }
    return 0;
}

QString FocusName() {
    const QWidget *focus = QApplication::focusWidget();
    return focus != nullptr ? focus->objectName() : QString();
}

// Arrow keys from the field's cursor to the cell.
void MoveCursorTo(WindowDriver &driver, const char *field, paint::Cell cell) {
    const auto *view = driver.control<ui::FieldView>(field);
    while (view->cursorCell().row != cell.row) {
        driver.key(view->cursorCell().row < cell.row ? Qt::Key_Down : Qt::Key_Up);
    }
    while (view->cursorCell().col != cell.col) {
        driver.key(view->cursorCell().col < cell.col ? Qt::Key_Right : Qt::Key_Left);
    }
}

// Each visible control of the client area, by name, in client coordinates.
std::map<QString, QRect> Layout(WindowDriver &driver) {
    QWidget *client = driver.widget("client");
    std::map<QString, QRect> layout;
    for (const QWidget *w : client->findChildren<QWidget *>()) {
        if (w->isVisible() && !w->objectName().isEmpty()) {
            layout[w->objectName()] = QRect(w->mapTo(client, QPoint(0, 0)), w->size());
        }
    }
    return layout;
}

// QtTest's list keeps copies of the events, which its clearEvents() and cleanup() forget
// without deleting them.
void ClearReaderEvents() {
    qDeleteAll(QTestAccessibility::events());
    QTestAccessibility::clearEvents();
}

void StopListening() {
    ClearReaderEvents();
    QTestAccessibility::cleanup();
}

// Screen readers listen: Qt sends accessibility events only then, here to QtTest's list.
bool ListenAsReader() {
    QPlatformAccessibility *platform =
        QGuiApplicationPrivate::platformIntegration()->accessibility();
    if (platform == nullptr) {
        return false;
    }
    QTestAccessibility::initialize();
    platform->setActive(true);
    ClearReaderEvents();
    return true;
}

int CellIndexOf(paint::Cell cell) {
    return cell.row * model::kFieldSize + cell.col;
}

QAccessibleInterface *Accessible(QObject *object) {
    return QAccessible::queryAccessibleInterface(object);
}

// Relative luminance and contrast as the Web Content Accessibility Guidelines define them.
double Luminance(QRgb pixel) {
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(pixel)) + 0.7152 * linear(qGreen(pixel)) +
           0.0722 * linear(qBlue(pixel));
}

double Contrast(QRgb a, QRgb b) {
    const double first = Luminance(a);
    const double second = Luminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

// The darkest pixel of a control as it is drawn: its caption's, on these light controls.
QRgb Darkest(QWidget *control) {
    const QImage image = control->grab().toImage();
    QRgb darkest = qRgb(255, 255, 255);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (Luminance(image.pixel(x, y)) < Luminance(darkest)) {
                darkest = image.pixel(x, y);
            }
        }
    }
    return darkest;
}

// The focused cells of both fields, by field and cell name.
QStringList FocusedCells(WindowDriver &driver) {
    QStringList focused;
    for (const char *field : {"myField", "cField"}) {
        QAccessibleInterface *table = Accessible(driver.widget(field));
        for (int index = 0; index < table->childCount(); ++index) {
            if (table->child(index)->state().focused) {
                focused << QLatin1String(field) + u' ' +
                               table->child(index)->text(QAccessible::Name);
            }
        }
    }
    return focused;
}

} // namespace

class DesktopTests : public QObject {
    Q_OBJECT

private slots:
    void darkPaletteKeepsWindowPixels_data();
    void darkPaletteKeepsWindowPixels();
    void boxesAndDialogsFollowDesktop();
    void resizedDesignKeepsArrangement_data();
    void resizedDesignKeepsArrangement();
    void tabOrderFollowsScreen();
    void menuByKeyboardLeavesFocusSeen();
    void cursorOnlyWithKeyboardNeverInPicture();
    void cursorStopsAtEdges_data();
    void cursorStopsAtEdges();
    void keysThatFire_data();
    void keysThatFire();
    void newBattleCursorAtA1();
    void focusedCellOnlyInFocusedField();
    void greyedAndFocusedStandOut();
    void wholeGameByKeyboardAlone();
    void readerSeesFieldsAndNames();
    void readerHearsEachShot();
    void readerReadsNameWhole();
    void fileDialogColumnsNotCut();
};

void DesktopTests::darkPaletteKeepsWindowPixels_data() {
    AddPhaseRows();
}

// Every caption, edit and menu keeps the colours it has on a light desktop.
void DesktopTests::darkPaletteKeepsWindowPixels() {
    QFETCH(QString, phase);
    const auto pictures = [&phase] {
        FixedGame driver;
        if (!RunPhase(driver, phase)) {
            return QList<QImage>();
        }
        return QList<QImage>{driver.window().grab().toImage(),
                             driver.control<QMenu>("N1")->grab().toImage()};
    };
    const QList<QImage> light = pictures();
    QCOMPARE(light.size(), 2);
    const QPalette desktop = QApplication::palette();
    QApplication::setPalette(DarkPalette());
    const QList<QImage> dark = pictures();
    QApplication::setPalette(desktop);
    QCOMPARE(dark.size(), 2);
    QVERIFY(dark[0] == light[0]);
    QVERIFY(dark[1] == light[1]);
}

void DesktopTests::boxesAndDialogsFollowDesktop() {
    const QPalette desktop = QApplication::palette();
    QApplication::setPalette(DarkPalette());
    {
        FixedGame driver;
        QMessageBox box(&driver.window());
        QFileDialog dialog(&driver.window());
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        for (const QWidget *w : {static_cast<QWidget *>(&box), static_cast<QWidget *>(&dialog)}) {
            QCOMPARE(w->palette().color(QPalette::Window), QColor(50, 50, 50));
            QCOMPARE(w->palette().color(QPalette::WindowText), QColor(240, 240, 240));
        }
        QCOMPARE(driver.widget("lbName")->palette().color(QPalette::WindowText), QColor(Qt::black));
    }
    QApplication::setPalette(desktop);
}

void DesktopTests::resizedDesignKeepsArrangement_data() {
    AddPhaseRows();
}

// At any size the panels keep their places to each other, as one block in the middle of the
// client area, and the window is never smaller than designed.
void DesktopTests::resizedDesignKeepsArrangement() {
    QFETCH(QString, phase);
    FixedGame driver;
    QVERIFY(RunPhase(driver, phase));
    ui::TfmBattle &window = driver.window();
    QWidget *client = driver.widget("client");
    QTRY_COMPARE(window.frameGeometry().size(), QSize(738, 478));
    const QSize designed = client->size();
    const std::map<QString, QRect> atDesign = Layout(driver);
    QVERIFY(atDesign.count(QStringLiteral("pnFields")) == 1);

    const QSize screen = window.screen()->availableGeometry().size();
    for (const QSize &outer :
         {QSize(1000, 700), QSize(1400, 500), QSize(760, 900), QSize(500, 300), screen}) {
        if (outer == screen) {
            window.showMaximized();
        } else {
            window.showNormal();
            window.resize(outer - (window.frameGeometry().size() - window.size()));
        }
        QTest::qWait(20);
        const QSize size = client->size();
        QVERIFY2(size.width() >= designed.width() && size.height() >= designed.height(),
                 qPrintable(QStringLiteral("%1x%2").arg(size.width()).arg(size.height())));
        const QPoint offset((size.width() - designed.width()) / 2,
                            (size.height() - designed.height()) / 2);
        for (const auto &[name, rect] : Layout(driver)) {
            QCOMPARE(rect, atDesign.at(name).translated(offset));
        }
        QCOMPARE(Layout(driver).size(), atDesign.size());
    }
}

// Tab follows the screen, down the settings panel from the name, where the focus starts: OK
// lies below it. Each radio group is entered at its selected button, or its first enabled one.
void DesktopTests::tabOrderFollowsScreen() {
    FixedGame driver;
    QStringList settings{FocusName()};
    for (int press = 0; press < 4; ++press) {
        driver.key(Qt::Key_Tab);
        settings << FocusName();
    }
    QCOMPARE(settings.join(u' '), QStringLiteral("leName bbOkSet cbF rbF leName"));
    QVERIFY(TabTo(driver, {"rbF"}));
    driver.key(Qt::Key_Down); // selects Стратегия 2
    QVERIFY(TabTo(driver, {"leName"}));
    QVERIFY(TabTo(driver, {"rbS"}));

    QVERIFY(TabTo(driver, {"bbOkSet"}));
    driver.key(Qt::Key_Space);
    QCOMPARE(FocusName(), QStringLiteral("myField"));
    QStringList placement;
    for (int press = 0; press < 5; ++press) {
        driver.key(Qt::Key_Tab);
        placement << FocusName();
    }
    QCOMPARE(placement.join(u' '), QStringLiteral("rb4 rbV bbRe Auto myField"));
    driver.key(Qt::Key_Space); // the four-deck ship at А1
    QVERIFY(!driver.widget("rb4")->isEnabled());
    driver.key(Qt::Key_Tab);
    QCOMPARE(FocusName(), QStringLiteral("rb3"));
    QVERIFY(TabTo(driver, {"Auto"}));
    driver.key(Qt::Key_Space);
    QCOMPARE(FocusName(), QStringLiteral("bbOK"));
    driver.key(Qt::Key_Space);
    QCOMPARE(FocusName(), QStringLiteral("cField"));
}

// Alt, then Enter on "Игра" and on "Новая игра", at the end of a game where no control had
// the focus: the menu bar must not keep it, nor give it to nothing.
void DesktopTests::menuByKeyboardLeavesFocusSeen() {
    FixedGame driver;
    QVERIFY(driver.startBattleWithRandomFleet());
    for (const Ship &ship : Ships(driver.state().ComputerFleet)) {
        for (const paint::Cell &cell : ship) {
            driver.shootAt(cell);
        }
    }
    QVERIFY(driver.widget("cField")->isHidden());
    auto *bar = driver.control<QWidget>("MainMenu1");
    const QImage plain = bar->grab().toImage();
    QTest::keyClick(&driver.window(), Qt::Key_Alt);
    QTRY_COMPARE(FocusName(), QStringLiteral("MainMenu1"));
    // Alt alone highlights the first title, and nothing else of the menu bar.
    const QImage highlighted = bar->grab().toImage();
    const QRect first =
        static_cast<QMenuBar *>(bar)->actionGeometry(driver.control<QMenu>("N1")->menuAction());
    QVERIFY(highlighted != plain);
    for (int y = 0; y < plain.height(); ++y) {
        for (int x = 0; x < plain.width(); ++x) {
            QVERIFY(first.contains(x, y) || highlighted.pixel(x, y) == plain.pixel(x, y));
        }
    }
    driver.key(Qt::Key_Return);
    auto *menu = driver.control<QMenu>("N1");
    QTRY_VERIFY(menu->isVisible());
    QTest::keyClick(menu, Qt::Key_Return);
    QTRY_VERIFY(!driver.widget("pnSet")->isHidden());
    QTRY_COMPARE(FocusName(), QStringLiteral("leName"));
}

// The cursor shows only over the field that has the focus from the keyboard, and the field's
// picture, which the computer reads back, holds only the game's colours.
void DesktopTests::cursorOnlyWithKeyboardNeverInPicture() {
    FixedGame driver;
    QVERIFY(driver.click("bbOkSet"));
    auto *field = driver.control<ui::FieldView>("myField");
    field->setFocus(); // as after a handler, not by a key
    QVERIFY(field->hasFocus());
    const QImage picture = driver.window().myFieldPicture().image();
    QVERIFY(!field->cursorShown());
    QVERIFY(field->grab().toImage() == picture);
    driver.key(Qt::Key_Space); // no cursor to press on: nothing is placed
    QCOMPARE(driver.state().PlacedShipCount, 0);
    QVERIFY(!field->cursorShown());
    driver.key(Qt::Key_Down); // shows the cursor, still at А1
    QVERIFY(field->cursorShown());
    QCOMPARE(field->cursorCell(), (paint::Cell{0, 0}));
    driver.key(Qt::Key_Right);
    const QImage shown = field->grab().toImage();
    QCOMPARE(driver.window().myFieldPicture().image(), picture);
    const QRect cursorCell(paint::kPitch, 0, paint::kPitch + 1, paint::kPitch + 1);
    int differing = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (shown.pixel(x, y) != picture.pixel(x, y)) {
                QVERIFY2(cursorCell.contains(x, y),
                         qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
                ++differing;
            }
        }
    }
    QVERIFY(differing > 0);
    // A mouse press ends the keyboard's use, and another control's focus the cursor.
    QTest::mouseClick(driver.widget("pnFields"), Qt::LeftButton, {}, QPoint(300, 5));
    QVERIFY(field->hasFocus());
    QVERIFY(!field->cursorShown());
    QVERIFY(field->grab().toImage() == picture);
    driver.key(Qt::Key_Left);
    QVERIFY(field->cursorShown());
    driver.key(Qt::Key_Tab);
    QVERIFY(field->grab().toImage() == picture);
}

// At every edge the cursor stops on the last cell: its frame shows, Space fires there, and
// readers hear that cell.
void DesktopTests::cursorStopsAtEdges_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("beyond");
    QTest::newRow("top") << 0 << 4 << int(Qt::Key_Up);
    QTest::newRow("bottom") << 9 << 4 << int(Qt::Key_Down);
    QTest::newRow("left") << 4 << 0 << int(Qt::Key_Left);
    QTest::newRow("right") << 4 << 9 << int(Qt::Key_Right);
    QTest::newRow("bottom right corner, down") << 9 << 9 << int(Qt::Key_Down);
    QTest::newRow("bottom right corner, right") << 9 << 9 << int(Qt::Key_Right);
}

void DesktopTests::cursorStopsAtEdges() {
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(int, beyond);
    const paint::Cell edge{row, col};
    FixedGame driver;
    QVERIFY(driver.startBattleWithRandomFleet());
    QVERIFY(TabTo(driver, {"cField"}));
    auto *field = driver.control<ui::FieldView>("cField");
    driver.key(Qt::Key_Down); // shows the cursor
    MoveCursorTo(driver, "cField", edge);
    driver.key(Qt::Key(beyond));
    driver.key(Qt::Key(beyond));
    QCOMPARE(field->cursorCell(), edge);
    const QImage shown = field->grab().toImage();
    const QPoint inside(paint::kPitch * edge.col + 1, paint::kPitch * edge.row + 1);
    QCOMPARE(shown.pixelColor(inside), QColor(Qt::white)); // the frame's white ring
    QCOMPARE(Accessible(field)->focusChild()->text(QAccessible::Name),
             ui::CellName(edge) + QStringLiteral(", вода"));
    driver.key(Qt::Key_Space); // fired there: a miss, a hit or a sunk ship, water no more
    QVERIFY(ui::CellState(driver.window().cFieldPicture(), edge) != QStringLiteral("вода"));
}

// Enter from the name field opens the placement with the player's field focused and its
// cursor shown, so that the next Enter or Space places a ship; keypad Enter as Enter.
void DesktopTests::keysThatFire_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("place");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Enter, Space") << int(Qt::Key_Return) << int(Qt::Key_Space) << 0;
    QTest::newRow("Enter, Enter") << int(Qt::Key_Return) << int(Qt::Key_Return) << 0;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::Key_Enter)
                                  << int(Qt::KeypadModifier);
}

void DesktopTests::keysThatFire() {
    QFETCH(int, start);
    QFETCH(int, place);
    QFETCH(int, modifiers);
    FixedGame driver;
    QCOMPARE(FocusName(), QStringLiteral("leName"));
    driver.key(Qt::Key(start), Qt::KeyboardModifiers(modifiers));
    QVERIFY(driver.widget("pnSet")->isHidden());
    QCOMPARE(FocusName(), QStringLiteral("myField"));
    QVERIFY(driver.control<ui::FieldView>("myField")->cursorShown());
    driver.key(Qt::Key(place), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(driver.state().PlacedShipCount, 1);
    QVERIFY(!driver.widget("rb4")->isEnabled()); // the four-deck ship at А1
}

// Each new game's fields start with their cursor at А1, wherever the last game left it.
void DesktopTests::newBattleCursorAtA1() {
    FixedGame driver;
    QVERIFY(driver.startBattleWithRandomFleet());
    QVERIFY(TabTo(driver, {"cField"}));
    driver.key(Qt::Key_Down);
    MoveCursorTo(driver, "cField", {5, 7});
    driver.window().N2Click();
    QVERIFY(driver.startBattleWithRandomFleet());
    for (const char *field : {"myField", "cField"}) {
        QCOMPARE(driver.control<ui::FieldView>(field)->cursorCell(), (paint::Cell{0, 0}));
    }
}

// Readers hear of one focused object: the cell under the cursor of the field that has the
// focus, and no cell while the focus is elsewhere.
void DesktopTests::focusedCellOnlyInFocusedField() {
    FixedGame driver;
    QVERIFY(driver.startBattleWithRandomFleet());
    QVERIFY(TabTo(driver, {"cField"}));
    QCOMPARE(FocusedCells(driver), QStringList{QStringLiteral("cField А1, вода")});
    QVERIFY(TabTo(driver, {"myField"}));
    QCOMPARE(FocusedCells(driver).size(), 1);
    QVERIFY(FocusedCells(driver)[0].startsWith(QStringLiteral("myField А1, ")));
    QTest::keyClick(&driver.window(), Qt::Key_Alt); // the menu bar takes the focus
    QTRY_COMPARE(FocusName(), QStringLiteral("MainMenu1"));
    QCOMPARE(FocusedCells(driver), QStringList());
}

// On money green: greyed captions (a placed ship's size, a disabled push button) at least
// 3 : 1 and still plainly lighter than the black of those enabled; focus rings at least 3 : 1.
void DesktopTests::greyedAndFocusedStandOut() {
    const QRgb green = qRgb(192, 220, 192);
    FixedGame driver;
    driver.key(Qt::Key_Return); // to the placement, from the keyboard
    driver.key(Qt::Key_Space);  // the four-deck ship at А1
    QVERIFY(!driver.widget("rb4")->isEnabled() && !driver.widget("bbOK")->isEnabled());
    for (const char *greyed : {"rb4", "bbOK"}) {
        const QRgb darkest = Darkest(driver.widget(greyed));
        QVERIFY2(Contrast(darkest, green) >= 3.0, greyed);
        QVERIFY2(Contrast(darkest, green) < 0.5 * Contrast(Darkest(driver.widget("rb3")), green),
                 greyed);
    }
    for (const char *focused : {"rb3", "rbV", "bbRe", "Auto"}) {
        QWidget *control = driver.widget(focused);
        const QImage plain = control->grab().toImage();
        QVERIFY(TabTo(driver, {focused}));
        const QImage ring = control->grab().toImage();
        double most = 1;
        for (int y = 0; y < ring.height(); ++y) {
            for (int x = 0; x < ring.width(); ++x) {
                if (ring.pixel(x, y) != plain.pixel(x, y)) {
                    most = std::max(most, Contrast(ring.pixel(x, y), green));
                }
            }
        }
        QVERIFY2(most >= 3.0, focused);
    }
}

// Settings, a fleet placed by hand, the battle and its end, with key presses only.
void DesktopTests::wholeGameByKeyboardAlone() {
    FixedGame driver;
    driver.key(Qt::Key_Return); // OK, from the name field
    const model::BorderedGrid &fleet = kLegalBoard;
    QVERIFY(TabTo(driver, {"rbV"}));
    driver.key(Qt::Key_Right); // horizontal
    QVERIFY(driver.control<QRadioButton>("rbG")->isChecked());
    for (const Ship &ship : Ships(fleet)) {
        QVERIFY(TabTo(driver, {"rb4", "rb3", "rb2", "rb1"}));
        // The size buttons, biggest ship at the top: the arrow keys move, Space selects.
        const QString wanted = QStringLiteral("rb%1").arg(ship.size());
        for (int press = 0; press < 4 && FocusName() != wanted; ++press) {
            driver.key(FocusName().back().digitValue() < ship.size() ? Qt::Key_Up : Qt::Key_Down);
        }
        QCOMPARE(FocusName(), wanted);
        driver.key(Qt::Key_Space);
        QCOMPARE(SelectedSize(driver), ship.size());
        QVERIFY(TabTo(driver, {"myField"}));
        MoveCursorTo(driver, "myField", ship.front());
        driver.key(Qt::Key_Space);
    }
    QCOMPARE(driver.state().PlayerFleet, fleet);
    QVERIFY(TabTo(driver, {"bbOK"}));
    driver.key(Qt::Key_Return);
    QCOMPARE(FocusName(), QStringLiteral("cField"));
    for (int row = 0; row < model::kFieldSize && driver.dialogs.messages.isEmpty(); ++row) {
        for (int col = 0; col < model::kFieldSize && driver.dialogs.messages.isEmpty(); ++col) {
            MoveCursorTo(driver, "cField", {row, col});
            driver.key(Qt::Key_Space);
        }
    }
    QCOMPARE(driver.dialogs.messages.size(), 1);
    QVERIFY(driver.dialogs.messages[0].startsWith(QStringLiteral("Победитель - ")));
    QVERIFY(driver.state().PlayerHits == model::kFleetCells ||
            driver.state().ComputerHits == model::kFleetCells);
    QVERIFY(driver.widget("cField")->isHidden());
    QVERIFY(driver.dialogs.errors.isEmpty());
}

// Both fields are tables of named cells; the controls that show no caption have names; the
// placement controls are not reported while the settings panel covers them.
void DesktopTests::readerSeesFieldsAndNames() {
    FixedGame driver;
    const auto name = [](QObject *object) { return Accessible(object)->text(QAccessible::Name); };
    QAccessibleInterface *cField = Accessible(driver.widget("cField"));
    QCOMPARE(cField->role(), QAccessible::Table);
    QCOMPARE(name(driver.widget("myField")), QStringLiteral("Ваше поле"));
    QCOMPARE(cField->text(QAccessible::Name), QStringLiteral("Поле компьютера"));
    QCOMPARE(cField->childCount(), 100);
    QCOMPARE(cField->child(0)->text(QAccessible::Name), QStringLiteral("А1, вода"));
    QCOMPARE(cField->child(99)->text(QAccessible::Name), QStringLiteral("К10, вода"));
    QCOMPARE(cField->indexOfChild(cField->child(57)), 57);
    QCOMPARE(cField->child(57)->parent(), cField);
    // Tables to readers' table keys: rows 1 to 10, columns А to К.
    QAccessibleTableInterface *table = cField->tableInterface();
    QVERIFY(table != nullptr);
    QCOMPARE(table->rowCount(), 10);
    QCOMPARE(table->columnCount(), 10);
    QCOMPARE(table->cellAt(5, 7), cField->child(57));
    QCOMPARE(table->cellAt(10, 0), nullptr);
    QCOMPARE(table->columnDescription(9), QStringLiteral("К"));
    QCOMPARE(table->rowDescription(9), QStringLiteral("10"));
    QAccessibleTableCellInterface *cell = cField->child(57)->tableCellInterface();
    QVERIFY(cell != nullptr);
    QCOMPARE(cell->rowIndex(), 5);
    QCOMPARE(cell->columnIndex(), 7);
    QCOMPARE(cell->table(), cField);
    for (const char *control : {"rbV", "rbG", "pnLegend", "Shape3", "Shape5", "Shape6"}) {
        QVERIFY2(!name(driver.widget(control)).isEmpty(), control);
    }
    QVERIFY(Accessible(driver.widget("rb4"))->state().invisible);
    QVERIFY(Accessible(driver.widget("rbV"))->state().invisible);
    QVERIFY(driver.click("bbOkSet"));
    QVERIFY(!Accessible(driver.widget("rb4"))->state().invisible);
    QVERIFY(!Accessible(driver.widget("rbV"))->state().invisible);

    // The player's field, ships on it: the cell under the cursor, focused, says what it shows.
    QVERIFY(driver.click("Auto"));
    QVERIFY(driver.click("bbOK"));
    QVERIFY(ListenAsReader());
    QVERIFY(TabTo(driver, {"cField"}));
    driver.key(Qt::Key_Down); // shows the cursor at А1
    driver.key(Qt::Key_Down);
    driver.key(Qt::Key_Right);
    QAccessibleEvent focus(driver.widget("cField"), QAccessible::Focus);
    focus.setChild(11);
    QVERIFY(QTestAccessibility::containsEvent(&focus));
    QCOMPARE(cField->focusChild()->text(QAccessible::Name), QStringLiteral("Б2, вода"));
    QVERIFY(cField->focusChild()->state().focused);
    QAccessibleInterface *myField = Accessible(driver.widget("myField"));
    const Ship ship = Ships(driver.state().PlayerFleet).front();
    QCOMPARE(myField->child(ship.front().row * 10 + ship.front().col)->text(QAccessible::Name),
             ui::CellName(ship.front()) + QStringLiteral(", корабль"));
    StopListening();
}

// The window's news for readers, and whether it was told as a notification that shows.
QString News(WindowDriver &driver, bool *told) {
    QWidget *news = driver.window().findChild<QWidget *>(QStringLiteral("announcement"));
    if (news == nullptr) {
        *told = false;
        return {};
    }
    QAccessibleEvent shown(news, QAccessible::ObjectShow);
    *told = Accessible(news)->role() == QAccessible::Notification &&
            QTestAccessibility::containsEvent(&shown);
    return Accessible(news)->text(QAccessible::Name);
}

// Each shot of the player and of the computer is told: the shot cell's name changes, the
// field's description says each shot's cell and result, as it looked when fired, and both
// are told at once as news, which readers speak. A new game says nothing of the last.
void DesktopTests::readerHearsEachShot() {
    FixedGame driver;
    QVERIFY(driver.startBattleWithRandomFleet());
    QVERIFY(ListenAsReader());
    const model::BorderedGrid computerFleet = driver.state().ComputerFleet;
    const Ship target = Ships(computerFleet).front(); // the four-deck ship
    QAccessibleInterface *cField = Accessible(driver.widget("cField"));
    QAccessibleInterface *myField = Accessible(driver.widget("myField"));

    ClearReaderEvents();
    driver.shootAt(target[0]);
    QCOMPARE(cField->text(QAccessible::Description),
             QStringLiteral("Ваш выстрел: ") + ui::CellName(target[0]) + QStringLiteral(", ранен"));
    QAccessibleEvent named(driver.widget("cField"), QAccessible::NameChanged);
    named.setChild(target[0].row * 10 + target[0].col);
    QVERIFY(QTestAccessibility::containsEvent(&named));
    QAccessibleEvent described(driver.widget("cField"), QAccessible::DescriptionChanged);
    QVERIFY(QTestAccessibility::containsEvent(&described));
    QVERIFY(myField->text(QAccessible::Description).isEmpty()); // a hit: the computer waits
    bool told = false;
    QCOMPARE(News(driver, &told), cField->text(QAccessible::Description));
    QVERIFY(told);

    // A shot at the cell already hit is a miss, whatever the cell shows; the computer's turn
    // follows, every shot of it in order.
    const paint::Cell again = target[0];
    ClearReaderEvents();
    const model::BorderedGrid before = driver.state().ShotMap;
    driver.shootAt(again);
    QCOMPARE(cField->text(QAccessible::Description),
             QStringLiteral("Ваш выстрел: ") + ui::CellName(again) + QStringLiteral(", мимо"));
    QCOMPARE(cField->child(CellIndexOf(again))->text(QAccessible::Name),
             ui::CellName(again) + QStringLiteral(", ранен"));
    const QString turn = myField->text(QAccessible::Description);
    QVERIFY2(turn.startsWith(QStringLiteral("Выстрелы компьютера: ")), qPrintable(turn));
    const QStringList shots = turn.mid(turn.indexOf(u':') + 2).split(QStringLiteral("; "));
    QVERIFY(shots.last().endsWith(QStringLiteral(", мимо")) ||
            driver.state().ComputerHits == model::kFleetCells);
    int hits = 0;
    for (const QString &shot : shots) {
        hits += shot.endsWith(QStringLiteral(", ранен")) || shot.endsWith(QStringLiteral(", убит"));
    }
    QCOMPARE(hits, driver.state().ComputerHits);
    for (int row = 0; row < 10; ++row) {
        for (int col = 0; col < 10; ++col) {
            const bool fired = turn.contains(ui::CellName({row, col}) + u',');
            if (fired) {
                QAccessibleEvent changed(driver.widget("myField"), QAccessible::NameChanged);
                changed.setChild(row * 10 + col);
                QVERIFY(QTestAccessibility::containsEvent(&changed));
                QVERIFY(model::At(before, row + 0, col) == 0);
            }
        }
    }
    QCOMPARE(News(driver, &told),
             cField->text(QAccessible::Description) + QStringLiteral(". ") + turn);
    QVERIFY(told);

    driver.window().N2Click();
    QVERIFY(cField->text(QAccessible::Description).isEmpty());
    QVERIFY(myField->text(QAccessible::Description).isEmpty());
    StopListening();
}

// The name field's text is one run without attributes (Orca reads the line by such runs, and
// Qt's own ranges left the last letter out), and asking for the word at its end is answered.
void DesktopTests::readerReadsNameWhole() {
    FixedGame driver;
    driver.typeName(QStringLiteral("Вася"));
    QAccessibleTextInterface *text = Accessible(driver.widget("leName"))->textInterface();
    QVERIFY(text != nullptr);
    QCOMPARE(text->characterCount(), 4);
    int start = -1;
    int end = -1;
    text->attributes(3, &start, &end);
    QCOMPARE(start, 0);
    QCOMPARE(end, 4);
    QCOMPARE(text->textAtOffset(4, QAccessible::WordBoundary, &start, &end),
             QStringLiteral("Вася"));
    QCOMPARE(text->textAtOffset(0, QAccessible::LineBoundary, &start, &end),
             QStringLiteral("Вася"));
}

// Every text of the columns after the name fits its column, whatever the language.
void DesktopTests::fileDialogColumnsNotCut() {
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Папка")));
    for (const char *name : {"a.btl", "заметки.txt"}) {
        QFile file(dir.filePath(QString::fromUtf8(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(name[0] == 'a' ? 0 : 1500, 'x'));
    }
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setViewMode(QFileDialog::Detail);
    dialog.setDirectory(dir.path());
    const int width = dialog.width();
    ui::FitFileDialogColumns(dialog);
    dialog.show();
    auto *view = dialog.findChild<QTreeView *>();
    QVERIFY(view != nullptr);
    const QModelIndex root = view->rootIndex();
    QTRY_COMPARE(view->model()->rowCount(root), 3);
    QTRY_VERIFY(!view->model()->index(0, 3, root).data().toString().isEmpty());
    const QFontMetrics metrics(view->font());
    const int margins = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
    for (int row = 0; row < 3; ++row) {
        for (int column = 1; column < 4; ++column) {
            const QString text = view->model()->index(row, column, root).data().toString();
            QVERIFY2(view->header()->sectionSize(column) >=
                         metrics.horizontalAdvance(text) + margins,
                     qPrintable(text));
        }
    }
    QVERIFY(dialog.width() >= width);
}

int main(int argc, char **argv) {
    // Qt's file dialog keeps its columns' widths in the user's settings: here in a folder of
    // the test's own, so that no run starts from another's.
    QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(settings.path()));
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    return fixture::RunTestClasses<DesktopTests>(argc, argv);
}

#include "window_desktop_tests.moc"
