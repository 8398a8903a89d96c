/*
 * Sums a cell's weight from its coordinates and BoardSize alone, never from the stones, so a
 * weight stays valid until the size changes.
 */
#include "PositionBonus.h"

#include "Board.h"

int PositionBonus(int value, int x, int y) {
    const int n = BoardSize;
    const int c = n / 2;
    int w = 0;
    // The rules overlap on small boards; each adds its amount on its own.
    if (x == 0 && y == 0) w += 10;
    // At size 8, c is 4 and the cells are those with x and y each 2 or 5; at size 4 they are the
    // corners.
    if ((x == c - 2 || x == c + 1) && (y == c - 2 || y == c + 1)) w += 4;
    if (x == 0 && y == 0) w += 5;
    if (y == 0 && (x == 1 || x == n - 1)) w -= 4;
    if (x == 0 && (y == 1 || y == n - 1)) w -= 4;
    if (y == 0 && (x == 2 || x == n - 1)) w += 4;
    if (x == 0 && (y == 2 || y == n - 1)) w += 4;
    if (x == n - 1 && (y == 2 || y == n - 1)) w += 4;
    if (y == n - 2 && (x == 1 || x == n - 1)) w -= 6;
    if (y == 1 && (x == 1 || x == n - 1)) w -= 6;
    return value + w;
}
