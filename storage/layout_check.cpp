// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
#include "storage/layout_check.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace storage {

namespace {

using model::kFieldSize;

using Cell = std::pair<int, int>; // field row, column
using Labels = std::array<std::array<int, kFieldSize>, kFieldSize>;

QString CellName(int row, int col) {
    return QStringLiteral("строка %1, столбец %2").arg(row + 1).arg(col + 1);
}

// "из N клеток" with the noun agreeing with N.
QString CellCount(qsizetype count) {
    const bool singular = count % 10 == 1 && count % 100 != 11;
    return singular ? QStringLiteral("%1 клетки").arg(count)
                    : QStringLiteral("%1 клеток").arg(count);
}

// A straight run of cells, sorted along the run.
QString RunName(const std::vector<Cell> &cells) {
    const auto [firstRow, firstCol] = cells.front();
    const auto [lastRow, lastCol] = cells.back();
    if (cells.size() == 1) {
        return CellName(firstRow, firstCol);
    }
    if (firstRow == lastRow) {
        return QStringLiteral("строка %1, столбцы %2–%3")
            .arg(firstRow + 1)
            .arg(firstCol + 1)
            .arg(lastCol + 1);
    }
    return QStringLiteral("столбец %1, строки %2–%3")
        .arg(firstCol + 1)
        .arg(firstRow + 1)
        .arg(lastRow + 1);
}

// The cells joined to (row, col) along sides and holding its value, labelled `label`.
std::vector<Cell> TakeShip(const model::BorderedGrid &grid, Labels &labels, int row, int col,
                           int label) {
    const std::int32_t value = model::At(grid, row, col);
    std::vector<Cell> cells;
    std::vector<Cell> pending{{row, col}};
    labels[row][col] = label;
    while (!pending.empty()) {
        const auto [r, c] = pending.back();
        pending.pop_back();
        cells.emplace_back(r, c);
        constexpr std::array<Cell, 4> kSides{{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}};
        for (const auto &[dr, dc] : kSides) {
            const int nr = r + dr;
            const int nc = c + dc;
            if (model::InsideField(nr, nc) && labels[nr][nc] == 0 &&
                model::At(grid, nr, nc) == value) {
                labels[nr][nc] = label;
                pending.emplace_back(nr, nc);
            }
        }
    }
    std::sort(cells.begin(), cells.end());
    return cells;
}

QString ShipFault(const std::vector<Cell> &cells, std::int32_t value) {
    const bool oneRow = cells.front().first == cells.back().first;
    const bool oneColumn = std::all_of(cells.begin(), cells.end(), [&](const Cell &cell) {
        return cell.second == cells.front().second;
    });
    if (!oneRow && !oneColumn) {
        return QStringLiteral("Корабль из клеток со значением %1 у клетки (%2) изогнут: все клетки "
                              "корабля должны стоять в одну линию.")
            .arg(value)
            .arg(CellName(cells.front().first, cells.front().second));
    }
    if (static_cast<qsizetype>(cells.size()) != value) {
        return QStringLiteral("Клетки со значением %1 (%2) образуют корабль из %3: в каждой клетке "
                              "корабля должна стоять его длина, а корабли не должны касаться.")
            .arg(value)
            .arg(RunName(cells), CellCount(static_cast<qsizetype>(cells.size())));
    }
    return {};
}

QString TouchFault(const Labels &labels) {
    for (int r = 0; r < kFieldSize; ++r) {
        for (int c = 0; c < kFieldSize; ++c) {
            for (int dr = -1; labels[r][c] != 0 && dr <= 1; ++dr) {
                for (int dc = -1; dc <= 1; ++dc) {
                    const int nr = r + dr;
                    const int nc = c + dc;
                    if (model::InsideField(nr, nc) && labels[nr][nc] != 0 &&
                        labels[nr][nc] != labels[r][c]) {
                        return QStringLiteral("Корабли касаются друг друга: клетки (%1) и (%2). "
                                              "Между кораблями должна быть хотя бы одна клетка "
                                              "воды, и по диагонали тоже.")
                            .arg(CellName(r, c), CellName(nr, nc));
                    }
                }
            }
        }
    }
    return {};
}

} // namespace

QString LayoutFault(const model::BorderedGrid &grid) {
    for (int r = 0; r < kFieldSize; ++r) {
        for (int c = 0; c < kFieldSize; ++c) {
            const std::int32_t value = model::At(grid, r, c);
            if (value < 0 || value > model::kShipKinds) {
                return QStringLiteral("В клетке (%1) стоит %2: клетка может содержать только 0 "
                                      "(вода) или размер корабля от 1 до 4.")
                    .arg(CellName(r, c))
                    .arg(value);
            }
        }
    }

    Labels labels{};
    std::array<int, model::kShipKinds> ships{};
    int label = 0;
    for (int r = 0; r < kFieldSize; ++r) {
        for (int c = 0; c < kFieldSize; ++c) {
            const std::int32_t value = model::At(grid, r, c);
            if (value == 0 || labels[r][c] != 0) {
                continue;
            }
            const QString fault = ShipFault(TakeShip(grid, labels, r, c, ++label), value);
            if (!fault.isEmpty()) {
                return fault;
            }
            ++ships[value - 1];
        }
    }

    if (const QString fault = TouchFault(labels); !fault.isEmpty()) {
        return fault;
    }
    if (label == 0) {
        return QStringLiteral("В расстановке нет ни одного корабля.");
    }
    for (int size = 1; size <= model::kShipKinds; ++size) {
        if (ships[size - 1] != model::ShipsOfSize(size)) {
            return QStringLiteral("Неверный состав флота: нужно однопалубных 4, двухпалубных 3, "
                                  "трёхпалубных 2, четырёхпалубных 1, а в расстановке однопалубных "
                                  "%1, двухпалубных %2, трёхпалубных %3, четырёхпалубных %4.")
                .arg(ships[0])
                .arg(ships[1])
                .arg(ships[2])
                .arg(ships[3]);
        }
    }
    return {};
}

} // namespace storage
