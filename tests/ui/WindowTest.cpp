// The window as a person meets it: its start-up state, its controls, the
// focus and tab order, the inert controls and the new-board button.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QTest>
#include <cstring>

#include "Board.h"
#include "ExpectedFlow.h"
#include "GameState.h"
#include "Moves.h"
#include "ToolkitProbe.h"
#include "WindowFixture.h"

namespace {

using Window = WindowTest;

// Reads the window untouched, before any press. The array and the picture are checked apart: a 6
// by 6 board on the 420 by 480 picture gives cells of 70 by 80, so pixel (175, 200) is the middle
// of cell (2, 2), where the array holds 'B'.
TEST_F(Window, StartsAsDesigned) {
    EXPECT_EQ(Caption(), "黑白棋");
    EXPECT_EQ(Form1->Left(), 30);
    EXPECT_EQ(Form1->Top(), 20);
    EXPECT_EQ(Form1->frameGeometry().width(), 750);
    EXPECT_EQ(Form1->frameGeometry().height(), 550);
    EXPECT_EQ(Side(), "黑");
    ASSERT_EQ(Form1->ComboBox1->Items()->Count(), 2);
    EXPECT_EQ((*Form1->ComboBox1->Items())[0], "黑");
    EXPECT_EQ((*Form1->ComboBox1->Items())[1], "白");
    EXPECT_EQ(Form1->Edit1->Text(), "");
    EXPECT_EQ(Form1->SpinEdit1->Text(), "6");
    EXPECT_EQ(Form1->SpinEdit2->Text(), "0");
    EXPECT_FALSE(Form1->CheckBox1->Checked());
    EXPECT_EQ(BoardSize, 6);
    EXPECT_EQ(CellCount, 36);
    EXPECT_EQ(Board[2][2], 'B');
    EXPECT_EQ(Board[3][3], 'B');
    EXPECT_EQ(Board[3][2], 'W');
    EXPECT_EQ(Board[2][3], 'W');
    EXPECT_EQ(Form1->Image1->Canvas()->Pixel(175, 200), clBlack);
    EXPECT_EQ(Focused(), Form1->Button1);
    // Compared by palette role, not by a fixed colour, so the check holds under whatever colours
    // the platform style picks.
    EXPECT_EQ(Form1->palette().color(QPalette::Window), Form1->palette().color(QPalette::Button));
}

// One expected control. The position is relative to the window's client area, since it is compared
// with QWidget::geometry() of a direct child of Form1.
struct ControlRow {
    const char* name;
    int left, top, width, height;
    const char* text;
    const char* font;  // nullptr: the window's font
    int pixelSize;
};

// Looks a control up by its designed name, or gives nullptr for a name not in the table. The table
// is built again at each call, so the pointers come from the Form1 of the running test and none
// outlives it.
TControl* ControlNamed(const std::string& name) {
    const std::pair<const char*, TControl*> controls[] = {
        {"Label1", Form1->Label1},       {"Button1", Form1->Button1},
        {"Label2", Form1->Label2},       {"ComboBox1", Form1->ComboBox1},
        {"Label3", Form1->Label3},       {"SpinEdit1", Form1->SpinEdit1},
        {"SpinEdit2", Form1->SpinEdit2}, {"Button2", Form1->Button2},
        {"Button3", Form1->Button3},     {"Button4", Form1->Button4},
        {"Button5", Form1->Button5},     {"Label4", Form1->Label4},
        {"Edit1", Form1->Edit1},         {"CheckBox1", Form1->CheckBox1},
        {"Image1", Form1->Image1}};
    for (const auto& [n, c] : controls)
        if (name == n) return c;
    return nullptr;
}

// Finds the text by trying each concrete type in turn, as the lookup hands back a bare TControl*.
// A control of another type, such as the image, gives "", and so does a null pointer, because
// dynamic_cast of null is null.
std::string TextOf(TControl* control) {
    if (auto* l = dynamic_cast<TLabel*>(control)) return l->Caption();
    if (auto* b = dynamic_cast<TButton*>(control)) return b->Caption();
    if (auto* c = dynamic_cast<TComboBox*>(control)) return c->Text();
    if (auto* e = dynamic_cast<TEdit*>(control)) return e->Text();
    if (auto* s = dynamic_cast<TSpinEdit*>(control)) return s->Text();
    if (auto* k = dynamic_cast<TCheckBox*>(control)) return k->text().toStdString();
    return "";
}

TEST_F(Window, EveryControlStandsWhereItsDesignPutsIt) {
    const ControlRow rows[] = {
        {"Label1", 470, 8, 64, 15, "遊戲格數", "細明體", 15},
        {"Button1", 470, 40, 129, 30, "產生空白盤面", "細明體", 13},
        {"Label2", 470, 90, 32, 15, "走方", "細明體", 15},
        {"ComboBox1", 560, 90, 81, 21, "黑", nullptr, 11},
        {"Label3", 470, 130, 64, 15, "思考層數", "細明體", 15},
        {"SpinEdit1", 560, 8, 81, 22, "6", nullptr, 11},
        {"SpinEdit2", 560, 130, 73, 22, "0", nullptr, 11},
        {"Button2", 470, 170, 137, 30, "讓電腦下子", "細明體", 13},
        {"Button3", 470, 240, 129, 30, "PASS", "MS Sans Serif", 13},
        {"Button4", 470, 360, 129, 30, "電腦對戰(Server)", "細明體", 13},
        {"Button5", 470, 460, 137, 30, "電腦對戰(Client)", "細明體", 13},
        {"Label4", 470, 405, 70, 13, "對方主機IP", "細明體", 13},
        {"Edit1", 470, 425, 137, 21, "", nullptr, 11},
        {"CheckBox1", 470, 210, 57, 17, "追蹤", nullptr, 11},
        {"Image1", 8, 8, 420, 480, "", nullptr, 11},
    };
    // The trace adds the control's name to a failure inside the loop. The null check has to stop
    // the test, as the next line calls through the pointer.
    for (const ControlRow& row : rows) {
        SCOPED_TRACE(row.name);
        TControl* control = ControlNamed(row.name);
        ASSERT_NE(control, nullptr);
        QWidget* w = control->Widget();
        // Geometry is relative to the parent, so the numbers of the table mean window positions
        // only once the parent is known to be Form1.
        EXPECT_EQ(w->parentWidget(), Form1);
        EXPECT_EQ(w->geometry(), QRect(row.left, row.top, row.width, row.height));
        EXPECT_EQ(TextOf(control), row.text);
        const QFont font = w->font();
        // QFont::family() gives the family that was asked for, even where it is not installed, so
        // this holds on a machine without the designed faces.
        EXPECT_EQ(font.family().toStdString(), row.font ? row.font : "MS Sans Serif");
        EXPECT_EQ(font.pixelSize(), row.pixelSize);
    }
    // An empty text fits an edit field, an image and an unknown type alike, so the text check
    // alone would not tell them apart. These casts pin the types themselves.
    EXPECT_NE(dynamic_cast<TLabel*>(Form1->Label1), nullptr);
    EXPECT_NE(dynamic_cast<TSpinEdit*>(ControlNamed("SpinEdit2")), nullptr);
    EXPECT_NE(dynamic_cast<TImage*>(ControlNamed("Image1")), nullptr);
    EXPECT_NE(dynamic_cast<TCheckBox*>(ControlNamed("CheckBox1")), nullptr);
    EXPECT_NE(dynamic_cast<TComboBox*>(ControlNamed("ComboBox1")), nullptr);
    EXPECT_NE(dynamic_cast<TEdit*>(ControlNamed("Edit1")), nullptr);
}

TEST_F(Window, FontsResolveToRealFacesThatDrawChinese) {
    // The designed faces are absent on Linux; their stand-ins must be real
    // faces that hold the window's characters.
    for (QWidget* w :
         {static_cast<QWidget*>(Form1->Label1), static_cast<QWidget*>(Form1->Button1)}) {
        const QFontInfo info(w->font());
        EXPECT_NE(info.family().toStdString(), "細明體");
        EXPECT_TRUE(QFontMetrics(w->font()).inFont(QChar(0x68CB)));  // 棋
    }
    const QFontInfo sans(Form1->Button3->font());
    EXPECT_EQ(sans.pixelSize(), 13);
}

// Tries one size above the starting 750 by 550 and one below. At 300 by 200 the button at (470,
// 460) lies outside the window and must still keep its place.
TEST_F(Window, ResizingMovesAndStretchesNothing) {
    const QRect before = Form1->Button5->geometry();
    const QRect picture = Form1->Image1->geometry();
    Form1->resize(1000, 800);
    // Lets pending resize and layout events run before the geometry is read; without it a late
    // move could go unseen.
    QApplication::processEvents();
    EXPECT_EQ(Form1->Button5->geometry(), before);
    EXPECT_EQ(Form1->Image1->geometry(), picture);
    Form1->resize(300, 200);
    QApplication::processEvents();
    EXPECT_EQ(Form1->Button5->geometry(), before);
    EXPECT_EQ(Form1->Image1->geometry(), picture);
}

TEST_F(Window, TabWalksTheControlsInTabOrder) {
    // The spin fields are listed by their inner editors, which hold the focus in their stead.
    // Button1 stands at both ends, so the tenth Tab checks that the walk wraps round.
    QWidget* order[] = {Form1->Button1,
                        Form1->ComboBox1,
                        EditorOf(Form1->SpinEdit1),
                        EditorOf(Form1->SpinEdit2),
                        Form1->Button2,
                        Form1->Button3,
                        Form1->Button4,
                        Form1->Button5,
                        Form1->Edit1,
                        Form1->CheckBox1,
                        Form1->Button1};
    ASSERT_EQ(Focused(), order[0]);
    for (std::size_t i = 1; i < std::size(order); ++i) {
        // The key goes to whatever holds the focus now, so each step starts from where the last
        // one really ended, not from where the table expects it.
        QTest::keyClick(Focused(), Qt::Key_Tab);
        QWidget* focused = Focused();
        // An editable combo box gives the focus to its line edit.
        if (focused && focused->parentWidget() == Form1->ComboBox1) focused = Form1->ComboBox1;
        EXPECT_EQ(focused, order[i]) << "step " << i;
    }
    // From Button1, where the wrap ended, one step back must cross the same seam to the last
    // control.
    QTest::keyClick(Focused(), Qt::Key_Backtab);
    EXPECT_EQ(Focused(), Form1->CheckBox1);
}

// Enter on a focused button clicks it, as Space does: the main keyboard's
// Return and the keypad's Enter alike.
TEST_F(Window, EnterOnAFocusedButtonClicksIt) {
    struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } const enters[] = {{Qt::Key_Return, Qt::NoModifier}, {Qt::Key_Enter, Qt::KeypadModifier}};
    for (const auto& enter : enters) {
        // Typing a size builds no board by itself, so a BoardSize of 8 further down can come only
        // from the button.
        TypeInto(Form1->SpinEdit1, "8");
        QTest::keyClick(Focused(), Qt::Key_Tab);  // to the depth field
        // The focus is set without the mouse, leaving the key as the one thing that can click the
        // button.
        Form1->Button1->setFocus(Qt::TabFocusReason);
        QTest::keyClick(Form1->Button1, enter.key, enter.modifiers);
        EXPECT_EQ(BoardSize, 8) << "the new-board button clicked";

        // Passing as black hands the turn to the computer as white. It places a stone and the turn
        // comes back, so caption and side name black again and only the changed board tells that a
        // move was made.
        Form1->Button3->setFocus(Qt::TabFocusReason);
        QTest::keyClick(Form1->Button3, enter.key, enter.modifiers);
        EXPECT_EQ(Caption(), "黑下") << "the pass button clicked";
        EXPECT_EQ(Side(), "黑");
        EXPECT_NE(GameState::Now().AsText(), ExpectedFlow::OfNewBoard(8).Board())
            << "the computer moved as white";

        // Back to a board of 6, or the second key would find the 8 left by the first and pass
        // without clicking anything.
        TypeInto(Form1->SpinEdit1, "6");
        Click(Form1->Button1);
    }
}

