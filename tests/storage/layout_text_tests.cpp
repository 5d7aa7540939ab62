// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
#include "model/placement.h"
#include "storage/errors.h"
#include "storage/layout_check.h"
#include "storage/layout_text.h"
#include "tests/storage/storage_tests.h"
#include "tests/support/board_fixture.h"
#include "tests/support/test_classes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <random>

using namespace storage;
using model::BorderedGrid;

namespace {

// fixture::LegalFleet as the game writes it.
const QByteArray kLegalText = "=4 4 4 4 0 3 3 3 0 1 \r\n"
                              "=0 0 0 0 0 0 0 0 0 0 \r\n"
                              "=2 2 0 2 2 0 2 2 0 1 \r\n"
                              "=0 0 0 0 0 0 0 0 0 0 \r\n"
                              "=3 0 0 0 0 0 0 0 0 0 \r\n"
                              "=3 0 0 0 0 0 0 0 0 1 \r\n"
                              "=3 0 0 0 0 0 0 0 0 0 \r\n"
                              "=0 0 0 0 0 0 0 0 0 0 \r\n"
                              "=1 0 0 0 0 0 0 0 0 0 \r\n"
                              "=0 0 0 0 0 0 0 0 0 0 \r\n";

// WriteLayoutText takes a whole game state, so the grid goes into an otherwise value-initialised
// one.
QByteArray TextOf(const BorderedGrid &grid) {
    model::GameState state{};
    state.PlayerFleet = grid;
    return WriteLayoutText(state);
}

// kLegalText with line `row` (from 0) replaced.
QByteArray WithLine(int row, const QByteArray &line) {
    // The text ends in a line feed, so the split gives ten lines and an empty eleventh part, and
    // joining restores the final break. Each part keeps its carriage return, which is why the
    // replacement line, passed without a break, gets one added.
    QList<QByteArray> lines = kLegalText.split('\n');
    lines[row] = line + '\r';
    return lines.join('\n');
}

// LegalFleet with the cells given as "row col value" triples changed.
QByteArray Changed(std::initializer_list<std::array<int, 3>> cells) {
    // Rows and columns count from 0 here, while the refusal messages count from 1: {5, 1, 3} puts
    // a 3 in what a message calls row 6, column 2. The result may be an illegal fleet; the refusal
    // rows rely on the writer putting it into text as it stands.
    BorderedGrid grid = fixture::LegalFleet();
    for (const auto &[row, col, value] : cells) {
        model::At(grid, row, col) = value;
    }
    return TextOf(grid);
}

// Gives the text of the LayoutError that the call throws, or a null string if it returns normally,
// so a text accepted by mistake fails the comparison with the expected message. Exceptions of
// other types pass through and fail the test.
template <typename Call> QString LayoutMessage(Call call) {
    try {
        call();
    } catch (const LayoutError &error) {
        return QString::fromUtf8(error.what());
    }
    return {};
}

} // namespace

void StorageTests::writeLayoutTextGivesTenLines() {
    model::GameState state{};
    state.PlayerFleet = fixture::LegalFleet();

    const QByteArray text = WriteLayoutText(state);

    // Ten lines of 23 bytes: the leading '=', ten digits each followed by a space, and CR LF.
    QCOMPARE(text.size(), 230);
    QCOMPARE(text, kLegalText);
}

