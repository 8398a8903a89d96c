/*
 * Measures a screen shot of the board against the geometry it should have at a given ratio and
 * gathers the deviations in one ScaledBoardCheck. CheckScaledBoard lists the frame and grid lines,
 * measures each at the middle of every cell row or column, then examines every cell's stone box.
 * The measuring functions only add to the shared counts, so one pass reports all kinds of fault
 * together, and Passed gives the verdict afterwards. Positions stay fractional until pixels are
 * read, which keeps rounding from piling up across the board.
 */
#include "ScaledBoard.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

#include "ExpectedFlow.h"

namespace {

constexpr QRgb YellowRgb = 0xFFFF00, BlackRgb = 0x000000, WhiteRgb = 0xFFFFFF, BlueRgb = 0x0000FF;

QRgb At(const QImage& shot, long long x, long long y) {
    // The value has a bit above the 24 colour bits, so it equals no real colour and a run of line
    // colour ends at the edge of the shot.
    if (x < 0 || y < 0 || x >= shot.width() || y >= shot.height()) return 0x1000000;  // none
    return shot.pixel(static_cast<int>(x), static_cast<int>(y)) & 0xFFFFFF;
}

std::vector<std::string> Rows(const std::string& text) {
    std::vector<std::string> rows;
    std::istringstream in(text);
    for (std::string row; std::getline(in, row);) rows.push_back(row);
    return rows;
}

// One line across the scan: its picture row (or column), colour and the
// screen row (or column) of the scan.
struct Crossing {
    int place;
    QRgb colour;
};

// A line through picture column `place` (rows when `across`) is looked for in
// a scan of screen pixels along `scan`; its run of its own colour must lie
// within a pixel of the column's scaled place.
void MeasureLine(const QImage& shot, bool across, double start, double ratio, long long scan,
                 const Crossing& line, ScaledBoardCheck& check) {
    // With start 10, place 40 and ratio 1.5 the line belongs at 70 to 71.5, and its first pixel is
    // sought from 68 to 74.
    const double from = start + line.place * ratio;
    const double to = from + ratio;
    auto pixel = [&](long long along) {
        return across ? At(shot, scan, along) : At(shot, along, scan);
    };
    ++check.lines;
    long long s = static_cast<long long>(std::floor(from)) - 2;
    const long long last = static_cast<long long>(std::ceil(to)) + 2;
    while (s <= last && pixel(s) != line.colour) ++s;
    long long e = s;
    while (pixel(e) == line.colour) ++e;
    // The end e is one past the run. In the example a run of pixels 70 and 71 gives s = 70 and e =
    // 72, within the limits 69 and 72.5; its width is 2 and its middle is off by 0.25. A faulty
    // crossing returns here and leaves the width and offset untouched.
    if (s > last || static_cast<double>(s) < from - 1 || static_cast<double>(e) > to + 1) {
        ++check.lineFaults;
        return;
    }
    const int width = static_cast<int>(e - s);
    if (check.lineWidth == 0) check.lineWidth = width;
    // Once -1, the width stays so, since no measured run has that width.
    if (check.lineWidth != width) check.lineWidth = -1;
    check.worstOffset =
        std::max(check.worstOffset, std::abs((static_cast<double>(s + e)) / 2 - (from + to) / 2));
}

// How far a point lies outside the ellipse (negative inside), to first order
// in the normalised radius, which is close within a few pixels of the curve.
double Outside(double x, double y, double cx, double cy, double a, double b) {
    const double dx = x - cx, dy = y - cy;
    const double rho = std::sqrt(dx * dx / (a * a) + dy * dy / (b * b));
    // At the centre the gradient is zero and the formula below would divide by it; the shorter
    // half-axis is the true depth there.
    if (rho < 1e-9) return -std::min(a, b);
    const double gx = dx / (a * a), gy = dy / (b * b);
    // For a circle this is exactly the distance minus the radius: radius 10 and a point 12 away
    // give 2.
    return (rho - 1) * rho / std::sqrt(gx * gx + gy * gy);
}

void MeasureStone(const QImage& shot, double x1, double y1, double x2, double y2, char stone,
                  double ratio, double slack, ScaledBoardCheck& check) {
    const double cx = (x1 + x2) / 2, cy = (y1 + y2) / 2, a = (x2 - x1) / 2, b = (y2 - y1) / 2;
    // Beyond the box by up to a picture pixel, short of the grid lines.
    const double margin = std::max(0.0, ratio - 1.5);
    const long long left = static_cast<long long>(std::floor(x1 - margin));
    const long long right = static_cast<long long>(std::ceil(x2 + margin));
    const long long top = static_cast<long long>(std::floor(y1 - margin));
    const long long bottom = static_cast<long long>(std::ceil(y2 + margin));
    // Distances are taken from a pixel's centre, half a pixel past its index.
    auto mid = [](long long p) { return static_cast<double>(p) + 0.5; };
    auto inRegion = [&](long long px, long long py) {
        return mid(px) >= x1 - margin && mid(px) <= x2 + margin && mid(py) >= y1 - margin &&
               mid(py) <= y2 + margin;
    };
    auto distance = [&](long long px, long long py) {
        return Outside(mid(px), mid(py), cx, cy, a, b);
    };
    const bool empty = stone != 'B' && stone != 'W';
    const QRgb fill = stone == 'W' ? WhiteRgb : BlackRgb;
    if (!empty) ++check.stones;
    for (long long py = top; py <= bottom; ++py)
        for (long long px = left; px <= right; ++px) {
            if (!inRegion(px, py)) continue;
            const QRgb c = At(shot, px, py);
            if (empty) {
                // An empty cell is judged on the bare box, without the margin.
                if (mid(px) >= x1 && mid(px) <= x2 && mid(py) >= y1 && mid(py) <= y2 &&
                    c != YellowRgb)
                    ++check.strayInEmpty;
                continue;
            }
            const double d = distance(px, py);
            const bool stoneColour = c == BlackRgb || (stone == 'W' && c == WhiteRgb);
            if (d > slack && stoneColour) ++check.stoneOutside;
            if (d < -slack && c == YellowRgb) ++check.yellowInside;
            // The outline may be black on a white stone, so the fill is judged only deeper than
            // its scaled thickness and one pixel more: beyond 3 pixels inside at ratio 1.5.
            if (d < -(std::ceil(ratio) + 1) && c != fill) ++check.wrongFill;
        }
    // A black stone's fill and outline share a colour, so a gap in its outline could not be told
    // apart.
    if (stone != 'W') return;
    // From the middle through everything not black: it must stay inside.
    std::vector<std::pair<long long, long long>> todo{
        {static_cast<long long>(std::floor(cx)), static_cast<long long>(std::floor(cy))}};
    std::vector<char> seen(static_cast<std::size_t>((right - left + 1) * (bottom - top + 1)), 0);
    while (!todo.empty()) {
        const auto [px, py] = todo.back();
        todo.pop_back();
        // This test comes before the index into seen, which covers just the rectangle from left,
        // top to right, bottom. The first escape ends the search, so a stone counts as open at
        // most once.
        if (!inRegion(px, py) || distance(px, py) > slack) {
            ++check.openOutlines;
            return;
        }
        char& mark = seen[static_cast<std::size_t>((py - top) * (right - left + 1) + (px - left))];
        if (mark || At(shot, px, py) == BlackRgb) continue;
        mark = 1;
        // Only side neighbours are followed, so an outline whose pixels touch just at their
        // corners still holds.
        todo.insert(todo.end(), {{px + 1, py}, {px - 1, py}, {px, py + 1}, {px, py - 1}});
    }
}

}  // namespace

