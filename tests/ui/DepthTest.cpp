// The thinking depth of a turn: a computer without a move worth playing at
// depth 0 that finds one with a look-ahead, and the depth field's text as a
// press and a pass read it.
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
// The computer finds nothing scoring above 0: its only move turns one stone
// next to a corner. The turn still comes back to the human.

struct NoMoveCase {
    const char* name;
    char human;
    int depth;
};

class ComputerWithoutAGoodMove : public TurnFlow, public testing::WithParamInterface<NoMoveCase> {};

TEST_P(ComputerWithoutAGoodMove, GivesTheTurnBackAndThenPlaysOnlyWithALookAhead) {
    const NoMoveCase& c = GetParam();
    const char computer = Opponent(c.human);
    LayOut(c.human == Black ? kNothingWorthPlaying : Swapped(kNothingWorthPlaying));
    SetSide(BoxOf(c.human));
    TypeInto(Form1->SpinEdit2, QString::number(c.depth));
    ExpectedFlow expected = FlowAsShown();
    ASSERT_TRUE(expected.PressCell(3, 3, c.depth));
    // The computer has a legal move all the same; only its score keeps it out.
    bool computerCanMove = false;
    Played([&] {
        PlaceStone(c.human, 3, 3);
        computerCanMove = FirstLegalMove(computer).has_value();
    });
    ASSERT_TRUE(computerCanMove);
    ASSERT_EQ(expected.LastAnswer() == ExpectedFlow::Answer::FoundNothing, c.depth == 0);

    MessageBoxCloser closer;
    {
        StepRecorder recorder;
        PressCell(3, 3);
        EXPECT_EQ(recorder.Steps(), expected.Steps());
    }
    EXPECT_EQ(PictureAsText(), expected.Picture());

    // Without the computer's move the human moves again.
    if (c.depth == 0) {
        const auto next = FirstLegalMove(c.human);
        ASSERT_TRUE(next);
        PressCell(next->first, next->second);
        EXPECT_EQ(Board[next->first][next->second], c.human);
    }
    EXPECT_EQ(closer.Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Depths, ComputerWithoutAGoodMove,
                         testing::Values(NoMoveCase{"BlackGreedy", Black, 0},
                                         NoMoveCase{"WhiteGreedy", White, 0},
                                         NoMoveCase{"BlackLookingAhead", Black, 1},
                                         NoMoveCase{"WhiteLookingAhead", White, 1}),
                         ByName());

// ---------------------------------------------------------------------------
// The thinking depth is read as the field's text stands when the board is
// pressed, since the press leaves the focus in the field; the pass button
// takes the focus first, so the field has corrected its text by then.

struct DepthCase {
    const char* name;
    QString typed;
    int depth;  // what the computer must think with
    int other;  // a depth that a faulty reading would use, and that plays otherwise
    QString shownAfter;
};

// After black's (2,4) on the 8 x 8 start, white's answers at -5, 5, 3, 0, 20
// and 99 are not all the same.
class DepthOfAPress : public TurnFlow, public testing::WithParamInterface<DepthCase> {};

TEST_P(DepthOfAPress, IsTheTextAsTyped) {
    const DepthCase& c = GetParam();
    NewBoard(8);
    const auto play = [this](int depth) {
        ExpectedFlow flow = FlowAsShown();
        flow.PressCell(2, 4, depth);
        return flow.Board();
    };
    const std::string expected = play(c.depth);
    ASSERT_NE(expected, play(c.other));
    TypeInto(Form1->SpinEdit2, c.typed);
    MessageBoxCloser closer;
    PressCell(2, 4);
    EXPECT_EQ(closer.Count(), 0);
    EXPECT_EQ(BoardAsText(), expected);
    EXPECT_EQ(EditorOf(Form1->SpinEdit2)->text(), c.shownAfter);
    EXPECT_EQ(Focused(), EditorOf(Form1->SpinEdit2));
}

INSTANTIATE_TEST_SUITE_P(Typed, DepthOfAPress,
                         testing::Values(DepthCase{"BelowZeroIsGreedy", "-5", -5, 5, "-5"},
                                         DepthCase{"AboveTheMaximumIsUsed", "99", 99, 20, "99"},
                                         DepthCase{"Three", "3", 3, 0, "3"},
                                         DepthCase{"EmptyReadsAsZero", "", 0, 1, ""},
                                         DepthCase{"PlusSign", "+2", 2, 0, "+2"}),
                         ByName());

class DepthOfAPass : public TurnFlow, public testing::WithParamInterface<DepthCase> {};

// On the 8 x 8 start white's moves at 20 and 99, and at 0 and 5, differ.
TEST_P(DepthOfAPass, IsCorrectedFirst) {
    const DepthCase& c = GetParam();
    NewBoard(8);
    const auto play = [this](int depth) {
        ExpectedFlow flow = FlowAsShown();
        flow.Pass(depth);
        return flow.Board();
    };
    const std::string expected = play(c.depth);
    ASSERT_NE(expected, play(c.other));
    TypeInto(Form1->SpinEdit2, c.typed);
    MessageBoxCloser closer;
    Click(Form1->Button3);
    EXPECT_EQ(closer.Count(), 0);
    EXPECT_EQ(BoardAsText(), expected);
    EXPECT_EQ(EditorOf(Form1->SpinEdit2)->text(), c.shownAfter);
}

INSTANTIATE_TEST_SUITE_P(Typed, DepthOfAPass,
                         testing::Values(DepthCase{"AboveTheMaximumBecomes20", "99", 20, 99, "20"},
                                         DepthCase{"BelowZeroBecomes0", "-5", 0, 5, "0"},
                                         DepthCase{"InRangeStays", "5", 5, 0, "5"}),
                         ByName());

}  // namespace turn_flow
