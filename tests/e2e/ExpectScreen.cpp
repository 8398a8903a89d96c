// Waits until a part of the X screen shows a picture pixel for pixel, reading
// the screen with XGetImage, and fails with the count of differing pixels
// when it never does. Saves what the screen showed last when asked to.
//
//     expect_screen X Y EXPECTED.png [TIMEOUT_MS [FAILED_SHOT.png]]
//
// (X, Y) is the top-left corner of the part on the screen; its size is the
// picture's.
#include <QImage>
#include <QString>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "XScreen.h"

namespace {

// Pixels of the screen's part that differ from the picture; the part as the
// screen showed it goes into shot.
long Differing(Display* display, int x, int y, const QImage& expected, QImage& shot) {
    shot = ReadScreen(display, x, y, expected.width(), expected.height());
    if (shot.isNull()) return expected.width() * static_cast<long>(expected.height());
    long differing = 0;
    for (int py = 0; py < expected.height(); ++py)
        for (int px = 0; px < expected.width(); ++px)
            differing += (shot.pixel(px, py) & 0xFFFFFF) != (expected.pixel(px, py) & 0xFFFFFF);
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
