/*
 * Checks what ResetBoard leaves in the globals: BoardSize, CellCount, the four centre stones and
 * the Directions table. Because Board keeps its contents between calls, the tests also plant
 * stones beforehand to see which cells a reset clears and which it leaves alone. Requested sizes
 * outside 4 to 20 are covered last.
 */
#include <gtest/gtest.h>

#include "Board.h"
#include "BoardText.h"

namespace {

struct SetUpCase {
    int n;
    // Pairs of x and y. The upper left stone stands at n / 2 - 1 on both axes, so odd boards have
    // one more empty line to the right and below: for 5 the stones take 1 and 2, leaving 0 before
    // them and 3 and 4 after.
    int blackA[2], blackB[2], whiteA[2], whiteB[2];
};

void PrintTo(const SetUpCase& c, std::ostream* os) { *os << "N=" << c.n; }

class ResetBoardTest : public testing::TestWithParam<SetUpCase> {};

TEST_P(ResetBoardTest, PlacesFourCentreStonesAndNothingElse) {
    const SetUpCase& c = GetParam();
    ResetBoard(c.n);
    EXPECT_EQ(BoardSize, c.n);
    EXPECT_EQ(CellCount, c.n * c.n);
    EXPECT_EQ(Board[c.blackA[0]][c.blackA[1]], 'B');
    EXPECT_EQ(Board[c.blackB[0]][c.blackB[1]], 'B');
    EXPECT_EQ(Board[c.whiteA[0]][c.whiteA[1]], 'W');
    EXPECT_EQ(Board[c.whiteB[0]][c.whiteB[1]], 'W');
    int empty = 0;
    for (int x = 0; x < c.n; ++x)
        for (int y = 0; y < c.n; ++y) empty += Board[x][y] == ' ';
    // Together with the four stones checked above, this count rules out extra stones in play: on 6
    // x 6, 32 cells must be empty.
    EXPECT_EQ(empty, c.n * c.n - 4) << BoardAsText();
}

INSTANTIATE_TEST_SUITE_P(Sizes, ResetBoardTest,
                         testing::Values(SetUpCase{4, {1, 1}, {2, 2}, {2, 1}, {1, 2}},
                                         SetUpCase{5, {1, 1}, {2, 2}, {2, 1}, {1, 2}},
                                         SetUpCase{6, {2, 2}, {3, 3}, {3, 2}, {2, 3}},
                                         SetUpCase{7, {2, 2}, {3, 3}, {3, 2}, {2, 3}},
                                         SetUpCase{8, {3, 3}, {4, 4}, {4, 3}, {3, 4}},
                                         SetUpCase{20, {9, 9}, {10, 10}, {10, 9}, {9, 10}}));

TEST(ResetBoard, SmallBoardOfFourHasOnlyTheOuterRingEmpty) {
    ResetBoard(4);
    EXPECT_EQ(BoardAsText(), "....\n.BW.\n.WB.\n....\n");
}

TEST(ResetBoard, WritesTheDirectionsInCounterClockwiseOrder) {
    ResetBoard(6);
    // Steps in x and y, starting to the right. Since y grows downwards, {1, -1} points up and to
    // the right.
    const int expected[8][2] = {{1, 0},  {1, -1}, {0, -1}, {-1, -1},
                                {-1, 0}, {-1, 1}, {0, 1},  {1, 1}};
    for (int d = 0; d < 8; ++d) {
        EXPECT_EQ(Directions[d][0], expected[d][0]) << "entry " << d;
        EXPECT_EQ(Directions[d][1], expected[d][1]) << "entry " << d;
    }
}

TEST(ResetBoard, SmallerBoardLeavesCellsOutsidePlayUntouched) {
    ResetBoard(8);
    Board[7][7] = 'W';
    // This cell is outside a 6 x 6 board by x alone, while (7,7) is outside on both axes.
    Board[6][1] = 'B';
    ResetBoard(6);
    EXPECT_EQ(Board[7][7], 'W');
    EXPECT_EQ(Board[6][1], 'B');
    EXPECT_EQ(BoardAsText(), "......\n......\n..BW..\n..WB..\n......\n......\n");
}

TEST(ResetBoard, LargerBoardClearsEveryCellInPlay) {
    PoisonOutsidePlay('B');  // from whatever ran before: everything beyond play
    ResetBoard(6);
    // Columns and rows 6 and 7 now hold white stones, which the larger reset has to remove.
    PoisonOutsidePlay('W');
    ResetBoard(8);
    EXPECT_EQ(BoardAsText(),
              "........\n........\n........\n...BW...\n...WB...\n........\n........\n........\n");
}

// Sizes outside 4..20 never come from the window; whatever comes, no byte
// outside the array may be written and the board must stay a playable one.
TEST(ResetBoard, SizeOutsideTheRangeUsesTheNearerBound) {
    for (const auto& [asked, used] : {std::pair{3, 4}, {-7, 4}, {0, 4}, {21, 20}, {1000, 20}}) {
        ResetBoard(asked);
        EXPECT_EQ(BoardSize, used) << "asked " << asked;
        // CellCount follows the size used, not the one asked for: 1000 gives 20 and 400 cells.
        EXPECT_EQ(CellCount, used * used) << "asked " << asked;
    }
}

}  // namespace
