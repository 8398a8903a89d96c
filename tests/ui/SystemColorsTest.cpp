// The window's system colours while the desktop's change under a running game:
// every text stays legible as the window shows it, and the game stays as it was.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QStyle>
#include <QStyleHints>
#include <QTest>
#include <string>
#include <vector>

#include "Board.h"
#include "BoardText.h"
#include "Legibility.h"
#include "WindowFixture.h"

namespace {

// A desktop's colour scheme, as a palette with its own button face.
struct Scheme {
    const char* name;
    QRgb window, button, base, text;
};

const Scheme Dark{"dark, buttons apart from the body", 0x202326, 0x292C30, 0x141618, 0xFCFCFC};
const Scheme Light{"light, buttons apart from the body", 0xEFF0F1, 0xFCFCFC, 0xFFFFFF, 0x232629};
const Scheme HighContrast{"high contrast", 0x000000, 0x000000, 0x000000, 0xFFFFFF};
const Scheme Grey{"grey", 0xD6D2D0, 0xDDDDDD, 0xFFFFFF, 0x000000};

QPalette PaletteOf(const Scheme& scheme) {
    QPalette palette(QColor(scheme.button), QColor(scheme.window));
    for (const auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        palette.setColor(role, QColor(scheme.text));
    palette.setColor(QPalette::Base, QColor(scheme.base));
    palette.setColor(QPalette::Window, QColor(scheme.window));
    palette.setColor(QPalette::Button, QColor(scheme.button));
    return palette;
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

// What a switch of colours must leave as it was.
struct Game {
    std::string caption, side, size, depth, host, board, picture;
    QWidget* focus;
    bool operator==(const Game&) const = default;
};

class SystemColors : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // Every field shows a text, the host field too, and the game is under way.
        TypeInto(Form1->Edit1, "10.0.0.1");
        PressCell(4, 2);
    }

    void TearDown() override {
        WindowTest::TearDown();
        QApplication::setPalette(QApplication::style()->standardPalette());
        QGuiApplication::styleHints()->setCursorFlashTime(flashTime_);
    }

    const int flashTime_ = QGuiApplication::styleHints()->cursorFlashTime();

    static Game Now() {
        return {Form1->Caption(),         Form1->ComboBox1->Text(),   Form1->SpinEdit1->Text(),
                Form1->SpinEdit2->Text(), Form1->Edit1->Text(),       BoardAsText(),
                PictureAsText(),          QApplication::focusWidget()};
    }

    // Every text of the window as it shows now, legible by WCAG's AA.
    static void ExpectLegible(const std::string& when) {
        const QImage shot = Form1->grab().toImage().convertToFormat(QImage::Format_RGB32);
        for (const TextArea& text : TextAreas()) {
            const QRect shown =
                text.control->geometry().adjusted(text.left, text.top, -text.right, -text.bottom);
            EXPECT_GE(legibility::Measured(shot, shown).contrast, legibility::Least)
                << text.name << ", " << when;
        }
    }

    // The desktop's colours now: the window's body is the button face.
    static void ExpectBodyIsButtonFace(const QPalette& desktop, const std::string& when) {
        for (const auto group : {QPalette::Active, QPalette::Inactive})
            EXPECT_EQ(Form1->palette().color(group, QPalette::Window).name(),
                      desktop.color(group, QPalette::Button).name())
                << when;
    }
};

TEST_F(SystemColors, FollowEveryLiveSwitchOfTheDesktopsPalette) {
    const Game before = Now();
    const QPalette start = QApplication::palette();
    ExpectLegible("at start");
    const QRgb startFace = Form1->palette().color(QPalette::Window).rgb();
    // Light to dark and back, as a person switches them, and on to others.
    for (const Scheme* scheme : {&Dark, &Light, &Dark, &HighContrast, &Grey}) {
        QApplication::setPalette(PaletteOf(*scheme));
        QApplication::processEvents();
        ExpectBodyIsButtonFace(PaletteOf(*scheme), scheme->name);
        ExpectLegible(std::string("after a switch to ") + scheme->name);
        EXPECT_TRUE(Now() == before) << "the game changed with a switch to " << scheme->name;
    }
    QApplication::setPalette(start);
    QApplication::processEvents();
    EXPECT_EQ(Form1->palette().color(QPalette::Window).rgb(), startFace);
    ExpectLegible("back at the start's palette");
    EXPECT_TRUE(Now() == before);
}

// A desktop may give one kind of control a palette of its own, as KDE's does;
// that change reaches those controls alone, not their window.
TEST_F(SystemColors, FollowAPaletteOfTheButtonsAlone) {
    const Game before = Now();
    QApplication::setPalette(PaletteOf(Dark), "QPushButton");
    QApplication::processEvents();
    EXPECT_EQ(Form1->Button1->palette().color(QPalette::ButtonText).name(),
              QColor(Dark.text).name());
    ExpectLegible("with dark buttons on a light window");
    EXPECT_TRUE(Now() == before);
}

// A desktop's settings tool may hand every widget the palette by hand, after
// telling it of the theme's change, as qt6ct does with each of its updates,
// whether its colours changed or not (a new font, say): the window takes its
// system colours back, and shows under a palette what it showed before.
TEST_F(SystemColors, TakeBackWhatADesktopSetsOnEveryWidget) {
    QGuiApplication::styleHints()->setCursorFlashTime(0);  // the field's cursor keeps still
    QApplication::setPalette(PaletteOf(Light));
    QApplication::processEvents();
    const Game before = Now();
    const QImage light = Form1->grab().toImage();
    for (const Scheme* scheme : {&Dark, &Dark, &Light}) {
        const QPalette desktop = PaletteOf(*scheme);
        QApplication::setPalette(desktop);
        for (QWidget* widget : QApplication::allWidgets()) {
            QEvent changed(QEvent::ThemeChange);
            QApplication::sendEvent(widget, &changed);
            widget->setPalette(desktop);
        }
        QApplication::processEvents();
        ExpectBodyIsButtonFace(desktop, std::string("with every widget handed ") + scheme->name);
        ExpectLegible(std::string("with every widget handed ") + scheme->name);
        EXPECT_TRUE(Now() == before) << "the game changed with " << scheme->name;
    }
    EXPECT_TRUE(Form1->grab().toImage() == light)
        << "the window shows the light palette otherwise than before the dark one";
}

// The board picture's own colours are the game's, whatever the desktop's.
TEST_F(SystemColors, LeaveTheBoardPictureAsDrawn) {
    const std::optional<std::string> before = ShownOtherThanBitmap();
    ASSERT_FALSE(before) << *before;
    QApplication::setPalette(PaletteOf(Dark));
    QApplication::processEvents();
    const std::optional<std::string> after = ShownOtherThanBitmap();
    EXPECT_FALSE(after) << *after;
    EXPECT_EQ(Form1->Image1->Canvas()->Pixel(0, 0), clBlue);
}

}  // namespace
