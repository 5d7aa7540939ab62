// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
#include "ui/field_accessible.h"

#include "paint/colors.h"
#include "paint/painting.h"
#include "ui/announcement.h"
#include "ui/field_view.h"
#include "ui/line_edit_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QList>

#include <algorithm>
#include <array>

namespace ui {

namespace {

// Builds Qt's accessible view of a field widget and puts its cells and shots into words. Qt calls
// the factory for a widget, gets a table interface, and that makes cell interfaces one by one as
// they are asked for. Cells store no words or state: each query goes back through the table to the
// widget and reads its picture, cursor and focus as they are then. So a picture has to be painted
// before readers are told that a cell has changed. Shot words are the exception: they are
// collected shot by shot and kept until told.
constexpr int kCells = model::kFieldSize * model::kFieldSize;

class FieldAccessible;

// One cell of a field; it lives as long as the field's interface, which owns it.
class CellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    CellAccessible(FieldAccessible *field, paint::Cell cell) : field_(field), cell_(cell) {}

    bool isValid() const override;
    // A cell has no QObject behind it, so Qt can know it only by the id it gets when child()
    // registers it.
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
    void *interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::TableCellInterface
                   ? static_cast<QAccessibleTableCellInterface *>(this)
                   : nullptr;
    }

    // A table of its own: one cell to a row and column, no headers, nothing selected.
    bool isSelected() const override { return false; }
    QList<QAccessibleInterface *> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface *> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return cell_.col; }
    int rowIndex() const override { return cell_.row; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface *table() const override { return parent(); }

private:
    // Not owned. The table deletes its cells in its own destructor, so this pointer holds for a
    // cell's whole life.
    FieldAccessible *field_;
    paint::Cell cell_;
};

class FieldAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit FieldAccessible(FieldView *field) : QAccessibleWidget(field, QAccessible::Table) {}
    // Qt keeps a registered interface until it is deleted by id. A cell left behind would hold a
    // pointer to a table that is gone. Zero ids are cells nobody asked for.
    ~FieldAccessible() override {
        for (const QAccessible::Id id : cells_) {
            if (id != 0) {
                QAccessible::deleteAccessibleInterface(id);
            }
        }
    }

    FieldView *field() const { return static_cast<FieldView *>(widget()); }

    int childCount() const override { return kCells; }
    QAccessibleInterface *child(int index) const override {
        if (index < 0 || index >= kCells) {
            return nullptr;
        }
        QAccessible::Id &id = cells_[index];
        // Made on first request, then found again by id, so a reader gets the same interface for a
        // cell each time. Index 37 becomes row 3, column 7, the reverse of CellIndex.
        if (id == 0) {
            id = QAccessible::registerAccessibleInterface(
                new CellAccessible(const_cast<FieldAccessible *>(this),
                                   {index / model::kFieldSize, index % model::kFieldSize}));
        }
        return QAccessible::accessibleInterface(id);
    }
    int indexOfChild(const QAccessibleInterface *child) const override {
        for (int index = 0; index < kCells; ++index) {
            // The test for 0 passes over cells not made yet. Without it a null child would match
            // the first of them, since Qt answers null for id 0.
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
        // A cell's square takes in the grid lines on both sides, so the last lines at the right
        // and bottom belong to the last column and row. An index of 10 must not get through: row
        // 3, column 10 would give child 40, the first cell of row 4.
        return child(CellIndex({std::min(cell.row, model::kFieldSize - 1),
                                std::min(cell.col, model::kFieldSize - 1)}));
    }
    QAccessibleInterface *focusChild() const override {
        // Focus alone decides, not whether the cursor is drawn, which is also the condition
        // FieldView::tellCursor uses before it names this cell as focused.
        return field()->hasFocus() ? child(CellIndex(field()->cursorCell())) : nullptr;
    }
    void *interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::TableInterface ? static_cast<QAccessibleTableInterface *>(this)
                                                   : QAccessibleWidget::interface_cast(type);
    }

    // The table of 10 rows, "1" to "10", and 10 columns, "А" to "К"; nothing can be selected.
    QAccessibleInterface *cellAt(int row, int column) const override {
        const bool inside =
            row >= 0 && row < model::kFieldSize && column >= 0 && column < model::kFieldSize;
        return inside ? child(CellIndex({row, column})) : nullptr;
    }
    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    // The first letter of a name in the top row: column 4 gives "Д1", and so "Д".
    QString columnDescription(int column) const override { return CellName({0, column}).left(1); }
    QString rowDescription(int row) const override { return QString::number(row + 1); }
    int columnCount() const override { return model::kFieldSize; }
    int rowCount() const override { return model::kFieldSize; }
    int selectedCellCount() const override { return 0; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QList<QAccessibleInterface *> selectedCells() const override { return {}; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent *) override {}

private:
    // Indexed as CellIndex counts; 0 means not made yet. Mutable because child() is const in Qt's
    // interface but fills this in.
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

QString CellAccessible::text(QAccessible::Text t) const {
    const FieldView *field = field_->field();
    if (t != QAccessible::Name) {
        return {};
    }
    // Put together anew on each call, so after a shot at Д5 the same cell goes from "Д5, вода" to
    // "Д5, мимо" with nothing to update here.
    return CellName(cell_) + QStringLiteral(", ") + CellState(field->picture(), cell_);
}

QRect CellAccessible::rect() const {
    const FieldView *field = field_->field();
    // One pixel more than the pitch, to hold the grid lines on both sides; neighbours share a
    // line. This is the same square FieldView draws its cursor on.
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
    // At most one cell of a field is focused, the one focusChild() returns.
    state.focused = field->hasFocus() && field->cursorCell() == cell_;
    return state;
}

QAccessibleInterface *FieldFactory(const QString &className, QObject *object) {
    // Qt asks with the class names from the object's meta-object, namespace included, so renaming
    // or moving FieldView means changing this string. The match is also what makes the static_cast
    // right.
    if (className == QLatin1String("ui::FieldView") && object->isWidgetType()) {
        return new FieldAccessible(static_cast<FieldView *>(object));
    }
    if (QAccessibleInterface *announcement = AnnouncementAccessibleFactory(className, object)) {
        return announcement;
    }
    return LineEditAccessibleFactory(className, object);
}

} // namespace

