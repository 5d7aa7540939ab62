// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
#include "ui/line_edit_accessible.h"

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLineEdit>

namespace ui {

namespace {

// Presents a line edit to assistive tools as editable text, with the widget itself as the only
// store: nothing is cached, so each query reads the edit's current text, cursor and selection. The
// factory at the end decides which widgets get this interface; Qt then obtains the text and
// editing parts through interface_cast. Offsets count QString units from 0, and ranges exclude
// their end. Edits change a copy of the text and write it back whole.
class LineEditAccessible : public QAccessibleWidget,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface {
public:
    explicit LineEditAccessible(QLineEdit *edit)
        : QAccessibleWidget(edit, QAccessible::EditableText) {}

    // The cast needs no check because the constructor accepts only a QLineEdit.
    QLineEdit *edit() const { return static_cast<QLineEdit *>(widget()); }

    // The result is a bare void pointer, so each branch must first convert to the exact base asked
    // for: with several bases, their subobjects lie at different addresses, and returning plain
    // `this` would make the caller use the wrong one.
    void *interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface *>(this);
        }
        if (type == QAccessible::EditableTextInterface) {
            return static_cast<QAccessibleEditableTextInterface *>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Value ? edit()->text() : QAccessibleWidget::text(t);
    }
    void setText(QAccessible::Text t, const QString &text) override {
        if (t == QAccessible::Value) {
            edit()->setText(text);
        } else {
            QAccessibleWidget::setText(t, text);
        }
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = !edit()->isReadOnly();
        state.readOnly = edit()->isReadOnly();
        state.selectableText = true;
        return state;
    }

    // Text.
    void selection(int index, int *start, int *end) const override {
        *start = *end = 0;
        // A line edit has at most one selection, so only index 0 can yield a range; any other
        // index, or no selection, leaves 0 and 0. Three characters selected from 2 give 2 and 5.
        if (index == 0 && edit()->hasSelectedText()) {
            *start = edit()->selectionStart();
            *end = *start + int(edit()->selectedText().size());
        }
    }
    int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int) override { edit()->deselect(); }
    // The index is ignored, so addSelection replaces an existing selection. QLineEdit wants a
    // length, not an end: 2 to 5 becomes start 2, length 3.
    void setSelection(int, int start, int end) override {
        edit()->setSelection(start, end - start);
    }
    int cursorPosition() const override { return edit()->cursorPosition(); }
    void setCursorPosition(int position) override { edit()->setCursorPosition(position); }
    QString text(int start, int end) const override {
        return edit()->text().mid(start, end - start);
    }
    int characterCount() const override { return int(edit()->text().size()); }
    // At the end of the text the word or sentence is the last one: Qt's search for one that
    // begins there never ends.
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int *start,
                         int *end) const override {
        // Offset -2 stands for the cursor. It is resolved before the end check below, since the
        // cursor often stands at the end.
        if (offset == -2) {
            offset = cursorPosition();
        }
        if ((boundary == QAccessible::WordBoundary || boundary == QAccessible::SentenceBoundary) &&
            offset >= characterCount() && characterCount() > 0) {
            // Stepping back onto the last character finds the unit it belongs to: in "Вася",
            // offset 4 becomes 3. Empty text is left out, as it would give -1.
            offset = characterCount() - 1;
        }
        return QAccessibleTextInterface::textAtOffset(offset, boundary, start, end);
    }
    QRect characterRect(int offset) const override {
        const QFontMetrics metrics(edit()->font());
        const QString before = edit()->text().left(offset);
        const QRect contents = edit()->contentsRect();
        // The left edge follows from the width of the text before the offset: with contents
        // starting at 1 and 30 pixels of text before, it is 33. At the end of the text the width
        // is 0.
        const QRect inside(contents.left() + 2 + metrics.horizontalAdvance(before), contents.top(),
                           metrics.horizontalAdvance(edit()->text().mid(offset, 1)),
                           contents.height());
        return QRect(edit()->mapToGlobal(inside.topLeft()), inside.size());
    }
    // Gives a position between characters, so a point beyond the last letter yields
    // characterCount().
    int offsetAtPoint(const QPoint &point) const override {
        return edit()->cursorPositionAt(edit()->mapFromGlobal(point));
    }
    void scrollToSubstring(int, int) override {}
    // The name has no attributes: one range over the whole text says so.
    QString attributes(int, int *start, int *end) const override {
        *start = 0;
        *end = characterCount();
        return {};
    }

    // Editable text.
    void deleteText(int start, int end) override {
        QString text = edit()->text();
        text.remove(start, end - start);
        // setText also clears the selection and the undo history and moves the cursor to the end,
        // here as in the two methods below.
        edit()->setText(text);
    }
    void insertText(int offset, const QString &inserted) override {
        QString text = edit()->text();
        text.insert(offset, inserted);
        edit()->setText(text);
    }
    void replaceText(int start, int end, const QString &replacement) override {
        QString text = edit()->text();
        // The replacement may differ in length from the range: replacing 1 to 3 of "Вася" with "о"
        // gives "Воя".
        text.replace(start, end - start, replacement);
        edit()->setText(text);
    }
};

} // namespace

QAccessibleInterface *LineEditAccessibleFactory(const QString &className, QObject *object) {
    auto *edit = qobject_cast<QLineEdit *>(object);
    // Qt asks with each class name up the object's inheritance chain, so a subclass is matched
    // when its base's name comes up. The null test must precede echoMode(). A field that masks its
    // input gets nullptr, which leaves it to Qt's other factories and its own interface.
    if (className == QLatin1String("QLineEdit") && edit != nullptr &&
        edit->echoMode() == QLineEdit::Normal) {
        return new LineEditAccessible(edit);
    }
    return nullptr;
}

} // namespace ui
