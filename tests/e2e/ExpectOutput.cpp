// Waits until Weston's output shows a picture pixel for pixel, and prints
// where it stands and the box of all windows on the output, as
// "X Y LEFT TOP WIDTH HEIGHT"; fails when it never does, saving the last shot
// when asked to.
//
//     expect_output EXPECTED.png [TIMEOUT_MS [FAILED_SHOT.png]]
#include <QCoreApplication>
#include <QImage>
#include <QString>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "WestonOutput.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 4) {
        std::fprintf(stderr, "usage: %s EXPECTED.png [TIMEOUT_MS [FAILED_SHOT.png]]\n", argv[0]);
        return 2;
    }
    QCoreApplication app(argc, argv);
    const QImage expected(QString::fromLocal8Bit(argv[1]));
    if (expected.isNull()) {
        std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[1]);
        return 2;
    }
    const std::chrono::milliseconds timeout(argc > 2 ? std::atol(argv[2]) : 5000);
    QImage shot;
    const auto at = AwaitPicture(expected, timeout, shot);
    if (!at) {
        std::fprintf(stderr, "%s: the output never showed %s%s\n", argv[0], argv[1],
                     shot.isNull() ? " (no screenshot could be taken)" : "");
        if (argc > 3 && !shot.isNull()) shot.save(QString::fromLocal8Bit(argv[3]), "PNG");
        return 1;
    }
    const QRect windows = WindowsOn(shot);
    std::printf("%d %d %d %d %d %d\n", at->x(), at->y(), windows.x(), windows.y(), windows.width(),
                windows.height());
    return 0;
}
