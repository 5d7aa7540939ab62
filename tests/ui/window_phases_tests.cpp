// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// The phases of a game through the controls a player uses, and the keyboard in each.
#include "window_tests.h"

#include "model/placement.h"
#include "tests/support/files.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

// The name of the control with the keyboard focus; "" for none.
QString FocusName(const QWidget &window) {
    // window.focusWidget() also returns the child that would get the focus once the window is
    // activated, so hasFocus() decides: in an inactive window the result is "" although a child is
    // remembered.
    const QWidget *focus = window.focusWidget();
    return focus != nullptr && focus->hasFocus() ? focus->objectName() : QString();
}

} // namespace

// Each row starts from a fresh window: steps are played in order, separated by semicolons, and
// controls is the exact text that describe() must return afterwards, order and spacing included.
// Empty steps check the window as it opens.
void PhaseTests::phases_data() {
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("controls");

    QTest::newRow("start-up activation") << QString() << kAtCreation;
    QTest::newRow("settings OK, by hand")
        << QStringLiteral("ok")
        << QStringLiteral("pnSet=hidden Panel3=shown bbOK=shown,disabled bbRe=shown Auto=shown "
                          "myField=shown cField=shown,disabled pnLegend=hidden pnMes=hidden "
                          "rb=1111* lbMes='' lbName='Игрок1'");
    // Placing the four-deck turns the last digit after rb from 1 to 0 while the star stays behind
    // it: the button is disabled but remains the chosen one.
    QTest::newRow("last four-deck placed")
        << QStringLiteral("ok;press")
        << QStringLiteral("pnSet=hidden Panel3=shown bbOK=shown,disabled bbRe=shown Auto=shown "
                          "myField=shown cField=shown,disabled pnLegend=hidden pnMes=hidden "
                          "rb=1110* lbMes='' lbName='Игрок1'");
    // The random fleet is complete, so bbOK becomes enabled, while Auto and myField are disabled.
    // The rb digits stay as the earlier press left them; the rows that go from ok straight to auto
    // end with 1111.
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
    // The placement controls are hidden, but Auto keeps the disabled state that the auto step gave
    // it, so its entry reads hidden,disabled.
    QTest::newRow("Играть, the player first")
        << QStringLiteral("ok;auto;play")
        << QStringLiteral("pnSet=hidden Panel3=hidden bbOK=hidden bbRe=hidden "
                          "Auto=hidden,disabled myField=shown cField=shown "
                          "pnLegend=shown pnMes=shown rb=1111* lbMes='Ваш ход!' "
                          "lbName='Игрок1'");
    // The step second comes before ok because ok hides the settings panel. Nothing has been
    // written to lbMes in this window yet, so it is still empty.
    QTest::newRow("Играть, the computer first in the first game")
        << QStringLiteral("second;ok;auto;play")
        << QStringLiteral("pnSet=hidden Panel3=hidden bbOK=hidden bbRe=hidden "
                          "Auto=hidden,disabled myField=shown cField=shown "
                          "pnLegend=shown pnMes=shown rb=1111* lbMes='' lbName='Игрок1'");
    // pnMes is hidden again, yet lbMes keeps the text of the battle. The rows with a second game
    // expect that leftover text.
    QTest::newRow("Новая игра in a battle")
        << QStringLiteral("ok;auto;play;new")
        << QStringLiteral("pnSet=shown Panel3=hidden bbOK=hidden bbRe=hidden "
                          "Auto=hidden,disabled myField=shown,disabled cField=shown,disabled "
                          "pnLegend=hidden pnMes=hidden rb=1111* lbMes='Ваш ход!' "
                          "lbName='Игрок1'");
    QTest::newRow("end of the game")
        << QStringLiteral("ok;auto;play;sink")
        << QStringLiteral("pnSet=hidden Panel3=hidden bbOK=hidden bbRe=hidden "
                          "Auto=hidden,disabled myField=hidden cField=hidden "
                          "pnLegend=hidden pnMes=shown rb=1111* lbMes='Ваш ход!' "
                          "lbName='Игрок1'");
    QTest::newRow("Новая игра after the end")
        << QStringLiteral("ok;auto;play;sink;new")
        << QStringLiteral("pnSet=shown Panel3=hidden bbOK=hidden bbRe=hidden "
                          "Auto=hidden,disabled myField=shown,disabled cField=shown,disabled "
                          "pnLegend=hidden pnMes=hidden rb=1111* lbMes='Ваш ход!' "
                          "lbName='Игрок1'");
    // Играть was enabled when the first game began; a fleet placed by hand must enable it anew.
    QTest::newRow("settings OK, by hand, in a second game")
        << QStringLiteral("ok;auto;play;new;ok")
        << QStringLiteral("pnSet=hidden Panel3=shown bbOK=shown,disabled bbRe=shown Auto=shown "
                          "myField=shown cField=shown,disabled pnLegend=hidden pnMes=hidden "
                          "rb=1111* lbMes='Ваш ход!' lbName='Игрок1'");
    // The second game takes the same steps as the earlier row with the computer first, but lbMes
    // differs: '' there, and here the 'Ваш ход!' left by the first game.
    QTest::newRow("a later game with the computer first keeps the old message")
        << QStringLiteral("ok;auto;play;new;second;ok;auto;play")
        << QStringLiteral("pnSet=hidden Panel3=hidden bbOK=hidden bbRe=hidden "
                          "Auto=hidden,disabled myField=shown cField=shown "
                          "pnLegend=shown pnMes=shown rb=1111* lbMes='Ваш ход!' "
                          "lbName='Игрок1'");
}

