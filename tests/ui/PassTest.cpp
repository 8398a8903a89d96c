// The pass button: what it leaves by the side box's text, with the game going
// on and after its end, and the press that follows it.
#include <gtest/gtest.h>

#include <QTest>
#include <string>
#include <vector>

#include "Board.h"
#include "BoardText.h"
#include "ComputerMove.h"
#include "Moves.h"
#include "Outcome.h"
#include "ToolkitProbe.h"
#include "TurnFlowFixture.h"

namespace turn_flow {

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
    PressCell(3, 0);
    EXPECT_EQ(closer.Count(), 1);

    {
        StepRecorder recorder;
        Click(Form1->Button3);
        const std::vector<Step> expected{
            {"黑下", kWhite, ended, ended},
            {"黑下", kBlack, ended, ended},
            {"黑勝", kBlack, ended, ended},
        };
        EXPECT_EQ(recorder.Steps(), expected);
    }
    PressCell(3, 0);
    ExpectMessage(closer, 2);
    EXPECT_EQ(BoardAsText(), ended);
    EXPECT_EQ(PictureAsText(), ended);
}

// ---------------------------------------------------------------------------
// The pass button, row by row of what it leaves behind.

struct PassCase {
    const char* name;
    std::string side;
    bool computerMoves;
    std::string caption;
};

class Pass : public TurnFlow, public testing::WithParamInterface<PassCase> {};

TEST_P(Pass, LeavesTheBoxOnBlack) {
    const PassCase& c = GetParam();
    SetSide(c.side);
    const std::string before = BoardAsText();
    const std::string after = c.computerMoves ? BoardAfter([] { ComputerMove(White, 0); }) : before;
    MessageBoxCloser closer;
    StepRecorder recorder;
    Click(Form1->Button3);

    std::vector<Step> expected;
    if (c.computerMoves)
        expected = {{"黑白棋", kWhite, before, before},
                    {"黑下", kWhite, after, before},
                    {"黑下", kBlack, after, before}};
    else
        expected = {{c.caption, c.side, before, before}, {c.caption, kBlack, before, before}};
    EXPECT_EQ(recorder.Steps(), expected);
    EXPECT_EQ(Caption(), c.caption);
    EXPECT_EQ(Side(), kBlack);
    EXPECT_EQ(BoardAsText(), after);
    EXPECT_EQ(PictureAsText(), after);
    EXPECT_EQ(closer.Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(BoxTexts, Pass,
                         testing::Values(PassCase{"Black", kBlack, true, "黑下"},
                                         PassCase{"White", kWhite, false, "黑下"},
                                         PassCase{"TypedLetter", "x", false, "白下"},
                                         PassCase{"Empty", "", false, "白下"},
                                         PassCase{"BlackWithSpaceAfter", "黑 ", false, "白下"},
                                         PassCase{"WhiteWithSpaceBefore", " 白", false, "白下"}),
                         ByName());

TEST_F(TurnFlow, PassByBlackThatDecidesTheGameShowsTheOutcome) {
    LayOut({"WB  ", "    ", "    ", "    "});
    const std::string before = BoardAsText();
    const std::string after = BoardAfter([] { ComputerMove(White, 0); });
    ASSERT_EQ(OutcomeAfter([] { ComputerMove(White, 0); }), White);
    MessageBoxCloser closer;
    StepRecorder recorder;
    Click(Form1->Button3);
    const std::vector<Step> expected{
        {"黑白棋", kWhite, before, before},
        {"黑下", kWhite, after, before},
        {"黑下", kBlack, after, before},
        {"白勝", kBlack, after, after},
    };
    EXPECT_EQ(recorder.Steps(), expected);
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
    const std::string expected = BoardAfter([&] {
        PlaceStone(Black, move->first, move->second);
        ComputerMove(White, 0);
    });
    MessageBoxCloser closer;
    PressCell(move->first, move->second);
    EXPECT_EQ(closer.Count(), 0);
    EXPECT_EQ(BoardAsText(), expected);
    EXPECT_EQ(Caption(), "黑下");
    EXPECT_EQ(Side(), kBlack);
}

}  // namespace turn_flow
