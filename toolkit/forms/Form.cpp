#include "Form.h"

#include <QAccessible>
#include <QApplication>
#include <QFileInfo>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <optional>

#include "ExtCtrls.h"
#include "WindowSystem.h"

QString TitleOf(const QString& programFile) {
    QString name = QFileInfo(programFile).fileName();
    name = name.left(name.indexOf(u'.') < 0 ? name.size() : name.indexOf(u'.'));
    if (name.size() > 1) name = name.left(1) + name.mid(1).toLower();
    return name.isEmpty() ? QStringLiteral("reversi") : name;
}

TForm::TForm(const TFormDesign& design)
    : QWidget(nullptr),
      width_(design.Width),
      height_(design.Height),
      color_(design.Color),
      fontColor_(design.Font.Color) {
    setWindowTitle(ToQString(design.Caption));
    // The task bar names the program by the application title; the caption
    // is the window's alone.
    setWindowIconText(TitleOf(QCoreApplication::applicationFilePath()));
    setFont(ToQFont(design.Font));
    ApplySystemColors();
    setAutoFillBackground(true);
    move(design.Left, design.Top);
    resize(design.Width, design.Height);
}

std::string TForm::Caption() const { return FromQString(windowTitle()); }

void TForm::SetCaption(const std::string& caption) {
    if (windowTitle() == ToQString(caption)) return;
    setWindowTitle(ToQString(caption));
    // A new title alone tells a screen reader nothing: the window's name changed.
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

void TForm::Announce(const std::string& text) {
    // Said once the handler that asks is done, after the controls have told
    // what it changed: a picture asks the same queue to tell its cells as
    // soon as it is drawn on, so a listener hears the cells first.
    QTimer::singleShot(0, this, [this, said = ToQString(text)] {
        // Described now if nobody has asked yet, so that the description hears it.
        if (QAccessible::isActive()) QAccessible::queryAccessibleInterface(this);
        emit Announced(said);
    });
}

void TForm::SetLeft(int left) { move(left, frameGeometry().y()); }

void TForm::SetTop(int top) { move(frameGeometry().x(), top); }

void TForm::ApplyTabOrder() {
    std::vector<TControl*> chain;
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (auto* control = qobject_cast<TControl*>(child); control && control->TabOrder() >= 0)
            chain.push_back(control);
    std::stable_sort(chain.begin(), chain.end(),
                     [](TControl* a, TControl* b) { return a->TabOrder() < b->TabOrder(); });
    for (std::size_t i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1]->Widget(), chain[i]->Widget());
}

void TForm::FocusFirstControl() {
    if (focusWidget()) return;
    TControl* first = nullptr;
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (auto* control = qobject_cast<TControl*>(child); control && control->TabOrder() >= 0)
            if (!first || control->TabOrder() < first->TabOrder()) first = control;
    if (first) first->Widget()->setFocus(Qt::TabFocusReason);
}

void TForm::mousePressEvent(QMouseEvent* event) {
    if (!PassToPicture(event)) QWidget::mousePressEvent(event);
}

void TForm::mouseDoubleClickEvent(QMouseEvent* event) {
    if (!PassToPicture(event)) QWidget::mouseDoubleClickEvent(event);
}

// At a fractional ratio, Qt 6.8 and later give a press on the last screen
// pixel of a picture, which lies in the picture's last fractional pixel, to
// the window, and round its place on the screen. The picture shows that
// screen pixel, so the press is its own, at its place in the window. A press
// while another button is held belongs to the window that the first press
// went to, as Qt gives it.
bool TForm::PassToPicture(QMouseEvent* event) {
    if (event->buttons() != event->button()) return false;
    const QPointF at = event->position();
    const QPoint pixel(static_cast<int>(std::floor(at.x())), static_cast<int>(std::floor(at.y())));
    auto* picture = qobject_cast<TImage*>(childAt(pixel));
    if (!picture) return false;
    event->accept();
    const TShiftState extra =
        event->type() == QEvent::MouseButtonDblClick ? TShiftState{ssDouble} : TShiftState{0};
    picture->Press(event, extra, at);
    return true;
}

