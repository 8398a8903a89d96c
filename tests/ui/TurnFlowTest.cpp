// The flow of a turn through real presses on the board picture and the pass
// button: what the caption, the side box, the board and the picture show at
// every step of a turn, and every press that must be refused.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>
#include <QWindow>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "Board.h"
#include "BoardText.h"
#include "ComputerMove.h"
#include "ExpectedFlow.h"
#include "Moves.h"
#include "Outcome.h"
#include "ToolkitProbe.h"
#include "WindowFixture.h"

namespace {

using Rows = std::vector<std::string>;

using flow::BoxOf;
using flow::PictureHeight;
using flow::PictureWidth;
using flow::ToMove;
using flow::OutcomeCaption;

const std::string kBlack = BoxOf(Black);
const std::string kWhite = BoxOf(White);

// The other colour's stones in place of each colour's: the rules treat both
// colours alike, so a position and its swap play the same with roles swapped.
Rows Swapped(Rows rows) {
    for (std::string& row : rows)
        for (char& c : row) c = c == 'B' ? 'W' : c == 'W' ? 'B' : c;
    return rows;
}

std::vector<std::uint32_t> PicturePixels() {
    const TCanvas& picture = *Form1->Image1->Canvas();
    return {picture.Bits(), picture.Bits() + picture.Width() * picture.Height()};
}

// The board or the outcome that the rules leave after play, worked out on a
// copy so the window's game is untouched.
std::string BoardAfter(const std::function<void()>& play) { return Played(play).AsText(); }

char OutcomeAfter(const std::function<void()>& play) {
    char outcome = Empty;
    Played([&] {
        play();
        outcome = GameResult();
    });
    return outcome;
}

std::optional<std::pair<int, int>> FirstLegalMove(char side) {
    const auto cells = LegalCells(side);
    if (cells.empty()) return std::nullopt;
    return cells.front();
}

// The program file's name up to its first dot, lower case after the first
// character: what the message box must carry as its caption.
std::string ExpectedTitle() {
    const QString name = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    const QString stem = name.left(name.indexOf(u'.') < 0 ? name.size() : name.indexOf(u'.'));
    return (stem.left(1) + stem.mid(1).toLower()).toStdString();
}

// One state the window passes through while a handler runs. The window
// repaints nothing until the handler returns, but the caption and the box
// announce every change, so the steps of a turn can be watched one by one.
struct Step {
    std::string caption;
    std::string side;
    std::string board;
    std::string picture;
    bool operator==(const Step&) const = default;
};

void PrintTo(const Step& s, std::ostream* os) {
    *os << "\n  caption \"" << s.caption << "\" box \"" << s.side << "\"\n  board:\n"
        << s.board << "  picture:\n"
        << s.picture;
}

// A press on (x, y) of the human's colour that the computer answers at
// depth, worked out by the rules on a copy of the board as it stands.
struct AnsweredPress {
    AnsweredPress(char side, std::string box, int x, int y, int depth)
        : human(side), boxBefore(std::move(box)), before(BoardAsText()) {
        afterHuman = BoardAfter([&] { PlaceStone(side, x, y); });
        afterComputer = BoardAfter([&] {
            PlaceStone(side, x, y);
            ComputerMove(Opponent(side), depth);
        });
    }

    // The caption names the computer's colour first, then the box passes to
    // it; the picture shows the human's stone only after that, and the
    // computer's only at the end.
    std::vector<Step> Steps() const {
        const char computer = Opponent(human);
        return {
            {ToMove(computer), boxBefore, afterHuman, before},
            {ToMove(computer), BoxOf(computer), afterHuman, before},
            {ToMove(human), BoxOf(computer), afterComputer, afterHuman},
            {ToMove(human), BoxOf(human), afterComputer, afterHuman},
        };
    }

