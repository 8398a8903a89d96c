// The window as assistive technology sees it, through Qt's accessibility
// interfaces: the board as a table of cells that read the stones and can be
// pressed, the fields named by their labels and the spin fields' values.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <vector>

#include "Board.h"
#include "BoardText.h"
#include "ExpectedFlow.h"
#include "ToolkitProbe.h"
#include "WindowFixture.h"

namespace {

QAccessibleInterface* Describe(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

QAccessibleInterface* Board() { return Describe(Form1->Image1); }

std::string NameOf(QAccessibleInterface* iface) {
    return iface->text(QAccessible::Name).toStdString();
}

// The table as rows of text, as the rules' boards are written: "B" where the
// cell's name says black, "W" white, "." neither; "?" where it says both.
std::string TableAsText() {
    QAccessibleTableInterface* table = Board()->tableInterface();
    std::string text;
    for (int row = 0; row < table->rowCount(); ++row) {
        for (int column = 0; column < table->columnCount(); ++column) {
            const QString name = table->cellAt(row, column)->text(QAccessible::Name);
            const bool black = name.contains(u'黑'), white = name.contains(u'白');
            text += black && white ? '?' : black ? 'B' : white ? 'W' : '.';
        }
        text += '\n';
    }
    return text;
}

void PressByAction(int x, int y) {
    QAccessibleInterface* cell = Board()->tableInterface()->cellAt(y, x);
    ASSERT_NE(cell, nullptr) << x << ", " << y;
    ASSERT_TRUE(
        cell->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    cell->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

// The events a screen reader hears need Qt's bridge to the bus, which the
// offscreen platform lacks; the bus test listens for them.
using Accessibility = WindowTest;

TEST_F(Accessibility, TheBoardIsATableOfTheCellsInPlayThatReadTheStones) {
    ASSERT_EQ(Board()->role(), QAccessible::Table);
    EXPECT_EQ(Board()->parent()->object(), Form1) << "a child of the window";
    EXPECT_EQ(Describe(Form1)->role(), QAccessible::Window);
    for (const int n : {6, 4, 9, 20, 5}) {
        if (n != 6) NewBoard(n);
        QAccessibleTableInterface* table = Board()->tableInterface();
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->rowCount(), n);
        EXPECT_EQ(table->columnCount(), n);
        EXPECT_EQ(Board()->childCount(), n * n);
        EXPECT_EQ(TableAsText(), ExpectedFlow::OfNewBoard(n).Board()) << n << " x " << n;
    }
}

TEST_F(Accessibility, ACellSaysItsStoneAndItsRowAndColumn) {
    QAccessibleTableInterface* table = Board()->tableInterface();
    // Cell (3, 2): the white stone of the third row, in the fourth column.
    EXPECT_EQ(NameOf(table->cellAt(2, 3)), "白，第3列，第4欄");
    EXPECT_EQ(NameOf(table->cellAt(3, 3)), "黑，第4列，第4欄");
    EXPECT_EQ(NameOf(table->cellAt(0, 5)), "空，第1列，第6欄");
    QAccessibleTableCellInterface* cell = table->cellAt(0, 5)->tableCellInterface();
    EXPECT_EQ(cell->rowIndex(), 0);
    EXPECT_EQ(cell->columnIndex(), 5);
    EXPECT_EQ(Board()->child(5), table->cellAt(0, 5)) << "children run row by row";
    EXPECT_EQ(Board()->indexOfChild(table->cellAt(4, 1)), 4 * 6 + 1);
    // The cell's place on the screen is the cell's square of the picture.
    const QRect square = table->cellAt(2, 3)->rect();
    EXPECT_EQ(square.topLeft(),
              Form1->Image1->mapToGlobal(QPoint(place::ColumnLeft(6, 3), place::RowTop(6, 2))));
    EXPECT_EQ(square.size(), QSize(place::CellWidth(6), place::CellHeight(6)));
    EXPECT_EQ(Board()->childAt(square.center().x(), square.center().y()), table->cellAt(2, 3));
}

// Qt's cache owns the cells; one it has deleted is made anew, not used after.
TEST_F(Accessibility, ACellThatQtHasDeletedIsMadeAnew) {
    QAccessibleTableInterface* table = Board()->tableInterface();
    for (int round = 0; round < 3; ++round) {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(table->cellAt(2, 3)));
        QAccessibleInterface* again = table->cellAt(2, 3);
        ASSERT_NE(again, nullptr);
        EXPECT_TRUE(again->isValid());
        EXPECT_EQ(NameOf(again), "白，第3列，第4欄");
        EXPECT_EQ(QAccessible::accessibleInterface(QAccessible::uniqueId(again)), again);
        EXPECT_EQ(Board()->child(2 * 6 + 3), again);
    }
}

// Qt's bridge uses the answer for a cell off the grid without a check (its
// extents, whether it is selected): the answer is a cell that is no cell.
TEST_F(Accessibility, OffTheGridTheTableAnswersACellThatIsNone) {
    for (const int n : {6, 8}) {
        if (n != 6) NewBoard(n);
        QAccessibleTableInterface* table = Board()->tableInterface();
        const std::pair<int, int> places[] = {
            {-1, -1}, {99, 99}, {n, 0}, {0, n}, {-1, 0}, {INT_MIN, INT_MAX}, {INT_MAX, INT_MIN}};
        for (const auto& [row, column] : places) {
            QAccessibleInterface* none = table->cellAt(row, column);
            ASSERT_NE(none, nullptr) << row << ", " << column;
            EXPECT_FALSE(none->isValid()) << row << ", " << column;
            ASSERT_NE(none->tableCellInterface(), nullptr);
            EXPECT_EQ(none->tableCellInterface()->columnExtent(), 0);
            EXPECT_EQ(none->tableCellInterface()->rowExtent(), 0);
            EXPECT_FALSE(none->tableCellInterface()->isSelected());
            EXPECT_TRUE(none->tableCellInterface()->rowHeaderCells().isEmpty());
            EXPECT_EQ(Board()->indexOfChild(none), -1) << row << ", " << column;
            EXPECT_EQ(none->actionInterface(), nullptr) << "nothing to press";
        }
        EXPECT_EQ(Board()->child(n * n), nullptr);
        EXPECT_EQ(Board()->child(-1), nullptr);
        // The strip beyond the grid (at 8, the picture's last four columns of
        // pixels) is no cell either.
        const QRect picture(Form1->Image1->mapToGlobal(QPoint(0, 0)), Form1->Image1->size());
        if (n == 8) {
            EXPECT_EQ(Board()->childAt(picture.right(), picture.top()), nullptr);
        }
        EXPECT_EQ(Board()->childAt(picture.left() - 1, picture.top()), nullptr);
        for (const int far : {INT_MIN, INT_MAX})
            EXPECT_EQ(Board()->childAt(far, far), nullptr) << far;
        EXPECT_EQ(TableAsText(), ExpectedFlow::OfNewBoard(n).Board());
    }
}

TEST_F(Accessibility, PressingACellPlaysAsAPressAtItsCentre) {
    for (const int depth : {0, 2}) {
        NewBoard(8);
        TypeInto(Form1->SpinEdit2, QString::number(depth));
        ExpectedFlow expected = ExpectedFlow::OfNewBoard(8);
        QWidget* focus = QApplication::focusWidget();
        // Three turns, each on the first cell the rules allow.
        for (int turn = 0; turn < 3; ++turn) {
            const GameState now = GameState::Now();
            const auto legal = LegalCells(expected.SideToPress());
            ASSERT_FALSE(legal.empty());
            const auto [x, y] = legal.front();
            ASSERT_TRUE(expected.PressCell(x, y, depth));
            PressByAction(x, y);
            EXPECT_EQ(GameState::Now(), now) << "the press waits for the event loop";
            QApplication::processEvents();
            EXPECT_EQ(BoardAsText(), expected.Board()) << "turn " << turn;
            EXPECT_EQ(TableAsText(), expected.Board());
            EXPECT_EQ(PictureAsText(), expected.Picture());
            EXPECT_EQ(Caption(), expected.Caption());
            EXPECT_EQ(Side(), expected.Box());
            EXPECT_EQ(QApplication::focusWidget(), focus) << "the focus stays where it was";
        }
    }
}

TEST_F(Accessibility, PressingACellWhereNoStoneMayGoShowsTheMessage) {
    struct {
        int x, y;
        const char* what;
    } cases[] = {{2, 2, "occupied"}, {1, 1, "empty, beside a stone"}, {5, 5, "empty corner"}};
    for (const auto& c : cases) {
        const GameState before = GameState::Now();
        MessageBoxCloser closer;
        PressByAction(c.x, c.y);
        QApplication::processEvents();
        EXPECT_EQ(closer.Count(), 1) << c.what;
        EXPECT_EQ(closer.Text(), flow::CannotPlace) << c.what;
        EXPECT_EQ(GameState::Now(), before) << c.what;
        EXPECT_EQ(Caption(), flow::Title) << c.what;
        EXPECT_EQ(Side(), "黑") << c.what;
    }
}

// A screen reader busy elsewhere when the box opens presents only the button
// that has the focus: the message labels that button, so it is still said.
TEST_F(Accessibility, TheMessageBoxsButtonIsLabelledByTheMessage) {
    MessageBoxCloser closer;
    QStringList labels;
    closer.BeforeClosing([&](QMessageBox* box) {
        QAbstractButton* ok = box->buttons().value(0);
        ASSERT_NE(ok, nullptr);
        for (const auto& [label, relation] : Describe(ok)->relations(QAccessible::Label))
            labels << label->text(QAccessible::Name);
    });
    PressByAction(2, 2);
    QApplication::processEvents();
    ASSERT_EQ(closer.Count(), 1);
    EXPECT_EQ(labels, QStringList{QString::fromStdString(flow::CannotPlace)});
}

QLineEdit* SideText() { return Form1->ComboBox1->lineEdit(); }

void Act(QWidget* control, const QString& action) {
    QAccessibleActionInterface* actions = Describe(control)->actionInterface();
    ASSERT_NE(actions, nullptr);
    actions->doAction(action);
}

// While the message box is open the mouse and the keys reach nothing else, and
// neither does anything through the bus: each call below would change the game
// or the window if it were taken.
TEST_F(Accessibility, NothingThroughTheBusReachesTheWindowWhileTheMessageBoxIsOpen) {
    using A = QAccessibleActionInterface;
    const struct {
        const char* what;
        std::function<void()> call;
    } calls[] = {
        {"a legal cell's Press", [] { PressByAction(4, 2); }},
        {"an occupied cell's Press", [] { PressByAction(2, 2); }},
        {"the new-board button's Press", [] { Act(Form1->Button1, A::pressAction()); }},
        {"PASS's Press", [] { Act(Form1->Button3, A::pressAction()); }},
        {"the check box's Toggle", [] { Act(Form1->CheckBox1, A::toggleAction()); }},
        {"a field's SetFocus", [] { Act(Form1->SpinEdit2, A::setFocusAction()); }},
        {"a field's value",
         [] { Describe(Form1->SpinEdit1)->valueInterface()->setCurrentValue(9); }},
        {"a field's text",
         [] { Describe(Form1->SpinEdit2)->editableTextInterface()->replaceText(0, 1, "5"); }},
        {"the inner text box's text",
         [] { Describe(EditorOf(Form1->SpinEdit1))->editableTextInterface()->insertText(0, "1"); }},
        {"a field's cursor",
         [] { Describe(Form1->SpinEdit1)->textInterface()->setCursorPosition(0); }},
        // The side box's text is the colour of the next press.
        {"the side box's text",
         [] { Describe(SideText())->editableTextInterface()->replaceText(0, 1, "白"); }},
        {"the side box's text, inserted",
         [] { Describe(SideText())->editableTextInterface()->insertText(0, "白"); }},
        {"the side box's text, deleted",
         [] { Describe(SideText())->editableTextInterface()->deleteText(0, 1); }},
        {"the side box's value",
         [] { Describe(Form1->ComboBox1)->setText(QAccessible::Value, "白"); }},
        {"the side box's text box's value",
         [] { Describe(SideText())->setText(QAccessible::Value, "白"); }},
        {"the side box's cursor",
         [] { Describe(SideText())->textInterface()->setCursorPosition(0); }},
        {"the side box's selection",
         [] { Describe(SideText())->textInterface()->setSelection(0, 0, 1); }},
        {"the side box's ShowMenu", [] { Act(Form1->ComboBox1, A::showMenuAction()); }},
        {"the side box's Press", [] { Act(Form1->ComboBox1, A::pressAction()); }},
        {"the side box's SetFocus", [] { Act(Form1->ComboBox1, A::setFocusAction()); }},
        {"the host field's text",
         [] { Describe(Form1->Edit1)->editableTextInterface()->insertText(0, "10.0.0.1"); }},
        {"the host field's text, replaced",
         [] { Describe(Form1->Edit1)->editableTextInterface()->replaceText(0, 0, "x"); }},
        {"the host field's value",
         [] { Describe(Form1->Edit1)->setText(QAccessible::Value, "x"); }},
        {"the host field's SetFocus", [] { Act(Form1->Edit1, A::setFocusAction()); }},
    };
    const ExpectedFlow expected = ExpectedFlow::OfNewBoard(6);
    QWidget* focus = QApplication::focusWidget();
    const int cursor = EditorOf(Form1->SpinEdit1)->cursorPosition();
    const int sideCursor = SideText()->cursorPosition();
    for (const auto& c : calls) {
        MessageBoxCloser closer;
        int boxesOpen = 0;
        bool listOpened = false;
        closer.BeforeClosing([&](QMessageBox*) {
            c.call();
            QApplication::processEvents();  // whatever the call queued arrives with the box open
            for (QWidget* window : QApplication::topLevelWidgets())
                if (qobject_cast<QMessageBox*>(window) && window->isVisible()) ++boxesOpen;
            listOpened = Form1->ComboBox1->view()->isVisible();
        });
        PressByAction(1, 1);  // refused: the box opens
        QApplication::processEvents();
        ASSERT_EQ(closer.Count(), 1) << c.what;
        EXPECT_EQ(boxesOpen, 1) << c.what << ": a box on the box";
        QApplication::processEvents();
        EXPECT_EQ(closer.Count(), 1) << c.what;
        EXPECT_EQ(BoardAsText(), expected.Board()) << c.what;
        EXPECT_EQ(Caption(), expected.Caption()) << c.what;
        EXPECT_EQ(Side(), expected.Box()) << c.what;
        EXPECT_EQ(BoardSize, 6) << c.what;
        EXPECT_EQ(Form1->SpinEdit1->Text(), "6") << c.what;
        EXPECT_EQ(Form1->SpinEdit2->Text(), "0") << c.what;
        EXPECT_FALSE(Form1->CheckBox1->Checked()) << c.what;
        EXPECT_EQ(QApplication::focusWidget(), focus) << c.what;
        EXPECT_EQ(EditorOf(Form1->SpinEdit1)->cursorPosition(), cursor) << c.what;
        EXPECT_FALSE(listOpened) << c.what << ": the side box's list opened";
        EXPECT_EQ(SideText()->cursorPosition(), sideCursor) << c.what;
        EXPECT_FALSE(SideText()->hasSelectedText()) << c.what;
        EXPECT_EQ(Form1->Edit1->Text(), "") << c.what;
        // What got through is undone, so that each call meets the same window.
        Form1->ComboBox1->hidePopup();
        Form1->ComboBox1->SetText(expected.Box());
        SideText()->setCursorPosition(sideCursor);
        Form1->Edit1->SetText("");
        if (focus) focus->setFocus();
    }
    // Once the box is closed, the same press plays.
    ExpectedFlow after = expected;
    ASSERT_TRUE(after.PressCell(4, 2, 0));
    PressByAction(4, 2);
    QApplication::processEvents();
    EXPECT_EQ(BoardAsText(), after.Board());
    EXPECT_EQ(Caption(), after.Caption());
}

// The side box reads as a combo box whose name and value are its text, with
// its list of sides and its text box (named by the box's label) as children;
// the host field as a text named by its label. Written through the bus, each takes the text
// as typed; a row off the list or an offset off the text is nothing.
TEST_F(Accessibility, TheSideBoxAndTheHostFieldReadAndTakeTextAsTyped) {
    QAccessibleInterface* box = Describe(Form1->ComboBox1);
    ASSERT_EQ(box->role(), QAccessible::ComboBox);
    EXPECT_EQ(NameOf(box), "黑") << "named by its text; its label is by the relation";
    EXPECT_EQ(box->text(QAccessible::Value).toStdString(), "黑");
    ASSERT_EQ(box->childCount(), 2);
    QAccessibleInterface* list = box->child(0);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->role(), QAccessible::List);
    ASSERT_EQ(list->childCount(), 2);
    EXPECT_EQ(NameOf(list->child(0)), "黑");
    EXPECT_EQ(NameOf(list->child(1)), "白");
    EXPECT_EQ(list->indexOfChild(list->child(1)), 1);
    EXPECT_EQ(list->child(0)->parent(), list);
    for (const int row : {-1, 2, 99, INT_MAX, INT_MIN}) EXPECT_EQ(list->child(row), nullptr) << row;
    QAccessibleInterface* text = box->child(1);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->object(), SideText());
    EXPECT_EQ(text->role(), QAccessible::EditableText);
    EXPECT_EQ(NameOf(text), "走方");
    EXPECT_EQ(box->indexOfChild(text), 1);
    EXPECT_EQ(box->child(2), nullptr);
    EXPECT_EQ(box->child(-1), nullptr);

