// What the real window must show through a scripted game, from the expected
// turn flow alone: it calls nothing of the window, so a fault in the window's
// turn flow cannot hide in it.
//
//   expected_game SIZE DEPTH TURNS [white] [pass] [press PX PY]
//
// The game starts on a new board of SIZE; the words after TURNS are what the
// person does first, in order: "white" chooses 白 in the side box, "pass"
// presses PASS, "press PX PY" presses pixel (PX, PY) of the picture. Then the
// person plays the first legal cell in scan order for the side in the box,
// and passes when there is none, for up to TURNS turns, until the game is
// decided or two passes in a row have changed nothing.
//
// It prints a line for the fresh board and one for each step, tab-separated:
// what the person does ("start", "white", "pass" or "press PX PY"), whether
// the window plays it ("played", or "refused" with the message box), then the
// caption, the side box and the board's rows joined by "/", as they stand
// after it.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ExpectedFlow.h"

namespace {

void Print(const std::string& action, bool played, const ExpectedFlow& flow) {
    std::string rows = flow.Board();
    rows.pop_back();  // the last row's line end
    for (char& c : rows)
        if (c == '\n') c = '/';
    std::printf("%s\t%s\t%s\t%s\t%s\n", action.c_str(), played ? "played" : "refused",
                flow.Caption().c_str(), flow.Box().c_str(), rows.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s SIZE DEPTH TURNS [white] [pass] [press PX PY]\n", argv[0]);
        return 2;
    }
    const int depth = std::atoi(argv[2]);
    ExpectedFlow flow = ExpectedFlow::OfNewBoard(std::atoi(argv[1]));
    Print("start", true, flow);
    for (int i = 4; i < argc; ++i) {
        if (std::strcmp(argv[i], "white") == 0) {
            flow.SetBox(flow::BoxOf(White));
            Print("white", true, flow);
        } else if (std::strcmp(argv[i], "pass") == 0) {
            flow.Pass(depth);
            Print("pass", true, flow);
        } else if (std::strcmp(argv[i], "press") == 0 && i + 2 < argc) {
            const int px = std::atoi(argv[i + 1]), py = std::atoi(argv[i + 2]);
            i += 2;
            const bool played = flow.Press(px, py, depth);
            Print("press " + std::to_string(px) + " " + std::to_string(py), played, flow);
        } else {
            std::fprintf(stderr, "%s: unknown step %s\n", argv[0], argv[i]);
            return 2;
        }
    }

    const int turns = std::atoi(argv[3]);
    const int n = flow.Game().size;
    int idlePasses = 0;
    for (int turn = 1; turn <= turns && idlePasses < 2 && flow.Result() == Empty; ++turn) {
        const GameState before = flow.Game();
        std::vector<std::pair<int, int>> cells;
        Played(flow.Game(), [&] { cells = LegalCells(flow.SideToPress()); });
        if (cells.empty()) {
            flow.Pass(depth);
            Print("pass", true, flow);
        } else {
            const auto [x, y] = cells.front();
            const int px = place::ColumnMiddle(n, x), py = place::RowMiddle(n, y);
            const bool played = flow.Press(px, py, depth);
            Print("press " + std::to_string(px) + " " + std::to_string(py), played, flow);
        }
        idlePasses = flow.Game() == before ? idlePasses + 1 : 0;
    }
    return 0;
}
