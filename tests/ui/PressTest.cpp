// Presses on the board picture: what the caption, the side box, the board
// and the picture show at every step of a legal press and of one that ends
// the game, which pixel plays which cell, and every press that must be
// refused; and a new board, which puts the flow back to its start.
#include <gtest/gtest.h>

#include <QTest>
#include <string>
#include <vector>

#include "Board.h"
#include "BoardText.h"
#include "Moves.h"
#include "Outcome.h"
#include "ToolkitProbe.h"
#include "TurnFlowFixture.h"

namespace turn_flow {

// ---------------------------------------------------------------------------
// A legal press: the human's stone, the first hand-over, the computer's
// answer, the second hand-over, each seen as it happens.

struct PressCase {
    const char* name;
    std::string side;  // the box's text before the press
    Qt::MouseButton button;
    Qt::KeyboardModifiers modifiers;
};

class LegalPress : public TurnFlow, public testing::WithParamInterface<PressCase> {};

TEST_P(LegalPress, ShowsTheComputersColourUntilItHasAnswered) {
    const PressCase& c = GetParam();
    SetSide(c.side);
    const char human = c.side == kWhite ? White : Black;
    const auto move = FirstLegalMove(human);
    ASSERT_TRUE(move);
    ExpectedFlow expected = FlowAsShown();
    ASSERT_TRUE(expected.PressCell(move->first, move->second, 0));
    ASSERT_EQ(expected.LastAnswer(), ExpectedFlow::Answer::Placed);

    MessageBoxCloser closer;
    StepRecorder recorder;
    const QPoint at = CellCentre(move->first, move->second);
    PressPicture(at.x(), at.y(), c.button, c.modifiers);

    EXPECT_EQ(closer.Count(), 0);
    EXPECT_EQ(recorder.Steps(), expected.Steps());
    EXPECT_EQ(PictureAsText(), expected.Picture());
    EXPECT_EQ(Caption(), ToMove(human));
    EXPECT_EQ(Side(), BoxOf(human));
}

INSTANTIATE_TEST_SUITE_P(
    ButtonsModifiersAndSides, LegalPress,
    testing::Values(PressCase{"BlackLeft", kBlack, Qt::LeftButton, Qt::NoModifier},
                    PressCase{"BlackRight", kBlack, Qt::RightButton, Qt::NoModifier},
                    PressCase{"BlackMiddle", kBlack, Qt::MiddleButton, Qt::NoModifier},
                    PressCase{"BlackShift", kBlack, Qt::LeftButton, Qt::ShiftModifier},
                    PressCase{"BlackRightCtrl", kBlack, Qt::RightButton, Qt::ControlModifier},
                    PressCase{"BlackMiddleAlt", kBlack, Qt::MiddleButton, Qt::AltModifier},
                    PressCase{"WhiteLeft", kWhite, Qt::LeftButton, Qt::NoModifier},
                    PressCase{"WhiteRightShiftCtrl", kWhite, Qt::RightButton,
                              Qt::ShiftModifier | Qt::ControlModifier},
                    PressCase{"WhiteMiddle", kWhite, Qt::MiddleButton, Qt::NoModifier},
                    // Any text but exactly "白" plays black.
                    PressCase{"TypedLetter", "x", Qt::LeftButton, Qt::NoModifier},
                    PressCase{"EmptyBox", "", Qt::LeftButton, Qt::NoModifier},
                    PressCase{"WhiteWithSpaceAfter", "白 ", Qt::LeftButton, Qt::NoModifier},
                    PressCase{"WhiteWithSpaceBefore", " 白", Qt::LeftButton, Qt::NoModifier},
                    PressCase{"BothNames", "黑白", Qt::LeftButton, Qt::NoModifier}),
    ByName());

TEST_F(TurnFlow, ASecondTurnGoesTheSameWay) {
    MessageBoxCloser closer;
    for (int turn = 0; turn < 2; ++turn) {
        const auto move = FirstLegalMove(Black);
        ASSERT_TRUE(move);
        ExpectedFlow expected = FlowAsShown();
        expected.PressCell(move->first, move->second, 0);
        StepRecorder recorder;
        PressCell(move->first, move->second);
        EXPECT_EQ(recorder.Steps(), expected.Steps()) << "turn " << turn;
    }
    EXPECT_EQ(closer.Count(), 0);
}

// ---------------------------------------------------------------------------
// A human move that ends the game: one hand-over, and the box is left with
// the colour the human did not play.

struct EndingCase {
    const char* name;
    Rows rows;
    std::string side;
    int x, y;
    char outcome;
};

class EndingPress : public TurnFlow, public testing::WithParamInterface<EndingCase> {};

TEST_P(EndingPress, ShowsTheOutcomeAndTheComputerDoesNotMove) {
    const EndingCase& c = GetParam();
    LayOut(c.rows);
    SetSide(c.side);
    const char human = c.side == kWhite ? White : Black;
    const char computer = Opponent(human);
    ExpectedFlow expected = FlowAsShown();
    expected.PressCell(c.x, c.y, 0);
    ASSERT_EQ(expected.Result(), c.outcome);

    MessageBoxCloser closer;
    StepRecorder recorder;
    PressCell(c.x, c.y);

    EXPECT_EQ(closer.Count(), 0);
    EXPECT_EQ(recorder.Steps(), expected.Steps());
    EXPECT_EQ(Caption(), OutcomeCaption(c.outcome));
    EXPECT_EQ(Side(), BoxOf(computer));
}

const Rows kWhiteFillsAndLoses{"BBBB", "BBBB", "BWWW", "WWB "};

INSTANTIATE_TEST_SUITE_P(
    Outcomes, EndingPress,
    testing::Values(
        EndingCase{"BlackTakesTheLastWhite", {"BW  ", "    ", "    ", "    "}, kBlack, 2, 0, 'B'},
        EndingCase{"WhiteTakesTheLastBlack", {"WB  ", "    ", "    ", "    "}, kWhite, 2, 0, 'W'},
        EndingCase{"BlackFillsForADraw", kBlackFillsForADraw, kBlack, 3, 3, 'F'},
        EndingCase{"WhiteFillsForADraw", Swapped(kBlackFillsForADraw), kWhite, 3, 3, 'F'},
        EndingCase{"WhiteFillsAndBlackWins", kWhiteFillsAndLoses, kWhite, 3, 3, 'B'},
        EndingCase{"BlackFillsAndWhiteWins", Swapped(kWhiteFillsAndLoses), kBlack, 3, 3, 'W'},
        EndingCase{"TypedTextTakesTheLastWhite", {"BW  ", "    ", "    ", "    "}, "x", 2, 0, 'B'}),
    ByName());

// ---------------------------------------------------------------------------
// Which cell a pixel falls in: X div (420 div N), Y div (480 div N). A grid
// line belongs to the cell to its right or below it.

struct MappingCase {
    const char* name;
    int px, py;
    int x, y;  // the cell that must be played
};

class PressMapping : public TurnFlow, public testing::WithParamInterface<MappingCase> {};

// On the 8 x 8 start black may play (4,2), (2,4), (5,3) and (3,5); a press
// counted to the wrong side of a line would be refused or play another cell.
TEST_P(PressMapping, PlaysTheCellThePixelLiesIn) {
    const MappingCase& c = GetParam();
    NewBoard(8);
    ExpectedFlow expected = FlowAsShown();
    ASSERT_TRUE(expected.PressCell(c.x, c.y, 0));
    MessageBoxCloser closer;
    PressPicture(c.px, c.py);
    EXPECT_EQ(closer.Count(), 0);
    EXPECT_EQ(BoardAsText(), expected.Board());
    EXPECT_EQ(PictureAsText(), expected.Picture());
    EXPECT_EQ(Caption(), "黑下");
}

INSTANTIATE_TEST_SUITE_P(
    EightByEight, PressMapping,
    testing::Values(
        MappingCase{"OnTheLineLeftOfColumn5", ColumnLeft(8, 5), RowMiddle(8, 3), 5, 3},
        MappingCase{"OnTheLineAboveRow2", ColumnMiddle(8, 4), RowTop(8, 2), 4, 2},
        MappingCase{"OnBothLinesAtTheCornerOf3And5", ColumnLeft(8, 3), RowTop(8, 5), 3, 5},
        MappingCase{"OnBothLinesAtTheCornerOf2And4", ColumnLeft(8, 2), RowTop(8, 4), 2, 4},
        MappingCase{"LastPixelOfColumn5", ColumnLeft(8, 6) - 1, RowTop(8, 4) - 1, 5, 3},
        MappingCase{"LastPixelOfRow5", ColumnLeft(8, 4) - 1, RowTop(8, 6) - 1, 3, 5}),
    ByName());

struct RefusedCase {
    const char* name;
    int px, py;
};

class RefusedPress : public TurnFlow, public testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedPress, OnTheEightByEightStart) {
    const RefusedCase& c = GetParam();
    NewBoard(8);
    const WindowState before = StateNow();
    MessageBoxCloser closer;
    PressPicture(c.px, c.py);
    ExpectMessage(closer);
    ExpectUnchanged(before);
}

