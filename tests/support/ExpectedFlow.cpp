#include "ExpectedFlow.h"

#include <string>
#include <utility>

#include "BoardText.h"
#include "ComputerMove.h"
#include "Moves.h"
#include "Outcome.h"

namespace flow {

std::string BoxOf(char side) { return side == White ? "白" : "黑"; }

char SideOfBox(const std::string& box) { return box == "白" ? White : Black; }

std::string ToMove(char side) { return side == White ? "白下" : "黑下"; }

std::string OutcomeCaption(char outcome) {
    switch (outcome) {
        case Black:
            return "黑勝";
        case White:
            return "白勝";
        case 'F':
            return "平手";
        default:
            return "";
    }
}

std::string CellSaid(char stone, int x, int y) {
    const std::string name = stone == Black ? "黑" : stone == White ? "白" : "空";
    return name + "，第" + std::to_string(y + 1) + "列，第" + std::to_string(x + 1) + "欄";
}

void PrintTo(const Step& step, std::ostream* os) {
    *os << "\n  caption \"" << step.caption << "\" box \"" << step.box << "\"\n  board:\n"
        << step.board << "  picture:\n"
        << step.picture;
}

}  // namespace flow

using namespace flow;

ExpectedFlow::ExpectedFlow(const GameState& game, std::string caption, std::string box)
    : game_(game), caption_(std::move(caption)), box_(std::move(box)), picture_(game.AsText()) {}

ExpectedFlow ExpectedFlow::OfNewBoard(int size) {
    const GameState fresh = Played([size] { ResetBoard(size); });
    return ExpectedFlow(fresh, Title, BoxOf(Black));
}

char ExpectedFlow::Result() const {
    char result = Empty;
    Played(game_, [&result] { result = GameResult(); });
    return result;
}

void ExpectedFlow::ShowCaption(std::string caption) {
    if (caption == caption_) return;
    caption_ = std::move(caption);
    steps_.push_back({caption_, box_, Board(), picture_});
}

void ExpectedFlow::ShowBox(std::string box) {
    if (box == box_) return;
    box_ = std::move(box);
    steps_.push_back({caption_, box_, Board(), picture_});
}

// After every move, the person's and the computer's alike.
void ExpectedFlow::HandOver() {
    // The side to move next is the other colour than the box names before it
    // changes; the caption names it, and then the box does.
    const char next = Opponent(SideOfBox(box_));
    ShowCaption(ToMove(next));
    ShowBox(BoxOf(next));
    picture_ = Board();
    // A decided game shows its outcome instead.
    if (const char result = Result(); result != Empty) ShowCaption(OutcomeCaption(result));
}

// What the computer answers, and what a screen reader hears of it before the
// caption: the cells it filled, row by row, or "PASS" while the game goes on.
void ExpectedFlow::ComputerAnswers(char side, int depth) {
    const GameState before = game_;
    game_ = Played(game_, [side, depth] { ComputerMove(side, depth); });
    answer_ = game_ == before ? Answer::FoundNothing : Answer::Placed;
    for (int y = 0; y < game_.size; ++y)
        for (int x = 0; x < game_.size; ++x)
            if (before.board[x][y] == Empty && game_.board[x][y] != Empty)
                said_ += CellSaid(game_.board[x][y], x, y) + "，";
    if (answer_ == Answer::FoundNothing && Result() == Empty) said_ = "PASS，";
}

bool ExpectedFlow::Press(int px, int py, int depth) {
    answer_ = Answer::NotAsked;
    steps_.clear();
    said_.clear();
    const int x = px / place::CellWidth(game_.size);
    const int y = py / place::CellHeight(game_.size);
    const char person = SideToPress();
    bool legal = false;
    Played(game_, [&] { legal = CanPlace(person, x, y); });
    if (!legal) return false;
    game_ = Played(game_, [&] { PlaceStone(person, x, y); });
    HandOver();
    // A move that decides the game gets no answer; the box keeps the colour
    // the person did not play.
    if (Result() == Empty) {
        ComputerAnswers(SideToPress(), depth);
        HandOver();
    }
    said_ += caption_;
    return true;
}

bool ExpectedFlow::PressCell(int x, int y, int depth) {
    return Press(place::ColumnMiddle(game_.size, x), place::RowMiddle(game_.size, y), depth);
}

// What a pass leaves, by the box's text before it:
//   "黑"       the computer moves as white and hands over; the box ends on "黑"
//   "白"       no move; caption "黑下", box "黑"
//   any other  no move; caption "白下", box "黑"
void ExpectedFlow::Pass(int depth) {
    answer_ = Answer::NotAsked;
    steps_.clear();
    said_.clear();
    const std::string captionBefore = caption_;
    if (box_ == BoxOf(Black)) {
        ShowBox(BoxOf(White));
        ComputerAnswers(White, depth);
        HandOver();
        said_ += caption_;
    } else {
        ShowCaption(box_ == BoxOf(White) ? ToMove(Black) : ToMove(White));
        // Nothing moved: only a caption that changed is news.
        if (caption_ != captionBefore) said_ = caption_;
    }
    ShowBox(BoxOf(Black));
}

void ExpectedFlow::NewBoard(int size) {
    answer_ = Answer::NotAsked;
    steps_.clear();
    ShowCaption(Title);
    game_ = Played(game_, [size] { ResetBoard(size); });
    picture_ = Board();
    ShowBox(BoxOf(Black));
    // Said also when the board is of the size it had: it is a new board.
    said_ = "棋盤，" + std::to_string(game_.size) + " × " + std::to_string(game_.size);
}
