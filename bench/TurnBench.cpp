// The whole turn as a player meets it, in the real window: from the press on
// the picture to the picture repainted after the computer's answer. A person
// plays the first legal cell in scan order against the computer on 20 x 20,
// with the depth field left at 20 (the most it keeps once left) and as typed
// at 99; every turn is timed, and the slowest and the median are printed with
// the game's length and the cells' signature, so that a change of play shows.
//
//   turn_bench [GAMES]
//
// Runs on Qt's offscreen platform unless QT_QPA_PLATFORM says otherwise; with
// QT_QPA_PLATFORM=xcb and the accessibility bus up, it times the turn with a
// screen reader's bridge listening.
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "Board.h"
#include "Moves.h"
#include "Outcome.h"
#include "PaintCounter.h"
#include "Unit1.h"

namespace {

void Type(QWidget* field, const QString& text) {
    QWidget* target = field->focusProxy() ? field->focusProxy() : field;
    QTest::mouseClick(target, Qt::LeftButton);
    QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(target, Qt::Key_Backspace);
    QTest::keyClicks(target, text);
}

double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// On a shared machine another process can stretch a turn on the wall clock;
// the processor time of the window's thread is the turn's own cost.
struct GameTimes {
    std::vector<double> turns;  // milliseconds on the wall clock, in the order played
    std::vector<double> cpu;    // milliseconds of this thread's processor time
    std::uint32_t signature = 2166136261u;
};

// One game: the depth is typed into its field; for 20 the focus then moves to
// the new-board button, which leaves the field as a person would; for 99 the
// field is typed last, so the press reads it as typed.
GameTimes PlayGame(int depth) {
    Type(Form1->SpinEdit1, QStringLiteral("20"));
    QTest::mouseClick(Form1->Button1, Qt::LeftButton);
    Type(Form1->SpinEdit2, QString::number(depth));
    if (depth <= 20) Form1->Button1->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();

    PaintCounter counter;
    Form1->Image1->installEventFilter(&counter);
    GameTimes times;
    const int cw = 420 / BoardSize, ch = 480 / BoardSize;
    for (;;) {
        const char side = Form1->ComboBox1->Text() == "白" ? White : Black;
        int px = -1, py = -1;
        for (int x = 0; x < BoardSize && px < 0; ++x)
            for (int y = 0; y < BoardSize && px < 0; ++y)
                if (CanPlace(side, x, y)) px = x, py = y;
        if (px < 0 || GameResult() != Empty) break;
        for (char c : std::to_string(px) + "," + std::to_string(py) + ";")
            times.signature = (times.signature ^ static_cast<unsigned char>(c)) * 16777619u;
        const int paints = counter.paints;
        const QPoint at = Form1->Image1->mapTo(Form1, QPoint(px * cw + cw / 2, py * ch + ch / 2));
        QElapsedTimer clock;
        clock.start();
        const double cpu = ThreadCpuMs();
        QTest::mousePress(Form1->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
        while (counter.paints == paints) QApplication::processEvents();
        times.turns.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
        times.cpu.push_back(ThreadCpuMs() - cpu);
        QTest::mouseRelease(Form1->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
        QApplication::processEvents();
    }
    Form1->Image1->removeEventFilter(&counter);
    return times;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const int games = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    QApplication app(argc, argv);
    Application->Initialize();
    Application->CreateForm(Form1);
    Form1->show();
    if (!QTest::qWaitForWindowExposed(Form1)) {
        std::fprintf(stderr, "the window did not show\n");
        return 1;
    }
    std::printf("%-6s %5s %6s %10s %10s %11s %11s\n", "depth", "game", "turns", "signature",
                "median ms", "slowest ms", "slowest cpu");
    for (const int depth : {20, 99}) {
        std::vector<double> all, allCpu;
        for (int game = 1; game <= games; ++game) {
            const GameTimes times = PlayGame(depth);
            all.insert(all.end(), times.turns.begin(), times.turns.end());
            allCpu.insert(allCpu.end(), times.cpu.begin(), times.cpu.end());
            char signature[16];
            std::snprintf(signature, sizeof signature, "%08x",
                          static_cast<unsigned>(times.signature));
            std::printf("%-6d %5d %6zu %10s %10.3f %11.3f %11.3f\n", depth, game,
                        times.turns.size(), signature, Median(times.turns),
                        *std::max_element(times.turns.begin(), times.turns.end()),
                        *std::max_element(times.cpu.begin(), times.cpu.end()));
        }
        std::printf("%-6d %5s %6zu %10s %10.3f %11.3f %11.3f\n", depth, "all", all.size(), "",
                    Median(all), *std::max_element(all.begin(), all.end()),
                    *std::max_element(allCpu.begin(), allCpu.end()));
    }
    Application->DestroyForms();
    return 0;
}
