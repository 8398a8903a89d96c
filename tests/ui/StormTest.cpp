// A storm of seeded random events in the real window: presses anywhere on the
// picture with every button, double clicks, passes, new boards, typing and
// pasting into every field, Tab and arrow keys, held arrow buttons and presses
// on the controls that do nothing. Before each event the test works out, from
// what the window shows and by playing the rules core on a copy of the board,
// what the event must do; after it the window must show exactly that: the same
// board and picture, caption, side box, field texts, message boxes and beeps.
//
// STORM_EVENTS sets the events per seed. A failure names the seed and the
// event; so does a crash or a hang (an event running over STORM_HANG_SECONDS).
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Board.h"
#include "BoardDrawing.h"
#include "BoardText.h"
#include "ExpectedFlow.h"
#include "FieldModel.h"
#include "Moves.h"
#include "Outcome.h"
#include "PictureModel.h"
#include "ToolkitProbe.h"
#include "Watchdog.h"
#include "WindowFixture.h"

namespace {

using flow::PictureHeight;
using flow::PictureWidth;

const std::set<std::string> WindowCaptions{"黑白棋", "黑下", "白下", "黑勝", "白勝", "平手"};

bool IsOutcome(const std::string& caption) {
    return caption == "黑勝" || caption == "白勝" || caption == "平手";
}

int EnvNumber(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::atoi(text) : fallback;
}

// ---- The game as the test sees it -----------------------------------------

// Everything of the window that an event may change and the test checks: the
// game with its caption and side box, as the turn flow must leave them, and
// the texts of the fields.
struct View {
    ExpectedFlow flow;
    std::string sizeText;
    std::string depthText;
    std::string hostText;
};

View ReadWindow() {
    return {ExpectedFlow(GameState::Now(), Form1->Caption(), Form1->ComboBox1->Text()),
            Form1->SpinEdit1->Text(), Form1->SpinEdit2->Text(), Form1->Edit1->Text()};
}

// What one event must leave behind. A text that the test cannot know (the
// side box after an arrow key moved through its list, say) is not checked.
struct Expectation {
    explicit Expectation(View now) : view(std::move(now)) {}
    View view;
    bool sideKnown = true;
    bool hostKnown = true;
    std::vector<std::string> sizeTexts;   // any of these; empty: view.sizeText
    std::vector<std::string> depthTexts;  // any of these; empty: view.depthText
    int boxes = 0;
    std::optional<int> beeps = 0;
};

// A press on the picture; answers how many message boxes it shows. The depth
// is the field's text as typed: a press on the picture leaves the focus alone.
int Press(View& view, int px, int py) {
    return view.flow.Press(px, py, field::Read(view.depthText, 0)) ? 0 : 1;
}

// The pass button took the focus first, so the field has corrected its text.
void Pass(View& view) { view.flow.Pass(field::Read(view.depthText, 0)); }

void StartNewBoard(View& view) { view.flow.NewBoard(field::Read(view.sizeText, 4)); }

// ---- The storm ------------------------------------------------------------

std::string Quoted(const QString& text) {
    std::string out = "\"";
    for (const QChar c : text) out += c == u'\n' ? std::string("⏎") : QString(c).toStdString();
    return out + "\"";
}

// One thing a person does; what it must do is worked out just before it runs.
struct Event {
    std::string kind;  // for the tally of what the storm gave
    std::string what;
    Expectation expect;
    std::function<void()> act;
};
using EventPlan = std::function<Event()>;

struct Tally {
    int events = 0;
    int legalPresses = 0;
    int boxes = 0;
    int gamesDecided = 0;
    int newBoards = 0;
    int passes = 0;
    long long slowestMs = 0;
    std::string slowest;
    std::map<std::string, int> kinds;
};

class Storm : public WindowTest, public testing::WithParamInterface<unsigned> {
protected:
    void Run(int events);

private:
    unsigned Pick(unsigned n) { return static_cast<unsigned>(rng_() % n); }
    bool Chance(unsigned percent) { return Pick(100) < percent; }
    template <typename T>
    const T& OneOf(const std::vector<T>& items) {
        return items[Pick(static_cast<unsigned>(items.size()))];
    }

