#pragma once

// What the tests look at inside the toolkit's controls. The controls keep
// their Qt parts to themselves; the tests find them the way Qt's own tools do,
// among the control's children.

#include <QLineEdit>
#include <QToolButton>

#include "Spin.h"

// The line edit that holds a number field's text.
inline QLineEdit* EditorOf(TSpinEdit* field) {
    return field->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
}

// A number field's arrow buttons.
inline QToolButton* ArrowOf(TSpinEdit* field, Qt::ArrowType arrow) {
    for (QToolButton* button :
         field->findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly))
        if (button->arrowType() == arrow) return button;
    return nullptr;
}
inline QToolButton* UpButtonOf(TSpinEdit* field) { return ArrowOf(field, Qt::UpArrow); }
inline QToolButton* DownButtonOf(TSpinEdit* field) { return ArrowOf(field, Qt::DownArrow); }

// How often the program has sounded the system's beep (BeepCount.cpp).
int BeepCount();
