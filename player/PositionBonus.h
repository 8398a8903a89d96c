#pragma once

// value plus the positional weight of cell (x, y) on the current board size.
int PositionBonus(int value, int x, int y);
