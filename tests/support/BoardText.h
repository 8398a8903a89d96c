#pragma once

#include <initializer_list>
#include <string>
#include <vector>

// Boards written as rows of text: row y is the y-th string, its x-th character
// the cell (x, y). "B" and "W" are stones; any other character is empty.
// SetBoard starts a game of the rows' size and then lays the stones out.
void SetBoard(std::initializer_list<const char*> rows);
void SetBoard(const std::vector<std::string>& rows);

// The cells in play as rows of text, "." for an empty cell, one row a line.
std::string BoardAsText();

// Fills every cell outside play with marker, so a test sees any stray access.
void PoisonOutsidePlay(char marker);
