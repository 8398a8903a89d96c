#pragma once

// The combo box for assistive technology: the box, its list and its text.
// Internal to the toolkit.

#include "AboveTheControls.h"

class QAccessibleInterface;
class QObject;
class TComboBox;

QAccessibleInterface* DescribeComboBox(TComboBox* box);
// The box whose drop-down list the object is, or none.
TComboBox* ComboBoxOfList(QObject* object);
QAccessibleInterface* DescribeComboList(QObject* list, TComboBox* box);
