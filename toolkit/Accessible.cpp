#include "Accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <algorithm>
#include <cmath>
#include <vector>

#include "ExtCtrls.h"
#include "Forms.h"
#include "Spin.h"
#include "StdCtrls.h"

namespace {

class CellTable;

// One cell of the picture. Not an object of its own to Qt: the table makes
// its cells and deletes them with itself or when the grid changes size.
class Cell : public QAccessibleInterface,
             public QAccessibleTableCellInterface,
             public QAccessibleActionInterface {
public:
    Cell(CellTable* table, int column, int row) : table_(table), column_(column), row_(row) {}

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    // The cell's place in the table.
    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return column_; }
    int rowIndex() const override { return row_; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override;

    // Press: what a press of the left button at the cell's centre does.
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    CellTable* table_;
    int column_;
    int row_;
};

// The picture as a table of its cells, row by row.
class CellTable : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit CellTable(TImage* image) : QAccessibleWidget(image, QAccessible::Table) { Remember(); }
    ~CellTable() override { DropCells(); }

    TImage* Image() const { return static_cast<TImage*>(widget()); }
    const TCellGrid& Grid() const { return Image()->Cells; }
    // Cell sizes as the picture's own presses map pixels to cells.
    int CellWidth() const { return Image()->width() / std::max(columnCount(), 1); }
    int CellHeight() const { return Image()->height() / std::max(rowCount(), 1); }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return ToQString(Grid().Name);
        return QAccessibleWidget::text(t);
    }
    int childCount() const override { return rowCount() * columnCount(); }
    QAccessibleInterface* child(int index) const override {
        const int columns = columnCount();
        if (index < 0 || index >= childCount()) return nullptr;
        return cellAt(index / columns, index % columns);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const QAccessibleTableCellInterface* cell =
            const_cast<QAccessibleInterface*>(child)->tableCellInterface();
        if (!cell || child->parent() != this) return -1;
        return cell->rowIndex() * columnCount() + cell->columnIndex();
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const QPoint at = Image()->mapFromGlobal(QPoint(x, y));
        if (CellWidth() == 0 || CellHeight() == 0 || at.x() < 0 || at.y() < 0) return nullptr;
        return cellAt(at.y() / CellHeight(), at.x() / CellWidth());
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override {
        const int columns = columnCount();
        if (row < 0 || column < 0 || row >= rowCount() || column >= columns) return nullptr;
        // Cells made for a grid of another size are gone, whether or not a
        // listener was told of the change.
        if (cells_.size() != static_cast<std::size_t>(childCount())) {
            DropCells();
            cells_.assign(static_cast<std::size_t>(childCount()), nullptr);
        }
        Cell*& cell = cells_[static_cast<std::size_t>(row * columns + column)];
        if (!cell) {
            cell = new Cell(const_cast<CellTable*>(this), column, row);
            QAccessible::registerAccessibleInterface(cell);
        }
        return cell;
    }
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    QString columnDescription(int) const override { return {}; }
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return Grid().Columns ? Grid().Columns() : 0; }
    int rowCount() const override { return Grid().Rows ? Grid().Rows() : 0; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent* event) override {
        if (event->modelChangeType() == QAccessibleTableModelChangeEvent::ModelReset) DropCells();
    }

    // Sends the events for what changed since the last call: the grid's new
    // size, or the cells whose names now differ.
    void Announce() {
        const int columns = heardColumns_;
        const std::vector<QString> before = heard_;
        Remember();
        if (columns != heardColumns_ || before.size() != heard_.size()) {
            QAccessibleTableModelChangeEvent reset(this,
                                                   QAccessibleTableModelChangeEvent::ModelReset);
            QAccessible::updateAccessibility(&reset);
            // What the bus hears of it: the table has new children.
            for (int i = 0; i < childCount(); ++i) {
                QAccessibleEvent created(child(i), QAccessible::ObjectCreated);
                QAccessible::updateAccessibility(&created);
            }
            return;
        }
        for (std::size_t i = 0; i < heard_.size(); ++i) {
            if (heard_[i] == before[i]) continue;
            QAccessibleEvent event(child(static_cast<int>(i)), QAccessible::NameChanged);
            QAccessible::updateAccessibility(&event);
        }
    }

private:
    // What each cell reads as now, row by row, from the grid itself.
    void Remember() {
        const int columns = columnCount();
        heardColumns_ = columns;
        heard_.clear();
        for (int i = 0; i < childCount(); ++i)
            heard_.push_back(ToQString(Grid().CellName(i % columns, i / columns)));
    }
    void DropCells() const {
        for (Cell* cell : cells_)
            if (cell) QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(cell));
        cells_.clear();
    }

    mutable std::vector<Cell*> cells_;
    std::vector<QString> heard_;
    int heardColumns_ = 0;
};

bool Cell::isValid() const { return column_ < table_->columnCount() && row_ < table_->rowCount(); }

QAccessibleInterface* Cell::parent() const { return table_; }

QAccessibleInterface* Cell::table() const { return table_; }