    // Written through the bus, the side box's text is the colour of the next
    // press, as typed text would be.
    text->editableTextInterface()->replaceText(0, 1, "白");
    EXPECT_EQ(Side(), "白");
    EXPECT_EQ(box->text(QAccessible::Value).toStdString(), "白");
    EXPECT_EQ(NameOf(box), "白");
    EXPECT_EQ(text->textInterface()->text(-5, 99).toStdString(), "白");
    ExpectedFlow expected = ExpectedFlow::OfNewBoard(6);
    expected.SetBox("白");
    const auto legal = LegalCells(expected.SideToPress());
    ASSERT_FALSE(legal.empty());
    ASSERT_TRUE(expected.PressCell(legal.front().first, legal.front().second, 0));
    PressByAction(legal.front().first, legal.front().second);
    QApplication::processEvents();
    EXPECT_EQ(BoardAsText(), expected.Board());
    EXPECT_EQ(Side(), expected.Box());

    // The list opens and closes as a press on the box's arrow does.
    for (const bool shown : {true, false}) {
        Act(Form1->ComboBox1, QAccessibleActionInterface::showMenuAction());
        QApplication::processEvents();
        EXPECT_EQ(Form1->ComboBox1->view()->isVisible(), shown);
    }

    QAccessibleInterface* host = Describe(Form1->Edit1);
    EXPECT_EQ(host->role(), QAccessible::EditableText);
    EXPECT_EQ(NameOf(host), "對方主機IP");
    host->editableTextInterface()->insertText(0, "10.0.0.1");
    host->editableTextInterface()->insertText(99, "!");  // beyond the end: at the end
    EXPECT_EQ(Form1->Edit1->Text(), "10.0.0.1!");
    EXPECT_EQ(host->text(QAccessible::Value).toStdString(), "10.0.0.1!");
    QAccessibleTextInterface* read = host->textInterface();
    int start = 0, end = 0;
    for (const int offset : {-3, 10, 99, INT_MAX, INT_MIN}) {
        EXPECT_TRUE(read->textAtOffset(offset, QAccessible::WordBoundary, &start, &end).isEmpty())
            << offset;
        EXPECT_EQ(read->characterRect(offset), QRect()) << offset;
    }
}

