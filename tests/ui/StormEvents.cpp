// The storm's events: what a person does, and what each must do, worked out
// just before it runs from what the window shows and the rules alone.
#include "Storm.h"

namespace storm {

// Makes the text safe to print on one report line: "1\n2" comes out as "1⏎2" between quotes, so an
// Enter among typed keys stays visible.
std::string Quoted(const QString& text) {
    std::string out = "\"";
    for (const QChar c : text) out += c == u'\n' ? std::string("⏎") : QString(c).toStdString();
    return out + "\"";
}

Expectation Storm::Now(QWidget* after) {
    Expectation expect(ReadWindow());
    QWidget* before = Focus();
    // With after null, or equal to the control that already has the focus, nothing is corrected: a
    // half-typed number must still stand as typed.
    if (after && after != before) {
        if (before == EditorOf(Form1->SpinEdit1))
            expect.view.sizeText = field::Left(expect.view.sizeText, 4, 20);
        // Both corrections land in the view before the caller applies its own event. Pass and
        // StartNewBoard depend on that order, because they read these texts as the depth and the
        // size.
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
    // Qt's list of held buttons includes the button of a press but no longer the one just let go,
    // so a release carries none.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
    QMouseEvent event(type, at, Form1->Image1->mapToGlobal(at), button, held, modifiers,
                      QPointingDevice::primaryPointingDevice());
    // Marks the event as coming from the window system and not from the program, the way QTest
    // marks the events it sends itself.
    QSpontaneKeyEvent::setSpontaneous(&event);
    // notify delivers the event before it returns, so an event on the stack is enough and its
    // handler has finished when the next one is sent.
    QApplication::instance()->notify(Form1->Image1, &event);
}

// Takes a point in picture pixels and plays it on the expected game first, once for a press and
// twice for a double click. Neither the button nor the modifier keys enter into the expectation:
// each combination must act like a plain left press.
Event Storm::PressAt(int px, int py, bool doubleClick) {
    // The left button is listed twice, so it gets half of the presses and the other two a quarter
    // each.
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
    // A quarter of the presses go through the modifier list, where each key is drawn on its own at
    // 40 percent. Several can be held together, and about 13 percent of these presses (0.6 to the
    // fourth) end up with none.
    Qt::KeyboardModifiers modifiers;
    std::string what = std::string(doubleClick ? "double click " : "press ") + buttonName;
    if (Chance(25))
        for (const auto& [key, name] : modifierKeys)
            if (Chance(40)) {
                modifiers |= key;
                what += name;
            }
    // Half of the single presses go in at the window, so that Qt has to find the picture under the
    // point. A double click goes straight to the picture, because its second press needs an event
    // type of its own.
    const bool throughWindow = !doubleClick && Chance(50);
    what += " at (" + std::to_string(px) + "," + std::to_string(py) + ")" +
            (throughWindow ? " through the window" : "");

    // No new focus is passed, since a press on the picture leaves it where it is. The second Press
    // works on the view as the first one left it, so the two calls must stay in this order.
    Expectation expect = Now();
    expect.boxes = Press(expect.view, px, py);
    if (doubleClick) expect.boxes += Press(expect.view, px, py);
    // Each refused press shows one box, so fewer boxes than presses means that at least one stone
    // was placed. A double click whose first press is accepted and whose second is refused gives 1
    // box, and 1 < 2 counts as legal.
    const bool legal = expect.boxes < (doubleClick ? 2 : 1);
    return {doubleClick     ? "double click"
            : throughWindow ? "press through the window"
                            : "press",
            what, expect, [=, this] {
                // Counted when the event runs, not when it is planned, and once per event even if
                // both presses of a double click are accepted.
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

// Picks the point in one of four ways: 40 percent a legal cell, 30 percent a cell or the strip
// past the grid, 15 percent any pixel, 15 percent an edge. Each way keeps the point inside the
// picture, from 0 to its width or height less one.
Event Storm::PressPicture() {
    const int n = BoardSize, cw = place::CellWidth(n), ch = place::CellHeight(n);
    const unsigned how = Pick(100);
    int px, py;
    if (how < 40) {
        // A legal cell of the side in the box, where there is one, so games
        // move on and end.
        const auto legal = LegalCells(flow::SideOfBox(Form1->ComboBox1->Text()));
        // A side without a legal cell gets a random one, so the press still happens and its
        // expectation comes from the flow like the others.
        const auto [x, y] = legal.empty()
                                ? std::pair{static_cast<int>(Pick(n)), static_cast<int>(Pick(n))}
                                : OneOf(legal);
        // Any pixel of the cell will do: with cells 30 pixels wide, x = 2 gives px from 60 to 89.
        px = x * cw + static_cast<int>(Pick(cw));
        py = y * ch + static_cast<int>(Pick(ch));
    } else if (how < 70) {
        // Any cell, or the strip beyond the grid.
        px = std::min(static_cast<int>(Pick(n + 1)) * cw + static_cast<int>(Pick(cw)),
                      PictureWidth - 1);
        // Pick(n + 1) can answer n, one row past the board: on a board of 8 the rows run from 0 to
        // 8. Where the strip is narrower than a cell, or absent, the point is cut back to the last
        // pixel.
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
                                  cw * n - 1, std::min(cw * n, PictureWidth - 1),
                                  kx * cw,    std::max(kx * cw - 1, 0)};
        const std::vector<int> ys{0,          PictureHeight - 1,
                                  ch * n - 1, std::min(ch * n, PictureHeight - 1),
                                  ky * ch,    std::max(ky * ch - 1, 0)};
        // kx may be n, and a grid that fills the whole picture then puts kx * cw at PictureWidth,
        // one pixel outside. The cut here covers that case.
        px = std::min(OneOf(xs), PictureWidth - 1);
        py = std::min(OneOf(ys), PictureHeight - 1);
    }
    return PressAt(px, py, Chance(15));
}

Event Storm::PassByClick() {
    // Now must come before Pass: the click takes the focus from a number field, and the pass reads
    // the depth that the field shows after its correction.
    Expectation expect = Now(Form1->Button3);
    Pass(expect.view);
    return {"PASS", "click PASS", expect, [this] {
                ++tally_.passes;
                Click(Form1->Button3);
            }};
}

Event Storm::NewBoardByClick() {
    // The same order as for PASS, here for the size: the board is made from the corrected text,
    // not from what was typed.
    Expectation expect = Now(Form1->Button1);
    StartNewBoard(expect.view);
    return {"new board", "click 產生空白盤面", expect, [this] {
                ++tally_.newBoards;
                Click(Form1->Button1);
            }};
}

// Types text key by key, "\n" as Enter, into a number field after emptying it.
Event Storm::TypeIntoSpin(TSpinEdit* field, const std::vector<QString>& texts) {
    // The parameter does not hide the namespace of the same name: a name in front of :: is looked
    // up among namespaces and types only, so field::Takes below still finds the function.
    const bool isSize = field == Form1->SpinEdit1;
    const QString typed = OneOf(texts);
    Expectation expect = Now(EditorOf(field));
    // Mirrors the two character limit of the field. A character that Takes accepts when two are
    // already kept is left out, and no beep is expected for it.
    QString kept;
    int dropped = 0;
    for (const QChar c : typed) {
        if (!field::Takes(c))
            ++dropped;
        else if (kept.size() < 2)
            kept += c;
    }
    (isSize ? expect.view.sizeText : expect.view.depthText) = kept.toStdString();
    // One beep for each refused character. An Enter counts here too, as the "\n" in the text, if
    // Takes refuses it.
    expect.beeps = dropped;
    return {isSize ? "type size" : "type depth",
            "type " + Quoted(typed) + (isSize ? " into the size field" : " into the depth field"),
            expect, [this, field, typed] {
                QLineEdit* editor = EditorOf(field);
                TypeInto(field, "");
                // Enter is pressed between the parts, not after each: "1\n2" becomes 1, Enter, 2,
                // while "1\n" splits into "1" and an empty part and so ends on Enter.
                const QStringList parts = typed.split(u'\n');
                for (qsizetype i = 0; i < parts.size(); ++i) {
                    if (i > 0) QTest::keyClick(editor, Qt::Key_Return);
                    TypeKeys(editor, parts[i]);
                }
            }};
}

// The expectation is the plain first two characters, whatever they are: "-99" leaves "-9", "abc"
// leaves "ab" and "" leaves the field empty. Unlike typing, a paste is not filtered through Takes,
// and no beep is expected.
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
                // The clipboard is filled as part of the event itself, so no other event can
                // change it between here and the paste.
                QGuiApplication::clipboard()->setText(clip);
                TypeInto(field, "");
                QTest::keyClick(EditorOf(field), Qt::Key_A, Qt::ControlModifier);
                QTest::keyClick(EditorOf(field), Qt::Key_V, Qt::ControlModifier);
            }};
}

// Five of the fourteen texts leave exactly 黑 or 白 in the box, counting "白\n", whose Enter adds
// nothing to the text. The others leave something else there, and the expected flow has to cope
// with it like the window.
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
    // OneOf answers a reference into the temporary list, which is gone at the end of this
    // statement. clip must therefore be a copy, never a reference.
    const QString clip = OneOf(std::vector<QString>{"白", "黑", "白白", "white", "  "});
    Expectation expect = Now(Form1->ComboBox1);
    // The box must keep the text exactly as pasted, so "  " stays two spaces.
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
    // Drawn while planning, so that the description names the way the text goes in. Both ways must
    // leave the same text.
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

// Sends one key to whichever control has the focus and works out the effect from that control. A
// key with no branch below, such as Esc or Left, must leave the game and the texts as they are.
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
    // For Tab, Form1 stands in for whatever control comes next: Now only asks whether the new
    // focus differs from the old one, so the real target need not be known.
    const bool tab = key == Qt::Key_Tab || key == Qt::Key_Backtab;
    // Tab always leaves the control: ten controls take the focus.
    Expectation expect = Now(tab ? Form1 : nullptr);
    // A reference, so what the branches below change reaches expect, which is copied into the
    // event at the end.
    View& view = expect.view;
    std::string where = focus ? focus->metaObject()->className() : "nothing";
    const bool onSize = focus == EditorOf(Form1->SpinEdit1);
    const bool onDepth = focus == EditorOf(Form1->SpinEdit2);
    const bool onSide = focus == Form1->ComboBox1 || focus == Form1->ComboBox1->lineEdit();
    if (onSize || onDepth) {
        where = onSize ? "the size field" : "the depth field";
        std::string& text = onSize ? view.sizeText : view.depthText;
        const int min = onSize ? 4 : 0;
        // Arrow keys leave the focus in place, so Stepped starts from the text as typed, not from
        // a corrected one. The size runs from 4 to 20, the depth from 0 to 20.
        if (key == Qt::Key_Up || key == Qt::Key_Down)
            text = field::Stepped(text, min, 20, key == Qt::Key_Up ? 1 : -1);
        // A number field refuses these keys with one beep each and keeps its text.
        if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) expect.beeps = 1;
    } else if (onSide) {
        where = "the side box";
        // Up and Down walk the list from an item the test does not see, and
        // Space types into the box.
        if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Space)
            expect.sideKnown = false;
    } else if (focus == Form1->Edit1) {
        where = "the host field";
        // The space goes in at the cursor or over a selection, and the view records neither, so
        // the resulting text is left unchecked.
        if (key == Qt::Key_Space) expect.hostKnown = false;
    } else if (focus == Form1->Button1) {
        where = "產生空白盤面";
        // The button already has the focus, so a number field left earlier has been corrected by
        // now and Now had nothing to change.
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
                // Qt tells the keypad's Enter from the main one by the key code and this modifier,
                // so both are sent.
                QTest::keyClick(target ? target : Form1, key,
                                key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
            }};
}

