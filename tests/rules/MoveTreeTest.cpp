#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "Board.h"
#include "Moves.h"

namespace {

// Lines of legal play to `depth` plies; a pass is a ply, and a game that
// neither side can go on counts as one leaf.
std::uint64_t CountLines(char side, int depth, bool passed = false) {
    if (depth == 0) return 1;
    char saved[MaxBoardSize][MaxBoardSize];
    std::uint64_t lines = 0;
    bool moved = false;
    for (int x = 0; x < BoardSize; ++x)
        for (int y = 0; y < BoardSize; ++y) {
            if (!CanPlace(side, x, y)) continue;
            moved = true;
            std::memcpy(saved, Board, sizeof Board);
            PlaceStone(side, x, y);
            lines += CountLines(Opponent(side), depth - 1);
            std::memcpy(Board, saved, sizeof Board);
        }
    if (moved) return lines;
    if (passed) return 1;
    return CountLines(Opponent(side), depth - 1, true);
}

TEST(MoveTree, CountsFromTheEightByEightStartMatchThePublishedFigures) {
    const std::uint64_t published[] = {4, 12, 56, 244, 1396, 8200, 55092, 390216, 3005288};
    for (int depth = 1; depth <= 9; ++depth) {
        ResetBoard(8);
        EXPECT_EQ(CountLines('B', depth), published[depth - 1]) << "depth " << depth;
    }
}

}  // namespace
