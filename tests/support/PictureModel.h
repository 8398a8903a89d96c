#pragma once

// The board picture as it must look, worked out from its fixed size and the
// stones alone: yellow cells, black grid lines from 1 to N, the blue frame on
// the outermost pixels, and for each stone a disc inside its cell, narrowed
// by 2. Boards are rows of text as BoardAsText writes them.

#include <functional>
#include <optional>
#include <string>

#include "ExpectedFlow.h"
#include "Graphics.h"

namespace picture {

using flow::PictureHeight;
using flow::PictureWidth;

// The colour of a picture's pixel (px, py), as 0xRRGGBB.
using Pixels = std::function<TColor(int px, int py)>;

// The colour of pixel (px, py) on an empty board of n x n cells.
TColor EmptyBoardPixel(int n, int px, int py);

// Every pixel: the empty board's outside the discs, inside a disc box only the
// disc's colours (a black outline, a black or white fill) or the yellow beyond
// its curve. Answers the first pixel the board cannot show, and why.
std::optional<std::string> WrongPixel(const std::string& board, const Pixels& pixel);

// The stones the picture shows, in rows of text: the colour at the middle of
// each cell of an n x n board, "?" for a colour no cell should have there.
std::string CellsAsText(int n, const Pixels& pixel);

}  // namespace picture
