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
// The speed comes from where the simulated moves are played: on a SearchBoard,
// a private copy of the cells in play that keeps every empty cell's flip count
// for both sides and the set of legal cells, and after each move counts again
// only the runs that can pass through a changed cell. A scan then visits just
// the legal cells, in scan order, and reads their counts instead of walking
// from every cell. Board itself is read once per call and written only by the
// one move that is played. Once both sides in turn find nothing to play the
// position can no longer change, so the remaining simulated moves are skipped:
// each would find nothing, and the last one's score is 0.
#include "ComputerMove.h"

#include <bit>

#include "Board.h"
#include "LineOfPlay.h"
#include "Moves.h"
#include "PositionBonus.h"
#include "SearchBoard.h"

namespace {

using search::CellSet;
using search::SearchBoard;
using search::Slots;
using search::Stride;
using search::Weights;
using search::Words;

struct Choice {
    int score = 0;
    int slot = -1;
};

// Calls visit(slot) for every slot of set in scan order.
template <typename Visit>
void ForEachSlot(const CellSet& set, Visit visit) {
    for (int i = 0; i < Words; ++i)
        for (std::uint64_t bits = set.word[i]; bits != 0; bits &= bits - 1)
            visit(i * 64 + std::countr_zero(bits));
}

Choice BestGreedyMove(const SearchBoard& board, const Weights& weights, char side) {
    Choice best;
    ForEachSlot(board.LegalMoves(side), [&](int slot) {
        const int flips = board.CountFlips(side, slot);
        const int score = 2 * flips + weights.ofSlot[slot];
        if (score > best.score) best = {score, slot};
    });
    return best;
}

}  // namespace

search::Weights::Weights() {
    for (int x = 0; x < BoardSize; ++x)
        for (int y = 0; y < BoardSize; ++y) ofSlot[x * Stride + y] = PositionBonus(0, x, y);
}

int search::Simulate(SearchBoard& board, const Weights& weights, char side, int slot, int depth) {
    board.PlaceStone(side, slot);
    char mover = side;
    int last = 0;
    int idle = 0;  // simulated moves in a row that played nothing
    for (int pair = 0; pair <= depth; ++pair)
        for (int move = 0; move < 2; ++move) {
            // Two idle moves in a row leave the same position to every later
            // one: each finds nothing, and the last one's score is 0.
            if (idle == 2) return 0;
            mover = Opponent(mover);
            const Choice best = BestGreedyMove(board, weights, mover);
            if (best.score > 0) {
                board.PlaceStone(mover, best.slot);
                idle = 0;
            } else {
                ++idle;
            }
            last = best.score;
        }
    return last;
}

void ComputerMove(char side, int depth) {
    SearchBoard start;
    start.Load();
    const Weights weights;
    Choice best;
    ForEachSlot(start.LegalMoves(side), [&](int slot) {
        const int flips = start.CountFlips(side, slot);
        int score;
        if (depth > 0) {
            // Each candidate plays on a copy of the position loaded once, so
            // Board is read once per call, not once per candidate.
            SearchBoard board = start;
            score = flips + search::Simulate(board, weights, side, slot, depth);
        } else {
            score = 2 * flips + weights.ofSlot[slot];
        }
        if (score > best.score) best = {score, slot};
    });
    if (best.score > 0) PlaceStone(side, best.slot / Stride, best.slot % Stride);
}