    std::vector<EventPlan> NextPlans();
    Event PressPicture();
    Event PressAt(int px, int py, bool doubleClick);
    Event PassByClick();
    Event NewBoardByClick();
    Event TypeIntoSpin(TSpinEdit* field, const std::vector<QString>& texts);
    Event PasteIntoSpin();
    Event TypeIntoSide();
    Event PasteIntoSide();
    Event TypeIntoHost();
    Event KeyToFocus();
    Event HoldArrow();
    Event PressInert();

    // The state the next event starts from, with the focus moved from before
    // to after: a number field that loses the focus corrects its text.
    Expectation Now(QWidget* after = nullptr);
    QWidget* Focus() const { return QApplication::focusWidget(); }

    void Settle();
    std::string Check(const Expectation& expect, const MessageBoxCloser& closer, int beeps);
    std::string Report(int index, const Event& event, const std::string& faults);

    std::mt19937 rng_;
    Tally tally_;
};

Expectation Storm::Now(QWidget* after) {
    Expectation expect(ReadWindow());
    QWidget* before = Focus();
    if (after && after != before) {
        if (before == EditorOf(Form1->SpinEdit1))
            expect.view.sizeText = field::Left(expect.view.sizeText, 4, 20);
        if (before == EditorOf(Form1->SpinEdit2))
            expect.view.depthText = field::Left(expect.view.depthText, 0, 20);
    }
    return expect;
}

// A point of the picture as the window system sees it.
QPoint InWindow(int px, int py) { return Form1->Image1->mapTo(Form1, QPoint(px, py)); }

// A mouse event straight to the picture, as the window system hands it on.
// QTest's own widget events take the point (0, 0) for "the middle of the
// widget", so they cannot press the picture's corner pixel.
void MouseOnPicture(QEvent::Type type, Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                    QPoint at) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
    QMouseEvent event(type, at, Form1->Image1->mapToGlobal(at), button, held, modifiers,
                      QPointingDevice::primaryPointingDevice());
    QSpontaneKeyEvent::setSpontaneous(&event);
    QApplication::instance()->notify(Form1->Image1, &event);
}

Event Storm::PressAt(int px, int py, bool doubleClick) {
    static const std::vector<std::pair<Qt::MouseButton, const char*>> buttons{
        {Qt::LeftButton, "left"},
        {Qt::LeftButton, "left"},
        {Qt::RightButton, "right"},
        {Qt::MiddleButton, "middle"}};
    static const std::vector<std::pair<Qt::KeyboardModifier, const char*>> modifierKeys{
        {Qt::ShiftModifier, "+Shift"},
        {Qt::ControlModifier, "+Ctrl"},
        {Qt::AltModifier, "+Alt"},
        {Qt::MetaModifier, "+Meta"}};
    // Plain names, not a structured binding: the event's lambda captures them.
    const auto& pick = OneOf(buttons);
    const Qt::MouseButton button = pick.first;
    const char* const buttonName = pick.second;
    Qt::KeyboardModifiers modifiers;
    std::string what = std::string(doubleClick ? "double click " : "press ") + buttonName;
    if (Chance(25))
        for (const auto& [key, name] : modifierKeys)
            if (Chance(40)) {
                modifiers |= key;
                what += name;
            }
    const bool throughWindow = !doubleClick && Chance(50);
    what += " at (" + std::to_string(px) + "," + std::to_string(py) + ")" +
            (throughWindow ? " through the window" : "");

    Expectation expect = Now();
    expect.boxes = Press(expect.view, px, py);
    if (doubleClick) expect.boxes += Press(expect.view, px, py);
    const bool legal = expect.boxes < (doubleClick ? 2 : 1);
    return {doubleClick     ? "double click"
            : throughWindow ? "press through the window"
                            : "press",
            what, expect, [=, this] {
                if (legal) ++tally_.legalPresses;
                const QPoint at(px, py);
                if (throughWindow) {
                    QTest::mouseClick(Form1->windowHandle(), button, modifiers, InWindow(px, py));
                    return;
                }
                MouseOnPicture(QEvent::MouseButtonPress, button, modifiers, at);
                MouseOnPicture(QEvent::MouseButtonRelease, button, modifiers, at);
                if (doubleClick) {
                    // The picture receives the second press of a double click as
                    // a double-click event. The event loop runs in between, as it
                    // would for a person.
                    Settle();
                    MouseOnPicture(QEvent::MouseButtonDblClick, button, modifiers, at);
                    MouseOnPicture(QEvent::MouseButtonRelease, button, modifiers, at);
                }
            }};
}