// A button pressed through the bus takes the focus first, as under the mouse,
// so a number field left out of range corrects itself before the click: the
// new board is never of a size the rules do not have.
TEST_F(Accessibility, AButtonPressedThroughTheBusTakesTheFocusAsTheMouseDoes) {
    const struct {
        const char* typed;
        const char* shown;
        int size;
    } cases[] = {{"99", "20", 20}, {"3", "4", 4}, {"-5", "4", 4}, {"9", "9", 9}, {"+7", "+7", 7}};
    for (const auto& c : cases) {
        TypeInto(Form1->SpinEdit1, c.typed);
        Act(Form1->Button1, QAccessibleActionInterface::pressAction());
        QApplication::processEvents();
        EXPECT_EQ(Form1->SpinEdit1->Text(), c.shown) << c.typed;
        EXPECT_EQ(BoardAsText(), ExpectedFlow::OfNewBoard(c.size).Board()) << c.typed;
        EXPECT_EQ(QApplication::focusWidget(), Form1->Button1) << c.typed;
    }
}

// Two presses queued back to back: the first opens the box, and the second,
// which arrives while the box is open, must not play beneath it.
TEST_F(Accessibility, APressThatArrivesWhileTheBoxIsOpenIsRefused) {
    const ExpectedFlow expected = ExpectedFlow::OfNewBoard(6);
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{4, 2}, {2, 2}}) {
        MessageBoxCloser closer;
        PressByAction(1, 1);
        PressByAction(x, y);
        QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_EQ(closer.Count(), 1) << x << ", " << y;
        EXPECT_EQ(BoardAsText(), expected.Board()) << x << ", " << y;
        EXPECT_EQ(Caption(), expected.Caption()) << x << ", " << y;
        EXPECT_EQ(Side(), expected.Box()) << x << ", " << y;
    }
}

