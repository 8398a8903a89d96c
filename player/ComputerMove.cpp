// How the computer chooses. A legal move's greedy score is the stones it turns,
// counted twice, plus the weight of its cell. At depth 0 the best greedy score
// wins. At a depth above 0 a candidate scores its flips plus what its
// look-ahead returns: the candidate is played, then the opponent and the side
// each play their best greedy move in turn for depth + 1 pairs, and the score
// of the side's last such move is taken. Every scan runs column by column, each
// column from the top, and a best score starts at 0 and yields only to a
// strictly greater one: the first maximum wins, and a move scoring 0 or less is
// never played even when it is the only legal one.
#include "ComputerMove.h"

#include <cstring>

#include "Board.h"
#include "Moves.h"
#include "PositionBonus.h"

namespace {

struct Choice {
    int score = 0;
    int x = -1;
    int y = -1;
};

Choice BestGreedyMove(char side) {
    Choice best;
    for (int x = 0; x < BoardSize; ++x)
        for (int y = 0; y < BoardSize; ++y) {
            const int flips = CountFlips(side, x, y);
            if (flips <= 0) continue;
            const int score = flips + PositionBonus(flips, x, y);
            if (score > best.score) best = {score, x, y};
        }
    return best;
}

}  // namespace

int LookAhead(char side, int x, int y, int depth) {
    char saved[MaxBoardSize][MaxBoardSize];
    // Only the cells in play are saved and restored; the rest is never touched.
    for (int cx = 0; cx < BoardSize; ++cx) std::memcpy(saved[cx], Board[cx], BoardSize);

    PlaceStone(side, x, y);
    char mover = side;
    int last = 0;
    for (int pair = 0; pair <= depth; ++pair)
        for (int move = 0; move < 2; ++move) {
            mover = Opponent(mover);
            const Choice best = BestGreedyMove(mover);
            if (best.score > 0) PlaceStone(mover, best.x, best.y);
            last = best.score;
        }

    for (int cx = 0; cx < BoardSize; ++cx) std::memcpy(Board[cx], saved[cx], BoardSize);
    return last;
}

void ComputerMove(char side, int depth) {
    Choice best;
    for (int x = 0; x < BoardSize; ++x)
        for (int y = 0; y < BoardSize; ++y) {
            const int flips = CountFlips(side, x, y);
            if (flips <= 0) continue;
            const int score = depth > 0 ? flips + LookAhead(side, x, y, depth)
                                        : flips + PositionBonus(flips, x, y);
            if (score > best.score) best = {score, x, y};
        }
    if (best.score > 0) PlaceStone(side, best.x, best.y);
}
