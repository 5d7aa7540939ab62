// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
#include "storage/layout_check.h"

#include "model/fleet_check.h"

#include <QStringList>

namespace storage {

namespace {

using model::Cell;
using model::FleetFault;

// Cells count from 0 here and from 1 for the player, so cell (0, 9) reads "строка 1, столбец 10".
QString CellName(Cell cell) {
    return QStringLiteral("строка %1, столбец %2").arg(cell.row + 1).arg(cell.col + 1);
}

// "из N клеток" with the noun agreeing with N.
QString CellCount(qsizetype count) {
    // The noun follows the last digit except in the teens: 1, 21 and 101 take "клетки", while 11
    // and 111 take "клеток" because their last two digits are 11.
    const bool singular = count % 10 == 1 && count % 100 != 11;
    return singular ? QStringLiteral("%1 клетки").arg(count)
                    : QStringLiteral("%1 клеток").arg(count);
}

// A straight run of cells, sorted along the run.
QString RunName(const std::vector<Cell> &cells) {
    // cells must not be empty, and front and back are the two ends only because the run arrives
    // sorted.
    const Cell first = cells.front();
    const Cell last = cells.back();
    if (cells.size() == 1) {
        return CellName(first);
    }
    // A run within one row is named by its columns: cells (2, 3) to (2, 5) give "строка 3, столбцы
    // 4–6".
    if (first.row == last.row) {
        return QStringLiteral("строка %1, столбцы %2–%3")
            .arg(first.row + 1)
            .arg(first.col + 1)
            .arg(last.col + 1);
    }
    // Whatever is not in one row is taken to share a column, and only the first cell's column is
    // named, so a bent group must not be passed here.
    return QStringLiteral("столбец %1, строки %2–%3")
        .arg(first.col + 1)
        .arg(first.row + 1)
        .arg(last.row + 1);
}

// "однопалубных 4, двухпалубных 3, …" for ship counts by size index.
QString Fleet(const std::array<int, model::kShipKinds> &ships) {
    // The position is the ship size less one, the same index that ships uses, so the order of the
    // words matters.
    static const char *const kKinds[] = {"однопалубных", "двухпалубных", "трёхпалубных",
                                         "четырёхпалубных"};
    // A change of kShipKinds stops the build here until the words match it, as the loop below
    // indexes both arrays up to that count.
    static_assert(std::size(kKinds) == model::kShipKinds);
    QStringList parts;
    for (int sizeIndex = 0; sizeIndex < model::kShipKinds; ++sizeIndex) {
        parts << QStringLiteral("%1 %2")
                     .arg(QString::fromUtf8(kKinds[sizeIndex]))
                     .arg(ships[sizeIndex]);
    }
    return parts.join(QStringLiteral(", "));
}

} // namespace

QString LayoutFault(const model::BorderedGrid &grid) {
    // CheckFleet yields one fault, so the player is told one thing at a time; which of cells,
    // value and shipsOfSize is read depends on the kind.
    const FleetFault fault = model::CheckFleet(grid);
    switch (fault.kind) {
    case FleetFault::None:
        return {};
    case FleetFault::BorderNotWater:
        return QStringLiteral("За краем поля стоит %1: вне поля может быть только вода.")
            .arg(fault.value);
    case FleetFault::BadValue:
        return QStringLiteral("В клетке (%1) стоит %2: клетка может содержать только 0 "
                              "(вода) или размер корабля от 1 до %3.")
            .arg(CellName(fault.cells.front()))
            .arg(fault.value)
            .arg(model::kShipKinds);
    case FleetFault::BentShip:
        return QStringLiteral("Корабль из клеток со значением %1 у клетки (%2) изогнут: все клетки "
                              "корабля должны стоять в одну линию.")
            .arg(fault.value)
            .arg(CellName(fault.cells.front()));
    case FleetFault::WrongLength:
        // The first arg fills %1 and the two-string arg then fills %2 and %3 together. Two cells
        // holding 3 at the start of row 1 read as value 3, "строка 1, столбцы 1–2", a ship of "2
        // клеток".
        return QStringLiteral("Клетки со значением %1 (%2) образуют корабль из %3: в каждой клетке "
                              "корабля должна стоять его длина, а корабли не должны касаться.")
            .arg(fault.value)
            .arg(RunName(fault.cells), CellCount(static_cast<qsizetype>(fault.cells.size())));
    case FleetFault::Touching:
        // This kind needs two entries in cells, one from each side of the contact.
        return QStringLiteral("Корабли касаются друг друга: клетки (%1) и (%2). Между кораблями "
                              "должна быть хотя бы одна клетка воды, и по диагонали тоже.")
            .arg(CellName(fault.cells[0]), CellName(fault.cells[1]));
    case FleetFault::NoShips:
        return QStringLiteral("В расстановке нет ни одного корабля.");
    case FleetFault::WrongCount:
        return QStringLiteral("Неверный состав флота: нужно %1, а в расстановке %2.")
            .arg(Fleet(model::kFleetTable), Fleet(fault.shipsOfSize));
    }
    // Reached only for a kind with no case above. Empty means a legal fleet to ReadLayoutText, so
    // a new kind needs its own case.
    return {};
}

} // namespace storage
