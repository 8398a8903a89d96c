// The two number fields: reading, clamping on write, arrows and keys, the hold
// repeat, correction when the focus leaves, and the typing filter.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QInputMethodEvent>
#include <QTest>

#include "Board.h"
#include "ToolkitProbe.h"
#include "WindowFixture.h"

namespace {

using SpinField = WindowTest;

// What an input method sends to the focused control: the syllable being
// composed, if any, as a preedit, then the text it commits (none: composing
// was given up).
void Compose(const QString& preedit, const QString& commit) {
    QObject* target = QApplication::focusWidget();
    if (!preedit.isEmpty()) {
        QInputMethodEvent composing(
            preedit, {{QInputMethodEvent::Cursor, static_cast<int>(preedit.size()), 1, {}}});
        QCoreApplication::sendEvent(target, &composing);
    }
    QInputMethodEvent done;
    done.setCommitString(commit);
    QCoreApplication::sendEvent(target, &done);
}

TEST_F(SpinField, ReadingConvertsTheWholeTextOrGivesTheMinimum) {
    struct {
        const char* text;
        int size, depth;
    } cases[] = {{"6", 6, 6},  {"99", 99, 99}, {"3", 3, 3},  {"-5", -5, -5}, {"+7", 7, 7},
                 {"07", 7, 7}, {"", 4, 0},     {"-", 4, 0},  {"+", 4, 0},    {"1.", 4, 0},
                 {" 5", 5, 5}, {"5 ", 4, 0},   {"-0", 0, 0}, {"x", 4, 0}};
    for (const auto& c : cases) {
        EditorOf(Form1->SpinEdit1)->setText(c.text);
        EditorOf(Form1->SpinEdit2)->setText(c.text);
        EXPECT_EQ(Form1->SpinEdit1->Value(), c.size) << "'" << c.text << "'";
        EXPECT_EQ(Form1->SpinEdit2->Value(), c.depth) << "'" << c.text << "'";
        EXPECT_EQ(Form1->SpinEdit1->Text(), c.text) << "reading never changes the text";
    }
}

TEST_F(SpinField, WritingClampsAndShowsPlainDecimal) {
    struct {
        int written;
        const char* size;
        const char* depth;
    } cases[] = {{6, "6", "6"},    {3, "4", "3"},    {-5, "4", "0"},
                 {21, "20", "20"}, {20, "20", "20"}, {0, "4", "0"}};
    for (const auto& c : cases) {
        Form1->SpinEdit1->SetValue(c.written);
        Form1->SpinEdit2->SetValue(c.written);
        EXPECT_EQ(Form1->SpinEdit1->Text(), c.size) << c.written;
        EXPECT_EQ(Form1->SpinEdit2->Text(), c.depth) << c.written;
    }
}

TEST_F(SpinField, EqualBoundsClampNothing) {
    TSpinEdit field(Form1, {0, 0, 50, 22, "", nullptr, 20},
                    {.MinValue = 0, .MaxValue = 0, .Value = 7});
    EXPECT_EQ(field.Text(), "7");
    field.SetValue(-3);
    EXPECT_EQ(field.Text(), "-3");
}

TEST_F(SpinField, ArrowButtonsAndKeysStepThroughTheClamp) {
    TSpinEdit* size = Form1->SpinEdit1;
    size->SetValue(20);
    QTest::mouseClick(UpButtonOf(size), Qt::LeftButton);
    EXPECT_EQ(size->Text(), "20");
    EXPECT_EQ(Focused(), EditorOf(size)) << "an arrow press gives the field the focus";
    QTest::mouseClick(DownButtonOf(size), Qt::LeftButton);
    EXPECT_EQ(size->Text(), "19");
    EditorOf(size)->setText("");
    QTest::mouseClick(DownButtonOf(size), Qt::LeftButton);
    EXPECT_EQ(size->Text(), "4") << "4 - 1 clamped";
    QTest::keyClick(EditorOf(size), Qt::Key_Up);
    QTest::keyClick(EditorOf(size), Qt::Key_Up);
    EXPECT_EQ(size->Text(), "6");
    QTest::keyClick(EditorOf(size), Qt::Key_Down);
    EXPECT_EQ(size->Text(), "5");
    EditorOf(size)->setText("99");
    QTest::keyClick(EditorOf(size), Qt::Key_Down);
    EXPECT_EQ(size->Text(), "20") << "99 - 1 clamped";
    TSpinEdit* depth = Form1->SpinEdit2;
    QTest::mouseClick(DownButtonOf(depth), Qt::LeftButton);
    EXPECT_EQ(depth->Text(), "0");
}

TEST_F(SpinField, HeldArrowRepeatsAfterTheDelayThenAtTheInterval) {
    TSpinEdit* depth = Form1->SpinEdit2;
    QElapsedTimer clock;
    clock.start();
    QTest::mousePress(UpButtonOf(depth), Qt::LeftButton);
    EXPECT_EQ(depth->Value(), 1) << "one step on the press";
    QTest::qWait(300);
    const qint64 early = clock.elapsed();
    const int afterShortHold = depth->Value();
    QTest::qWait(950 - static_cast<int>(early));
    const int afterLongHold = depth->Value();
    QTest::mouseRelease(UpButtonOf(depth), Qt::LeftButton);
    const qint64 held = clock.elapsed();
    QTest::qWait(300);
    if (early < 390) {
        EXPECT_EQ(afterShortHold, 1) << "no repeat before 400 ms";
    }
    // 1 on the press, 1 at 400 ms, then one each 100 ms: 6 by 950 ms. Timers
    // may fire late on a loaded machine, never early.
    const int most = 1 + 1 + static_cast<int>((held - 400) / 100);
    EXPECT_GE(afterLongHold, 3);
    EXPECT_LE(afterLongHold, most);
    EXPECT_EQ(depth->Value(), afterLongHold) << "release stops the repeat";
}

TEST_F(SpinField, LeavingTheFieldCorrectsOnlyAnOutOfRangeNumber) {
    struct {
        const char* typed;
        const char* size;   // SpinEdit1 after the focus left
        const char* depth;  // SpinEdit2 after the focus left
    } cases[] = {{"3", "4", "3"},    {"99", "20", "20"}, {"0", "4", "0"},   {"-5", "4", "0"},
                 {"", "", ""},       {"-", "-", "-"},    {"+", "+", "+"},   {"1.", "1.", "1."},
                 {"+7", "+7", "+7"}, {"07", "07", "07"}, {"20", "20", "20"}};
    for (const auto& c : cases) {
        TypeInto(Form1->SpinEdit1, c.typed);
        QTest::keyClick(Focused(), Qt::Key_Tab);
        EXPECT_EQ(Form1->SpinEdit1->Text(), c.size) << "typed " << c.typed;
        TypeInto(Form1->SpinEdit2, c.typed);
        Click(Form1->Button2);
        EXPECT_EQ(Form1->SpinEdit2->Text(), c.depth) << "typed " << c.typed;
    }
}

TEST_F(SpinField, TypingTakesDigitsSignsAndTheSeparatorAndBeepsAtTheRest) {
    TSpinEdit* size = Form1->SpinEdit1;
    TypeInto(size, "");
    const int beeps = BeepCount();
    QTest::keyClicks(EditorOf(size), "a");
    QTest::keyClick(EditorOf(size), Qt::Key_Return);
    QTest::keyClick(EditorOf(size), Qt::Key_Enter);
    TypeKeys(EditorOf(size), " 中２");  // full-width digits are not digits here
    EXPECT_EQ(size->Text(), "");
    EXPECT_EQ(BeepCount(), beeps + 6);
    QTest::keyClicks(EditorOf(size), "1");
    QTest::keyClicks(EditorOf(size), ".");
    EXPECT_EQ(size->Text(), "1.");
    TypeInto(size, "+-");
    EXPECT_EQ(size->Text(), "+-");
    EXPECT_EQ(BeepCount(), beeps + 6);
    QTest::keyClick(EditorOf(size), Qt::Key_Backspace);
    QTest::keyClick(EditorOf(size), Qt::Key_Left);
    QTest::keyClick(EditorOf(size), Qt::Key_Delete);
    EXPECT_EQ(size->Text(), "");
    EXPECT_EQ(BeepCount(), beeps + 6) << "control keys are taken without a beep";
}

TEST_F(SpinField, TwoCharactersAtMostTypedOrPasted) {
    TSpinEdit* size = Form1->SpinEdit1;
    EXPECT_EQ(EditorOf(size)->maxLength(), 2);
    EXPECT_EQ(EditorOf(Form1->SpinEdit2)->maxLength(), 2);
    TypeInto(size, "123");
    EXPECT_EQ(size->Text(), "12");
    QApplication::clipboard()->setText("98765");
    TypeInto(size, "");
    QTest::keyClick(EditorOf(size), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(size->Text(), "98");
    QTest::keyClick(EditorOf(size), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(EditorOf(size), Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(size->Text(), "");
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "98");
}

TEST_F(SpinField, DepthTypedAndBoardPressedIsUsedAsTyped) {
    // A press on the picture leaves the focus in the field, so "-5" is read
    // as -5; leaving the field afterwards shows "0".
    TypeInto(Form1->SpinEdit2, "-5");
    PressCell(1, 3);  // black's first legal move on the fresh board
    EXPECT_EQ(Form1->SpinEdit2->Text(), "-5");
    EXPECT_EQ(Form1->SpinEdit2->Value(), -5);
    EXPECT_EQ(Caption(), "黑下");
    Click(Form1->Button2);
    EXPECT_EQ(Form1->SpinEdit2->Text(), "0");
}

TEST_F(SpinField, InputMethodTextPassesTheTypingRuleAsKeysDo) {
    struct {
        const char* text;  // in the field before
        bool selected;     // all of it, as after Tab; else the cursor at its end
        const char* preedit;
        const char* commit;
        const char* after;
        int beeps;
        int reads;  // Value() before the field is left
        int board;  // the size of the next new board
    } cases[] = {
        {"6", true, "", "8", "8", 0, 8, 8},
        {"6", true, "ㄓㄨㄥ", "中", "6", 1, 6, 6},
        {"6", true, "ㄅㄞˊ", "白", "6", 1, 6, 6},
        {"6", true, "", "９９", "6", 1, 6, 6},    // full-width digits are not digits here
        {"6", false, "", "2中", "6", 1, 6, 6},    // dropped whole, as a key with that text
        {"", false, "", "123", "12", 0, 12, 12},  // two characters at most
        {"12", false, "", "3", "12", 0, 12, 12},  // taken, but no room, as a key
        {"6", true, "ㄅ", "", "6", 0, 6, 6},      // composing given up
        {"1", false, "ㄅ", "5", "15", 0, 15, 15},
        {"6", true, "", "-", "-", 0, 4, 4},
    };
    TSpinEdit* size = Form1->SpinEdit1;
    for (const auto& c : cases) {
        const std::string what = std::string(c.preedit) + " then '" + c.commit + "' into '" +
                                 c.text + (c.selected ? "' selected" : "'");
        TypeInto(size, c.text);
        if (c.selected) {
            QTest::keyClick(Focused(), Qt::Key_Backtab);
            QTest::keyClick(Focused(), Qt::Key_Tab);
            ASSERT_EQ(EditorOf(size)->selectedText().toStdString(), c.text) << what;
        }
        ASSERT_EQ(Focused(), EditorOf(size)) << what;
        const int beeps = BeepCount();
        Compose(QString::fromUtf8(c.preedit), QString::fromUtf8(c.commit));
        EXPECT_EQ(size->Text(), c.after) << what;
        EXPECT_EQ(size->Value(), c.reads) << what;
        EXPECT_EQ(BeepCount(), beeps + c.beeps) << what;
        Click(Form1->Button1);
        EXPECT_EQ(BoardSize, c.board) << what;
    }
}

}  // namespace
