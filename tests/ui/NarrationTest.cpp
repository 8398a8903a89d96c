// What a screen reader hears after each press, pass and new board, with no
// key from the player: the words the window says (TForm::Announced) against
// those the expected turn flow gives from the rules, turn by turn.
#include <gtest/gtest.h>

#include <QApplication>
#include <QObject>
#include <string>
#include <utility>
#include <vector>

#include "Board.h"
#include "BoardText.h"
#include "TurnFlowFixture.h"

namespace turn_flow {

namespace {

// Everything the window says while it lives.
class Listener {
public:
    Listener() {
        // What earlier handlers asked to be said is said first, unheard.
        QApplication::processEvents();
        said_ = QObject::connect(Form1, &TForm::Announced, [this](const QString& text) {
            heard_.push_back(text.toStdString());
        });
    }
    ~Listener() { QObject::disconnect(said_); }

    // What was said before the event loop ran again.
    const std::vector<std::string>& SoFar() const { return heard_; }
    // What was said since the last time, once the handlers are done.
    std::vector<std::string> Take() {
        QApplication::processEvents();
        return std::exchange(heard_, {});
    }

private:
    QMetaObject::Connection said_;
    std::vector<std::string> heard_;
};

// What the listener must hear of the expected flow's last step: its words
// once, or nothing.
std::vector<std::string> Heard(const ExpectedFlow& expected) {
    if (expected.Said().empty()) return {};
    return {expected.Said()};
}

}  // namespace

// ---------------------------------------------------------------------------
// One press, pass or new board, and what it must be heard as.

enum class Act { Press, Pass, NewBoard };

struct SaidCase {
    const char* name;
    Rows rows;  // laid out afresh, unless none
    std::string side;
    int depth;
    Act act;
    int x = -1, y = -1;  // a press's cell, the first legal one if -1; a new board's size in x
    ExpectedFlow::Answer answer = ExpectedFlow::Answer::NotAsked;  // what the case covers
    const char* heard = nullptr;  // the words, where a person can check them at a glance
};

class WhatIsSaid : public TurnFlow, public testing::WithParamInterface<SaidCase> {};

TEST_P(WhatIsSaid, OnceTheHandlerIsDone) {
    const SaidCase& c = GetParam();
    if (!c.rows.empty()) LayOut(c.rows);
    SetSide(c.side);
    TypeInto(Form1->SpinEdit2, QString::number(c.depth));
    ExpectedFlow expected = FlowAsShown();
    MessageBoxCloser closer;
    Listener listener;
    bool refused = false;
    switch (c.act) {
        case Act::Press: {
            auto cell = std::make_pair(c.x, c.y);
            if (c.x < 0) {
                const auto legal = FirstLegalMove(expected.SideToPress());
                ASSERT_TRUE(legal);
                cell = *legal;
            }
            refused = !expected.PressCell(cell.first, cell.second, c.depth);
            PressCell(cell.first, cell.second);
            break;
        }
        case Act::Pass:
            expected.Pass(c.depth);
            Click(Form1->Button3);
            break;
        case Act::NewBoard:
            expected.NewBoard(c.x);
            NewBoard(c.x);
            break;
    }
    ASSERT_EQ(expected.LastAnswer(), c.answer) << "the case is not what it says";
    if (c.heard) {
        ASSERT_EQ(expected.Said(), c.heard) << "the expected flow says otherwise";
    }
    EXPECT_EQ(listener.Take(), Heard(expected));
    EXPECT_EQ(closer.Count(), refused ? 1 : 0);
    EXPECT_EQ(BoardAsText(), expected.Board());
    EXPECT_EQ(Caption(), expected.Caption());
}

using A = ExpectedFlow::Answer;

const Rows kStart{};  // the 6 x 6 board the window starts with
const Rows kOneWhite{"BW  ", "    ", "    ", "    "};
const Rows kOneBlack = Swapped(kOneWhite);

INSTANTIATE_TEST_SUITE_P(
    Turns, WhatIsSaid,
    testing::Values(
        SaidCase{"LegalPress", kStart, kBlack, 0, Act::Press, 4, 2, A::Placed},
        SaidCase{"LegalPressAsWhite", kStart, kWhite, 0, Act::Press, -1, -1, A::Placed},
        SaidCase{"LegalPressWithALookAhead", kStart, kBlack, 2, Act::Press, -1, -1, A::Placed},
        SaidCase{"RefusedOnAnOccupiedCell", kStart, kBlack, 0, Act::Press, 2, 2},
        SaidCase{"RefusedBesideAStone", kStart, kBlack, 0, Act::Press, 1, 1},
        SaidCase{"ComputerWithNoMove", kNothingWorthPlaying, kBlack, 0, Act::Press, 3, 3,
                 A::FoundNothing, "PASS，黑下"},
        SaidCase{"ComputerWithNoMoveAsBlack", Swapped(kNothingWorthPlaying), kWhite, 0, Act::Press,
                 3, 3, A::FoundNothing, "PASS，白下"},
        SaidCase{"ComputerFindsAMoveOnlyWithALookAhead", kNothingWorthPlaying, kBlack, 1,
                 Act::Press, 3, 3, A::Placed, "白，第2列，第2欄，黑下"},
        SaidCase{"PressThatWins", kOneWhite, kBlack, 0, Act::Press, 2, 0, A::NotAsked, "黑勝"},
        SaidCase{"PressThatDraws", kBlackFillsForADraw, kBlack, 0, Act::Press, 3, 3, A::NotAsked,
                 "平手"},
        SaidCase{"PassFromBlack", kStart, kBlack, 0, Act::Pass, -1, -1, A::Placed},
        // White takes the last black stone with its answer to the pass.
        SaidCase{"PassWhoseAnswerWins", kOneBlack, kBlack, 0, Act::Pass, -1, -1, A::Placed,
                 "白，第1列，第3欄，白勝"},
        SaidCase{"PassFromWhite", kStart, kWhite, 0, Act::Pass, -1, -1, A::NotAsked, "黑下"},
        SaidCase{"PassFromATypedText", kStart, "x", 0, Act::Pass, -1, -1, A::NotAsked, "白下"},
        SaidCase{"NewBoardOfAnotherSize", kStart, kBlack, 0, Act::NewBoard, 8, -1, A::NotAsked,
                 "棋盤，8 × 8"},
        SaidCase{"NewBoardOfTheSameSize", kStart, kWhite, 0, Act::NewBoard, 6, -1, A::NotAsked,
                 "棋盤，6 × 6"},
        SaidCase{"NewBoardOfTheLeastSize", kStart, kBlack, 0, Act::NewBoard, 4},
        SaidCase{"NewBoardOfTheGreatestSize", kStart, kBlack, 0, Act::NewBoard, 20}),
    ByName());

// ---------------------------------------------------------------------------
// What follows the end of a game: a pass from "白" says its caption, one from
// "黑" finds the computer without a move and says the result again, and a
// pass that leaves the caption as it was says nothing.

TEST_F(TurnFlow, AfterTheEndOnlyTheCaptionIsSaid) {
    LayOut(kOneWhite);
    MessageBoxCloser closer;
    Listener listener;
    ExpectedFlow expected = FlowAsShown();
    ASSERT_TRUE(expected.PressCell(2, 0, 0));
    PressCell(2, 0);
    EXPECT_EQ(listener.Take(), std::vector<std::string>{"黑勝"});
    ASSERT_EQ(Side(), kWhite);

    const struct {
        const char* what;
        std::string side;
        std::vector<std::string> heard;
    } passes[] = {{"from 白", kWhite, {"黑下"}},
                  {"from 黑", kBlack, {"黑勝"}},
                  {"from 白 again", kWhite, {"黑下"}},
                  {"from 白 with 黑下 shown", kWhite, {}}};
    for (const auto& pass : passes) {
        SetSide(pass.side);
        listener.Take();
        expected.SetBox(pass.side);
        expected.Pass(0);
        Click(Form1->Button3);
        EXPECT_EQ(Heard(expected), pass.heard) << pass.what;
        EXPECT_EQ(listener.Take(), Heard(expected)) << pass.what;
    }
    // A refused press after the end says nothing either.
    PressCell(3, 0);
    EXPECT_EQ(closer.Count(), 1);
    EXPECT_EQ(listener.Take(), std::vector<std::string>{});
}

// The words follow the cells: a screen reader that reads the board on hearing
// them finds the board as they tell it, so they wait until the handler that
// changed it is done.
TEST_F(TurnFlow, NothingIsSaidUntilTheHandlerIsDone) {
    MessageBoxCloser closer;
    Listener listener;
    ExpectedFlow expected = FlowAsShown();
    ASSERT_TRUE(expected.PressCell(4, 2, 0));
    PressThroughWindow(CellCentre(4, 2));
    ASSERT_EQ(BoardAsText(), expected.Board()) << "the press was handled";
    EXPECT_EQ(listener.SoFar(), std::vector<std::string>{});
    EXPECT_EQ(listener.Take(), Heard(expected));
}

// ---------------------------------------------------------------------------
// Whole games at depth 0, the person on the first legal cell or passing when
// there is none, every turn heard as the rules give it; the 4 x 4 one as the
// Orca test plays it, with its passes.

struct GameCase {
    const char* name;
    int size;
    int passes;  // at least this many turns heard as "PASS"
};

class WhatIsSaidThroughAGame : public TurnFlow, public testing::WithParamInterface<GameCase> {};

TEST_P(WhatIsSaidThroughAGame, EveryTurnAndTheResult) {
    const GameCase& game = GetParam();
    MessageBoxCloser closer;
    Listener listener;
    ExpectedFlow expected = FlowAsShown();
    expected.NewBoard(game.size);
    NewBoard(game.size);
    EXPECT_EQ(listener.Take(), Heard(expected));
    int turn = 0, idlePasses = 0, passesHeard = 0;
    while (expected.Result() == Empty && idlePasses < 2) {
        ++turn;
        if (const auto move = FirstLegalMove(expected.SideToPress())) {
            ASSERT_TRUE(expected.PressCell(move->first, move->second, 0));
            PressCell(move->first, move->second);
            idlePasses = 0;
        } else {
            const GameState before = expected.Game();
            expected.Pass(0);
            Click(Form1->Button3);
            idlePasses = expected.Game() == before ? idlePasses + 1 : 0;
        }
        passesHeard += expected.Said().starts_with("PASS");
        ASSERT_EQ(listener.Take(), Heard(expected)) << "turn " << turn << "\n" << expected.Board();
    }
    EXPECT_NE(expected.Result(), Empty) << "the game did not end";
    EXPECT_GE(passesHeard, game.passes);
    EXPECT_EQ(closer.Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, WhatIsSaidThroughAGame,
                         testing::Values(GameCase{"Four", 4, 2}, GameCase{"Twenty", 20, 0}),
                         ByName());

}  // namespace turn_flow
