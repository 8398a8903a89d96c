// The one place that knows every description: Qt asks it for each object it
// is to describe, and it hands each of the toolkit's controls to its own.
#include "Factory.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>

#include "AccessibleButton.h"
#include "AccessibleCombo.h"
#include "AccessibleLabel.h"
#include "AccessibleSpin.h"
#include "AccessibleText.h"
#include "AccessibleWindow.h"
#include "CellTable.h"
#include "ExtCtrls.h"
#include "Form.h"
#include "Spin.h"
#include "StdCtrls.h"

namespace {

// Qt asks by each class name of the object, its own first, then its base
// classes'; the toolkit's classes answer to their own.
QAccessibleInterface* Describe(const QString& key, QObject* object) {
    if (key == QStringLiteral("TImage")) {
        if (auto* image = qobject_cast<TImage*>(object); image->Cells.CellName)
            return DescribeCellTable(image);
        return nullptr;
    }
    if (key == QStringLiteral("TSpinEdit"))
        return DescribeSpinEdit(qobject_cast<TSpinEdit*>(object));
    if (key == QStringLiteral("TForm")) return DescribeWindow(qobject_cast<TForm*>(object));
    if (key == QStringLiteral("TButton") || key == QStringLiteral("TCheckBox"))
        return DescribeButton(qobject_cast<QAbstractButton*>(object));
    // The message box's buttons.
    if (key == QStringLiteral("QPushButton") || key == QStringLiteral("QCheckBox"))
        if (qobject_cast<QMessageBox*>(static_cast<QWidget*>(object)->window()))
            return DescribeButton(static_cast<QAbstractButton*>(object));
    if (key == QStringLiteral("TLabel")) return DescribeLabel(qobject_cast<QLabel*>(object));
    if (key == QStringLiteral("TComboBox"))
        return DescribeComboBox(qobject_cast<TComboBox*>(object));
    if (key == QStringLiteral("TEdit")) {
        auto* field = qobject_cast<TEdit*>(object);
        return DescribeLineEdit(field, field);
    }
    if (key == QStringLiteral("QLineEdit")) {
        auto* editor = static_cast<QLineEdit*>(object);
        if (qobject_cast<TSpinEdit*>(object->parent())) return DescribeSpinEditor(editor);
        // A combo box's text box. Qt asks for it while the box makes it,
        // before the box has it as its own.
        if (auto* box = qobject_cast<TComboBox*>(object->parent()))
            return DescribeLineEdit(editor, box);
    }
    // A combo box's drop-down list, of whatever class Qt makes it.
    if (auto* box = ComboBoxOfList(object)) return DescribeComboList(object, box);
    return nullptr;
}

}  // namespace

void InstallAccessibility() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    QAccessible::installFactory(Describe);
}
