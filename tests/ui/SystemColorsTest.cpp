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

#include "ColorChecks.h"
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
        QApplication::setPalette(QPalette());  // Qt's own again
        QGuiApplication::styleHints()->setCursorFlashTime(flashTime_);
    }

    const int flashTime_ = QGuiApplication::styleHints()->cursorFlashTime();

    // The desktop's colours now: the window's body is the button face.
    static void ExpectBodyIsButtonFace(const QPalette& desktop, const std::string& when) {
        for (const auto group : {QPalette::Active, QPalette::Inactive})
            EXPECT_EQ(Form1->palette().color(group, QPalette::Window).name(),
                      desktop.color(group, QPalette::Button).name())
                << when;
    }
};

TEST_F(SystemColors, FollowEveryLiveSwitchOfTheDesktopsPalette) {
    const GameView before = SeenGame();
    const QPalette start = QApplication::palette();
    ExpectLegible(4.5, "at start");
    const QRgb startFace = Form1->palette().color(QPalette::Window).rgb();
    // Light to dark and back, as a person switches them, and on to others.
    for (const Scheme* scheme : {&Dark, &Light, &Dark, &HighContrast, &Grey}) {
        QApplication::setPalette(PaletteOf(*scheme));
        QApplication::processEvents();
        ExpectBodyIsButtonFace(PaletteOf(*scheme), scheme->name);
        ExpectLegible(4.5, std::string("after a switch to ") + scheme->name);
        EXPECT_TRUE(SeenGame() == before) << "the game changed with a switch to " << scheme->name;
    }
    QApplication::setPalette(start);
    QApplication::processEvents();
    EXPECT_EQ(Form1->palette().color(QPalette::Window).rgb(), startFace);
    ExpectLegible(4.5, "back at the start's palette");
    EXPECT_TRUE(SeenGame() == before);
}

// A desktop may give one kind of control a palette of its own, as KDE's does;
// that change reaches those controls alone, not their window.
TEST_F(SystemColors, FollowAPaletteOfTheButtonsAlone) {
    const GameView before = SeenGame();
    QApplication::setPalette(PaletteOf(Dark), "QPushButton");
    QApplication::processEvents();
    EXPECT_EQ(Form1->Button1->palette().color(QPalette::ButtonText).name(),
              QColor(Dark.text).name());
    ExpectLegible(4.5, "with dark buttons on a light window");
    EXPECT_TRUE(SeenGame() == before);
}

// A desktop's settings tool may hand every widget the palette by hand, after
// telling it of the theme's change, as qt6ct does with each of its updates,
// whether its colours changed or not (a new font, say): the window takes its
// system colours back, and shows under a palette what it showed before.
TEST_F(SystemColors, TakeBackWhatADesktopSetsOnEveryWidget) {
    QGuiApplication::styleHints()->setCursorFlashTime(0);  // the field's cursor keeps still
    QApplication::setPalette(PaletteOf(Light));
    QApplication::processEvents();
    const GameView before = SeenGame();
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
        ExpectLegible(4.5, std::string("with every widget handed ") + scheme->name);
        EXPECT_TRUE(SeenGame() == before) << "the game changed with " << scheme->name;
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
