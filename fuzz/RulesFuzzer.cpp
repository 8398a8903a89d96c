// Fuzzes the rules core and the computer player through the one game state.
//
// Each input is a script. It starts from the state of program start (all 400
// cells zero) and a set-up whose size is 4 + first byte % 17; after that one
// byte picks the next operation (byte % 9, the order of Operation below) and
// the bytes after it are its arguments. The script ends with the input or when
// its work budget is spent; past the end every byte reads as 0.
//
// After each operation the harness checks what the window and the computer
// player rely on: CountFlips is above 0 exactly when CanPlace is true,
// PlaceStone turns exactly what CountFlips counted, ComputerMove plays the
// first best move or nothing, LookAhead leaves every byte of Board as it was,
// and GameResult agrees with a count of the stones.
//
// AddressSanitizer cannot see a read of a cell outside play, since that cell
// still lies inside the array. So every operation runs twice from the same
// cells in play, once with black stones in every cell outside play and once
// with white ones: a walk that reads past the edge brackets in one run and not
// in the other, and the two runs disagree. Both runs must also leave those
// cells as they were.
//
// Any broken check prints the board and aborts.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "Board.h"
#include "BoardText.h"
#include "ComputerMove.h"
#include "GameState.h"
#include "Moves.h"
#include "Outcome.h"
#include "PlainPlayer.h"
#include "PlayerProbe.h"

namespace {

enum Operation {
    SetUpOp,
    LayoutOp,
    StonesOp,
    PressOp,
    PlayOp,
    PlayOutOp,
    ComputerOp,
    LookOp,
    OutcomeOp
};

constexpr const char* OperationNames[] = {"set-up",   "layout",   "stones",     "press",  "play",
                                          "play-out", "computer", "look-ahead", "outcome"};

// A unit is roughly one CanPlace or CountFlips call. The budget keeps the
// deepest look-aheads on the largest board to a few tens of milliseconds per
// input; a deeper search than it allows is cut to the depth it can pay for.
constexpr long WorkBudget = 300'000;
long workLeft = 0;

// For the message of a broken check.
int stepNumber = 0;
const char* stepName = "start";

class Script {
public:
    Script(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    bool Done() const { return next_ >= size_; }
    int Byte() { return next_ < size_ ? data_[next_++] : 0; }
    int Int() {
        uint32_t bits = 0;
        for (int i = 0; i < 4; ++i) bits = bits << 8 | static_cast<uint32_t>(Byte());
        return static_cast<int32_t>(bits);
    }
    char Side() { return Byte() & 1 ? White : Black; }

private:
    const uint8_t* data_;
    size_t size_;
    size_t next_ = 0;
};

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "rules fuzzer: %s\n  at operation %d (%s), N = %d, board:\n%s", what,
                 stepNumber, stepName, BoardSize, BoardAsText().c_str());
    std::abort();
}

void Check(bool ok, const char* what) {
    if (!ok) Fail(what);
}

// The whole state of the rules, cells outside play too.
using State = GameState;
State Save() { return GameState::Now(); }
void Load(const State& s) { s.Restore(); }

bool SameInPlay(const State& a, const State& b) {
    if (a.size != b.size || a.cells != b.cells) return false;
    for (int x = 0; x < a.size; ++x)
        if (std::memcmp(a.board[x], b.board[x], a.size) != 0) return false;
    return true;
}

void CheckOutsideKept(const State& before) {
    for (int x = 0; x < MaxBoardSize; ++x)
        for (int y = 0; y < MaxBoardSize; ++y)
            if (!OnBoard(x, y))
                Check(Board[x][y] == before.board[x][y], "a cell outside play was written");
}

void Spend(long units) { workLeft -= units; }

long Cells() { return static_cast<long>(BoardSize) * BoardSize; }

// Runs op from the current cells in play once under each poison (see the top
// of the file) and returns its answer. The board is left as the second run
// left it, with white stones outside play.
template <typename Op>
auto UnderBothPoisons(Op op) {
    Spend(64);
    const State start = Save();
    PoisonOutsidePlay(Black);
    const State blackBefore = Save();
    const auto first = op();
    CheckOutsideKept(blackBefore);
    const State afterBlack = Save();

    Load(start);
    PoisonOutsidePlay(White);
    const State whiteBefore = Save();
    const auto second = op();
    CheckOutsideKept(whiteBefore);
    Check(first == second, "an answer depends on the cells outside play");
    Check(SameInPlay(afterBlack, Save()), "the cells in play depend on the cells outside play");
    return first;
}

