#pragma once

// A window for assistive technology, and what it says. Internal to the
// toolkit.

#include "AboveTheControls.h"

class QAccessibleInterface;
class TForm;

QAccessibleInterface* DescribeWindow(TForm* window);
