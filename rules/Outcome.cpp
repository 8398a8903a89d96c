#include "Outcome.h"

#include "Board.h"

char GameResult() {
    int white = 0;
    int black = 0;
    for (int x = 0; x < BoardSize; ++x)
        for (int y = 0; y < BoardSize; ++y) {
            if (Board[x][y] == White) ++white;
            if (Board[x][y] == Black) ++black;
        }

    // A colour with no stones left loses at once; otherwise only a full board
    // decides. A position where neither side can move decides nothing.
    if (white > black && black == 0) return White;
    if (black > white && white == 0) return Black;
    if (white + black < CellCount) return Empty;
    if (white > black) return White;
    if (black > white) return Black;
    return 'F';
}
