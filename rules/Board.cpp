#include "Board.h"

#include <algorithm>

char Board[MaxBoardSize][MaxBoardSize];
int BoardSize;
int CellCount;
int Directions[8][2];

void ResetBoard(int N) {
    // The window never passes a size outside 4..20; should another caller do
    // so, the nearer bound is used so that no write can leave the array.
    N = std::clamp(N, 4, MaxBoardSize);

    BoardSize = N;
    CellCount = N * N;
    // Cells outside play are left alone: nothing reads them.
    for (int x = 0; x < N; ++x)
        for (int y = 0; y < N; ++y) Board[x][y] = Empty;

    const int c = N / 2;
    Board[c - 1][c - 1] = Black;
    Board[c - 1][c] = White;
    Board[c][c - 1] = White;
    Board[c][c] = Black;

    static constexpr int Steps[8][2] = {{1, 0},  {1, -1}, {0, -1}, {-1, -1},
                                        {-1, 0}, {-1, 1}, {0, 1},  {1, 1}};
    std::copy(&Steps[0][0], &Steps[0][0] + 16, &Directions[0][0]);
}
