#pragma once

#include "Guard.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Colours are 0xRRGGBB. System colours carry a flag above the 24 colour bits and
// are resolved by the window from the desktop's palette.
using TColor = std::uint32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clYellow = 0xFFFF00;
constexpr TColor clBlue = 0x0000FF;
constexpr TColor SystemColorFlag = 0x80000000;
constexpr TColor clBtnFace = SystemColorFlag | 1;
constexpr TColor clWindowText = SystemColorFlag | 2;
// What Pixel reads outside the bitmap: no colour at all, so that a probe past
// the border can never pass for a painted or an unpainted pixel.
constexpr TColor NoColor = 0xFFFFFFFF;

struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
};

inline TRect Rect(int left, int top, int right, int bottom) { return {left, top, right, bottom}; }

struct TPen {
    TColor Color = clBlack;  // always one pixel wide and solid
};

struct TBrush {
    TColor Color = clWhite;  // always solid
};

// A bitmap with the drawing operations the board needs, rasterised here so the
// picture is the same on every machine and can be checked without a display.
// Every operation clips to the bitmap; right and bottom edges are exclusive.
class TCanvas {
public:
    TCanvas(int width, int height);

    TPen* const Pen = &pen_;
    TBrush* const Brush = &brush_;

    void MoveTo(int x, int y);
    // Draws from the current position, leaving out (x, y) itself.
    void LineTo(int x, int y);
    void FillRect(const TRect& rect);
    // The ellipse inscribed in [x1, x2) x [y1, y2): a one-pixel outline with the
    // pen, the inside with the brush, no smoothing.
    void Ellipse(int x1, int y1, int x2, int y2);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // The colour at (x, y) as 0xRRGGBB; NoColor outside the bitmap.
    TColor Pixel(int x, int y) const;
    // Rows of 0xFFRRGGBB, ready to be shown as they are.
    const std::uint32_t* Bits() const { return pixels_.data(); }

    // Called after every change, so the control showing the bitmap can repaint.
    std::function<void()> OnChange;

private:
    void Plot(int x, int y, TColor color);
    void Changed();

    int width_;
    int height_;
    std::vector<std::uint32_t> pixels_;
    TPen pen_;
    TBrush brush_;
    int penX_ = 0;
    int penY_ = 0;
};
