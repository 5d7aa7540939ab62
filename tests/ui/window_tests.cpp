// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
#include "window_tests.h"
#include "tests/support/test_classes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

#include <algorithm>
#include <stdexcept>

bool IsChecked(const QWidget *w) {
    const auto *button = qobject_cast<const QAbstractButton *>(w);
    return button != nullptr && button->isChecked();
}

paint::Color CornerColour(const paint::FieldPicture &picture, paint::Cell cell) {
    const paint::Pixel corner = paint::CellCorner(cell.row, cell.col);
    return picture.pixel(corner.x, corner.y);
}

Ship ShipOfSize(const model::BorderedGrid &grid, int size) {
    const QList<Ship> ships = Ships(grid);
    const auto ship = std::find_if(ships.begin(), ships.end(),
                                   [size](const Ship &ship) { return ship.size() == size; });
    if (ship == ships.end()) {
        // Fails the test function with this message, where indexing nothing would crash.
        throw std::invalid_argument("no ship of that size in the fleet:\n" +
                                    fixture::Text(grid).toStdString());
    }
    return *ship;
}

// A presses script: "4V@15,3" selects rb4 and rbV and presses at pixel (15, 3) with the left
// button; a trailing R or M presses the right or middle button, D double-clicks.
bool RunPresses(WindowDriver &driver, const QString &script) {
    for (const QString &step : script.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString size = QStringLiteral("rb") + step[0];
        const char *orientation = step[1] == QLatin1Char('G') ? "rbG" : "rbV";
        const QStringList xy = step.mid(3).split(QLatin1Char(','));
        QString y = xy[1];
        const QChar suffix = y.back().isLetter() ? y.back() : QChar();
        if (!suffix.isNull()) {
            y.chop(1);
        }
        const QPoint at(xy[0].toInt(), y.toInt());
        for (const QByteArray &name : {size.toLatin1(), QByteArray(orientation)}) {
            if (!IsChecked(driver.widget(name.constData())) && !driver.click(name.constData())) {
                return false;
            }
        }
        QWidget *field = driver.widget("myField");
        if (suffix == QLatin1Char('D')) {
            // What the platform delivers for a double click.
            QTest::mousePress(field, Qt::LeftButton, {}, at);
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
            done = driver.click("cbF"); // untick "Делать первый ход"
        } else if (step == QLatin1String("press")) {
            driver.pressMyField({15, 3});
        } else if (step == QLatin1String("new")) {
            done = driver.choose("N1", "N2");
        } else if (step == QLatin1String("sink")) {
            for (const Ship &ship : Ships(driver.state().ComputerFleet)) {
                for (const paint::Cell &cell : ship) {
                    driver.shootAt(cell);
                }
            }
        } else {
            done = false;
        }
        if (!done) {
            qWarning("step %s could not be taken", qPrintable(step));
            return false;
        }
    }
    return true;
}

// Every topic in one run, under the application QTest's own main would make.
int main(int argc, char **argv) {
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    return fixture::RunTestClasses<StartUpTests, PhaseTests, PlacementTests, ShotTests, FileTests>(
        argc, argv);
}
