// What the storm checks after every event: the window as the event's
// expectation says, and the report of a fault.
#include "Storm.h"

namespace storm {
namespace {

const std::set<std::string> WindowCaptions{"黑白棋", "黑下", "白下", "黑勝", "白勝", "平手"};

// The window took back the keyboard, and some control has its focus.
void CheckKeyboard(std::ostream& faults) {
    if (!Form1->isActiveWindow()) faults << "the window did not get the keyboard back\n";
    if (!QApplication::focusWidget()) faults << "no control has the keyboard focus\n";
}

// The caption is one of the window's own and the one expected, and so is the
// side box where the test can know it.
void CheckCaptionAndBox(std::ostream& faults, const View& now, const Expectation& expect) {
    const std::string caption = now.flow.Caption(), side = now.flow.Box();
    const ExpectedFlow& want = expect.view.flow;
    if (!WindowCaptions.count(caption))
        faults << "caption \"" << caption << "\" is not the window's own\n";
    if (caption != want.Caption())
        faults << "caption \"" << caption << "\", expected \"" << want.Caption() << "\"\n";
    if (expect.sideKnown && side != want.Box())
        faults << "side box \"" << side << "\", expected \"" << want.Box() << "\"\n";
}

// The game state holds a board of a size in range, cells of the three codes
// alone, and is the rules' replay.
void CheckGame(std::ostream& faults, const ExpectedFlow& want) {
    if (BoardSize < 4 || BoardSize > 20) faults << "BoardSize " << BoardSize << "\n";
    if (CellCount != BoardSize * BoardSize) faults << "CellCount " << CellCount << "\n";
    for (int x = 0; x < BoardSize; ++x)
        for (int y = 0; y < BoardSize; ++y)
            if (Board[x][y] != Black && Board[x][y] != White && Board[x][y] != Empty)
                faults << "cell (" << x << "," << y << ") holds code " << int(Board[x][y]) << "\n";
    if (BoardSize != want.Game().size)
        faults << "BoardSize " << BoardSize << ", expected " << want.Game().size << "\n";
    if (!(GameState::Now() == want.Game()))
        faults << "the game is not the rules' replay; expected\n" << want.Board();
}

// A number field reads as expected, or as one of the texts allowed, holds
// two characters at most, and without the focus shows no number out of range.
void CheckNumberField(std::ostream& faults, const char* name, const std::string& got,
                      const std::string& wanted, const std::vector<std::string>& allowed,
                      QWidget* editor, int min) {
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
    if (QApplication::focusWidget() != editor && value && (*value < min || *value > 20))
        faults << name << " field shows \"" << got << "\" without the focus\n";
}

void CheckFields(std::ostream& faults, const View& now, const Expectation& expect) {
    const View& want = expect.view;
    if (expect.hostKnown && now.hostText != want.hostText)
        faults << "host field \"" << now.hostText << "\", expected \"" << want.hostText << "\"\n";
    CheckNumberField(faults, "size", now.sizeText, want.sizeText, expect.sizeTexts,
                     EditorOf(Form1->SpinEdit1), 4);
    CheckNumberField(faults, "depth", now.depthText, want.depthText, expect.depthTexts,
                     EditorOf(Form1->SpinEdit2), 0);
}

// As many message boxes as expected, each the refused press's, and as many beeps.
void CheckBoxesAndBeeps(std::ostream& faults, const Expectation& expect,
                        const MessageBoxCloser& closer, int beeps) {
    if (closer.Count() != expect.boxes)
        faults << closer.Count() << " message boxes, expected " << expect.boxes << "\n";
    if (closer.Count() > 0 && closer.Text() != flow::CannotPlace)
        faults << "message box \"" << closer.Text() << "\"\n";
    if (expect.beeps && beeps != *expect.beeps)
        faults << beeps << " beeps, expected " << *expect.beeps << "\n";
}

// The picture's cells are of the size its fixed size gives, and show the
// stones of the board as last painted.
void CheckPicture(std::ostream& faults, const ExpectedFlow& want) {
    if (CellWidth != place::CellWidth(BoardSize) || CellHeight != place::CellHeight(BoardSize))
        faults << "cell geometry " << CellWidth << "x" << CellHeight << "\n";
    else if (const std::string shown = PictureAsText(); shown != want.Picture())
        faults << "the picture shows\n" << shown;
}

}  // namespace

// Lets the window take back the keyboard after a message box, as the event
// loop would before the next thing a person does.
void Storm::Settle() {
    QApplication::processEvents();
    for (int i = 0; i < 50 && !Form1->isActiveWindow(); ++i) QTest::qWait(2);
}

std::string Storm::Check(const Expectation& expect, const MessageBoxCloser& closer, int beeps) {
    std::ostringstream faults;
    const View now = ReadWindow();
    CheckKeyboard(faults);
    CheckCaptionAndBox(faults, now, expect);
    CheckGame(faults, expect.view.flow);
    CheckFields(faults, now, expect);
    CheckBoxesAndBeeps(faults, expect, closer, beeps);
    CheckPicture(faults, expect.view.flow);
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

}  // namespace storm
