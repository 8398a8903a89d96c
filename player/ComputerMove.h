#pragma once

// Plays at most one move for side on Board. A depth of 0 or less scores moves
// greedily; a depth above 0 scores each candidate by a look-ahead.
void ComputerMove(char side, int depth);

// The score of the side's last simulated move after playing (x, y) and letting
// both sides answer greedily for depth + 1 pairs of moves. Board is restored.
int LookAhead(char side, int x, int y, int depth);
