// Prints a line for every ring of the display's bell, as XKB reports it, after
// a first line that says it is listening; runs until it is ended.
//
//     count_bells
#include <X11/XKBlib.h>

#include <cstdio>

#include "XClient.h"

int main(int, char** argv) {
    Display* display = OpenDisplay(argv[0]);
    int event_base = 0, error_base = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
    if (!XkbQueryExtension(display, nullptr, &event_base, &error_base, &major, &minor)) {
        std::fprintf(stderr, "%s: the display has no XKB\n", argv[0]);
        return 1;
    }
    XkbSelectEvents(display, XkbUseCoreKbd, XkbBellNotifyMask, XkbBellNotifyMask);
    XSync(display, False);
    std::printf("listening\n");
    std::fflush(stdout);
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == event_base &&
            reinterpret_cast<XkbAnyEvent*>(&event)->xkb_type == XkbBellNotify) {
            std::printf("bell\n");
            std::fflush(stdout);
        }
    }
}
