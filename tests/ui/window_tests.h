// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// The main window offscreen, through real widgets, mouse and key events, by topic; the
// helpers the topics share.
#pragma once

#include "tests/support/window_driver.h"

#include "tests/support/board_fixture.h"

#include <QObject>
#include <QString>

inline const model::BorderedGrid kLegalBoard = fixture::Grid({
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

inline const QString kAtCreation = QStringLiteral(
    "pnSet=shown Panel3=shown bbOK=hidden,disabled bbRe=hidden Auto=hidden "
    "myField=shown,disabled cField=shown,disabled pnLegend=hidden pnMes=hidden rb=1111* "
    "lbMes='' lbName='Игрок1'");

// Whether the control is a button, checked.
bool IsChecked(const QWidget *w);

// The colour of the cell's top left pixel inside its grid lines.
paint::Color CornerColour(const paint::FieldPicture &picture, paint::Cell cell);

// The first ship of that size in the fleet; throws std::invalid_argument when there is none.
Ship ShipOfSize(const model::BorderedGrid &grid, int size);

// A presses script: "4V@15,3" selects rb4 and rbV and presses at pixel (15, 3) with the left
// button; a trailing R or M presses the right or middle button, D double-clicks.
bool RunPresses(WindowDriver &driver, const QString &script);

// Steps of a game by name, each through the controls a player uses.
bool RunSteps(WindowDriver &driver, const QString &script);

// The window as it opens: its controls, fonts, colours, texts and menu, and the start-up.
class StartUpTests : public QObject {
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
};

// The phases of a game through the controls a player uses, and the keyboard in each.
class PhaseTests : public QObject {
    Q_OBJECT

private slots:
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
    void panelsKeepPlaceToCentre();
};

// Ships placed by hand on the player's field.
class PlacementTests : public QObject {
    Q_OBJECT

private slots:
    void placementByHand_data();
    void placementByHand();
    void clickOnSelectedButtonKeepsIt();
    void autoAfterTwoShipsByHand();
};

// Shots at the computer's field, the computer's answers, and the end of the game.
class ShotTests : public QObject {
    Q_OBJECT

private slots:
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
};

// Layout files saved and loaded through the menu, and the statistics file.
class FileTests : public QObject {
    Q_OBJECT

private slots:
    void savedLayoutLoadsAndPlays_data();
    void savedLayoutLoadsAndPlays();
    void refusedLoadChangesNothing_data();
    void refusedLoadChangesNothing();
    void statsFileAfterFinishedGame();
    void unreadableStatsReportedStartUpGoesOn_data();
    void unreadableStatsReportedStartUpGoesOn();
    void failedStatsWriteReportedGameStillOver();
    void fileSizeLimitIsDiskFull();
    void hungFileLeavesTheWindowAlive();
};