QString CellName(paint::Cell cell) {
    // Indexed by column without a check, so col must be 0 to 9. Column 4, row 4 gives "Д5".
    static const QString letters = QStringLiteral("АБВГДЕЖЗИК");
    return letters[cell.col] + QString::number(cell.row + 1);
}

QString CellState(const paint::FieldPicture &picture, paint::Cell cell) {
    const paint::Pixel corner = paint::CellCorner(cell.row, cell.col);
    // One corner pixel tells the cell's colour, and the dot is looked for only when that is no
    // ship colour. A miss on a cell hit before therefore still reads as "ранен" or "убит" here.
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
    // The initializer runs on the first call only, though every FieldView constructor calls this.
    static const bool installed = [] {
        QAccessible::installFactory(FieldFactory);
        return true;
    }();
    (void)installed;
}

// Call it after the shot is painted and before the next one. The words are fixed here, so a ship
// hit at А1 and then sunk at А2 is told as "А1, ранен; А2, убит", even if А1 shows as sunk by
// then.
void ShotWords::add(const paint::FieldPicture &picture, paint::Cell cell, bool hit) {
    words_ << CellName(cell) + QStringLiteral(", ") +
                  (hit ? CellState(picture, cell) : QStringLiteral("мимо"));
    cells_ << cell;
}

QString ShotWords::tell(FieldView *field, const QString &heading) {
    if (words_.isEmpty()) {
        return {};
    }
    const QString told = heading + QStringLiteral(": ") + words_.join(QStringLiteral("; "));
    field->setAccessibleDescription(told);
    // The readers' cue to ask for these cells' names again. They get what the picture shows now,
    // which may differ from the words told.
    for (const paint::Cell &cell : std::as_const(cells_)) {
        QAccessibleEvent changed(field, QAccessible::NameChanged);
        changed.setChild(CellIndex(cell));
        QAccessible::updateAccessibility(&changed);
    }
    words_.clear();
    cells_.clear();
    return told;
}

void ForgetShots(FieldView *field) {
    field->setAccessibleDescription({});
}

} // namespace ui
