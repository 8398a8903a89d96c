/*
 * Loads the current Board into a new search board on each call and runs the search's look-ahead
 * with default weights.
 */
#include "PlayerProbe.h"

#include "LookAhead.h"
#include "SearchBoard.h"

int LookAhead(char side, int x, int y, int depth) {
    search::SearchBoard board;
    board.Load();
    const search::Weights weights;
    return search::LookAhead(board, weights, side, x * search::Stride + y, depth);
}
