// GNOME's Style through the desktop's settings portal, as tests/ui's
// fake_portal plays it: the window dark or light as the portal says, at start
// and live, high contrast when asked; Qt's own palette where it already
// matches, or where no portal answers.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <string>

#include "ColorChecks.h"
#include "DesktopStyle.h"
#include "Legibility.h"
#include "WindowFixture.h"

namespace {

bool Dark(const QPalette& palette) { return palette.color(QPalette::Window).lightness() < 128; }

bool WindowIsDark() { return Dark(Form1->palette()); }

// The texts of a palette against what is behind them.
double LeastContrast(const QPalette& palette) {
    double least = 21;
    const std::pair<QPalette::ColorRole, QPalette::ColorRole> pairs[] = {
        {QPalette::WindowText, QPalette::Window},
        {QPalette::WindowText, QPalette::Button},
        {QPalette::ButtonText, QPalette::Button},
        {QPalette::Text, QPalette::Base},
        {QPalette::HighlightedText, QPalette::Highlight},
        {QPalette::ToolTipText, QPalette::ToolTipBase}};
    for (const auto& [text, behind] : pairs)
        least = std::min(
            least, legibility::Contrast(palette.color(text).rgb(), palette.color(behind).rgb()));
    return least;
}

const QPalette QtLight = QPalette(QColor(0xEFEFEF));
const QPalette QtDark = QPalette(QColor(0x353535));

struct Case {
    const char* name;
    DesktopAppearance appearance;
    const QPalette* qt;
    enum { QtsOwn, DarkSet, LightSet } expected;
    double contrast;  // the least a text has in the palette given
};

// Qt's own palette stands wherever it already gives what the desktop asks.
TEST(PaletteForTheDesktop, IsQtsOwnWhereItMatchesAndAMatchingSetElsewhere) {
    using A = DesktopAppearance;
    const Case cases[] = {
        {"no preference, light", {A::NoPreference, 0}, &QtLight, Case::QtsOwn, 0},
        {"no preference, dark", {A::NoPreference, 0}, &QtDark, Case::QtsOwn, 0},
        {"dark asked, Qt light", {A::PreferDark, 0}, &QtLight, Case::DarkSet, 4.5},
        {"dark asked, Qt dark already", {A::PreferDark, 0}, &QtDark, Case::QtsOwn, 0},
        {"light asked, Qt dark", {A::PreferLight, 0}, &QtDark, Case::LightSet, 4.5},
        {"light asked, Qt light already", {A::PreferLight, 0}, &QtLight, Case::QtsOwn, 0},
        {"high contrast", {A::NoPreference, 1}, &QtLight, Case::LightSet, 7},
        {"high contrast, Qt dark", {A::NoPreference, 1}, &QtDark, Case::DarkSet, 7},
        {"high contrast, dark asked", {A::PreferDark, 1}, &QtLight, Case::DarkSet, 7},
        {"high contrast, light asked", {A::PreferLight, 1}, &QtDark, Case::LightSet, 7},
        {"a scheme this program does not know", {7, 0}, &QtLight, Case::QtsOwn, 0},
    };
    for (const Case& c : cases) {
        const std::optional<QPalette> palette = PaletteFor(c.appearance, *c.qt);
        if (c.expected == Case::QtsOwn) {
            EXPECT_FALSE(palette) << c.name;
            continue;
        }
        ASSERT_TRUE(palette) << c.name;
        EXPECT_EQ(Dark(*palette), c.expected == Case::DarkSet) << c.name;
        EXPECT_GE(LeastContrast(*palette), c.contrast) << c.name;
    }
}

// The portal's answer arrives after the window is made.
void AwaitFollowed(bool dark) {
    for (int i = 0; i < 200 && WindowIsDark() != dark; ++i) QTest::qWait(10);
}

class PortalStyle : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        TypeInto(Form1->Edit1, "10.0.0.1");
        PressCell(4, 2);
    }

    // As the desktop's settings change it: the portal says so with SettingChanged.
    static void Change(const char* key, uint value) {
        DesktopStyle* style = qApp->findChild<DesktopStyle*>();
        ASSERT_TRUE(style);
        QSignalSpy followed(style, &DesktopStyle::Followed);
        QDBusMessage change = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.portal.Desktop"), QStringLiteral("/control"),
            QStringLiteral("reversi.test.PortalControl"), QStringLiteral("Change"));
        change << QString::fromLatin1(key) << value;
        const QDBusMessage answer = QDBusConnection::sessionBus().call(change);
        ASSERT_NE(answer.type(), QDBusMessage::ErrorMessage) << answer.errorMessage().toStdString();
        ASSERT_TRUE(followed.wait(5000)) << "no change followed " << key << " " << value;
        QApplication::processEvents();
    }
};

// Under a portal that says nothing at first.
TEST_F(PortalStyle, FollowsGnomesStyleLive) {
    const GameView before = SeenGame();
    const QPalette qt = QApplication::palette();
    ASSERT_FALSE(WindowIsDark());

    Change("color-scheme", DesktopAppearance::PreferDark);
    EXPECT_TRUE(WindowIsDark());
    EXPECT_EQ(Form1->palette().color(QPalette::Window),
              QApplication::palette().color(QPalette::Button));
    ExpectLegible(4.5, "dark");

    Change("color-scheme", DesktopAppearance::NoPreference);
    EXPECT_FALSE(WindowIsDark());
    EXPECT_TRUE(QApplication::palette() == qt) << "Qt's own palette is not back";
    ExpectLegible(4.5, "back to no preference");

    Change("color-scheme", DesktopAppearance::PreferLight);
    EXPECT_TRUE(QApplication::palette() == qt) << "Qt's light palette was replaced";

    Change("contrast", 1);
    ExpectLegible(7, "high contrast");
    Change("color-scheme", DesktopAppearance::PreferDark);
    EXPECT_TRUE(WindowIsDark());
    ExpectLegible(7, "high contrast, dark");
    Change("contrast", 0);
    ExpectLegible(4.5, "dark again");
    EXPECT_TRUE(SeenGame() == before) << "the game changed with the desktop's style";
}

// Under a portal that says dark before the game starts, new or old.
TEST_F(PortalStyle, IsDarkFromTheStartWhenTheDesktopIs) {
    AwaitFollowed(true);
    EXPECT_TRUE(WindowIsDark());
    ExpectLegible(4.5, "dark from the start");
    EXPECT_EQ(qApp->findChild<DesktopStyle*>()->Appearance().ColorScheme,
              DesktopAppearance::PreferDark);
}

// With no portal on the bus the window is as Qt gives it, and nothing waits.
TEST_F(PortalStyle, LeavesQtsPaletteWithNoPortal) {
    QTest::qWait(200);
    EXPECT_FALSE(WindowIsDark());
    EXPECT_TRUE(QApplication::palette() == QApplication::style()->standardPalette());
    ExpectLegible(4.5, "no portal");
}

}  // namespace
