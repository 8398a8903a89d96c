#include "WindowSystem.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <clocale>
#include <string>
#include <vector>

#include <langinfo.h>

namespace {

struct Case {
    const char* chosen;
    const char* wayland;
    const char* x11;
    const char* desktop;
    bool decoration;
    const char* platform;  // "" leaves the choice to Qt
};

// clang-format off
const Case cases[] = {
    // GNOME on Wayland with its X server beside it.
    {"",        "wayland-0", ":0", "GNOME",        false, "xcb"},
    {"",        "wayland-0", ":0", "GNOME",        true,  ""},
    {"",        "wayland-0", ":0", "ubuntu:GNOME", false, "xcb"},
    {"",        "wayland-0", ":0", "gnome",        false, "xcb"},
    {"",        "wayland-0", ":0", "GNOME-Classic:GNOME", false, "xcb"},
    // The user's own choice stands, whatever it is.
    {"wayland", "wayland-0", ":0", "GNOME",        false, ""},
    {"xcb",     "wayland-0", ":0", "GNOME",        true,  ""},
    // No X server to go to: Wayland with Qt's own bar is all there is.
    {"",        "wayland-0", "",   "GNOME",        false, ""},
    // GNOME's X11 session.
    {"",        "",          ":0", "GNOME",        false, ""},
    // Other desktops, whose compositors may draw the frame themselves.
    {"",        "wayland-0", ":0", "KDE",          false, ""},
    {"",        "wayland-0", ":0", "",             false, ""},
    {"",        "wayland-0", ":0", "GNOMEISH",     false, ""},
};
// clang-format on

TEST(PlatformFor, FollowsTheSessionTable) {
    for (const Case& c : cases) {
        const DesktopSession session{c.chosen, c.wayland, c.x11, c.desktop, c.decoration};
        EXPECT_EQ(PlatformFor(session), QByteArray(c.platform))
            << "QT_QPA_PLATFORM=" << c.chosen << " WAYLAND_DISPLAY=" << c.wayland
            << " DISPLAY=" << c.x11 << " XDG_CURRENT_DESKTOP=" << c.desktop
            << (c.decoration ? " with" : " without") << " the Adwaita decoration";
    }
}

struct DecorationCase {
    const char* desktop;
    bool decoration;
    const char* chosen;  // QT_WAYLAND_DECORATION
    bool adwaita;
};

// clang-format off
const DecorationCase decorationCases[] = {
    {"GNOME",        true,  "",         true},
    {"ubuntu:GNOME", true,  "",         true},
    {"GNOME",        false, "",         false},
    {"GNOME",        true,  "bradient", false},
    {"KDE",          true,  "",         false},
    {"KDE",          true,  "adwaita",  true},
    {"KDE",          false, "adwaita",  false},
};
// clang-format on

TEST(TakesAdwaitaDecoration, FollowsTheUsersChoiceThenTheDesktop) {
    for (const DecorationCase& c : decorationCases) {
        DesktopSession session{"", "wayland-0", ":0", c.desktop, c.decoration, c.chosen};
        EXPECT_EQ(TakesAdwaitaDecoration(session), c.adwaita)
            << "XDG_CURRENT_DESKTOP=" << c.desktop << " QT_WAYLAND_DECORATION=" << c.chosen
            << (c.decoration ? " with" : " without") << " the Adwaita decoration";
    }
}

// The plugin found in any of the folders, and only under its own folder and name.
TEST(ThisDesktopSession, FindsTheAdwaitaDecorationInAnyPluginFolder) {
    QTemporaryDir empty, other, plugins;
    ASSERT_TRUE(QDir(other.path()).mkpath(QStringLiteral("wayland-decoration-client")));
    QFile bradient(other.filePath(QStringLiteral("wayland-decoration-client/libbradient.so")));
    ASSERT_TRUE(bradient.open(QIODevice::WriteOnly));
    QFile misplaced(other.filePath(QStringLiteral("libadwaita.so")));
    ASSERT_TRUE(misplaced.open(QIODevice::WriteOnly));
    EXPECT_FALSE(ThisDesktopSession({empty.path(), other.path()}).hasDesktopDecoration);

    ASSERT_TRUE(QDir(plugins.path()).mkpath(QStringLiteral("wayland-decoration-client")));
    QFile adwaita(plugins.filePath(QStringLiteral("wayland-decoration-client/libadwaita.so")));
    ASSERT_TRUE(adwaita.open(QIODevice::WriteOnly));
    EXPECT_TRUE(
        ThisDesktopSession({empty.path(), other.path(), plugins.path()}).hasDesktopDecoration);
}

TEST(ThisDesktopSession, ReadsTheEnvironment) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("WAYLAND_DISPLAY", "wayland-7");
    qputenv("DISPLAY", ":7");
    qputenv("XDG_CURRENT_DESKTOP", "ubuntu:GNOME");
    qputenv("QT_WAYLAND_DECORATION", "bradient");
    const DesktopSession session = ThisDesktopSession({});
    EXPECT_EQ(session.chosenPlatform, "offscreen");
    EXPECT_EQ(session.waylandDisplay, "wayland-7");
    EXPECT_EQ(session.x11Display, ":7");
    EXPECT_EQ(session.currentDesktop, "ubuntu:GNOME");
    EXPECT_EQ(session.chosenDecoration, "bradient");
    EXPECT_FALSE(session.hasDesktopDecoration);
}

TEST(Utf8VariantOf, KeepsTheLanguageAndItsCountry) {
    const std::pair<const char*, const char*> variants[] = {
        {"C", "C.UTF-8"},
        {"POSIX", "POSIX.UTF-8"},
        {"zh_TW", "zh_TW.UTF-8"},
        {"zh_TW.Big5", "zh_TW.UTF-8"},
        {"de_DE@euro", "de_DE.UTF-8"},
        {"de_DE.ISO-8859-15@euro", "de_DE.UTF-8"},
    };
    for (const auto& [locale, variant] : variants)
        EXPECT_EQ(Utf8VariantOf(locale), QByteArray(variant)) << locale;
}

// What a machine with no locale gives its programs (C, or POSIX by its other name) ends with
// UTF-8 characters and nothing else changed; a UTF-8 locale stays as it is, by its own name.
TEST(TakeUtf8Characters, GivesTheCharactersAloneUtf8) {
    struct LocaleCase {
        const char* locale;
        const char* ctype;
    };
    const LocaleCase locales[] = {{"C", "C.UTF-8"}, {"POSIX", "C.UTF-8"}, {"C.utf8", "C.utf8"}};
    const int others[] = {LC_NUMERIC, LC_MESSAGES, LC_COLLATE, LC_TIME, LC_MONETARY};
    for (const LocaleCase& c : locales) {
        ASSERT_TRUE(std::setlocale(LC_ALL, c.locale)) << c.locale;
        std::vector<std::string> before;
        for (const int category : others) before.emplace_back(std::setlocale(category, nullptr));
        TakeUtf8Characters();
        EXPECT_STREQ(nl_langinfo(CODESET), "UTF-8") << c.locale;
        EXPECT_STREQ(std::setlocale(LC_CTYPE, nullptr), c.ctype) << c.locale;
        for (std::size_t i = 0; i < std::size(others); ++i)
            EXPECT_EQ(std::setlocale(others[i], nullptr), before[i]) << c.locale;
    }
    std::setlocale(LC_ALL, "C");
}

}  // namespace
