/*
 * Measures the contrast of the window's texts from a grab of Form1, and collects the game's
 * visible state for comparison before and after a colour change.
 */
#include "ColorChecks.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>

#include "BoardText.h"
#include "Legibility.h"
#include "WindowFixture.h"

namespace {

struct TextArea {
    const char* name;
    QWidget* control;
    // Where the control's text stands, clear of frames, arrows and boxes.
    int left, top, right, bottom;  // insets from the control's edges
};

// The 24 pixels off the right of the combo box and spin edits leave out their arrows, the 20 off
// the left of the check box its box.
std::vector<TextArea> TextAreas() {
    return {
        {"Label1", Form1->Label1, 0, 0, 0, 0},        {"Label2", Form1->Label2, 0, 0, 0, 0},
        {"Label3", Form1->Label3, 0, 0, 0, 0},        {"Label4", Form1->Label4, 0, 0, 0, 0},
        {"Button1", Form1->Button1, 6, 6, 6, 6},      {"Button2", Form1->Button2, 6, 6, 6, 6},
        {"Button3", Form1->Button3, 6, 6, 6, 6},      {"Button4", Form1->Button4, 6, 6, 6, 6},
        {"Button5", Form1->Button5, 6, 6, 6, 6},      {"ComboBox1", Form1->ComboBox1, 3, 3, 24, 3},
        {"SpinEdit1", Form1->SpinEdit1, 3, 3, 24, 3}, {"SpinEdit2", Form1->SpinEdit2, 3, 3, 24, 3},
        {"Edit1", Form1->Edit1, 3, 3, 3, 3},          {"CheckBox1", Form1->CheckBox1, 20, 0, 0, 0},
    };
}

}  // namespace

void ExpectLegible(double minimum, const std::string& when) {
    const QImage shot = Form1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (const TextArea& text : TextAreas()) {
        // geometry() is relative to the control's parent, so this rectangle fits the grab only for
        // direct children of Form1.
        const QRect shown =
            text.control->geometry().adjusted(text.left, text.top, -text.right, -text.bottom);
        EXPECT_GE(legibility::Measured(shot, shown).contrast, minimum) << text.name << ", " << when;
    }
}

// The values go in by position and must follow GameView's field order; two swapped strings would
// still compile. Focus is compared as a pointer, so the same widget must hold it.
GameView SeenGame() {
    return {Form1->Caption(),         Form1->ComboBox1->Text(),   Form1->SpinEdit1->Text(),
            Form1->SpinEdit2->Text(), Form1->Edit1->Text(),       BoardAsText(),
            PictureAsText(),          QApplication::focusWidget()};
}
