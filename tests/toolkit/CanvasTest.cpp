/*
 * Checks what TCanvas draws by painting on bitmaps in memory and reading the pixels back. Pen,
 * Brush and the point set by MoveTo stay on the canvas between calls, so each test sets its
 * colours before it draws, and its LineTo calls chain. Lines, fills and ellipses are first checked
 * for shape and edges. A table of shapes at or past the border is then compared with the same
 * shapes drawn whole on a larger canvas. The last tests pass a ratio to DrawScaled and compare its
 * buffer with the bitmap or with another canvas drawn to look the same.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <queue>
#include <string>
#include <utility>
#include <vector>

#include "Graphics.h"

namespace {

// The colour a new canvas is expected to have before anything is drawn. Several tests never paint
// a background and read this colour as "untouched", so they depend on it.
constexpr TColor Paper = clWhite;

int CountColor(const TCanvas& canvas, TColor color) {
    int n = 0;
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x) n += canvas.Pixel(x, y) == color;
    return n;
}

// A line from (x0, y0) to (x1, y1). The count is the longer of the two distances, since a line
// takes one pixel per step along its longer axis: (2,3)-(37,12) spans 35 by 9 and covers 35.
struct LineCase {
    int x0, y0, x1, y1;
    int pixels;  // pixels the line covers, its end left out
};

class LineToTest : public testing::TestWithParam<LineCase> {};

TEST_P(LineToTest, CoversItsStartAndLeavesOutItsEnd) {
    const LineCase& c = GetParam();
    TCanvas canvas(40, 40);
    canvas.Pen->Color = clBlue;
    canvas.MoveTo(c.x0, c.y0);
    canvas.LineTo(c.x1, c.y1);
    // A line of no length has its start on its end, and the end is left out, so nothing may be
    // painted there. The check of the end pixel below covers that case.
    if (c.pixels > 0) {
        EXPECT_EQ(canvas.Pixel(c.x0, c.y0), clBlue);
    }
    EXPECT_EQ(canvas.Pixel(c.x1, c.y1), Paper);
    // Together with the bounding box below, the exact count catches gaps and doubled steps, which
    // the two end pixels alone would not show.
    EXPECT_EQ(CountColor(canvas, clBlue), c.pixels);
    // Every covered pixel lies within the line's bounding box.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            if (canvas.Pixel(x, y) == clBlue) {
                EXPECT_GE(x, std::min(c.x0, c.x1));
                EXPECT_LE(x, std::max(c.x0, c.x1));
                EXPECT_GE(y, std::min(c.y0, c.y1));
                EXPECT_LE(y, std::max(c.y0, c.y1));
            }
}

// GoogleTest finds this by the argument's namespace, so it must stay in the same namespace as
// LineCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const LineCase& c, std::ostream* os) {
    *os << "(" << c.x0 << "," << c.y0 << ")-(" << c.x1 << "," << c.y1 << ")";
}

// Both directions of each axis and of both diagonals, then one flat and one steep slope, then a
// line of no length. The largest coordinate is 37, so each end pixel can be read on the 40 by 40
// canvas.
INSTANTIATE_TEST_SUITE_P(EveryDirection, LineToTest,
                         testing::Values(LineCase{10, 20, 30, 20, 20}, LineCase{30, 20, 10, 20, 20},
                                         LineCase{20, 5, 20, 35, 30}, LineCase{20, 35, 20, 5, 30},
                                         LineCase{5, 5, 25, 25, 20}, LineCase{25, 25, 5, 5, 20},
                                         LineCase{5, 25, 25, 5, 20}, LineCase{25, 5, 5, 25, 20},
                                         LineCase{2, 3, 37, 12, 35}, LineCase{3, 2, 12, 37, 35},
                                         LineCase{7, 7, 7, 7, 0}));

TEST(LineTo, PathCoversEveryPixelOfAClosedFrameExactlyOnce) {
    TCanvas canvas(12, 9);
    canvas.Pen->Color = clBlue;
    // One MoveTo is enough, because each LineTo leaves the pen at its end. That end is left out by
    // its own line and painted as the start of the next, so the four lines cover 8 + 11 + 8 + 11 =
    // 38 pixels, the whole border of a 12 by 9 bitmap.
    canvas.MoveTo(0, 0);
    canvas.LineTo(0, 8);
    canvas.LineTo(11, 8);
    canvas.LineTo(11, 0);
    canvas.LineTo(0, 0);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 12; ++x) {
            const bool border = x == 0 || y == 0 || x == 11 || y == 8;
            EXPECT_EQ(canvas.Pixel(x, y), border ? clBlue : Paper) << x << "," << y;
        }
}

TEST(LineTo, IsClippedToTheBitmap) {
    TCanvas canvas(10, 10);
    canvas.Pen->Color = clBlack;
    canvas.MoveTo(-50, 4);
    canvas.LineTo(60, 4);
    // Row 10 is the first one below a bitmap of height 10, so this line starts just past the edge.
    canvas.MoveTo(4, 10);
    canvas.LineTo(4, 100);  // wholly below the bitmap
    canvas.MoveTo(-1000000, -1000000);
    canvas.LineTo(-999990, -999999);
    for (int x = 0; x < 10; ++x) EXPECT_EQ(canvas.Pixel(x, 4), clBlack);
    // Ten is the visible part of the first line alone, x = 0 to 9 in row 4. One more black pixel
    // would mean that one of the two lines outside had left a mark.
    EXPECT_EQ(CountColor(canvas, clBlack), 10);
}

TEST(FillRect, RightAndBottomEdgesAreExclusiveAndOutsideIsClipped) {
    TCanvas canvas(10, 8);
    canvas.Brush->Color = clYellow;
    // Covers columns 2 to 4 and rows 3 to 6, so column 5 and row 7 must keep the paper colour.
    canvas.FillRect(Rect(2, 3, 5, 7));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 10; ++x)
            EXPECT_EQ(canvas.Pixel(x, y), (x >= 2 && x < 5 && y >= 3 && y < 7) ? clYellow : Paper);
    canvas.Brush->Color = clBlue;
    canvas.FillRect(Rect(-5, -5, 100, 100));
    EXPECT_EQ(CountColor(canvas, clBlue), 80);
    canvas.Brush->Color = clBlack;
    canvas.FillRect(Rect(6, 6, 2, 2));  // inside out: nothing
    EXPECT_EQ(CountColor(canvas, clBlack), 0);
}

// The box given to Ellipse. x2 and y2 are exclusive, so the last column inside is x2 - 1 and the
// last row y2 - 1.
struct Box {
    int x1, y1, x2, y2;
};

class EllipseTest : public testing::TestWithParam<Box> {};

void PrintTo(const Box& b, std::ostream* os) {
    *os << b.x2 - b.x1 << "x" << b.y2 - b.y1 << " at " << b.x1 << "," << b.y1;
}

TEST_P(EllipseTest, LiesInsideItsBoxTouchesEverySideAndIsSymmetric) {
    const Box& b = GetParam();
    TCanvas canvas(100, 100);
    canvas.Pen->Color = clBlack;
    canvas.Brush->Color = clWhite;
    // The background must differ from the white fill and the black outline: on white paper a
    // filled pixel could not be told from an untouched one.
    canvas.Brush->Color = clYellow;
    canvas.FillRect(Rect(0, 0, 100, 100));
    canvas.Brush->Color = clWhite;
    canvas.Ellipse(b.x1, b.y1, b.x2, b.y2);
    bool left = false, right = false, top = false, bottom = false;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) {
            const bool painted = canvas.Pixel(x, y) != clYellow;
            const bool inBox = x >= b.x1 && x < b.x2 && y >= b.y1 && y < b.y2;
            ASSERT_FALSE(painted && !inBox) << "outside the box at " << x << "," << y;
            if (!painted) continue;
            left |= x == b.x1;
            right |= x == b.x2 - 1;
            top |= y == b.y1;
            bottom |= y == b.y2 - 1;
            // The mirror image across the middle of the box. The 1 is taken off because x2 is
            // exclusive: in a box from 2 to 68, column 2 maps to 67, the last one inside.
            const int mx = b.x1 + b.x2 - 1 - x;
            const int my = b.y1 + b.y2 - 1 - y;
            EXPECT_EQ(canvas.Pixel(mx, y), canvas.Pixel(x, y)) << "mirror of " << x << "," << y;
            EXPECT_EQ(canvas.Pixel(x, my), canvas.Pixel(x, y)) << "mirror of " << x << "," << y;
        }
    EXPECT_TRUE(left && right && top && bottom);
}

TEST_P(EllipseTest, OutlineIsOnePixelThickAndClosesAroundTheFill) {
    const Box& b = GetParam();
    TCanvas canvas(100, 100);
    canvas.Brush->Color = clYellow;
    canvas.FillRect(Rect(0, 0, 100, 100));
    canvas.Pen->Color = clBlack;
    canvas.Brush->Color = clWhite;
    canvas.Ellipse(b.x1, b.y1, b.x2, b.y2);
    const int cx = (b.x1 + b.x2) / 2;
    const int cy = (b.y1 + b.y2) / 2;
    // The flood below starts here, so the middle must be fill. The narrowest box, 40,40 to 43,44,
    // has its middle at (41, 42), with just one column between the outline's left and right sides.
    ASSERT_EQ(canvas.Pixel(cx, cy), clWhite);
    // Flood the fill from the centre: it never meets the background.
    std::vector<bool> seen(100 * 100);
    std::queue<std::pair<int, int>> todo;
    todo.push({cx, cy});
    // A pixel is marked when it is queued, not when it is taken out, so two neighbours cannot
    // queue it twice.
    seen[cy * 100 + cx] = true;
    while (!todo.empty()) {
        const auto [x, y] = todo.front();
        todo.pop();
        // Steps go sideways and up or down, never diagonally. An outline whose pixels meet only at
        // their corners therefore still counts as closed.
        for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            const int nx = x + dx, ny = y + dy;
            ASSERT_NE(canvas.Pixel(nx, ny), clYellow) << "fill leaks at " << nx << "," << ny;
            // The colour is tested before the index is used. A point outside the bitmap reads as
            // NoColor, not white, so it never reaches the vector.
            if (canvas.Pixel(nx, ny) == clWhite && !seen[ny * 100 + nx]) {
                seen[ny * 100 + nx] = true;
                todo.push({nx, ny});
            }
        }
    }
    // Each outline pixel touches the background or the box's side: no
    // outline pixel is buried inside another.
    for (int y = b.y1; y < b.y2; ++y)
        for (int x = b.x1; x < b.x2; ++x) {
            if (canvas.Pixel(x, y) != clBlack) continue;
            bool touches = false;
            for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                const int nx = x + dx, ny = y + dy;
                // The box's side counts as outside because the outline touches it, and in boxes
                // such as 0,0 to 99,99 the next pixel would lie beyond the bitmap, where no yellow
                // can be read.
                touches |= nx < b.x1 || nx >= b.x2 || ny < b.y1 || ny >= b.y2 ||
                           canvas.Pixel(nx, ny) == clYellow;
            }
            EXPECT_TRUE(touches) << "thick outline at " << x << "," << y;
        }
}

// Even and odd sizes, a narrow box, a very small one, and two that reach the canvas border: one at
// the top and left, the other at the right and bottom.
INSTANTIATE_TEST_SUITE_P(Boxes, EllipseTest,
                         testing::Values(Box{2, 2, 68, 78}, Box{23, 26, 40, 46},
                                         Box{10, 10, 30, 30}, Box{5, 7, 10, 20}, Box{0, 0, 99, 99},
                                         Box{40, 40, 43, 44}, Box{1, 1, 100, 100}));

TEST(Ellipse, DegenerateBoxDrawsNothing) {
    TCanvas canvas(20, 20);
    canvas.Pen->Color = clBlack;
    // Pen and brush share one colour, so a stray pixel of either outline or fill is counted.
    canvas.Brush->Color = clBlack;
    // No width, then no height, then a box turned inside out.
    canvas.Ellipse(5, 5, 5, 15);
    canvas.Ellipse(5, 5, 15, 5);
    canvas.Ellipse(15, 15, 5, 5);
    EXPECT_EQ(CountColor(canvas, clBlack), 0);
}

TEST(Ellipse, PartlyOutsideIsClippedAndMatchesTheUnclippedPicture) {
    TCanvas big(60, 60);
    TCanvas small(30, 30);
    for (TCanvas* canvas : {&big, &small}) {
        canvas->Pen->Color = clBlack;
        canvas->Brush->Color = clBlue;
        canvas->Ellipse(10, 10, 50, 45);
    }
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) EXPECT_EQ(small.Pixel(x, y), big.Pixel(x, y)) << x << "," << y;
    // The brush is still blue from the loop. The box is 2000000000 wide, which fits a 32-bit int,
    // but doubling or squaring that width in int would not.
    small.Ellipse(-1000000000, -1000000000, 1000000000, 1000000000);  // huge: no overflow
    EXPECT_EQ(small.Pixel(15, 15), clBlue);
}

// Shapes wholly or partly beyond each side of a picture of the board's size.
enum class Shape { Fill, Ellipse, Line };
// Indexed by the value of Shape in CaseName, so the order must follow the enumerators.
constexpr const char* ShapeNames[] = {"Fill", "Ellipse", "Line"};

struct Region {
    const char* name;
    int x1, y1, x2, y2;  // the box of a fill or an ellipse, or a line from (x1, y1) to (x2, y2)
    int quarters;        // how much of the shape lies inside the bitmap
};

// Each is filled and drawn as an ellipse. A box is symmetric about its middle,
// and where it crosses the border the border runs through that middle, so a
// fill and an ellipse lie inside to the same share.
constexpr Region Boxes[] = {
    {"BeyondTheRight", 500, 0, 600, 480, 0}, {"RightOfTheEdge", 420, 0, 520, 480, 0},
    {"LeftOfTheEdge", -100, 0, 0, 480, 0},   {"Above", 0, -100, 420, 0, 0},
    {"Below", 0, 480, 420, 580, 0},          {"BeyondTheBottom", 0, 500, 420, 600, 0},
    {"HalfLeft", -50, 100, 50, 200, 2},      {"HalfAbove", 100, -60, 200, 60, 2},
    {"HalfRight", 370, 100, 470, 200, 2},    {"HalfBelow", 100, 430, 200, 530, 2},
    {"TopLeftCorner", -50, -60, 50, 60, 1},  {"BottomRightCorner", 370, 430, 470, 530, 1},
};

// A line leaves out its end point, so from (-50, y) to (50, y) it covers
// x = -50 to 49, half of it inside.
constexpr Region Lines[] = {
    {"BeyondTheRight", 500, 10, 600, 10, 0},
    {"RightOfTheEdge", 420, 0, 420, 480, 0},
    {"BelowTheEdge", 0, 480, 420, 480, 0},
    {"Left", -100, 240, -1, 240, 0},
    {"Above", 10, -100, 10, -1, 0},
    {"HalfLeft", -50, 100, 50, 100, 2},
    {"HalfAbove", 100, -50, 100, 50, 2},
    {"HalfRight", 410, 10, 430, 10, 2},
    {"HalfBelow", 100, 470, 100, 490, 2},
    {"IntoTheTopLeft", -20, -20, 20, 20, 2},
    {"OutOfTheBottomRight", 400, 460, 440, 500, 2},
};

struct OffBitmapCase {
    Shape shape;
    Region region;
};

// Each box gives two cases and each line one: 12 boxes and 11 lines make 35.
std::vector<OffBitmapCase> OffBitmapCases() {
    std::vector<OffBitmapCase> cases;
    for (const Region& box : Boxes) {
        cases.push_back({Shape::Fill, box});
        cases.push_back({Shape::Ellipse, box});
    }
    for (const Region& line : Lines) cases.push_back({Shape::Line, line});
    return cases;
}

// Serves as the test's name, so it must be unique within the suite and hold only letters, digits
// or underscores. The shape in front keeps apart regions that share a name, as in FillHalfLeft,
// EllipseHalfLeft and LineHalfLeft.
std::string CaseName(const OffBitmapCase& c) {
    return std::string(ShapeNames[static_cast<int>(c.shape)]) + c.region.name;
}

void PrintTo(const OffBitmapCase& c, std::ostream* os) { *os << CaseName(c); }

// Shifts the shape by (dx, dy), so that the same case can be drawn in place or moved whole onto a
// larger canvas. Neither colour is the paper's, so a pixel that is not Paper was painted.
void Draw(TCanvas& canvas, const OffBitmapCase& c, int dx, int dy) {
    canvas.Pen->Color = clBlack;
    canvas.Brush->Color = clBlue;
    const Region& r = c.region;
    switch (c.shape) {
        case Shape::Fill:
            canvas.FillRect(Rect(r.x1 + dx, r.y1 + dy, r.x2 + dx, r.y2 + dy));
            break;
        case Shape::Ellipse:
            canvas.Ellipse(r.x1 + dx, r.y1 + dy, r.x2 + dx, r.y2 + dy);
            break;
        case Shape::Line:
            canvas.MoveTo(r.x1 + dx, r.y1 + dy);
            canvas.LineTo(r.x2 + dx, r.y2 + dy);
            break;
    }
}

class OffBitmapTest : public testing::TestWithParam<OffBitmapCase> {};

// The picture holds exactly the part of the shape that falls inside it, as the
// same shape drawn whole on a larger canvas shows it.
TEST_P(OffBitmapTest, PaintsExactlyThePartInsideTheBitmap) {
    const OffBitmapCase& c = GetParam();
    // The margin must exceed the farthest reach of a region beyond the bitmap. The regions run
    // from -100 to 600 in both directions, which lands at 500 to 1200 on a canvas of 1620 by 1680.
    constexpr int W = 420, H = 480, Margin = 600;
    TCanvas canvas(W, H);
    Draw(canvas, c, 0, 0);
    TCanvas whole(W + 2 * Margin, H + 2 * Margin);
    Draw(whole, c, Margin, Margin);
    const int total = whole.Width() * whole.Height() - CountColor(whole, Paper);
    // With nothing painted, the comparison of shares at the end would read 0 = 0 and pass.
    ASSERT_GT(total, 0) << "the shape drawn whole is not seen";
    int inside = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            ASSERT_EQ(canvas.Pixel(x, y), whole.Pixel(x + Margin, y + Margin)) << x << "," << y;
            inside += canvas.Pixel(x, y) != Paper;
        }
    // Multiplying instead of dividing keeps the comparison exact. The fill TopLeftCorner is 100 by
    // 120, so 12000 pixels in all, with 50 by 60 = 3000 inside: 4 * 3000 equals 1 * 12000.
    EXPECT_EQ(4 * inside, c.region.quarters * total)
        << inside << " of " << total << " pixels inside";
}

INSTANTIATE_TEST_SUITE_P(EverySide, OffBitmapTest, testing::ValuesIn(OffBitmapCases()),
                         [](const testing::TestParamInfo<OffBitmapCase>& c) {
                             return CaseName(c.param);
                         });

// A probe past the border must fail whatever colour it expects, black too.
TEST(Canvas, ReadsNoColorJustOutsideTheBitmapAndThePaintJustInside) {
    TCanvas canvas(10, 8);
    canvas.Brush->Color = clBlack;
    // With the bitmap wholly black, a read that slipped into a neighbouring row would return black
    // instead of NoColor. Counted row by row, (10, 0) would be the place of (0, 1).
    canvas.FillRect(Rect(0, 0, 10, 8));
    const struct {
        int x, y;
        bool inside;
    } probes[] = {{0, 0, true},   {9, 0, true},    {0, 7, true},        {9, 7, true},
                  {-1, 0, false}, {0, -1, false},  {10, 0, false},      {9, 8, false},
                  {10, 8, false}, {-1, -1, false}, {INT_MIN, 3, false}, {3, INT_MAX, false}};
    for (const auto& p : probes)
        EXPECT_EQ(canvas.Pixel(p.x, p.y), p.inside ? clBlack : NoColor) << p.x << "," << p.y;
}

TEST(Canvas, ReportsEveryChange) {
    TCanvas canvas(5, 5);
    int changes = 0;
    canvas.OnChange = [&] { ++changes; };
    canvas.FillRect(Rect(0, 0, 5, 5));
    canvas.MoveTo(0, 0);
    canvas.LineTo(4, 4);
    canvas.Ellipse(0, 0, 5, 5);
    // FillRect, LineTo and Ellipse report once each, the ellipse's fill and outline together.
    // MoveTo paints nothing and must not report.
    EXPECT_EQ(changes, 3);
}

}  // namespace

namespace {

// Every drawing operation in every direction, partly outside the bitmap too.
void DrawMixture(TCanvas& canvas) {
    canvas.Brush->Color = clYellow;
    canvas.FillRect(Rect(0, 0, canvas.Width(), canvas.Height()));
    canvas.Pen->Color = clBlack;
    const int lines[][4] = {{70, 0, 70, 480},   {0, 80, 420, 80},  {419, 479, 0, 479},
                            {5, 5, 300, 121},   {300, 7, 11, 200}, {-20, 30, 440, 31},
                            {200, 500, 210, -9}};
    for (const auto& l : lines) {
        canvas.MoveTo(l[0], l[1]);
        canvas.LineTo(l[2], l[3]);
    }
    canvas.Brush->Color = clBlue;
    canvas.FillRect(Rect(100, 300, 160, 340));
    const int boxes[][4] = {
        {2, 2, 68, 78}, {72, 82, 89, 102}, {-30, 400, 40, 500}, {150, 150, 151, 152}};
    for (const auto& b : boxes) {
        // The blue of the rectangle above is still set, so the brush must go back to white before
        // the ellipses.
        canvas.Brush->Color = clWhite;
        canvas.Ellipse(b[0], b[1], b[2], b[3]);
    }
}

// Returns the buffer DrawScaled fills, one 32-bit value per pixel, row by row, and hands its
// rounded size back through width and height. A side of 60 at ratio 1.25 gives 75.
std::vector<std::uint32_t> Scaled(const TCanvas& canvas, double ratio, int& width, int& height) {
    width = static_cast<int>(std::lround(canvas.Width() * ratio));
    height = static_cast<int>(std::lround(canvas.Height() * ratio));
    std::vector<std::uint32_t> bits(static_cast<std::size_t>(width) * height, 0);
    canvas.DrawScaled(ratio, bits.data(), width, height);
    return bits;
}

}  // namespace

TEST(DrawScaled, AtRatioOneIsTheBitmapItself) {
    TCanvas canvas(420, 480);
    DrawMixture(canvas);
    int w = 0, h = 0;
    const std::vector<std::uint32_t> bits = Scaled(canvas, 1.0, w, h);
    int differing = 0;
    for (int i = 0; i < w * h; ++i)
        differing += bits[static_cast<std::size_t>(i)] != canvas.Bits()[i];
    EXPECT_EQ(differing, 0);
}

// A stone turned is drawn over itself; the earlier one is hidden wholly, so
// dropping it leaves the picture as drawing both would.
TEST(DrawScaled, AnEllipseOverOneOfTheSameBoxHidesItAtEveryRatio) {
    TCanvas turned(60, 60), fresh(60, 60);
    // Only this canvas gets the black ellipse. Everything in the loop below is drawn alike on
    // both, so a trace of black at the rim of the white ellipse would make the two buffers differ.
    turned.Brush->Color = clBlack;
    turned.Ellipse(5, 6, 50, 55);
    for (TCanvas* c : {&turned, &fresh}) {
        c->Pen->Color = clBlue;
        c->MoveTo(0, 30);
        c->LineTo(60, 30);
        c->Pen->Color = clBlack;
        c->Brush->Color = clWhite;
        c->Ellipse(5, 6, 50, 55);
    }
    for (const double ratio : {1.25, 2.0, 3.0}) {
        int w = 0, h = 0;
        EXPECT_EQ(Scaled(turned, ratio, w, h), Scaled(fresh, ratio, w, h)) << ratio;
    }
}

// A drawing that never starts afresh is shown enlarged once it has more
// strokes than are kept: every screen pixel the bitmap pixel under its middle.
TEST(DrawScaled, PastTheStrokesKeptShowsTheBitmapEnlarged) {
    TCanvas canvas(200, 200);
    for (int i = 0; i < 30000; ++i) {
        // At most 29999 * 7919, about 238 million, so the product fits an int before it is cut to
        // 24 bits. Strokes side by side get different colours, so a pixel taken from the wrong
        // place shows.
        canvas.Brush->Color = static_cast<TColor>(i * 7919) & 0xFFFFFF;
        // One pixel wide and two high, moving right and then down a row after 199 strokes: stroke
        // 200 covers (1, 1) and (1, 2). Each row of strokes paints over the lower half of the row
        // before, so their order matters too.
        canvas.FillRect(Rect(i % 199, (i / 199) % 199, i % 199 + 1, (i / 199) % 199 + 2));
    }
    int w = 0, h = 0;
    const std::vector<std::uint32_t> bits = Scaled(canvas, 1.5, w, h);
    // The bitmap pixel is found from the middle of the screen pixel: at ratio 1.5, x = 0, 1 and 2
    // give 0.33, 1 and 1.67, so columns 0, 1 and 1. The last, x = 299, gives 199, still inside the
    // bitmap.
    int differing = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            differing +=
                (bits[static_cast<std::size_t>(y) * w + x] & 0xFFFFFF) !=
                canvas.Pixel(static_cast<int>((x + 0.5) / 1.5), static_cast<int>((y + 0.5) / 1.5));
    EXPECT_EQ(differing, 0);
}