TEST_F(Accessibility, EveryFieldIsNamedByItsLabel) {
    struct {
        TLabel* label;
        QWidget* field;
    } pairs[] = {{Form1->Label1, Form1->SpinEdit1},
                 {Form1->Label2, Form1->ComboBox1},
                 {Form1->Label3, Form1->SpinEdit2},
                 {Form1->Label4, Form1->Edit1}};
    for (const auto& pair : pairs) {
        QAccessibleInterface* label = Describe(pair.label);
        QAccessibleInterface* field = Describe(pair.field);
        // Each relation says what the other object is to this one.
        const auto labelledBy = field->relations(QAccessible::Label);
        ASSERT_EQ(labelledBy.size(), 1) << pair.label->Caption();
        EXPECT_EQ(labelledBy.front().first->object(), pair.label) << pair.label->Caption();
        const auto labelFor = label->relations(QAccessible::Labelled);
        ASSERT_EQ(labelFor.size(), 1) << pair.label->Caption();
        EXPECT_EQ(labelFor.front().first->object(), pair.field) << pair.label->Caption();
    }
    EXPECT_EQ(NameOf(Describe(Form1->SpinEdit1)), "遊戲格數");
    EXPECT_EQ(NameOf(Describe(Form1->SpinEdit2)), "思考層數");
    EXPECT_EQ(Describe(Form1->SpinEdit1)->role(), QAccessible::SpinBox);
    // The text field inside, where the keyboard focus lands, says the same.
    EXPECT_EQ(NameOf(Describe(EditorOf(Form1->SpinEdit2))), "思考層數");
}

