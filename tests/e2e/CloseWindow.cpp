// Asks a window to close as a window manager's close button does, with a WM_DELETE_WINDOW
// message. Destroying the window or killing its client instead would skip the program's own way
// out, which is what a test of closing has to see.
//
//     close_window WINDOW_ID
#include <cstdio>

#include "XClient.h"

namespace {

bool failed = false;

int NoteError(Display*, XErrorEvent*) {
    failed = true;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s WINDOW_ID\n", argv[0]);
        return 2;
    }
    const Window window = WindowArgument(argv[0], argv[1]);
    Display* display = OpenDisplay(argv[0]);
    XSetErrorHandler(NoteError);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // No event mask: the message goes to the client that made the window.
    XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
    XCloseDisplay(display);
    if (failed) {
        std::fprintf(stderr, "%s: no such window: %s\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}
