#include "SearchBoard.h"

#include <algorithm>
#include <array>
#include <bit>

namespace search {
namespace {

// The slot step one cell along each orientation: down a column, right along a
// row, down-right along a diagonal, up-right along an anti-diagonal. Direction
// d < 4 steps forward along orientation d, direction d + 4 back along it; the
// order of directions does not matter, since a count is a sum over them.
constexpr int LineStep[4] = {1, Stride, Stride + 1, Stride - 1};

struct LinePlace {
    std::uint8_t line;
    std::uint8_t position;  // grows in the direction of LineStep
};

constexpr std::array<std::array<LinePlace, 4>, Slots> MakePlaces() {
    std::array<std::array<LinePlace, 4>, Slots> places{};
    for (int x = 0; x < MaxBoardSize; ++x)
        for (int y = 0; y < MaxBoardSize; ++y) {
            auto& p = places[x * Stride + y];
            p[0] = {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y)};
            p[1] = {static_cast<std::uint8_t>(y), static_cast<std::uint8_t>(x)};
            p[2] = {static_cast<std::uint8_t>(x - y + MaxBoardSize - 1),
                    static_cast<std::uint8_t>(x)};
            p[3] = {static_cast<std::uint8_t>(x + y), static_cast<std::uint8_t>(x)};
        }
    return places;
}

constexpr auto Places = MakePlaces();

std::uint32_t Bit(int position) { return std::uint32_t{2} << position; }

// The run from the empty cell at position k towards higher positions, given its
// line's black and white bits: a line of stones of one colour closed by a
// stone of the other. Positive for a black run, negative for a white one.
int RunForward(std::uint32_t black, std::uint32_t white, int k) {
    const std::uint32_t b = black >> (k + 2);
    const std::uint32_t w = white >> (k + 2);
    const int whites = std::countr_one(w);
    const int blacks = std::countr_one(b);
    return whites * static_cast<int>((b >> whites) & 1) -
           blacks * static_cast<int>((w >> blacks) & 1);
}

// The same towards lower positions: the cell at k - 1 moves to the top bit.
int RunBack(std::uint32_t black, std::uint32_t white, int k) {
    const std::uint32_t b = black << (31 - k);
    const std::uint32_t w = white << (31 - k);
    const int whites = std::countl_one(w);
    const int blacks = std::countl_one(b);
    return whites * static_cast<int>((b << whites) >> 31) -
           blacks * static_cast<int>((w << blacks) >> 31);
}

}  // namespace

void SearchBoard::Load() {
    *this = SearchBoard{};
    for (int x = 0; x < BoardSize; ++x)
        for (int y = 0; y < BoardSize; ++y) {
            const char c = Board[x][y];
            for (int o = 0; o < 4; ++o) {
                const LinePlace at = Places[x * Stride + y][o];
                if (c == Black) black[o][at.line] |= Bit(at.position);
                if (c == White) white[o][at.line] |= Bit(at.position);
                if (c == Empty) empty[o][at.line] |= Bit(at.position);
            }
        }
    for (int x = 0; x < BoardSize; ++x)
        for (int y = 0; y < BoardSize; ++y) {
            if (Board[x][y] != Empty) continue;
            const int slot = x * Stride + y;
            for (int o = 0; o < 4; ++o) {
                const LinePlace at = Places[slot][o];
                SetRun(slot, o, RunForward(black[o][at.line], white[o][at.line], at.position));
                SetRun(slot, o + 4, RunBack(black[o][at.line], white[o][at.line], at.position));
            }
        }
}

// Written without a test for an unchanged run: many recounts change nothing,
// but which ones is hard to foresee, and a mispredicted branch costs more than
// the few updates it would skip.
void SearchBoard::SetRun(int slot, int direction, int length) {
    const int old = run[slot][direction];
    run[slot][direction] = static_cast<std::int8_t>(length);
    const int blackChange = std::max(length, 0) - std::max(old, 0);
    const int whiteChange = std::max(-length, 0) - std::max(-old, 0);
    flips[0][slot] = static_cast<std::int16_t>(flips[0][slot] + blackChange);
    flips[1][slot] = static_cast<std::int16_t>(flips[1][slot] + whiteChange);
    const std::uint64_t bit = std::uint64_t{1} << (slot % 64);
    std::uint64_t& b = legal[0].word[slot / 64];
    std::uint64_t& w = legal[1].word[slot / 64];
    b = (b & ~bit) | (flips[0][slot] > 0 ? bit : 0);
    w = (w & ~bit) | (flips[1][slot] > 0 ? bit : 0);
}

void SearchBoard::PlaceStone(char side, int slot) {
    const int s = SideIndex(side);
    auto& own = s == 0 ? black : white;
    auto& other = s == 0 ? white : black;

    struct Turned {
        int slot;
        int orientation;  // of the line it shares with the placed stone
    } turned[8 * MaxBoardSize];
    int count = 0;
    for (int d = 0; d < 8; ++d) {
        const int length = s == 0 ? run[slot][d] : -run[slot][d];
        const int step = d < 4 ? LineStep[d] : -LineStep[d - 4];
        for (int j = 1; j <= length; ++j) turned[count++] = {slot + j * step, d % 4};
    }

    for (int o = 0; o < 4; ++o) {
        const LinePlace at = Places[slot][o];
        own[o][at.line] |= Bit(at.position);
        empty[o][at.line] &= ~Bit(at.position);
    }
    for (int i = 0; i < count; ++i)
        for (int o = 0; o < 4; ++o) {
            const LinePlace at = Places[turned[i].slot][o];
            own[o][at.line] |= Bit(at.position);
            other[o][at.line] &= ~Bit(at.position);
        }

    // Counted again only once every cell is final. A turned stone's line
    // through the placed stone holds only their colour between them, so the
    // recount from the placed stone covers it.
    for (int d = 0; d < 8; ++d) SetRun(slot, d, 0);
    for (int o = 0; o < 4; ++o) Recount(slot, o);
    for (int i = 0; i < count; ++i)
        for (int o = 0; o < 4; ++o)
            if (o != turned[i].orientation) Recount(turned[i].slot, o);
}

// A run of an empty cell stops at the first empty cell, so along the changed
// cell's line only the nearest empty cell on each side can have a run through
// it; counting that run again is enough, whether or not it changed.
void SearchBoard::Recount(int changed, int orientation) {
    const LinePlace at = Places[changed][orientation];
    const std::uint32_t b = black[orientation][at.line];
    const std::uint32_t w = white[orientation][at.line];
    const std::uint32_t e = empty[orientation][at.line];
    const int step = LineStep[orientation];
    const std::uint32_t after = e >> (at.position + 2);
    if (after != 0) {
        const int k = at.position + 1 + std::countr_zero(after);
        SetRun(changed + (k - at.position) * step, orientation + 4, RunBack(b, w, k));
    }
    const std::uint32_t before = e & (Bit(at.position) - 1);
    if (before != 0) {
        const int k = 30 - std::countl_zero(before);
        SetRun(changed - (at.position - k) * step, orientation, RunForward(b, w, k));
    }
}

}  // namespace search
