// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// The player's shot as one call: what it reports of the player's shot, of the computer's
// answer and of the winner, against the grids and pictures it leaves.
#include "model/fleet_check.h"
#include "paint/colors.h"
#include "tests/support/board_fixture.h"
#include "tests/support/headless_game.h"
#include "tests/support/test_classes.h"

#include <QList>
#include <QTest>

#include <algorithm>

using model::Cell;

Q_DECLARE_METATYPE(Cell)

namespace {

// A battle begun with the fixture's legal fleet on both sides, the player to move.
game::Game Battle() {
    game::Game game;
    fixture::StartHeadlessGame(game, fixture::LegalFleet(), 7);
    game.state.ComputerFleet = fixture::LegalFleet();
    return game;
}

game::Outcome ShootAt(game::Game &game, Cell cell, const game::ShotObserver &observer = {}) {
    return game::Shoot(game, paint::CellCentre(cell.col), paint::CellCentre(cell.row), observer);
}

paint::Color CentreOf(const paint::FieldPicture &picture, Cell cell) {
    return picture.pixel(paint::CellCentre(cell.col), paint::CellCentre(cell.row));
}

} // namespace

class GameTests : public QObject {
    Q_OBJECT
private slots:
    void playerShot_data();
    void playerShot();
    void pressOutsideIsNoShot();
    void openingTurn();
    void computersAnswerAsFired();
    void playersTwentiethHitWins();
};

void GameTests::playerShot_data() {
    QTest::addColumn<QList<Cell>>("shots"); // the last one is reported
    QTest::addColumn<bool>("hit");
    QTest::addColumn<bool>("sunk");
    QTest::newRow("water") << QList<Cell>{{1, 0}} << false << false;
    QTest::newRow("a four-deck hit") << QList<Cell>{{0, 0}} << true << false;
    QTest::newRow("a four-deck's third hit")
        << QList<Cell>{{0, 3}, {0, 1}, {0, 2}} << true << false;
    QTest::newRow("a four-deck's last hit")
        << QList<Cell>{{0, 3}, {0, 1}, {0, 2}, {0, 0}} << true << true;
    QTest::newRow("a one-deck") << QList<Cell>{{5, 9}} << true << true;
    QTest::newRow("a three-deck down, middle last")
        << QList<Cell>{{4, 0}, {6, 0}, {5, 0}} << true << true;
    QTest::newRow("a hit cell again is a miss") << QList<Cell>{{0, 0}, {0, 0}} << false << false;
    QTest::newRow("a sunk one-deck again is a miss")
        << QList<Cell>{{8, 0}, {8, 0}} << false << false;
}

// A hit keeps the turn; a miss, a cell already hit included, brings the computer's answer.
void GameTests::playerShot() {
    QFETCH(QList<Cell>, shots);
    QFETCH(bool, hit);
    QFETCH(bool, sunk);
    game::Game game = Battle();
    game::Outcome outcome;
    for (const Cell cell : shots) {
        outcome = ShootAt(game, cell);
    }
    QVERIFY(outcome.playerShot.has_value());
    QCOMPARE(outcome.playerShot->cell, shots.last());
    QCOMPARE(outcome.playerShot->hit, hit);
    QCOMPARE(outcome.playerShot->sunk, sunk);
    QCOMPARE(outcome.computerShotCount > 0, !hit);
    QCOMPARE(outcome.winner, model::Winner::Nobody);
    const paint::Color shown = CentreOf(game.cField, shots.last());
    QCOMPARE(shown, hit ? (sunk ? paint::SunkColor : paint::HitColor) : paint::ShipColor);
}

void GameTests::pressOutsideIsNoShot() {
    game::Game game = Battle();
    const model::GameState before = game.state;
    for (const QPoint at : {QPoint(-1, 5), QPoint(5, -1), QPoint(paint::kPictureWidth, 5),
                            QPoint(5, paint::kCFieldHeight)}) {
        const game::Outcome outcome = game::Shoot(game, at.x(), at.y());
        QVERIFY(!outcome.playerShot);
        QCOMPARE(outcome.computerShotCount, 0);
        QCOMPARE(game.state.ComputerFleet, before.ComputerFleet);
        QCOMPARE(game.state.ShotMap, before.ShotMap);
    }
}

