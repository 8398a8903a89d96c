#pragma once

// The number field for assistive technology: the field as a spin button and
// its inner text box, which holds the focus. Internal to the toolkit.

#include "AboveTheControls.h"

class QAccessibleInterface;
class QLineEdit;
class TSpinEdit;

QAccessibleInterface* DescribeSpinEdit(TSpinEdit* field);
// The text box inside a number field.
QAccessibleInterface* DescribeSpinEditor(QLineEdit* editor);