TEST_F(Window, LabelsAndThePictureTakeNoFocus) {
    for (QWidget* w : {static_cast<QWidget*>(Form1->Label1), static_cast<QWidget*>(Form1->Label2),
                       static_cast<QWidget*>(Form1->Label3), static_cast<QWidget*>(Form1->Label4),
                       static_cast<QWidget*>(Form1->Image1)})
        EXPECT_EQ(w->focusPolicy(), Qt::NoFocus);
    // A field is given the focus first, so that a press on the picture or a label would have
    // something to take it from.
    TypeInto(Form1->SpinEdit2, "5");
    QWidget* field = Focused();
    ASSERT_EQ(field, EditorOf(Form1->SpinEdit2));
    // Must exist before the press: the box is modal, and one that shows with no closer waiting
    // fails the test.
    MessageBoxCloser closer;
    PressPicture(5, 5);  // an illegal press: the message shows, the focus stays
    QTest::mouseClick(Form1->Label1, Qt::LeftButton);
    EXPECT_EQ(closer.Count(), 1);
    // Once the box is gone and the window active again, the field has the focus back.
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
    EXPECT_EQ(Focused(), field);
}

// Press and release are sent apart so the focus can be checked in between, before the click is
// complete. By then the field left behind must already have cut 99 down to its upper limit of 20.
TEST_F(Window, PressOnAButtonOrTheCheckBoxTakesTheFocusFirst) {
    for (QWidget* target :
         {static_cast<QWidget*>(Form1->Button2), static_cast<QWidget*>(Form1->CheckBox1),
          static_cast<QWidget*>(Form1->Button4)}) {
        TypeInto(Form1->SpinEdit1, "99");
        QTest::mousePress(target, Qt::LeftButton);
        EXPECT_EQ(Focused(), target);
        EXPECT_EQ(Form1->SpinEdit1->Text(), "20") << "corrected as the focus left";
        QTest::mouseRelease(target, Qt::LeftButton);
    }
}