Event Storm::HoldArrow() {
    TSpinEdit* field = Chance(50) ? Form1->SpinEdit1 : Form1->SpinEdit2;
    const bool isSize = field == Form1->SpinEdit1;
    const bool up = Chance(50);
    // One hold in ten uses the right button. It must do nothing at all: the focus stays and no
    // other texts are allowed.
    const bool left = Chance(90);
    // Short holds step once; long ones pass the repeat delay.
    const bool longHold = Chance(10);
    // Short holds last 0 to 39 ms, long ones 450 to 649 ms.
    const int ms = longHold ? 450 + static_cast<int>(Pick(200)) : static_cast<int>(Pick(40));
    QToolButton* arrow = up ? UpButtonOf(field) : DownButtonOf(field);
    Expectation expect = left ? Now(EditorOf(field)) : Now();
    if (left) {
        // text refers into expect.view while the loop grows a separate list in expect, so the
        // reference stays valid.
        const std::string& text = isSize ? expect.view.sizeText : expect.view.depthText;
        const int min = isSize ? 4 : 0;
        std::vector<std::string>& allowed = isSize ? expect.sizeTexts : expect.depthTexts;
        // A short hold must give exactly one step. How often a long one repeats depends on timing,
        // so every result from 2 to 30 steps is allowed, and a long hold that steps only once is a
        // fault unless the limit gives the same text.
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
                // qWait keeps the event loop running, which lets the arrow's repeat timer fire
                // during the hold.
                QTest::qWait(ms);
                QTest::mouseRelease(arrow, button);
            }};
}

