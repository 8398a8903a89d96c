#pragma once

// Plays at most one move for side on Board. A depth of 0 or less scores moves
// greedily; a depth above 0 scores each candidate by a look-ahead.
void ComputerMove(char side, int depth);