void StorageTests::readLayoutText_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("fleet"); // as fixture::Text shows it
    const QString legal = fixture::Text(fixture::LegalFleet());
    // A whole legal fleet within the first five rows, so that a text cut off after its fifth line
    // can still pass the fleet check.
    const BorderedGrid top = fixture::Grid({
        "4444.333.1",
        "..........",
        "22.22.22.1",
        "..........",
        "333.1.1...",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
    });
    // Copies, because QByteArray::replace changes the array it is called on and kLegalText is
    // const.
    QByteArray lf = kLegalText;
    QByteArray cr = kLegalText;
    QByteArray mixed = kLegalText;
    // A line's break starts 21 bytes into its 23. The first replacement turns the two bytes at 67,
    // after the third line, into one, so everything later moves down by one and the sixth line's
    // break is found at 135 instead of 136.
    mixed.replace(23 * 2 + 21, 2, "\n").replace(23 * 5 + 21 - 1, 2, "\r");

    QTest::newRow("written by the game") << kLegalText << legal;
    QTest::newRow("LF breaks") << lf.replace("\r\n", "\n") << legal;
    QTest::newRow("CR breaks") << cr.replace("\r\n", "\r") << legal;
    QTest::newRow("mixed breaks") << mixed << legal;
    QTest::newRow("no break after the last line") << kLegalText.chopped(2) << legal;
    // Five lines are 115 bytes; leaving off the last two drops the fifth line's CR LF but keeps
    // the space that ends its tenth number.
    QTest::newRow("five lines, the rest water")
        << TextOf(top).left(5 * 23 - 2) << fixture::Text(top);
    // Nothing past the tenth line is parsed, so even text that is no number at all does no harm
    // there.
    QTest::newRow("lines after the tenth") << kLegalText + "=4 4 4 4 \r\nnot a layout \r\n"
                                           << legal;
    // A number counts only once a space ends it: the trailing 3 is dropped and its cell stays
    // water, as in the legal fleet. Were it stored, the lone 3 would make the fleet illegal.
    QTest::newRow("last number without its space") << WithLine(9, "=0 0 0 0 0 0 0 0 0 3") << legal;
    // Numbers past the tenth are still parsed but not stored, so they may lie outside 0 .. 4. They
    // must be valid integers, though: the refusal row with "zz" in the same place fails.
    QTest::newRow("numbers after the tenth")
        << WithLine(0, "=4 4 4 4 0 3 3 3 0 1 2 -7 2147483647 ") << legal;
    // The first byte of a line is skipped without being looked at.
    QTest::newRow("any first character") << QByteArray(kLegalText).replace('=', '#') << legal;
    QTest::newRow("signs and leading zeros") << WithLine(0, "=+4 04 4 4 -0 3 3 3 000 1 ") << legal;
}

void StorageTests::readLayoutText() {
    QFETCH(QByteArray, text);
    QFETCH(QString, fleet);
    BorderedGrid grid{};
    // Each row expects water in this corner, so a ship cell left over from the grid's earlier
    // contents would show in the comparison.
    model::At(grid, 9, 9) = 2; // cleared first

    ReadLayoutText(text, grid);

    QCOMPARE(fixture::Text(grid), fleet);
}

