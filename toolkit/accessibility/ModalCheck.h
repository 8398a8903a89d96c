#pragma once

#include "AboveTheControls.h"

class QWidget;

// Whether a modal window that the control is not part of is open, so that the
// mouse and the keys cannot reach the control. What comes through the
// accessibility bus is refused exactly then, as the mouse and the keys are.
bool BlockedByModal(const QWidget* control);
