#include "CellTable.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QStringList>
#include <algorithm>
#include <utility>
#include <vector>

#include "ExtCtrls.h"
#include "ModalCheck.h"
#include "ScreenPixels.h"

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

// What the table answers for a row and column off the grid: no cell, yet
// something to ask. Qt's bridge asks the table for a cell and uses the answer
// unchecked for some of its calls (a cell's extents, whether it is selected),
// so an answer of none would crash the program; this one is invalid, which
// the bridge reports as nothing, spans nothing and is never selected.
class NoCell : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    explicit NoCell(QAccessibleInterface* table) : table_(table) {}

    bool isValid() const override { return false; }
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return table_; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text) const override { return {}; }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.invalid = true;
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface*>(this);
        if (type == QAccessible::TableInterface) return table_->interface_cast(type);
        return nullptr;
    }

    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return -1; }
    int rowIndex() const override { return -1; }
    int columnExtent() const override { return 0; }
    int rowExtent() const override { return 0; }
    QAccessibleInterface* table() const override { return table_; }

private:
    QAccessibleInterface* table_;
};

// The picture as a table of its cells, row by row. The cells are kept by
// their identifiers in Qt's cache, as Qt's own item views keep theirs.
class CellTable : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit CellTable(TImage* image) : QAccessibleWidget(image, QAccessible::Table) {
        Remember();
        changed_ = QObject::connect(image, &TImage::CellsChanged, image, [this] { Tell(); });
    }
    ~CellTable() override {
        QObject::disconnect(changed_);
        DropCells();
        if (noCell_) QAccessible::deleteAccessibleInterface(noCell_);
    }

    TImage* Image() const { return static_cast<TImage*>(widget()); }
    const TCellGrid& Grid() const { return Image()->Cells; }
    // The square of cell (column, row) in the picture, as the picture's own
    // presses map pixels to cells.
    QRect Square(int column, int row) const {
        const int w = CellWidth(), h = CellHeight();
        return QRect(column * w, row * h, w, h);
    }
    // Between the picture and the screen: the one place where the table and
    // its cells meet screen coordinates.
    QRect ToScreen(const QRect& inPicture) const { return ScreenPixels(Image(), inPicture); }
    QPoint FromScreen(const QPoint& onScreen) const { return FromScreenPixels(Image(), onScreen); }

    QRect rect() const override { return ToScreen(Image()->rect()); }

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
        if (!child || !child->isValid() || child->parent() != this) return -1;
        const QAccessibleTableCellInterface* cell =
            const_cast<QAccessibleInterface*>(child)->tableCellInterface();
        if (!cell) return -1;
        return cell->rowIndex() * columnCount() + cell->columnIndex();
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const QPoint at = FromScreen(QPoint(x, y));
        if (CellWidth() == 0 || CellHeight() == 0 || at.x() < 0 || at.y() < 0) return nullptr;
        const int row = at.y() / CellHeight(), column = at.x() / CellWidth();
        if (row >= rowCount() || column >= columnCount()) return nullptr;
        return cellAt(row, column);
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
        if (row < 0 || column < 0 || row >= rowCount() || column >= columns) return NoCellHere();
        // Cells made for a grid of another size are gone, whether or not a
        // listener was told of the change.
        if (cells_.size() != static_cast<std::size_t>(childCount())) {
            DropCells();
            cells_.assign(static_cast<std::size_t>(childCount()), 0);
        }
        QAccessible::Id& id = cells_[static_cast<std::size_t>(row * columns + column)];
        if (QAccessibleInterface* cell = id ? QAccessible::accessibleInterface(id) : nullptr)
            return cell;
        id = QAccessible::registerAccessibleInterface(
            new Cell(const_cast<CellTable*>(this), column, row));
        return QAccessible::accessibleInterface(id);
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

    // Tells the bus what changed since the last time: the cells whose names
    // now differ, or that the grid is of another size.
    void Tell() {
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
    // Cell sizes as the picture's own presses map pixels to cells.
    int CellWidth() const { return Image()->width() / std::max(columnCount(), 1); }
    int CellHeight() const { return Image()->height() / std::max(rowCount(), 1); }
    // What each cell reads as now, row by row, from the grid itself.
    void Remember() {
        const int columns = columnCount();
        heardColumns_ = columns;
        heard_.clear();
        for (int i = 0; i < childCount(); ++i)
            heard_.push_back(ToQString(Grid().CellName(i % columns, i / columns)));
    }
    QAccessibleInterface* NoCellHere() const {
        if (QAccessibleInterface* none =
                noCell_ ? QAccessible::accessibleInterface(noCell_) : nullptr)
            return none;
        noCell_ =
            QAccessible::registerAccessibleInterface(new NoCell(const_cast<CellTable*>(this)));
        return QAccessible::accessibleInterface(noCell_);
    }
    void DropCells() const {
        for (const QAccessible::Id id : cells_)
            if (id) QAccessible::deleteAccessibleInterface(id);
        cells_.clear();
    }

    mutable std::vector<QAccessible::Id> cells_;
    mutable QAccessible::Id noCell_ = 0;
    std::vector<QString> heard_;
    int heardColumns_ = 0;
    QMetaObject::Connection changed_;
};

bool Cell::isValid() const { return column_ < table_->columnCount() && row_ < table_->rowCount(); }

QAccessibleInterface* Cell::parent() const { return table_; }

QAccessibleInterface* Cell::table() const { return table_; }

QString Cell::text(QAccessible::Text t) const {
    if (t != QAccessible::Name || !isValid()) return {};
    return ToQString(table_->Grid().CellName(column_, row_));
}

QRect Cell::rect() const { return table_->ToScreen(table_->Square(column_, row_)); }

QAccessible::State Cell::state() const {
    QAccessible::State state;
    state.invalid = !isValid();
    state.invisible = !table_->Image()->isVisible();
    return state;
}

void* Cell::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TableCellInterface)
        return static_cast<QAccessibleTableCellInterface*>(this);
    // Qt's bridge takes the table calls on a cell to the cell's table
    // interface without asking whether it has one: it is its table's.
    if (type == QAccessible::TableInterface) return table_->interface_cast(type);
    if (type == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
}

void Cell::doAction(const QString& name) {
    if (name != pressAction() || !isValid() || BlockedByModal(table_->Image())) return;
    const QRect square = table_->Square(column_, row_);
    const QPoint centre = square.topLeft() + QPoint(square.width() / 2, square.height() / 2);
    // Queued, not sent: a press may open the modal message box, and the
    // caller on the bus waits for this call to return. Given to the picture
    // itself, the press passes by Qt's modal blocking, so the check is made
    // again when it arrives: an earlier press may have opened the box since.
    QPointer<TImage> image = table_->Image();
    QMetaObject::invokeMethod(
        image,
        [image, centre] {
            if (!image || BlockedByModal(image)) return;
            const QPointF at(centre);
            QMouseEvent press(QEvent::MouseButtonPress, at, image->mapToGlobal(at), Qt::LeftButton,
                              Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(image, &press);
            if (!image) return;
            QMouseEvent release(QEvent::MouseButtonRelease, at, image->mapToGlobal(at),
                                Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(image, &release);
        },
        Qt::QueuedConnection);
}

}  // namespace

QAccessibleInterface* DescribeCellTable(TImage* image) { return new CellTable(image); }
