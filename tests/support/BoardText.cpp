#include "BoardText.h"

#include <cstring>

#include "Board.h"

void SetBoard(std::initializer_list<const char*> rows) {
    ResetBoard(static_cast<int>(rows.size()));
    int y = 0;
    for (const char* row : rows) {
        for (int x = 0; x < BoardSize; ++x) {
            const char c = x < static_cast<int>(std::strlen(row)) ? row[x] : ' ';
            Board[x][y] = (c == Black || c == White) ? c : Empty;
        }
        ++y;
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
