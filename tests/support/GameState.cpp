/*
 * Copies the rules' global state into GameState objects and back, and lists a side's legal cells.
 */
#include "GameState.h"

#include <cstring>

#include "BoardText.h"
#include "Moves.h"

GameState GameState::Now() {
    GameState state;
    std::memcpy(state.board, Board, sizeof Board);
    state.size = BoardSize;
    state.cells = CellCount;
    std::memcpy(state.directions, Directions, sizeof Directions);
    return state;
}

void GameState::Restore() const {
    std::memcpy(Board, board, sizeof Board);
    BoardSize = size;
    CellCount = cells;
    std::memcpy(Directions, directions, sizeof Directions);
}

std::string GameState::AsText() const {
    std::string text;
    // BoardAsText reads only the global board, so Played swaps this state in and puts the
    // program's own back before the text is returned.
    Played(*this, [&text] { text = BoardAsText(); });
    return text;
}

// The list is empty when side has no move.
std::vector<std::pair<int, int>> LegalCells(char side) {
    std::vector<std::pair<int, int>> cells;
    for (int x = 0; x < BoardSize; ++x)
        for (int y = 0; y < BoardSize; ++y)
            if (CanPlace(side, x, y)) cells.emplace_back(x, y);
    return cells;
}
