#pragma once

// The one game state of the program. It lives from start to exit and is read
// and written directly by the move rules, the outcome, the computer player and
// the window; none of them takes a board argument.

constexpr int MaxBoardSize = 20;

constexpr char Black = 'B';
constexpr char White = 'W';
constexpr char Empty = ' ';

// Board[x][y]: x the column from the left, y the row from the top. Only the
// top-left BoardSize x BoardSize corner is in play; cells beyond it keep
// whatever an earlier, larger game left there and are never read.
extern char Board[MaxBoardSize][MaxBoardSize];
extern int BoardSize;
extern int CellCount;

// {dx, dy}: right, up-right, up, up-left, left, down-left, down, down-right.
extern int Directions[8][2];

void ResetBoard(int N);

// "B" for "W", and "W" for any other side character.
constexpr char Opponent(char side) { return side == White ? Black : White; }

inline bool OnBoard(int x, int y) { return x >= 0 && x < BoardSize && y >= 0 && y < BoardSize; }
