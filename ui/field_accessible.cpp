// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
#include "ui/field_accessible.h"

#include "paint/colors.h"
#include "paint/painting.h"
#include "ui/field_view.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include <algorithm>
#include <array>

namespace ui {

namespace {

// Presents a field to screen readers as a table whose cells are accessible objects without widgets
// behind them. Qt asks the installed factory for a field's interface; that interface creates cells
// on request, and each cell reads its words, place and focus from the field at the time of the
// call, so nothing has to be kept in step. Shots take another path: they are collected as words
// during a turn and then told in one go, with events that name cells by the same row-by-row index
// the table uses.
constexpr int kCells = model::kFieldSize * model::kFieldSize;

class FieldAccessible;

// One cell of a field; it lives as long as the field's interface, which owns it.
class CellAccessible : public QAccessibleInterface {
public:
    CellAccessible(FieldAccessible *field, paint::Cell cell) : field_(field), cell_(cell) {}

    bool isValid() const override;
    QObject *object() const override { return nullptr; }
    QWindow *window() const override;
    QAccessibleInterface *focusChild() const override { return nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override;

private:
    // Not owned: the field's interface deletes its cells in its destructor, so this pointer stays
    // good for the cell's whole life.
    FieldAccessible *field_;
    paint::Cell cell_;
};

class FieldAccessible : public QAccessibleWidget {
public:
    explicit FieldAccessible(FieldView *field) : QAccessibleWidget(field, QAccessible::Table) {}
    // Registered cells belong to Qt's accessibility cache, so they are deleted by id; an id of 0
    // marks a cell nobody has asked for.
    ~FieldAccessible() override {
        for (const QAccessible::Id id : cells_) {
            if (id != 0) {
                QAccessible::deleteAccessibleInterface(id);
            }
        }
    }

    FieldView *field() const { return static_cast<FieldView *>(widget()); }

    int childCount() const override { return kCells; }
    // Creates a cell at its first request and afterwards finds it by its id, so a cell keeps one
    // identity. Index 37 becomes row 3, column 7, the reverse of CellIndex.
    QAccessibleInterface *child(int index) const override {
        if (index < 0 || index >= kCells) {
            return nullptr;
        }
        QAccessible::Id &id = cells_[index];
        if (id == 0) {
            id = QAccessible::registerAccessibleInterface(
                new CellAccessible(const_cast<FieldAccessible *>(this),
                                   {index / model::kFieldSize, index % model::kFieldSize}));
        }
        return QAccessible::accessibleInterface(id);
    }
    // Compares only cells that already exist; looking for a child creates none.
    int indexOfChild(const QAccessibleInterface *child) const override {
        for (int index = 0; index < kCells; ++index) {
            if (cells_[index] != 0 && QAccessible::accessibleInterface(cells_[index]) == child) {
                return index;
            }
        }
        return -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override {
        const QPoint at = field()->mapFromGlobal(QPoint(x, y));
        if (!field()->rect().contains(at)) {
            return nullptr;
        }
        const paint::Cell cell = paint::CellAt(at.x(), at.y());
        // A point on the field's far edge may yield row or column 10; the limit counts it to the
        // last cell, so the index stays below kCells.
        return child(CellIndex({std::min(cell.row, model::kFieldSize - 1),
                                std::min(cell.col, model::kFieldSize - 1)}));
    }
    // The focused child is the cursor's cell, the same one whose state reports focused; the two
    // must agree.
    QAccessibleInterface *focusChild() const override {
        return field()->hasFocus() ? child(CellIndex(field()->cursorCell())) : nullptr;
    }

private:
    // Changed by the const child(), hence mutable; all start at 0, meaning not created.
    mutable std::array<QAccessible::Id, kCells> cells_{};
};

bool CellAccessible::isValid() const {
    return field_->isValid();
}

QWindow *CellAccessible::window() const {
    return field_->window();
}

QAccessibleInterface *CellAccessible::parent() const {
    return field_;
}

// Only the name has text, for example "Д5, ранен" for row 4, column 4.
QString CellAccessible::text(QAccessible::Text t) const {
    if (t != QAccessible::Name) {
        return {};
    }
    return CellName(cell_) + QStringLiteral(", ") + CellState(field_->field()->picture(), cell_);
}

QRect CellAccessible::rect() const {
    const FieldView *field = field_->field();
    // One pixel more than the pitch takes in the grid lines on both sides, so neighbouring cells
    // overlap by one line.
    const QRect cell(paint::kPitch * cell_.col, paint::kPitch * cell_.row, paint::kPitch + 1,
                     paint::kPitch + 1);
    return QRect(field->mapToGlobal(cell.topLeft()), cell.size());
}

QAccessible::State CellAccessible::state() const {
    const FieldView *field = field_->field();
    QAccessible::State state;
    state.invisible = !field->isVisible();
    state.disabled = !field->isEnabled();
    state.focusable = field->isEnabled();
    state.focused = field->hasFocus() && field->cursorCell() == cell_;
    return state;
}

// The name must match the class name Qt's meta-object reports, namespace included; a null result
// lets Qt try other factories.
QAccessibleInterface *FieldFactory(const QString &className, QObject *object) {
    if (className == QLatin1String("ui::FieldView") && object->isWidgetType()) {
        return new FieldAccessible(static_cast<FieldView *>(object));
    }
    return nullptr;
}

} // namespace

// Row and column count from 0 and must be within the field, since the letter is looked up
// unchecked: row 9, column 9 gives "К10".
QString CellName(paint::Cell cell) {
    static const QString letters = QStringLiteral("АБВГДЕЖЗИК");
    return letters[cell.col] + QString::number(cell.row + 1);
}

// The state is read back from the picture: the colour at the cell's corner pixel tells the ship
// states apart, and only a cell with none of those colours is searched for a miss dot.
QString CellState(const paint::FieldPicture &picture, paint::Cell cell) {
    const paint::Pixel corner = paint::CellCorner(cell.row, cell.col);
    switch (picture.pixel(corner.x, corner.y)) {
    case paint::ShipColor:
        return QStringLiteral("корабль");
    case paint::HitColor:
        return QStringLiteral("ранен");
    case paint::SunkColor:
        return QStringLiteral("убит");
    default:
        return paint::ShowsMissDot(picture, cell.row, cell.col) ? QStringLiteral("мимо")
                                                                : QStringLiteral("вода");
    }
}

void InstallFieldAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(FieldFactory);
        return true;
    }();
    (void)installed;
}

// The words are fixed here, so call it after the shot is drawn and before a later one changes the
// cell.
void ShotWords::add(const paint::FieldPicture &picture, paint::Cell cell, bool hit) {
    words_ << CellName(cell) + QStringLiteral(", ") +
                  (hit ? CellState(picture, cell) : QStringLiteral("мимо"));
    cells_ << cell;
}

void ShotWords::tell(FieldView *field, const QString &heading) {
    if (words_.isEmpty()) {
        return;
    }
    // Shots are joined in firing order, as in "heading: А1, мимо; Б1, ранен".
    field->setAccessibleDescription(heading + QStringLiteral(": ") +
                                    words_.join(QStringLiteral("; ")));
    for (const paint::Cell &cell : std::as_const(cells_)) {
        QAccessibleEvent changed(field, QAccessible::NameChanged);
        // A cell has no QObject, so the event names the field and the cell's index in it.
        changed.setChild(CellIndex(cell));
        QAccessible::updateAccessibility(&changed);
    }
    words_.clear();
    cells_.clear();
}

} // namespace ui
