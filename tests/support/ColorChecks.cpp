#include "ColorChecks.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <algorithm>
#include <cmath>
#include <map>

#include "BoardText.h"
#include "WindowFixture.h"

namespace {

double Luminance(QRgb rgb) {
    const auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) +
           0.0722 * channel(qBlue(rgb));
}

struct TextArea {
    const char* name;
    QWidget* control;
    // Where the control's text stands, clear of frames, arrows and boxes.
    int left, top, right, bottom;  // insets from the control's edges
};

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

double Contrast(QRgb a, QRgb b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

double Legibility(const QImage& shot, const QRect& area) {
    std::map<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) ++counts[shot.pixel(x, y) & 0xFFFFFF];
    const QRgb behind = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) {
                            return a.second < b.second;
                        })->first;
    double best = 1;
    for (const auto& [colour, count] : counts) best = std::max(best, Contrast(colour, behind));
    return best;
}

void ExpectLegible(double minimum, const std::string& when) {
    const QImage shot = Form1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (const TextArea& text : TextAreas()) {
        const QRect shown =
            text.control->geometry().adjusted(text.left, text.top, -text.right, -text.bottom);
        EXPECT_GE(Legibility(shot, shown), minimum) << text.name << ", " << when;
    }
}

GameView SeenGame() {
    return {Form1->Caption(),         Form1->ComboBox1->Text(),   Form1->SpinEdit1->Text(),
            Form1->SpinEdit2->Text(), Form1->Edit1->Text(),       BoardAsText(),
            PictureAsText(),          QApplication::focusWidget()};
}
