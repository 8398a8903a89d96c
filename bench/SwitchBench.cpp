// How long a switch of the desktop's colours takes to reach the screen: from
// the new application palette, as the platform theme or the settings portal
// sets it, to the window painted in it. Light and dark alternate.
//
//   switch_bench [SWITCHES]
//
// Runs on Qt's offscreen platform unless QT_QPA_PLATFORM says otherwise.
#include <QApplication>
#include <QElapsedTimer>
#include <QPalette>
#include <QStyle>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "Forms.h"
#include "PaintCounter.h"
#include "Unit1.h"

namespace {}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    const int switches = argc > 1 ? std::max(2, std::atoi(argv[1])) : 200;
    Application->Initialize();
    Application->CreateForm(Form1);
    Form1->show();
    if (!QTest::qWaitForWindowExposed(Form1)) return 1;
    PaintCounter counter;
    Form1->installEventFilter(&counter);
    QPalette dark(QColor(0x383838), QColor(0x2D2D2D));
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::ButtonText, Qt::white);
    const QPalette light = QApplication::style()->standardPalette();
    std::vector<double> times;
    for (int i = 0; i < switches; ++i) {
        const int before = counter.paints;
        QElapsedTimer timer;
        timer.start();
        QApplication::setPalette(i % 2 ? light : dark);
        while (counter.paints == before) QApplication::processEvents(QEventLoop::AllEvents, 5);
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    std::printf(
        "a switch of colours to the window painted: median %.2f ms, 99th percentile "
        "%.2f ms, slowest %.2f ms over %d switches\n",
        times[times.size() / 2], times[times.size() * 99 / 100], times.back(), switches);
    Application->DestroyForms();
    return 0;
}