Event Storm::PressPicture() {
    const int n = BoardSize, cw = PictureWidth / n, ch = PictureHeight / n;
    const unsigned how = Pick(100);
    int px, py;
    if (how < 40) {
        // A legal cell of the side in the box, where there is one, so games
        // move on and end.
        const auto legal = LegalCells(flow::SideOfBox(Form1->ComboBox1->Text()));
        const auto [x, y] = legal.empty()
                                ? std::pair{static_cast<int>(Pick(n)), static_cast<int>(Pick(n))}
                                : OneOf(legal);
        px = x * cw + static_cast<int>(Pick(cw));
        py = y * ch + static_cast<int>(Pick(ch));
    } else if (how < 70) {
        // Any cell, or the strip beyond the grid.
        px = std::min(static_cast<int>(Pick(n + 1)) * cw + static_cast<int>(Pick(cw)),
                      PictureWidth - 1);
        py = std::min(static_cast<int>(Pick(n + 1)) * ch + static_cast<int>(Pick(ch)),
                      PictureHeight - 1);
    } else if (how < 85) {
        px = static_cast<int>(Pick(PictureWidth));
        py = static_cast<int>(Pick(PictureHeight));
    } else {
        // The edges: the picture's border, the grid lines and the pixels either
        // side of them, the first pixel of a strip.
        const int kx = static_cast<int>(Pick(n + 1)), ky = static_cast<int>(Pick(n + 1));
        const std::vector<int> xs{0,          PictureWidth - 1,
                                  cw * n - 1, std::min(cw * n, 419),
                                  kx * cw,    std::max(kx * cw - 1, 0)};
        const std::vector<int> ys{0,          PictureHeight - 1,
                                  ch * n - 1, std::min(ch * n, 479),
                                  ky * ch,    std::max(ky * ch - 1, 0)};
        px = std::min(OneOf(xs), PictureWidth - 1);
        py = std::min(OneOf(ys), PictureHeight - 1);
    }
    return PressAt(px, py, Chance(15));
}

Event Storm::PassByClick() {
    Expectation expect = Now(Form1->Button3);
    Pass(expect.view);
    return {"PASS", "click PASS", expect, [this] {
                ++tally_.passes;
                Click(Form1->Button3);
            }};
}

Event Storm::NewBoardByClick() {
    Expectation expect = Now(Form1->Button1);
    StartNewBoard(expect.view);
    return {"new board", "click 產生空白盤面", expect, [this] {
                ++tally_.newBoards;
                Click(Form1->Button1);
            }};
}

// Types text key by key, "\n" as Enter, into a number field after emptying it.
Event Storm::TypeIntoSpin(TSpinEdit* field, const std::vector<QString>& texts) {
    const bool isSize = field == Form1->SpinEdit1;
    const QString typed = OneOf(texts);
    Expectation expect = Now(EditorOf(field));
    QString kept;
    int dropped = 0;
    for (const QChar c : typed) {
        if (!field::Takes(c))
            ++dropped;
        else if (kept.size() < 2)
            kept += c;
    }
    (isSize ? expect.view.sizeText : expect.view.depthText) = kept.toStdString();
    expect.beeps = dropped;
    return {isSize ? "type size" : "type depth",
            "type " + Quoted(typed) + (isSize ? " into the size field" : " into the depth field"),
            expect, [this, field, typed] {
                QLineEdit* editor = EditorOf(field);
                TypeInto(field, "");
                const QStringList parts = typed.split(u'\n');
                for (qsizetype i = 0; i < parts.size(); ++i) {
                    if (i > 0) QTest::keyClick(editor, Qt::Key_Return);
                    TypeKeys(editor, parts[i]);
                }
            }};
}