TEST_F(Window, InertControlsChangeNothingInTheGame) {
    const GameState before = GameState::Now();
    // A copy of the pixels, one 32-bit value for each of 420 * 480, since the canvas buffer itself
    // would show later drawing and always equal itself.
    const std::vector<std::uint32_t> picture(Form1->Image1->Canvas()->Bits(),
                                             Form1->Image1->Canvas()->Bits() + 420 * 480);
    Click(Form1->Button2);
    Click(Form1->Button4);
    Click(Form1->Button5);
    Click(Form1->CheckBox1);
    // The check box and the edit field do change their own state; what must stay as it was is the
    // game, the picture, the caption and the side.
    EXPECT_TRUE(Form1->CheckBox1->Checked());
    TypeInto(Form1->Edit1, "192.168.0.1");
    // Return in a text field could set off a default button in some windows; here it must leave
    // text and game alone.
    QTest::keyClick(Form1->Edit1, Qt::Key_Return);
    EXPECT_EQ(Form1->Edit1->Text(), "192.168.0.1");
    EXPECT_TRUE(GameState::Now() == before);
    EXPECT_EQ(Caption(), "黑白棋");
    EXPECT_EQ(Side(), "黑");
    EXPECT_TRUE(std::equal(picture.begin(), picture.end(), Form1->Image1->Canvas()->Bits()));
}

