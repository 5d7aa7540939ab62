// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// Ships placed by hand on the player's field.
#include "window_tests.h"

#include "model/placement.h"
#include "paint/painting.h"
#include "tests/support/board_fixture.h"

#include <QTest>

// Each press in a row reads size, V for downwards or G for rightwards, then the pixel x,y, with an
// optional ending: D a double click, R the right button, M the middle one. placementByHand plays
// the presses in order and compares the whole board, so a refused press shows as a missing ship.
void PlacementTests::placementByHand_data() {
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
        // Rows not given become null strings, which leftJustified turns into ten dots, so
        // board({}) is a full field of water. The newline after each row, the last included, is
        // part of the compared text.
        lines.resize(model::kFieldSize);
        QString text;
        for (const QString &line : lines) {
            text += line.leftJustified(model::kFieldSize, QLatin1Char('.')) + QLatin1Char('\n');
        }
        return text;
    };
    const QString corner4 = board({"4.........", "4.........", "4.........", "4........."});

    QTest::newRow("vertical four-deck pressed anywhere in the corner cell")
        << QStringLiteral("4V@15,3") << corner4 << QStringLiteral("rb4") << false;
    // Pixel 150,150 is column 7, row 7 (150 / 21), far from the first ship, so the refusal comes
    // from the single four-deck being used up and not from contact.
    QTest::newRow("no second four-deck, even on free water")
        << QStringLiteral("4V@15,3;4V@150,150") << corner4 << QStringLiteral("rb4") << false;
    // The pressed cell is the ship's left end: from column 7 it would need columns 7 to 10, and
    // the last is 9. rb4 stays enabled because nothing was placed.
    QTest::newRow("horizontal four-deck from column 7, 8 or 9 leaves the field")
        << QStringLiteral("4G@150,10;4G@170,10;4G@205,10") << board({}) << QString() << false;
    QTest::newRow("horizontal four-deck from column 6 reaches the border")
        << QStringLiteral("4G@126,208") << board({"", "", "", "", "", "", "", "", "", "......4444"})
        << QStringLiteral("rb4") << false;
    // Cells are 21 pixels apart: 63 / 21 = 3 and 42 / 21 = 2, so the press belongs to column 3,
    // row 2.
    QTest::newRow("a grid-line pixel names the cell right of and below it")
        << QStringLiteral("1V@63,42") << board({"", "", "...1......"}) << QString() << false;
    QTest::newRow("touching at a side is refused")
        << QStringLiteral("2G@10,10;1V@10,30") << board({"22........"}) << QString() << false;
    QTest::newRow("touching at a corner is refused")
        << QStringLiteral("2G@10,10;1V@50,30") << board({"22........"}) << QString() << false;
    QTest::newRow("one free cell between is enough")
        << QStringLiteral("2G@10,10;1V@70,10") << board({"22.1......"}) << QString() << false;
    // A fleet has two three-decks, so one is still to place at the second press; it is refused
    // because its cells are taken.
    QTest::newRow("a double click is two presses, the second refused")
        << QStringLiteral("3G@10,10D") << board({"333......."}) << QString() << false;
    QTest::newRow("right and middle buttons place ships too")
        << QStringLiteral("1V@10,10R;3V@100,100M")
        << board({"1.........", "", "", "", "....3.....", "....3.....", "....3....."}) << QString()
        << false;
    // The last two presses hit free water away from every ship, so they fail because all four
    // one-decks are placed.
    QTest::newRow("the tenth ship enables Играть, later presses are refused")
        << QStringLiteral("4G@10,10;3G@110,10;3G@10,52;2G@94,52;2G@157,52;2G@10,94;"
                          "1G@73,94;1G@115,94;1G@157,94;1G@199,94;1V@150,150;1G@30,200")
        << board({"4444.333..", "", "333.22.22.", "", "22.1.1.1.1"})
        << QStringLiteral("rb1 rb2 rb3 rb4") << true;
}

