#pragma once

// What the board picture must show on a screen with `ratio` screen pixels to a
// picture pixel, worked out from the board's geometry and its stones alone:
// every line one width of whole screen pixels within a pixel of its scaled
// place, and every stone inside the true ellipse of its scaled box.

#include <QImage>
#include <QPointF>
#include <string>

struct ScaledBoardCheck {
    int lines = 0;           // line crossings measured
    int lineWidth = 0;       // the width they showed; -1 when not all the same
    int lineFaults = 0;      // not found, or reaching more than a pixel past their place
    double worstOffset = 0;  // the farthest a line's middle lay from its scaled middle
    int stones = 0;          // stones measured
    int stoneOutside = 0;    // stone-coloured pixels that far outside a stone's ellipse
    int yellowInside = 0;    // background pixels that far inside it
    int wrongFill = 0;       // pixels well inside a stone not of its fill colour
    int openOutlines = 0;    // white stones whose outline lets the inside out
    int strayInEmpty = 0;    // pixels of an empty cell's stone box not background
    bool Passed() const;
    std::string Summary() const;
};

// shot: screen pixels; origin: where the corner of picture pixel (0, 0) lies in
// the shot, in screen pixels; picture: the stones as rows of text, as
// ExpectedFlow::Picture gives them. "That far" is half a screen pixel at a
// whole ratio and one at a fractional one.
ScaledBoardCheck CheckScaledBoard(const QImage& shot, QPointF origin, double ratio, int size,
                                  const std::string& picture);
