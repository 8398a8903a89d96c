#pragma once

// The computer player written as plainly as the rules read: every scan calls
// CountFlips for every cell and every simulated move is played on Board
// itself. The benchmark measures the project's player against it, and the
// identity test and the rules fuzzer require both to choose the same moves.

struct PlainCell {
    int x = -1;
    int y = -1;
};

// The cell ComputerMove should play for side: the first in scan order with the
// greatest score above 0, or (-1, -1) when no move scores above 0. Board is
// left as it was.
PlainCell PlainChoice(char side, int depth);
// Plays PlainChoice, if it found a cell.
void PlainComputerMove(char side, int depth);
int PlainLookAhead(char side, int x, int y, int depth);