INSTANTIATE_TEST_SUITE_P(
    EightByEight, RefusedPress,
    testing::Values(RefusedCase{"LeftOfTheLineOfColumn5IsTheOccupied4", ColumnLeft(8, 5) - 1,
                                RowMiddle(8, 3)},
                    RefusedCase{"AboveTheLineOfRow2IsRow1", ColumnMiddle(8, 4), RowTop(8, 2) - 1},
                    RefusedCase{"UpLeftOfTheCornerOf4And2", ColumnLeft(8, 4) - 1, RowTop(8, 2) - 1},
                    RefusedCase{"OnTheLineOfColumn6", ColumnLeft(8, 6), RowMiddle(8, 3)},
                    RefusedCase{"OccupiedWhite", ColumnMiddle(8, 4), RowMiddle(8, 3)},
                    RefusedCase{"OccupiedBlack", ColumnMiddle(8, 3), RowMiddle(8, 3)},
                    RefusedCase{"TurnsNothing", 10, 10}, RefusedCase{"TopLeftPixel", 0, 0},
                    RefusedCase{"BottomRightPixel", PictureWidth - 1, PictureHeight - 1}),
    ByName());

// ---------------------------------------------------------------------------
// The strips beyond the grid: where 420 or 480 is not a multiple of N, the
// pixels right of or below the grid map to column or row N, off the board.

