/*
 * Talks to the X server and reads the environment where Qt's own interface does not reach. The X11
 * functions get their connection from one helper and do nothing, or return an empty result, when
 * it has none. The decoration functions split facts from decisions: ThisDesktopSession gathers
 * environment variables and plugin files into a DesktopSession, from which PlatformFor and
 * TakesAdwaitaDecoration decide without looking anything up. DecorationShadow joins the two for a
 * live window.
 */
#include "WindowSystem.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QString>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <langinfo.h>

#include <xcb/xcb.h>

namespace {

// Only on the xcb platform: the offscreen one answers to the same interface,
// with no connection behind it.
xcb_connection_t* X11Connection(QWidget* window) {
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) return nullptr;
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    // A widget has no window handle until its native window exists, so the callers have no effect
    // before then. The check also keeps their winId() from creating that window early.
    if (!x11 || !x11->connection() || !window->windowHandle()) return nullptr;
    return x11->connection();
}

}  // namespace

void SetX11IconName(QWidget* window, const QString& name) {
    xcb_connection_t* c = X11Connection(window);
    if (!c) return;
    // The STRING property type is Latin-1, so a character outside it is lost here.
    const QByteArray text = name.toLatin1();
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window->winId()),
                        XCB_ATOM_WM_ICON_NAME, XCB_ATOM_STRING, 8,
                        static_cast<std::uint32_t>(text.size()), text.constData());
    // xcb only queues requests; unflushed, the new name could sit in the buffer.
    xcb_flush(c);
}

// Cuts at whichever mark comes first, so the modifier goes too: "de_DE.ISO-8859-1@euro" and
// "de_DE@euro" both give "de_DE.UTF-8".
QByteArray Utf8VariantOf(const QByteArray& locale) {
    qsizetype end = locale.size();
    for (const char mark : {'.', '@'})
        if (const qsizetype at = locale.indexOf(mark); at >= 0) end = std::min(end, at);
    return locale.left(end) + ".UTF-8";
}

void TakeUtf8Characters() {
    if (std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0) return;
    // With nullptr, setlocale only reports the current name. Only LC_CTYPE is changed, so number
    // formats and sorting stay as they were.
    const QByteArray variant = Utf8VariantOf(std::setlocale(LC_CTYPE, nullptr));
    // Every glibc has C.UTF-8 where the language has no UTF-8 locale generated.
    if (!std::setlocale(LC_CTYPE, variant.constData())) std::setlocale(LC_CTYPE, "C.UTF-8");
}

std::optional<QSize> X11FrameSize(QWidget* window) {
    xcb_connection_t* c = X11Connection(window);
    if (!c) return std::nullopt;
    static const char name[] = "_NET_FRAME_EXTENTS";
    // The 1 asks for the atom only if it already exists. If it does not, the property request
    // below fails, its reply is null and the result is empty.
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
    // Four 32-bit values make the 16 bytes, in the order left, right, top, bottom: 1, 1, 30, 1
    // gives a size of 2 by 31.
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply) == 16) {
        const auto* e = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
        size = QSize(static_cast<int>(e[0] + e[1]), static_cast<int>(e[2] + e[3]));
    }
    std::free(reply);
    return size;
}

void SetDesktopEntryName(const QString& name) { QGuiApplication::setDesktopFileName(name); }

namespace {

bool IsGnome(const DesktopSession& session) {
    // Compares whole entries, ignoring case: "ubuntu:GNOME" matches, "GNOME-Classic" alone does
    // not.
    return session.currentDesktop.toUpper().split(':').contains("GNOME");
}

// Qt's Adwaita decoration draws this much shadow on every side.
constexpr int adwaitaShadow = 10;

}  // namespace

// An empty result means no platform is imposed.
QByteArray PlatformFor(const DesktopSession& session) {
    if (!session.chosenPlatform.isEmpty() || session.waylandDisplay.isEmpty()) return {};
    // Qt 6.8 and later take the Adwaita decoration by themselves wherever
    // the list of desktops names GNOME.
    if (!IsGnome(session)) return {};
    // Without an X display, xcb would have nothing to connect to.
    if (session.hasDesktopDecoration || session.x11Display.isEmpty()) return {};
    return "xcb";
}

bool TakesAdwaitaDecoration(const DesktopSession& session) {
    if (!session.hasDesktopDecoration) return false;
    // An explicit choice outranks the desktop's name, in either direction.
    if (!session.chosenDecoration.isEmpty()) return session.chosenDecoration == "adwaita";
    return IsGnome(session);
}

QMargins DecorationShadow(QWidget* window) {
    if (QGuiApplication::platformName() != QStringLiteral("wayland") || !window->windowHandle())
        return {};
    // Nothing to take off where the compositor draws the frame itself.
    const QMargins frame = window->windowHandle()->frameMargins();
    // A frame that includes the shadow is at least that wide on every side, so one narrower side
    // rules it out.
    if (std::min({frame.left(), frame.top(), frame.right(), frame.bottom()}) < adwaitaShadow)
        return {};
    if (!TakesAdwaitaDecoration(ThisDesktopSession(QtPluginFolders()))) return {};
    return QMargins(adwaitaShadow, adwaitaShadow, adwaitaShadow, adwaitaShadow);
}

DesktopSession ThisDesktopSession(const QStringList& pluginFolders) {
    DesktopSession session{qgetenv("QT_QPA_PLATFORM"), qgetenv("WAYLAND_DISPLAY"),
                           qgetenv("DISPLAY"), qgetenv("XDG_CURRENT_DESKTOP")};
    session.chosenDecoration = qgetenv("QT_WAYLAND_DECORATION");
    // One folder holding the plugin is enough; later folders cannot reset the flag.
    for (const QString& folder : pluginFolders)
        session.hasDesktopDecoration =
            session.hasDesktopDecoration ||
            QFileInfo::exists(folder + QStringLiteral("/wayland-decoration-client/libadwaita.so"));
    return session;
}

QStringList QtPluginFolders() {
    // Empty entries are skipped, since one would make the plugin check look from the file system's
    // root.
    QStringList folders = QString::fromLocal8Bit(qgetenv("QT_PLUGIN_PATH"))
                              .split(QDir::listSeparator(), Qt::SkipEmptyParts);
    folders.append(QLibraryInfo::path(QLibraryInfo::PluginsPath));
    return folders;
}