void StorageTests::readLayoutTextRefuses_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("message");

    // The rows fall into two groups: first tokens that are no 32-bit integer, which are refused
    // while parsing, then texts that parse but whose cells do not form a legal fleet.
    QTest::newRow("letter") << WithLine(0, "=4 4 x 4 0 3 3 3 0 1 ")
                            << QStringLiteral("'x' is not a valid integer value");
    // Each single space ends a token, so the second of two spaces ends an empty one.
    QTest::newRow("two spaces") << WithLine(1, "=0 0  0 0 0 0 0 0 0 0 ")
                                << QStringLiteral("'' is not a valid integer value");
    QTest::newRow("space as second character") << WithLine(0, "= 4 4 4 4 0 3 3 3 0 1 ")
                                               << QStringLiteral("'' is not a valid integer value");
    // The first 4 is skipped in place of the '=', and the space after it then ends an empty token.
    QTest::newRow("no leading =") << WithLine(0, "4 4 4 4 0 3 3 3 0 1 ")
                                  << QStringLiteral("'' is not a valid integer value");
    QTest::newRow("after the tenth number") << WithLine(0, "=4 4 4 4 0 3 3 3 0 1 zz ")
                                            << QStringLiteral("'zz' is not a valid integer value");
    // Only a space separates numbers, so the tab becomes part of one token "0\t0", which the
    // message shows with an escape.
    QTest::newRow("tab") << WithLine(3, "=0\t0 0 0 0 0 0 0 0 0 ")
                         << QStringLiteral("'0\\t0' is not a valid integer value");
    // One more than the largest signed 32-bit value, 2147483647.
    QTest::newRow("beyond 32 bits") << WithLine(1, "=2147483648 0 0 0 0 0 0 0 0 0 ")
                                    << QStringLiteral("'2147483648' is not a valid integer value");
    QTest::newRow("empty") << QByteArray()
                           << QStringLiteral("В расстановке нет ни одного корабля.");
    // The smallest 32-bit integer parses, so it is the check of the cells that refuses it, not the
    // number parser.
    QTest::newRow("value out of 0 .. 4")
        << WithLine(1, "=0 0 0 0 0 0 -2147483648 0 0 0 ")
        << QStringLiteral("В клетке (строка 2, столбец 7) стоит -2147483648: клетка может "
                          "содержать только 0 (вода) или размер корабля от 1 до 4.");
    // The three-decker stands in rows 5 to 7 of column 1. Moving its lowest cell to row 6, column
    // 2 keeps three cells of value 3 but makes an L.
    QTest::newRow("bent ship") << Changed({{6, 0, 0}, {5, 1, 3}})
                               << QStringLiteral("Корабль из клеток со значением 3 у клетки "
                                                 "(строка 5, столбец 1) изогнут: все клетки "
                                                 "корабля должны стоять в одну линию.");
    QTest::newRow("short ship") << Changed({{6, 0, 0}})
                                << QStringLiteral("Клетки со значением 3 (столбец 1, строки 5–6) "
                                                  "образуют корабль из 2 клеток: в каждой клетке "
                                                  "корабля должна стоять его длина, а корабли не "
                                                  "должны касаться.");
    // The one-decker in row 9 is removed and two are added next to each other, which leaves five
    // cells of value 1. The pair is reported as one ship of two cells, ahead of the wrong count.
    QTest::newRow("one-deckers side by side")
        << Changed({{8, 0, 0}, {9, 4, 1}, {9, 5, 1}})
        << QStringLiteral("Клетки со значением 1 (строка 10, столбцы 5–6) образуют корабль из "
                          "2 клеток: в каждой клетке корабля должна стоять его длина, а корабли "
                          "не должны касаться.");
    // The one-decker moves to row 8, column 2, diagonal to the end of the three-decker at row 7,
    // column 1. The count of every ship size stays right, so only the contact can be at fault.
    QTest::newRow("ships touching at a corner")
        << Changed({{8, 0, 0}, {7, 1, 1}})
        << QStringLiteral("Корабли касаются друг друга: клетки (строка 7, столбец 1) и (строка "
                          "8, столбец 2). Между кораблями должна быть хотя бы одна клетка воды, "
                          "и по диагонали тоже.");
    QTest::newRow("a ship missing")
        << Changed({{8, 0, 0}})
        << QStringLiteral("Неверный состав флота: нужно однопалубных 4, двухпалубных 3, "
                          "трёхпалубных 2, четырёхпалубных 1, а в расстановке однопалубных 3, "
                          "двухпалубных 3, трёхпалубных 2, четырёхпалубных 1.");
}

void StorageTests::readLayoutTextRefuses() {
    QFETCH(QByteArray, text);
    QFETCH(QString, message);
    BorderedGrid grid{};

    QCOMPARE(LayoutMessage([&] { ReadLayoutText(text, grid); }), message);
}

// Tokens hold no space, CR or LF, since those would split them. Lengths are given where a token
// contains NUL, which would otherwise end the array early. The digit 4 is spelled \x34 after \xa0
// and \0 because a plain 4 would be taken as part of the escape.
void StorageTests::refusalShowsTheToken_data() {
    QTest::addColumn<QByteArray>("token");
    QTest::addColumn<QString>("shown");

    QTest::newRow("NUL inside") << QByteArray("4\0x", 3) << QStringLiteral("4\\0x");
    // Tab and NUL have short escapes; other control bytes are shown as \x with two upper-case hex
    // digits.
    QTest::newRow("control characters")
        << QByteArray("\x1b[1\x7f\t") << QStringLiteral("\\x1B[1\\x7F\\t");
    // "ноль" in the Russian code page, and the same word as UTF-8 bytes read as that page.
    QTest::newRow("Windows-1251") << QByteArray("\xed\xee\xeb\xfc") << QStringLiteral("ноль");
    QTest::newRow("UTF-8 read as single bytes")
        << QByteArray("\xd0\xbd\xd0\xbe\xd0\xbb\xd1\x8c") << QStringLiteral("РЅРѕР»СЊ");
    QTest::newRow("the upper half's odd ones")
        << QByteArray("\x80\x98\xa8\xb9\xff") << QStringLiteral("Ђ\\x98Ё№я");
    // '4 4' with a no-break space and '4' with a soft hyphen would look like numbers.
    QTest::newRow("a byte shown as a space or as nothing")
        << QByteArray("4\xa0\x34\xad") << QStringLiteral("4\\xA04\\xAD");
    // A file saved as UTF-16 starts with its byte-order mark; the reader skips the first byte.
    QTest::newRow("UTF-16 after its byte-order mark's first byte")
        << QByteArray("\xfe=\0\x34\0", 5) << QStringLiteral("ю=\\04\\0");
    QTest::newRow("60 characters, shown whole")
        << QByteArray(60, '7').replace(0, 1, "x") << QStringLiteral("x") + QString(59, u'7');
    // Past 60 characters the first 30 and the last 30 are kept around the ellipsis. Here that is x
    // with 29 sevens, then 29 sevens with y, so just the middle seven is lost.
    QTest::newRow("61 characters, ends around an ellipsis")
        << QByteArray("x") + QByteArray(59, '7') + "y"
        << QStringLiteral("x") + QString(29, u'7') + QStringLiteral("…") + QString(29, u'7') +
               QStringLiteral("y");
    // The distinct pairs at both ends show that the tail is taken from the real end of the token
    // and in the right order.
    QTest::newRow("100 MB") << QByteArray("ab") + QByteArray(100'000'000, 'z') + "yx"
                            << QStringLiteral("ab") + QString(28, u'z') + QStringLiteral("…") +
                                   QString(28, u'z') + QStringLiteral("yx");
}

