// Waits until the game's window on the X screen shows its body in a colour
// and every text legible, reading the screen with XGetImage, and prints what
// it measured: the body's colour and each text's contrast against what is
// behind it. Fails, saying what it saw, when the window never does.
//
//     expect_legible X Y WIDTH HEIGHT BODY TIMEOUT_MS SHOT.png AREA...
//
// (X, Y) is the client area's top-left corner on the screen and WIDTH x
// HEIGHT its size; BODY the colour the body must show, as #rrggbb, or only
// "light" or "dark", for a desktop whose face the test cannot know. An AREA is
// "body=PX,PY", a point of the client area where the body shows, or
// "NAME=LEFT,TOP,WIDTH,HEIGHT", where a text stands in it. SHOT.png gets the
// client area as it was last read.
// Qt's headers first: Xlib defines macros such as Status that they use.
#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Legibility.h"
#include "XScreen.h"

namespace {

struct Text {
    std::string name;
    QRect area;
};

struct Areas {
    std::vector<QPoint> body;
    std::vector<Text> texts;
};

bool Parse(const char* argument, Areas& areas) {
    const std::string text = argument;
    const auto equals = text.find('=');
    if (equals == std::string::npos) return false;
    const std::string name = text.substr(0, equals);
    int a = 0, b = 0, c = 0, d = 0;
    const char* numbers = argument + equals + 1;
    if (name == "body" && std::sscanf(numbers, "%d,%d", &a, &b) == 2) {
        areas.body.emplace_back(a, b);
        return true;
    }
    if (name != "body" && std::sscanf(numbers, "%d,%d,%d,%d", &a, &b, &c, &d) == 4) {
        areas.texts.push_back({name, QRect(a, b, c, d)});
        return true;
    }
    return false;
}

// The body's colour as wanted: the colour itself, or only light or dark.
struct Body {
    std::optional<QRgb> colour;
    bool light = false;

    // Light is where black text stands out more than white.
    bool Takes(QRgb pixel) const {
        if (colour) return pixel == *colour;
        return (legibility::Contrast(pixel, 0x000000) > legibility::Contrast(pixel, 0xFFFFFF)) ==
               light;
    }
    QString Name() const {
        return colour ? QColor(*colour).name() : QString(light ? "light" : "dark");
    }
};

std::optional<Body> BodyOf(const QString& text) {
    if (text == "light" || text == "dark") return Body{std::nullopt, text == "light"};
    const QColor colour(text);
    if (!colour.isValid()) return std::nullopt;
    return Body{colour.rgb() & 0xFFFFFF};
}

// What a shot shows: whether the body is as wanted, all of it in one colour,
// and the texts' measures.
struct Seen {
    std::vector<QRgb> body;
    std::vector<legibility::Measure> texts;

    bool BodyIs(const Body& wanted) const {
        for (const QRgb pixel : body)
            if (pixel != body.front() || !wanted.Takes(pixel)) return false;
        return true;
    }
    bool Legible() const {
        for (const auto& text : texts)
            if (text.contrast < legibility::Least) return false;
        return true;
    }
};

Seen Look(const QImage& shot, const Areas& areas) {
    Seen seen;
    for (const QPoint& point : areas.body) seen.body.push_back(shot.pixel(point) & 0xFFFFFF);
    for (const Text& text : areas.texts)
        seen.texts.push_back(legibility::Measured(shot, text.area));
    return seen;
}

QString Name(QRgb colour) { return QColor(colour).name(); }

}  // namespace

int main(int argc, char** argv) {
    Areas areas;
    bool parsed = argc > 8;
    for (int i = 8; parsed && i < argc; ++i) parsed = Parse(argv[i], areas);
    const std::optional<Body> face = BodyOf(QString::fromLocal8Bit(argc > 5 ? argv[5] : ""));
    if (!parsed || !face) {
        std::fprintf(stderr,
                     "usage: %s X Y WIDTH HEIGHT BODY TIMEOUT_MS SHOT.png "
                     "body=PX,PY|NAME=LEFT,TOP,WIDTH,HEIGHT...\n",
                     argv[0]);
        return 2;
    }
    const int x = std::atoi(argv[1]), y = std::atoi(argv[2]);
    const int width = std::atoi(argv[3]), height = std::atoi(argv[4]);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "%s: cannot open the display\n", argv[0]);
        return 1;
    }
    const auto start = std::chrono::steady_clock::now();
    const auto deadline = start + std::chrono::milliseconds(std::atol(argv[6]));
    // The window repaints once it has the desktop's new colours: look again
    // until the deadline. A shot with the new body and a text not yet legible
    // is a window caught half repainted, counted for the report.
    QImage shot;
    Seen seen;
    int shots = 0, halfway = 0;
    for (;;) {
        shot = ReadScreen(display, x, y, width, height);
        if (shot.isNull()) break;
        seen = Look(shot, areas);
        ++shots;
        if (seen.BodyIs(*face) && seen.Legible()) break;
        halfway += seen.BodyIs(*face);
        if (std::chrono::steady_clock::now() >= deadline) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::steady_clock::now() - start)
                            .count();
    XCloseDisplay(display);
    if (shot.isNull()) {
        std::fprintf(stderr, "%s: the screen cannot be read at (%d, %d)\n", argv[0], x, y);
        return 1;
    }
    const QString path = QString::fromLocal8Bit(argv[7]);
    QDir().mkpath(QFileInfo(path).absolutePath());
    shot.save(path, "PNG");

    bool ok = seen.BodyIs(*face);
    if (ok) std::printf("body %s\n", qPrintable(Name(seen.body.front())));
    for (std::size_t i = 0; !ok && i < areas.body.size(); ++i)
        std::printf("body at (%d, %d) is %s, not %s\n", areas.body[i].x(), areas.body[i].y(),
                    qPrintable(Name(seen.body[i])), qPrintable(face->Name()));
    for (std::size_t i = 0; i < areas.texts.size(); ++i) {
        const legibility::Measure& text = seen.texts[i];
        const bool legible = text.contrast >= legibility::Least;
        std::printf("%s %.2f : 1, %s on %s%s\n", areas.texts[i].name.c_str(), text.contrast,
                    qPrintable(Name(text.text)), qPrintable(Name(text.behind)),
                    legible ? "" : ", below 4.5");
        ok = ok && legible;
    }
    std::printf("%s after %lld ms, %d shots, %d with the new body and a text not yet legible\n",
                ok ? "shown" : "not shown", static_cast<long long>(waited), shots, halfway);
    return ok ? 0 : 1;
}
