/*
 * Picks a move by trying the cells column by column and keeping the best score, either from flips
 * and position bonus or, above depth 0, from flips and a simulated continuation. The simulation
 * plays on the global Board and puts it back before returning, so the outer scan goes on from an
 * unchanged position. Only PlainComputerMove leaves a stone behind.
 */
#include "PlainPlayer.h"

#include <cstring>

#include "Board.h"
#include "Moves.h"
#include "PositionBonus.h"

namespace {

struct Choice {
    int score = 0;
    PlainCell cell;
};

Choice BestGreedyMove(char side) {
    Choice best;
    for (int x = 0; x < BoardSize; ++x)
        for (int y = 0; y < BoardSize; ++y) {
            const int flips = CountFlips(side, x, y);
            if (flips <= 0) continue;
            const int score = flips + PositionBonus(flips, x, y);
            // The strict comparison keeps the first of equal scores and turns down anything at 0
            // or below: 2 flips with a bonus of -6 score -4, and the cell stays (-1, -1).
            if (score > best.score) best = {score, {x, y}};
        }
    return best;
}

}  // namespace

int PlainLookAhead(char side, int x, int y, int depth) {
    char saved[MaxBoardSize][MaxBoardSize];
    for (int cx = 0; cx < BoardSize; ++cx) std::memcpy(saved[cx], Board[cx], BoardSize);

    PlaceStone(side, x, y);
    char mover = side;
    int last = 0;
    for (int pair = 0; pair <= depth; ++pair)
        for (int move = 0; move < 2; ++move) {
            // The opponent answers first, so the second move of a pair belongs to side and last
            // ends as side's own score. Depth 0 still plays one pair. A player without a scoring
            // move passes, which counts as 0.
            mover = Opponent(mover);
            const Choice best = BestGreedyMove(mover);
            if (best.score > 0) PlaceStone(mover, best.cell.x, best.cell.y);
            last = best.score;
        }

    for (int cx = 0; cx < BoardSize; ++cx) std::memcpy(Board[cx], saved[cx], BoardSize);
    return last;
}

PlainCell PlainChoice(char side, int depth) {
    Choice best;
    for (int x = 0; x < BoardSize; ++x)
        for (int y = 0; y < BoardSize; ++y) {
            const int flips = CountFlips(side, x, y);
            if (flips <= 0) continue;
            const int score = depth > 0 ? flips + PlainLookAhead(side, x, y, depth)
                                        : flips + PositionBonus(flips, x, y);
            if (score > best.score) best = {score, {x, y}};
        }
    return best.cell;
}

void PlainComputerMove(char side, int depth) {
    const PlainCell cell = PlainChoice(side, depth);
    if (cell.x >= 0) PlaceStone(side, cell.x, cell.y);
}
