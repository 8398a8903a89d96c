#pragma once

// What the turn-flow tests share: boards as rows, the window's states they
// compare, the steps of a turn as the caption and the side box announce them,
// and the fixture that starts the expected turn flow from the window as it
// stands, lays out positions and sets the side box as a person would.

#include <gtest/gtest.h>

#include <QMetaObject>
#include <QPoint>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "Board.h"
#include "CellPlaces.h"
#include "ExpectedFlow.h"
#include "WindowFixture.h"

class QLineEdit;

namespace turn_flow {

using Rows = std::vector<std::string>;

using flow::BoxOf;
using flow::OutcomeCaption;
using flow::PictureHeight;
using flow::PictureWidth;
using flow::Step;
using flow::ToMove;
using place::ColumnLeft;
using place::ColumnMiddle;
using place::RowMiddle;
using place::RowTop;

inline const std::string kBlack = BoxOf(Black);
inline const std::string kWhite = BoxOf(White);

// The other colour's stones in place of each colour's: the rules treat both
// colours alike, so a position and its swap play the same with roles swapped.
Rows Swapped(Rows rows);

// Black's (3,3) leaves white one move, (1,1), worth 2 - 6: at depth 0 the
// computer finds nothing scoring above 0.
inline const Rows kNothingWorthPlaying{
    "        ", "        ", " B      ", " W  WB  ", "        ", "        ", "    BB  ", "        ",
};
// Black's (3,3) fills the board for a draw.
inline const Rows kBlackFillsForADraw{"BWBW", "WWBW", "WWBB", "WBW "};

std::optional<std::pair<int, int>> FirstLegalMove(char side);

// The program file's name up to its first dot, lower case after the first
// character: what the message box must carry as its caption.
std::string ExpectedTitle();

// The window's states while a handler runs, one per change of the caption or
// the side box.
class StepRecorder {
public:
    StepRecorder();
    ~StepRecorder();
    const std::vector<Step>& Steps() const { return steps_; }

private:
    void Record();
    QMetaObject::Connection title_;
    QMetaObject::Connection box_;
    std::vector<Step> steps_;
};

// Everything a refused press must leave as it was.
struct WindowState {
    std::string board;
    std::vector<std::uint32_t> picture;
    std::string caption;
    std::string side;
};

WindowState StateNow();
void ExpectUnchanged(const WindowState& before);

class TurnFlow : public WindowTest {
protected:
    // What the expected turn flow starts from: the window's game, caption
    // and side box as they stand.
    ExpectedFlow FlowAsShown() const;

    // A fresh board of the rows' size with the position laid out on it and
    // painted afresh, as if it had been played to.
    void LayOut(const Rows& rows);

    QLineEdit* SideEditor();

    // Picks an item of the side box's list with the arrow keys.
    void ChooseSide(const std::string& item);

    // Types a text into the side box key by key; a key carries its text, since
    // QTest's own typing knows only Latin-1 characters.
    void TypeSide(const std::string& text);

    // Leaves the side box reading text the way a person would make it so.
    void SetSide(const std::string& text);

    // A press and release through the window system, as a person's, where a
    // modal box blocks them. Delivered at once and without running the event
    // loop: a box that is still opening must not be closed under its feet.
    void PressThroughWindow(QPoint at);

    // The closer saw count boxes, each the one a refused press shows.
    void ExpectMessage(const MessageBoxCloser& closer, int count = 1);
};

// Names each instance of a table by its case.
struct ByName {
    template <class Case>
    std::string operator()(const testing::TestParamInfo<Case>& info) const {
        return info.param.name;
    }
};

// A case prints as its name, in test listings too.
template <class Case>
requires requires(const Case& c) { c.name; }
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

}  // namespace turn_flow