// The whole token, every byte a character the player can see, and never a box wider than the
// screen.
void StorageTests::refusalShowsTheToken() {
    QFETCH(QByteArray, token);
    QFETCH(QString, shown);
    BorderedGrid grid{};

    // The token stands as the second number of the first line, with a space on each side to
    // delimit it.
    const QString message = LayoutMessage([&] { ReadLayoutText("=4 " + token + " 4 ", grid); });

    QCOMPARE(message, QStringLiteral("'%1' is not a valid integer value").arg(shown));
    // Cells are stored as they are parsed and a refusal does not undo them, so a caller that wants
    // to keep its old fleet must read into a separate grid.
    QCOMPARE(model::At(grid, 0, 0), 4); // read up to the bad token
}

// Compares two independent verdicts on the same grids: LayoutFault must return an empty string
// exactly when IsLegalFleet says yes. A rule changed in one and not the other shows up as a grid
// they disagree on.
void StorageTests::faultAgreesWithLegalFleetCheck() {
    model::GameState state{};
    std::uint64_t tick = 0;
    // A counter stands in for a real clock, so what the generator reads from it does not depend on
    // when the test runs.
    state.Rng.setClock([&tick] { return ++tick; });
    std::mt19937 random(5);
    std::uniform_int_distribution<int> cell(0, model::kFieldSize - 1);
    // One step beyond each end of the valid cell values 0 .. 4, so out-of-range cells are covered
    // too.
    std::uniform_int_distribution<int> value(-1, 5);
    std::uniform_int_distribution<int> changes(0, 3);
    int legal = 0;
    int illegal = 0;
    for (int round = 0; round < 3000; ++round) {
        BorderedGrid grid{};
        model::PlaceFleetRandomly(state, grid);
        // Swapping two cells keeps the number of cells of each size, so touching and bent
        // ships turn up with the counts still right.
        for (int n = changes(random); n > 0; --n) {
            std::int32_t &one = model::At(grid, cell(random), cell(random));
            // Counting down, three changes are a swap, a new value and a swap; a single change is
            // just a swap. The swap may pick the same cell twice or two equal cells, which leaves
            // the grid as it was.
            if (n % 2 == 0) {
                one = value(random);
            } else {
                std::swap(one, model::At(grid, cell(random), cell(random)));
            }
        }

        const bool isLegal = model::IsLegalFleet(grid);
        const QString fault = LayoutFault(grid);

        QVERIFY2(fault.isEmpty() == isLegal, qPrintable(fixture::Text(grid) + fault));
        ++(isLegal ? legal : illegal);
    }
    // Guards against agreement that proves nothing because nearly all grids fell on one side.
    // About a quarter of the 3000 rounds draw no change and keep the fleet as placed.
    QVERIFY(legal > 100 && illegal > 1000);
}

