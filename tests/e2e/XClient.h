#pragma once

// What the small X clients of the end-to-end tests share: the window named on
// the command line and the connection to the display.

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

// The window id given as text, decimal or 0x hexadecimal; ends the program
// with status 2 when the text is none.
inline Window WindowArgument(const char* program, const char* text) {
    char* end = nullptr;
    const Window window = std::strtoul(text, &end, 0);
    if (*text == '\0' || *end != '\0') {
        std::fprintf(stderr, "%s: not a window id: %s\n", program, text);
        std::exit(2);
    }
    return window;
}

// The display of $DISPLAY; ends the program with status 1 when there is none.
inline Display* OpenDisplay(const char* program) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "%s: cannot open the display\n", program);
        std::exit(1);
    }
    return display;
}
