// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// What screen readers learn of a field: a table of 100 cells, each named by its letter and
// number ("Д5") and what the picture shows on it (вода, мимо, корабль, ранен, убит), and the
// words of the latest shots at the field as its description.
#pragma once

#include "paint/field_picture.h"
#include "paint/geometry.h"

#include <QString>
#include <QStringList>

namespace ui {

class FieldView;

// The cell's index among the field's accessible children: row by row.
inline int CellIndex(paint::Cell cell) {
    return cell.row * model::kFieldSize + cell.col;
}

// "А1" to "К10": the column's letter (А to К without Й) and the row's number.
QString CellName(paint::Cell cell);

// What the picture shows on the cell, in a word.
QString CellState(const paint::FieldPicture &picture, paint::Cell cell);

// Lets Qt's accessibility find the fields' interfaces (and those of announcement.h and
// line_edit_accessible.h); calling it again changes nothing.
void InstallFieldAccessibility();

// The shots of one turn at one field, in words as each looked when it was fired.
class ShotWords {
public:
    // A miss is "мимо" also on a cell hit before; a hit is what the cell shows after it.
    void add(const paint::FieldPicture &picture, paint::Cell cell, bool hit);
    // The field's description becomes heading and the shots, which it returns; screen
    // readers hear of it and of each shot cell's new state. Nothing happens when no shot was
    // added (and it returns nothing). Clears the shots.
    QString tell(FieldView *field, const QString &heading);

private:
    QStringList words_;
    QList<paint::Cell> cells_;
};

// Before a new game: the field says nothing of the last one.
void ForgetShots(FieldView *field);

} // namespace ui
