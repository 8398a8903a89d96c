/*
 * Checks the code GameResult gives for a position: 'B' or 'W' for a winner, 'F' for a draw, a
 * blank while the game goes on. GameResult takes no arguments and judges the global board, so each
 * test lays out a position first and then asks.
 */
#include <gtest/gtest.h>

#include "Board.h"
#include "BoardText.h"
#include "Outcome.h"

namespace {

// Fills the cells in play: the first `white` in scan order white, the rest black.
void FillBoard(int n, int white) {
    ResetBoard(n);
    int k = 0;
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y) Board[x][y] = k++ < white ? 'W' : 'B';
}

TEST(GameResult, FreshBoardOfAnySizeGoesOn) {
    for (int n = 4; n <= 20; ++n) {
        ResetBoard(n);
        EXPECT_EQ(GameResult(), ' ') << n;
    }
}

TEST(GameResult, FullBoardIsDecidedByTheCounts) {
    // On 5 x 5, 12 white stones leave 13 black and black wins; one more white stone reverses it.
    struct {
        int n, white;
        char result;
    } cases[] = {{6, 18, 'F'},   {6, 19, 'W'}, {6, 17, 'B'}, {4, 8, 'F'},  {20, 200, 'F'},
                 {20, 201, 'W'}, {5, 12, 'B'}, {5, 13, 'W'}, {6, 36, 'W'}, {6, 0, 'B'}};
    for (const auto& c : cases) {
        FillBoard(c.n, c.white);
        EXPECT_EQ(GameResult(), c.result) << c.n << " with " << c.white << " white";
    }
}

// An odd size has an odd number of cells, so a full board cannot split evenly.
TEST(GameResult, OddBoardNeverDraws) {
    for (int n : {5, 7, 9, 19})
        for (int white = 0; white <= n * n; ++white) {
            FillBoard(n, white);
            EXPECT_NE(GameResult(), 'F') << n << " with " << white << " white";
        }
}

TEST(GameResult, ColourWithNoStonesLosesAtOnce) {
    SetBoard({"....", ".WW.", ".WW.", "...."});
    EXPECT_EQ(GameResult(), 'W');
    SetBoard({"B...", "....", "....", "...."});
    EXPECT_EQ(GameResult(), 'B');
}

TEST(GameResult, LastStoneTurnedDecidesOnABoardWithEmptyCells) {
    SetBoard({"BW..", "....", "....", "...."});
    EXPECT_EQ(GameResult(), ' ');
    Board[1][0] = 'B';  // as a placement at (2,0) would leave it, minus that stone
    EXPECT_EQ(GameResult(), 'B');
}

// The two stones are not adjacent to each other and close no run, so neither side can move, yet
// both colours and empty cells remain.
TEST(GameResult, NoMoveLeftForEitherSideDecidesNothing) {
    SetBoard({"B..W", "....", "....", "...."});
    EXPECT_EQ(GameResult(), ' ');
}

TEST(GameResult, EmptyBoardGoesOn) {
    SetBoard({"....", "....", "....", "...."});
    EXPECT_EQ(GameResult(), ' ');
}

// The reset leaves 28 black stones beyond the 6 x 6 area. The chequered fill gives 18 each, and
// turning (0,0) white makes it 19 to 17; counting the leftovers would make black win both times.
TEST(GameResult, StonesOutsidePlayAreNotCounted) {
    FillBoard(8, 0);  // a larger game left black everywhere
    ResetBoard(6);
    EXPECT_EQ(GameResult(), ' ');
    for (int x = 0; x < 6; ++x)
        for (int y = 0; y < 6; ++y) Board[x][y] = (x + y) % 2 ? 'W' : 'B';
    EXPECT_EQ(GameResult(), 'F');
    Board[0][0] = 'W';
    EXPECT_EQ(GameResult(), 'W');
}

}  // namespace
