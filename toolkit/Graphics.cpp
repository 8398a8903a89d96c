#include "Graphics.h"

#include <algorithm>
#include <cstdlib>

namespace {
constexpr std::uint32_t Opaque = 0xFF000000;
}

TCanvas::TCanvas(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * height_, Opaque | clWhite) {}

TColor TCanvas::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return NoColor;
    return pixels_[static_cast<std::size_t>(y) * width_ + x] & 0xFFFFFF;
}

void TCanvas::Plot(int x, int y, TColor color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<std::size_t>(y) * width_ + x] = Opaque | (color & 0xFFFFFF);
}

void TCanvas::Changed() {
    if (OnChange) OnChange();
}

void TCanvas::MoveTo(int x, int y) {
    penX_ = x;
    penY_ = y;
}

void TCanvas::LineTo(int x, int y) {
    // Bresenham, stopping one step short of the end point.
    const long long dx = std::llabs(static_cast<long long>(x) - penX_);
    const long long dy = -std::llabs(static_cast<long long>(y) - penY_);
    const int sx = penX_ < x ? 1 : -1;
    const int sy = penY_ < y ? 1 : -1;
    long long err = dx + dy;
    int cx = penX_;
    int cy = penY_;
    while (cx != x || cy != y) {
        Plot(cx, cy, pen_.Color);
        const long long e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            cx += sx;
        }
        if (e2 <= dx) {
            err += dx;
            cy += sy;
        }
    }
    MoveTo(x, y);
    Changed();
}

void TCanvas::FillRect(const TRect& rect) {
    const int left = std::max(rect.Left, 0);
    const int top = std::max(rect.Top, 0);
    const int right = std::min(rect.Right, width_);
    const int bottom = std::min(rect.Bottom, height_);
    // Tested before a row's start is formed: a left edge past the bitmap would
    // put it beyond the last pixel.
    if (left < right)
        for (int y = top; y < bottom; ++y)
            std::fill_n(pixels_.begin() + static_cast<std::ptrdiff_t>(y) * width_ + left,
                        right - left, Opaque | (brush_.Color & 0xFFFFFF));
    Changed();
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2) {
    const long long w = static_cast<long long>(x2) - x1;
    const long long h = static_cast<long long>(y2) - y1;
    if (w <= 0 || h <= 0) return;
    // A pixel belongs to the ellipse when its centre lies inside the ellipse
    // inscribed in the box, tested in integers scaled by 2 so that centres and
    // semi-axes are whole: ((2px+1-(x1+x2))/w)^2 + ((2py+1-(y1+y2))/h)^2 <= 1.
    // Because the box is symmetric about its centre, so is the set of pixels.
    // The outline is each inside pixel with a 4-neighbour outside: one pixel
    // thick and closed.
    const double ww = static_cast<double>(w) * static_cast<double>(w);
    const double hh = static_cast<double>(h) * static_cast<double>(h);
    auto inside = [&](long long px, long long py) {
        if (px < x1 || px >= x2 || py < y1 || py >= y2) return false;
        const double u = static_cast<double>(2 * px + 1 - x1 - static_cast<long long>(x2));
        const double v = static_cast<double>(2 * py + 1 - y1 - static_cast<long long>(y2));
        return u * u * hh + v * v * ww <= ww * hh;
    };
    const long long top = std::max<long long>(y1, 0);
    const long long bottom = std::min<long long>(y2, height_);
    const long long left = std::max<long long>(x1, 0);
    const long long right = std::min<long long>(x2, width_);
    for (long long py = top; py < bottom; ++py)
        for (long long px = left; px < right; ++px) {
            if (!inside(px, py)) continue;
            const bool edge = !inside(px - 1, py) || !inside(px + 1, py) || !inside(px, py - 1) ||
                              !inside(px, py + 1);
            Plot(static_cast<int>(px), static_cast<int>(py), edge ? pen_.Color : brush_.Color);
        }
    Changed();
}
