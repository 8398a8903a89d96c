#include "Forms.h"

#include <QAccessible>
#include <QApplication>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QIcon>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QShowEvent>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include <xcb/xcb.h>

#include "Accessible.h"
#include "ExtCtrls.h"
#include "KeyRelay.h"

namespace {

// Stand-ins for faces that a Linux desktop does not have.
void SubstituteFonts() {
    QFont::insertSubstitutions(
        QStringLiteral("細明體"),
        {QStringLiteral("AR PL UMing TW"), QStringLiteral("AR PL UMing TW MBE"),
         QStringLiteral("AR PL UMing HK"), QStringLiteral("AR PL UMing CN")});
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
}

// The application title of a program file: its name without the folder and
// from the first dot on, every character after the first in lower case.
QString TitleOf(const QString& programFile) {
    QString name = QFileInfo(programFile).fileName();
    name = name.left(name.indexOf(u'.') < 0 ? name.size() : name.indexOf(u'.'));
    if (name.size() > 1) name = name.left(1) + name.mid(1).toLower();
    return name.isEmpty() ? QStringLiteral("reversi") : name;
}

// Qt names the program to the desktop (the window class on X11) after its
// first argument, so that is the application title.
QByteArray qtProgram;
int qtArgc = 1;
char* qtArgv[] = {nullptr, nullptr};

// Qt gives X11 the icon name only as _NET_WM_ICON_NAME; window managers and
// task bars that follow the older convention read WM_ICON_NAME, in Latin-1.
void SetX11IconName(QWidget* window, const QString& name) {
    // Only on the xcb platform: the offscreen one answers to the same
    // interface, with no connection behind it.
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) return;
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection() || !window->windowHandle()) return;
    const QByteArray text = name.toLatin1();
    xcb_change_property(x11->connection(), XCB_PROP_MODE_REPLACE,
                        static_cast<xcb_window_t>(window->winId()), XCB_ATOM_WM_ICON_NAME,
                        XCB_ATOM_STRING, 8, static_cast<std::uint32_t>(text.size()),
                        text.constData());
    xcb_flush(x11->connection());
}

// The frame's width and height in the screen's own pixels, as the window
// manager gives them on X11; nothing elsewhere or before it has framed the
// window.
std::optional<QSize> X11FrameSize(QWidget* window) {
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) return std::nullopt;
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection() || !window->windowHandle()) return std::nullopt;
    xcb_connection_t* c = x11->connection();
    static const char name[] = "_NET_FRAME_EXTENTS";
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, sizeof name - 1, name), nullptr);
    if (!atom) return std::nullopt;
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(c,
                               xcb_get_property(c, 0, static_cast<xcb_window_t>(window->winId()),
                                                atom->atom, XCB_ATOM_CARDINAL, 0, 4),
                               nullptr);
    std::free(atom);
    std::optional<QSize> size;
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply) == 16) {
        const auto* e = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
        size = QSize(static_cast<int>(e[0] + e[1]), static_cast<int>(e[2] + e[3]));
    }
    std::free(reply);
    return size;
}

}  // namespace

// Never destroyed. When the display connection breaks, Qt's platform plugin
// ends the program with exit() from inside the event loop; windows destroyed
// by a static destructor then would outlive Qt's own globals and crash. Run()
// and DestroyForms() destroy them on every other path.
TApplication* Application = new TApplication;

TForm::TForm(const TFormDesign& design)
    : QWidget(nullptr), width_(design.Width), height_(design.Height) {
    setWindowTitle(ToQString(design.Caption));
    // The task bar names the program by the application title; the caption
    // is the window's alone.
    setWindowIconText(ToQString(Application->Title()));
    setFont(ToQFont(design.Font));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ToQColor(design.Color, this));
    palette.setColor(QPalette::WindowText, ToQColor(design.Font.Color, this));
    setPalette(palette);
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
        // Orca 43 does not read a window's new name from the event: the
        // listener of a picture's cells hears of it with the cells.
        for (TImage* image : findChildren<TImage*>()) image->CaptionChanged();
    }
}

void TForm::Announce(const std::string& text) {
    if (!QAccessible::isActive()) return;
    // Described now if nobody has asked yet, so that the description hears it.
    QAccessible::queryAccessibleInterface(this);
    emit Announced(ToQString(text));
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
    // window is shown and does not update frameGeometry() then.
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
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
    return handled;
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

TApplication::TApplication() = default;

TApplication::~TApplication() { DestroyForms(); }

void TApplication::Initialize() {
    if (!QApplication::instance()) {
        // The desktop's own factor, 1.25 or 1.5 as well as 2: the window is the
        // size every other program is, and the board picture is drawn for the
        // screen's pixels whatever the factor.
        QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
            Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
        qtProgram =
            TitleOf(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).toLocal8Bit();
        qtArgv[0] = qtProgram.data();
        qt_ = std::make_unique<TQtApplication>(qtArgc, qtArgv);
    }
    SubstituteFonts();
    InstallAccessibility();
    // A Wayland desktop finds the program's entry, and with it the icon, by
    // this name; like the window class on X11 it is the application title.
    QGuiApplication::setDesktopFileName(ToQString(Title()));
    const QIcon icon(QStringLiteral(":/MAINICON.xpm"));
    if (!icon.isNull()) QApplication::setWindowIcon(icon);
}

void TApplication::Adopt(std::unique_ptr<TForm> form) {
    TForm* raw = form.get();
    forms_.push_back(std::move(form));
    raw->ApplyTabOrder();
    if (raw->OnCreate) raw->OnCreate(raw);
}

void TApplication::Run() {
    int status = 0;
    if (TForm* main = MainForm()) {
        main->show();
        status = QApplication::exec();
    }
    DestroyForms();
    qt_.reset();
    // Qt 6.11 ends the event loop with status 1 when the display connection
    // breaks, where earlier versions call exit(1) at once: either way the
    // program ends with that status, never as a success.
    if (status != 0) std::exit(status);
}

void TApplication::DestroyForms() { forms_.clear(); }

std::string TApplication::Title() const {
    return FromQString(TitleOf(QCoreApplication::applicationFilePath()));
}
