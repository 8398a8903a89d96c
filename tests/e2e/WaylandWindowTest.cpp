// The window on Qt's Wayland platform, in a Weston that the calling script
// started. Weston's headless back end has no input devices, so presses come
// in-process as Qt's test events; what the compositor shows is read back
// with its screenshooter.
#include <gtest/gtest.h>

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <chrono>
#include <string>

#include "CanvasImage.h"
#include "ExpectedFlow.h"
#include "GameState.h"
#include "WestonOutput.h"
#include "WindowFixture.h"

namespace {

using namespace std::chrono_literals;

QImage CanvasImage() { return ImageOf(*Form1->Image1->Canvas()); }

bool SamePixels(const QImage& a, const QImage& b) {
    return a.convertToFormat(QImage::Format_RGB32) == b.convertToFormat(QImage::Format_RGB32);
}

class WaylandWindowTest : public WindowTest {
protected:
    void SetUp() override {
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("wayland"));
        WindowTest::SetUp();
    }
};

// Where the compositor shows the picture; fails the test when it never does.
QPoint PictureOnOutput(const QImage& picture) {
    QImage shot;
    const auto at = AwaitPicture(picture, 10s, shot);
    EXPECT_FALSE(shot.isNull()) << "weston-screenshooter took no shot";
    if (!at) {
        // The calling script names a folder of the test's own.
        const QString folder = qEnvironmentVariable("FAILED_SHOTS", QStringLiteral("/tmp"));
        const QString path = folder + QStringLiteral("/in-process-output.png");
        QDir().mkpath(folder);
        shot.save(path, "PNG");
        ADD_FAILURE() << "the output does not show the picture (last shot in " << path.toStdString()
                      << ")";
        return {-1, -1};
    }
    return *at;
}

TEST_F(WaylandWindowTest, OpensAt750By550WithItsCaptionAndShowsThePicture) {
    // The frame is Qt's own, drawn around the client area; the outer size is
    // fitted once the frame is known, a little after the window shows.
    EXPECT_TRUE(
        QTest::qWaitFor([] { return Form1->frameGeometry().size() == QSize(750, 550); }, 5000))
        << "outer size " << Form1->frameGeometry().width() << " x "
        << Form1->frameGeometry().height();
    EXPECT_EQ(Caption(), flow::Title);
    EXPECT_EQ(Form1->windowHandle()->title().toStdString(), flow::Title);

    const QPoint picture = PictureOnOutput(CanvasImage());
    QImage shot = Screenshot();
    const QRect window = WindowsOn(shot);
    EXPECT_EQ(window.size(), QSize(750, 550)) << "the window on the output, frame included";
    // The picture stands at (8, 8) in the client area, inside the frame.
    const QMargins frame = Form1->windowHandle()->frameMargins();
    EXPECT_EQ(picture - window.topLeft(), QPoint(frame.left() + 8, frame.top() + 8));
}

// Presses on cells play as the rules say; the picture on the output follows
// every turn; a press where no stone may go brings up the message box, which
// the compositor shows, and closes with Enter.
TEST_F(WaylandWindowTest, PressesPlayTurnsAndTheMessageBoxShowsAndCloses) {
    ExpectedFlow expected = ExpectedFlow::OfNewBoard(6);
    MessageBoxCloser closer;
    bool boxShown = false;
    closer.BeforeClosing([&boxShown](QMessageBox* box) {
        boxShown = QTest::qWaitForWindowExposed(box, 10000) &&
                   PictureOnOutput(box->grab().toImage()) != QPoint(-1, -1);
    });

    auto check = [&](const std::string& when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(Caption(), expected.Caption());
        EXPECT_EQ(Side(), expected.Box());
        EXPECT_EQ(PictureAsText(), expected.Picture());
        EXPECT_TRUE(SamePixels(Form1->Image1->grab().toImage(), CanvasImage()))
            << "the picture control does not show its bitmap";
        PictureOnOutput(CanvasImage());
    };

    // An occupied centre cell: refused.
    ASSERT_FALSE(expected.PressCell(2, 2, 0));
    PressCell(2, 2);
    EXPECT_EQ(closer.Count(), 1);
    EXPECT_EQ(closer.Text(), flow::CannotPlace);
    EXPECT_TRUE(boxShown) << "the compositor never showed the message box";
    check("after the refused press");
    if (HasFailure()) return;

    for (int turn = 1; turn <= 3; ++turn) {
        const auto cells = LegalCells(expected.SideToPress());
        ASSERT_FALSE(cells.empty());
        const auto cell = cells.back();
        ASSERT_TRUE(expected.PressCell(cell.first, cell.second, 0));
        PressCell(cell.first, cell.second);
        check("after turn " + std::to_string(turn));
        if (HasFailure()) return;  // each look at the output waits its time out
    }
    EXPECT_EQ(closer.Count(), 1);
}

// The compositor's close request reaches the window as a close of its
// platform window; the program's event loop then ends.
TEST_F(WaylandWindowTest, ClosingTheWindowEndsTheEventLoop) {
    QTimer::singleShot(0, [] { Form1->windowHandle()->close(); });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    watchdog.start(10000);
    Application->Run();
    EXPECT_TRUE(watchdog.isActive()) << "the event loop went on after the window was closed";
    EXPECT_EQ(Application->MainForm(), nullptr);
}

}  // namespace