QString Cell::text(QAccessible::Text t) const {
    if (t != QAccessible::Name || !isValid()) return {};
    return ToQString(table_->Grid().CellName(column_, row_));
}

QRect Cell::rect() const {
    const int w = table_->CellWidth();
    const int h = table_->CellHeight();
    return QRect(table_->Image()->mapToGlobal(QPoint(column_ * w, row_ * h)), QSize(w, h));
}

QAccessible::State Cell::state() const {
    QAccessible::State state;
    state.invalid = !isValid();
    state.invisible = !table_->Image()->isVisible();
    return state;
}

void* Cell::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TableCellInterface)
        return static_cast<QAccessibleTableCellInterface*>(this);
    if (type == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
}

void Cell::doAction(const QString& name) {
    if (name != pressAction() || !isValid() || BlockedByModal(table_->Image())) return;
    const QPoint centre(column_ * table_->CellWidth() + table_->CellWidth() / 2,
                        row_ * table_->CellHeight() + table_->CellHeight() / 2);
    // Queued, not sent: a press may open the modal message box, and the
    // caller on the bus waits for this call to return. Given to the picture
    // itself, the press passes by Qt's modal blocking, so the check is made
    // again when it arrives: an earlier press may have opened the box since.
    QPointer<TImage> image = table_->Image();
    QMetaObject::invokeMethod(
        image,
        [image, centre] {
            if (!image || BlockedByModal(image)) return;
            const QPointF global = image->mapToGlobal(QPointF(centre));
            QMouseEvent press(QEvent::MouseButtonPress, QPointF(centre), global, Qt::LeftButton,
                              Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(image, &press);
            if (!image) return;
            QMouseEvent release(QEvent::MouseButtonRelease, QPointF(centre),
                                image->mapToGlobal(QPointF(centre)), Qt::LeftButton, Qt::NoButton,
                                Qt::NoModifier);
            QCoreApplication::sendEvent(image, &release);
        },
        Qt::QueuedConnection);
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
                if (button && !BlockedByModal(button)) button->click();
            },
            Qt::QueuedConnection);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
};

}  // namespace

// A spin field as one spin button: its value is what its text reads as, and
// whatever sets the value or the text through it is typed into the field, so
// that the field's own rules for keys apply.
class AccessibleSpinEdit : public QAccessibleWidget,
                           public QAccessibleValueInterface,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface {
public:
    explicit AccessibleSpinEdit(TSpinEdit* field) : QAccessibleWidget(field, QAccessible::SpinBox) {
        // Whatever changed the text, a screen reader hears the new value.
        QObject::connect(Editor(), &QLineEdit::textChanged, field, [field] {
            if (!QAccessible::isActive()) return;
            QAccessibleValueChangeEvent event(field, field->Value());
            QAccessible::updateAccessibility(&event);
        });
    }

    TSpinEdit* Field() const { return static_cast<TSpinEdit*>(widget()); }
    QLineEdit* Editor() const { return Field()->edit_; }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return Editor()->text();
        return QAccessibleWidget::text(t);
    }
    // The text field alone, which holds the keyboard focus; the arrows are
    // the value's steps.
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 ? QAccessible::queryAccessibleInterface(Editor()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && child->object() == Editor() ? 0 : -1;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        switch (type) {
            case QAccessible::ValueInterface:
                return static_cast<QAccessibleValueInterface*>(this);
            case QAccessible::TextInterface:
                return static_cast<QAccessibleTextInterface*>(this);
            case QAccessible::EditableTextInterface:
                return static_cast<QAccessibleEditableTextInterface*>(this);
            default:
                return QAccessibleWidget::interface_cast(type);
        }
    }

    QVariant currentValue() const override { return Field()->Value(); }
    void setCurrentValue(const QVariant& value) override {
        if (Blocked()) return;
        const QString text =
            value.typeId() == QMetaType::Double && value.toDouble() != std::trunc(value.toDouble())
                ? value.toString()
                : QString::number(value.toLongLong());
        replaceText(0, characterCount(), text);
    }
    QVariant maximumValue() const override { return Field()->max_; }
    QVariant minimumValue() const override { return Field()->min_; }
    QVariant minimumStepSize() const override { return Field()->increment_; }

    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        if (index != 0 || !Editor()->hasSelectedText()) return;
        *start = Editor()->selectionStart();
        *end = Editor()->selectionEnd();
    }
    int selectionCount() const override { return Editor()->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int) override {
        if (!Blocked()) Editor()->deselect();
    }
    void setSelection(int, int start, int end) override {
        if (!Blocked()) Editor()->setSelection(start, end - start);
    }
    int cursorPosition() const override { return Editor()->cursorPosition(); }
    void setCursorPosition(int position) override {
        if (!Blocked()) Editor()->setCursorPosition(position);
    }
    QString text(int start, int end) const override {
        return Editor()->text().mid(start, end - start);
    }
    int characterCount() const override { return static_cast<int>(Editor()->text().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint& point) const override {
        return Editor()->cursorPositionAt(Editor()->mapFromGlobal(point));
    }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        return {};
    }

    void deleteText(int start, int end) override {
        if (Blocked()) return;
        Select(start, end);
        if (Editor()->hasSelectedText()) Editor()->del();
    }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    // As a person would: select the part, then type the new text key by key,
    // each through the field's rule for a typed key.
    void replaceText(int start, int end, const QString& text) override {
        if (Blocked()) return;
        if (text.isEmpty()) return deleteText(start, end);
        Select(start, end);
        for (const QChar c : text) {
            if (Field()->TakesText(c))
                Editor()->insert(c);
            else
                MessageBeep();
        }
    }

    void doAction(const QString& name) override {
        if (!Blocked()) QAccessibleWidget::doAction(name);
    }

