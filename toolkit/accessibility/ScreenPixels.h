#pragma once

#include "AboveTheControls.h"

// Where a control is shown, in the screen's own pixels. Qt's bridge (6.4, 6.8
// and 6.11 alike) hands the interfaces' rectangles to the bus as they are, in
// pixels of the scaled desktop, while on X11 the bus and a screen reader's
// clicks count the screen's pixels.

#include <QPoint>
#include <QRect>

class QWidget;

// Where a rectangle of the control, in its own coordinates, is shown.
QRect ScreenPixels(const QWidget* control, const QRect& inControl);
// The point of the control under a point given in the screen's own pixels.
QPoint FromScreenPixels(const QWidget* control, const QPoint& onScreen);
