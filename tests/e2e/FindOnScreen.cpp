// Waits until the X screen shows a picture pixel for pixel, anywhere, and
// prints where its top-left corner stands, as "X Y"; fails when it never
// does, saving the last shot when asked to. For a nested compositor, whose
// output is a window on the X screen, and which tells no client where it put
// the client's window.
//
//     find_on_screen EXPECTED.png [TIMEOUT_MS [FAILED_SHOT.png]]
// Qt's headers first: Xlib defines macros such as Status that they use.
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QString>

#include "WestonOutput.h"
#include "XScreen.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

int main(int argc, char** argv) {
    if (argc < 2 || argc > 4) {
        std::fprintf(stderr, "usage: %s EXPECTED.png [TIMEOUT_MS [FAILED_SHOT.png]]\n", argv[0]);
        return 2;
    }
    const QImage expected(QString::fromLocal8Bit(argv[1]));
    if (expected.isNull()) {
        std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[1]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "%s: cannot open the display\n", argv[0]);
        return 1;
    }
    const int width = DisplayWidth(display, DefaultScreen(display));
    const int height = DisplayHeight(display, DefaultScreen(display));
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::milliseconds(argc > 2 ? std::atol(argv[2]) : 5000);
    QImage shot;
    std::optional<QPoint> at;
    for (;;) {
        shot = ReadScreen(display, 0, 0, width, height);
        at = FindPicture(shot, expected);
        if (at || std::chrono::steady_clock::now() >= deadline) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    XCloseDisplay(display);
    if (at) {
        std::printf("%d %d\n", at->x(), at->y());
        return 0;
    }
    std::fprintf(stderr, "%s: the screen does not show %s\n", argv[0], argv[1]);
    if (argc > 3) {
        const QString path = QString::fromLocal8Bit(argv[3]);
        QDir().mkpath(QFileInfo(path).absolutePath());
        if (shot.save(path, "PNG"))
            std::fprintf(stderr, "%s: the last shot is %s\n", argv[0], argv[3]);
    }
    return 1;
}
