/*
 * Compares two parent chains, the control's and the modal window's, to decide whether input is
 * blocked.
 */
#include "ModalCheck.h"

#include <QApplication>
#include <QWidget>

bool BlockedByModal(const QWidget* control) {
    const QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !control) return false;
    const QWidget* window = control->window();
    // Climbs past the control's own window, so one opened from the modal window still counts as
    // reachable.
    for (const QWidget* w = window; w; w = w->parentWidget())
        if (w == modal) return false;
    if (modal->windowModality() != Qt::WindowModal) return true;
    // A window-modal box blocks only the windows it stands on.
    for (const QWidget* w = modal->parentWidget(); w; w = w->parentWidget())
        if (w->window() == window) return true;
    return false;
}
