/*
 * Presents a combo box to assistive technology as a tree: the box holds its list and, when
 * editable, its text box, and the list holds one child per row. An item is only a row number
 * beside a guarded pointer to the box, so it reads the box afresh at each question. The list makes
 * items on demand, registers them with Qt and keeps their ids, by which it finds them again and
 * deletes them at its own end. ComboBoxOfList finds the box that DescribeComboList needs for a
 * list view.
 */
#include "AccessibleCombo.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <vector>

#include "ModalCheck.h"
#include "ScreenPixels.h"
#include "StdCtrls.h"

namespace {

// Null gives null, so callers can pass a text box that does not exist or a box already destroyed.
QAccessibleInterface* InterfaceOf(QObject* object) {
    return object ? QAccessible::queryAccessibleInterface(object) : nullptr;
}

// An item of the list, to be read: its text, whether it is the box's.
class ComboItem : public QAccessibleInterface {
public:
    // The row is fixed: after an insertion above it, the same item reads whatever text now stands
    // at that row.
    ComboItem(TComboBox* box, int row) : box_(box), row_(row) {}
    // Row 2 of three items is valid; with one item removed the count is 2 and the item turns
    // invalid, until the box grows again.
    bool isValid() const override { return box_ && row_ < box_->count(); }
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override {
        return box_ ? InterfaceOf(box_->view()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name && isValid() ? box_->itemText(row_) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        // A closed list has no place on the screen, so its items give an empty rectangle.
        if (!isValid() || !box_->view()->isVisible()) return {};
        QAbstractItemView* list = box_->view();
        return ScreenPixels(list->viewport(), list->visualRect(list->model()->index(row_, 0)));
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        state.selectable = true;
        // Selected is the box's current row, focused the open list's cursor: with row 2 chosen and
        // the cursor moved to row 4, row 2 is selected and row 4 focused.
        state.selected = box_->currentIndex() == row_;
        const bool shown = box_->view()->isVisible();
        state.invisible = !shown;
        state.focusable = shown;
        state.focused =
            shown && box_->view()->hasFocus() && box_->view()->currentIndex().row() == row_;
        return state;
    }

private:
    QPointer<TComboBox> box_;
    int row_;
};

// The drop-down list: its items as children, and no row off the list.
class ComboList : public QAccessibleWidget {
public:
    ComboList(QAbstractItemView* list, TComboBox* box)
        : QAccessibleWidget(list, QAccessible::List), box_(box) {}
    ~ComboList() override {
        // An id that Qt no longer knows is passed over, so no item is deleted twice.
        for (const QAccessible::Id id : items_)
            if (QAccessible::accessibleInterface(id)) QAccessible::deleteAccessibleInterface(id);
    }
    QAccessibleInterface* parent() const override { return InterfaceOf(box_); }
    int childCount() const override { return box_ ? box_->count() : 0; }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) return nullptr;
        // Zero marks a row not asked for yet: asking for row 5 first makes six slots, five of them
        // zero.
        if (static_cast<size_t>(index) >= items_.size()) items_.resize(index + 1, 0);
        QAccessible::Id& id = items_[index];
        // A row keeps its interface between calls, because indexOfChild recognises an item by its
        // pointer.
        if (QAccessibleInterface* item = id ? QAccessible::accessibleInterface(id) : nullptr)
            return item;
        id = QAccessible::registerAccessibleInterface(new ComboItem(box_, index));
        return QAccessible::accessibleInterface(id);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        // Looks only among items already made; any other interface gives -1.
        for (size_t i = 0; child && i < items_.size(); ++i)
            if (items_[i] && QAccessible::accessibleInterface(items_[i]) == child)
                return static_cast<int>(i);
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        auto* list = static_cast<QAbstractItemView*>(widget());
        if (!list->isVisible()) return nullptr;
        const QModelIndex at = list->indexAt(FromScreenPixels(list->viewport(), QPoint(x, y)));
        return at.isValid() ? child(at.row()) : nullptr;
    }
    // Nothing to do but read: an item is chosen in the box.
    QStringList actionNames() const override { return {}; }
    void doAction(const QString&) override {}

private:
    QPointer<TComboBox> box_;
    mutable std::vector<QAccessible::Id> items_;
};

