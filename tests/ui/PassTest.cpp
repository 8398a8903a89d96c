// The pass button: what it leaves by the side box's text, with the game going
// on and after its end, and the press that follows it.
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

// Black's stone at (2,0) takes the only white one, so the top row becomes "BBB " and the box stays
// on white after a single hand-over. The two passes that follow start from different sides: the
// first only hands the turn to black, the second makes the computer look for a white move.
TEST_F(TurnFlow, PassesAfterTheEndChangeOnlyTheCaptionAndTheBox) {
    LayOut({"BW  ", "    ", "    ", "    "});
    MessageBoxCloser closer;
    PressCell(2, 0);
    ASSERT_EQ(Caption(), "黑勝");
    ASSERT_EQ(Side(), kWhite);
    const std::string ended = BoardAsText();

    Click(Form1->Button3);
    EXPECT_EQ(Caption(), "黑下");
    EXPECT_EQ(Side(), kBlack);
    // The cell (3,0) is empty, but with no white stone left a black one turns nothing there, so
    // the press is refused with a message although the caption names black.
    PressCell(3, 0);
    EXPECT_EQ(closer.Count(), 1);

    {
        // The expected flow is taken from the window before the click, and the recorder starts
        // after the first pass, so the steps compared are those of the second pass alone.
        ExpectedFlow expected = FlowAsShown();
        expected.Pass(0);
        ASSERT_EQ(expected.LastAnswer(), ExpectedFlow::Answer::FoundNothing);
        StepRecorder recorder;
        Click(Form1->Button3);
        EXPECT_EQ(recorder.Steps(), expected.Steps());
    }
    PressCell(3, 0);
    ExpectMessage(closer, 2);
    EXPECT_EQ(BoardAsText(), ended);
    EXPECT_EQ(PictureAsText(), ended);
}

// ---------------------------------------------------------------------------
// The pass button, row by row of what it leaves behind.

struct PassCase {
    // Goes into the test's name, so it must be unique among the rows and hold only letters, digits
    // or underscores.
    const char* name;
    std::string side;
    // Whether the pass makes the computer place a stone.
    bool computerMoves;
    std::string caption;
};

class Pass : public TurnFlow, public testing::WithParamInterface<PassCase> {};

TEST_P(Pass, LeavesTheBoxOnBlack) {
    const PassCase& c = GetParam();
    SetSide(c.side);
    ExpectedFlow expected = FlowAsShown();
    expected.Pass(0);
    // Checks the row against the expected flow first, so a wrong row is not taken for a wrong
    // window.
    ASSERT_EQ(expected.LastAnswer() == ExpectedFlow::Answer::Placed, c.computerMoves);
    MessageBoxCloser closer;
    StepRecorder recorder;
    Click(Form1->Button3);

    EXPECT_EQ(recorder.Steps(), expected.Steps());
    EXPECT_EQ(Caption(), c.caption);
    EXPECT_EQ(Side(), kBlack);
    EXPECT_EQ(BoardAsText(), expected.Board());
    EXPECT_EQ(PictureAsText(), expected.Picture());
    EXPECT_EQ(closer.Count(), 0);
}

// Only exactly "黑" makes the computer answer. Exactly "白" hands the turn to black, and any other
// text gives the caption "白下" with no stone placed, while the box still goes to black.
INSTANTIATE_TEST_SUITE_P(BoxTexts, Pass,
                         testing::Values(PassCase{"Black", kBlack, true, "黑下"},
                                         PassCase{"White", kWhite, false, "黑下"},
                                         PassCase{"TypedLetter", "x", false, "白下"},
                                         PassCase{"Empty", "", false, "白下"},
                                         PassCase{"BlackWithSpaceAfter", "黑 ", false, "白下"},
                                         PassCase{"WhiteWithSpaceBefore", " 白", false, "白下"}),
                         ByName());

// White's only move is (2,0), which turns the black stone at (1,0). The row becomes "WWW " with no
// black left, so the computer's answer to the pass ends the game.
TEST_F(TurnFlow, PassByBlackThatDecidesTheGameShowsTheOutcome) {
    LayOut({"WB  ", "    ", "    ", "    "});
    ExpectedFlow expected = FlowAsShown();
    expected.Pass(0);
    ASSERT_EQ(expected.Result(), White);
    MessageBoxCloser closer;
    StepRecorder recorder;
    Click(Form1->Button3);
    EXPECT_EQ(recorder.Steps(), expected.Steps());
    EXPECT_EQ(closer.Count(), 0);
}

// The human plays white and passes: black's turn, and the human's next press
// puts down a black stone, which the computer answers as white.
TEST_F(TurnFlow, AfterAPassFromWhiteTheNextPressPlaysBlack) {
    ChooseSide(kWhite);
    Click(Form1->Button3);
    ASSERT_EQ(Caption(), "黑下");
    ASSERT_EQ(Side(), kBlack);
    const auto move = FirstLegalMove(Black);
    ASSERT_TRUE(move);
    // Taken after the pass, so that the expected press starts with black in the box.
    ExpectedFlow expected = FlowAsShown();
    expected.PressCell(move->first, move->second, 0);
    MessageBoxCloser closer;
    PressCell(move->first, move->second);
    EXPECT_EQ(closer.Count(), 0);
    EXPECT_EQ(BoardAsText(), expected.Board());
    EXPECT_EQ(Caption(), "黑下");
    EXPECT_EQ(Side(), kBlack);
}

}  // namespace turn_flow