// A piece of a line of a screen reader's flat review: what it reads and where.
struct Piece {
    QString text;
    QRect place;
};

// Where a text shows: the box around its characters, as the bus gives a range's extents.
QRect PlaceOfText(QAccessibleTextInterface* text) {
    QRect place;
    for (int i = 0; i < text->characterCount(); ++i) place |= text->characterRect(i);
    return place;
}

// Two pieces on one line, as Orca's flat review judges it: they overlap, and
// their middles lie within 5 pixels.
bool OnOneLine(const QRect& a, const QRect& b) {
    if (std::max(a.top(), b.top()) > std::min(a.bottom(), b.bottom())) return false;
    return std::abs((a.top() + a.height() / 2.0) - (b.top() + b.height() / 2.0)) <= 5;
}

// The lines of Orca's flat review (43 to 48) of the labels, the spin fields and
// the board: a label reads its name where it is, a spin field its text where
// the text shows (Qt tells the bus of no single line, so Orca takes the text's
// place), a cell its name. The pieces go by their tops, level ones in the order
// the window lists them; each joins the line of the piece before it when the
// two are on one line; a line reads from the left.
std::vector<QStringList> ReviewedLines() {
    std::vector<Piece> pieces;
    QAccessibleInterface* window = Describe(Form1);
    for (int i = 0; i < window->childCount(); ++i) {
        QAccessibleInterface* control = window->child(i);
        if (control->role() == QAccessible::StaticText)
            pieces.push_back({control->text(QAccessible::Name), control->rect()});
        if (QAccessibleTextInterface* text = control->textInterface();
            text && control->role() == QAccessible::SpinBox)
            pieces.push_back({text->text(0, text->characterCount()), PlaceOfText(text)});
        if (control->role() == QAccessible::Table)
            for (int c = 0; c < control->childCount(); ++c)
                pieces.push_back(
                    {control->child(c)->text(QAccessible::Name), control->child(c)->rect()});
    }
    std::stable_sort(pieces.begin(), pieces.end(),
                     [](const Piece& a, const Piece& b) { return a.place.top() < b.place.top(); });
    std::vector<std::vector<Piece>> lines;
    for (const Piece& piece : pieces) {
        if (!lines.empty() && OnOneLine(lines.back().back().place, piece.place))
            lines.back().push_back(piece);
        else
            lines.push_back({piece});
    }
    std::vector<QStringList> read;
    for (auto& line : lines) {
        std::stable_sort(line.begin(), line.end(), [](const Piece& a, const Piece& b) {
            return a.place.left() < b.place.left();
        });
        QStringList texts;
        for (const Piece& piece : line) texts << piece.text;
        read.push_back(texts);
    }
    return read;
}

