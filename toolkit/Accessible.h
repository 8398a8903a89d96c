#pragma once

// How the controls show themselves to assistive technology (a screen reader,
// on Linux through the AT-SPI bus). Internal to the toolkit.

class QWidget;
class TImage;

// Makes Qt describe the window, the picture of cells and the spin fields by
// the interfaces below. Once, before the first window is created.
void InstallAccessibility();

// Tells a listening screen reader which cells of the picture now read
// otherwise, and of a grid of another size. Nothing when nobody listens.
void AnnounceCellChanges(TImage* image);

// Whether a modal window that the control is not part of is open, so that the
// mouse and the keys cannot reach the control. What comes through the bus is
// refused exactly then, as the mouse and the keys are.
bool BlockedByModal(const QWidget* control);