const std::vector<QString> PasteTexts{"12345", "-99", "abc", "白色的", " 7x",  "+20", "0.5",
                                      "99",    "3",   "",    "黑",     "２０", "-",   "1e3"};

Event Storm::PasteIntoSpin() {
    TSpinEdit* field = Chance(50) ? Form1->SpinEdit1 : Form1->SpinEdit2;
    const bool isSize = field == Form1->SpinEdit1;
    const QString clip = OneOf(PasteTexts);
    Expectation expect = Now(EditorOf(field));
    // Pasting into the emptied field leaves the clipboard's first two characters.
    (isSize ? expect.view.sizeText : expect.view.depthText) = clip.left(2).toStdString();
    return {"paste number",
            "paste " + Quoted(clip) + (isSize ? " into the size field" : " into the depth field"),
            expect, [this, field, clip] {
                QGuiApplication::clipboard()->setText(clip);
                TypeInto(field, "");
                QTest::keyClick(EditorOf(field), Qt::Key_A, Qt::ControlModifier);
                QTest::keyClick(EditorOf(field), Qt::Key_V, Qt::ControlModifier);
            }};
}

const std::vector<QString> SideTexts{"黑",  "白",  "黑", "白", "",     "x",  "黑白",
                                     "白 ", " 白", "B",  "W",  "白色", "。", "白\n"};

Event Storm::TypeIntoSide() {
    const QString typed = OneOf(SideTexts);
    Expectation expect = Now(Form1->ComboBox1);
    // Every item is one character, so no typed text is a proper prefix of an
    // item, and the completion never changes what was typed.
    expect.view.flow.SetBox(QString(typed).remove(u'\n').toStdString());
    return {"type side", "type " + Quoted(typed) + " into the side box", expect, [this, typed] {
                TypeInto(Form1->ComboBox1, "");
                const QStringList parts = typed.split(u'\n');
                for (qsizetype i = 0; i < parts.size(); ++i) {
                    if (i > 0) QTest::keyClick(Form1->ComboBox1, Qt::Key_Return);
                    TypeKeys(Form1->ComboBox1, parts[i]);
                }
            }};
}

Event Storm::PasteIntoSide() {
    const QString clip = OneOf(std::vector<QString>{"白", "黑", "白白", "white", "  "});
    Expectation expect = Now(Form1->ComboBox1);
    expect.view.flow.SetBox(clip.toStdString());
    return {"paste side", "paste " + Quoted(clip) + " into the side box", expect, [this, clip] {
                QGuiApplication::clipboard()->setText(clip);
                TypeInto(Form1->ComboBox1, "");
                QTest::keyClick(Form1->ComboBox1, Qt::Key_V, Qt::ControlModifier);
            }};
}

Event Storm::TypeIntoHost() {
    const QString typed =
        OneOf(std::vector<QString>{"192.168.0.1", "localhost", "黑", "", "::1", "白下"});
    const bool paste = Chance(30);
    Expectation expect = Now(Form1->Edit1);
    expect.view.hostText = typed.toStdString();
    return {"host", (paste ? "paste " : "type ") + Quoted(typed) + " into the host field", expect,
            [this, typed, paste] {
                if (paste) {
                    QGuiApplication::clipboard()->setText(typed);
                    TypeInto(Form1->Edit1, "");
                    QTest::keyClick(Form1->Edit1, Qt::Key_V, Qt::ControlModifier);
                } else {
                    TypeInto(Form1->Edit1, typed);
                }
            }};
}

// The keys that click a focused push button.
bool Clicks(Qt::Key key) {
    return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
}