// The size field's label, the field and the board's first row have one top;
// the row never comes between the label and the value. Not on 19 x 19: there
// the sixth row's top lies between the depth label's and its value's, 3 pixels
// below the one and 2 above the other, and the value joins the row's line.
TEST_F(Accessibility, InFlatReviewEachSpinFieldsValueFollowsItsLabel) {
    for (const int n : {6, 4, 8, 12, 18, 20}) {
        if (n != 6) NewBoard(n);
        const std::vector<QStringList> lines = ReviewedLines();
        for (const auto& field : {std::pair{QString("遊戲格數"), QString::number(n)},
                                  {QString("思考層數"), QString("0")}}) {
            // Named, not bound: Clang 14 lets no lambda take a structured binding.
            const QString& label = field.first;
            const QString& value = field.second;
            const auto line = std::find_if(lines.begin(), lines.end(),
                                           [&](const QStringList& l) { return l.contains(label); });
            ASSERT_NE(line, lines.end()) << n << " " << label.toStdString();
            const qsizetype at = line->indexOf(label);
            EXPECT_EQ(line->mid(at, 2).join(" ").toStdString(), (label + " " + value).toStdString())
                << n << " x " << n << ", the line: " << line->join(" | ").toStdString();
        }
    }
}

// The window's children run as a reader meets them, by their tops and then
// from the left, each once, and each is found at the index it is listed at.
TEST_F(Accessibility, TheWindowListsItsControlsByTheirTopsThenFromTheLeft) {
    QAccessibleInterface* window = Describe(Form1);
    QList<QObject*> listed;
    QRect previous;
    for (int i = 0; i < window->childCount(); ++i) {
        QAccessibleInterface* control = window->child(i);
        ASSERT_NE(control, nullptr) << i;
        EXPECT_EQ(window->indexOfChild(control), i);
        if (!control->object()) continue;  // what the window says, before Qt 6.8
        const QRect place = control->rect();
        if (!listed.isEmpty()) {
            EXPECT_TRUE(place.top() > previous.top() ||
                        (place.top() == previous.top() && place.left() >= previous.left()))
                << NameOf(control) << " after " << previous.left() << ", " << previous.top();
        }
        previous = place;
        listed << control->object();
    }
    QList<QObject*> controls;
    for (QWidget* control : Form1->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!control->isWindow()) controls << control;
    std::sort(listed.begin(), listed.end());
    std::sort(controls.begin(), controls.end());
    EXPECT_EQ(listed, controls);
    EXPECT_EQ(window->child(window->childCount()), nullptr);
    EXPECT_EQ(window->child(-1), nullptr);
    EXPECT_EQ(window->indexOfChild(nullptr), -1);
}

