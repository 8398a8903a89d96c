#include "AccessibleButton.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QFocusEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <algorithm>

#include "ModalCheck.h"
#include "ScreenPixels.h"

namespace {

// A press of the left button: the focus moves to the button first,
// so that a number field that had it corrects its value, then the button
// clicks. In a window that is not active Qt moves the focus without telling
// the control that had it, which is then told here, as it would have been.
void PressAsTheMouseDoes(QAbstractButton* button) {
    if (button->focusPolicy() & Qt::ClickFocus) {
        QPointer<QWidget> had = button->window()->focusWidget();
        button->setFocus(Qt::MouseFocusReason);
        if (had && had != button && !button->isActiveWindow()) {
            QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
            QCoreApplication::sendEvent(had, &out);
        }
    }
    if (button) button->click();
}

// A button or the check box: Qt's own description, except that a press through
// the bus is refused while a modal box is open, and checked again when it runs.
class AccessibleButton : public QAccessibleWidget {
public:
    explicit AccessibleButton(QAbstractButton* button)
        : QAccessibleWidget(
              button, button->isCheckable() ? QAccessible::CheckBox : QAccessible::PushButton) {
        addControllingSignal(button->isCheckable() ? QStringLiteral("toggled(bool)")
                                                   : QStringLiteral("clicked()"));
    }
    QAbstractButton* Button() const { return static_cast<QAbstractButton*>(widget()); }
    QRect rect() const override { return ScreenPixels(Button(), Button()->rect()); }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return QString(Button()->text()).remove(u'&');
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = Button()->isCheckable();
        state.checked = Button()->isChecked();
        state.pressed = Button()->isDown();
        if (auto* push = qobject_cast<QPushButton*>(Button()))
            state.defaultButton = push->isDefault();
        return state;
    }
    QStringList actionNames() const override {
        QStringList names;
        if (widget()->isEnabled())
            names << (Button()->isCheckable() ? toggleAction() : pressAction());
        return names + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& name) override {
        if (!widget()->isEnabled() || BlockedByModal(widget())) return;
        if (name == toggleAction() && Button()->isCheckable()) return Button()->toggle();
        if (name != pressAction() || Button()->isCheckable())
            return QAccessibleWidget::doAction(name);
        // Queued for the reason a cell's press is.
        QPointer<QAbstractButton> button = Button();
        QMetaObject::invokeMethod(
            button,
            [button] {
                if (button && !BlockedByModal(button)) PressAsTheMouseDoes(button);
            },
            Qt::QueuedConnection);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
    // Labelled also by a label of its window that is not beside it: the
    // message box's text labels its OK button, so a screen reader that
    // presents only the focused button still says the message. Qt 6.4 looks
    // only at sibling labels; later versions find every buddy label, which
    // is then named once.
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
        QAccessible::Relation match) const override {
        auto related = QAccessibleWidget::relations(match);
        if (!(match & QAccessible::Label)) return related;
        for (QLabel* label : Button()->window()->findChildren<QLabel*>()) {
            if (label->buddy() != Button()) continue;
            QAccessibleInterface* labels = QAccessible::queryAccessibleInterface(label);
            const bool named = std::any_of(related.cbegin(), related.cend(), [labels](auto& r) {
                return r.first == labels && (r.second & QAccessible::Label);
            });
            if (labels && !named) related.append({labels, QAccessible::Label});
        }
        return related;
    }
};

}  // namespace

QAccessibleInterface* DescribeButton(QAbstractButton* button) {
    return new AccessibleButton(button);
}