void PhaseTests::phases() {
    QFETCH(QString, steps);
    QFETCH(QString, controls);
    WindowDriver driver;
    QVERIFY(RunSteps(driver, steps));
    QCOMPARE(driver.describe(), controls);
    QVERIFY(driver.dialogs.errors.isEmpty());
}

void PhaseTests::newGameKeepsSettings() {
    WindowDriver driver;
    driver.typeName(QStringLiteral("Вася"));
    QVERIFY(driver.click("cbF"));
    QVERIFY(driver.click("rbS"));
    QVERIFY(RunSteps(driver, QStringLiteral("ok")));
    QCOMPARE(driver.state().Strategy, model::Strategy::Weighted);
    QVERIFY(!driver.state().PlayerMovesFirst);
    QCOMPARE(driver.control<QLabel>("lbName")->text(), QStringLiteral("Вася"));
    QVERIFY(RunSteps(driver, QStringLiteral("auto;play")));
    // One hit makes PlayerHits and the field's picture differ from those of a fresh game, so the
    // checks after "new" prove a reset and not values that never changed.
    driver.shootAt(ShipOfSize(driver.state().ComputerFleet, 4).front());
    QCOMPARE(driver.state().PlayerHits, 1);

    QVERIFY(RunSteps(driver, QStringLiteral("new")));
    const model::GameState &state = driver.state();
    QVERIFY(state.ManualPlacement);
    QCOMPARE(state.PlayerHits, 0);
    QCOMPARE(state.ComputerHits, 0);
    QCOMPARE(state.PlayerFleet, model::BorderedGrid{});
    // The player's grid is empty at this point, but the computer's must already hold a legal
    // fleet, before ok starts the second placement.
    QVERIFY(model::IsLegalFleet(state.ComputerFleet));
    QVERIFY(state.TriedDirections.empty());
    const EmptyFields empty;
    QCOMPARE(driver.window().cFieldPicture().image(), empty.cField.image());
    QCOMPARE(driver.control<QLineEdit>("leName")->text(), QStringLiteral("Вася"));
    // The choices do not all survive a new game: the name and rbS stay, whereas cbF, clicked
    // above, is unchecked again.
    QVERIFY(!IsChecked(driver.widget("cbF")));
    QVERIFY(IsChecked(driver.widget("rbS")));
}

void PhaseTests::exitClosesAtOnce() {
    WindowDriver driver;
    QVERIFY(RunSteps(driver, QStringLiteral("ok;press")));
    QVERIFY(driver.choose("N1", "N8"));
    QVERIFY(!driver.window().isVisible());
    QVERIFY(driver.dialogs.messages.isEmpty());
}

