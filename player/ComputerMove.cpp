// How the computer chooses. A legal move's greedy score is the stones it turns,
// counted twice, plus the weight of its cell. At depth 0 the best greedy score
// wins. At a depth above 0 a candidate scores its flips plus what its
// look-ahead returns: the candidate is played, then the opponent and the side
// each play their best greedy move in turn for depth + 1 pairs, and the score
// of the side's last such move is taken. Every scan runs column by column, each
// column from the top, and a best score starts at 0 and yields only to a
// strictly greater one: the first maximum wins, and a move scoring 0 or less is
// never played even when it is the only legal one.
//
// The simulated moves are played on a SearchBoard, never on Board, which is
// read once per call and written only by the one move that is played.
#include "ComputerMove.h"

#include "Board.h"
#include "LookAhead.h"
#include "Moves.h"
#include "SearchBoard.h"

void ComputerMove(char side, int depth) {
    using namespace search;
    SearchBoard start;
    start.Load();
    const Weights weights;
    int bestScore = 0;
    int bestSlot = -1;
    ForEachSlot(start.LegalMoves(side), [&](int slot) {
        int score;
        if (depth > 0) {
            // Each candidate plays on a copy of the position loaded once, so
            // Board is read once per call, not once per candidate.
            SearchBoard board = start;
            score = start.CountFlips(side, slot) + LookAhead(board, weights, side, slot, depth);
        } else {
            score = GreedyScore(start, weights, side, slot);
        }
        if (score > bestScore) {
            bestScore = score;
            bestSlot = slot;
        }
    });
    if (bestScore > 0) PlaceStone(side, bestSlot / Stride, bestSlot % Stride);
}
