// The board picture on an X screen of another resolution than 96 dpi, against
// the true shapes of the board scaled by the screen's ratio, with the stones
// the turn flow gives for a fresh board and, when a cell is named, a press at
// its middle and the computer's answer.
//
//     check_scaled_screen legal SIZE RATIO X Y
//         prints the first cell where black may play on a fresh board and the
//         screen point of its middle, "CELL_X CELL_Y SCREEN_X SCREEN_Y"
//     check_scaled_screen board SIZE RATIO X Y [CELL_X CELL_Y] [SHOT.png]
//         waits until the screen shows that board, prints what it measured and
//         the caption the window must show; fails when it never does
//
// (X, Y) is where the picture's corner belongs on the screen, the client
// area's corner and the picture's place scaled by the ratio; it may lie
// between pixels.
#include <QImage>
#include <QString>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "ExpectedFlow.h"
#include "GameState.h"
#include "ScaledBoard.h"
#include "XClient.h"
#include "XScreen.h"

int main(int argc, char** argv) {
    if (argc < 6) {
        std::fprintf(stderr, "usage: %s legal|board SIZE RATIO X Y [CELL_X CELL_Y] [SHOT.png]\n",
                     argv[0]);
        return 2;
    }
    const std::string mode = argv[1];
    const int size = std::atoi(argv[2]);
    const double ratio = std::atof(argv[3]);
    const double x = std::atof(argv[4]), y = std::atof(argv[5]);
    const int cw = flow::PictureWidth / size, ch = flow::PictureHeight / size;
    ExpectedFlow expected = ExpectedFlow::OfNewBoard(size);
    if (mode == "legal") {
        std::vector<std::pair<int, int>> cells;
        Played(expected.Game(), [&] { cells = LegalCells(expected.SideToPress()); });
        if (cells.empty()) return 1;
        const auto [cx, cy] = cells.front();
        // The screen pixel whose middle lies in the middle pixel of the cell.
        const int px = cx * cw + cw / 2, py = cy * ch + ch / 2;
        std::printf("%d %d %lld %lld\n", cx, cy,
                    static_cast<long long>(std::floor(x + (px + 0.5) * ratio)),
                    static_cast<long long>(std::floor(y + (py + 0.5) * ratio)));
        return 0;
    }
    int next = 6;
    if (argc >= 8) {
        expected.PressCell(std::atoi(argv[6]), std::atoi(argv[7]), 0);
        next = 8;
    }
    const char* failedShot = argc > next ? argv[next] : nullptr;
    Display* display = OpenDisplay(argv[0]);
    // A margin of a few pixels around the picture, where its frame is sought.
    const int left = static_cast<int>(std::floor(x)) - 4, top = static_cast<int>(std::floor(y)) - 4;
    const int width = static_cast<int>(std::ceil(flow::PictureWidth * ratio)) + 8;
    const int height = static_cast<int>(std::ceil(flow::PictureHeight * ratio)) + 8;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    QImage shot;
    ScaledBoardCheck check;
    // The program may not have painted yet: look again until the deadline.
    for (;;) {
        shot = ReadScreen(display, left, top, width, height);
        if (!shot.isNull()) {
            check =
                CheckScaledBoard(shot, QPointF(x - left, y - top), ratio, size, expected.Picture());
            if (check.Passed() || std::chrono::steady_clock::now() >= deadline) break;
        } else if (std::chrono::steady_clock::now() >= deadline) {
            std::fprintf(stderr, "%s: the picture's place is not on the screen\n", argv[0]);
            return 1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    XCloseDisplay(display);
    std::printf("%s\ncaption %s\n", check.Summary().c_str(), expected.Caption().c_str());
    if (check.Passed()) return 0;
    if (failedShot) shot.save(QString::fromLocal8Bit(failedShot), "PNG");
    return 1;
}
