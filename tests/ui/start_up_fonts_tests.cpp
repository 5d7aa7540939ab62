// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// The fonts the window's start-up asks Qt for: its own two families and their stand-ins, never
// the application's, which the window shows nowhere (each one asked for costs a font engine).
// Alone in its process, so that no earlier window has filled Qt's font cache: a font found
// there is not asked for again.
#include "tests/support/test_classes.h"
#include "tests/support/window_driver.h"
#include "ui/fonts.h"

#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {

QStringList *gRequests = nullptr; // while a test listens
QtMessageHandler gPreviousHandler = nullptr;

// Qt's font matching reports each request it cannot answer from its cache, family included.
void RecordFontRequests(QtMsgType type, const QMessageLogContext &context, const QString &message) {
    if (gRequests != nullptr && qstrcmp(context.category, "qt.text.font.match") == 0) {
        static const QRegularExpression family(QStringLiteral("family: ([^\\[\\n]+) \\["));
        for (const QRegularExpressionMatch &match : family.globalMatch(message)) {
            *gRequests << match.captured(1).trimmed();
        }
        return;
    }
    gPreviousHandler(type, context, message);
}

} // namespace

class StartUpFontsTest : public QObject {
    Q_OBJECT

private slots:
    void asksOnlyForTheWindowsFamilies() {
        QStringList requests;
        gRequests = &requests;
        gPreviousHandler = qInstallMessageHandler(RecordFontRequests);
        QLoggingCategory::setFilterRules(QStringLiteral("qt.text.font.match.debug=true"));
        {
            WindowDriver driver;    // shown and activated: the game is set up
            driver.window().grab(); // every control on show painted
        }
        QLoggingCategory::setFilterRules(QString());
        qInstallMessageHandler(gPreviousHandler);
        gRequests = nullptr;
        if (requests.isEmpty()) {
            QSKIP("this Qt does not report its font requests");
        }

        QSet<QString> allowed;
        for (const QString &family : {ui::kSansFamily, ui::kComicFamily}) {
            allowed << family.toLower();
            for (const QString &standIn : QFont::substitutes(family)) {
                allowed << standIn.toLower();
            }
        }
        QStringList others;
        for (const QString &family : requests) {
            if (!allowed.contains(family.toLower()) && !others.contains(family)) {
                others << family;
            }
        }
        QVERIFY2(others.isEmpty(), qPrintable(QStringLiteral("also asked for: ") +
                                              others.join(QStringLiteral(", "))));
    }
};

KRAMBOL_TEST_MAIN(StartUpFontsTest)
#include "start_up_fonts_tests.moc"