struct Count {
    int black = 0;
    int white = 0;
    int empty = 0;

    int Of(char side) const { return side == Black ? black : white; }
};

Count CountStones() {
    Count c;
    for (int x = 0; x < BoardSize; ++x)
        for (int y = 0; y < BoardSize; ++y) {
            const char cell = Board[x][y];
            Check(cell == Black || cell == White || cell == Empty,
                  "a cell in play holds a stray byte");
            if (cell == Black) ++c.black;
            if (cell == White) ++c.white;
            if (cell == Empty) ++c.empty;
        }
    return c;
}

// Each of the eight runs holds at most N - 2 stones.
int MostFlips() { return 8 * (BoardSize - 2); }

// The largest cell weight on any board is 19, at (0, 0) for N = 4 and 5.
int BestPossibleScore() { return 2 * MostFlips() + 19; }

struct Move {
    int x;
    int y;
    int flips;

    bool operator==(const Move&) const = default;
};

// Every legal move of side in scan order, checking on each cell in play that
// CanPlace and CountFlips agree and leave the board alone.
std::vector<Move> LegalMoves(char side) {
    Spend(4 * Cells());
    return UnderBothPoisons([side] {
        const State before = Save();
        std::vector<Move> moves;
        for (int x = 0; x < BoardSize; ++x)
            for (int y = 0; y < BoardSize; ++y) {
                const bool allowed = CanPlace(side, x, y);
                const int flips = CountFlips(side, x, y);
                Check(allowed == (flips > 0), "CountFlips is above 0 exactly when CanPlace");
                Check(flips >= 0 && flips <= MostFlips(), "CountFlips out of range");
                if (allowed) {
                    Check(Board[x][y] == Empty, "CanPlace allowed an occupied cell");
                    moves.push_back({x, y, flips});
                }
            }
        Check(Save() == before, "CanPlace or CountFlips changed the board");
        return moves;
    });
}

// Plays a legal move whose CountFlips was flips and checks what it turned.
void Place(char side, const Move& move) {
    Spend(2 * Cells());
    UnderBothPoisons([&] {
        const State before = Save();
        const Count was = CountStones();
        PlaceStone(side, move.x, move.y);
        const Count now = CountStones();
        const char other = Opponent(side);
        Check(now.Of(side) == was.Of(side) + move.flips + 1,
              "PlaceStone: the side did not gain its flips plus one");
        Check(now.Of(other) == was.Of(other) - move.flips,
              "PlaceStone: the opponent did not lose the flips");
        Check(now.empty == was.empty - 1, "PlaceStone: the empty cells did not fall by one");
        Check(Board[move.x][move.y] == side, "PlaceStone did not put the stone");
        for (int x = 0; x < BoardSize; ++x)
            for (int y = 0; y < BoardSize; ++y)
                if ((x != move.x || y != move.y) && Board[x][y] != before.board[x][y])
                    Check(before.board[x][y] == other && Board[x][y] == side,
                          "PlaceStone changed a cell other than by turning it");
        return 0;
    });
}

void SetUp(int n) {
    Spend(2 * Cells() + 2 * n * n);
    UnderBothPoisons([n] {
        ResetBoard(n);
        return 0;
    });
    Check(BoardSize == n && CellCount == n * n, "ResetBoard: wrong size or cell count");
    const int c = n / 2;
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y) {
            char expected = Empty;
            if ((x == c - 1 || x == c) && (y == c - 1 || y == c)) expected = x == y ? Black : White;
            Check(Board[x][y] == expected, "ResetBoard: wrong cell in play");
        }
    static constexpr int Steps[8][2] = {{1, 0},  {1, -1}, {0, -1}, {-1, -1},
                                        {-1, 0}, {-1, 1}, {0, 1},  {1, 1}};
    Check(std::memcmp(Directions, Steps, sizeof Steps) == 0, "ResetBoard: wrong Directions");
}

