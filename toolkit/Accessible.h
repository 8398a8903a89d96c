#pragma once

// How the controls show themselves to assistive technology (a screen reader,
// on Linux through the AT-SPI bus). Internal to the toolkit.

#include <QPoint>
#include <QRect>

class QString;
class QWidget;
class TImage;

// Makes Qt describe the window, the picture of cells and the spin fields by
// the interfaces below. Once, before the first window is created.
void InstallAccessibility();

// Whether a modal window that the control is not part of is open, so that the
// mouse and the keys cannot reach the control. What comes through the bus is
// refused exactly then, as the mouse and the keys are.
bool BlockedByModal(const QWidget* control);

// Where a rectangle of the control, in its own coordinates, is shown, in the
// screen's own pixels. Qt 6.4's bridge hands the interfaces' rectangles to the
// bus as they are, in pixels of the scaled desktop, while on X11 the bus and a
// screen reader's clicks count the screen's pixels.
QRect ScreenPixels(const QWidget* control, const QRect& inControl);
// The point of the control under a point given in the screen's own pixels.
QPoint FromScreenPixels(const QWidget* control, const QPoint& onScreen);
