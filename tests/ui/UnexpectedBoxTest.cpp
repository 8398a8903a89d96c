// A message box that shows while no MessageBoxCloser waits for one fails the
// test at once, naming what the box says, and is closed, so the test goes on
// instead of waiting on the modal box until the test driver's time-out.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include "ExpectedFlow.h"
#include "WindowFixture.h"

namespace {

// A press on cell (0, 0) of the fresh board, where no stone may go. A free
// function: the failure check takes no test member.
void PressWhereNoStoneMayGo() {
    const QPoint cell(place::ColumnMiddle(6, 0), place::RowMiddle(6, 0));
    QTest::mouseClick(Form1->windowHandle(), Qt::LeftButton, {}, Form1->Image1->mapTo(Form1, cell));
}

using UnexpectedBox = WindowTest;

TEST_F(UnexpectedBox, FailsTheTestAtOnceWithWhatItSaysAndIsClosed) {
    // Should the box stay open, it is closed after 5 s, and the check below
    // fails for want of the failure instead of the test hanging.
    QTimer rescue;
    rescue.setSingleShot(true);
    QObject::connect(&rescue, &QTimer::timeout, [] {
        if (QWidget* box = QApplication::activeModalWidget()) box->close();
    });
    rescue.start(5000);
    QElapsedTimer clock;
    clock.start();
    EXPECT_NONFATAL_FAILURE(
        PressWhereNoStoneMayGo(),
        "a message box showed where the test expects none: \"" + flow::CannotPlace + "\"");
    EXPECT_LT(clock.elapsed(), 2000) << "ms until the box was closed";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(Caption(), flow::Title);
}

}  // namespace
