// Waits until a part of the X screen shows a picture pixel for pixel, reading
// the screen with XGetImage, and fails with the count of differing pixels
// when it never does. Saves what the screen showed last when asked to.
//
//     expect_screen X Y EXPECTED.png [TIMEOUT_MS [FAILED_SHOT.png]]
//
// (X, Y) is the top-left corner of the part on the screen; its size is the
// picture's.
// Qt's headers first: Xlib defines macros such as Status that they use.
#include <QImage>
#include <QString>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

// 8-bit red, green and blue of a pixel under the visual's masks.
unsigned Channel(unsigned long pixel, unsigned long mask) {
    if (mask == 0) return 0;
    int shift = 0;
    while (!((mask >> shift) & 1)) ++shift;
    const unsigned long max = mask >> shift;
    return static_cast<unsigned>(((pixel & mask) >> shift) * 255 / max);
}

// Pixels of the screen's part that differ from the picture; the part as the
// screen showed it goes into shot.
long Differing(Display* display, int x, int y, const QImage& expected, QImage& shot) {
    XImage* image = XGetImage(display, DefaultRootWindow(display), x, y,
                              static_cast<unsigned>(expected.width()),
                              static_cast<unsigned>(expected.height()), AllPlanes, ZPixmap);
    if (image == nullptr) return expected.width() * static_cast<long>(expected.height());
    shot = QImage(expected.size(), QImage::Format_RGB32);
    long differing = 0;
    for (int py = 0; py < expected.height(); ++py)
        for (int px = 0; px < expected.width(); ++px) {
            const unsigned long pixel = XGetPixel(image, px, py);
            const QRgb seen = qRgb(static_cast<int>(Channel(pixel, image->red_mask)),
                                   static_cast<int>(Channel(pixel, image->green_mask)),
                                   static_cast<int>(Channel(pixel, image->blue_mask)));
            shot.setPixel(px, py, seen);
            differing += (seen & 0xFFFFFF) != (expected.pixel(px, py) & 0xFFFFFF);
        }
    XDestroyImage(image);
    return differing;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4 || argc > 6) {
        std::fprintf(stderr, "usage: %s X Y EXPECTED.png [TIMEOUT_MS [FAILED_SHOT.png]]\n",
                     argv[0]);
        return 2;
    }
    const int x = std::atoi(argv[1]);
    const int y = std::atoi(argv[2]);
    const QImage expected(QString::fromLocal8Bit(argv[3]));
    if (expected.isNull()) {
        std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[3]);
        return 2;
    }
    const long timeoutMs = argc > 4 ? std::atol(argv[4]) : 5000;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "%s: cannot open the display\n", argv[0]);
        return 1;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    QImage shot;
    long differing = 0;
    // The program may not have painted yet: look again until the deadline.
    while ((differing = Differing(display, x, y, expected, shot)) != 0 &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    XCloseDisplay(display);
    if (differing == 0) return 0;
    std::fprintf(stderr, "%s: the screen at (%d, %d) differs from %s in %ld pixels\n", argv[0], x,
                 y, argv[3], differing);
    if (argc > 5) shot.save(QString::fromLocal8Bit(argv[5]), "PNG");
    return 1;
}
