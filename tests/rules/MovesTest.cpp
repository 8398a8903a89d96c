/*
 * Checks which moves are legal, how many stones they turn and what the board looks like
 * afterwards. The rules functions work on the global Board and BoardSize, so each test first sets
 * these with ResetBoard or SetBoard and leaves them as they end up. CanPlace and CountFlips are
 * asked about the same cells and must agree: a refused cell counts 0. Coordinates are (x, y),
 * column first, and Board is indexed the same way.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <utility>

#include "Board.h"
#include "BoardText.h"
#include "GameState.h"
#include "Moves.h"

namespace {

using Cells = std::set<std::pair<int, int>>;

// A set makes the comparison independent of the scan order in which LegalCells lists its cells.
Cells LegalMoves(char side) {
    const auto cells = LegalCells(side);
    return {cells.begin(), cells.end()};
}

struct FreshBoardCase {
    int n;
    char side;
    Cells moves;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FreshBoardCase; without it a failing case prints as raw bytes.
void PrintTo(const FreshBoardCase& c, std::ostream* os) { *os << "N=" << c.n << " " << c.side; }

class FreshBoardMoves : public testing::TestWithParam<FreshBoardCase> {};

TEST_P(FreshBoardMoves, ExactlyTheseMovesEachTurningOneStone) {
    const FreshBoardCase& c = GetParam();
    ResetBoard(c.n);
    EXPECT_EQ(LegalMoves(c.side), c.moves);
    // Visits the illegal cells as well, so a count above 0 on a cell missing from the list fails
    // too.
    for (int x = 0; x < c.n; ++x)
        for (int y = 0; y < c.n; ++y)
            EXPECT_EQ(CountFlips(c.side, x, y), c.moves.count({x, y}) ? 1 : 0) << x << "," << y;
}

// On 6 x 6, black at (1,3) turns the white stone at (2,3) against the black one at (3,3). The 4 x
// 4 lists are the 6 x 6 ones with 1 taken from each coordinate, as the starting stones stay
// centred.
INSTANTIATE_TEST_SUITE_P(Starts, FreshBoardMoves,
                         testing::Values(FreshBoardCase{6, 'B', {{1, 3}, {2, 4}, {3, 1}, {4, 2}}},
                                         FreshBoardCase{6, 'W', {{1, 2}, {2, 1}, {3, 4}, {4, 3}}},
                                         FreshBoardCase{4, 'B', {{0, 2}, {1, 3}, {2, 0}, {3, 1}}},
                                         FreshBoardCase{4, 'W', {{0, 1}, {1, 0}, {2, 3}, {3, 2}}}));

TEST(CanPlace, CoordinatesOffTheBoardAreRefusedWithoutChange) {
    ResetBoard(6);
    // Black stones beyond the edge are what a white move could turn, so a scan that strays past
    // the 6 x 6 area has something to find.
    PoisonOutsidePlay('B');
    char before[MaxBoardSize][MaxBoardSize];
    std::memcpy(before, Board, sizeof Board);
    // (6,2) is off this board but still inside the array, while (20,3), (-1,2) and the extreme
    // values lie outside the array itself, so the range check has to come before any indexing.
    for (const auto& [x, y] : {std::pair{-1, 2},
                               {2, -1},
                               {6, 2},
                               {2, 6},
                               {6, 6},
                               {-1, -1},
                               {20, 3},
                               {3, 20},
                               {1000, -1000},
                               {INT32_MIN, INT32_MAX}}) {
        EXPECT_FALSE(CanPlace('W', x, y)) << x << "," << y;
        EXPECT_EQ(CountFlips('W', x, y), 0) << x << "," << y;
    }
    // Compares the whole array, so a write to a poisoned cell outside play would show as well.
    EXPECT_EQ(std::memcmp(before, Board, sizeof Board), 0);
}

TEST(CanPlace, OccupiedCellIsRefusedEvenWhereAStoneWouldBracket) {
    // Were (1,0) empty, a white stone there would bracket (2,0) against (3,0).
    for (const char* row : {"WWBW", ".BBW"}) {
        // The first row puts white's own stone on (1,0), the second a black one; either must block
        // the move.
        SetBoard({row, "....", "....", "...."});
        EXPECT_FALSE(CanPlace('W', 1, 0)) << row;
        EXPECT_EQ(CountFlips('W', 1, 0), 0) << row;
    }
}

// A run needs at least one opposing stone between the new stone and the closing one; here (2,0) is
// already black, so the run has length 0.
TEST(CanPlace, OwnStoneRightNextBracketsNothing) {
    SetBoard({"..BW", "....", "....", "...."});
    EXPECT_FALSE(CanPlace('B', 1, 0));
    EXPECT_EQ(CountFlips('B', 1, 0), 0);
}

// In the first row a black stone stands at (4,0), past the gap. A scan that skipped empty cells
// would reach it and count 2.
TEST(CountFlips, RunEndingAtAnEmptyCellOrAtTheEdgeIsNotTurned) {
    for (const char* row : {
             ".WW.B.",  // the run of two ends at an empty cell
             ".WWWWW",  // the run reaches the edge
         }) {
        SetBoard({row, "......", "......", "......", "......", "......"});
        EXPECT_FALSE(CanPlace('B', 0, 0)) << row;
        EXPECT_EQ(CountFlips('B', 0, 0), 0) << row;
    }
}

// White fills (1,0) to (5,0) and the black stone at (6,0) is just off the 6 x 6 board. A scan
// bounded by the array instead of BoardSize would count 5.
TEST(CountFlips, StonesOfALargerGameBeyondTheEdgeDoNotBracket) {
    ResetBoard(8);
    Board[6][0] = 'B';
    ResetBoard(6);
    Board[1][0] = 'W';
    Board[2][0] = 'W';
    Board[3][0] = 'W';
    Board[4][0] = 'W';
    Board[5][0] = 'W';
    // The test proves nothing unless the reset to 6 left this stone in place, so it stops here if
    // the stone is gone.
    ASSERT_EQ(Board[6][0], 'B');
    EXPECT_FALSE(CanPlace('B', 0, 0));
    EXPECT_EQ(CountFlips('B', 0, 0), 0);
}

// Black to play (3,3), with runs and non-runs in all eight directions.
void SetCrossroads() {
    SetBoard({
        "B..B..",
        ".W.W..",
        "..WW.W",
        "BWW.WB",
        "..W.W.",
        ".B.B..",
    });
}

TEST(PlaceStone, TurnsEveryBracketingRunAndLeavesTheRest) {
    SetCrossroads();
    // From (3,3): left run of 2 closed by B at (0,3); up run (3,2),(3,1) closed
    // by (3,0); up-left (2,2),(1,1) closed by (0,0); down-left (2,4) closed by
    // (1,5); down-right (4,4) open to an empty cell; right (4,3) closed by (5,3);
    // up-right (4,2) empty; down (3,4) empty.
    EXPECT_EQ(CountFlips('B', 3, 3), 2 + 2 + 2 + 1 + 1);
    // Eight stones turn; the white ones at (4,4) and (5,2) are on no closed run and stay white.
    PlaceStone('B', 3, 3);
    EXPECT_EQ(BoardAsText(),
              "B..B..\n"
              ".B.B..\n"
              "..BB.W\n"
              "BBBBBB\n"
              "..B.W.\n"
              ".B.B..\n");
}

// The cells of the board in play: side's stones, the other colour's, the empty ones.
struct Stones {
    int own = 0, other = 0, empty = 0;
};

Stones CountStones(char side) {
    Stones stones;
    for (int x = 0; x < BoardSize; ++x)
        for (int y = 0; y < BoardSize; ++y) {
            stones.own += Board[x][y] == side;
            stones.other += Board[x][y] == Opponent(side);
            stones.empty += Board[x][y] == Empty;
        }
    return stones;
}

// With k stones turned, the mover gains k + 1, the opponent loses k and one empty cell is used.
// The first black move has k = 1: black goes from 2 to 4, white from 2 to 1, empties from 60 to
// 59.
TEST(PlaceStone, CountMatchesStonesTurnedAndEmptiesFallByOne) {
    ResetBoard(8);
    for (char side : {'B', 'W', 'B', 'W', 'B', 'W', 'B', 'W'}) {
        // play the first legal move in scan order for each side
        bool moved = false;
        // Both loops test moved; with the test in only the outer one, the same side could place
        // again further down the column.
        for (int x = 0; x < BoardSize && !moved; ++x)
            for (int y = 0; y < BoardSize && !moved; ++y) {
                const int k = CountFlips(side, x, y);
                if (k == 0) continue;
                const Stones before = CountStones(side);
                PlaceStone(side, x, y);
                const Stones after = CountStones(side);
                EXPECT_EQ(after.own, before.own + k + 1);
                EXPECT_EQ(after.other, before.other - k);
                EXPECT_EQ(after.empty, before.empty - 1);
                moved = true;
            }
        // The fixed alternation of colours leaves no room for a pass, so each side must find a
        // move in its turn.
        ASSERT_TRUE(moved) << BoardAsText();
    }
}

// 18 is the longest run a 20-wide board allows, since the new stone and the closing one take the
// two end cells.
TEST(PlaceStone, EighteenStoneRunOnTheLargestBoard) {
    ResetBoard(20);
    for (int x = 1; x <= 18; ++x) Board[x][0] = 'W';
    Board[19][0] = 'B';
    EXPECT_EQ(CountFlips('B', 0, 0), 18);
    PlaceStone('B', 0, 0);
    for (int x = 0; x < 20; ++x) EXPECT_EQ(Board[x][0], 'B') << "column " << x;
}

TEST(CountFlips, LeavesTheBoardUnchanged) {
    SetCrossroads();
    const std::string before = BoardAsText();
    for (int x = 0; x < 6; ++x)
        for (int y = 0; y < 6; ++y) {
            CountFlips('B', x, y);
            CanPlace('W', x, y);
        }
    EXPECT_EQ(BoardAsText(), before);
}

}  // namespace