Event Storm::KeyToFocus() {
    // clang-format off
    static const std::vector<std::pair<Qt::Key, const char*>> keys{
        {Qt::Key_Tab, "Tab"},     {Qt::Key_Tab, "Tab"},     {Qt::Key_Backtab, "Shift+Tab"},
        {Qt::Key_Up, "Up"},       {Qt::Key_Down, "Down"},   {Qt::Key_Up, "Up"},
        {Qt::Key_Down, "Down"},   {Qt::Key_Left, "Left"},   {Qt::Key_Right, "Right"},
        {Qt::Key_Space, "Space"}, {Qt::Key_Space, "Space"}, {Qt::Key_Return, "Enter"},
        {Qt::Key_Enter, "keypad Enter"},                    {Qt::Key_Escape, "Esc"}};
    // clang-format on
    const auto& keyPick = OneOf(keys);  // not a binding: the lambda captures key
    const Qt::Key key = keyPick.first;
    const char* const keyName = keyPick.second;
    QWidget* focus = Focus();
    const bool tab = key == Qt::Key_Tab || key == Qt::Key_Backtab;
    // Tab always leaves the control: ten controls take the focus.
    Expectation expect = Now(tab ? Form1 : nullptr);
    View& view = expect.view;
    std::string where = focus ? focus->metaObject()->className() : "nothing";
    const bool onSize = focus == EditorOf(Form1->SpinEdit1);
    const bool onDepth = focus == EditorOf(Form1->SpinEdit2);
    const bool onSide = focus == Form1->ComboBox1 || focus == Form1->ComboBox1->lineEdit();
    if (onSize || onDepth) {
        where = onSize ? "the size field" : "the depth field";
        std::string& text = onSize ? view.sizeText : view.depthText;
        const int min = onSize ? 4 : 0;
        if (key == Qt::Key_Up || key == Qt::Key_Down)
            text = field::Stepped(text, min, 20, key == Qt::Key_Up ? 1 : -1);
        if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) expect.beeps = 1;
    } else if (onSide) {
        where = "the side box";
        // Up and Down walk the list from an item the test does not see, and
        // Space types into the box.
        if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Space)
            expect.sideKnown = false;
    } else if (focus == Form1->Edit1) {
        where = "the host field";
        if (key == Qt::Key_Space) expect.hostKnown = false;
    } else if (focus == Form1->Button1) {
        where = "產生空白盤面";
        if (Clicks(key)) StartNewBoard(view);
    } else if (focus == Form1->Button3) {
        where = "PASS";
        if (Clicks(key)) Pass(view);
    } else if (focus == Form1->Button2 || focus == Form1->Button4 || focus == Form1->Button5) {
        where = "a button without a handler";
    } else if (focus == Form1->CheckBox1) {
        where = "追蹤";
    }
    return {Clicks(key) && (focus == Form1->Button1 || focus == Form1->Button3)
                ? "Space or Enter on 產生空白盤面 or PASS"
                : "key",
            std::string("key ") + keyName + " on " + where, expect, [this, key] {
                // Without a focus (a fault the check reports) the window gets it.
                QWidget* target = Focus();
                QTest::keyClick(target ? target : Form1, key,
                                key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
            }};
}

Event Storm::HoldArrow() {
    TSpinEdit* field = Chance(50) ? Form1->SpinEdit1 : Form1->SpinEdit2;
    const bool isSize = field == Form1->SpinEdit1;
    const bool up = Chance(50);
    const bool left = Chance(90);
    // Short holds step once; long ones pass the repeat delay.
    const bool longHold = Chance(10);
    const int ms = longHold ? 450 + static_cast<int>(Pick(200)) : static_cast<int>(Pick(40));
    QToolButton* arrow = up ? UpButtonOf(field) : DownButtonOf(field);
    Expectation expect = left ? Now(EditorOf(field)) : Now();
    if (left) {
        const std::string& text = isSize ? expect.view.sizeText : expect.view.depthText;
        const int min = isSize ? 4 : 0;
        std::vector<std::string>& allowed = isSize ? expect.sizeTexts : expect.depthTexts;
        for (int steps = longHold ? 2 : 1; steps <= (longHold ? 30 : 1); ++steps)
            allowed.push_back(field::Stepped(text, min, 20, up ? steps : -steps));
    }
    const Qt::MouseButton button = left ? Qt::LeftButton : Qt::RightButton;
    return {longHold ? "long hold" : "hold",
            std::string("hold the ") + (up ? "up" : "down") + " arrow of the " +
                (isSize ? "size" : "depth") + " field with the " + (left ? "left" : "right") +
                " button for " + std::to_string(ms) + " ms",
            expect, [arrow, button, ms] {
                QTest::mousePress(arrow, button);
                QTest::qWait(ms);
                QTest::mouseRelease(arrow, button);
            }};
}

