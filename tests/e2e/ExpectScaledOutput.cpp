// Waits until Weston's output shows a fresh board of SIZE drawn at RATIO
// output pixels to a picture pixel, measured against the true shapes of the
// board so scaled; prints what it measured, or fails when it never shows it,
// saving the last shot when asked to. The picture's corner is found as the
// first of a row of blue as wide as its frame.
//
//     expect_scaled_output SIZE RATIO [TIMEOUT_MS [FAILED_SHOT.png]]
#include <QCoreApplication>
#include <QImage>
#include <QString>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "ExpectedFlow.h"
#include "ScaledBoard.h"
#include "WestonOutput.h"

namespace {

std::optional<QPoint> FrameCorner(const QImage& shot, int width) {
    const QImage s = shot.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < s.height(); ++y) {
        int run = 0;
        for (int x = 0; x < s.width(); ++x) {
            run = (s.pixel(x, y) & 0xFFFFFF) == 0x0000FF ? run + 1 : 0;
            if (run >= width) return QPoint(x - run + 1, y);
        }
    }
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc > 5) {
        std::fprintf(stderr, "usage: %s SIZE RATIO [TIMEOUT_MS [FAILED_SHOT.png]]\n", argv[0]);
        return 2;
    }
    QCoreApplication app(argc, argv);
    const int size = std::atoi(argv[1]);
    const double ratio = std::atof(argv[2]);
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::milliseconds(argc > 3 ? std::atol(argv[3]) : 5000);
    const ExpectedFlow expected = ExpectedFlow::OfNewBoard(size);
    const int frame = static_cast<int>(std::floor((flow::PictureWidth - 1) * ratio));
    QImage shot;
    for (;;) {
        shot = Screenshot();
        if (const auto corner = FrameCorner(shot, frame)) {
            const ScaledBoardCheck check =
                CheckScaledBoard(shot, QPointF(*corner), ratio, size, expected.Picture());
            if (check.Passed()) {
                std::printf("at %d,%d: %s\n", corner->x(), corner->y(), check.Summary().c_str());
                return 0;
            }
            if (std::chrono::steady_clock::now() >= deadline) {
                std::fprintf(stderr, "%s: at %d,%d: %s\n", argv[0], corner->x(), corner->y(),
                             check.Summary().c_str());
                break;
            }
        } else if (std::chrono::steady_clock::now() >= deadline) {
            std::fprintf(stderr, "%s: no board picture on the output\n", argv[0]);
            break;
        }
        QEventLoop wait;
        QTimer::singleShot(100, &wait, &QEventLoop::quit);
        wait.exec();
    }
    if (argc > 4 && !shot.isNull()) shot.save(QString::fromLocal8Bit(argv[4]), "PNG");
    return 1;
}
