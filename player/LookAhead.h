#pragma once

// The line of play by which ComputerMove scores a candidate above depth 0,
// on the computer player's own copy of the position.

#include <bit>

#include "SearchBoard.h"

namespace search {

// The cell weights by slot, worked out from PositionBonus for the board in play.
struct Weights {
    Weights();
    int ofSlot[Slots];
};

// Calls visit(slot) for every slot of set in scan order.
template <typename Visit>
void ForEachSlot(const CellSet& set, Visit visit) {
    for (int i = 0; i < Words; ++i)
        for (std::uint64_t bits = set.word[i]; bits != 0; bits &= bits - 1)
            visit(i * 64 + std::countr_zero(bits));
}

// A move's greedy score: the stones it turns, counted twice, plus its cell's weight.
inline int GreedyScore(const SearchBoard& board, const Weights& weights, char side, int slot) {
    return 2 * board.CountFlips(side, slot) + weights.ofSlot[slot];
}

// Plays side's stone on slot, then lets the opponent and the side each play
// their best greedy move in turn for depth + 1 pairs; answers the score of
// the side's last such move.
int LookAhead(SearchBoard& board, const Weights& weights, char side, int slot, int depth);

}  // namespace search