// Any position, not only reachable ones: the cells in play in scan order, two
// bits each (1 black, 2 white, else empty).
void Layout(Script& s) {
    SetUp(4 + s.Byte() % 17);
    Spend(Cells());
    int bits = 0;
    int held = 0;
    for (int x = 0; x < BoardSize; ++x)
        for (int y = 0; y < BoardSize; ++y) {
            if (held == 0) {
                bits = s.Byte();
                held = 4;
            }
            const int code = bits & 3;
            bits >>= 2;
            --held;
            Board[x][y] = code == 1 ? Black : code == 2 ? White : Empty;
        }
}

// A few cells set one by one: count, then x, y, contents for each.
void Stones(Script& s) {
    const int count = 1 + s.Byte() % 16;
    Spend(count);
    for (int i = 0; i < count; ++i) {
        const int x = s.Byte() % BoardSize;
        const int y = s.Byte() % BoardSize;
        const int code = s.Byte() % 3;
        Board[x][y] = code == 1 ? Black : code == 2 ? White : Empty;
    }
}

// Any int at all: a cell, a small offset either side of the board, an edge
// value or the extremes of the type, or four raw bytes.
int Coordinate(Script& s) {
    switch (s.Byte() % 4) {
        case 0:
            return s.Byte() % BoardSize;
        case 1:
            return static_cast<signed char>(s.Byte());
        case 2: {
            const int edges[] = {-1,           BoardSize,     BoardSize + 1, -BoardSize,
                                 MaxBoardSize, -MaxBoardSize, INT_MIN,       INT_MAX,
                                 INT_MIN + 1,  INT_MAX - 1};
            return edges[s.Byte() % 10];
        }
        default:
            return s.Int();
    }
}

// A press on any cell, as the window makes it: CanPlace, then PlaceStone only
// when allowed (and when the script asks for it).
void Press(Script& s) {
    const char side = s.Side();
    const int x = Coordinate(s);
    const int y = Coordinate(s);
    const bool play = s.Byte() & 1;
    Spend(4);
    const auto [allowed, flips] = UnderBothPoisons([&] {
        const State before = Save();
        const bool can = CanPlace(side, x, y);
        const int count = CountFlips(side, x, y);
        Check(Save() == before, "CanPlace or CountFlips changed the board");
        return std::pair{can, count};
    });
    Check(allowed == (flips > 0), "CountFlips is above 0 exactly when CanPlace");
    if (!OnBoard(x, y) || Board[x][y] != Empty)
        Check(!allowed, "CanPlace allowed a cell off the board or taken");
    if (allowed && play) Place(side, {x, y, flips});
}

void Play(Script& s) {
    const char side = s.Side();
    const int pick = s.Byte();
    const std::vector<Move> moves = LegalMoves(side);
    if (!moves.empty()) Place(side, moves[pick % moves.size()]);
}

// Up to 255 legal moves, the sides taking turns and a side without a move
// passing, picked from the legal moves by a seed. The moves are found by a
// plain scan, since LegalMoves checks the same on every other operation, so
// that a long game stays cheap; each move is checked as it is played.
std::vector<Move> QuickMoves(char side) {
    Spend(Cells());
    std::vector<Move> moves;
    for (int x = 0; x < BoardSize; ++x)
        for (int y = 0; y < BoardSize; ++y)
            if (const int flips = CountFlips(side, x, y); flips > 0) moves.push_back({x, y, flips});
    return moves;
}

void PlayOut(Script& s) {
    char side = s.Side();
    const int length = s.Byte();
    const int seed = s.Byte();
    for (int i = 0; i < length && workLeft > 0; ++i) {
        std::vector<Move> moves = QuickMoves(side);
        if (moves.empty()) {
            side = Opponent(side);
            moves = QuickMoves(side);
            if (moves.empty()) return;
        }
        Place(side, moves[(seed + 31 * i) % moves.size()]);
        side = Opponent(side);
    }
}

