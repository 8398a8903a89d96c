// The board picture, pixel by pixel, against what the board must look like:
// yellow cells, black grid lines from 1 to N, the blue frame on the outermost
// pixels, and one disc for each stone inside its cell, narrowed by 2.
#include <gtest/gtest.h>

#include <QTest>

#include "Board.h"
#include "BoardDrawing.h"
#include "BoardText.h"
#include "PictureModel.h"
#include "WindowFixture.h"

namespace {

using picture::PictureHeight;
using picture::PictureWidth;

class BoardPicture : public WindowTest, public testing::WithParamInterface<int> {
protected:
    const TCanvas& Picture() { return *Form1->Image1->Canvas(); }

    // Every pixel outside the discs is the empty board's; inside a disc box
    // the pixel is the disc's outline or fill, or the yellow beyond its curve.
    void ExpectBoardPicture() {
        if (const auto wrong = picture::WrongPixel(BoardAsText(), BitmapPixels()))
            ADD_FAILURE() << *wrong;
    }
};

TEST_P(BoardPicture, FreshBoardIsTheGridTheFrameAndFourDiscs) {
    const int n = GetParam();
    NewBoard(n);
    EXPECT_EQ(CellWidth, PictureWidth / n);
    EXPECT_EQ(CellHeight, PictureHeight / n);
    EXPECT_EQ(GridWidth, PictureWidth / n * n);
    EXPECT_EQ(GridHeight, PictureHeight / n * n);
    ExpectBoardPicture();
    // Each centre disc is the canvas's own ellipse in the cell's box, centred
    // in it, with black or white at its middle.
    const int c = n / 2;
    for (const auto& [x, y] : {std::pair{c - 1, c - 1}, {c, c - 1}, {c - 1, c}, {c, c}}) {
        TCanvas disc(PictureWidth, PictureHeight);
        disc.Brush->Color = clYellow;
        disc.FillRect(Rect(0, 0, PictureWidth, PictureHeight));
        disc.Brush->Color = Board[x][y] == 'W' ? clWhite : clBlack;
        disc.Pen->Color = clBlack;
        disc.Ellipse(x * CellWidth + 2, y * CellHeight + 2, (x + 1) * CellWidth - 2,
                     (y + 1) * CellHeight - 2);
        for (int py = y * CellHeight + 2; py < (y + 1) * CellHeight - 2; ++py)
            for (int px = x * CellWidth + 2; px < (x + 1) * CellWidth - 2; ++px)
                ASSERT_EQ(Picture().Pixel(px, py), disc.Pixel(px, py)) << px << "," << py;
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, BoardPicture, testing::Range(4, 21));

TEST_F(BoardPicture, SixBySixAtStartUp) {
    EXPECT_EQ(BoardSize, 6);
    for (int x : {70, 140, 210, 280, 350}) EXPECT_EQ(Picture().Pixel(x, 100), clBlack) << x;
    for (int y : {80, 160, 240, 320, 400}) EXPECT_EQ(Picture().Pixel(100, y), clBlack) << y;
    EXPECT_EQ(Picture().Pixel(419, 100), clBlue);
    EXPECT_EQ(Picture().Pixel(100, 479), clBlue);
    // The disc of cell (2,2) fills the box from (142,162) to (208,238).
    EXPECT_EQ(Picture().Pixel(175, 200), clBlack);
    EXPECT_EQ(Picture().Pixel(142, 200), clBlack);
    EXPECT_EQ(Picture().Pixel(141, 200), clYellow);
    EXPECT_EQ(Picture().Pixel(207, 200), clBlack);
    EXPECT_EQ(Picture().Pixel(208, 200), clYellow);
    EXPECT_EQ(Picture().Pixel(175, 162), clBlack);
    EXPECT_EQ(Picture().Pixel(175, 161), clYellow);
    EXPECT_EQ(Picture().Pixel(175, 237), clBlack);
    EXPECT_EQ(Picture().Pixel(175, 238), clYellow);
    EXPECT_EQ(Picture().Pixel(142, 162), clYellow);  // the box's corner lies outside the curve
    ExpectBoardPicture();
}

TEST_F(BoardPicture, SeventeenLeavesItsOuterCornerAndStripsYellow) {
    NewBoard(17);
    EXPECT_EQ(Picture().Pixel(408, 475), clBlack);
    EXPECT_EQ(Picture().Pixel(407, 476), clBlack);
    EXPECT_EQ(Picture().Pixel(408, 476), clYellow);
    for (int x = 409; x <= 418; ++x) EXPECT_EQ(Picture().Pixel(x, 100), clYellow) << x;
    for (int y : {477, 478}) EXPECT_EQ(Picture().Pixel(100, y), clYellow) << y;
    EXPECT_EQ(Picture().Pixel(419, 477), clBlue);
    EXPECT_EQ(Picture().Pixel(100, 479), clBlue);
}

TEST_F(BoardPicture, SmallerBoardAfterALargerGameShowsNoOldDisc) {
    NewBoard(8);
    // Play stones into columns and rows 6 and 7 of the larger board.
    Board[7][7] = 'W';
    Board[6][1] = 'B';
    Board[1][6] = 'W';
    Form1->DrawStones();
    NewBoard(6);
    ASSERT_EQ(Board[7][7], 'W');  // still in the array, outside play
    ExpectBoardPicture();
}

TEST_F(BoardPicture, EmptyCellsShowTheBackgroundAndAreNeverRepainted) {
    Form1->DrawStones();
    Board[0][0] = 'B';
    Form1->DrawStones();
    Board[0][0] = ' ';  // a cell never empties in a game; repainting leaves its disc
    Form1->DrawStones();
    EXPECT_EQ(Picture().Pixel(35, 40), clBlack);
    EXPECT_EQ(Picture().Pixel(35 + 70, 40), clYellow);
}

TEST_F(BoardPicture, WindowShowsTheBitmapPixelForPixel) {
    NewBoard(13);
    EXPECT_EQ(ShownOtherThanBitmap(), std::nullopt);
}

}  // namespace