TEST_F(Window, NewBoardButtonTakesTheFieldsSize) {
    // The click takes the focus from the field, which may correct the text, and then builds the
    // board. Numbers are held to 4 to 20, so "3" shows 4 and "99" shows 20. "+7" and "07" count as
    // 7 but stay as typed. "", "-" and "1." also stay as typed and give a board of 4.
    struct {
        const char* typed;
        const char* shownAfter;
        int size;
    } cases[] = {{"3", "4", 4},    {"99", "20", 20}, {"", "", 4},    {"-", "-", 4},
                 {"+7", "+7", 7},  {"0", "4", 4},    {"-5", "4", 4}, {"1.", "1.", 4},
                 {"13", "13", 13}, {"07", "07", 7}};
    for (const auto& c : cases) {
        TypeInto(Form1->SpinEdit1, c.typed);
        Click(Form1->Button1);
        EXPECT_EQ(Form1->SpinEdit1->Text(), c.shownAfter) << "typed " << c.typed;
        EXPECT_EQ(BoardSize, c.size) << "typed " << c.typed;
        EXPECT_EQ(CellCount, c.size * c.size) << "typed " << c.typed;
    }
}

// Typing 9, leaving the field and pressing Up brings it to 10, yet the board stays at 6 until the
// button is clicked.
TEST_F(Window, ChangingTheSizeFieldAloneChangesNothing) {
    TypeInto(Form1->SpinEdit1, "9");
    QTest::keyClick(Focused(), Qt::Key_Tab);
    QTest::keyClick(EditorOf(Form1->SpinEdit1), Qt::Key_Up);
    EXPECT_EQ(BoardSize, 6);
    Click(Form1->Button1);
    EXPECT_EQ(BoardSize, 10);
}

