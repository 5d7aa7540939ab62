// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// Shots at the computer's field, the computer's answers, and the end of the game.
#include "window_tests.h"

#include "paint/colors.h"
#include "paint/painting.h"
#include "tests/support/game_checks.h"

#include <QLabel>
#include <QTest>

namespace {

// Counts over the whole field, so that a caller can tell whether dots lie anywhere besides the
// cells it expects.
int DottedCells(const paint::FieldPicture &picture) {
    int dotted = 0;
    for (int row = 0; row < model::kFieldSize; ++row) {
        for (int col = 0; col < model::kFieldSize; ++col) {
            dotted += paint::ShowsMissDot(picture, row, col);
        }
    }
    return dotted;
}

} // namespace

void ShotTests::missPaintsDotOnly() {
    WindowDriver driver;
    QVERIFY(driver.startBattleWithRandomFleet());
    const model::BorderedGrid computer = driver.state().ComputerFleet;
    paint::Cell water{0, 0};
    // Walks the cells row by row to the first one without a ship. When the column wraps to 0 the
    // row goes up by one: with ten columns, 0,9 is followed by 1,0. The walk ends because the
    // fleet leaves water free.
    while (model::At(computer, water.row, water.col) != 0) {
        water.col = (water.col + 1) % model::kFieldSize;
        water.row += water.col == 0;
    }
    // The expected picture is a copy taken before the shot and painted with the same drawing
    // function. Comparing whole images then shows that the shot changed nothing but this one cell.
    paint::FieldPicture expected = driver.window().cFieldPicture();
    paint::DrawMissDot(water.row, water.col, expected);
    driver.releaseCField(WindowDriver::CellPixel(water), Qt::RightButton);
    QCOMPARE(driver.window().cFieldPicture().image(), expected.image());
    QCOMPARE(driver.state().ComputerFleet, computer);
    QCOMPARE(driver.state().PlayerHits, 0);
}

void ShotTests::hitOnLongerShip() {
    WindowDriver driver;
    QVERIFY(driver.startBattleWithRandomFleet());
    const Ship four = ShipOfSize(driver.state().ComputerFleet, 4);
    paint::FieldPicture expected = driver.window().cFieldPicture();
    paint::FillCell(four[1].row, four[1].col, paint::HitColor, expected);
    // A grid-line pixel of the cell's own column and row counts for the cell.
    driver.releaseCField({paint::kPitch * four[1].col, paint::kPitch * four[1].row});
    QCOMPARE(driver.window().cFieldPicture().image(), expected.image());
    // A hit cell holds the ship's size negated, here -4, so it differs both from an untouched ship
    // cell and from water, which is 0.
    QCOMPARE(model::At(driver.state().ComputerFleet, four[1].row, four[1].col), -4);
    QCOMPARE(driver.state().PlayerHits, 1);
}

void ShotTests::shotAtHitCellIsMiss() {
    WindowDriver driver;
    QVERIFY(driver.startBattleWithRandomFleet());
    // The ship has three decks, so the first shot leaves it afloat and the cell in the hit colour,
    // not the sunk one.
    const paint::Cell cell = ShipOfSize(driver.state().ComputerFleet, 3).front();
    driver.shootAt(cell);
    const model::BorderedGrid computer = driver.state().ComputerFleet;
    paint::FieldPicture expected = driver.window().cFieldPicture();
    paint::DrawMissDot(cell.row, cell.col, expected);
    driver.shootAt(cell);
    QCOMPARE(driver.window().cFieldPicture().image(), expected.image());
    // The dot leaves the corner of the cell alone, so the hit colour must still be seen there.
    QCOMPARE(CornerColour(expected, cell), paint::HitColor);
    QCOMPARE(driver.state().ComputerFleet, computer);
    QCOMPARE(driver.state().PlayerHits, 1);
}

void ShotTests::shotSinksShip_data() {
    QTest::addColumn<int>("size");
    QTest::newRow("one-deck") << 1;
    QTest::newRow("two-deck") << 2;
    QTest::newRow("four-deck") << 4;
}

void ShotTests::shotSinksShip() {
    QFETCH(int, size);
    WindowDriver driver;
    QVERIFY(driver.startBattleWithRandomFleet());
    const Ship ship = ShipOfSize(driver.state().ComputerFleet, size);
    for (const paint::Cell &cell : ship) {
        driver.shootAt(cell);
    }
    const paint::FieldPicture &picture = driver.window().cFieldPicture();
    for (const paint::Cell &cell : ship) {
        QCOMPARE(CornerColour(picture, cell), paint::SunkColor);
        QCOMPARE(picture.pixel(paint::CellCentre(cell.col), paint::CellCentre(cell.row)),
                 paint::SunkColor);
    }
    const QList<paint::Cell> ring = Ring(ship);
    for (const paint::Cell &cell : ring) {
        QVERIFY(paint::ShowsMissDot(picture, cell.row, cell.col));
    }
    // Equal counts mean that no dot lies outside the ring. This works because every shot above was
    // a hit, so no miss has added a dot of its own.
    QCOMPARE(DottedCells(picture), ring.size());
    QCOMPARE(driver.state().PlayerHits, size);
}