Event Storm::PressInert() {
    const std::vector<std::pair<QWidget*, const char*>> controls{
        {Form1->Button2, "讓電腦下子"},
        {Form1->Button4, "電腦對戰(Server)"},
        {Form1->Button5, "電腦對戰(Client)"},
        {Form1->CheckBox1, "追蹤"},
        {Form1->Label1, "遊戲格數"},
        {Form1->Label2, "走方"},
        {Form1->Label3, "思考層數"},
        {Form1->Label4, "對方主機IP"},
        {Form1, "the window beside the controls"}};
    const auto& controlPick = OneOf(controls);  // not a binding: the lambda captures control
    QWidget* const control = controlPick.first;
    const char* const name = controlPick.second;
    // Labels and the window's own face take no focus.
    const bool takesFocus = control->focusPolicy() & Qt::ClickFocus;
    Expectation expect = Now(takesFocus ? control : nullptr);
    return {"click inert", std::string("click ") + name, expect, [control] {
                if (control == Form1)
                    QTest::mouseClick(Form1->windowHandle(), Qt::LeftButton, {}, QPoint(700, 300));
                else
                    QTest::mouseClick(control, Qt::LeftButton);
            }};
}

const std::vector<QString> SizeTexts{
    "4",  "5", "6", "7", "8",  "9", "10", "11", "12", "13", "14", "15", "16", "17", "18",   "19",
    "20", "6", "8", "3", "99", "",  "-",  "+7", "07", "0",  "-5", "1.", "ab", "２", "二十", "1\n2"};

// Depths are mostly small; high ones stay rare on large boards, where each
// computer move then takes longest.
std::vector<QString> DepthTexts(int boardSize) {
    std::vector<QString> texts{"0",  "0", "0",  "1",  "1",  "2", "2",    "3",  "5",   "",
                               "-5", "-", "+2", "07", "1.", "a", "中文", "２", "1\n", "ab3"};
    const int high = boardSize <= 8 ? 4 : 1;
    for (int i = 0; i < high; ++i)
        for (const char* text : {"99", "20", "15"}) texts.emplace_back(text);
    return texts;
}

std::vector<EventPlan> Storm::NextPlans() {
    const unsigned roll = Pick(100);
    auto plan = [this](auto member) -> std::vector<EventPlan> {
        return {[this, member] { return (this->*member)(); }};
    };
    if (roll < 38) return plan(&Storm::PressPicture);
    if (roll < 44) return plan(&Storm::PassByClick);
    if (roll < 48) {
        // Choose a size, then start the board.
        return {[this] { return TypeIntoSpin(Form1->SpinEdit1, SizeTexts); },
                [this] { return NewBoardByClick(); }};
    }
    if (roll < 50) return plan(&Storm::NewBoardByClick);
    if (roll < 58)
        return {[this] { return TypeIntoSpin(Form1->SpinEdit2, DepthTexts(BoardSize)); }};
    if (roll < 61) return {[this] { return TypeIntoSpin(Form1->SpinEdit1, SizeTexts); }};
    if (roll < 64) return plan(&Storm::PasteIntoSpin);
    if (roll < 71) return plan(&Storm::TypeIntoSide);
    if (roll < 73) return plan(&Storm::PasteIntoSide);
    if (roll < 75) return plan(&Storm::TypeIntoHost);
    if (roll < 90) return plan(&Storm::KeyToFocus);
    if (roll < 92) return plan(&Storm::HoldArrow);
    return plan(&Storm::PressInert);
}

