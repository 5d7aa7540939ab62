// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// The window on the screen it opens on: its place on the screen's free area, the size the
// window manager gives it, and every control within the player's reach by scrolling where the
// window is smaller than the design. Run on the offscreen platform's screen of 1024 × 768, and
// again on a 1366 × 768 screen at scale 2 (683 × 384), where the design does not fit.
#include "tests/support/test_classes.h"
#include "tests/support/window_driver.h"

#include "paint/colors.h"
#include "paint/painting.h"
#include "ui/Unit1_form.h"
#include "ui/even_scale.h"
#include "ui/message_box.h"
#include "ui/screen_placement.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

namespace {

// The controls a game needs, shown in one phase or another.
constexpr const char *kControls[] = {"leName", "cbF", "rbF", "rbS", "bbOkSet", "myField",
                                     "cField", "rb4", "rb1", "rbV", "rbG", "bbRe", "Auto",
                                     "bbOK", "StaticText3"};

QString Name(const QRect &rect) {
    return QStringLiteral("%1,%2 %3x%4")
        .arg(rect.x())
        .arg(rect.y())
        .arg(rect.width())
        .arg(rect.height());
}

// Every control of the list on show scrolled into view lies whole in the visible part of the
// client area.
bool AllInReach(WindowDriver &driver) {
    auto *area = driver.control<QScrollArea>("designScroll");
    for (const char *name : kControls) {
        QWidget *control = driver.widget(name);
        if (control == nullptr || !control->isVisible()) {
            continue;
        }
        area->ensureWidgetVisible(control, 0, 0);
        const QRect seen(control->mapTo(area->viewport(), QPoint(0, 0)), control->size());
        if (!area->viewport()->rect().contains(seen)) {
            qWarning("%s out of reach at %s", name, qPrintable(Name(seen)));
            return false;
        }
    }
    return true;
}

// The widths of the runs of the grid's colour along one row or column of the image.
std::vector<int> GridRuns(const QImage &image, bool row, int at) {
    const QRgb grid = qRgb(paint::Red(paint::GridColor), paint::Green(paint::GridColor),
                           paint::Blue(paint::GridColor));
    std::vector<int> runs;
    int run = 0;
    const int length = row ? image.width() : image.height();
    for (int i = 0; i <= length; ++i) {
        const bool line = i < length && (row ? image.pixel(i, at) : image.pixel(at, i)) == grid;
        if (line) {
            ++run;
        } else if (run > 0) {
            runs.push_back(run);
            run = 0;
        }
    }
    return runs;
}

} // namespace

class ScreenTests : public QObject {
    Q_OBJECT

private slots:
    void placedOnFreeArea_data();
    void placedOnFreeArea();
    void windowFitsScreen();
    void managersSizeKept();
    void everyControlInReach();
    void messageBoxKeptCentredClosedByEnter();
    void evenGridAtFractionalScales_data();
    void evenGridAtFractionalScales();
};

void ScreenTests::placedOnFreeArea_data() {
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QRect>("placed");
    const QRect designed(188, 112, 738, 478);
    QTest::newRow("fits: the designed place") << QRect(0, 0, 1024, 768) << designed;
    QTest::newRow("panel at the top, still fits") << QRect(0, 28, 1024, 740) << designed;
    QTest::newRow("runs off the right") << QRect(0, 0, 800, 600) << QRect(62, 112, 738, 478);
    QTest::newRow("runs off the bottom, 1366 x 768 at 150 %")
        << QRect(0, 0, 910, 480) << QRect(172, 2, 738, 478);
    QTest::newRow("larger than the screen, 1366 x 768 at 200 %")
        << QRect(0, 24, 683, 360) << QRect(0, 24, 683, 360);
    QTest::newRow("second screen on the left")
        << QRect(-1280, 0, 1280, 1024) << QRect(-738, 112, 738, 478);
}

void ScreenTests::placedOnFreeArea() {
    QFETCH(QRect, available);
    QFETCH(QRect, placed);
    QCOMPARE(ui::PlaceOnScreen({ui::kOuterPosition, ui::kOuterSize}, available), placed);
}

// Placed on the screen's free area, never smaller than designed where the design fits, and
// never larger than the screen.
void ScreenTests::windowFitsScreen() {
    WindowDriver driver;
    ui::TfmBattle &window = driver.window();
    const QRect available = window.screen()->availableGeometry();
    QVERIFY2(available.contains(window.frameGeometry()), qPrintable(Name(window.frameGeometry())));
    const QSize frame = window.frameGeometry().size() - window.size();
    const QSize smallest = window.minimumSize() + frame;
    QCOMPARE(smallest, ui::kOuterSize.boundedTo(available.size()));
    QCOMPARE(window.frameGeometry(), ui::PlaceOnScreen({ui::kOuterPosition, ui::kOuterSize}, available));
}

// A window the manager gave a size of its own before the first activation (a tile) keeps
// it, with the design in its middle.
void ScreenTests::managersSizeKept() {
    WindowDriver driver(false);
    ui::TfmBattle &window = driver.window();
    const QSize tile = ui::kOuterSize + QSize(100, 60);
    const QSize screen = window.screen()->availableGeometry().size();
    if (screen.width() < tile.width() || screen.height() < tile.height()) {
        QSKIP("a tile larger than the design does not fit on this screen");
    }
    window.resize(tile);
    QVERIFY(driver.showAndActivate());
    QTest::qWait(20);
    QCOMPARE(window.size(), tile);
    QWidget *client = driver.widget("client");
    const QSize design = client->minimumSize();
    const QSize room = client->size() - design;
    QCOMPARE(driver.widget("pnFields")->pos(),
             ui::kFieldsPanelPosition +
                 QPoint(std::max(room.width(), 0) / 2, std::max(room.height(), 0) / 2));
    // Made smaller than designed, the design stays where it was designed and scrolls.
    window.resize(design.width() / 2, design.height() / 2);
    QTest::qWait(20);
    QVERIFY(client->width() >= design.width() && client->height() >= design.height());
    QCOMPARE(driver.widget("pnFields")->pos(), ui::kFieldsPanelPosition);
}