// Black may play the last cell of row 1 and the last cell of column 1.
Rows EdgeMoves(int n) {
    Rows rows(n, std::string(n, ' '));
    rows[1][n - 3] = 'B';
    rows[1][n - 2] = 'W';
    rows[n - 3][1] = 'B';
    rows[n - 2][1] = 'W';
    return rows;
}

class StripPress : public TurnFlow, public testing::WithParamInterface<int> {};

TEST_P(StripPress, EveryPixelBeyondTheGridIsRefusedAndTheLastOneInsidePlays) {
    const int n = GetParam();
    const int cw = PictureWidth / n, ch = PictureHeight / n;
    const int gridWidth = cw * n, gridHeight = ch * n;
    ASSERT_TRUE(gridWidth < PictureWidth || gridHeight < PictureHeight);
    LayOut(EdgeMoves(n));
    ASSERT_TRUE(CanPlace(Black, n - 1, 1));
    ASSERT_TRUE(CanPlace(Black, 1, n - 1));

    const WindowState before = StateNow();
    int presses = 0;
    MessageBoxCloser closer;
    for (int px = gridWidth; px < PictureWidth; ++px, ++presses) PressPicture(px, ch + ch / 2);
    for (int py = gridHeight; py < PictureHeight; ++py, ++presses) PressPicture(cw + cw / 2, py);
    ExpectMessage(closer, presses);
    ExpectUnchanged(before);

    // The last pixel column or row inside the grid is the board's last cell.
    const int x = gridWidth < PictureWidth ? n - 1 : 1;
    const int y = gridWidth < PictureWidth ? 1 : n - 1;
    ExpectedFlow expected = FlowAsShown();
    expected.PressCell(x, y, 0);
    if (gridWidth < PictureWidth)
        PressPicture(gridWidth - 1, ch + ch / 2);
    else
        PressPicture(cw + cw / 2, gridHeight - 1);
    EXPECT_EQ(closer.Count(), presses);
    EXPECT_EQ(BoardAsText(), expected.Board());
}