// Lets the window take back the keyboard after a message box, as the event
// loop would before the next thing a person does.
void Storm::Settle() {
    QApplication::processEvents();
    for (int i = 0; i < 50 && !Form1->isActiveWindow(); ++i) QTest::qWait(2);
}

std::string Storm::Check(const Expectation& expect, const MessageBoxCloser& closer, int beeps) {
    std::ostringstream faults;
    const View now = ReadWindow();
    const View& want = expect.view;
    const std::string caption = now.flow.Caption(), side = now.flow.Box();

    if (!Form1->isActiveWindow()) faults << "the window did not get the keyboard back\n";
    if (!Focus()) faults << "no control has the keyboard focus\n";
    if (!WindowCaptions.count(caption))
        faults << "caption \"" << caption << "\" is not the window's own\n";
    if (caption != want.flow.Caption())
        faults << "caption \"" << caption << "\", expected \"" << want.flow.Caption() << "\"\n";
    if (BoardSize < 4 || BoardSize > 20) faults << "BoardSize " << BoardSize << "\n";
    if (CellCount != BoardSize * BoardSize) faults << "CellCount " << CellCount << "\n";
    for (int x = 0; x < BoardSize; ++x)
        for (int y = 0; y < BoardSize; ++y)
            if (Board[x][y] != Black && Board[x][y] != White && Board[x][y] != Empty)
                faults << "cell (" << x << "," << y << ") holds code " << int(Board[x][y]) << "\n";
    if (BoardSize != want.flow.Game().size)
        faults << "BoardSize " << BoardSize << ", expected " << want.flow.Game().size << "\n";
    if (!(GameState::Now() == want.flow.Game()))
        faults << "the game is not the rules' replay; expected\n" << want.flow.Board();
    if (expect.sideKnown && side != want.flow.Box())
        faults << "side box \"" << side << "\", expected \"" << want.flow.Box() << "\"\n";
    if (expect.hostKnown && now.hostText != want.hostText)
        faults << "host field \"" << now.hostText << "\", expected \"" << want.hostText << "\"\n";

    auto checkField = [&](const char* name, const std::string& got, const std::string& wanted,
                          const std::vector<std::string>& allowed, QWidget* editor, int min) {
        const bool ok = allowed.empty()
                            ? got == wanted
                            : std::find(allowed.begin(), allowed.end(), got) != allowed.end();
        if (!ok)
            faults << name << " field \"" << got << "\", expected \""
                   << (allowed.empty() ? wanted : allowed.front()) << "\"\n";
        if (QString::fromStdString(got).size() > 2)
            faults << name << " field holds more than two characters\n";
        // A field without the focus has been corrected: it never shows a
        // number out of range.
        const std::optional<int> value = field::Convert(got);
        if (Focus() != editor && value && (*value < min || *value > 20))
            faults << name << " field shows \"" << got << "\" without the focus\n";
    };
    checkField("size", now.sizeText, want.sizeText, expect.sizeTexts, EditorOf(Form1->SpinEdit1),
               4);
    checkField("depth", now.depthText, want.depthText, expect.depthTexts,
               EditorOf(Form1->SpinEdit2), 0);

    if (closer.Count() != expect.boxes)
        faults << closer.Count() << " message boxes, expected " << expect.boxes << "\n";
    if (closer.Count() > 0 && closer.Text() != flow::CannotPlace)
        faults << "message box \"" << closer.Text() << "\"\n";
    if (expect.beeps && beeps != *expect.beeps)
        faults << beeps << " beeps, expected " << *expect.beeps << "\n";

    if (CellWidth != PictureWidth / BoardSize || CellHeight != PictureHeight / BoardSize)
        faults << "cell geometry " << CellWidth << "x" << CellHeight << "\n";
    else if (const std::string shown = PictureAsText(); shown != want.flow.Picture())
        faults << "the picture shows\n" << shown;
    return faults.str();
}

