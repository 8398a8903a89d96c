#pragma once

// A button for assistive technology. Internal to the toolkit.

#include "AboveTheControls.h"

class QAbstractButton;
class QAccessibleInterface;

// A push button or a check box of the toolkit, or a message box's button.
QAccessibleInterface* DescribeButton(QAbstractButton* button);