// Clicks something that must change nothing in the game. The one effect expected is that a number
// field losing the focus corrects its text.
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
    // The list ends with this call but the event runs later, so the lambda gets a copy of the
    // pointer.
    QWidget* const control = controlPick.first;
    const char* const name = controlPick.second;
    // Labels and the window's own face take no focus.
    const bool takesFocus = control->focusPolicy() & Qt::ClickFocus;
    // A control that takes no focus by click passes null, and a number field being edited keeps
    // its text uncorrected.
    Expectation expect = Now(takesFocus ? control : nullptr);
    // Without a point QTest clicks the middle of a widget, so the window gets a point of its own.
    // It has to stay clear of the controls if the layout changes.
    return {"click inert", std::string("click ") + name, expect, [control] {
                if (control == Form1)
                    QTest::mouseClick(Form1->windowHandle(), Qt::LeftButton, {}, QPoint(700, 300));
                else
                    QTest::mouseClick(control, Qt::LeftButton);
            }};
}

// Holds each size from 4 to 20 at least once, with 6 and 8 twice. The rest are numbers out of
// range and texts that are no plain number, to try the correction when the focus leaves.
const std::vector<QString> SizeTexts{
    "4",  "5", "6", "7", "8",  "9", "10", "11", "12", "13", "14", "15", "16", "17", "18",   "19",
    "20", "6", "8", "3", "99", "",  "-",  "+7", "07", "0",  "-5", "1.", "ab", "２", "二十", "1\n2"};

