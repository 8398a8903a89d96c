#include "Board.h"
#include "ComputerMove.h"
#include "Moves.h"
#include "Outcome.h"
#include "Unit1.h"

namespace {

// The side box's names of the two colours.
const std::string BlackName = "黑";
const std::string WhiteName = "白";

// The box names the human's colour; exactly "白" is white, anything else black.
char SideOf(const std::string& boxText) { return boxText == WhiteName ? White : Black; }

// The caption that names the side to move next: the other colour than the box
// names now.
std::string NextToMove(const std::string& boxText) {
    return boxText == WhiteName ? "黑下" : "白下";
}

}  // namespace

// After every move: name the side to move next, flip the box, repaint, and let
// an outcome replace the caption. True once the game is decided. The board it
// hands over is noted for what a screen reader hears of the turn.
bool TForm1::HandOverAndCheckDecided() {
    NoteHandOver();
    SetCaption(NextToMove(ComboBox1->Text()));
    ComboBox1->SetText(ComboBox1->Text() == WhiteName ? BlackName : WhiteName);
    DrawStones();
    const char result = GameResult();
    switch (result) {
        case Black:
            SetCaption("黑勝");
            break;
        case White:
            SetCaption("白勝");
            break;
        case 'F':
            SetCaption("平手");
            break;
        default:
            break;
    }
    return result != Empty;
}

void TForm1::Image1MouseDown(TObject*, TMouseButton, TShiftState, int X, int Y) {
    const int x = X / (Image1->Width() / BoardSize);
    const int y = Y / (Image1->Height() / BoardSize);
    const char side = SideOf(ComboBox1->Text());
    if (!CanPlace(side, x, y)) {
        ShowMessage("無法下這裡");
        return;
    }
    PlaceStone(side, x, y);
    if (HandOverAndCheckDecided()) return;

    // The depth is the field's text as it stands: a press on the picture does
    // not take the focus, so the field has not corrected it.
    ComputerMove(SideOf(ComboBox1->Text()), SpinEdit2->Value());
    HandOverAndCheckDecided();
}

void TForm1::Button3Click(TObject*) {
    if (ComboBox1->Text() == BlackName) {
        ComboBox1->SetText(WhiteName);
        ComputerMove(White, SpinEdit2->Value());
        HandOverAndCheckDecided();
    } else {
        SetCaption(NextToMove(ComboBox1->Text()));
    }
    ComboBox1->SetText(BlackName);
}
