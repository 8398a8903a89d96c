#pragma once

// The computer player written as plainly as the rules read: every scan calls
// CountFlips for every cell and every simulated move is played on Board
// itself. The benchmark measures the project's player against it, and the
// identity test requires both to choose the same moves.
void PlainComputerMove(char side, int depth);
int PlainLookAhead(char side, int x, int y, int depth);
