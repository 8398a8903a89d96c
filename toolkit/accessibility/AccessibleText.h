#pragma once

// A line of text for assistive technology, read and edited as a person types
// it. Internal to the toolkit.

#include <QAccessible>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPointer>
#include <algorithm>
#include <functional>

#include "AboveTheControls.h"
#include "Controls.h"
#include "ModalCheck.h"
#include "ScreenPixels.h"

// The text of a line edit, read and edited as assistive technology does.
// Whatever writes through it is typed into the line edit, each character
// through the control's rule for a typed key if it has one; nothing is written
// while a modal box stands over the control. Offsets outside the text read as
// nothing.
class LineText : public QAccessibleTextInterface, public QAccessibleEditableTextInterface {
public:
    // The control is what a person sees as the field: the line edit itself,
    // or the number field or the combo box it is part of.
    LineText(QLineEdit* editor, QWidget* control, std::function<bool(QChar)> takes = {})
        : editor_(editor), control_(control), takes_(std::move(takes)) {}

    QWidget* Control() const { return control_; }
    QLineEdit* Editor() const { return control_ ? editor_.data() : nullptr; }

    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        if (index != 0 || !Editor() || !Editor()->hasSelectedText()) return;
        *start = Editor()->selectionStart();
        *end = Editor()->selectionEnd();
    }
    int selectionCount() const override { return Editor() && Editor()->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override {
        if (index == 0 && Writable()) Editor()->deselect();
    }
    void setSelection(int index, int start, int end) override {
        if (index == 0 && Writable()) Select(start, end);
    }
    int cursorPosition() const override { return Editor() ? Editor()->cursorPosition() : 0; }
    void setCursorPosition(int position) override {
        if (Writable()) Editor()->setCursorPosition(std::clamp(position, 0, characterCount()));
    }
    QString text(int start, int end) const override {
        const int size = characterCount();
        start = std::clamp(start, 0, size);
        end = std::clamp(end, start, size);
        return Editor() ? Editor()->text().mid(start, end - start) : QString();
    }
    int characterCount() const override {
        return Editor() ? static_cast<int>(Editor()->text().size()) : 0;
    }
    // The character's box as the line edit lays out the text: its advance
    // from the cursor, whose place the line edit tells an input method.
    QRect characterRect(int offset) const override {
        QLineEdit* editor = Editor();
        if (!editor || offset < 0 || offset >= characterCount()) return {};
        const QString all = editor->text();
        const QFontMetrics metrics(editor->font());
        const auto advance = [&](int length) {
            return metrics.horizontalAdvance(all.left(length));
        };
        const QRect cursor = editor->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const int cursorX = (cursor.left() + cursor.right() + 1) / 2;
        const int left = cursorX + advance(offset) - advance(editor->cursorPosition());
        return ToScreen(
            QRect(left, cursor.top(), advance(offset + 1) - advance(offset), cursor.height()));
    }
    int offsetAtPoint(const QPoint& point) const override {
        QLineEdit* editor = Editor();
        if (!editor) return -1;
        const QPoint at = FromScreen(point);
        return editor->rect().contains(at) ? editor->cursorPositionAt(at) : -1;
    }
    // A number or an address has no words or lines: a character is an
    // item, and any larger item is the whole text. Qt's own search for a word or a sentence never
    // ends at the end of some texts (Qt 6.4), so none is left to it.
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                         int* end) const override {
        return Item(Place(offset), type, start, end);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                             int* end) const override {
        offset = Place(offset);
        return type == QAccessible::CharBoundary && offset > 0 ? Item(offset - 1, type, start, end)
                                                               : Item(-1, type, start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                            int* end) const override {
        offset = Place(offset);
        // Past the last character there is none after, and offset + 1 could overflow.
        return type == QAccessible::CharBoundary && offset >= 0 && offset < characterCount()
                   ? Item(offset + 1, type, start, end)
                   : Item(-1, type, start, end);
    }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* start, int* end) const override {
        const bool inside = offset >= 0 && offset <= characterCount();
        *start = inside ? 0 : -1;
        *end = inside ? characterCount() : -1;
        return {};
    }

    void deleteText(int start, int end) override {
        if (!Writable()) return;
        Select(start, end);
        if (Editor()->hasSelectedText()) Editor()->del();
    }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    // As a person would: select the part, then type the new text key by key,
    // each through the field's rule for a typed key. A refused character is
    // dropped with one beep for the call, as a refused paste is. A field
    // with no rule takes the text at once, as pasted: key by key a long text
    // would be laid out again for every key.
    void replaceText(int start, int end, const QString& text) override {
        if (!Writable()) return;
        if (text.isEmpty()) return deleteText(start, end);
        Select(start, end);
        if (!takes_) return Editor()->insert(text);
        bool refused = false;
        for (const QChar c : text) {
            if (takes_(c))
                Editor()->insert(c);
            else
                refused = true;
        }
        if (refused) MessageBeep();
    }

private:
    // Between the text box and the screen: the one place where the text
    // meets screen coordinates.
    QRect ToScreen(const QRect& inEditor) const { return ScreenPixels(Editor(), inEditor); }
    QPoint FromScreen(const QPoint& onScreen) const { return FromScreenPixels(Editor(), onScreen); }
    // An offset as the bus gives it: -2 the cursor, -1 the end of the text.
    int Place(int offset) const {
        if (offset == -2) return cursorPosition();
        if (offset == -1) return characterCount();
        return offset;
    }
    // The item at a place of the text; outside it, nothing.
    QString Item(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const {
        const int size = characterCount();
        *start = *end = -1;
        if (offset < 0 || offset > size || size == 0) return {};
        if (type != QAccessible::CharBoundary) {
            *start = 0;
            *end = size;
        } else {
            *start = offset;
            *end = std::min(offset + 1, size);
        }
        return text(*start, *end);
    }
    bool Writable() const { return Editor() && !BlockedByModal(Control()); }
    void Select(int start, int end) {
        const int size = characterCount();
        start = std::clamp(start, 0, size);
        end = std::clamp(end, start, size);
        Editor()->setSelection(start, end - start);
        if (start == end) Editor()->setCursorPosition(start);
    }

    QPointer<QLineEdit> editor_;
    QPointer<QWidget> control_;
    std::function<bool(QChar)> takes_;
};

// A line edit, named as the control it is part of (or by its own label), with
// its text as above.
QAccessibleInterface* DescribeLineEdit(QLineEdit* editor, QWidget* control,
                                       std::function<bool(QChar)> takes = {});