// 7: 4 rows below; 8: 4 columns right; 13: both; 17: 12 columns and 4 rows.
INSTANTIATE_TEST_SUITE_P(Sizes, StripPress, testing::Values(7, 8, 13, 17),
                         [](const testing::TestParamInfo<int>& size) {
                             return "Size" + std::to_string(size.param);
                         });

// ---------------------------------------------------------------------------
// A double click: the first press plays and the computer answers; the second
// arrives as a press of its own on the now occupied cell.

TEST_F(TurnFlow, DoubleClickPlaysOnceAndRefusesTheSecondPress) {
    const auto move = FirstLegalMove(Black);
    ASSERT_TRUE(move);
    const auto [x, y] = *move;
    ExpectedFlow expected = FlowAsShown();
    expected.PressCell(x, y, 0);
    ASSERT_EQ(expected.LastAnswer(), ExpectedFlow::Answer::Placed);
    ASSERT_FALSE(ExpectedFlow(expected).PressCell(x, y, 0));  // the second press is refused
    MessageBoxCloser closer;
    QTest::mouseDClick(Form1->windowHandle(), Qt::LeftButton, {},
                       Form1->Image1->mapTo(Form1, CellCentre(x, y)));
    ExpectMessage(closer);
    EXPECT_EQ(BoardAsText(), expected.Board());
    EXPECT_EQ(PictureAsText(), expected.Picture());
    EXPECT_EQ(Caption(), "黑下");
    EXPECT_EQ(Side(), kBlack);
}

// ---------------------------------------------------------------------------
// After the end no press is legal, whatever the box says.

struct EndedCase {
    const char* name;
    Rows rows;
    std::string side;
};

class PressAfterTheEnd : public TurnFlow, public testing::WithParamInterface<EndedCase> {};

TEST_P(PressAfterTheEnd, EveryCellIsRefused) {
    const EndedCase& c = GetParam();
    LayOut(c.rows);
    ASSERT_NE(GameResult(), Empty);
    SetSide(c.side);
    const WindowState before = StateNow();
    MessageBoxCloser closer;
    for (int x = 0; x < BoardSize; ++x)
        for (int y = 0; y < BoardSize; ++y) PressCell(x, y);
    ExpectMessage(closer, BoardSize * BoardSize);
    ExpectUnchanged(before);
}

const Rows kFullBoard{"BWBW", "WWBW", "WWBB", "WBWB"};
const Rows kOnlyWhite{"    ", " WW ", " WW ", "    "};

INSTANTIATE_TEST_SUITE_P(EndedBoards, PressAfterTheEnd,
                         testing::Values(EndedCase{"FullBlack", kFullBoard, kBlack},
                                         EndedCase{"FullWhite", kFullBoard, kWhite},
                                         EndedCase{"FullTyped", kFullBoard, "x"},
                                         EndedCase{"OnlyWhiteLeftBlack", kOnlyWhite, kBlack},
                                         EndedCase{"OnlyWhiteLeftWhite", kOnlyWhite, kWhite},
                                         EndedCase{"OnlyBlackLeftWhite", Swapped(kOnlyWhite),
                                                   kWhite}),
                         ByName());

// A game decided by a press, then passes: from "白" the outcome gives way to
// "黑下"; from "黑" the computer finds nothing and the outcome shows again.

// ---------------------------------------------------------------------------
// A new board puts the flow back to its start.

TEST_F(TurnFlow, NewBoardStartsOverWithTheTitleCaptionAndBlack) {
    EXPECT_EQ(Caption(), "黑白棋");
    EXPECT_EQ(Side(), kBlack);
    MessageBoxCloser closer;
    const auto move = FirstLegalMove(Black);
    ASSERT_TRUE(move);
    PressCell(move->first, move->second);
    ASSERT_EQ(Caption(), "黑下");
    TypeSide("x");
    NewBoard(6);
    EXPECT_EQ(Caption(), "黑白棋");
    EXPECT_EQ(Side(), kBlack);

    LayOut({"BW  ", "    ", "    ", "    "});
    PressCell(2, 0);
    ASSERT_EQ(Caption(), "黑勝");
    NewBoard(4);
    EXPECT_EQ(Caption(), "黑白棋");
    EXPECT_EQ(Side(), kBlack);
    EXPECT_EQ(closer.Count(), 0);
}

}  // namespace turn_flow
