#pragma once

// What the toolkit asks of the window system beyond Qt: X11 properties that
// Qt does not set or read, and the name a Wayland desktop knows the program by.

#include <QByteArray>
#include <QMargins>
#include <QSize>
#include <QStringList>
#include <optional>

class QString;
class QWidget;

// Qt gives X11 the icon name only as _NET_WM_ICON_NAME; window managers and
// task bars that follow the older convention read WM_ICON_NAME, in Latin-1.
void SetX11IconName(QWidget* window, const QString& name);

// A locale whose character set is UTF-8 for the one given (LC_CTYPE's name): the same language's,
// as "zh_TW.UTF-8" for "zh_TW.Big5" or "de_DE@euro".
QByteArray Utf8VariantOf(const QByteArray& locale);

// Makes LC_CTYPE's character set UTF-8 when the caller's locale has another, such as the C locale
// of a machine with no locale set: Xlib writes the window's legacy title (WM_NAME, which window
// managers and xdotool read) in that set, and in ASCII "黑白棋" becomes Latin-1 nonsense. Qt 6.5
// and later switch the same way themselves, Qt 6.4 does not. The caller's language and formats
// stay.
void TakeUtf8Characters();

// The frame's width and height in the screen's own pixels, as the window
// manager gives them on X11; nothing elsewhere or before it has framed the
// window.
std::optional<QSize> X11FrameSize(QWidget* window);

// A Wayland desktop finds the program's entry, and with it the icon, by this
// name, as X11 does by the window class.
void SetDesktopEntryName(const QString& name);

// What picks the platform the program starts on: the user's own choice, the
// displays at hand, the desktop, and whether this Qt can draw that desktop's
// own title bar on Wayland.
struct DesktopSession {
    QByteArray chosenPlatform;  // QT_QPA_PLATFORM
    QByteArray waylandDisplay;  // WAYLAND_DISPLAY
    QByteArray x11Display;      // DISPLAY
    QByteArray currentDesktop;  // XDG_CURRENT_DESKTOP, such as "ubuntu:GNOME"
    bool hasDesktopDecoration = false;
    QByteArray chosenDecoration = {};  // QT_WAYLAND_DECORATION
};

// The platform Qt is to start on, or nothing to leave the choice to Qt. A
// GNOME Wayland session draws no title bars for its clients; a Qt without
// GNOME's own (Adwaita) decoration would draw its generic one there, so the
// program goes through the session's X server, which GNOME frames as every
// X11 program.
QByteArray PlatformFor(const DesktopSession& session);

// Whether Qt draws GNOME's own decoration on Wayland, as Qt 6.8 chooses it:
// the user's choice, or on GNOME whenever it has one.
bool TakesAdwaitaDecoration(const DesktopSession& session);

// The shadow that Qt's Adwaita decoration draws around a Wayland window: part
// of the frame margins Qt gives, but not of the window the desktop shows and
// sizes; none elsewhere.
QMargins DecorationShadow(QWidget* window);

// This process's session: its environment, and Qt's decoration plugins in the
// plugin folders given.
DesktopSession ThisDesktopSession(const QStringList& pluginFolders);

// The folders Qt loads its plugins from: QT_PLUGIN_PATH's, then its own.
QStringList QtPluginFolders();
