#pragma once

// The capture rule. All three take any coordinates for x and y except
// PlaceStone, whose caller has already found the move legal.

bool CanPlace(char side, int x, int y);
void PlaceStone(char side, int x, int y);
int CountFlips(char side, int x, int y);