// The last column is itself a list of steps, not a description: keyboard() plays it in a second
// window and expects the key to lead to the same controls.
void PhaseTests::keyboard_data() {
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("alt");
    QTest::addColumn<QString>("after"); // the steps whose end state the key leads to

    QTest::newRow("Enter in the name edit presses OK")
        << QString() << QStringLiteral("leName") << int(Qt::Key_Return) << false
        << QStringLiteral("ok");
    QTest::newRow("Enter on a radio button presses Играть")
        << QStringLiteral("ok;auto") << QStringLiteral("rb2") << int(Qt::Key_Enter) << false
        << QStringLiteral("ok;auto;play");
    // Играть is enabled here too, so the end state "again" instead of "play" shows that the
    // focused button goes before the default one.
    QTest::newRow("Enter on another button presses that one")
        << QStringLiteral("ok;auto") << QStringLiteral("bbRe") << int(Qt::Key_Return) << false
        << QStringLiteral("ok;auto;again");
    QTest::newRow("Enter presses no disabled Играть")
        << QStringLiteral("ok") << QStringLiteral("rb2") << int(Qt::Key_Return) << false
        << QStringLiteral("ok");
    // Qt takes the Unicode code point as the key code of such a letter: 0x0417 is the Cyrillic
    // capital З.
    QTest::newRow("Alt+З presses Заново") << QStringLiteral("ok;auto") << QStringLiteral("rb2")
                                          << 0x0417 << true << QStringLiteral("ok;auto;again");
}

void PhaseTests::keyboard() {
    QFETCH(QString, steps);
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(bool, alt);
    QFETCH(QString, after);
    // The two windows may hold different random fleets. That does not disturb the comparison,
    // because describe() reports the controls and labels, not where the ships lie.
    WindowDriver expected;
    QVERIFY(RunSteps(expected, after));

    WindowDriver driver;
    QVERIFY(RunSteps(driver, steps));
    QWidget *target = driver.widget(focus.toLatin1().constData());
    target->setFocus();
    // A disabled or hidden control does not get the focus from setFocus(), and the window with the
    // expected state is open as well. Without this check the key could go elsewhere and the row
    // would prove nothing.
    QCOMPARE(QApplication::focusWidget(), target);
    driver.key(Qt::Key(key), alt ? Qt::AltModifier : Qt::NoModifier);
    // A button's shortcut clicks it after a short animation.
    QTRY_COMPARE(driver.describe(), expected.describe());
}

// With presses given, the test clicks bbOkSet itself and places the ships by hand, so steps begins
// at play. With presses empty, steps must lead all the way to the battle, after a load if there is
// one.
void PhaseTests::hiddenButtonsTakeNoKeys_data() {
    QTest::addColumn<QString>("presses");
    QTest::addColumn<QString>("steps");
    QTest::newRow("Играть after a random fleet") << QString() << QStringLiteral("ok;auto;play");
    QTest::newRow("Играть after a fleet by hand")
        << QStringLiteral("4G@10,10;3G@110,10;3G@10,52;2G@94,52;2G@157,52;2G@10,94;1G@73,94;"
                          "1G@115,94;1G@157,94;1G@199,94")
        << QStringLiteral("play");
    QTest::newRow("OK after a load") << QString() << QStringLiteral("ok");
}

// The buttons clicked on the way to the battle are hidden in it, and no control left can take
// the keyboard: Enter and Space must press none of them, before the end or after it.
void PhaseTests::hiddenButtonsTakeNoKeys() {
    QFETCH(QString, presses);
    QFETCH(QString, steps);
    WindowDriver driver;
    // The steps text doubles as a switch: exactly "ok" means that a layout is loaded first, so any
    // new row with these steps takes this branch too. After the load, ok leads to the battle
    // without auto or play.
    if (steps == QLatin1String("ok")) {
        QFile file(QStringLiteral("a.btl"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(LayoutFile(kLegalBoard));
        file.close();
        driver.dialogs.fileAnswers << file.fileName();
        QVERIFY(driver.choose("N1", "N3"));
    }
    if (!presses.isEmpty()) {
        QVERIFY(driver.click("bbOkSet"));
        QVERIFY(RunPresses(driver, presses));
    }
    QVERIFY(RunSteps(driver, steps));
    const model::BorderedGrid fleet = driver.state().PlayerFleet;
    const auto pressKeys = [&driver] {
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Space, Qt::Key_Enter}) {
            driver.key(key);
        }
    };
    pressKeys();
    QCOMPARE(driver.state().PlayerFleet, fleet);
    QCOMPARE(driver.state().ComputerHits, 0);
    QVERIFY(RunSteps(driver, QStringLiteral("sink")));
    QCOMPARE(driver.dialogs.messages.size(), 1);
    // Both the file and the message count are taken after the end: a key that set off the end of
    // the game again would add a message or change these bytes.
    const QByteArray stats = FileBytes(QStringLiteral("f1.stt"));
    const QString controls = driver.describe();
    pressKeys();
    QCOMPARE(driver.dialogs.messages.size(), 1);
    QCOMPARE(FileBytes(QStringLiteral("f1.stt")), stats);
    QCOMPARE(driver.state().PlayerFleet, fleet);
    QCOMPARE(driver.describe(), controls);
}