// Depths are mostly small; high ones stay rare on large boards, where each
// computer move then takes longest.
std::vector<QString> DepthTexts(int boardSize) {
    std::vector<QString> texts{"0",  "0", "0",  "1",  "1",  "2", "2",    "3",  "5",   "",
                               "-5", "-", "+2", "07", "1.", "a", "中文", "２", "1\n", "ab3"};
    // On boards up to 8 the high depths make up 12 of 32 texts, on larger ones 3 of 23.
    const int high = boardSize <= 8 ? 4 : 1;
    for (int i = 0; i < high; ++i)
        for (const char* text : {"99", "20", "15"}) texts.emplace_back(text);
    return texts;
}

// Answers plans, not finished events. Each plan must be called only after the event before it has
// run, because it reads the window at that moment: in the pair below, the new board's expectation
// needs the size that the first event typed.
std::vector<EventPlan> Storm::NextPlans() {
    // One roll decides, and the limits below add up: a branch's share is its limit less the one
    // before, such as 44 - 38 = 6 percent for PASS. Inserting a branch means moving the later
    // limits.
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
    // DepthTexts runs inside the plan, so it sees the board size of that moment. Its list lives
    // until TypeIntoSpin returns, which has copied the chosen text by then.
    if (roll < 58)
        return {[this] { return TypeIntoSpin(Form1->SpinEdit2, DepthTexts(BoardSize)); }};
    if (roll < 61) return {[this] { return TypeIntoSpin(Form1->SpinEdit1, SizeTexts); }};
    if (roll < 64) return plan(&Storm::PasteIntoSpin);
    if (roll < 71) return plan(&Storm::TypeIntoSide);
    if (roll < 73) return plan(&Storm::PasteIntoSide);
    if (roll < 75) return plan(&Storm::TypeIntoHost);
    if (roll < 90) return plan(&Storm::KeyToFocus);
    if (roll < 92) return plan(&Storm::HoldArrow);
    // Takes the remaining rolls, 92 to 99, so a plan comes back for every roll.
    return plan(&Storm::PressInert);
}

}  // namespace storm
