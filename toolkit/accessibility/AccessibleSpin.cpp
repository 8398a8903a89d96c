#include "AccessibleSpin.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPointer>
#include <algorithm>
#include <climits>
#include <cmath>

#include "AccessibleText.h"
#include "ModalCheck.h"
#include "ScreenPixels.h"
#include "Spin.h"

namespace {

QLineEdit* EditorOf(TSpinEdit* field) { return qobject_cast<QLineEdit*>(field->focusProxy()); }

// What the field takes as a typed key.
std::function<bool(QChar)> TakenBy(TSpinEdit* field) {
    return [field = QPointer<TSpinEdit>(field)](QChar c) {
        return field && field->TakesText(QString(c));
    };
}

// A spin field as one spin button: its value is what its text reads as.
class AccessibleSpinEdit : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit AccessibleSpinEdit(TSpinEdit* field)
        : QAccessibleWidget(field, QAccessible::SpinBox),
          text_(EditorOf(field), field, TakenBy(field)) {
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
    // One object, as a spin button is on the bus: its text is the text
    // field's, which holds the focus, and the arrows are the
    // value's steps. Listed as a child as well, the text field would be
    // read twice in a screen reader's review of the window.
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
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
    LineText text_;
};

}  // namespace

QAccessibleInterface* DescribeSpinEdit(TSpinEdit* field) { return new AccessibleSpinEdit(field); }

// The field's inner text box, which holds the focus, reads and edits
// the field's text as the field does, never around its rules.
QAccessibleInterface* DescribeSpinEditor(QLineEdit* editor) {
    auto* field = static_cast<TSpinEdit*>(editor->parentWidget());
    return DescribeLineEdit(editor, field, TakenBy(field));
}
