// What a screen reader hears of the board after each turn, without a key from
// the player: the stones the computer placed, or "PASS" when it placed none,
// then the caption; the size of a new board; a new caption alone.
#include <utility>
#include <vector>

#include "Board.h"
#include "BoardDrawing.h"
#include "Outcome.h"
#include "Unit1.h"

namespace {

// The board as the listener last heard of it.
struct Heard {
    int size = 0;
    int pictures = 0;          // how many pictures the canvas had begun
    std::vector<bool> filled;  // row by row
    std::string caption;
};
Heard heard;

// The board as the window shows it now.
Heard Now(TForm1& form) {
    Heard now{BoardSize, form.Image1->Canvas()->WholeFills(), {}, form.Caption()};
    for (int i = 0; i < BoardSize * BoardSize; ++i)
        now.filled.push_back(Board[i % BoardSize][i / BoardSize] != Empty);
    return now;
}

}  // namespace

void TForm1::DescribeBoard() {
    Image1->Cells = {BoardName, [] { return BoardSize; }, [] { return BoardSize; }, CellName};
    Image1->OnListen = [this](TObject* sender) { Image1Listen(sender); };
    Image1->OnCellsTold = [this](TObject* sender, bool drawn, int x, int y) {
        Image1CellsTold(sender, drawn, x, y);
    };
}

void TForm1::Image1Listen(TObject*) { heard = Now(*this); }

void TForm1::Image1CellsTold(TObject*, bool Drawn, int X, int Y) {
    const Heard before = std::exchange(heard, Now(*this));
    // The cells of a board of another size are all new; and within a game a
    // stone is only added or turned, so a new picture is a new board too,
    // whether or not a cell changed.
    if (before.size != heard.size || before.filled.size() != heard.filled.size() ||
        before.pictures != heard.pictures) {
        Announce(BoardName + "，" + std::to_string(BoardSize) + " × " + std::to_string(BoardSize));
        return;
    }
    if (!Drawn && before.caption == heard.caption) return;
    // The cell the player pressed, as the picture's presses map pixels to
    // cells; the stone put there is the player's own.
    int pressed = -1;
    const int width = Image1->Width() / BoardSize, height = Image1->Height() / BoardSize;
    if (width > 0 && height > 0 && X >= 0 && Y >= 0 && X / width < BoardSize &&
        Y / height < BoardSize)
        pressed = Y / height * BoardSize + X / width;
    std::string said;
    for (int i = 0; i < BoardSize * BoardSize; ++i)
        if (!before.filled[i] && heard.filled[i] && i != pressed)
            said += CellName(i % BoardSize, i / BoardSize) + "，";
    // A turn in which the computer placed nothing is said with the pass
    // button's own caption, while the game goes on.
    if (Drawn && said.empty() && GameResult() == Empty) said = Button3->Caption() + "，";
    Announce(said + heard.caption);
}
