// On a screen that Qt scales (each run sets QT_SCALE_FACTOR), the window
// shows the board drawn for the screen's own pixels: measured against the
// true shapes of the scaled board, and pressed at single screen pixels.
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <cmath>
#include <cstdlib>

#include "Board.h"
#include "BoardText.h"
#include "ExpectedFlow.h"
#include "GameState.h"
#include "ScaledBoard.h"
#include "WindowFixture.h"

namespace {

class ScaledPicture : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        const char* factor = std::getenv("QT_SCALE_FACTOR");
        ASSERT_NE(factor, nullptr) << "this test must run with QT_SCALE_FACTOR set";
        ratio = std::atof(factor);
        ASSERT_DOUBLE_EQ(Form1->Image1->devicePixelRatioF(), ratio);
    }

    // The window as the screen shows it, and the picture's scaled place in it.
    ScaledBoardCheck Check(const ExpectedFlow& flow) const {
        const QImage shot = Form1->grab().toImage();
        const QPointF origin = QPointF(Form1->Image1->mapTo(Form1, QPoint(0, 0))) * ratio;
        return CheckScaledBoard(shot, origin, ratio, BoardSize, flow.Picture());
    }

    // A press and release at a point of the window in its own, fractional,
    // coordinates, as the window system gives a press at a screen pixel.
    void PressWindowAt(QPointF at) const {
        QWindow* window = Form1->windowHandle();
        const QPointF global = window->mapToGlobal(at);
        qt_handleMouseEvent(window, at, global, Qt::LeftButton, Qt::LeftButton,
                            QEvent::MouseButtonPress, Qt::NoModifier, 0);
        qt_handleMouseEvent(window, at, global, Qt::NoButton, Qt::LeftButton,
                            QEvent::MouseButtonRelease, Qt::NoModifier, 0);
        QApplication::processEvents();
    }

    // Screen pixel (sx, sy) of the picture, counted from its corner.
    QPointF PictureScreenPixel(long long sx, long long sy) const {
        const QPointF corner = Form1->Image1->mapTo(Form1, QPoint(0, 0));
        return corner + QPointF(static_cast<double>(sx), static_cast<double>(sy)) / ratio;
    }

    double ratio = 1;
};

TEST_F(ScaledPicture, BoardsOfEverySizeShowTheTrueShapesOfTheScaledBoard) {
    for (const int n : {4, 6, 9, 13, 17, 20}) {
        NewBoard(n);
        ExpectedFlow flow = ExpectedFlow::OfNewBoard(n);
        // Two turns, so that white stones and black ones stand side by side.
        for (int turn = 0; turn < 2; ++turn) {
            const auto cells = LegalCells(flow.SideToPress());
            ASSERT_FALSE(cells.empty());
            const auto [x, y] = cells.front();
            flow.PressCell(x, y, 0);
            PressCell(x, y);
            ASSERT_EQ(BoardAsText(), flow.Board());
        }
        const ScaledBoardCheck check = Check(flow);
        EXPECT_TRUE(check.Passed())
            << n << " x " << n << " at " << ratio << ": " << check.Summary();
        EXPECT_GE(check.lineWidth, 1);
        EXPECT_LE(check.lineWidth, std::ceil(ratio));
    }
}

TEST_F(ScaledPicture, APressAtAnyScreenPixelGivesThePicturePixelUnderIt) {
    NewBoard(7);
    int atX = -1, atY = -1;
    Form1->Image1->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int x, int y) {
        atX = x;
        atY = y;
    };
    // Every screen pixel of a row and of a column through the picture: each
    // gives the picture pixel whose scaled place holds the screen pixel's middle.
    const long long width = std::llround(flow::PictureWidth * ratio);
    const long long height = std::llround(flow::PictureHeight * ratio);
    int wrong = 0;
    for (long long sx = 0; sx < width; ++sx) {
        PressWindowAt(PictureScreenPixel(sx, height / 2));
        const int expected = static_cast<int>(std::floor((static_cast<double>(sx) + 0.5) / ratio));
        if (atX != expected && wrong < 5)
            ADD_FAILURE() << "screen pixel " << sx << " gave " << atX << ", not " << expected;
        wrong += atX != expected;
    }
    for (long long sy = 0; sy < height; ++sy) {
        PressWindowAt(PictureScreenPixel(width / 2, sy));
        wrong += atY != static_cast<int>(std::floor((static_cast<double>(sy) + 0.5) / ratio));
    }
    EXPECT_EQ(wrong, 0) << "of " << width + height << " screen pixels pressed";
}

TEST_F(ScaledPicture, APressAtTheLastScreenPixelOfACellPlaysThatCell) {
    NewBoard(9);
    ExpectedFlow flow = ExpectedFlow::OfNewBoard(9);
    const auto cells = LegalCells(flow.SideToPress());
    ASSERT_FALSE(cells.empty());
    const auto [x, y] = cells.front();
    const int cw = place::CellWidth(9), ch = place::CellHeight(9);
    // The rightmost and lowest screen pixel whose middle lies in the cell's
    // scaled place.
    const long long sx = static_cast<long long>(std::ceil((x + 1) * cw * ratio - 0.5)) - 1;
    const long long sy = static_cast<long long>(std::ceil((y + 1) * ch * ratio - 0.5)) - 1;
    const int px = static_cast<int>(std::floor((static_cast<double>(sx) + 0.5) / ratio));
    const int py = static_cast<int>(std::floor((static_cast<double>(sy) + 0.5) / ratio));
    ASSERT_EQ(px / cw, x);
    ASSERT_EQ(py / ch, y);
    ASSERT_TRUE(flow.Press(px, py, 0));
    PressWindowAt(PictureScreenPixel(sx, sy));
    EXPECT_EQ(BoardAsText(), flow.Board());
    EXPECT_EQ(Caption(), flow.Caption());
    EXPECT_EQ(Side(), flow.Box());
    const ScaledBoardCheck check = Check(flow);
    EXPECT_TRUE(check.Passed()) << check.Summary();
}

}  // namespace
