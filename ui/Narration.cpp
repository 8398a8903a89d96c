// What a screen reader hears after each handler the player starts, without a
// key from the player: the stones the computer placed, or "PASS" when it
// placed none, then the caption; the size of a new board; a new caption alone.
// It is told from what the handler did, noted as it ran, never read back from
// the picture.
#include <functional>
#include <string>
#include <vector>

#include "Board.h"
#include "BoardDrawing.h"
#include "Outcome.h"
#include "Unit1.h"

namespace {

// Which cells of the board in play hold a stone, row by row.
std::vector<bool> Filled() {
    std::vector<bool> filled;
    for (int i = 0; i < BoardSize * BoardSize; ++i)
        filled.push_back(Board[i % BoardSize][i / BoardSize] != Empty);
    return filled;
}

}  // namespace

// What one handler has done so far.
struct TForm1::Told {
    Act act;
    std::string caption;  // as the handler found it
    // The stones as the handler found them, then as each hand-over found them.
    std::vector<std::vector<bool>> handedOver;
};

void TForm1::DescribeBoard() {
    Image1->Cells = {BoardName, [] { return BoardSize; }, [] { return BoardSize; }, CellName};
}

void TForm1::NoteHandOver() {
    if (told_) told_->handedOver.push_back(Filled());
}

void TForm1::Narrate(Act act, const std::function<void()>& handler) {
    Told told{act, Caption(), {Filled()}};
    told_ = &told;
    handler();
    told_ = nullptr;
    const std::string said = Said(told);
    if (!said.empty()) Announce(said);
}

std::string TForm1::Said(const Told& told) {
    if (told.act == Act::NewBoard)
        return BoardName + "，" + std::to_string(BoardSize) + " × " + std::to_string(BoardSize);
    const std::size_t moves = told.handedOver.size() - 1;
    // A refused press, or a pass that moves nothing, has only a new caption
    // to tell, if any: Orca 43 does not read a window's new name from the
    // event that says it changed.
    if (moves == 0 && told.caption == Caption()) return "";
    // The computer's answer is the move after the player's own stone in a
    // press, the only move in a pass; a move that decides the game has none.
    const std::size_t answer = told.act == Act::Press ? 2 : 1;
    std::string said;
    if (moves >= answer) {
        const std::vector<bool>& before = told.handedOver[answer - 1];
        const std::vector<bool>& after = told.handedOver[answer];
        for (std::size_t i = 0; i < after.size(); ++i)
            if (after[i] && !before[i])
                said += CellName(static_cast<int>(i) % BoardSize, static_cast<int>(i) / BoardSize) +
                        "，";
        // A turn in which the computer placed nothing is said with the pass
        // button's own caption, while the game goes on.
        if (said.empty() && GameResult() == Empty) said = Button3->Caption() + "，";
    }
    return said + Caption();
}
