#pragma once

#include <string>

// The cell geometry of the board picture, worked out by DrawGrid.
extern int CellWidth;
extern int CellHeight;
extern int GridWidth;
extern int GridHeight;

// What the picture shows at cell (x, y), for a player who hears it.
std::string CellName(int x, int y);