void ShotTests::twentiethHitAnnouncesWinner_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("a name") << QStringLiteral("Вальдимон");
    QTest::newRow("an empty name") << QString();
}

void ShotTests::twentiethHitAnnouncesWinner() {
    QFETCH(QString, name);
    WindowDriver driver;
    driver.typeName(name);
    QVERIFY(driver.startBattleWithRandomFleet());
    QCOMPARE(driver.control<QLabel>("lbName")->text(), name);
    bool fieldsShownDuringBox = false;
    // Set before the first shot, since the box comes up inside the last one. It records the fields
    // at that moment; afterwards they are already hidden.
    driver.dialogs.onMessage = [&] {
        fieldsShownDuringBox =
            !driver.widget("cField")->isHidden() && !driver.widget("myField")->isHidden();
    };
    QList<paint::Cell> cells;
    for (const Ship &ship : Ships(driver.state().ComputerFleet)) {
        cells += QList<paint::Cell>(ship.begin(), ship.end());
    }
    // The last cell is held back to separate the nineteenth hit from the twentieth: no message may
    // come before it. All shots are hits, so the player keeps the turn and the computer cannot win
    // first.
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

void ShotTests::releaseOutsideIsNoShot_data() {
    QTest::addColumn<QPoint>("at");
    // Integer division in C++ rounds towards zero, so a small negative pixel would give column 0
    // instead of -1. The position must therefore be checked before it is turned into a cell.
    QTest::newRow("left, within truncation to column 0") << QPoint(-20, 30);
    QTest::newRow("above, within truncation to row 0") << QPoint(30, -1);
    QTest::newRow("right") << QPoint(210, 30);
    QTest::newRow("below the shorter picture") << QPoint(30, 209);
    QTest::newRow("far away") << QPoint(-300, 500);
}

void ShotTests::releaseOutsideIsNoShot() {
    QFETCH(QPoint, at);
    WindowDriver driver;
    QVERIFY(driver.startBattleWithRandomFleet());
    const model::GameState before = driver.state();
    const QImage picture = driver.window().cFieldPicture().image().copy();
    driver.releaseCField(at);
    QCOMPARE(driver.window().cFieldPicture().image(), picture);
    QCOMPARE(driver.state().ComputerFleet, before.ComputerFleet);
    // An unchanged shot map shows that the computer did not answer either: a release outside does
    // not use up the player's turn.
    QCOMPARE(driver.state().ShotMap, before.ShotMap);
    QCOMPARE(driver.state().PlayerHits, 0);
}

void ShotTests::wholeGameComputerAnswersMisses() {
    WindowDriver driver;
    QVERIFY(driver.startBattleWithRandomFleet());
    // The reference follows the game as it goes on, while playerFleet below is a copy that keeps
    // the grid as it was at the start.
    const model::GameState &state = driver.state();
    const model::BorderedGrid playerFleet = state.PlayerFleet;
    const QWidget *cField = driver.widget("cField");
    for (int row = 0; row < model::kFieldSize && !cField->isHidden(); ++row) {
        for (int col = 0; col < model::kFieldSize && !cField->isHidden(); ++col) {
            // Both values are read before the shot, because the shot may change the computer's
            // grid and the answer to a miss uncovers cells of the player's field.
            const bool miss = model::At(state.ComputerFleet, row, col) == 0;
            const int known = KnownCells(state);
            driver.shootAt({row, col});
            // A miss hands the turn over; after a hit the player shoots again.
            QCOMPARE(KnownCells(state) > known, miss);
            QVERIFY(ShotMapAgreesWithFleet(state));
        }
    }
    QVERIFY(cField->isHidden());
    // The computer's hits are not written into the player's grid, which must come out of the
    // battle as it went in.
    QCOMPARE(state.PlayerFleet, playerFleet);
    // Comparing the two results with != demands exactly one winner: neither both sides nor none
    // may have hit every ship cell.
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
    QCOMPARE(QFileInfo(QStringLiteral("f1.stt")).size(), 800);
    QVERIFY(driver.dialogs.errors.isEmpty());
}

void ShotTests::computerMovesFirst() {
    WindowDriver driver;
    QVERIFY(RunSteps(driver, QStringLiteral("second;ok;auto;play")));
    const model::GameState &state = driver.state();
    // The player has not shot yet, so any known cell comes from the opening turn, which the
    // computer must have finished before the play step returns.
    QVERIFY(KnownCells(state) > 0);
    QVERIFY(ShotMapAgreesWithFleet(state));
    QCOMPARE(driver.control<QLabel>("lbMes")->text(), QString());
    // Twenty hits in the opening turn would win at once.
    QCOMPARE(driver.widget("cField")->isHidden(), state.ComputerHits == model::kFleetCells);
}
