#pragma once

// What the toolkit asks of the window system beyond Qt: X11 properties that
// Qt does not set or read, and the name a Wayland desktop knows the program by.

#include <QSize>
#include <optional>

class QString;
class QWidget;

// Qt gives X11 the icon name only as _NET_WM_ICON_NAME; window managers and
// task bars that follow the older convention read WM_ICON_NAME, in Latin-1.
void SetX11IconName(QWidget* window, const QString& name);

// The frame's width and height in the screen's own pixels, as the window
// manager gives them on X11; nothing elsewhere or before it has framed the
// window.
std::optional<QSize> X11FrameSize(QWidget* window);

// A Wayland desktop finds the program's entry, and with it the icon, by this
// name, as X11 does by the window class.
void SetDesktopEntryName(const QString& name);
