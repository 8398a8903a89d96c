/*
 * Works out which colours each pixel of a board picture may have from the stones' text and the
 * picture's fixed size, and holds a drawn picture against them. Pixels come in through a callback,
 * so the same checks serve whatever source can answer for one pixel. The number of text rows sets
 * the number of cells and is used as a divisor, so a board needs at least one row. Cell sizes are
 * whole-number quotients, which can leave a strip at the right and bottom belonging to no cell.
 */
#include "PictureModel.h"

#include <sstream>
#include <vector>

#include "Board.h"

namespace picture {

namespace {

std::vector<std::string> Rows(const std::string& board) {
    std::vector<std::string> rows;
    std::istringstream lines(board);
    for (std::string row; std::getline(lines, row);) rows.push_back(row);
    return rows;
}

// The stone whose disc box, its cell narrowed by 2, holds pixel (px, py);
// Empty where there is none.
char StoneAt(const std::vector<std::string>& rows, int px, int py) {
    const int n = static_cast<int>(rows.size());
    const int cw = PictureWidth / n, ch = PictureHeight / n;
    const int x = px / cw, y = py / ch;
    // With cells 40 wide, the disc box of column 1 takes px 42 to 77. The tests against n come
    // first because a pixel in the leftover strip gives x or y equal to n, and rows[y] may only be
    // read once y is known to be in range.
    const bool inDiscBox = x < n && y < n && px >= x * cw + 2 && px < (x + 1) * cw - 2 &&
                           py >= y * ch + 2 && py < (y + 1) * ch - 2;
    if (!inDiscBox || x >= static_cast<int>(rows[y].size())) return Empty;
    const char stone = rows[y][x];
    return stone == Black || stone == White ? stone : Empty;
}

}  // namespace

TColor EmptyBoardPixel(int n, int px, int py) {
    const int cw = PictureWidth / n, ch = PictureHeight / n;
    // The frame is tested before the grid, so it wins where a grid line meets the outermost
    // pixels.
    if (px == 0 || py == 0 || px == PictureWidth - 1 || py == PictureHeight - 1) return clBlue;
    if (px % cw == 0 && px / cw >= 1 && px / cw <= n && py < ch * n) return clBlack;
    if (py % ch == 0 && py / ch >= 1 && py / ch <= n && px < cw * n) return clBlack;
    return clYellow;
}

std::optional<std::string> WrongPixel(const std::string& board, const Pixels& pixel) {
    const std::vector<std::string> rows = Rows(board);
    const int n = static_cast<int>(rows.size());
    const int cw = PictureWidth / n, ch = PictureHeight / n;
    for (int py = 0; py < PictureHeight; ++py)
        for (int px = 0; px < PictureWidth; ++px) {
            const TColor got = pixel(px, py);
            const char stone = StoneAt(rows, px, py);
            bool ok;
            // Yellow passes anywhere in the disc box, so this accepts the colours of a disc
            // without proving its shape.
            if (stone == Black)
                ok = got == clBlack || got == clYellow;
            else if (stone == White)
                ok = got == clBlack || got == clWhite || got == clYellow;
            else
                ok = got == EmptyBoardPixel(n, px, py);
            if (!ok) {
                std::ostringstream out;
                out << "pixel (" << px << "," << py << ") is " << std::hex << got << std::dec
                    << " in cell (" << px / cw << "," << py / ch << ") of the " << n << " x " << n
                    << " board";
                return out.str();
            }
        }
    return std::nullopt;
}

std::string CellsAsText(int n, const Pixels& pixel) {
    const int cw = PictureWidth / n, ch = PictureHeight / n;
    std::string text;
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            // The middle pixel lies clear of the grid lines and of the curve's corners, so one
            // sample decides the cell.
            const TColor c = pixel(x * cw + cw / 2, y * ch + ch / 2);
            text += c == clBlack ? 'B' : c == clWhite ? 'W' : c == clYellow ? '.' : '?';
        }
        text += '\n';
    }
    return text;
}

}  // namespace picture
