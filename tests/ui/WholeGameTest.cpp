// Whole games between a scripted person and the computer, played through real
// presses in the window. The person's script and what the window must show
// after each turn come from the expected turn flow, which replays the same
// game through the rules and the computer player.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "Board.h"
#include "BoardText.h"
#include "ExpectedFlow.h"
#include "WindowFixture.h"

namespace {

const std::string kBlack = flow::BoxOf(Black);
const std::string kWhite = flow::BoxOf(White);

struct GameCase {
    const char* name;
    int size;
    int depth;
    char person;    // the colour the person takes at the start
    unsigned seed;  // 0: the first legal move in scan order; else a seeded random one
};

// One turn of the person, a press or a pass, and what the window must show after it.
struct Turn {
    bool pass = false;
    int x = -1, y = -1;
    std::string board;
    std::string caption;
    std::string side;
    // What it took the game through, so the table can be seen to cover every way.
    bool computerPlaced = false;
    bool computerHadNothing = false;  // the computer was asked and placed nothing
};

enum class Ending { OneColourGone, BoardFull, NoOneCanMove };

struct Script {
    std::vector<Turn> turns;
    Ending ending = Ending::NoOneCanMove;
};

int Stones(char colour) {
    int count = 0;
    for (int x = 0; x < BoardSize; ++x)
        for (int y = 0; y < BoardSize; ++y) count += Board[x][y] == colour;
    return count;
}

// Plays the game on Board with the rules alone. The person plays the colour
// the box names, passes when that colour has no legal move, and stops at the
// end of the game or when two passes in a row have changed nothing: then
// neither side can bring the game on, and it would never end by itself.
Script PlayOut(const GameCase& game) {
    ExpectedFlow expected = ExpectedFlow::OfNewBoard(game.size);
    if (game.person == White) expected.SetBox(flow::BoxOf(White));
    std::mt19937 random(game.seed);
    Script script;
    int idlePasses = 0;
    while (expected.Result() == Empty && idlePasses < 2) {
        Turn turn;
        std::vector<std::pair<int, int>> moves;
        Played(expected.Game(), [&] { moves = LegalCells(expected.SideToPress()); });
        if (!moves.empty()) {
            const auto [x, y] = moves[game.seed == 0 ? 0 : random() % moves.size()];
            turn.x = x;
            turn.y = y;
            expected.PressCell(x, y, game.depth);
            idlePasses = 0;
        } else {
            const GameState before = expected.Game();
            turn.pass = true;
            expected.Pass(game.depth);
            idlePasses = expected.Game() == before ? idlePasses + 1 : 0;
        }
        turn.computerPlaced = expected.LastAnswer() == ExpectedFlow::Answer::Placed;
        turn.computerHadNothing = expected.LastAnswer() == ExpectedFlow::Answer::FoundNothing;
        turn.board = expected.Board();
        turn.caption = expected.Caption();
        turn.side = expected.Box();
        script.turns.push_back(turn);
    }
    if (expected.Result() != Empty)
        Played(expected.Game(), [&] {
            script.ending = Stones(Black) == 0 || Stones(White) == 0 ? Ending::OneColourGone
                                                                     : Ending::BoardFull;
        });
    return script;
}

std::string Describe(const Turn& turn) {
    std::ostringstream text;
    if (turn.pass)
        text << "pass";
    else
        text << "(" << turn.x << "," << turn.y << ")";
    return text.str();
}

const GameCase kGames[] = {
    {"Four_Depth0_Black_First", 4, 0, Black, 0},
    {"Four_Depth3_White_Random", 4, 3, White, 11},
    {"Five_Depth1_Black_Random", 5, 1, Black, 5},
    {"Five_Depth0_White_First", 5, 0, White, 0},
    {"Six_Depth0_Black_Random", 6, 0, Black, 6},
    {"Six_Depth2_White_First", 6, 2, White, 0},
    {"Six_Depth1_White_Random", 6, 1, White, 27},
    {"Seven_Depth3_Black_First", 7, 3, Black, 0},
    {"Seven_Depth1_White_Random", 7, 1, White, 7},
    {"Eight_Depth0_Black_First", 8, 0, Black, 0},
    {"Eight_Depth2_Black_Random", 8, 2, Black, 8},
    {"Eight_Depth3_White_Random", 8, 3, White, 9},
    {"Nine_Depth1_Black_First", 9, 1, Black, 0},
    {"Ten_Depth1_White_First", 10, 1, White, 0},
    {"Ten_Depth0_Black_Random", 10, 0, Black, 10},
    {"Twelve_Depth2_Black_Random", 12, 2, Black, 12},
    {"Fifteen_Depth0_White_First", 15, 0, White, 0},
    {"Twenty_Depth0_Black_First", 20, 0, Black, 0},
    {"Twenty_Depth0_White_Random", 20, 0, White, 20},
};

class WholeGame : public WindowTest, public testing::WithParamInterface<GameCase> {};

TEST_P(WholeGame, EveryTurnShowsWhatTheRulesSay) {
    const GameCase& game = GetParam();
    const Script script = PlayOut(game);

    NewBoard(game.size);
    TypeInto(Form1->SpinEdit2, QString::number(game.depth));
    if (game.person == White) {
        // Picked from the list with the arrow keys, as a person would.
        QLineEdit* box = Form1->ComboBox1->lineEdit();
        QTest::mouseClick(box, Qt::LeftButton);
        for (int i = 0; i < 3 && Side() != kWhite; ++i) QTest::keyClick(box, Qt::Key_Down);
    }
    ASSERT_EQ(Side(), game.person == White ? kWhite : kBlack);
    ASSERT_EQ(Caption(), flow::Title);

    MessageBoxCloser closer;
    std::string played;
    for (std::size_t i = 0; i < script.turns.size(); ++i) {
        const Turn& turn = script.turns[i];
        played += Describe(turn) + " ";
        if (turn.pass)
            Click(Form1->Button3);
        else
            PressCell(turn.x, turn.y);
        const std::string where = "after turn " + std::to_string(i + 1) + ": " + played;
        ASSERT_EQ(closer.Count(), 0) << where;
        ASSERT_EQ(BoardAsText(), turn.board) << where;
        ASSERT_EQ(PictureAsText(), turn.board) << where;
        ASSERT_EQ(Caption(), turn.caption) << where;
        ASSERT_EQ(Side(), turn.side) << where;
    }

    // Over or stuck, the side in the box has no legal move left.
    const std::string last = BoardAsText();
    PressCell(0, 0);
    EXPECT_EQ(closer.Count(), 1);
    EXPECT_EQ(BoardAsText(), last);
    EXPECT_EQ(Caption(), script.turns.back().caption);
}

struct ByName {
    std::string operator()(const testing::TestParamInfo<GameCase>& info) const {
        return info.param.name;
    }
};

void PrintTo(const GameCase& game, std::ostream* os) { *os << game.name; }

INSTANTIATE_TEST_SUITE_P(SizesDepthsAndColours, WholeGame, testing::ValuesIn(kGames), ByName());

// Between them the games of the table take every way a turn and a game can
// go, so a change of the computer player that narrows them shows here.
TEST(WholeGameTable, CoversEveryWayATurnAndAGameCanGo) {
    std::vector<std::string> seen;
    const auto see = [&seen](const std::string& what) { seen.push_back(what); };
    for (const GameCase& game : kGames) {
        const Script script = PlayOut(game);
        std::string side = game.person == White ? kWhite : kBlack;
        for (const Turn& turn : script.turns) {
            if (!turn.pass)
                see(turn.computerHadNothing ? "a press the computer could not answer"
                                            : "a press the computer answered");
            else if (side == kBlack)
                see(turn.computerHadNothing ? "a pass from black the computer could not answer"
                                            : "a pass from black the computer answered");
            else
                see("a pass from white");
            side = turn.side;
        }
        see(script.ending == Ending::OneColourGone ? "an end with one colour gone"
            : script.ending == Ending::BoardFull   ? "an end on a full board"
                                                   : "a game no one can bring on");
        see("the caption " + script.turns.back().caption);
    }
    for (const char* way :
         {"a press the computer could not answer", "a press the computer answered",
          "a pass from black the computer could not answer",
          "a pass from black the computer answered", "a pass from white",
          "an end with one colour gone", "an end on a full board", "a game no one can bring on",
          "the caption 黑勝", "the caption 白勝", "the caption 平手"})
        EXPECT_NE(std::find(seen.begin(), seen.end(), way), seen.end()) << way;
}

}  // namespace
