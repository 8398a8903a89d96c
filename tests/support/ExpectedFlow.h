#pragma once

// What the window must show through a game, worked out from the turn rules
// alone: the rules and the computer player for the board, the texts of the
// turn flow for the caption and the side box. It plays on its own copy of the
// game state and calls nothing of the window, so a fault in the window's turn
// flow cannot hide in a copy of it here.

#include <ostream>
#include <string>
#include <vector>

#include "CellPlaces.h"
#include "GameState.h"

namespace flow {

inline const std::string Title = "黑白棋";
inline const std::string CannotPlace = "無法下這裡";

// The picture's fixed size, by which a press is mapped to a cell.
using place::PictureHeight;
using place::PictureWidth;

// "黑" or "白": the side box's name of a colour.
std::string BoxOf(char side);
// The colour a box text names: exactly "白" is white, any other text black.
char SideOfBox(const std::string& box);
// "黑下" or "白下": the caption that names the colour to move next.
std::string ToMove(char side);
// "黑勝", "白勝" or "平手" for an outcome code; empty while the game goes on.
std::string OutcomeCaption(char outcome);
// What a screen reader hears a cell read as: its stone, then its row and
// column counted from 1 ("白，第2列，第5欄").
std::string CellSaid(char stone, int x, int y);

// One state the window passes through while a handler runs. The window
// repaints nothing until the handler returns, but the caption and the box
// announce every change, so the steps of a turn can be watched one by one.
struct Step {
    std::string caption;
    std::string box;
    std::string board;
    std::string picture;  // the stones as last painted
    bool operator==(const Step&) const = default;
};

void PrintTo(const Step& step, std::ostream* os);

}  // namespace flow

class ExpectedFlow {
public:
    // As the window stands: its game, caption and side box.
    ExpectedFlow(const GameState& game, std::string caption, std::string box);
    // As the window is after a new board of that size.
    static ExpectedFlow OfNewBoard(int size);

    // A press at pixel (px, py) of the picture, the depth as the field reads
    // it. False when the press is refused: the message box shows, and nothing
    // else changes.
    bool Press(int px, int py, int depth);
    // A press at the middle of cell (x, y).
    bool PressCell(int x, int y, int depth);
    void Pass(int depth);
    // The new-board button, with the size as the field reads it.
    void NewBoard(int size);
    // The person types or picks a text in the side box.
    void SetBox(const std::string& text) { box_ = text; }

    const GameState& Game() const { return game_; }
    std::string Board() const { return game_.AsText(); }
    // The stones the picture shows: the board as last painted.
    const std::string& Picture() const { return picture_; }
    const std::string& Caption() const { return caption_; }
    const std::string& Box() const { return box_; }
    char SideToPress() const { return flow::SideOfBox(box_); }
    // The outcome code of the board; " " while the game goes on.
    char Result() const;

    // The states of the last press, pass or new board, one at each change of
    // the caption or the side box, in order; none for a refused press.
    const std::vector<flow::Step>& Steps() const { return steps_; }

    // What the computer did in the last press or pass.
    enum class Answer { NotAsked, Placed, FoundNothing };
    Answer LastAnswer() const { return answer_; }

    // What a screen reader must hear of the last press, pass or new board,
    // unasked: the stones the computer placed, or the pass button's "PASS"
    // while the game goes on, then the caption; a decided game's result; a
    // new caption alone; a new board's size. Empty where nothing is said: a
    // refused press, a pass that changed nothing.
    const std::string& Said() const { return said_; }

private:
    void ShowCaption(std::string caption);
    void ShowBox(std::string box);
    void HandOver();
    void ComputerAnswers(char side, int depth);

    GameState game_;
    std::string caption_;
    std::string box_;
    std::string picture_;
    Answer answer_ = Answer::NotAsked;
    std::vector<flow::Step> steps_;
    std::string said_;
};
