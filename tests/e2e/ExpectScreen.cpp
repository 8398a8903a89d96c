// Waits until a part of the X screen shows what is expected, reading the
// screen with XGetImage, and fails saying what it showed when it never does.
// Saves what the screen showed last when asked to.
//
//     expect_screen X Y EXPECTED.png [TIMEOUT_MS [FAILED_SHOT.png]]
//     expect_screen --cells X Y ROWS [TIMEOUT_MS [FAILED_SHOT.png]]
//
// (X, Y) is the top-left corner of the part on the screen. The first form
// compares the part, of the picture's size, pixel for pixel with the picture.
// The second reads the board picture's cells there by the colour at their
// middles, and compares them with ROWS: the board's rows joined by "/", "B"
// and "W" stones, "." empty cells.
// Qt's headers first: Xlib defines macros such as Status that they use.
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QString>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <thread>

#include "PictureModel.h"
#include "XScreen.h"

namespace {

long DifferingPixels(const QImage& shot, const QImage& expected) {
    long differing = 0;
    for (int py = 0; py < expected.height(); ++py)
        for (int px = 0; px < expected.width(); ++px)
            differing += (shot.pixel(px, py) & 0xFFFFFF) != (expected.pixel(px, py) & 0xFFFFFF);
    return differing;
}

std::string CellsOf(const QImage& shot, int n) {
    return picture::CellsAsText(
        n, [&shot](int px, int py) { return static_cast<TColor>(shot.pixel(px, py) & 0xFFFFFF); });
}

}  // namespace

int main(int argc, char** argv) {
    const bool cells = argc > 1 && std::strcmp(argv[1], "--cells") == 0;
    char** args = cells ? argv + 1 : argv;
    const int count = cells ? argc - 1 : argc;
    if (count < 4 || count > 6) {
        std::fprintf(stderr,
                     "usage: %s X Y EXPECTED.png [TIMEOUT_MS [FAILED_SHOT.png]]\n"
                     "       %s --cells X Y ROWS [TIMEOUT_MS [FAILED_SHOT.png]]\n",
                     argv[0], argv[0]);
        return 2;
    }
    const int x = std::atoi(args[1]);
    const int y = std::atoi(args[2]);
    QImage expected;
    std::string rows;
    int n = 0;
    if (cells) {
        rows = args[3];
        for (char& c : rows)
            if (c == '/') c = '\n';
        rows += '\n';
        for (const char c : rows) n += c == '\n';
    } else {
        expected = QImage(QString::fromLocal8Bit(args[3]));
        if (expected.isNull()) {
            std::fprintf(stderr, "%s: cannot read %s\n", argv[0], args[3]);
            return 2;
        }
    }
    const int width = cells ? picture::PictureWidth : expected.width();
    const int height = cells ? picture::PictureHeight : expected.height();
    const long timeoutMs = count > 4 ? std::atol(args[4]) : 5000;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "%s: cannot open the display\n", argv[0]);
        return 1;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // The program may not have painted yet: look again until the deadline.
    const std::function<bool(const QImage&)> shows = [&](const QImage& shot) {
        return !shot.isNull() &&
               (cells ? CellsOf(shot, n) == rows : DifferingPixels(shot, expected) == 0);
    };
    QImage shot;
    while (!shows(shot = ReadScreen(display, x, y, width, height)) &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    XCloseDisplay(display);
    if (shows(shot)) return 0;
    if (shot.isNull())
        std::fprintf(stderr, "%s: the screen cannot be read at (%d, %d)\n", argv[0], x, y);
    else if (cells)
        std::fprintf(stderr, "%s: the board at (%d, %d) shows\n%sexpected\n%s", argv[0], x, y,
                     CellsOf(shot, n).c_str(), rows.c_str());
    else
        std::fprintf(stderr, "%s: the screen at (%d, %d) differs from %s in %ld pixels\n", argv[0],
                     x, y, args[3], DifferingPixels(shot, expected));
    if (count > 5 && !shot.isNull()) {
        const QString path = QString::fromLocal8Bit(args[5]);
        QDir().mkpath(QFileInfo(path).absolutePath());
        if (shot.save(path, "PNG"))
            std::fprintf(stderr, "%s: the last shot is %s\n", argv[0], args[5]);
    }
    return 1;
}
