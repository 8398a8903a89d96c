#include "ScreenPixels.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace {

// Screen pixels to a pixel of the scaled desktop, as the bus counts them. A
// Wayland client knows no place on the screen, and the bus there gets the
// scaled desktop's figures unchanged.
qreal BusRatio(const QWidget* control) {
    return QGuiApplication::platformName() == QStringLiteral("xcb") ? control->devicePixelRatioF()
                                                                    : 1.0;
}

// Qt scales each screen about its own top-left corner, which keeps its place.
QPointF ScreenCorner(const QWidget* control) {
    const QScreen* screen = control->screen();
    return screen ? QPointF(screen->geometry().topLeft()) : QPointF();
}

// A place in whole pixels. A caller on the bus may name any point, so one far
// off every screen is held within what an int holds rather than cast past it.
int WholePixel(qreal at) {
    constexpr qreal far = 1 << 30;
    return static_cast<int>(std::floor(std::clamp(at, -far, far)));
}

}  // namespace

QRect ScreenPixels(const QWidget* control, const QRect& inControl) {
    const qreal ratio = BusRatio(control);
    const QPointF corner = ScreenCorner(control);
    auto onScreen = [&](const QPointF& at) {
        const QPointF p = (control->mapToGlobal(at) - corner) * ratio + corner;
        return QPoint(WholePixel(p.x() + 0.5), WholePixel(p.y() + 0.5));
    };
    const QPoint topLeft = onScreen(QPointF(inControl.topLeft()));
    const QPoint end =
        onScreen(QPointF(inControl.x() + inControl.width(), inControl.y() + inControl.height()));
    return QRect(topLeft, end - QPoint(1, 1));
}

QPoint FromScreenPixels(const QWidget* control, const QPoint& onScreen) {
    const qreal ratio = BusRatio(control);
    const QPointF corner = ScreenCorner(control);
    const QPointF at = control->mapFromGlobal((QPointF(onScreen) - corner) / ratio + corner);
    return QPoint(WholePixel(at.x()), WholePixel(at.y()));
}
