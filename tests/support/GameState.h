#pragma once

#include <string>
#include <utility>
#include <vector>

#include "Board.h"

// The whole state of the rules: all 400 cells, those outside play too, the
// board size, the cell count and the directions. A test saves it, plays on a
// copy and puts the program's own state back untouched.
struct GameState {
    char board[MaxBoardSize][MaxBoardSize];
    int size;
    int cells;
    int directions[8][2];

    // The program's state as it is now.
    static GameState Now();
    // Makes this the program's state.
    void Restore() const;
    // The cells in play as rows of text, as BoardAsText writes them.
    std::string AsText() const;

    bool operator==(const GameState&) const = default;
};

// Runs play on a copy of from and answers the copy as play leaves it; the
// program's own state is the same afterwards as before.
template <class Play>
GameState Played(const GameState& from, Play play) {
    const GameState real = GameState::Now();
    from.Restore();
    play();
    const GameState after = GameState::Now();
    real.Restore();
    return after;
}

// The same, starting from the program's state as it is now.
template <class Play>
GameState Played(Play play) {
    return Played(GameState::Now(), play);
}

// The cells where side may place, in scan order: x outer, y inner.
std::vector<std::pair<int, int>> LegalCells(char side);
