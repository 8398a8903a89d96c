#pragma once

// The places of the board's cells in the picture, from the picture's fixed
// size alone: on an N x N board a cell is PictureWidth / N by
// PictureHeight / N pixels from the picture's corner, a grid line belongs to
// the cell right of or below it, and the pixels beyond the last whole cell
// lie off the board.

#include "WindowPlaces.h"

namespace place {

constexpr int CellWidth(int n) { return PictureWidth / n; }
constexpr int CellHeight(int n) { return PictureHeight / n; }
constexpr int ColumnLeft(int n, int x) { return x * CellWidth(n); }
constexpr int RowTop(int n, int y) { return y * CellHeight(n); }
constexpr int ColumnMiddle(int n, int x) { return ColumnLeft(n, x) + CellWidth(n) / 2; }
constexpr int RowMiddle(int n, int y) { return RowTop(n, y) + CellHeight(n) / 2; }

}  // namespace place