TEST_F(Accessibility, ASpinFieldsValueIsItsReadingAndIsSetAsIfTyped) {
    struct {
        TSpinEdit* field;
        double value;
        const char* text;
        int reads;
        int beeps;
    } cases[] = {
        {Form1->SpinEdit1, 8, "8", 8, 0},    {Form1->SpinEdit1, 20, "20", 20, 0},
        {Form1->SpinEdit2, 99, "99", 99, 0},  // as typed; leaving the field corrects it
        {Form1->SpinEdit2, -5, "-5", -5, 0}, {Form1->SpinEdit2, 123, "12", 12, 0},
        {Form1->SpinEdit1, 3, "3", 3, 0},
    };
    for (const auto& c : cases) {
        QAccessibleValueInterface* value = Describe(c.field)->valueInterface();
        ASSERT_NE(value, nullptr);
        const int beeps = BeepCount();
        value->setCurrentValue(c.value);
        EXPECT_EQ(c.field->Text(), c.text) << c.value;
        EXPECT_EQ(value->currentValue().toInt(), c.reads) << c.value;
        EXPECT_EQ(BeepCount() - beeps, c.beeps) << c.value;
    }
    EXPECT_EQ(BoardSize, 6) << "setting a field starts no new board";
    QAccessibleValueInterface* size = Describe(Form1->SpinEdit1)->valueInterface();
    EXPECT_EQ(size->minimumValue().toInt(), 4);
    EXPECT_EQ(size->maximumValue().toInt(), 20);
    EXPECT_EQ(size->minimumStepSize().toInt(), 1);
    // A text that is no number reads as the least value, as the field does.
    EditorOf(Form1->SpinEdit1)->setText("+");
    EXPECT_EQ(size->currentValue().toInt(), 4);
}

// A value that is no whole number a field's text could hold is refused with
// one beep, as a key the field does not take, and the text stays.
TEST_F(Accessibility, ASpinFieldRefusesAValueThatIsNoWholeNumber) {
    const double refused[] = {std::nan(""), INFINITY, -INFINITY,    1e300,        -1e300,
                              2.5,          -0.5,     2147483648.0, -2147483649.0};
    for (TSpinEdit* field : {Form1->SpinEdit1, Form1->SpinEdit2}) {
        const std::string before = field->Text();
        for (const double value : refused) {
            const int beeps = BeepCount();
            Describe(field)->valueInterface()->setCurrentValue(value);
            EXPECT_EQ(field->Text(), before) << value;
            EXPECT_EQ(BeepCount() - beeps, 1) << value;
        }
        Describe(field)->valueInterface()->setCurrentValue(7.0);
        EXPECT_EQ(field->Text(), "7") << "a whole number is typed";
    }
    EXPECT_EQ(BoardSize, 6);
}

TEST_F(Accessibility, TextWrittenIntoASpinFieldPassesItsTypingFilter) {
    struct {
        const char* before;
        int start, end;
        QString text;
        const char* after;
        int beeps;
    } cases[] = {
        // A refused character leaves even the selection it would have replaced.
        {"6", 0, 1, "中", "6", 1},
        {"6", 1, 1, "中", "6", 1},
        {"6", 0, 1, QString::fromUtf8("９"), "6", 1},
        {"6", 1, 1, "8", "68", 0},
        {"6", 0, 0, "1", "16", 0},
        {"16", 0, 2, "9x", "9", 1},
        {"6", 1, 1, "42", "64", 0},
        {"16", 0, 1, "", "6", 0},
    };
    for (QWidget* target : {static_cast<QWidget*>(Form1->SpinEdit1),
                            static_cast<QWidget*>(EditorOf(Form1->SpinEdit1))}) {
        QAccessibleEditableTextInterface* edit = Describe(target)->editableTextInterface();
        ASSERT_NE(edit, nullptr);
        for (const auto& c : cases) {
            EditorOf(Form1->SpinEdit1)->setText(c.before);
            const int beeps = BeepCount();
            edit->replaceText(c.start, c.end, c.text);
            EXPECT_EQ(Form1->SpinEdit1->Text(), c.after)
                << c.before << " + " << c.text.toStdString();
            EXPECT_EQ(BeepCount() - beeps, c.beeps) << c.before << " + " << c.text.toStdString();
        }
    }
    QAccessibleTextInterface* text = Describe(Form1->SpinEdit1)->textInterface();
    EditorOf(Form1->SpinEdit1)->setText("12");
    EXPECT_EQ(text->characterCount(), 2);
    EXPECT_EQ(text->text(0, 2), "12");
}