    char human;
    std::string boxBefore;
    std::string before;
    std::string afterHuman;
    std::string afterComputer;
};

class StepRecorder {
public:
    StepRecorder() {
        title_ = QObject::connect(Form1, &QWidget::windowTitleChanged, [this] { Record(); });
        box_ =
            QObject::connect(Form1->ComboBox1, &QComboBox::editTextChanged, [this] { Record(); });
    }
    ~StepRecorder() {
        QObject::disconnect(title_);
        QObject::disconnect(box_);
    }
    const std::vector<Step>& Steps() const { return steps_; }

private:
    void Record() {
        Step step{Form1->Caption(), Form1->ComboBox1->Text(), BoardAsText(), PictureAsText()};
        // The box may announce one text twice while it moves its list's highlight.
        if (!steps_.empty() && steps_.back().caption == step.caption &&
            steps_.back().side == step.side)
            return;
        steps_.push_back(step);
    }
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

WindowState StateNow() {
    return {BoardAsText(), PicturePixels(), Form1->Caption(), Form1->ComboBox1->Text()};
}

void ExpectUnchanged(const WindowState& before) {
    const WindowState now = StateNow();
    EXPECT_EQ(now.board, before.board);
    EXPECT_EQ(now.caption, before.caption);
    EXPECT_EQ(now.side, before.side);
    int changed = 0;
    for (std::size_t i = 0; i < now.picture.size(); ++i)
        changed += now.picture[i] != before.picture[i];
    EXPECT_EQ(changed, 0) << "pixels of the picture changed";
}

class TurnFlow : public WindowTest {
protected:
    // A fresh board of the rows' size with the position laid out on it and
    // painted afresh, as if it had been played to.
    void LayOut(const Rows& rows) {
        NewBoard(static_cast<int>(rows.size()));
        SetBoard(rows);
        Form1->DrawGrid();
        Form1->DrawStones();
    }

    QLineEdit* SideEditor() { return Form1->ComboBox1->lineEdit(); }

    // Picks an item of the side box's list with the arrow keys.
    void ChooseSide(const std::string& item) {
        QTest::mouseClick(SideEditor(), Qt::LeftButton);
        for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Up})
            if (Side() != item) QTest::keyClick(SideEditor(), key);
        ASSERT_EQ(Side(), item);
    }

