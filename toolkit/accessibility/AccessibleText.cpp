#include "AccessibleText.h"

#include <QAccessibleWidget>

namespace {

// A line edit whose text is read and edited through the text above, never
// around it, and whose focus is not given while a modal box is open.
class LineEditor : public QAccessibleWidget {
public:
    LineEditor(QLineEdit* editor, QWidget* control, std::function<bool(QChar)> takes)
        : QAccessibleWidget(editor, QAccessible::EditableText),
          text_(editor, control, std::move(takes)) {}

    QRect rect() const override { return ScreenPixels(widget(), widget()->rect()); }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return text_.text(0, text_.characterCount());
        // Part of a field: named by the field's label.
        if (t == QAccessible::Name && text_.Control() && text_.Control() != widget())
            if (auto* control = QAccessible::queryAccessibleInterface(text_.Control())) {
                const auto labels = control->relations(QAccessible::Label);
                return labels.isEmpty() ? control->text(t) : labels.front().first->text(t);
            }
        return QAccessibleWidget::text(t);
    }
    // The value is written as if typed.
    void setText(QAccessible::Text t, const QString& text) override {
        if (t == QAccessible::Value) return text_.replaceText(0, text_.characterCount(), text);
        if (!BlockedByModal(widget())) QAccessibleWidget::setText(t, text);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        auto* editor = static_cast<QLineEdit*>(widget());
        state.editable = !editor->isReadOnly();
        state.readOnly = editor->isReadOnly();
        state.selectableText = true;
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
    LineText text_;
};

}  // namespace

QAccessibleInterface* DescribeLineEdit(QLineEdit* editor, QWidget* control,
                                       std::function<bool(QChar)> takes) {
    return new LineEditor(editor, control, std::move(takes));
}
