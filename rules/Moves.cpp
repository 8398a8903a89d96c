#include "Moves.h"

#include "Board.h"

namespace {

// Length of the run of opponent stones that a stone of side at (x, y) would
// bracket in direction d, or 0 when that direction brackets nothing.
int RunLength(char side, int x, int y, int d) {
    const int dx = Directions[d][0];
    const int dy = Directions[d][1];
    const char opponent = Opponent(side);
    int cx = x + dx;
    int cy = y + dy;
    int run = 0;
    // The position is tested before the cell is read: beyond the edge the
    // array may still hold stones of a larger game, which must not bracket.
    while (OnBoard(cx, cy) && Board[cx][cy] == opponent) {
        ++run;
        cx += dx;
        cy += dy;
    }
    if (run == 0 || !OnBoard(cx, cy) || Board[cx][cy] != side) return 0;
    return run;
}

}  // namespace

bool CanPlace(char side, int x, int y) {
    if (!OnBoard(x, y) || Board[x][y] != Empty) return false;
    for (int d = 0; d < 8; ++d)
        if (RunLength(side, x, y, d) > 0) return true;
    return false;
}

void PlaceStone(char side, int x, int y) {
    Board[x][y] = side;
    for (int d = 0; d < 8; ++d) {
        const int run = RunLength(side, x, y, d);
        for (int k = 1; k <= run; ++k)
            Board[x + k * Directions[d][0]][y + k * Directions[d][1]] = side;
    }
}

int CountFlips(char side, int x, int y) {
    if (!CanPlace(side, x, y)) return 0;
    int flips = 0;
    for (int d = 0; d < 8; ++d) flips += RunLength(side, x, y, d);
    return flips;
}