// "Играть" reports the computer's opening turn when the computer moves first, and nothing else.
void GameTests::openingTurn() {
    for (const bool playerFirst : {true, false}) {
        game::Game game;
        game.state.Rng.setClock([] { return std::uint64_t(99); });
        game::SetUpNewGame(game);
        game::ApplySettings(game, playerFirst, model::Strategy::Random);
        game::TakeLoadedFleet(game, fixture::LegalFleet());
        int observed = 0;
        const game::Outcome outcome =
            game::BeginBattle(game, [&](const ai::Shot &) { ++observed; });
        QVERIFY(!outcome.playerShot);
        QCOMPARE(outcome.computerShotCount, observed);
        QCOMPARE(outcome.computerShotCount > 0, !playerFirst);
        QCOMPARE(outcome.winner, model::Winner::Nobody);
        const auto fired = outcome.computer();
        QVERIFY(playerFirst || !fired.back().hit); // a miss ends the turn
    }
}

// Every answer reports the shots as the computer fired them, a shot sinking exactly when it
// hits the last cell of its ship, until the computer's last hit makes it the winner and its
// sunk ships are marked on the player's field.
void GameTests::computersAnswerAsFired() {
    game::Game game = Battle();
    const std::vector<model::Ship> ships = model::FleetShips(game.state.PlayerFleet);
    int sinks = 0;
    for (int turn = 0; model::WhoWon(game.state) == model::Winner::Nobody; ++turn) {
        QVERIFY2(turn < 100, "the game does not end");
        QList<game::FiredShot> seen;
        const game::Outcome outcome = fixture::MissAndAnswer(game, [&](const ai::Shot &shot) {
            const Cell cell{shot.row, shot.col};
            bool sunk = false;
            for (const model::Ship &ship : ships) {
                sunk |= std::find(ship.begin(), ship.end(), cell) != ship.end() &&
                        std::all_of(ship.begin(), ship.end(), [&](Cell part) {
                            return model::At(game.state.ShotMap, part.row, part.col) < 0;
                        });
            }
            seen.push_back({cell, shot.hit, sunk});
        });
        QCOMPARE(outcome.computerShotCount, seen.size());
        for (int i = 0; i < outcome.computerShotCount; ++i) {
            const game::FiredShot &reported = outcome.computer()[std::size_t(i)];
            QCOMPARE(reported.cell, seen[i].cell);
            QCOMPARE(reported.hit, seen[i].hit);
            QCOMPARE(reported.sunk, seen[i].sunk);
            sinks += reported.sunk;
        }
        QCOMPARE(outcome.winner, model::WhoWon(game.state));
    }
    QCOMPARE(model::WhoWon(game.state), model::Winner::Computer);
    QCOMPARE(sinks, model::kFleetShips);
    for (const model::Ship &ship : ships) {
        for (const Cell cell : ship) {
            QCOMPARE(CentreOf(game.myField, cell), paint::SunkColor);
        }
    }
}

void GameTests::playersTwentiethHitWins() {
    game::Game game = Battle();
    game::Outcome outcome;
    int sinks = 0;
    for (const model::Ship &ship : model::FleetShips(game.state.ComputerFleet)) {
        for (const Cell cell : ship) {
            QCOMPARE(outcome.winner, model::Winner::Nobody);
            outcome = ShootAt(game, cell);
            QVERIFY(outcome.playerShot && outcome.playerShot->hit);
            QCOMPARE(outcome.computerShotCount, 0);
            sinks += outcome.playerShot->sunk;
        }
    }
    QCOMPARE(sinks, model::kFleetShips);
    QCOMPARE(outcome.winner, model::Winner::Player);
}

KRAMBOL_GUILESS_TEST_MAIN(GameTests)
#include "game_tests.moc"