// A number is read by its characters or as a whole, and no offset, inside the
// text or outside, leaves the reader waiting.
TEST_F(Accessibility, ASpinFieldsTextIsReadByCharactersOrAsAWhole) {
    using B = QAccessible::TextBoundaryType;
    const struct {
        const char* shown;
        int offset;
        B type;
        const char *at, *before, *after;
    } cases[] = {
        {"12", 0, QAccessible::CharBoundary, "1", "", "2"},
        {"12", 1, QAccessible::CharBoundary, "2", "1", ""},
        {"12", 2, QAccessible::CharBoundary, "", "2", ""},
        {"12", 1, QAccessible::WordBoundary, "12", "", ""},
        {"12", 2, QAccessible::WordBoundary, "12", "", ""},
        {"-7", 1, QAccessible::SentenceBoundary, "-7", "", ""},
        {"+", 1, QAccessible::WordBoundary, "+", "", ""},
        {"12", 3, QAccessible::WordBoundary, "", "", ""},
        {"12", -5, QAccessible::CharBoundary, "", "", ""},
        {"12", INT_MAX, QAccessible::LineBoundary, "", "", ""},
        {"12", INT_MAX, QAccessible::CharBoundary, "", "", ""},
        {"", 0, QAccessible::WordBoundary, "", "", ""},
    };
    for (const auto& c : cases) {
        EditorOf(Form1->SpinEdit2)->setText(c.shown);
        QAccessibleTextInterface* text = Describe(EditorOf(Form1->SpinEdit2))->textInterface();
        int start = 0, end = 0;
        EXPECT_EQ(text->textAtOffset(c.offset, c.type, &start, &end).toStdString(), c.at)
            << c.shown << " at " << c.offset;
        EXPECT_EQ(text->textBeforeOffset(c.offset, c.type, &start, &end).toStdString(), c.before)
            << c.shown << " before " << c.offset;
        EXPECT_EQ(text->textAfterOffset(c.offset, c.type, &start, &end).toStdString(), c.after)
            << c.shown << " after " << c.offset;
    }
}

// Each character's box is where the line edit lays it out: the line edit's own
// hit test puts its left edge before the character and its right edge after.
TEST_F(Accessibility, ACharacterOfASpinFieldHasItsBoxOnTheScreen) {
    QLineEdit* editor = EditorOf(Form1->SpinEdit2);
    for (const char* typed : {"12", "-7", "40"}) {
        editor->setText(typed);
        for (QWidget* target :
             {static_cast<QWidget*>(Form1->SpinEdit2), static_cast<QWidget*>(editor)}) {
            QAccessibleTextInterface* text = Describe(target)->textInterface();
            QRect previous;
            for (int i = 0; i < 2; ++i) {
                const QRect box = text->characterRect(i);
                ASSERT_FALSE(box.isEmpty()) << typed << " " << i;
                const QRect local(editor->mapFromGlobal(box.topLeft()), box.size());
                EXPECT_TRUE(editor->rect().contains(local)) << typed << " " << i;
                EXPECT_EQ(box.width(), editor->fontMetrics().horizontalAdvance(QChar(typed[i])));
                EXPECT_EQ(editor->cursorPositionAt(local.center() - QPoint(box.width() / 3, 0)), i)
                    << typed << " " << i;
                EXPECT_EQ(editor->cursorPositionAt(local.center() + QPoint(box.width() / 3, 0)),
                          i + 1)
                    << typed << " " << i;
                EXPECT_EQ(text->offsetAtPoint(box.topLeft() + QPoint(1, box.height() / 2)), i);
                if (i > 0) {
                    EXPECT_EQ(box.left(), previous.right() + 1) << typed;
                }
                previous = box;
            }
            EXPECT_TRUE(text->characterRect(2).isEmpty()) << "past the text";
            EXPECT_TRUE(text->characterRect(-1).isEmpty());
            // A point off every screen is no place in the text.
            for (const QPoint far :
                 {QPoint(INT_MIN, INT_MIN), QPoint(INT_MAX, INT_MAX), QPoint(INT_MIN, INT_MAX)})
                EXPECT_EQ(text->offsetAtPoint(far), -1) << far.x() << ", " << far.y();
        }
    }
}

}  // namespace
