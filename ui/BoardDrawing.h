#pragma once

// The cell geometry of the board picture, worked out by DrawGrid.
extern int CellWidth;
extern int CellHeight;
extern int GridWidth;
extern int GridHeight;
