#include "Graphics.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {
constexpr std::uint32_t Opaque = 0xFF000000;
// Far more than a picture of a grid ever keeps (a fill, its lines, its frame
// and an ellipse per cell); only a drawing that never starts afresh reaches it.
constexpr std::size_t MostStrokes = 20000;

// The pixels of a row between lo and hi, both included; none when lo > hi.
struct RowSpan {
    long long lo = 0;
    long long hi = -1;
};

// An ellipse's box in pixels of the picture it is drawn into, edges possibly
// between pixels; right and bottom exclusive as the canvas's own.
struct ScaledBox {
    double x1, y1, x2, y2;
};

// Whether the centre of pixel (px, py) lies inside the ellipse inscribed in the
// box, in the same form as the bitmap's own test, so that a box of whole
// pixels gives exactly the bitmap's pixels.
bool InsideScaled(const ScaledBox& b, long long px, long long py) {
    const double w = b.x2 - b.x1;
    const double h = b.y2 - b.y1;
    const double u = 2.0 * static_cast<double>(px) + 1.0 - b.x1 - b.x2;
    const double v = 2.0 * static_cast<double>(py) + 1.0 - b.y1 - b.y2;
    return u * u * h * h + v * v * w * w <= w * w * h * h;
}

// The pixels of row py inside the ellipse: from the square root, then settled
// by the exact test at both ends.
RowSpan ScaledRow(const ScaledBox& b, long long py) {
    const double w = b.x2 - b.x1;
    const double h = b.y2 - b.y1;
    if (w <= 0 || h <= 0) return {};
    const double v = 2.0 * static_cast<double>(py) + 1.0 - b.y1 - b.y2;
    const double rest = w * w * h * h - v * v * w * w;
    if (rest < 0) return {};
    const double reach = std::sqrt(rest) / h;  // the most |u| may be
    RowSpan s{static_cast<long long>(std::ceil((b.x1 + b.x2 - 1.0 - reach) / 2.0)),
              static_cast<long long>(std::floor((b.x1 + b.x2 - 1.0 + reach) / 2.0))};
    while (s.lo <= s.hi && !InsideScaled(b, s.lo, py)) ++s.lo;
    while (InsideScaled(b, s.lo - 1, py)) --s.lo;
    while (s.hi >= s.lo && !InsideScaled(b, s.hi, py)) --s.hi;
    while (InsideScaled(b, s.hi + 1, py)) ++s.hi;
    return s;
}

// Screen pixels to a bitmap pixel, as the target of a scaled drawing.
struct ScaledTarget {
    std::uint32_t* bits;
    int width;
    int height;
    double ratio;
    int line;  // the width of a line, in whole screen pixels

    long long Edge(double bitmapEdge) const { return std::llround(bitmapEdge * ratio); }
    // The first screen row (or column) of a line through a bitmap row: the
    // line's middle on the middle of the row's scaled place.
    long long Across(long long row) const {
        return static_cast<long long>(
            std::floor((static_cast<double>(row) + 0.5) * ratio - line / 2.0 + 0.5));
    }
    void Fill(long long left, long long top, long long right, long long bottom,
              TColor color) const {
        left = std::max(left, 0LL);
        top = std::max(top, 0LL);
        right = std::min<long long>(right, width);
        bottom = std::min<long long>(bottom, height);
        if (left >= right) return;
        for (long long y = top; y < bottom; ++y)
            std::fill_n(bits + y * width + left, right - left, Opaque | (color & 0xFFFFFF));
    }
};

