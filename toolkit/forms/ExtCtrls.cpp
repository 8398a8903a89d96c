#include "ExtCtrls.h"

#include <QAccessible>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <cmath>

TImage::TImage(QWidget* owner, const TDesign& design) : QWidget(owner) {
    ApplyDesign(design);
    setFocusPolicy(Qt::NoFocus);  // a press on the picture leaves the focus where it is
    setAttribute(Qt::WA_OpaquePaintEvent);
}

TImage::~TImage() = default;

TCanvas* TImage::Canvas() {
    if (!canvas_) {
        canvas_ = std::make_unique<TCanvas>(width(), height());
        canvas_->OnChange = [this] { CanvasChanged(); };
    }
    return canvas_.get();
}

void TImage::CanvasChanged() {
    shownStale_ = true;
    update();
    TellSoon();
}

void TImage::TellSoon() {
    // A drawing is many strokes; a listener hears of the cells once the
    // handler that drew them is done, before whatever the window says then.
    if (!Cells.CellName || !QAccessible::isActive() || tellPending_) return;
    tellPending_ = true;
    QTimer::singleShot(0, this, [this] {
        tellPending_ = false;
        if (!QAccessible::isActive()) return;
        // Described now if nobody has asked yet, so that the cells are heard
        // of as they read from now on.
        QAccessible::queryAccessibleInterface(this);
        emit CellsChanged();
    });
}

void TImage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!canvas_) {
        painter.fillRect(rect(), palette().color(QPalette::Window));
        return;
    }
    const qreal ratio = devicePixelRatioF();
    if (ratio == 1.0) {
        // One bitmap pixel to one screen pixel: the bitmap itself.
        const QImage image(reinterpret_cast<const uchar*>(canvas_->Bits()), canvas_->Width(),
                           canvas_->Height(), canvas_->Width() * 4, QImage::Format_RGB32);
        painter.drawImage(QPoint(0, 0), image);
        return;
    }
    // An enlarged bitmap would show every curve's edge in steps of the
    // ratio: the strokes are drawn again for the screen's pixels, once per
    // change of the picture or of the ratio.
    if (shownStale_ || shown_.devicePixelRatio() != ratio) {
        const QSize size(qRound(canvas_->Width() * ratio), qRound(canvas_->Height() * ratio));
        if (shown_.size() != size) shown_ = QImage(size, QImage::Format_RGB32);
        canvas_->DrawScaled(ratio, reinterpret_cast<std::uint32_t*>(shown_.bits()), size.width(),
                            size.height());
        shown_.setDevicePixelRatio(ratio);
        shownStale_ = false;
    }
    // At a fractional ratio the control may start between two screen pixels;
    // the picture starts on the nearer one, so that each of its pixels is one
    // screen pixel and none is blended with its neighbour.
    const QPointF at = painter.deviceTransform().map(QPointF(0, 0));
    painter.translate(QPointF(std::round(at.x()) - at.x(), std::round(at.y()) - at.y()) / ratio);
    painter.drawImage(QPointF(0, 0), shown_);
}

bool TImage::event(QEvent* event) {
    // Moved to a screen of another ratio: drawn afresh for it.
    if (event->type() == QEvent::ScreenChangeInternal) update();
    return QWidget::event(event);
}

// Qt rounds the control's position of a press to whole pixels of the
// control, which at a fractional scale may be the neighbour; the press's
// place on the screen is exact.
void TImage::mousePressEvent(QMouseEvent* event) {
    Press(event, 0, mapTo(window(), mapFromGlobal(event->globalPosition())));
}

// The second press of a double click is a press of its own.
void TImage::mouseDoubleClickEvent(QMouseEvent* event) {
    Press(event, ssDouble, mapTo(window(), mapFromGlobal(event->globalPosition())));
}

void TImage::Press(QMouseEvent* event, TShiftState extra, QPointF inWindow) {
    TMouseButton button = mbLeft;
    if (event->button() == Qt::RightButton) button = mbRight;
    if (event->button() == Qt::MiddleButton) button = mbMiddle;
    TShiftState shift = extra;
    const auto mods = event->modifiers();
    if (mods & Qt::ShiftModifier) shift |= ssShift;
    if (mods & Qt::AltModifier) shift |= ssAlt;
    if (mods & Qt::ControlModifier) shift |= ssCtrl;
    const Qt::MouseButtons held = event->buttons();
    if (held & Qt::LeftButton) shift |= ssLeft;
    if (held & Qt::RightButton) shift |= ssRight;
    if (held & Qt::MiddleButton) shift |= ssMiddle;
    // The bitmap pixel under the middle of the screen pixel pressed, as the
    // picture is painted: from its corner on the screen pixel nearest to the
    // control's own corner.
    const qreal ratio = devicePixelRatioF();
    const QPointF pressed = inWindow * ratio;
    const QPointF corner = QPointF(mapTo(window(), QPoint(0, 0))) * ratio;
    auto under = [ratio](double screen, double start) {
        return static_cast<int>(std::floor((std::round(screen) - std::round(start) + 0.5) / ratio));
    };
    const QPoint at(under(pressed.x(), corner.x()), under(pressed.y(), corner.y()));
    event->accept();
    // A listener hears what a press changed against the cells before it, also
    // when it has not read them since it started listening: they are
    // described before the handler runs.
    if (Cells.CellName && QAccessible::isActive()) QAccessible::queryAccessibleInterface(this);
    if (OnMouseDown) OnMouseDown(this, button, shift, at.x(), at.y());
}
