#pragma once

#include <string>

// The cell geometry of the board picture, worked out by DrawGrid.
extern int CellWidth;
extern int CellHeight;
extern int GridWidth;
extern int GridHeight;

// The board picture's name and what it shows at cell (x, y), for a player
// who hears it.
extern const std::string BoardName;
std::string CellName(int x, int y);