// Walks the bitmap's line from (x0, y0) towards (x1, y1), its end left out.
template <class Visit>
void Bresenham(long long x0, long long y0, long long x1, long long y1, Visit visit) {
    const long long dx = std::llabs(x1 - x0);
    const long long dy = -std::llabs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1;
    const int sy = y0 < y1 ? 1 : -1;
    long long err = dx + dy;
    while (x0 != x1 || y0 != y1) {
        visit(x0, y0);
        const long long e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

void DrawLine(const ScaledTarget& t, const TStroke& s) {
    if (s.X1 == s.X2 && s.Y1 == s.Y2) return;
    if (s.Y1 == s.Y2 || s.X1 == s.X2) {
        // Along a row or a column: the scaled place of the pixels covered,
        // one line width across.
        const bool across = s.Y1 == s.Y2;
        const long long from = across ? s.X1 : s.Y1;
        const long long to = across ? s.X2 : s.Y2;
        const long long first = from < to ? from : to + 1;
        const long long last = from < to ? to - 1 : from;
        const long long start = t.Edge(static_cast<double>(first));
        const long long end = t.Edge(static_cast<double>(last + 1));
        const long long side = t.Across(across ? s.Y1 : s.X1);
        if (across)
            t.Fill(start, side, end, side + t.line, s.Pen);
        else
            t.Fill(side, start, side + t.line, end, s.Pen);
        return;
    }
    // Slanted: the same walk between the scaled places of its ends, a square
    // of the line's width at every step.
    Bresenham(t.Across(s.X1), t.Across(s.Y1), t.Across(s.X2), t.Across(s.Y2),
              [&](long long x, long long y) { t.Fill(x, y, x + t.line, y + t.line, s.Pen); });
}

void DrawEllipse(const ScaledTarget& t, const TStroke& s) {
    const double r = t.ratio;
    const ScaledBox outer{s.X1 * r, s.Y1 * r, s.X2 * r, s.Y2 * r};
    // An outline of one line width: the pixels with a neighbour outside, and
    // those outside the ellipse of the box narrowed by the rest of the width.
    const double in = t.line - 1;
    const ScaledBox inner{outer.x1 + in, outer.y1 + in, outer.x2 - in, outer.y2 - in};
    const long long top = std::max<long long>(static_cast<long long>(std::floor(outer.y1)), 0);
    const long long bottom =
        std::min<long long>(static_cast<long long>(std::ceil(outer.y2)), t.height);
    RowSpan above = ScaledRow(outer, top - 1);
    RowSpan row = ScaledRow(outer, top);
    for (long long py = top; py < bottom; ++py) {
        const RowSpan below = ScaledRow(outer, py + 1);
        if (row.lo <= row.hi) {
            RowSpan inside{std::max({row.lo + 1, above.lo, below.lo}),
                           std::min({row.hi - 1, above.hi, below.hi})};
            if (above.lo > above.hi || below.lo > below.hi) inside = {};
            if (t.line > 1) {
                const RowSpan narrow = ScaledRow(inner, py);
                inside = {std::max(inside.lo, narrow.lo), std::min(inside.hi, narrow.hi)};
            }
            if (inside.lo <= inside.hi) {
                t.Fill(row.lo, py, inside.lo, py + 1, s.Pen);
                t.Fill(inside.lo, py, inside.hi + 1, py + 1, s.Brush);
                t.Fill(inside.hi + 1, py, row.hi + 1, py + 1, s.Pen);
            } else {
                t.Fill(row.lo, py, row.hi + 1, py + 1, s.Pen);
            }
        }
        above = row;
        row = below;
    }
}

}  // namespace

TCanvas::TCanvas(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * height_, Opaque | clWhite) {
    strokes_.push_back({TStroke::Fill, 0, 0, width_, height_, clBlack, clWhite});
}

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
    // One step short of the end point, which the next line starts from.
    Bresenham(penX_, penY_, x, y, [this](long long cx, long long cy) {
        Plot(static_cast<int>(cx), static_cast<int>(cy), pen_.Color);
    });
    Record({TStroke::Line, penX_, penY_, x, y, pen_.Color, brush_.Color});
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
    if (left <= 0 && top <= 0 && right >= width_ && bottom >= height_) {
        strokes_.clear();
        ellipses_.clear();
        gone_ = 0;
        tooMany_ = false;
    }
    Record({TStroke::Fill, left, top, right, bottom, pen_.Color, brush_.Color});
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
    const auto box = std::make_tuple(x1, y1, x2, y2);
    if (const auto hidden = ellipses_.find(box); hidden != ellipses_.end()) {
        strokes_[hidden->second].What = TStroke::Gone;
        ++gone_;
        ellipses_.erase(hidden);
    }
    Record({TStroke::Ellipse, x1, y1, x2, y2, pen_.Color, brush_.Color});
    if (!tooMany_) ellipses_[box] = strokes_.size() - 1;
    Changed();
}

void TCanvas::Record(const TStroke& stroke) {
    if (tooMany_) return;
    if (strokes_.size() - gone_ >= MostStrokes) {
        tooMany_ = true;
        strokes_.clear();
        ellipses_.clear();
        gone_ = 0;
        return;
    }
    strokes_.push_back(stroke);
    if (gone_ > strokes_.size() / 2) Compact();
}

void TCanvas::Compact() {
    std::vector<TStroke> kept;
    kept.reserve(strokes_.size() - gone_);
    ellipses_.clear();
    for (const TStroke& s : strokes_) {
        if (s.What == TStroke::Gone) continue;
        if (s.What == TStroke::Ellipse)
            ellipses_[std::make_tuple(s.X1, s.Y1, s.X2, s.Y2)] = kept.size();
        kept.push_back(s);
    }
    strokes_ = std::move(kept);
    gone_ = 0;
}

void TCanvas::DrawEnlarged(double ratio, std::uint32_t* bits, int width, int height) const {
    // Each screen pixel shows the bitmap pixel under its centre.
    for (int y = 0; y < height; ++y) {
        const int by = std::min(static_cast<int>((y + 0.5) / ratio), height_ - 1);
        for (int x = 0; x < width; ++x) {
            const int bx = std::min(static_cast<int>((x + 0.5) / ratio), width_ - 1);
            bits[static_cast<std::size_t>(y) * width + x] =
                pixels_[static_cast<std::size_t>(by) * width_ + bx];
        }
    }
}

void TCanvas::DrawScaled(double ratio, std::uint32_t* bits, int width, int height) const {
    if (width <= 0 || height <= 0 || width_ == 0 || height_ == 0 || !(ratio > 0)) return;
    if (tooMany_) {
        DrawEnlarged(ratio, bits, width, height);
        return;
    }
    const ScaledTarget target{bits, width, height, ratio,
                              std::max(1, static_cast<int>(std::floor(ratio + 0.5)))};
    for (const TStroke& s : strokes_) switch (s.What) {
            case TStroke::Line:
                DrawLine(target, s);
                break;
            case TStroke::Fill:
                target.Fill(target.Edge(s.X1), target.Edge(s.Y1), target.Edge(s.X2),
                            target.Edge(s.Y2), s.Brush);
                break;
            case TStroke::Ellipse:
                DrawEllipse(target, s);
                break;
            case TStroke::Gone:
                break;
        }
}
