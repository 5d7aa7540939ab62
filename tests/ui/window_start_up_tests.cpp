// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// The window as it opens: its controls, fonts, colours, texts and menu, and the start-up.
#include "window_tests.h"

#include "model/placement.h"
#include "paint/colors.h"
#include "ui/Unit2.h"
#include "ui/application.h"
#include "ui/field_view.h"
#include "ui/shape.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QTest>

namespace {

// Picks the text by widget class, with QAbstractButton covering push buttons, radio buttons and
// check boxes alike. Other widgets, such as panels and shapes, give a null string, which equals
// the empty captions in the table.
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

const QColor kMoneyGreen(192, 220, 192);

} // namespace

// Each row is tagged with the object name of a control, which controlsAtCreation reads back to
// find the widget. Geometry is x, y, width and height within the named parent.
void StartUpTests::controlsAtCreation_data() {
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("checked");

    const QString sans = QStringLiteral("MS Sans Serif");
    const QString comic = QStringLiteral("Comic Sans MS");
    // Captions come as UTF-16 because Latin-1 cannot hold Cyrillic; object names are plain ASCII.
    // The defaults spare most rows the two flags: not bold, not checked.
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
    row("myField", "Panel1", {7, 7, 210, 210}, u"", sans, 11);
    row("Panel2", "pnFields", {464, 64, 225, 225}, u"", sans, 11);
    // One pixel lower and one pixel shorter than myField, so both end at the same height in their
    // panels: 8 + 209 = 7 + 210. The tests of releases outside the field depend on this height.
    row("cField", "Panel2", {7, 8, 210, 209}, u"", sans, 11);
    row("Panel3", "pnFields", {240, 16, 217, 361}, u"", sans, 11);
    row("Label1", "Panel3", {32, 32, 155, 23}, u"Разместить корабль:", comic, 16);
    // The group frame is a sibling of the size buttons, not their parent, so their positions count
    // from Panel3: rb4 at 96 lies 32 pixels below the frame's top at 64.
    row("RadioGroup1", "Panel3", {16, 64, 185, 289}, u"", sans, 11);
    // rb4 and rbV start checked, so a vertical four-deck is the first ship on offer.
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
    // The ampersand marks the shortcut letter; text() returns it, so it belongs in the expected
    // caption.
    row("bbRe", "pnFields", {120, 304, 113, 33}, u"&Заново", sans, 11);
    row("pnLegend", "pnFields", {302, 292, 97, 89}, u"", sans, 11);
    row("Shape3", "pnLegend", {16, 5, 20, 20}, u"", sans, 11);
    // Centred in Shape3: the margin is (20 - 6) / 2 = 7, which gives 16 + 7 = 23 and 5 + 7 = 12.
    row("Shape4", "pnLegend", {23, 12, 6, 6}, u"", sans, 11);
    row("Shape5", "pnLegend", {16, 32, 20, 20}, u"", sans, 11);
    row("Shape6", "pnLegend", {16, 59, 20, 20}, u"", sans, 11);
    row("StaticText1", "pnLegend", {48, 9, 33, 17}, u"Мимо", sans, 11);
    row("StaticText2", "pnLegend", {48, 35, 35, 17}, u"Ранен", sans, 11);
    row("StaticText3", "pnLegend", {48, 62, 29, 17}, u"Убит", sans, 11);
    row("Auto", "pnFields", {8, 352, 225, 25}, u"Автоматическая расстановка", sans, 11);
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

void StartUpTests::controlsAtCreation() {
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    QFETCH(QString, caption);
    QFETCH(QString, family);
    QFETCH(int, pixelSize);
    QFETCH(bool, bold);
    QFETCH(bool, checked);
    // With false the window is examined before its start-up activation has run, so the rows pin
    // what creation alone sets up.
    WindowDriver driver(false);
    const QWidget *w = driver.widget(QTest::currentDataTag());
    // Must come before the reads below: a failed QVERIFY leaves the test, so a mistyped name is
    // reported without a null pointer being used.
    QVERIFY(w != nullptr);
    QCOMPARE(w->parentWidget()->objectName(), parent);
    QCOMPARE(w->geometry(), geometry);
    QCOMPARE(Caption(w), caption);
    // family() is the name asked for, whether or not it is installed; fontsMapToInstalledFamilies
    // checks what it resolves to.
    QCOMPARE(w->font().family(), family);
    QCOMPARE(w->font().pixelSize(), pixelSize);
    QCOMPARE(w->font().bold(), bold);
    QCOMPARE(IsChecked(w), checked);
}

// Pins the window and the model before activation: both fleets and the shot map are zero and
// manual placement is off. startUpActivation checks the same points afterwards, when the
// computer's fleet exists.
void StartUpTests::stateAtCreation() {
    WindowDriver driver(false);
    QCOMPARE(driver.describe(), kAtCreation);
    const model::GameState &state = driver.state();
    const model::BorderedGrid zero{};
    QCOMPARE(state.PlayerFleet, zero);
    QCOMPARE(state.ComputerFleet, zero);
    QCOMPARE(state.ShotMap, zero);
    QVERIFY(!state.ManualPlacement);
    QCOMPARE(state.PlacedShipCount, 0);
    QVERIFY(driver.window().layoutText().isEmpty());
    QCOMPARE(driver.window().windowTitle(), QStringLiteral("Крамбол"));
    // startUpActivation expects the same rectangle for the active window, so the two values have
    // to change together.
    QCOMPARE(driver.window().frameGeometry(), QRect(188, 112, 738, 478));
    QCOMPARE(driver.control<ui::FieldView>("cField")->cursor().shape(), Qt::CrossCursor);
}

void StartUpTests::fontsMapToInstalledFamilies() {
    WindowDriver driver(false);
    // QFontInfo reports the font really used. Both requested families must resolve to Liberation
    // Sans, so the test needs that family installed, and the requested pixel size must survive the
    // substitution.
    QCOMPARE(QFontInfo(driver.widget("rb4")->font()).family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(QFontInfo(driver.widget("lbName")->font()).family(),
             QStringLiteral("Liberation Sans"));
    QCOMPARE(QFontInfo(driver.widget("lbName")->font()).pixelSize(), 21);
}

// The glyphs are read without the style (and its icon-theme search), and the question glyph
// only once its button shows; offscreen there is no icon theme, so each must be the very image
// the style gives.
void StartUpTests::buttonGlyphsAreTheStyles() {
    WindowDriver driver;
    const auto glyph = [&](const char *name) {
        // QImage equality covers the dimensions too, so the style's own pixmap has to be 32 by 32
        // for these comparisons to hold.
        return driver.control<QPushButton>(name)->icon().pixmap(QSize(32, 32)).toImage();
    };
    const auto styles = [&](QStyle::StandardPixmap standard) {
        return driver.window().style()->standardPixmap(standard).toImage();
    };
    QCOMPARE(glyph("bbOkSet"), styles(QStyle::SP_DialogOkButton));
    QCOMPARE(glyph("bbOK"), styles(QStyle::SP_DialogOkButton));
    QCOMPARE(glyph("bbRe"), styles(QStyle::SP_BrowserReload));
    // Auto becomes visible with this click, so its glyph is read after it.
    QVERIFY(driver.click("bbOkSet"));
    QVERIFY(driver.widget("Auto")->isVisible());
    QCOMPARE(glyph("Auto"), styles(QStyle::SP_MessageBoxQuestion));
}

void StartUpTests::applicationTitleIconAndRussianTexts() {
    // Works on the application object shared by the whole process, so the display name, icon and
    // translations are not undone when this test ends.
    ui::PrepareApplication(*qApp);
    QCOMPARE(QGuiApplication::applicationDisplayName(), QStringLiteral("Крамбол"));
    // The icon is built into the program; a lost resource leaves a null icon.
    QVERIFY(QApplication::windowIcon().availableSizes().contains(QSize(64, 64)));
    // translate returns the source text when no translation is found, so missing Russian texts
    // would give "Look in:" here and fail.
    QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Перейти к:"));
}

void StartUpTests::menu() {
    WindowDriver driver(false);
    // Writes each action as name:caption, with a dash for a separator, so one list comparison
    // covers order, names, captions and separators together.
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

void StartUpTests::menuItemsInMenuBarFont() {
    WindowDriver driver(false);
    // Qt lets menus and menu bars have different default fonts. The comparison goes through
    // QFontInfo, so it is about the fonts really used and not the names requested.
    const QFontInfo bar(driver.window().menuBar()->font());
    for (const char *name : {"N1", "N4"}) {
        const QFontInfo items(driver.control<QMenu>(name)->font());
        QCOMPARE(items.family(), bar.family());
        QCOMPARE(items.pixelSize(), bar.pixelSize());
        QCOMPARE(items.bold(), bar.bold());
    }
}

// Panels are grouped by the steps that bring them into view: at start-up, after the settings are
// confirmed, and once the battle runs. A panel listed under the wrong steps would fail the pixel
// count in the test.
void StartUpTests::panelsShowMoneyGreen_data() {
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("panel");
    const auto row = [](const char *steps, const char *panel) {
        // An empty step list is named start-up in the row's tag alone; the steps column stays
        // empty and nothing is run.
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
void StartUpTests::panelsShowMoneyGreen() {
    QFETCH(QString, steps);
    QFETCH(QString, panel);
    WindowDriver driver;
    QVERIFY(RunSteps(driver, steps));
    QWidget &window = driver.window();
    const QWidget *shown = driver.widget(panel.toLatin1().constData());
    // One picture of the whole window is taken, and each point of the panel is mapped into window
    // coordinates to read it. The two match one to one at a device pixel ratio of 1.
    const QImage picture = window.grab().toImage();
    int seen = 0;
    QList<QPoint> offColour;
    const QRect inside = shown->contentsRect();
    // QRect's bottom and right are the last pixels inside, hence <= in both loops. contentsRect
    // has already left out the border.
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QPoint at = shown->mapTo(&window, QPoint(x, y));
            // childAt gives the innermost visible child at the point, so pixels covered by a
            // control or another panel are skipped. In a hidden panel every pixel is.
            if (window.childAt(at) != shown) {
                continue;
            }
            ++seen;
            // Five points are enough to locate a fault and keep the failure message short; a
            // single one already fails the test.
            if (picture.pixelColor(at) != kMoneyGreen && offColour.size() < 5) {
                offColour << QPoint(x, y);
            }
        }
    }
    // Without this, a hidden panel would pass with nothing examined. At its creation size pnMes
    // has 217 x 73 = 15841 pixels and its label covers 215 x 35 = 7525, so up to 8316 can be seen.
    QVERIFY2(seen > 1000, qPrintable(QString::number(seen))); // the panel is there to see
    QCOMPARE(offColour, QList<QPoint>());
}

// The form is constructed without being shown; its title, geometry and lack of children must come
// from the constructor alone.
void StartUpTests::secondFormNeverShown() {
    ui::TForm2 form;
    QCOMPARE(form.windowTitle(), QStringLiteral("Form2"));
    QCOMPARE(form.geometry(), QRect(192, 107, 696, 480));
    QVERIFY(form.children().isEmpty());
}

void StartUpTests::startUpActivation() {
    WindowDriver driver;
    QVERIFY(driver.window().isActiveWindow());
    // The outer size includes the frame, known only now.
    QTRY_COMPARE(driver.window().frameGeometry(), QRect(188, 112, 738, 478));
    // The controls must read just as they did at creation: activation prepares the model, and the
    // settings are still to be confirmed.
    QCOMPARE(driver.describe(), kAtCreation);
    const model::GameState &state = driver.state();
    QVERIFY(state.ManualPlacement);
    QVERIFY(model::IsLegalFleet(state.ComputerFleet));
    QCOMPARE(state.PlayerFleet, model::BorderedGrid{});
    // The ten field rows and columns are 1 to 10 here; 0 and 11 are the border around them. Three
    // of its corners are marked as known empty, while the fourth, [11][11], is pinned at 0.
    QCOMPARE(state.ShotMap[0][0], model::KnownEmpty);
    QCOMPARE(state.ShotMap[11][0], model::KnownEmpty);
    QCOMPARE(state.ShotMap[0][11], model::KnownEmpty);
    QCOMPARE(state.ShotMap[11][11], 0);
    QCOMPARE(state.PlayerShipsToPlace, (model::ShipCounters{4, 3, 2, 1}));
    QCOMPARE(state.PlayerHits + state.ComputerHits, 0);
    const EmptyFields empty;
    QCOMPARE(driver.window().myFieldPicture().image(), empty.myField.image());
    QCOMPARE(driver.window().cFieldPicture().image(), empty.cField.image());
    // These legend squares stand beside the captions for a damaged and a sunk ship, so they must
    // have the very colours the fields are painted with.
    QCOMPARE(driver.control<ui::Shape>("Shape5")->brushColor(), paint::HitColor);
    QCOMPARE(driver.control<ui::Shape>("Shape6")->brushColor(), paint::SunkColor);
    QVERIFY(driver.dialogs.errors.isEmpty());
}

void StartUpTests::formActivateRunsOnce() {
    WindowDriver driver;
    QVERIFY(driver.click("bbOkSet"));
    // Places a four-deck by hand so that there is something to lose: a second start-up would empty
    // the player's field and reset the count.
    driver.pressMyField({15, 3});
    // A full copy, since the live state would follow any change made by the activation below.
    const model::GameState before = driver.state();
    QVERIFY(driver.choose("N4", "N9"));
    QCOMPARE(driver.dialogs.messages, QStringList{QStringLiteral("Автор: Вальдимон ")});
    // Closing the box gives the focus back to the window.
    driver.window().clearFocus();
    QEvent activate(QEvent::WindowActivate);
    // sendEvent delivers the event before it returns, so the checks can follow at once. The event
    // stays owned by this function, which is why it may live on the stack.
    QApplication::sendEvent(&driver.window(), &activate);
    QCOMPARE(driver.state().PlayerFleet, before.PlayerFleet);
    QCOMPARE(driver.state().ComputerFleet, before.ComputerFleet);
    QCOMPARE(driver.state().PlacedShipCount, 1);
    // Pixel 15,3 lies in cell 0,0, so the ship must still be visible there as well as present in
    // the model.
    QCOMPARE(CornerColour(driver.window().myFieldPicture(), {0, 0}), paint::ShipColor);
}