// A CR directly followed by LF is one break, and any other CR or LF is a break of its own. Reading
// from the left, "\r\r\n" is therefore a lone CR and then a CR LF pair.
void StorageTests::lineBreaksBecomeCrLf_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("CR LF kept") << QByteArray("a\r\nb\r\n") << QByteArray("a\r\nb\r\n");
    QTest::newRow("LF") << QByteArray("a\nb\n") << QByteArray("a\r\nb\r\n");
    QTest::newRow("CR") << QByteArray("a\rb") << QByteArray("a\r\nb");
    QTest::newRow("LF CR is two breaks") << QByteArray("a\n\rb") << QByteArray("a\r\n\r\nb");
    QTest::newRow("CR CR LF is two breaks") << QByteArray("a\r\r\nb") << QByteArray("a\r\n\r\nb");
    QTest::newRow("empty") << QByteArray() << QByteArray();
}

void StorageTests::lineBreaksBecomeCrLf() {
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, expected);
    QCOMPARE(WithCrLfBreaks(text), expected);
}

void StorageTests::layoutFileRoundTrip() {
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("game.btl"));
    QFile longer(name);
    QVERIFY(longer.open(QIODevice::WriteOnly));
    // Longer than the 230 bytes written next, so a write that did not truncate would leave 270 of
    // these behind.
    longer.write(QByteArray(500, 'x'));
    longer.close();

    WriteLayoutFile(name, kLegalText); // replaces the longer file whole
    // Compared through FileBytes because ReadLayoutFile converts line breaks and would hide a
    // wrong one on disk.
    QCOMPARE(FileBytes(name), kLegalText);
    const QByteArray text = ReadLayoutFile(name);
    BorderedGrid grid{};
    // Checks only that the text just read is accepted; what gets saved again is the text, not this
    // grid.
    ReadLayoutText(text, grid);
    WriteLayoutFile(name, text);
    QCOMPARE(FileBytes(name), kLegalText);

    // A file with LF breaks reads as CR LF, so saving it again writes CR LF.
    const QString lf = dir.filePath(QStringLiteral("lf.btl"));
    QFile file(lf);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(kLegalText).replace("\r\n", "\n"));
    file.close();
    QCOMPARE(ReadLayoutFile(lf), kLegalText);

    // Saving before any battle writes an empty file, which loads as no fleet at all.
    const QString empty = dir.filePath(QStringLiteral("empty.btl"));
    WriteLayoutFile(empty, QByteArray());
    QCOMPARE(QFileInfo(empty).size(), 0);
    // Reading the empty file succeeds. The refusal comes from ReadLayoutText as a LayoutError, the
    // one type LayoutMessage catches.
    QCOMPARE(LayoutMessage([&] { ReadLayoutText(ReadLayoutFile(empty), grid); }),
             QStringLiteral("В расстановке нет ни одного корабля."));
}

void StorageTests::layoutFileErrors() {
    QTemporaryDir dir;
    // The system's reason in the game's words, whatever the locale.
    const QString missing = dir.filePath(QStringLiteral("missing.btl"));
    QCOMPARE(IoMessage([&] { ReadLayoutFile(missing); }),
             QStringLiteral("Не удалось открыть файл «%1»: нет такого файла или папки")
                 .arg(QDir::toNativeSeparators(missing)));

    const QString nowhere = dir.filePath(QStringLiteral("no such folder/game.btl"));
    const QString created = IoMessage([&] { WriteLayoutFile(nowhere, kLegalText); });
    const QString prefix =
        QStringLiteral("Не удалось создать файл «%1»: ").arg(QDir::toNativeSeparators(nowhere));
    // The reason after the prefix must be there, but its wording is left open.
    QVERIFY2(created.startsWith(prefix) && created.size() > prefix.size(), qPrintable(created));

    // A folder of the chosen name stays a folder.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.btl")));
    const QString folder = dir.filePath(QStringLiteral("folder.btl"));
    QVERIFY(IoMessage([&] {
                WriteLayoutFile(folder, kLegalText);
            }).startsWith(QStringLiteral("Не удалось создать файл «")));
    QVERIFY(QFileInfo(folder).isDir());
    // Only the start of the message is compared here; pathKinds checks the full reason for a
    // directory on Unix.
    QVERIFY(IoMessage([&] { ReadLayoutFile(folder); })
                .startsWith(QStringLiteral("Не удалось открыть файл «%1»: ")
                                .arg(QDir::toNativeSeparators(folder))));
}

// path_kinds_tests.cpp defines further StorageTests methods without this macro, so both files have
// to be linked into the same test program.
KRAMBOL_GUILESS_TEST_MAIN(StorageTests)
