#pragma once

// What the tests look at inside the computer player: the look-ahead's score
// of a single candidate, which ComputerMove adds to the candidate's flips
// above depth 0.

// The score of the side's last simulated move after playing (x, y) and letting
// both sides answer greedily for depth + 1 pairs of moves. Board is only read.
int LookAhead(char side, int x, int y, int depth);
