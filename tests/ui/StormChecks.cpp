// What the storm checks after every event: the window as the event's
// expectation says, and the report of a fault.
#include "Storm.h"

namespace storm {
namespace {

const std::set<std::string> WindowCaptions{"黑白棋", "黑下", "白下", "黑勝", "白勝", "平手"};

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

}  // namespace storm