private:
    bool Blocked() const { return BlockedByModal(Field()); }
    void Select(int start, int end) {
        const int size = characterCount();
        start = std::clamp(start, 0, size);
        end = std::clamp(end, start, size);
        Editor()->setSelection(start, end - start);
        if (start == end) Editor()->setCursorPosition(start);
    }
};

namespace {

// The field's inner text box, which holds the keyboard focus, reads and edits
// through the field, never around its rules.
class SpinEditor : public QAccessibleWidget,
                   public QAccessibleTextInterface,
                   public QAccessibleEditableTextInterface {
public:
    explicit SpinEditor(QLineEdit* editor) : QAccessibleWidget(editor, QAccessible::EditableText) {}

    // Named by the field's label, as the field is.
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value || t == QAccessible::Name) return Field()->text(t);
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = true;
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    void selection(int index, int* start, int* end) const override {
        Text()->selection(index, start, end);
    }
    int selectionCount() const override { return Text()->selectionCount(); }
    void addSelection(int start, int end) override { Text()->addSelection(start, end); }
    void removeSelection(int index) override { Text()->removeSelection(index); }
    void setSelection(int index, int start, int end) override {
        Text()->setSelection(index, start, end);
    }
    int cursorPosition() const override { return Text()->cursorPosition(); }
    void setCursorPosition(int position) override { Text()->setCursorPosition(position); }
    QString text(int start, int end) const override { return Text()->text(start, end); }
    int characterCount() const override { return Text()->characterCount(); }
    QRect characterRect(int offset) const override { return Text()->characterRect(offset); }
    int offsetAtPoint(const QPoint& point) const override { return Text()->offsetAtPoint(point); }
    void scrollToSubstring(int start, int end) override { Text()->scrollToSubstring(start, end); }
    QString attributes(int offset, int* start, int* end) const override {
        return Text()->attributes(offset, start, end);
    }
    void deleteText(int start, int end) override { Edit()->deleteText(start, end); }
    void insertText(int offset, const QString& text) override { Edit()->insertText(offset, text); }
    void replaceText(int start, int end, const QString& text) override {
        Edit()->replaceText(start, end, text);
    }
    void doAction(const QString& name) override {
        if (!BlockedByModal(widget())) QAccessibleWidget::doAction(name);
    }

private:
    QAccessibleInterface* Field() const {
        return QAccessible::queryAccessibleInterface(widget()->parentWidget());
    }
    QAccessibleTextInterface* Text() const { return Field()->textInterface(); }
    QAccessibleEditableTextInterface* Edit() const { return Field()->editableTextInterface(); }
};

// Classes of the toolkit without a meta-object of their own reach the factory
// as what Qt knows them by, so they are told apart here.
QAccessibleInterface* Describe(const QString& key, QObject* object) {
    if (key == QStringLiteral("QWidget")) {
        if (auto* image = dynamic_cast<TImage*>(object); image && image->Cells.CellName)
            return new CellTable(image);
        if (auto* field = dynamic_cast<TSpinEdit*>(object)) return new AccessibleSpinEdit(field);
        if (auto* form = dynamic_cast<TForm*>(object))
            return new QAccessibleWidget(form, QAccessible::Window);
    }
    if (key == QStringLiteral("QPushButton") || key == QStringLiteral("QCheckBox"))
        if (dynamic_cast<TButton*>(object) || dynamic_cast<TCheckBox*>(object))
            return new AccessibleButton(static_cast<QAbstractButton*>(object));
    if (key == QStringLiteral("QLineEdit") && dynamic_cast<TSpinEdit*>(object->parent()))
        return new SpinEditor(static_cast<QLineEdit*>(object));
    return nullptr;
}

}  // namespace

void InstallAccessibility() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    QAccessible::installFactory(Describe);
}

void AnnounceCellChanges(TImage* image) {
    if (!QAccessible::isActive()) return;
    if (auto* table = dynamic_cast<CellTable*>(QAccessible::queryAccessibleInterface(image)))
        table->Announce();
}

bool BlockedByModal(const QWidget* control) {
    const QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !control) return false;
    const QWidget* window = control->window();
    for (const QWidget* w = window; w; w = w->parentWidget())
        if (w == modal) return false;
    if (modal->windowModality() != Qt::WindowModal) return true;
    // A window-modal box blocks only the windows it stands on.
    for (const QWidget* w = modal->parentWidget(); w; w = w->parentWidget())
        if (w->window() == window) return true;
    return false;
}