std::string Storm::Report(int index, const Event& event, const std::string& faults) {
    std::ostringstream out;
    out << "seed " << GetParam() << ", event " << index << ": " << event.what << "\n"
        << faults << "board now (BoardSize " << BoardSize << ", caption \"" << Form1->Caption()
        << "\", side box \"" << Form1->ComboBox1->Text() << "\"):\n"
        << BoardAsText() << "rerun: STORM_EVENTS=" << index + 1
        << " storm_tests --gtest_filter='*Storm*/" << GetParam() << "'";
    return out.str();
}

void Storm::Run(int events) {
    rng_.seed(GetParam());
    Watchdog watchdog("storm", EnvNumber("STORM_HANG_SECONDS", 60));
    QElapsedTimer clock;
    clock.start();
    static const MessageBoxCloser::Way ways[] = {
        MessageBoxCloser::ByEnter, MessageBoxCloser::ByEscape, MessageBoxCloser::ByOkButton};
    int index = 0;
    // The same fault in the same event is told once, and counted.
    std::map<std::string, int> faultCounts;
    while (index < events) {
        for (const EventPlan& plan : NextPlans()) {
            if (index >= events) break;
            const Event event = plan();
            const std::string captionBefore = Form1->Caption();
            const int beepsBefore = BeepCount();
            MessageBoxCloser closer(ways[Pick(3)]);
            watchdog.Begin("seed " + std::to_string(GetParam()) + ", event " +
                           std::to_string(index) + ": " + event.what);
            event.act();
            Settle();
            if (const long long ms = watchdog.End(); ms > tally_.slowestMs) {
                tally_.slowestMs = ms;
                tally_.slowest = event.what;
            }
            tally_.boxes += closer.Count();
            if (!IsOutcome(captionBefore) && IsOutcome(Form1->Caption())) ++tally_.gamesDecided;

            std::string faults = Check(event.expect, closer, BeepCount() - beepsBefore);
            // The whole picture and what the control shows now and then: at
            // every new board and every 25th event.
            if (faults.empty() && (index % 25 == 0 || Form1->Caption() == flow::Title))
                if (const auto wrong = picture::WrongPixel(BoardAsText(), BitmapPixels()))
                    faults = *wrong + "\n";
            if (faults.empty() && index % 100 == 0)
                if (const auto wrong = ShownOtherThanBitmap()) faults = *wrong + "\n";
            // Each event is judged from the state the window really showed
            // before it, so the storm goes on after a fault without blaming
            // later events for it, and one fault does not hide another.
            if (!faults.empty() && ++faultCounts[event.what + "\n" + faults] == 1) {
                ADD_FAILURE() << Report(index, event, faults);
                if (faultCounts.size() == 8) return;
            }
            ++index;
            ++tally_.events;
            ++tally_.kinds[event.kind];
        }
    }
    for (const auto& [fault, count] : faultCounts)
        if (count > 1)
            std::printf("storm: %d events more with the fault:\n%s", count - 1, fault.c_str());
    std::printf(
        "storm seed %u: %d events in %lld ms; %d legal presses, %d message boxes, %d games "
        "decided, %d passes, %d new boards; slowest event %lld ms: %s\n",
        GetParam(), tally_.events, static_cast<long long>(clock.elapsed()), tally_.legalPresses,
        tally_.boxes, tally_.gamesDecided, tally_.passes, tally_.newBoards, tally_.slowestMs,
        tally_.slowest.c_str());
    std::string kinds;
    for (const auto& [kind, count] : tally_.kinds)
        kinds += (kinds.empty() ? "" : ", ") + kind + " " + std::to_string(count);
    std::printf("storm seed %u events by kind: %s\n", GetParam(), kinds.c_str());
}

TEST_P(Storm, EveryEventLeavesTheWindowAsTheRulesSay) { Run(EnvNumber("STORM_EVENTS", 2000)); }

INSTANTIATE_TEST_SUITE_P(Seeds, Storm, testing::Values(1u, 2u, 3u),
                         [](const testing::TestParamInfo<unsigned>& seed) {
                             return std::to_string(seed.param);
                         });

}  // namespace
