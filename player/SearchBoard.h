#pragma once

#include <cstdint>

#include "Board.h"

// The computer player's own form of the position, kept apart from the
// program-wide names of the game and the window.
namespace search {

// A private copy of the cells in play that the look-ahead plays on. It keeps,
// for every empty cell and each of the eight directions, the run a move there
// would turn, and from those each side's flip count and set of legal cells. A
// move changes only a few cells, and only the nearest empty cell on either side
// of a changed cell along a line can have a run through it, so a move updates a
// few dozen runs and a scan reads its counts instead of walking every cell.
//
// Each line of the board (column, row, diagonal, anti-diagonal) is also kept
// as bit masks of its black, white and empty cells, so a run and the nearest
// empty cell are found by counting bits instead of stepping cell by cell. A
// line's bits stop where the board does: no stone and no empty cell lies
// beyond the edge, so a run that reaches the edge brackets nothing, as in the
// rules, whatever the cells of Board outside play hold.
//
// Cell (x, y) is slot x * Stride + y, so slot order is scan order.
constexpr int Stride = MaxBoardSize + 1;
constexpr int Slots = MaxBoardSize * Stride;
constexpr int Words = (Slots + 63) / 64;

struct CellSet {
    std::uint64_t word[Words];
};

class SearchBoard {
public:
    // Copies the cells in play of Board and counts every move; Board itself is
    // never written.
    void Load();

    // The slots where side may place: empty, and bracketing in some direction.
    const CellSet& LegalMoves(char side) const { return legal[SideIndex(side)]; }

    // The stones a stone of side on slot would turn, 0 where it may not place.
    int CountFlips(char side, int slot) const { return flips[SideIndex(side)][slot]; }

    // Puts side's stone on the legal slot, turns every run it brackets and
    // counts again the runs that may pass through a changed cell.
    void PlaceStone(char side, int slot);

private:
    static constexpr int LineCount = 2 * MaxBoardSize - 1;

    static int SideIndex(char side) { return side == White ? 1 : 0; }
    void Recount(int changed, int orientation);
    void SetRun(int slot, int direction, int length);

    // By orientation (column, row, diagonal, anti-diagonal) and line; the cell
    // at position p along the line is bit p + 1, so bit 0 is always clear.
    std::uint32_t black[4][LineCount];
    std::uint32_t white[4][LineCount];
    std::uint32_t empty[4][LineCount];
    // run[slot][direction]: the stones a move on the empty slot turns in that
    // direction, positive for black, negative for white. Only the side whose
    // stone is not next to the slot can bracket there, so one number is enough.
    std::int8_t run[Slots][8];
    std::int16_t flips[2][Slots];
    CellSet legal[2];
};

}  // namespace search