TEST_F(Window, NewBoardAfterAFinishedGameResetsCaptionSideAndBoard) {
    NewBoard(4);
    // Play the person's first legal move until the game ends or stalls.
    for (int turn = 0;
         turn < 20 && Caption() != "黑勝" && Caption() != "白勝" && Caption() != "平手"; ++turn) {
        const auto cells = LegalCells(Black);
        if (cells.empty())
            Click(Form1->Button3);
        else
            PressCell(cells.front().first, cells.front().second);
    }
    // Makes sure the game left its opening caption; otherwise the reset checked below would prove
    // nothing.
    EXPECT_NE(Caption(), "黑白棋");
    TypeInto(Form1->SpinEdit1, "5");
    Click(Form1->Button1);
    EXPECT_EQ(Caption(), "黑白棋");
    EXPECT_EQ(Side(), "黑");
    EXPECT_EQ(BoardSize, 5);
    // On an odd size the opening stones sit off centre: for 5 the black pair is at (1, 1) and (2,
    // 2), where a board of 6 has it at (2, 2) and (3, 3).
    EXPECT_EQ(Board[2][2], 'B');
    EXPECT_EQ(Board[1][1], 'B');
    EXPECT_EQ(Board[0][0], ' ');
}

TEST_F(Window, SideBoxCompletesTypingToAnItemAndKeepsOtherText) {
    TypeInto(Form1->ComboBox1, "白");
    EXPECT_EQ(Side(), "白");
    TypeInto(Form1->ComboBox1, "x");
    EXPECT_EQ(Side(), "x");
    // An editable QComboBox by default adds unknown text to its list on Enter, so the key is
    // pressed while "x" matches no item.
    QTest::keyClick(Focused(), Qt::Key_Return);
    EXPECT_EQ(Side(), "x");
    EXPECT_EQ(Form1->ComboBox1->Items()->Count(), 2) << "Enter must not add an item";
}

TEST_F(Window, MessageBoxIsModalCaptionedWithTheTitleAndClosedByEnterEscOrOk) {
    EXPECT_EQ(Application->Title(), "window_tests");
    for (auto way :
         {MessageBoxCloser::ByEnter, MessageBoxCloser::ByEscape, MessageBoxCloser::ByOkButton}) {
        // A new closer for each way starts its count at 0. It has to be in place before
        // ShowMessage, which returns only after the box is closed; what the box looked like is
        // then read from the closer.
        MessageBoxCloser closer(way);
        ShowMessage("無法下這裡");
        EXPECT_EQ(closer.Count(), 1);
        EXPECT_EQ(closer.Text(), "無法下這裡");
        EXPECT_EQ(closer.Title(), Application->Title());
        EXPECT_EQ(closer.Buttons(), 1);
        EXPECT_FALSE(closer.HasIcon());
        EXPECT_TRUE(closer.WasModal());
    }
}

}  // namespace
