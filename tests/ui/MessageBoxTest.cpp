// The message box of a refused press: how it closes, what it leaves, and that
// the window takes no press while it is open.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWindow>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Board.h"
#include "BoardText.h"
#include "Moves.h"
#include "Outcome.h"
#include "ToolkitProbe.h"
#include "TurnFlowFixture.h"

namespace turn_flow {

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

}  // namespace turn_flow