    // Types a text into the side box key by key; a key carries its text, since
    // QTest's own typing knows only Latin-1 characters.
    void TypeSide(const std::string& text) {
        QTest::mouseClick(SideEditor(), Qt::LeftButton);
        QTest::keyClick(SideEditor(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(SideEditor(), Qt::Key_Backspace);
        for (const QChar c : QString::fromStdString(text))
            QTest::sendKeyEvent(QTest::Click, SideEditor(), Qt::Key_unknown, QString(c),
                                Qt::NoModifier);
        ASSERT_EQ(Side(), text);
    }

    // Leaves the side box reading text the way a person would make it so.
    void SetSide(const std::string& text) {
        if (text == Side()) return;
        if (text == kBlack || text == kWhite)
            ChooseSide(text);
        else
            TypeSide(text);
    }

    // A press and release through the window system, as a person's, where a
    // modal box blocks them. Delivered at once and without running the event
    // loop: a box that is still opening must not be closed under its feet.
    void PressThroughWindow(QPoint at) {
        QWindow* window = Form1->windowHandle();
        const QPoint local = Form1->Image1->mapTo(Form1, at);
        const QPointF global = window->mapToGlobal(local);
        QTest::lastMouseTimestamp += QTest::mouseDoubleClickInterval;
        qt_handleMouseEvent(window, local, global, Qt::LeftButton, Qt::LeftButton,
                            QEvent::MouseButtonPress, Qt::NoModifier, QTest::lastMouseTimestamp);
        qt_handleMouseEvent(window, local, global, Qt::NoButton, Qt::LeftButton,
                            QEvent::MouseButtonRelease, Qt::NoModifier,
                            ++QTest::lastMouseTimestamp);
        QTest::lastMouseTimestamp += QTest::mouseDoubleClickInterval;
    }

    void ExpectMessage(const MessageBoxCloser& closer, int count = 1) {
        ASSERT_EQ(closer.Count(), count);
        EXPECT_EQ(closer.Text(), flow::CannotPlace);
        EXPECT_EQ(closer.Title(), ExpectedTitle());
        EXPECT_EQ(closer.Buttons(), 1);
        EXPECT_FALSE(closer.HasIcon());
        EXPECT_TRUE(closer.WasModal());
    }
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

// ---------------------------------------------------------------------------
// A legal press: the human's stone, the first hand-over, the computer's
// answer, the second hand-over, each seen as it happens.

struct PressCase {
    const char* name;
    std::string side;  // the box's text before the press
    Qt::MouseButton button;
    Qt::KeyboardModifiers modifiers;
};

class LegalPress : public TurnFlow, public testing::WithParamInterface<PressCase> {};

TEST_P(LegalPress, ShowsTheComputersColourUntilItHasAnswered) {
    const PressCase& c = GetParam();
    SetSide(c.side);
    const char human = c.side == kWhite ? White : Black;
    const auto move = FirstLegalMove(human);
    ASSERT_TRUE(move);
    const AnsweredPress press(human, c.side, move->first, move->second, 0);
    ASSERT_NE(press.afterComputer, press.afterHuman);

    MessageBoxCloser closer;
    StepRecorder recorder;
    const QPoint at = CellCentre(move->first, move->second);
    PressPicture(at.x(), at.y(), c.button, c.modifiers);

    EXPECT_EQ(closer.Count(), 0);
    EXPECT_EQ(recorder.Steps(), press.Steps());
    EXPECT_EQ(PictureAsText(), press.afterComputer);
    EXPECT_EQ(Caption(), ToMove(human));
    EXPECT_EQ(Side(), BoxOf(human));
}

INSTANTIATE_TEST_SUITE_P(
    ButtonsModifiersAndSides, LegalPress,
    testing::Values(PressCase{"BlackLeft", kBlack, Qt::LeftButton, Qt::NoModifier},
                    PressCase{"BlackRight", kBlack, Qt::RightButton, Qt::NoModifier},
                    PressCase{"BlackMiddle", kBlack, Qt::MiddleButton, Qt::NoModifier},
                    PressCase{"BlackShift", kBlack, Qt::LeftButton, Qt::ShiftModifier},
                    PressCase{"BlackRightCtrl", kBlack, Qt::RightButton, Qt::ControlModifier},
                    PressCase{"BlackMiddleAlt", kBlack, Qt::MiddleButton, Qt::AltModifier},
                    PressCase{"WhiteLeft", kWhite, Qt::LeftButton, Qt::NoModifier},
                    PressCase{"WhiteRightShiftCtrl", kWhite, Qt::RightButton,
                              Qt::ShiftModifier | Qt::ControlModifier},
                    PressCase{"WhiteMiddle", kWhite, Qt::MiddleButton, Qt::NoModifier},
                    // Any text but exactly "白" plays black.
                    PressCase{"TypedLetter", "x", Qt::LeftButton, Qt::NoModifier},
                    PressCase{"EmptyBox", "", Qt::LeftButton, Qt::NoModifier},
                    PressCase{"WhiteWithSpaceAfter", "白 ", Qt::LeftButton, Qt::NoModifier},
                    PressCase{"WhiteWithSpaceBefore", " 白", Qt::LeftButton, Qt::NoModifier},
                    PressCase{"BothNames", "黑白", Qt::LeftButton, Qt::NoModifier}),
    ByName());

TEST_F(TurnFlow, ASecondTurnGoesTheSameWay) {
    MessageBoxCloser closer;
    for (int turn = 0; turn < 2; ++turn) {
        const auto move = FirstLegalMove(Black);
        ASSERT_TRUE(move);
        const AnsweredPress press(Black, kBlack, move->first, move->second, 0);
        StepRecorder recorder;
        PressCell(move->first, move->second);
        EXPECT_EQ(recorder.Steps(), press.Steps()) << "turn " << turn;
    }
    EXPECT_EQ(closer.Count(), 0);
}

// ---------------------------------------------------------------------------
// A human move that ends the game: one hand-over, and the box is left with
// the colour the human did not play.

struct EndingCase {
    const char* name;
    Rows rows;
    std::string side;
    int x, y;
    char outcome;
};

class EndingPress : public TurnFlow, public testing::WithParamInterface<EndingCase> {};

TEST_P(EndingPress, ShowsTheOutcomeAndTheComputerDoesNotMove) {
    const EndingCase& c = GetParam();
    LayOut(c.rows);
    SetSide(c.side);
    const char human = c.side == kWhite ? White : Black;
    const char computer = Opponent(human);
    ASSERT_EQ(OutcomeAfter([&] { PlaceStone(human, c.x, c.y); }), c.outcome);
    const std::string before = BoardAsText();
    const std::string afterHuman = BoardAfter([&] { PlaceStone(human, c.x, c.y); });

    MessageBoxCloser closer;
    StepRecorder recorder;
    PressCell(c.x, c.y);

    EXPECT_EQ(closer.Count(), 0);
    const std::vector<Step> expected{
        {ToMove(computer), c.side, afterHuman, before},
        {ToMove(computer), BoxOf(computer), afterHuman, before},
        {OutcomeCaption(c.outcome), BoxOf(computer), afterHuman, afterHuman},
    };
    EXPECT_EQ(recorder.Steps(), expected);
    EXPECT_EQ(Caption(), OutcomeCaption(c.outcome));
    EXPECT_EQ(Side(), BoxOf(computer));
}

const Rows kBlackFillsForADraw{"BWBW", "WWBW", "WWBB", "WBW "};
const Rows kWhiteFillsAndLoses{"BBBB", "BBBB", "BWWW", "WWB "};

INSTANTIATE_TEST_SUITE_P(
    Outcomes, EndingPress,
    testing::Values(
        EndingCase{"BlackTakesTheLastWhite", {"BW  ", "    ", "    ", "    "}, kBlack, 2, 0, 'B'},
        EndingCase{"WhiteTakesTheLastBlack", {"WB  ", "    ", "    ", "    "}, kWhite, 2, 0, 'W'},
        EndingCase{"BlackFillsForADraw", kBlackFillsForADraw, kBlack, 3, 3, 'F'},
        EndingCase{"WhiteFillsForADraw", Swapped(kBlackFillsForADraw), kWhite, 3, 3, 'F'},
        EndingCase{"WhiteFillsAndBlackWins", kWhiteFillsAndLoses, kWhite, 3, 3, 'B'},
        EndingCase{"BlackFillsAndWhiteWins", Swapped(kWhiteFillsAndLoses), kBlack, 3, 3, 'W'},
        EndingCase{"TypedTextTakesTheLastWhite", {"BW  ", "    ", "    ", "    "}, "x", 2, 0, 'B'}),
    ByName());

// ---------------------------------------------------------------------------
// The computer finds nothing scoring above 0: its only move turns one stone
// next to a corner. The turn still comes back to the human.

// Black's (3,3) leaves white one move, (1,1), worth 2 - 6.
const Rows kNothingWorthPlaying{
    "        ", "        ", " B      ", " W  WB  ", "        ", "        ", "    BB  ", "        ",
};

struct NoMoveCase {
    const char* name;
    char human;
    int depth;
};

class ComputerWithoutAGoodMove : public TurnFlow, public testing::WithParamInterface<NoMoveCase> {};

TEST_P(ComputerWithoutAGoodMove, GivesTheTurnBackAndThenPlaysOnlyWithALookAhead) {
    const NoMoveCase& c = GetParam();
    const char computer = Opponent(c.human);
    LayOut(c.human == Black ? kNothingWorthPlaying : Swapped(kNothingWorthPlaying));
    SetSide(BoxOf(c.human));
    TypeInto(Form1->SpinEdit2, QString::number(c.depth));
    const AnsweredPress press(c.human, BoxOf(c.human), 3, 3, c.depth);
    // The computer has a legal move all the same; only its score keeps it out.
    bool computerCanMove = false;
    BoardAfter([&] {
        PlaceStone(c.human, 3, 3);
        computerCanMove = FirstLegalMove(computer).has_value();
    });
    ASSERT_TRUE(computerCanMove);
    ASSERT_EQ(press.afterComputer == press.afterHuman, c.depth == 0);

    MessageBoxCloser closer;
    {
        StepRecorder recorder;
        PressCell(3, 3);
        EXPECT_EQ(recorder.Steps(), press.Steps());
    }
    EXPECT_EQ(PictureAsText(), press.afterComputer);

    // Without the computer's move the human moves again.
    if (c.depth == 0) {
        const auto next = FirstLegalMove(c.human);
        ASSERT_TRUE(next);
        PressCell(next->first, next->second);
        EXPECT_EQ(Board[next->first][next->second], c.human);
    }
    EXPECT_EQ(closer.Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Depths, ComputerWithoutAGoodMove,
                         testing::Values(NoMoveCase{"BlackGreedy", Black, 0},
                                         NoMoveCase{"WhiteGreedy", White, 0},
                                         NoMoveCase{"BlackLookingAhead", Black, 1},
                                         NoMoveCase{"WhiteLookingAhead", White, 1}),
                         ByName());

// ---------------------------------------------------------------------------
// Which cell a pixel falls in: X div (420 div N), Y div (480 div N). A grid
// line belongs to the cell to its right or below it.

struct MappingCase {
    const char* name;
    int px, py;
    int x, y;  // the cell that must be played
};

class PressMapping : public TurnFlow, public testing::WithParamInterface<MappingCase> {};

// On the 8 x 8 start black may play (4,2), (2,4), (5,3) and (3,5); a press
// counted to the wrong side of a line would be refused or play another cell.
TEST_P(PressMapping, PlaysTheCellThePixelLiesIn) {
    const MappingCase& c = GetParam();
    NewBoard(8);
    ASSERT_TRUE(CanPlace(Black, c.x, c.y));
    const std::string expected = BoardAfter([&] {
        PlaceStone(Black, c.x, c.y);
        ComputerMove(White, 0);
    });
    MessageBoxCloser closer;
    PressPicture(c.px, c.py);
    EXPECT_EQ(closer.Count(), 0);
    EXPECT_EQ(BoardAsText(), expected);
    EXPECT_EQ(PictureAsText(), expected);
    EXPECT_EQ(Caption(), "黑下");
}

INSTANTIATE_TEST_SUITE_P(
    EightByEight, PressMapping,
    testing::Values(MappingCase{"OnTheLineLeftOfColumn5", 5 * 52, 3 * 60 + 30, 5, 3},
                    MappingCase{"OnTheLineAboveRow2", 4 * 52 + 26, 2 * 60, 4, 2},
                    MappingCase{"OnBothLinesAtTheCornerOf3And5", 3 * 52, 5 * 60, 3, 5},
                    MappingCase{"OnBothLinesAtTheCornerOf2And4", 2 * 52, 4 * 60, 2, 4},
                    MappingCase{"LastPixelOfColumn5", 6 * 52 - 1, 4 * 60 - 1, 5, 3},
                    MappingCase{"LastPixelOfRow5", 4 * 52 - 1, 6 * 60 - 1, 3, 5}),
    ByName());

struct RefusedCase {
    const char* name;
    int px, py;
};

class RefusedPress : public TurnFlow, public testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedPress, OnTheEightByEightStart) {
    const RefusedCase& c = GetParam();
    NewBoard(8);
    const WindowState before = StateNow();
    MessageBoxCloser closer;
    PressPicture(c.px, c.py);
    ExpectMessage(closer);
    ExpectUnchanged(before);
}

INSTANTIATE_TEST_SUITE_P(
    EightByEight, RefusedPress,
    testing::Values(RefusedCase{"LeftOfTheLineOfColumn5IsTheOccupied4", 5 * 52 - 1, 3 * 60 + 30},
                    RefusedCase{"AboveTheLineOfRow2IsRow1", 4 * 52 + 26, 2 * 60 - 1},
                    RefusedCase{"UpLeftOfTheCornerOf4And2", 4 * 52 - 1, 2 * 60 - 1},
                    RefusedCase{"OnTheLineOfColumn6", 6 * 52, 3 * 60 + 30},
                    RefusedCase{"OccupiedWhite", 4 * 52 + 26, 3 * 60 + 30},
                    RefusedCase{"OccupiedBlack", 3 * 52 + 26, 3 * 60 + 30},
                    RefusedCase{"TurnsNothing", 10, 10}, RefusedCase{"TopLeftPixel", 0, 0},
                    RefusedCase{"BottomRightPixel", 419, 479}),
    ByName());

// ---------------------------------------------------------------------------
// The strips beyond the grid: where 420 or 480 is not a multiple of N, the
// pixels right of or below the grid map to column or row N, off the board.

// Black may play the last cell of row 1 and the last cell of column 1.
Rows EdgeMoves(int n) {
    Rows rows(n, std::string(n, ' '));
    rows[1][n - 3] = 'B';
    rows[1][n - 2] = 'W';
    rows[n - 3][1] = 'B';
    rows[n - 2][1] = 'W';
    return rows;
}

class StripPress : public TurnFlow, public testing::WithParamInterface<int> {};

TEST_P(StripPress, EveryPixelBeyondTheGridIsRefusedAndTheLastOneInsidePlays) {
    const int n = GetParam();
    const int cw = PictureWidth / n, ch = PictureHeight / n;
    const int gridWidth = cw * n, gridHeight = ch * n;
    ASSERT_TRUE(gridWidth < PictureWidth || gridHeight < PictureHeight);
    LayOut(EdgeMoves(n));
    ASSERT_TRUE(CanPlace(Black, n - 1, 1));
    ASSERT_TRUE(CanPlace(Black, 1, n - 1));

    const WindowState before = StateNow();
    int presses = 0;
    MessageBoxCloser closer;
    for (int px = gridWidth; px < PictureWidth; ++px, ++presses) PressPicture(px, ch + ch / 2);
    for (int py = gridHeight; py < PictureHeight; ++py, ++presses) PressPicture(cw + cw / 2, py);
    ExpectMessage(closer, presses);
    ExpectUnchanged(before);

    // The last pixel column or row inside the grid is the board's last cell.
    const int x = gridWidth < PictureWidth ? n - 1 : 1;
    const int y = gridWidth < PictureWidth ? 1 : n - 1;
    const std::string expected = BoardAfter([&] {
        PlaceStone(Black, x, y);
        ComputerMove(White, 0);
    });
    if (gridWidth < PictureWidth)
        PressPicture(gridWidth - 1, ch + ch / 2);
    else
        PressPicture(cw + cw / 2, gridHeight - 1);
    EXPECT_EQ(closer.Count(), presses);
    EXPECT_EQ(BoardAsText(), expected);
}

// 7: 4 rows below; 8: 4 columns right; 13: both; 17: 12 columns and 4 rows.
INSTANTIATE_TEST_SUITE_P(Sizes, StripPress, testing::Values(7, 8, 13, 17),
                         [](const testing::TestParamInfo<int>& size) {
                             return "Size" + std::to_string(size.param);
                         });

// ---------------------------------------------------------------------------
// The message box and what a refused press leaves.

struct MessageCase {
    const char* name;
    std::string side;
    MessageBoxCloser::Way way;
};

class Message : public TurnFlow, public testing::WithParamInterface<MessageCase> {};

TEST_P(Message, ClosesLikeAnyBoxAndChangesNothing) {
    const MessageCase& c = GetParam();
    MessageBoxCloser closer(c.way);
    // Some play first, so the caption is a turn caption and the picture has changed.
    const auto move = FirstLegalMove(Black);
    ASSERT_TRUE(move);
    PressCell(move->first, move->second);
    SetSide(c.side);
    const WindowState before = StateNow();

    PressCell(move->first, move->second);  // now occupied

    ExpectMessage(closer);
    ExpectUnchanged(before);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, Message,
    testing::Values(MessageCase{"BlackByEnter", kBlack, MessageBoxCloser::ByEnter},
                    MessageCase{"WhiteByEscape", kWhite, MessageBoxCloser::ByEscape},
                    MessageCase{"TypedByOkButton", "x", MessageBoxCloser::ByOkButton}),
    ByName());

// While the box is open a press on the window through the window system, as a
// person's, reaches nothing; once it is closed the same press plays.
TEST_F(TurnFlow, WhileTheMessageIsOpenTheWindowTakesNoPress) {
    struct Probe : QObject {
        std::function<void()> onBlocked;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::WindowBlocked && onBlocked) std::exchange(onBlocked, {})();
            return false;
        }
    } probe;
    const auto move = FirstLegalMove(Black);
    ASSERT_TRUE(move);
    const QPoint legal = CellCentre(move->first, move->second);
    const std::string before = BoardAsText();
    bool probed = false;
    std::string duringBox;
    probe.onBlocked = [&] {
        probed = QApplication::activeModalWidget() != nullptr;
        PressThroughWindow(legal);
        duringBox = BoardAsText();
    };
    Form1->windowHandle()->installEventFilter(&probe);

    MessageBoxCloser closer;
    PressCell(2, 2);  // occupied
    ExpectMessage(closer);
    ASSERT_TRUE(probed);
    EXPECT_EQ(duringBox, before);
    EXPECT_EQ(BoardAsText(), before);

    PressThroughWindow(legal);
    EXPECT_EQ(Board[move->first][move->second], Black);
    EXPECT_EQ(closer.Count(), 1);
}

// ---------------------------------------------------------------------------
// A double click: the first press plays and the computer answers; the second
// arrives as a press of its own on the now occupied cell.

TEST_F(TurnFlow, DoubleClickPlaysOnceAndRefusesTheSecondPress) {
    const auto move = FirstLegalMove(Black);
    ASSERT_TRUE(move);
    // Plain names, not a structured binding: the lambdas below capture them.
    const int x = move->first, y = move->second;
    const std::string expected = BoardAfter([&] {
        PlaceStone(Black, x, y);
        ComputerMove(White, 0);
    });
    ASSERT_NE(BoardAfter([&] { PlaceStone(Black, x, y); }), expected);  // the computer answers
    MessageBoxCloser closer;
    QTest::mouseDClick(Form1->windowHandle(), Qt::LeftButton, {},
                       Form1->Image1->mapTo(Form1, CellCentre(x, y)));
    ExpectMessage(closer);
    EXPECT_EQ(BoardAsText(), expected);
    EXPECT_EQ(PictureAsText(), expected);
    EXPECT_EQ(Caption(), "黑下");
    EXPECT_EQ(Side(), kBlack);
}

// ---------------------------------------------------------------------------
// After the end no press is legal, whatever the box says.

struct EndedCase {
    const char* name;
    Rows rows;
    std::string side;
};

class PressAfterTheEnd : public TurnFlow, public testing::WithParamInterface<EndedCase> {};

TEST_P(PressAfterTheEnd, EveryCellIsRefused) {
    const EndedCase& c = GetParam();
    LayOut(c.rows);
    ASSERT_NE(GameResult(), Empty);
    SetSide(c.side);
    const WindowState before = StateNow();
    MessageBoxCloser closer;
    for (int x = 0; x < BoardSize; ++x)
        for (int y = 0; y < BoardSize; ++y) PressCell(x, y);
    ExpectMessage(closer, BoardSize * BoardSize);
    ExpectUnchanged(before);
}

const Rows kFullBoard{"BWBW", "WWBW", "WWBB", "WBWB"};
const Rows kOnlyWhite{"    ", " WW ", " WW ", "    "};

INSTANTIATE_TEST_SUITE_P(EndedBoards, PressAfterTheEnd,
                         testing::Values(EndedCase{"FullBlack", kFullBoard, kBlack},
                                         EndedCase{"FullWhite", kFullBoard, kWhite},
                                         EndedCase{"FullTyped", kFullBoard, "x"},
                                         EndedCase{"OnlyWhiteLeftBlack", kOnlyWhite, kBlack},
                                         EndedCase{"OnlyWhiteLeftWhite", kOnlyWhite, kWhite},
                                         EndedCase{"OnlyBlackLeftWhite", Swapped(kOnlyWhite),
                                                   kWhite}),
                         ByName());

// A game decided by a press, then passes: from "白" the outcome gives way to
// "黑下"; from "黑" the computer finds nothing and the outcome shows again.
TEST_F(TurnFlow, PassesAfterTheEndChangeOnlyTheCaptionAndTheBox) {
    LayOut({"BW  ", "    ", "    ", "    "});
    MessageBoxCloser closer;
    PressCell(2, 0);
    ASSERT_EQ(Caption(), "黑勝");
    ASSERT_EQ(Side(), kWhite);
    const std::string ended = BoardAsText();

    Click(Form1->Button3);
    EXPECT_EQ(Caption(), "黑下");
    EXPECT_EQ(Side(), kBlack);
    PressCell(3, 0);
    EXPECT_EQ(closer.Count(), 1);

    {
        StepRecorder recorder;
        Click(Form1->Button3);
        const std::vector<Step> expected{
            {"黑下", kWhite, ended, ended},
            {"黑下", kBlack, ended, ended},
            {"黑勝", kBlack, ended, ended},
        };
        EXPECT_EQ(recorder.Steps(), expected);
    }
    PressCell(3, 0);
    ExpectMessage(closer, 2);
    EXPECT_EQ(BoardAsText(), ended);
    EXPECT_EQ(PictureAsText(), ended);
}

// ---------------------------------------------------------------------------
// The pass button, row by row of what it leaves behind.

struct PassCase {
    const char* name;
    std::string side;
    bool computerMoves;
    std::string caption;
};

class Pass : public TurnFlow, public testing::WithParamInterface<PassCase> {};

TEST_P(Pass, LeavesTheBoxOnBlack) {
    const PassCase& c = GetParam();
    SetSide(c.side);
    const std::string before = BoardAsText();
    const std::string after = c.computerMoves ? BoardAfter([] { ComputerMove(White, 0); }) : before;
    MessageBoxCloser closer;
    StepRecorder recorder;
    Click(Form1->Button3);

    std::vector<Step> expected;
    if (c.computerMoves)
        expected = {{"黑白棋", kWhite, before, before},
                    {"黑下", kWhite, after, before},
                    {"黑下", kBlack, after, before}};
    else
        expected = {{c.caption, c.side, before, before}, {c.caption, kBlack, before, before}};
    EXPECT_EQ(recorder.Steps(), expected);
    EXPECT_EQ(Caption(), c.caption);
    EXPECT_EQ(Side(), kBlack);
    EXPECT_EQ(BoardAsText(), after);
    EXPECT_EQ(PictureAsText(), after);
    EXPECT_EQ(closer.Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(BoxTexts, Pass,
                         testing::Values(PassCase{"Black", kBlack, true, "黑下"},
                                         PassCase{"White", kWhite, false, "黑下"},
                                         PassCase{"TypedLetter", "x", false, "白下"},
                                         PassCase{"Empty", "", false, "白下"},
                                         PassCase{"BlackWithSpaceAfter", "黑 ", false, "白下"},
                                         PassCase{"WhiteWithSpaceBefore", " 白", false, "白下"}),
                         ByName());

TEST_F(TurnFlow, PassByBlackThatDecidesTheGameShowsTheOutcome) {
    LayOut({"WB  ", "    ", "    ", "    "});
    const std::string before = BoardAsText();
    const std::string after = BoardAfter([] { ComputerMove(White, 0); });
    ASSERT_EQ(OutcomeAfter([] { ComputerMove(White, 0); }), White);
    MessageBoxCloser closer;
    StepRecorder recorder;
    Click(Form1->Button3);
    const std::vector<Step> expected{
        {"黑白棋", kWhite, before, before},
        {"黑下", kWhite, after, before},
        {"黑下", kBlack, after, before},
        {"白勝", kBlack, after, after},
    };
    EXPECT_EQ(recorder.Steps(), expected);
    EXPECT_EQ(closer.Count(), 0);
}

// The human plays white and passes: black's turn, and the human's next press
// puts down a black stone, which the computer answers as white.
TEST_F(TurnFlow, AfterAPassFromWhiteTheNextPressPlaysBlack) {
    ChooseSide(kWhite);
    Click(Form1->Button3);
    ASSERT_EQ(Caption(), "黑下");
    ASSERT_EQ(Side(), kBlack);
    const auto move = FirstLegalMove(Black);
    ASSERT_TRUE(move);
    const std::string expected = BoardAfter([&] {
        PlaceStone(Black, move->first, move->second);
        ComputerMove(White, 0);
    });
    MessageBoxCloser closer;
    PressCell(move->first, move->second);
    EXPECT_EQ(closer.Count(), 0);
    EXPECT_EQ(BoardAsText(), expected);
    EXPECT_EQ(Caption(), "黑下");
    EXPECT_EQ(Side(), kBlack);
}

// ---------------------------------------------------------------------------
// A new board puts the flow back to its start.

TEST_F(TurnFlow, NewBoardStartsOverWithTheTitleCaptionAndBlack) {
    EXPECT_EQ(Caption(), "黑白棋");
    EXPECT_EQ(Side(), kBlack);
    MessageBoxCloser closer;
    const auto move = FirstLegalMove(Black);
    ASSERT_TRUE(move);
    PressCell(move->first, move->second);
    ASSERT_EQ(Caption(), "黑下");
    TypeSide("x");
    NewBoard(6);
    EXPECT_EQ(Caption(), "黑白棋");
    EXPECT_EQ(Side(), kBlack);

    LayOut({"BW  ", "    ", "    ", "    "});
    PressCell(2, 0);
    ASSERT_EQ(Caption(), "黑勝");
    NewBoard(4);
    EXPECT_EQ(Caption(), "黑白棋");
    EXPECT_EQ(Side(), kBlack);
    EXPECT_EQ(closer.Count(), 0);
}

// ---------------------------------------------------------------------------
// The thinking depth is read as the field's text stands when the board is
// pressed, since the press leaves the focus in the field; the pass button
// takes the focus first, so the field has corrected its text by then.

struct DepthCase {
    const char* name;
    QString typed;
    int depth;  // what the computer must think with
    int other;  // a depth that a faulty reading would use, and that plays otherwise
    QString shownAfter;
};

// After black's (2,4) on the 8 x 8 start, white's answers at -5, 5, 3, 0, 20
// and 99 are not all the same.
class DepthOfAPress : public TurnFlow, public testing::WithParamInterface<DepthCase> {};

TEST_P(DepthOfAPress, IsTheTextAsTyped) {
    const DepthCase& c = GetParam();
    NewBoard(8);
    const auto play = [](int depth) {
        return BoardAfter([depth] {
            PlaceStone(Black, 2, 4);
            ComputerMove(White, depth);
        });
    };
    const std::string expected = play(c.depth);
    ASSERT_NE(expected, play(c.other));
    TypeInto(Form1->SpinEdit2, c.typed);
    MessageBoxCloser closer;
    PressCell(2, 4);
    EXPECT_EQ(closer.Count(), 0);
    EXPECT_EQ(BoardAsText(), expected);
    EXPECT_EQ(EditorOf(Form1->SpinEdit2)->text(), c.shownAfter);
    EXPECT_EQ(Focused(), EditorOf(Form1->SpinEdit2));
}

INSTANTIATE_TEST_SUITE_P(Typed, DepthOfAPress,
                         testing::Values(DepthCase{"BelowZeroIsGreedy", "-5", -5, 5, "-5"},
                                         DepthCase{"AboveTheMaximumIsUsed", "99", 99, 20, "99"},
                                         DepthCase{"Three", "3", 3, 0, "3"},
                                         DepthCase{"EmptyReadsAsZero", "", 0, 1, ""},
                                         DepthCase{"PlusSign", "+2", 2, 0, "+2"}),
                         ByName());

class DepthOfAPass : public TurnFlow, public testing::WithParamInterface<DepthCase> {};

// On the 8 x 8 start white's moves at 20 and 99, and at 0 and 5, differ.
TEST_P(DepthOfAPass, IsCorrectedFirst) {
    const DepthCase& c = GetParam();
    NewBoard(8);
    const auto play = [](int depth) { return BoardAfter([depth] { ComputerMove(White, depth); }); };
    const std::string expected = play(c.depth);
    ASSERT_NE(expected, play(c.other));
    TypeInto(Form1->SpinEdit2, c.typed);
    MessageBoxCloser closer;
    Click(Form1->Button3);
    EXPECT_EQ(closer.Count(), 0);
    EXPECT_EQ(BoardAsText(), expected);
    EXPECT_EQ(EditorOf(Form1->SpinEdit2)->text(), c.shownAfter);
}

INSTANTIATE_TEST_SUITE_P(Typed, DepthOfAPass,
                         testing::Values(DepthCase{"AboveTheMaximumBecomes20", "99", 20, 99, "20"},
                                         DepthCase{"BelowZeroBecomes0", "-5", 0, 5, "0"},
                                         DepthCase{"InRangeStays", "5", 5, 0, "5"}),
                         ByName());

}  // namespace
