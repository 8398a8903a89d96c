// Times ComputerMove at the slowest settings the window allows, side by side
// with the straightforward player, and prints the move each one chose beside
// its time: a speed change that changes a choice shows at once as two
// different moves in the summary.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "Board.h"
#include "ComputerMove.h"
#include "GameState.h"
#include "PlainPlayer.h"

namespace {

using MoveFunction = void (*)(char side, int depth);

struct Player {
    const char* name;
    MoveFunction move;
};

const Player Players[] = {{"plain", PlainComputerMove}, {"player", ComputerMove}};

// A position reached by greedy self-play from a fresh board, and the side whose
// turn it then is. Built with the plain player, so that it does not depend on
// the code being measured.
struct Position {
    GameState state;
    char side;
};

Position BuildPosition(int size, int turns) {
    ResetBoard(size);
    char side = Black;
    // A turn passes to the other side whether or not a move was played.
    for (int t = 0; t < turns; ++t) {
        PlainComputerMove(side, 0);
        side = Opponent(side);
    }
    return {GameState::Now(), side};
}

void LoadPosition(const Position& position) { position.state.Restore(); }

// The cell that a move filled, as "x,y", or "none" when nothing was played.
std::string PlayedCell(const char (&before)[MaxBoardSize][MaxBoardSize]) {
    for (int x = 0; x < BoardSize; ++x)
        for (int y = 0; y < BoardSize; ++y)
            if (before[x][y] == Empty && Board[x][y] != Empty)
                return std::to_string(x) + "," + std::to_string(y);
    return "none";
}

struct Setting {
    const char* name;
    int size;
    int turns;  // turns of greedy self-play before the measured move
    int depth;
};

const Setting Settings[] = {
    {"20x20 opening", 20, 10, 20}, {"20x20 opening", 20, 10, 99}, {"20x20 middle", 20, 150, 20},
    {"20x20 middle", 20, 150, 99}, {"20x20 end", 20, 330, 20},    {"20x20 end", 20, 330, 99},
    {"8x8 middle", 8, 20, 99},
};

void TimeMove(benchmark::State& state, const Player& player, const Setting& setting) {
    const Position start = BuildPosition(setting.size, setting.turns);
    for (auto _ : state) {
        LoadPosition(start);
        player.move(start.side, setting.depth);
        benchmark::ClobberMemory();
    }
    state.SetLabel(std::string(1, start.side) + " " + PlayedCell(start.state.board));
}

double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

struct MoveTime {
    double real = 1e300;
    double cpu = 1e300;
};

// One move, timed as the fastest of up to three tries from the same position,
// stopping once 30 ms have gone into it. On a shared machine a single try can
// be stretched by another process; the fastest is the player's own cost.
MoveTime TimeOneMove(const Player& player, char side, int depth) {
    char before[MaxBoardSize][MaxBoardSize];
    std::memcpy(before, Board, sizeof Board);
    MoveTime fastest;
    double spent = 0;
    for (int attempt = 0; attempt < 3 && spent < 30; ++attempt) {
        std::memcpy(Board, before, sizeof Board);
        const auto wall = std::chrono::steady_clock::now();
        const double cpu = ThreadCpuMs();
        player.move(side, depth);
        const double cpuMs = ThreadCpuMs() - cpu;
        const double realMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall)
                .count();
        fastest.real = std::min(fastest.real, realMs);
        fastest.cpu = std::min(fastest.cpu, cpuMs);
        spent += realMs;
    }
    return fastest;
}

