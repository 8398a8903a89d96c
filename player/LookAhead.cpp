#include "LookAhead.h"

#include "Moves.h"
#include "PositionBonus.h"

namespace search {
namespace {

struct Choice {
    int score = 0;
    int slot = -1;
};

Choice BestGreedyMove(const SearchBoard& board, const Weights& weights, char side) {
    Choice best;
    ForEachSlot(board.LegalMoves(side), [&](int slot) {
        const int score = GreedyScore(board, weights, side, slot);
        if (score > best.score) best = {score, slot};
    });
    return best;
}

}  // namespace

Weights::Weights() {
    for (int x = 0; x < BoardSize; ++x)
        for (int y = 0; y < BoardSize; ++y) ofSlot[x * Stride + y] = PositionBonus(0, x, y);
}

int LookAhead(SearchBoard& board, const Weights& weights, char side, int slot, int depth) {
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

}  // namespace search
