#include "BoardDrawing.h"

#include "Board.h"
#include "Unit1.h"

int CellWidth;
int CellHeight;
int GridWidth;
int GridHeight;

void TForm1::DrawGrid() {
    TCanvas* canvas = Image1->Canvas();
    canvas->Brush->Color = clYellow;
    canvas->FillRect(Rect(0, 0, 420, 480));  // erases the discs of the last board too
    canvas->Pen->Color = clBlack;

    CellWidth = Image1->Width() / BoardSize;
    CellHeight = Image1->Height() / BoardSize;
    GridWidth = CellWidth * BoardSize;
    GridHeight = CellHeight * BoardSize;

    // No line at 0: the frame below closes the grid on the left and the top.
    for (int i = 1; i <= BoardSize; ++i) {
        canvas->MoveTo(i * CellWidth, 0);
        canvas->LineTo(i * CellWidth, GridHeight);
        canvas->MoveTo(0, i * CellHeight);
        canvas->LineTo(GridWidth, i * CellHeight);
    }

    // Drawn last, along the outermost pixels; each segment leaves out its end
    // point, so the four cover the border exactly once.
    const int w = Image1->Width();
    const int h = Image1->Height();
    canvas->Pen->Color = clBlue;
    canvas->MoveTo(0, 0);
    canvas->LineTo(0, h - 1);
    canvas->LineTo(w - 1, h - 1);
    canvas->LineTo(w - 1, 0);
    canvas->LineTo(0, 0);
    canvas->Pen->Color = clBlack;
}

void TForm1::DrawStones() {
    TCanvas* canvas = Image1->Canvas();
    // Empty cells are never painted: within a game a stone is only ever added
    // or turned, so painting every stone again is all a repaint needs.
    for (int x = 0; x < BoardSize; ++x)
        for (int y = 0; y < BoardSize; ++y) {
            const char cell = Board[x][y];
            if (cell != White && cell != Black) continue;
            canvas->Brush->Color = cell == White ? clWhite : clBlack;
            canvas->Pen->Color = clBlack;
            canvas->Ellipse(x * CellWidth + 2, y * CellHeight + 2, (x + 1) * CellWidth - 2,
                            (y + 1) * CellHeight - 2);
        }
}

const std::string BoardName = "棋盤";

// The stone first, as a sighted player sees it first; then the row and the
// column, counted from 1 at the top left. No spaces, so that a screen reader
// that reviews the screen word by word takes each cell as one word.
std::string CellName(int x, int y) {
    const char cell = Board[x][y];
    const std::string stone = cell == Black ? "黑" : cell == White ? "白" : "空";
    return stone + "，第" + std::to_string(y + 1) + "列，第" + std::to_string(x + 1) + "欄";
}