// The computer plays itself on a fresh board until neither side can move. The
// label names the game by its length and a signature of every cell played, in
// order; the counters give the slowest single move, by the clock on the wall
// and by the processor time this thread spent, and which move that was.
void TimeGame(benchmark::State& state, const Player& player, int size, int depth) {
    MoveTime slowest;
    int slowestMove = 0;
    std::string label;
    for (auto _ : state) {
        ResetBoard(size);
        char side = Black;
        int moves = 0;
        int idle = 0;
        slowest = {0, 0};
        std::uint32_t signature = 2166136261u;
        while (idle < 2) {
            char before[MaxBoardSize][MaxBoardSize];
            std::memcpy(before, Board, sizeof Board);
            const MoveTime time = TimeOneMove(player, side, depth);
            const std::string cell = PlayedCell(before);
            side = Opponent(side);
            if (cell == "none") {
                ++idle;
                continue;
            }
            idle = 0;
            ++moves;
            for (char c : cell + ";")
                signature = (signature ^ static_cast<unsigned char>(c)) * 16777619u;
            slowest.real = std::max(slowest.real, time.real);
            if (time.cpu > slowest.cpu) {
                slowest.cpu = time.cpu;
                slowestMove = moves;
            }
        }
        char text[64];
        std::snprintf(text, sizeof text, "%d moves, signature %08x", moves,
                      static_cast<unsigned>(signature));
        label = text;
    }
    state.counters["slowest_ms"] = slowest.real;
    state.counters["slowest_cpu_ms"] = slowest.cpu;
    state.counters["slowest_move"] = slowestMove;
    state.SetLabel(label);
}

// Google Benchmark 1.8 replaced a run's error_occurred by skipped, which also
// covers a run skipped on purpose; neither has a result to pair.
template <class Run>
bool HasNoResult(const Run& run) {
    if constexpr (requires { run.skipped; })
        return static_cast<int>(run.skipped) != 0;
    else
        return run.error_occurred;
}

// Keeps the runs as they are printed, to pair each plain run with the
// player's run of the same setting once all have run.
class PairingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (HasNoResult(run) || run.run_type != Run::RT_Iteration) continue;
            // Google Benchmark appends "/iterations:1" to a game's name.
            const std::string full = run.benchmark_name();
            const std::string name = full.substr(0, full.find("/iterations:"));
            Result& result = results[name];
            result.real = run.GetAdjustedRealTime();
            result.cpu = run.GetAdjustedCPUTime();
            result.label = run.report_label;
            // A whole game is judged by its slowest move, not by its length.
            if (run.counters.count("slowest_ms")) {
                result.real = run.counters.at("slowest_ms").value;
                result.cpu = run.counters.at("slowest_cpu_ms").value;
            }
            const std::string setting = name.substr(name.find('/') + 1);
            if (std::find(order.begin(), order.end(), setting) == order.end())
                order.push_back(setting);
        }
    }

    // One line per setting: both players' times, the ratio and the move
    // chosen, flagged when the two players disagree.
    void PrintSummary() const {
        std::printf("\n%-36s %19s %19s %13s  %s\n", "", "plain ms", "player ms", "ratio", "");
        std::printf("%-36s %9s %9s %9s %9s %6s %6s  %s\n", "setting", "real", "cpu", "real", "cpu",
                    "real", "cpu", "move chosen");
        for (const std::string& setting : order) {
            const auto plain = results.find("plain/" + setting);
            const auto fast = results.find("player/" + setting);
            if (plain == results.end() || fast == results.end()) continue;
            const Result& a = plain->second;
            const Result& b = fast->second;
            const std::string move =
                a.label == b.label ? a.label : a.label + " | " + b.label + "  DIFFERENT";
            std::printf("%-36s %9.3f %9.3f %9.3f %9.3f %5.1fx %5.1fx  %s\n", setting.c_str(),
                        a.real, a.cpu, b.real, b.cpu, a.real / b.real, a.cpu / b.cpu, move.c_str());
        }
    }

private:
    struct Result {
        double real = 0;
        double cpu = 0;
        std::string label;
    };
    std::map<std::string, Result> results;  // by benchmark name
    std::vector<std::string> order;         // setting names, in the order first run
};

}  // namespace

int main(int argc, char** argv) {
    for (const Setting& setting : Settings)
        for (const Player& player : Players) {
            const std::string name = std::string(player.name) + "/" + setting.name + "/depth " +
                                     std::to_string(setting.depth);
            benchmark::RegisterBenchmark(name.c_str(), TimeMove, player, setting)
                ->Unit(benchmark::kMillisecond);
        }
    for (const Player& player : Players) {
        const std::string name = std::string(player.name) + "/20x20 game slowest move/depth 99";
        benchmark::RegisterBenchmark(name.c_str(), TimeGame, player, 20, 99)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    }

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    PairingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintSummary();
    benchmark::Shutdown();
    return 0;
}