bool ScaledBoardCheck::Passed() const {
    // A check that measured nothing fails, and a width of at least 1 rules out both 0 for none
    // found and -1 for uneven. The worst offset and the number of stones are reported but do not
    // decide.
    return lines > 0 && lineFaults == 0 && lineWidth >= 1 && stoneOutside == 0 &&
           yellowInside == 0 && wrongFill == 0 && openOutlines == 0 && strayInEmpty == 0;
}

std::string ScaledBoardCheck::Summary() const {
    std::ostringstream out;
    out << lines << " line crossings, width "
        << (lineWidth < 0 ? std::string("uneven") : std::to_string(lineWidth)) << ", worst offset "
        << worstOffset << ", " << lineFaults << " misplaced; " << stones
        << " stones: " << stoneOutside << " stone pixels outside, " << yellowInside
        << " yellow inside, " << wrongFill << " wrong fill, " << openOutlines << " open outlines; "
        << strayInEmpty << " stray pixels in empty cells";
    return out.str();
}

ScaledBoardCheck CheckScaledBoard(const QImage& shot, QPointF origin, double ratio, int size,
                                  const std::string& picture) {
    const QImage s = shot.convertToFormat(QImage::Format_RGB32);
    ScaledBoardCheck check;
    const int cw = flow::PictureWidth / size, ch = flow::PictureHeight / size;
    std::vector<Crossing> columns{{0, BlueRgb}, {flow::PictureWidth - 1, BlueRgb}};
    std::vector<Crossing> rows{{0, BlueRgb}, {flow::PictureHeight - 1, BlueRgb}};
    for (int i = 1; i <= size; ++i) {
        // Grid lines on or past the last pixel are left out, because the blue frame takes that
        // place. With 8 cells of 40 in a width of 320, the line at 320 is skipped.
        if (i * cw < flow::PictureWidth - 1) columns.push_back({i * cw, BlackRgb});
        if (i * ch < flow::PictureHeight - 1) rows.push_back({i * ch, BlackRgb});
    }
    // Each line where it crosses the middle of every cell's row or column.
    for (int j = 0; j < size; ++j) {
        // The half aims at the centre of the cell's middle picture pixel: cell 1 of height 40 at
        // ratio 2 gives (40 + 20 + 0.5) * 2 = 121 below the origin.
        const long long y =
            static_cast<long long>(std::floor(origin.y() + (j * ch + ch / 2 + 0.5) * ratio));
        const long long x =
            static_cast<long long>(std::floor(origin.x() + (j * cw + cw / 2 + 0.5) * ratio));
        for (const Crossing& c : columns) MeasureLine(s, false, origin.x(), ratio, y, c, check);
        for (const Crossing& r : rows) MeasureLine(s, true, origin.y(), ratio, x, r, check);
    }
    const double slack = ratio == std::floor(ratio) ? 0.5 : 1.0;
    const std::vector<std::string> text = Rows(picture);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Rows or columns absent from the text count as empty cells.
            const char stone =
                y < static_cast<int>(text.size()) &&
                        x < static_cast<int>(text[static_cast<std::size_t>(y)].size())
                    ? text[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]
                    : '.';
            // The box is narrowed in picture pixels before scaling: the first cell, 40 wide at
            // ratio 1.5, gives 3 to 57 from the origin.
            MeasureStone(s, origin.x() + (x * cw + 2) * ratio, origin.y() + (y * ch + 2) * ratio,
                         origin.x() + ((x + 1) * cw - 2) * ratio,
                         origin.y() + ((y + 1) * ch - 2) * ratio, stone, ratio, slack, check);
        }
    return check;
}
