#pragma once

#include "AboveTheRules.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <tuple>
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

// One drawing operation as it was asked for, so that the picture can be drawn
// again for a screen with more pixels than the bitmap.
struct TStroke {
    enum Kind { Gone, Line, Fill, Ellipse };
    Kind What = Gone;
    int X1 = 0;
    int Y1 = 0;
    int X2 = 0;
    int Y2 = 0;
    TColor Pen = clBlack;
    TColor Brush = clWhite;
};

// A bitmap with a few drawing operations, rasterised here so the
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

    // Draws the picture again, from the strokes that made it, with `ratio`
    // screen pixels to a bitmap pixel, into `width` x `height` pixels of
    // 0xFFRRGGBB, row after row. Lines and outlines are one width of whole
    // screen pixels, the nearest to the ratio; an ellipse covers the pixels
    // whose centres lie inside the ellipse of its box scaled by the ratio. At a
    // ratio of 1 this is the bitmap itself.
    void DrawScaled(double ratio, std::uint32_t* bits, int width, int height) const;

    // Called after every change, so the control showing the bitmap can repaint.
    std::function<void()> OnChange;

private:
    void Plot(int x, int y, TColor color);
    void Changed();
    void Record(const TStroke& stroke);
    void Compact();
    void DrawEnlarged(double ratio, std::uint32_t* bits, int width, int height) const;

    int width_;
    int height_;
    std::vector<std::uint32_t> pixels_;
    TPen pen_;
    TBrush brush_;
    int penX_ = 0;
    int penY_ = 0;
    // Every stroke since the last fill of the whole bitmap, which starts them
    // afresh. An ellipse over one with the same box hides it wholly, at any
    // scale, so the earlier one is dropped: painting every ellipse again after
    // each change keeps one stroke per ellipse.
    std::vector<TStroke> strokes_;
    std::map<std::tuple<int, int, int, int>, std::size_t> ellipses_;
    std::size_t gone_ = 0;
    // Past a bound on the strokes kept the picture is shown enlarged instead,
    // until the next whole fill.
    bool tooMany_ = false;
};