void Computer(Script& s) {
    const char side = s.Side();
    int depth = s.Byte() % 109 - 9;
    const std::vector<Move> moves = LegalMoves(side);
    // Three searches: one under each poison and the plain one.
    const long perDepth = 3 * static_cast<long>(moves.size()) * 2 * Cells();
    if (depth > 0 && perDepth > 0) {
        const long affordable = workLeft / perDepth - 1;
        if (depth > affordable) depth = affordable > 0 ? static_cast<int>(affordable) : 0;
    }
    Spend(depth > 0 ? perDepth * (depth + 1) : 3 * Cells());

    const PlainCell expected = PlainChoice(side, depth);
    const State before = Save();
    UnderBothPoisons([&] {
        ComputerMove(side, depth);
        return 0;
    });
    const State after = Save();

    int placed = 0;
    Move move{-1, -1, 0};
    for (int x = 0; x < BoardSize; ++x)
        for (int y = 0; y < BoardSize; ++y)
            if (before.board[x][y] == Empty && after.board[x][y] != Empty) {
                ++placed;
                move = {x, y, 0};
            }
    Check(placed <= 1, "ComputerMove put down more than one stone");
    if (placed == 1) {
        bool legal = false;
        for (const Move& m : moves)
            if (m.x == move.x && m.y == move.y) {
                legal = true;
                move = m;
            }
        Check(legal, "ComputerMove played an illegal move");
        Load(before);
        Place(side, move);
        Check(SameInPlay(Save(), after), "ComputerMove changed more than its move and turns");
    } else {
        Check(SameInPlay(before, after), "ComputerMove changed the board without a move");
    }
    if (depth > 0 && !moves.empty())
        Check(placed == 1, "ComputerMove with a look-ahead played nothing though it could move");
    Check(move.x == expected.x && move.y == expected.y,
          "ComputerMove did not play the first best-scoring move");
}

void Look(Script& s) {
    const char side = s.Side();
    const int pick = s.Byte();
    int depth = 1 + s.Byte() % 99;
    const std::vector<Move> moves = LegalMoves(side);
    if (moves.empty()) return;
    // Three searches: one under each poison and the plain one.
    const long perDepth = 3 * 2 * Cells();
    const long affordable = workLeft / perDepth - 1;
    if (affordable < 1) return;
    if (depth > affordable) depth = static_cast<int>(affordable);
    Spend(perDepth * (depth + 1));

    const Move& m = moves[pick % moves.size()];
    const int ahead = UnderBothPoisons([&] {
        const State before = Save();
        const int score = LookAhead(side, m.x, m.y, depth);
        Check(Save() == before, "LookAhead left a trace on the board");
        return score;
    });
    Check(ahead >= 0 && ahead <= BestPossibleScore(), "LookAhead out of range");
    Check(ahead == PlainLookAhead(side, m.x, m.y, depth),
          "LookAhead disagrees with the plain look-ahead");
}

void Outcome() {
    Spend(2 * Cells());
    const char result = UnderBothPoisons([] {
        const State before = Save();
        const char r = GameResult();
        Check(Save() == before, "GameResult changed the board");
        return r;
    });
    const Count c = CountStones();
    char expected;
    if (c.black == 0 && c.white > 0)
        expected = White;
    else if (c.white == 0 && c.black > 0)
        expected = Black;
    else if (c.empty > 0)
        expected = Empty;
    else
        expected = c.white > c.black ? White : c.black > c.white ? Black : 'F';
    Check(result == Black || result == White || result == 'F' || result == Empty,
          "GameResult gave no outcome code");
    Check(result == expected, "GameResult disagrees with the count of stones");
    if (result != Empty)
        Check(LegalMoves(Black).empty() && LegalMoves(White).empty(),
              "a side can still move once the game is decided");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Every input starts from the state of program start, so a run depends on
    // nothing that an earlier input left behind.
    std::memset(Board, 0, sizeof Board);
    std::memset(Directions, 0, sizeof Directions);
    BoardSize = 0;
    CellCount = 0;
    workLeft = WorkBudget;
    stepNumber = 0;
    stepName = OperationNames[SetUpOp];

    Script s(data, size);
    SetUp(4 + s.Byte() % 17);
    while (!s.Done() && workLeft > 0) {
        const int op = s.Byte() % 9;
        ++stepNumber;
        stepName = OperationNames[op];
        switch (op) {
            case SetUpOp:
                SetUp(4 + s.Byte() % 17);
                break;
            case LayoutOp:
                Layout(s);
                break;
            case StonesOp:
                Stones(s);
                break;
            case PressOp:
                Press(s);
                break;
            case PlayOp:
                Play(s);
                break;
            case PlayOutOp:
                PlayOut(s);
                break;
            case ComputerOp:
                Computer(s);
                break;
            case LookOp:
                Look(s);
                break;
            default:
                Outcome();
                break;
        }
    }
    ++stepNumber;
    stepName = "final outcome";
    Outcome();
    return 0;
}
