#include "ExtCtrls.h"

#include <QAccessible>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include "Accessible.h"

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
    update();
    // A drawing is many strokes; a screen reader hears of the cells once the
    // handler that drew them is done.
    if (announcePending_ || !Cells.CellName || !QAccessible::isActive()) return;
    announcePending_ = true;
    QTimer::singleShot(0, this, [this] {
        announcePending_ = false;
        AnnounceCellChanges(this);
    });
}

void TImage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!canvas_) {
        painter.fillRect(rect(), palette().color(QPalette::Window));
        return;
    }
    const QImage image(reinterpret_cast<const uchar*>(canvas_->Bits()), canvas_->Width(),
                       canvas_->Height(), canvas_->Width() * 4, QImage::Format_RGB32);
    // One bitmap pixel to one pixel at 96 dpi; on a scaled screen Qt enlarges it
    // by the whole scale factor, and without smoothing, since none is asked for.
    painter.drawImage(QPoint(0, 0), image);
}

void TImage::mousePressEvent(QMouseEvent* event) { Press(event, 0); }

// The second press of a double click is a press of its own.
void TImage::mouseDoubleClickEvent(QMouseEvent* event) { Press(event, ssDouble); }

void TImage::Press(QMouseEvent* event, TShiftState extra) {
    TMouseButton button = mbLeft;
    if (event->button() == Qt::RightButton) button = mbRight;
    if (event->button() == Qt::MiddleButton) button = mbMiddle;
    TShiftState shift = extra;
    const Qt::KeyboardModifiers mods = event->modifiers();
    if (mods & Qt::ShiftModifier) shift |= ssShift;
    if (mods & Qt::AltModifier) shift |= ssAlt;
    if (mods & Qt::ControlModifier) shift |= ssCtrl;
    const Qt::MouseButtons held = event->buttons();
    if (held & Qt::LeftButton) shift |= ssLeft;
    if (held & Qt::RightButton) shift |= ssRight;
    if (held & Qt::MiddleButton) shift |= ssMiddle;
    const QPoint at = event->position().toPoint();
    event->accept();
    // A screen reader hears what a press changed against the board before it,
    // also when it has not read the board since it started listening.
    if (Cells.CellName && QAccessible::isActive()) NoteCellPress(this, at.x(), at.y());
    if (OnMouseDown) OnMouseDown(this, button, shift, at.x(), at.y());
}