void PlacementTests::placementByHand() {
    QFETCH(QString, presses);
    QFETCH(QString, board);
    QFETCH(QString, disabled);
    QFETCH(bool, playEnabled);
    WindowDriver driver;
    QVERIFY(driver.click("bbOkSet"));
    QVERIFY(RunPresses(driver, presses));

    const model::GameState &state = driver.state();
    QCOMPARE(fixture::Text(state.PlayerFleet), board);
    // The board is pinned cell by cell above and its ships stand apart, so the cells of a size
    // over the size are the ships of that size placed (a part fleet has no ship list).
    int placedShips = 0;
    for (int size = 1; size <= model::kShipKinds; ++size) {
        int cells = 0;
        for (int row = 0; row < model::kFieldSize; ++row) {
            for (int col = 0; col < model::kFieldSize; ++col) {
                cells += model::At(state.PlayerFleet, row, col) == size;
            }
        }
        const int placed = cells / size;
        placedShips += placed;
        // Counters are indexed by size minus one. After one four-deck, 4 cells / 4 = 1 placed, and
        // entry 3 must be 1 - 1 = 0.
        QCOMPARE(state.PlayerShipsToPlace[size - 1], model::ShipsOfSize(size) - placed);
    }
    QCOMPARE(state.PlacedShipCount, placedShips);
    EmptyFields expected;
    // Painting the final fleet on an empty field gives the reference, so a trace left by a refused
    // press would make the images differ.
    paint::PaintFleet(state, expected.myField);
    QCOMPARE(driver.window().myFieldPicture().image(), expected.myField.image());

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
void PlacementTests::clickOnSelectedButtonKeepsIt() {
    WindowDriver driver;
    QVERIFY(driver.click("bbOkSet"));
    // Each name comes twice so that the second click falls on a button already selected. rbG must
    // also survive the later clicks in the size group.
    for (const char *name : {"rbG", "rbG", "rb1", "rb1"}) {
        QVERIFY(driver.click(name));
    }
    QVERIFY(IsChecked(driver.widget("rb1")));
    QVERIFY(IsChecked(driver.widget("rbG")));
    driver.pressMyField({15, 3});
    // The first ten characters are the top row. Had the size fallen back to the initial rb4, it
    // would read 4444.
    QCOMPARE(fixture::Text(driver.state().PlayerFleet).left(model::kFieldSize),
             QStringLiteral("1........."));
}

void PlacementTests::autoAfterTwoShipsByHand() {
    WindowDriver driver;
    QVERIFY(driver.click("bbOkSet"));
    QVERIFY(RunPresses(driver, QStringLiteral("4V@15,3;1V@100,100")));
    // A copy, because state() refers to the live game and would otherwise be compared with itself
    // after the click.
    const model::BorderedGrid computer = driver.state().ComputerFleet;
    QVERIFY(driver.click("Auto"));

    const model::GameState &state = driver.state();
    QVERIFY(model::IsLegalFleet(state.PlayerFleet));
    // The automatic fleet replaces both hand-placed ships and is not counted as placed by hand:
    // the count returns to 0 and the counters to a full set.
    QCOMPARE(state.PlacedShipCount, 0);
    QCOMPARE(state.PlayerShipsToPlace, (model::ShipCounters{4, 3, 2, 1}));
    QCOMPARE(state.ComputerFleet, computer);
    EmptyFields expected;
    paint::PaintFleet(state, expected.myField);
    QCOMPARE(driver.window().myFieldPicture().image(), expected.myField.image());
    QVERIFY(driver.widget("bbOK")->isEnabled());
    QVERIFY(!driver.widget("myField")->isEnabled());
    QVERIFY(!driver.widget("Auto")->isEnabled());
    // The four-deck press had disabled rb4, and it stays so although its counter is back at 1. One
    // one-deck of four left rb1 enabled.
    QVERIFY(!driver.widget("rb4")->isEnabled());
    QVERIFY(driver.widget("rb1")->isEnabled());
}
