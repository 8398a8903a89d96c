#pragma once

// A label for assistive technology. Internal to the toolkit.

#include "AboveTheControls.h"

class QAccessibleInterface;
class QLabel;

QAccessibleInterface* DescribeLabel(QLabel* label);
