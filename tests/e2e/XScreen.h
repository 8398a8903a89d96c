#pragma once

// A part of the X screen as an image, read with XGetImage. Qt's headers come
// first: Xlib defines macros such as Status that they use.

#include <QImage>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

// 8-bit red, green and blue of a pixel under the visual's masks.
inline unsigned Channel(unsigned long pixel, unsigned long mask) {
    if (mask == 0) return 0;
    int shift = 0;
    while (!((mask >> shift) & 1)) ++shift;
    const unsigned long max = mask >> shift;
    return static_cast<unsigned>(((pixel & mask) >> shift) * 255 / max);
}

// The screen's pixels from (x, y), width x height of them; a null image when
// the part does not lie on the screen.
inline QImage ReadScreen(Display* display, int x, int y, int width, int height) {
    XImage* image =
        XGetImage(display, DefaultRootWindow(display), x, y, static_cast<unsigned>(width),
                  static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (image == nullptr) return {};
    QImage shot(width, height, QImage::Format_RGB32);
    for (int py = 0; py < height; ++py)
        for (int px = 0; px < width; ++px) {
            const unsigned long pixel = XGetPixel(image, px, py);
            shot.setPixel(px, py,
                          qRgb(static_cast<int>(Channel(pixel, image->red_mask)),
                               static_cast<int>(Channel(pixel, image->green_mask)),
                               static_cast<int>(Channel(pixel, image->blue_mask))));
        }
    XDestroyImage(image);
    return shot;
}
