// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// The window where a font named "MS Sans Serif" is installed that has Latin letters only, as
// Wine's own bitmap font of that name (fonts-wine's sserife.fon) and an English Windows's are:
// no caption may be drawn as boxes. A process of its own, since the font stays known to it.
#include "tests/support/test_classes.h"
#include "tests/support/window_driver.h"

#include "ui/fonts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>

namespace {

const QString kWineSans = QStringLiteral("/usr/share/wine/fonts/sserife.fon");

// The letters of the control's caption its own font cannot draw.
QString Missing(const QWidget *control, const QString &caption) {
    const QFontMetrics metrics(control->font());
    QString missing;
    for (const QChar letter : caption) {
        if (letter != u'&' && !letter.isSpace() && !metrics.inFont(letter)) {
            missing += letter;
        }
    }
    return missing;
}

// Every caption on show, with the letters it lacks.
QStringList Boxes(WindowDriver &driver) {
    QStringList boxes;
    for (const QWidget *control : driver.window().findChildren<QWidget *>()) {
        QString caption;
        if (const auto *label = qobject_cast<const QLabel *>(control)) {
            caption = label->text();
        } else if (const auto *button = qobject_cast<const QAbstractButton *>(control)) {
            caption = button->text();
        } else if (const auto *group = qobject_cast<const QGroupBox *>(control)) {
            caption = group->title();
        }
        const QString missing = Missing(control, caption);
        if (control->isVisible() && !missing.isEmpty()) {
            boxes << control->objectName() + QStringLiteral(": ") + missing;
        }
    }
    return boxes;
}

} // namespace

class LatinSansTests : public QObject {
    Q_OBJECT

private slots:
    void captionsNeverBoxes();
};

void LatinSansTests::captionsNeverBoxes() {
    if (!QFile::exists(kWineSans)) {
        QSKIP("Wine's fonts (fonts-wine) are not installed");
    }
    QVERIFY(QFontDatabase::addApplicationFont(kWineSans) >= 0);
    QVERIFY(QFontDatabase::hasFamily(ui::kSansFamily));
    QFont named(ui::kSansFamily);
    named.setStyleStrategy(QFont::NoFontMerging);
    QVERIFY(!QFontMetrics(named).inFont(QChar(u'Д')));
    WindowDriver driver;
    QCOMPARE(Boxes(driver), QStringList());
    QVERIFY(driver.startBattleWithRandomFleet());
    QCOMPARE(Boxes(driver), QStringList());
}

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    return fixture::RunTestClasses<LatinSansTests>(argc, argv);
}

#include "latin_sans_tests.moc"
