/*
 * Checks which move the computer player makes, how its look-ahead scores candidates, and that
 * searching leaves the position as it was. The tests share one global Board, so they set up a
 * position first, run ComputerMove or LookAhead on it, then compare snapshots taken before and
 * after. Fixed openings and worked lines pin exact cells and scores; self-play only requires that
 * whatever changed was one legal move.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Board.h"
#include "BoardText.h"
#include "ComputerMove.h"
#include "Moves.h"
#include "PlayerProbe.h"

namespace {

// Copies the whole array, cells outside play included, so a stray write beyond BoardSize also
// makes two snapshots differ. A temporary Snapshot() captures the board as it stands at that
// moment.
struct Snapshot {
    char cells[MaxBoardSize][MaxBoardSize];
    Snapshot() { std::memcpy(cells, Board, sizeof Board); }
    bool operator==(const Snapshot& other) const {
        return std::memcmp(cells, other.cells, sizeof cells) == 0;
    }
};

// Cells whose content differs between two snapshots.
int ChangedCells(const Snapshot& a, const Snapshot& b) {
    int changed = 0;
    for (int x = 0; x < MaxBoardSize; ++x)
        for (int y = 0; y < MaxBoardSize; ++y) changed += a.cells[x][y] != b.cells[x][y];
    return changed;
}

struct OpeningCase {
    char side;
    int depth;
    int x, y;
};

// GoogleTest finds this by argument-dependent lookup and prints the case readably when it fails.
void PrintTo(const OpeningCase& c, std::ostream* os) { *os << c.side << " depth " << c.depth; }

class SixBySixOpening : public testing::TestWithParam<OpeningCase> {};

TEST_P(SixBySixOpening, PlaysTheExpectedCell) {
    const OpeningCase& c = GetParam();
    ResetBoard(6);
    ComputerMove(c.side, c.depth);
    EXPECT_EQ(Board[c.x][c.y], c.side) << BoardAsText();
    EXPECT_EQ(CountFlips(Opponent(c.side), 0, 0), 0);
}

// Depth 0 and below: four moves score 2 and the first in scan order wins.
// Depth 1: (3,4) and (4,3) score 9 each, (3,4) comes first.
INSTANTIATE_TEST_SUITE_P(Choices, SixBySixOpening,
                         testing::Values(OpeningCase{'W', 0, 1, 2}, OpeningCase{'B', 0, 1, 3},
                                         OpeningCase{'W', -1, 1, 2}, OpeningCase{'W', -9, 1, 2},
                                         OpeningCase{'W', 1, 3, 4}));

TEST(LookAhead, WorkedExampleScoresEachOpeningCandidate) {
    ResetBoard(6);
    const Snapshot start;
    struct {
        int x, y, lookAhead;
    } cases[] = {{1, 2, 4}, {2, 1, 4}, {3, 4, 8}, {4, 3, 8}};
    for (const auto& c : cases) {
        // ComputerMove adds the stones turned to this value: (3,4) looks ahead to 8 and turns one
        // stone, which gives the 9 that wins the depth 1 opening.
        EXPECT_EQ(LookAhead('W', c.x, c.y, 1), c.lookAhead) << c.x << "," << c.y;
        EXPECT_TRUE(Snapshot() == start);
    }
}

TEST(LookAhead, WorkedExampleLineOfPlay) {
    // The line the look-ahead for (3,4) follows, replayed move by move.
    ResetBoard(6);
    PlaceStone('W', 3, 4);
    PlaceStone('B', 4, 4);
    PlaceStone('W', 1, 2);
    PlaceStone('B', 1, 3);
    // From (5,5) the diagonal runs over black stones on (4,4) and (3,3) to the white one on (2,2),
    // so two would turn.
    EXPECT_EQ(CountFlips('W', 5, 5), 2);
    ResetBoard(6);
    // White stones beyond the 6 x 6 edge would close lines that run off the board, so a scan
    // without a bounds check would change the score. This follows ResetBoard because BoardSize
    // decides what lies outside.
    PoisonOutsidePlay('W');
    const Snapshot start;
    EXPECT_EQ(LookAhead('W', 3, 4, 1), 8);
    EXPECT_TRUE(Snapshot() == start);
}

TEST(ComputerMove, NoLegalMoveLeavesTheBoardUnchanged) {
    // The two stones do not touch, so neither colour has anything to enclose.
    SetBoard({"B..W", "....", "....", "...."});
    const Snapshot before;
    for (int depth : {0, 1, 5}) {
        ComputerMove('B', depth);
        ComputerMove('W', depth);
        EXPECT_TRUE(Snapshot() == before) << "depth " << depth;
    }
}

TEST(ComputerMove, GreedyRefusesTheOnlyMoveWhenItScoresBelowOne) {
    ResetBoard(8);
    // ResetBoard leaves four centre stones, which would offer black other moves; it is still
    // needed to set the size.
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y) Board[x][y] = ' ';
    Board[2][2] = 'W';
    Board[3][3] = 'B';
    const Snapshot before;
    ComputerMove('B', 0);  // (1,1) turns one stone on a -6 cell: 2 - 6 = -4
    EXPECT_TRUE(Snapshot() == before) << BoardAsText();
    ComputerMove('B', 1);  // with a look-ahead it scores at least its flips
    EXPECT_EQ(Board[1][1], 'B');
    EXPECT_EQ(Board[2][2], 'B');
}

TEST(ComputerMove, LookAheadThatFindsNoOwnReplyScoresTheFlipsAlone) {
    // After white takes (2,0) black has no stone left: every simulated move
    // finds nothing, the look-ahead gives 0 and the candidate scores 1.
    SetBoard({"WB..", "....", "....", "...."});
    EXPECT_EQ(LookAhead('W', 2, 0, 3), 0);
    ComputerMove('W', 3);
    EXPECT_EQ(BoardAsText(), "WWW.\n....\n....\n....\n");
}

// Plays a game of the computer against itself and checks after each move that
// the board changed by exactly one legal move and its turns.
void PlaySelfGame(int n, int depth, int moves) {
    ResetBoard(n);
    PoisonOutsidePlay('B');
    char side = 'B';
    for (int i = 0; i < moves; ++i) {
        const Snapshot before;
        std::vector<int> flips(n * n);
        // Flip counts are taken before the move, since the stones it turns would alter them.
        for (int x = 0; x < n; ++x)
            for (int y = 0; y < n; ++y) flips[x * n + y] = CountFlips(side, x, y);
        ComputerMove(side, depth);
        const Snapshot after;
        const int changed = ChangedCells(before, after);
        // No change counts as a pass: there may be no legal move, or at depth 0 none that scores
        // at least 1.
        if (changed > 0) {
            int placed = -1;
            for (int x = 0; x < n; ++x)
                for (int y = 0; y < n; ++y)
                    if (before.cells[x][y] == ' ' && after.cells[x][y] != ' ') placed = x * n + y;
            ASSERT_GE(placed, 0);
            ASSERT_GT(flips[placed], 0) << "illegal move on\n" << BoardAsText();
            // The placed stone adds one to those turned: a first move on 6 x 6 turns one and
            // changes two cells.
            ASSERT_EQ(changed, flips[placed] + 1);
        }
        for (int x = 0; x < MaxBoardSize; ++x)
            for (int y = 0; y < MaxBoardSize; ++y)
                if (!OnBoard(x, y)) {
                    ASSERT_EQ(Board[x][y], 'B') << "outside play touched";
                }
        side = Opponent(side);
    }
}

TEST(ComputerMove, SelfPlayChangesTheBoardByOneLegalMoveEachTurn) {
    // The move counts exceed the cells left to fill, 32, 45 and 60, which leaves room for passes.
    PlaySelfGame(6, 0, 40);
    PlaySelfGame(7, 2, 60);
    PlaySelfGame(8, 3, 70);
}

TEST(ComputerMove, DeepLookAheadOnTheLargestBoardLeavesNoTrace) {
    ResetBoard(20);
    for (int i = 0; i < 30; ++i) ComputerMove(i % 2 ? 'W' : 'B', 0);
    const Snapshot before;
    int legal = 0;
    for (int x = 0; x < 20; ++x)
        for (int y = 0; y < 20; ++y)
            if (CountFlips('B', x, y) > 0) {
                ++legal;
                // The score is ignored; only the restored board matters here.
                LookAhead('B', x, y, 20);
                ASSERT_TRUE(Snapshot() == before) << "after look-ahead from " << x << "," << y;
            }
    EXPECT_GT(legal, 0);
    ComputerMove('B', 20);
    // A legal move changes at least two cells, the new stone and one turned.
    EXPECT_EQ(ChangedCells(before, Snapshot()) >= 2, true);
}

}  // namespace
