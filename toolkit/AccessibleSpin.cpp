#include "AccessibleSpin.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPointer>
#include <algorithm>
#include <climits>
#include <cmath>

#include "Accessible.h"
#include "Spin.h"

namespace {

// The text of a number field, read and edited as assistive technology does.
// Whatever writes through it is typed into the field, so that the field's own
// rules for keys apply; nothing is written while a modal box is open. Offsets
// outside the text read as nothing.
class SpinText : public QAccessibleTextInterface, public QAccessibleEditableTextInterface {
public:
    explicit SpinText(TSpinEdit* field) : field_(field) {}

    TSpinEdit* Field() const { return field_; }
    QLineEdit* Editor() const {
        return field_ ? qobject_cast<QLineEdit*>(field_->focusProxy()) : nullptr;
    }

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
    // A number has no words or lines: a character is an item, and any larger
    // item is the whole text. Qt's own search for a word or a sentence never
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
        return type == QAccessible::CharBoundary && offset >= 0 ? Item(offset + 1, type, start, end)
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
    // dropped with one beep for the call, as a refused paste is.
    void replaceText(int start, int end, const QString& text) override {
        if (!Writable()) return;
        if (text.isEmpty()) return deleteText(start, end);
        Select(start, end);
        bool refused = false;
        for (const QChar c : text) {
            if (Field()->TakesText(c))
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
    bool Writable() const { return Editor() && !BlockedByModal(Field()); }
    void Select(int start, int end) {
        const int size = characterCount();
        start = std::clamp(start, 0, size);
        end = std::clamp(end, start, size);
        Editor()->setSelection(start, end - start);
        if (start == end) Editor()->setCursorPosition(start);
    }

    QPointer<TSpinEdit> field_;
};

// A spin field as one spin button: its value is what its text reads as.
class AccessibleSpinEdit : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit AccessibleSpinEdit(TSpinEdit* field)
        : QAccessibleWidget(field, QAccessible::SpinBox), text_(field) {
        // Whatever changed the text, a screen reader hears the new value.
        QObject::connect(text_.Editor(), &QLineEdit::textChanged, field, [field] {
            if (!QAccessible::isActive()) return;
            QAccessibleValueChangeEvent event(field, field->Value());
            QAccessible::updateAccessibility(&event);
        });
    }

    TSpinEdit* Field() const { return static_cast<TSpinEdit*>(widget()); }
    QRect rect() const override { return ScreenPixels(Field(), Field()->rect()); }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return text_.text(0, text_.characterCount());
        return QAccessibleWidget::text(t);
    }
    // The text field alone, which holds the keyboard focus; the arrows are
    // the value's steps.
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 ? QAccessible::queryAccessibleInterface(text_.Editor()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && child->object() == text_.Editor() ? 0 : -1;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        switch (type) {
            case QAccessible::ValueInterface:
                return static_cast<QAccessibleValueInterface*>(this);
            case QAccessible::TextInterface:
                return static_cast<QAccessibleTextInterface*>(&text_);
            case QAccessible::EditableTextInterface:
                return static_cast<QAccessibleEditableTextInterface*>(&text_);
            default:
                return QAccessibleWidget::interface_cast(type);
        }
    }
    void doAction(const QString& name) override {
        if (!BlockedByModal(widget())) QAccessibleWidget::doAction(name);
    }

    QVariant currentValue() const override { return Field()->Value(); }
    // Typed in as its plain decimal text. A value that no text of the field
    // could mean (not a whole number, or beyond what a number of the field
    // can be) is refused with a beep, as a key the field does not take.
    void setCurrentValue(const QVariant& value) override {
        bool number = false;
        const double asked = value.toDouble(&number);
        if (!number || !std::isfinite(asked) || asked != std::trunc(asked) || asked < INT_MIN ||
            asked > INT_MAX) {
            if (!BlockedByModal(widget())) MessageBeep();
            return;
        }
        text_.replaceText(0, text_.characterCount(), QString::number(static_cast<int>(asked)));
    }
    QVariant maximumValue() const override { return Field()->MaxValue(); }
    QVariant minimumValue() const override { return Field()->MinValue(); }
    QVariant minimumStepSize() const override { return Field()->Increment(); }

private:
    SpinText text_;
};

// The field's inner text box, which holds the keyboard focus, reads and edits
// the field's text as the field does, never around its rules.
class SpinEditor : public QAccessibleWidget {
public:
    explicit SpinEditor(QLineEdit* editor)
        : QAccessibleWidget(editor, QAccessible::EditableText),
          text_(static_cast<TSpinEdit*>(editor->parentWidget())) {}

    QRect rect() const override { return ScreenPixels(widget(), widget()->rect()); }

    // Named by the field's label, as the field is.
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return text_.text(0, text_.characterCount());
        if (t == QAccessible::Name)
            return QAccessible::queryAccessibleInterface(text_.Field())->text(t);
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = true;
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(&text_);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(&text_);
        return QAccessibleWidget::interface_cast(type);
    }
    void doAction(const QString& name) override {
        if (!BlockedByModal(widget())) QAccessibleWidget::doAction(name);
    }

private:
    SpinText text_;
};

}  // namespace

QAccessibleInterface* DescribeSpinEdit(TSpinEdit* field) { return new AccessibleSpinEdit(field); }

QAccessibleInterface* DescribeSpinEditor(QLineEdit* editor) { return new SpinEditor(editor); }
