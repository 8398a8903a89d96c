#include "Board.h"
#include "ComputerMove.h"
#include "Moves.h"
#include "Outcome.h"
#include "Unit1.h"

namespace {

// The box names the human's colour; exactly "白" is white, anything else black.
char SideOf(const std::string& boxText) { return boxText == "白" ? White : Black; }

}  // namespace

// After every move: name the side to move next, flip the box, repaint, and let
// an outcome replace the caption. True once the game is decided.
bool TForm1::HandOver() {
    SetCaption(ComboBox1->Text() == "白" ? "黑下" : "白下");
    ComboBox1->SetText(ComboBox1->Text() == "白" ? "黑" : "白");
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
    if (HandOver()) return;

    // The depth is the field's text as it stands: a press on the picture does
    // not take the focus, so the field has not corrected it.
    ComputerMove(SideOf(ComboBox1->Text()), SpinEdit2->Value());
    HandOver();
}

void TForm1::Button3Click(TObject*) {
    if (ComboBox1->Text() == "黑") {
        ComboBox1->SetText("白");
        ComputerMove(White, SpinEdit2->Value());
        HandOver();
    } else {
        SetCaption(ComboBox1->Text() == "白" ? "黑下" : "白下");
    }
    ComboBox1->SetText("黑");
}
