// Asks the window manager to maximise a window or to restore it, as its
// title bar's button does, with a _NET_WM_STATE message to the root window.
//
//     window_state WINDOW_ID maximize|restore
#include <cstdio>
#include <cstring>

#include "XClient.h"

int main(int argc, char** argv) {
    const bool maximize = argc == 3 && std::strcmp(argv[2], "maximize") == 0;
    if (argc != 3 || (!maximize && std::strcmp(argv[2], "restore") != 0)) {
        std::fprintf(stderr, "usage: %s WINDOW_ID maximize|restore\n", argv[0]);
        return 2;
    }
    const Window window = WindowArgument(argv[0], argv[1]);
    Display* display = OpenDisplay(argv[0]);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "_NET_WM_STATE", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = maximize ? 1 : 0;  // _NET_WM_STATE_ADD or _REMOVE
    event.xclient.data.l[1] =
        static_cast<long>(XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_VERT", False));
    event.xclient.data.l[2] =
        static_cast<long>(XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_HORZ", False));
    event.xclient.data.l[3] = 1;  // from an application
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XSync(display, False);
    XCloseDisplay(display);
    return 0;
}
