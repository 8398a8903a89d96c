// The computer player keeps its own fast form of the position while it
// searches. These tests play seeded random games through it and through the
// straightforward player, which walks Board for every cell as the rules do, and
// require the same board after every move, all 400 cells of it, also those
// outside play, which hold stones of both colours to trip any stray read or
// write.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>

#include "Board.h"
#include "BoardText.h"
#include "ComputerMove.h"
#include "Moves.h"
#include "PlainPlayer.h"
#include "PlayerProbe.h"

namespace {

struct Cells {
    char cell[MaxBoardSize][MaxBoardSize];
    Cells() { std::memcpy(cell, Board, sizeof Board); }
    void Restore() const { std::memcpy(Board, cell, sizeof Board); }
    bool operator==(const Cells& other) const {
        return std::memcmp(cell, other.cell, sizeof cell) == 0;
    }
};

// All 400 cells as rows of text, "." for empty and "?" for anything else.
std::string AllCellsAsText(const Cells& c) {
    std::string text;
    for (int y = 0; y < MaxBoardSize; ++y) {
        for (int x = 0; x < MaxBoardSize; ++x) {
            const char v = c.cell[x][y];
            text += v == Black || v == White ? v : v == Empty ? '.' : '?';
        }
        text += '\n';
    }
    return text;
}

// A fresh board of size n whose cells outside play hold a seeded mixture of
// both colours, as a larger earlier game would have left them.
void StartPoisonedGame(int n, std::mt19937& random) {
    ResetBoard(n);
    for (int x = 0; x < MaxBoardSize; ++x)
        for (int y = 0; y < MaxBoardSize; ++y)
            if (!OnBoard(x, y)) Board[x][y] = random() % 2 ? Black : White;
}

int LegalMoveCount(char side) {
    int count = 0;
    for (int x = 0; x < BoardSize; ++x)
        for (int y = 0; y < BoardSize; ++y) count += CanPlace(side, x, y);
    return count;
}

void PlayRandomMove(char side, std::mt19937& random) {
    int pick = static_cast<int>(random() % LegalMoveCount(side));
    for (int x = 0; x < BoardSize; ++x)
        for (int y = 0; y < BoardSize; ++y)
            if (CanPlace(side, x, y) && pick-- == 0) {
                PlaceStone(side, x, y);
                return;
            }
}

// Depths as the window can pass them, mostly small so that a game stays quick;
// on small boards now and then the deepest ones as well.
int PickDepth(int n, std::mt19937& random) {
    if (n <= 8 && random() % 6 == 0) return random() % 2 ? 20 : 99;
    return static_cast<int>(random() % 9) - 2;
}

class FastPlayerIdentity : public testing::TestWithParam<int> {};

TEST_P(FastPlayerIdentity, ChoosesTheSameMoveAsThePlainPlayerInRandomGames) {
    const int n = GetParam();
    std::mt19937 random(static_cast<std::uint32_t>(7919 * n));
    const int games = n <= 10 ? 4 : n <= 15 ? 2 : 1;
    int compared = 0;
    for (int game = 0; game < games; ++game) {
        StartPoisonedGame(n, random);
        char side = Black;
        int move = 0;
        while (LegalMoveCount(Black) + LegalMoveCount(White) > 0) {
            ++move;
            // Random moves between the computer's reach positions that
            // self-play alone would not.
            if (LegalMoveCount(side) > 0 && random() % 2 == 0) {
                PlayRandomMove(side, random);
            } else {
                const int depth = PickDepth(n, random);
                const Cells before;
                PlainComputerMove(side, depth);
                const Cells plain;
                before.Restore();
                ComputerMove(side, depth);
                const Cells fast;
                ++compared;
                ASSERT_TRUE(fast == plain) << "size " << n << ", game " << game << ", move " << move
                                           << ", " << side << " at depth " << depth << ", from\n"
                                           << AllCellsAsText(before) << "the plain player left\n"
                                           << AllCellsAsText(plain) << "the player left\n"
                                           << AllCellsAsText(fast);
            }
            side = Opponent(side);
        }
    }
    EXPECT_GT(compared, 4 * n) << "too few moves compared to mean anything";
}

TEST_P(FastPlayerIdentity, LookAheadScoresEveryCandidateAsThePlainOneAndLeavesNoTrace) {
    const int n = GetParam();
    std::mt19937 random(static_cast<std::uint32_t>(104729 * n));
    StartPoisonedGame(n, random);
    char side = Black;
    int scored = 0;
    // Every few moves of a random game, every legal candidate of the side to
    // move is scored by both look-aheads.
    for (int move = 0; LegalMoveCount(Black) + LegalMoveCount(White) > 0; ++move) {
        if (move % 5 == 0) {
            const int depth = PickDepth(n, random);
            const Cells before;
            for (int x = 0; x < n; ++x)
                for (int y = 0; y < n; ++y) {
                    if (CountFlips(side, x, y) == 0 || depth < 1) continue;
                    const int plain = PlainLookAhead(side, x, y, depth);
                    ASSERT_TRUE(Cells() == before);
                    ASSERT_EQ(LookAhead(side, x, y, depth), plain)
                        << side << " at " << x << "," << y << " depth " << depth << " on\n"
                        << BoardAsText();
                    ASSERT_TRUE(Cells() == before)
                        << "look-ahead from " << x << "," << y << " changed the board";
                    ++scored;
                }
        }
        if (LegalMoveCount(side) > 0) PlayRandomMove(side, random);
        side = Opponent(side);
    }
    EXPECT_GT(scored, n) << "too few look-aheads compared to mean anything";
}

INSTANTIATE_TEST_SUITE_P(EverySize, FastPlayerIdentity, testing::Range(4, MaxBoardSize + 1),
                         [](const testing::TestParamInfo<int>& size) {
                             return std::to_string(size.param) + "x" + std::to_string(size.param);
                         });

}  // namespace