// The test sorts the names by character code, capitals before small letters, so reached must be
// written that way: Auto before bbRe, and bbOK before bbRe.
void PhaseTests::focusOnlyOnSeenControls_data() {
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("reached"); // by Tab and Shift+Tab, sorted: only what is seen

    // Of a group of radio buttons Tab reaches the checked one.
    const QString settings = QStringLiteral("bbOkSet cbF leName rbF");
    // bbOK is on show while placing but is missing here, because it stays disabled until the fleet
    // is complete and Tab skips disabled controls.
    const QString placing = QStringLiteral("Auto bbRe myField rb4 rbV");
    QTest::newRow("start-up") << QString() << QStringLiteral("leName") << settings;
    QTest::newRow("settings OK") << QStringLiteral("ok") << QStringLiteral("rb4") << placing;
    // The four-deck's button, disabled, stays the checked one; the focus and Tab go on to the
    // next size.
    QTest::newRow("a ship placed") << QStringLiteral("ok;press") << QStringLiteral("rb3")
                                   << QStringLiteral("Auto bbRe myField rb3 rbV");
    // With the fleet complete, Auto and myField are disabled and drop out, while bbOK is enabled
    // and joins.
    QTest::newRow("Автоматическая расстановка")
        << QStringLiteral("ok;auto") << QStringLiteral("rb4")
        << QStringLiteral("bbOK bbRe rb4 rbV");
    QTest::newRow("Заново") << QStringLiteral("ok;auto;again") << QStringLiteral("bbRe") << placing;
    QTest::newRow("Новая игра while placing")
        << QStringLiteral("ok;new") << QStringLiteral("leName") << settings;
    // The player's field, enabled for the battle, is reached too: a reader reads it there.
    QTest::newRow("Играть") << QStringLiteral("ok;auto;play") << QStringLiteral("cField")
                            << QStringLiteral("cField myField");
    QTest::newRow("Новая игра in a battle")
        << QStringLiteral("ok;auto;play;new") << QStringLiteral("leName") << settings;
    QTest::newRow("end of the game")
        << QStringLiteral("ok;auto;play;sink") << QString() << QString();
    QTest::newRow("Новая игра after the end")
        << QStringLiteral("ok;auto;play;sink;new") << QStringLiteral("leName") << settings;
}

// After every handler the focus is on a control the player sees, and Tab and Shift+Tab reach
// no other: not the placement controls that lie under the settings panel.
void PhaseTests::focusOnlyOnSeenControls() {
    QFETCH(QString, steps);
    QFETCH(QString, focus);
    QFETCH(QString, reached);
    WindowDriver driver;
    QVERIFY(RunSteps(driver, steps));
    QCOMPARE(FocusName(driver.window()), focus);
    QStringList names;
    for (const Qt::KeyboardModifiers shift : {Qt::NoModifier, Qt::ShiftModifier}) {
        // Twelve presses are more than twice the longest expected list, which has five names, so
        // the focus goes full circle in each direction and an unwanted stop shows up.
        for (int press = 0; press < 12; ++press) {
            driver.key(Qt::Key_Tab, shift);
            names << FocusName(driver.window());
        }
    }
    names.removeDuplicates();
    names.sort();
    // With no focus at all, the 24 names are all "" and shrink to one entry, which joins to "".
    // Focus lost only in between still fails: "" and "cField" would join to " cField", with a
    // leading space.
    QCOMPARE(names.join(QLatin1Char(' ')), reached);
}

void PhaseTests::panelsKeepPlaceToCentre() {
    WindowDriver driver;
    QTRY_COMPARE(driver.window().frameGeometry().size(), QSize(738, 478));
    QWidget *client = driver.widget("client");
    const QSize before = client->size();
    driver.window().resize(driver.window().size() + QSize(100, 60));
    QTRY_COMPARE(client->size(), before + QSize(100, 60));
    // Half of the added room goes on each side: 100 wider gives 50 and 60 higher gives 30, so
    // pnFields moves from 24,25 to 74,55 and pnMes from 264,176 to 314,206.
    QCOMPARE(driver.widget("pnFields")->pos(), QPoint(24 + 50, 25 + 30));
    QCOMPARE(driver.widget("pnSet")->pos(), QPoint(264 + 50, 40 + 30));
    QCOMPARE(driver.widget("pnMes")->pos(), QPoint(264 + 50, 176 + 30));
}
