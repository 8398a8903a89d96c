#pragma once

// The line of play by which ComputerMove scores a candidate above depth 0,
// on the computer player's own copy of the position.

#include "SearchBoard.h"

namespace search {

// The cell weights by slot, worked out from PositionBonus for the board in play.
struct Weights {
    Weights();
    int ofSlot[Slots];
};

// Plays side's stone on slot, then lets the opponent and the side each play
// their best greedy move in turn for depth + 1 pairs; answers the score of
// the side's last such move.
int Simulate(SearchBoard& board, const Weights& weights, char side, int slot, int depth);

}  // namespace search