// A combo box: its value is its text, its list and its text box are its
// children, and its list opens and closes as a press on its arrow does,
// except while a modal box is open, asked and again when it runs.
class AccessibleComboBox : public QAccessibleWidget {
public:
    explicit AccessibleComboBox(TComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}
    TComboBox* Box() const { return static_cast<TComboBox*>(widget()); }

    QRect rect() const override { return ScreenPixels(Box(), Box()->rect()); }
    // Its name is its text too, as Qt gives it on Linux: the label is the
    // box's by the relation.
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return Box()->currentText();
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return Box()->currentText();
        return QAccessibleWidget::text(t);
    }
    void setText(QAccessible::Text t, const QString& text) override {
        if (t == QAccessible::Value) {
            // The whole old text is replaced through the text box's own interface: for "abc" that
            // is the range 0 to 3. A box without a text box ignores the call.
            if (auto* edit = InterfaceOf(Box()->lineEdit()))
                if (auto* written = edit->editableTextInterface())
                    written->replaceText(0, static_cast<int>(Box()->currentText().size()), text);
            return;
        }
        if (!BlockedByModal(widget())) QAccessibleWidget::setText(t, text);
    }
    // The list comes first because it is there either way; the text box, when present, is child 1.
    int childCount() const override { return Box()->lineEdit() ? 2 : 1; }
    QAccessibleInterface* child(int index) const override {
        if (index == 0) return InterfaceOf(Box()->view());
        if (index == 1) return InterfaceOf(Box()->lineEdit());
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child) return -1;
        // An item of the list has no object, and a missing text box is null too: without the test
        // for an object, the two nulls would match and the item would pass for child 1.
        if (child->object() && child->object() == Box()->view()) return 0;
        if (child->object() && child->object() == Box()->lineEdit()) return 1;
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        QLineEdit* edit = Box()->lineEdit();
        if (edit && edit->rect().contains(FromScreenPixels(edit, QPoint(x, y)))) return child(1);
        return nullptr;
    }
    QStringList actionNames() const override {
        QStringList names;
        if (widget()->isEnabled()) names << showMenuAction() << pressAction();
        return names + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& name) override {
        if (!widget()->isEnabled() || BlockedByModal(widget())) return;
        if (name != showMenuAction() && name != pressAction())
            return QAccessibleWidget::doAction(name);
        // Queued, as a button's press is, and refused if a box opened since.
        QPointer<TComboBox> box = Box();
        // With the box as context, Qt drops the queued call if the box is destroyed first.
        QMetaObject::invokeMethod(
            box,
            [box] {
                if (!box || BlockedByModal(box)) return;
                // Read when the call runs, so two presses queued on a closed list open it and
                // close it again.
                if (box->view()->isVisible())
                    box->hidePopup();
                else
                    box->showPopup();
            },
            Qt::QueuedConnection);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
};

}  // namespace

QAccessibleInterface* DescribeComboBox(TComboBox* box) { return new AccessibleComboBox(box); }

TComboBox* ComboBoxOfList(QObject* object) {
    auto* list = qobject_cast<QAbstractItemView*>(object);
    if (!list) return nullptr;
    // The view sits deeper than directly under the box, so the walk goes up to the nearest combo
    // box, which counts only if this is the view it uses now.
    for (QObject* up = list->parent(); up; up = up->parent())
        if (auto* box = qobject_cast<TComboBox*>(up)) return box->view() == list ? box : nullptr;
    return nullptr;
}

QAccessibleInterface* DescribeComboList(QObject* list, TComboBox* box) {
    // The cast is unchecked: the object must be an item view, as any object is for which
    // ComboBoxOfList found a box.
    return new ComboList(static_cast<QAbstractItemView*>(list), box);
}
