/*
 * Converts between rows of text and the global Board, swapping the index order on the way:
 * rows[y][x] is Board[x][y].
 */
#include "BoardText.h"

#include "Board.h"

void SetBoard(std::initializer_list<const char*> rows) {
    SetBoard(std::vector<std::string>(rows.begin(), rows.end()));
}

void SetBoard(const std::vector<std::string>& rows) {
    // The number of rows alone sets the size.
    ResetBoard(static_cast<int>(rows.size()));
    for (int y = 0; y < BoardSize; ++y)
        for (int x = 0; x < BoardSize; ++x) {
            // A row shorter than the board is filled up with empty cells, and characters past the
            // board's width are ignored.
            const char c = x < static_cast<int>(rows[y].size()) ? rows[y][x] : ' ';
            Board[x][y] = (c == Black || c == White) ? c : Empty;
        }
}

std::string BoardAsText() {
    std::string text;
    for (int y = 0; y < BoardSize; ++y) {
        for (int x = 0; x < BoardSize; ++x) text += Board[x][y] == Empty ? '.' : Board[x][y];
        text += '\n';
    }
    return text;
}

void PoisonOutsidePlay(char marker) {
    for (int x = 0; x < MaxBoardSize; ++x)
        for (int y = 0; y < MaxBoardSize; ++y)
            if (!OnBoard(x, y)) Board[x][y] = marker;
}
