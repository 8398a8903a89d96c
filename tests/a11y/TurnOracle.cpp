// The turns of a game as the rules play them, for a test that plays the real
// window from outside and has to know what it must show. Reads commands, one
// a line, and answers each with the state after it, one line:
//
//   new N              a new board of size N
//   press X Y DEPTH    a press at the middle of cell (X, Y)
//   pass DEPTH         the PASS button
//   box TEXT           the person types TEXT into the side box
//
//   refused|played CAPTION BOX RESULT LEGAL ROW...
//
// RESULT is "-" while the game goes on; LEGAL lists the cells where the side
// in the box may place next as X,Y pairs joined by ";" ("-" for none); each
// ROW is a row of the board, "B", "W" or "." a cell.
#include <iostream>
#include <sstream>
#include <string>

#include "ExpectedFlow.h"

namespace {

std::string Answer(bool played, const ExpectedFlow& flow) {
    std::ostringstream out;
    out << (played ? "played" : "refused") << ' ' << flow.Caption() << ' ' << flow.Box() << ' ';
    out << (flow.Result() == ' ' ? std::string("-") : flow::OutcomeCaption(flow.Result())) << ' ';
    const GameState real = GameState::Now();
    flow.Game().Restore();
    const auto legal = LegalCells(flow.SideToPress());
    real.Restore();
    if (legal.empty()) out << '-';
    for (std::size_t i = 0; i < legal.size(); ++i)
        out << (i ? ";" : "") << legal[i].first << ',' << legal[i].second;
    std::istringstream rows(flow.Board());
    for (std::string row; std::getline(rows, row);) out << ' ' << row;
    return out.str();
}

}  // namespace

int main() {
    ExpectedFlow flow = ExpectedFlow::OfNewBoard(6);
    for (std::string line; std::getline(std::cin, line);) {
        std::istringstream command(line);
        std::string verb;
        command >> verb;
        bool played = true;
        if (verb == "new") {
            int size = 6;
            command >> size;
            flow.NewBoard(size);
        } else if (verb == "press") {
            int x = 0, y = 0, depth = 0;
            command >> x >> y >> depth;
            played = flow.PressCell(x, y, depth);
        } else if (verb == "box") {
            std::string text;
            command >> text;
            flow.SetBox(text);
        } else if (verb == "pass") {
            int depth = 0;
            command >> depth;
            flow.Pass(depth);
        } else {
            std::cerr << "unknown command: " << line << '\n';
            return 2;
        }
        std::cout << Answer(played, flow) << std::endl;
    }
    return 0;
}
