#pragma once

// The storm's parts, shared by its files: the window as the test sees it,
// what one event must leave behind, an event with its expectation, and the
// storm itself. StormEvents.cpp makes the events and works out what each must
// do, StormChecks.cpp compares the window with that after each, and
// StormTest.cpp runs them.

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

namespace storm {

using flow::PictureHeight;
using flow::PictureWidth;

inline bool IsOutcome(const std::string& caption) {
    return caption == "黑勝" || caption == "白勝" || caption == "平手";
}

inline int EnvNumber(const char* name, int fallback) {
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

inline View ReadWindow() {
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
inline int Press(View& view, int px, int py) {
    return view.flow.Press(px, py, field::Read(view.depthText, 0)) ? 0 : 1;
}

// The pass button took the focus first, so the field has corrected its text.
inline void Pass(View& view) { view.flow.Pass(field::Read(view.depthText, 0)); }

inline void StartNewBoard(View& view) { view.flow.NewBoard(field::Read(view.sizeText, 4)); }

// A text as the report quotes it, a line end as "⏎".
std::string Quoted(const QString& text);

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

}  // namespace storm