void ScreenTests::everyControlInReach() {
    WindowDriver driver;
    QVERIFY(AllInReach(driver));
    QVERIFY(driver.click("bbOkSet"));
    QVERIFY(AllInReach(driver));
    QVERIFY(driver.click("Auto"));
    QVERIFY(AllInReach(driver));
    QVERIFY(driver.click("bbOK"));
    QVERIFY(AllInReach(driver));
    // On the small screen the design does not fit: it scrolls, the fields unscaled.
    auto *area = driver.control<QScrollArea>("designScroll");
    const bool fits = driver.widget("client")->minimumSize().width() <= area->viewport()->width();
    QCOMPARE(area->horizontalScrollBar()->maximum() > 0, !fits);
    QCOMPARE(driver.widget("cField")->size(), QSize(paint::kPictureWidth, paint::kCFieldHeight));
}

// The window's boxes: one box shown again with each text and icon, centred on the window, with
// the focus, closed by Enter.
void ScreenTests::messageBoxKeptCentredClosedByEnter() {
    WindowDriver driver;
    ui::TfmBattle &window = driver.window();
    ui::MessageBox boxes;
    struct Seen {
        QMessageBox *box = nullptr;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QPoint centre;
        bool focused = false;
    };
    QList<Seen> seen;
    // Enter once the box is shown and active; a box that never becomes active is closed all
    // the same after many rounds of the event loop, and the test fails on it.
    QTimer closer;
    int rounds = 0;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) {
            return;
        }
        const bool active = QApplication::activeWindow() == box;
        if (!active && ++rounds < 1000) {
            return;
        }
        rounds = 0;
        QWidget *focus = QApplication::focusWidget();
        seen.append({box, box->text(), box->icon(), box->frameGeometry().center(),
                     active && focus != nullptr && focus->window() == box});
        if (seen.last().focused) {
            QTest::keyClick(focus, Qt::Key_Return);
        }
        if (box->isVisible()) {
            seen.last().focused = false; // Enter did not close it
            box->reject();
        }
    });
    closer.start(1);
    boxes.exec(&window, QMessageBox::NoIcon, QStringLiteral("Победитель - Компьютер"));
    boxes.exec(&window, QMessageBox::Critical, QStringLiteral("Read beyond end of file"));
    boxes.exec(&window, QMessageBox::NoIcon, QStringLiteral("Автор: Вальдимон "));
    QCOMPARE(seen.size(), 3);
    QCOMPARE(seen[2].box, seen[0].box);
    QCOMPARE(seen[1].box, seen[0].box);
    QCOMPARE(window.findChildren<QMessageBox *>().size(), 1);
    QCOMPARE(seen[0].text, QStringLiteral("Победитель - Компьютер"));
    QCOMPARE(seen[1].icon, QMessageBox::Critical);
    const QPoint centre = window.frameGeometry().center();
    for (const Seen &box : seen) {
        QVERIFY(box.focused);
        QVERIFY2((box.centre - centre).manhattanLength() <= 40,
                 qPrintable(QStringLiteral("%1,%2").arg(box.centre.x()).arg(box.centre.y())));
    }
}

void ScreenTests::evenGridAtFractionalScales_data() {
    QTest::addColumn<qreal>("scale");
    for (const qreal scale : {1.25, 1.5, 1.75, 2.5}) {
        QTest::newRow(qPrintable(QString::number(scale))) << scale;
    }
}

// Every grid line as wide as the others, in every row and column of cells, the border lines
// included; no colour that the picture does not have; the picture's own pixels unchanged.
void ScreenTests::evenGridAtFractionalScales() {
    QFETCH(qreal, scale);
    paint::FieldPicture myField(paint::kPictureWidth, paint::kMyFieldHeight);
    paint::FieldPicture cField(paint::kPictureWidth, paint::kCFieldHeight);
    paint::DrawEmptyFields(myField, cField);
    paint::FillCell(4, 5, paint::SunkColor, myField);
    paint::DrawMissDot(7, 2, myField);
    const QImage before = myField.image().copy();
    const QImage scaled = ui::EvenlyScaled(myField.image(), scale);
    QCOMPARE(myField.image(), before);
    QCOMPARE(scaled.size(), QSize(int(std::floor(paint::kPictureWidth * scale)),
                                  int(std::floor(paint::kMyFieldHeight * scale))));
    const std::vector<int> even(11, int(std::floor(scale)));
    for (int cell = 0; cell < 10; ++cell) {
        const int middle = int((paint::CellCentre(cell) + 0.5) * scale);
        QCOMPARE(GridRuns(scaled, true, middle), even);
        QCOMPARE(GridRuns(scaled, false, middle), even);
    }
    std::set<QRgb> colours;
    for (int y = 0; y < before.height(); ++y) {
        for (int x = 0; x < before.width(); ++x) {
            colours.insert(before.pixel(x, y) | 0xff000000u);
        }
    }
    for (int y = 0; y < scaled.height(); ++y) {
        for (int x = 0; x < scaled.width(); ++x) {
            QVERIFY(colours.count(scaled.pixel(x, y) | 0xff000000u) == 1);
        }
    }
}

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    return fixture::RunTestClasses<ScreenTests>(argc, argv);
}

#include "window_screen_tests.moc"