void TForm::FitOuterSize() {
    // On a scaled desktop Qt gives the frame in whole pixels of the scaled
    // desktop, rounded; the window manager's own figures fit the outer size
    // to the design's scaled within a pixel of the screen.
    const qreal ratio = devicePixelRatioF();
    if (ratio != 1.0) {
        if (const std::optional<QSize> frame = X11FrameSize(this)) {
            const QSize client(
                std::max(qRound((qRound(width_ * ratio) - frame->width()) / ratio), 1),
                std::max(qRound((qRound(height_ * ratio) - frame->height()) / ratio), 1));
            if (size() != client) resize(client);
            return;
        }
    }
    // The window's own margins: Qt 6.11 on Wayland learns them after the
    // window is shown and does not update frameGeometry() then. A shadow
    // around the frame is no part of the window the desktop shows.
    const QMargins frame =
        windowHandle() ? windowHandle()->frameMargins() - DecorationShadow(this) : QMargins();
    const QSize client(std::max(width_ - frame.left() - frame.right(), 1),
                       std::max(height_ - frame.top() - frame.bottom(), 1));
    if (size() != client) resize(client);
}

void TForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    SetX11IconName(this, windowIconText());
    FitOuterSize();
    KeepLogicalSize();
    FocusFirstControl();
}

// The window system tells the frame's size once it has framed the window:
// on X11 with the move that places it, on Wayland by the first update of the
// framed window (Qt 6.11 moves nothing then). The outer size is fitted to it
// that once; from then on the size is the user's and the window manager's,
// maximised or resized by hand.
void TForm::FitToFrameOnce() {
    if (!isVisible() || frameFitted_ || !windowHandle() || windowHandle()->frameMargins().isNull())
        return;
    frameFitted_ = true;
    FitOuterSize();
}

void TForm::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    FitToFrameOnce();
}

void TForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    KeepLogicalSize();
}

bool TForm::event(QEvent* event) {
    if (event->type() == QEvent::UpdateRequest) FitToFrameOnce();
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::ScreenChangeInternal) KeepLogicalSize();
    // A new application palette reaches the windows alone, so the window
    // takes its controls' colours again too.
    if (IsSystemColorChange(event)) {
        ApplySystemColors();
        for (QWidget* child : findChildren<QWidget*>())
            if (auto* control = qobject_cast<TControl*>(child)) control->ApplySystemColors();
    }
    // A palette set on the window from outside, as on each control.
    if (event->type() == QEvent::PaletteChange) ApplySystemColors();
    return handled;
}

void TForm::ApplySystemColors() {
    SetRoleColors(this, {{QPalette::Window, color_}, {QPalette::WindowText, fontColor_}});
}

// Qt on X11 keeps a window's size in the screen's pixels when it moves to a
// screen of another ratio, so at twice the ratio only a quarter of it would
// show. The window keeps its size in device-independent pixels instead, as
// every size in it is laid out in them. The new size in the old screen's
// pixels comes after the change of screen on Qt 6.4 and before the window's
// own ratio changes on Qt 6.8, so the ratio is the screen's, and the size is
// set once both are in.
void TForm::KeepLogicalSize() {
    if (!isVisible() || restoring_) return;
    const auto screenRatio = [this] {
        return screen() ? screen()->devicePixelRatio() : devicePixelRatioF();
    };
    const qreal ratio = screenRatio();
    if (ratio_ != 0 && ratio != ratio_) {
        ratio_ = ratio;
        restoring_ = true;
        QMetaObject::invokeMethod(
            this,
            [this, screenRatio] {
                restoring_ = false;
                ratio_ = screenRatio();
                if (!isMaximized() && !isFullScreen() && size() != logicalSize_)
                    resize(logicalSize_);
            },
            Qt::QueuedConnection);
        return;
    }
    ratio_ = ratio;
    logicalSize_ = size();
}
