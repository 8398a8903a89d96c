#include "DesktopStyle.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QEvent>
#include <QStyle>
#include <QStyleFactory>
#include <memory>

namespace {

const QString Portal = QStringLiteral("org.freedesktop.portal.Desktop");
const QString PortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString Settings = QStringLiteral("org.freedesktop.portal.Settings");
const QString AppearanceSpace = QStringLiteral("org.freedesktop.appearance");
const QString ColorSchemeKey = QStringLiteral("color-scheme");
const QString ContrastKey = QStringLiteral("contrast");

bool IsDark(const QPalette& palette) {
    return palette.color(QPalette::Active, QPalette::Window).lightness() < 128;
}

// The roles a palette's groups share; the disabled group's texts are dimmed.
struct Set {
    QRgb window, windowText, base, alternateBase, button, text, highlight, highlightedText,
        disabledText, link;
};

QPalette PaletteOf(const Set& set) {
    QPalette palette(QColor(set.button), QColor(set.window));
    const auto colour = [&](QPalette::ColorRole role, QRgb rgb) {
        palette.setColor(role, QColor(rgb));
    };
    colour(QPalette::Window, set.window);
    colour(QPalette::WindowText, set.windowText);
    colour(QPalette::Base, set.base);
    colour(QPalette::AlternateBase, set.alternateBase);
    colour(QPalette::Button, set.button);
    colour(QPalette::ButtonText, set.windowText);
    colour(QPalette::Text, set.text);
    colour(QPalette::ToolTipBase, set.base);
    colour(QPalette::ToolTipText, set.text);
    colour(QPalette::PlaceholderText, set.disabledText);
    colour(QPalette::Highlight, set.highlight);
    colour(QPalette::HighlightedText, set.highlightedText);
    colour(QPalette::Link, set.link);
    colour(QPalette::BrightText, set.highlightedText);
    for (const auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        palette.setColor(QPalette::Disabled, role, QColor(set.disabledText));
    return palette;
}

// The selection's blue is dark enough for white text on it, in both.
constexpr QRgb Selection = 0x1A5FB4;

// Fusion's own light palette, and a dark one in its manner.
QPalette LightPalette() {
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    QPalette palette = fusion ? fusion->standardPalette() : QPalette(QColor(0xEFEFEF));
    for (const auto group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, QPalette::Highlight, QColor(Selection));
    return palette;
}
const Set Dark{0x2D2D2D, 0xF0F0F0,  0x1E1E1E, 0x262626, 0x383838,
               0xF0F0F0, Selection, 0xFFFFFF, 0x8C8C8C, 0x8AB4F8};
// Black on white, or white on black, with the selection in full colour.
const Set HighContrastLight{0xFFFFFF, 0x000000, 0xFFFFFF, 0xF0F0F0, 0xFFFFFF,
                            0x000000, 0x0000C0, 0xFFFFFF, 0x4D4D4D, 0x0000EE};
const Set HighContrastDark{0x000000, 0xFFFFFF, 0x000000, 0x1A1A1A, 0x000000,
                           0xFFFFFF, 0xFFFF00, 0x000000, 0xB3B3B3, 0x99CCFF};

}  // namespace

std::optional<QPalette> PaletteFor(const DesktopAppearance& appearance, const QPalette& qt) {
    const bool dark = appearance.ColorScheme == DesktopAppearance::PreferDark ||
                      (appearance.ColorScheme == DesktopAppearance::NoPreference && IsDark(qt));
    if (appearance.Contrast == 1) return PaletteOf(dark ? HighContrastDark : HighContrastLight);
    if (appearance.ColorScheme == DesktopAppearance::NoPreference || dark == IsDark(qt))
        return std::nullopt;
    return dark ? PaletteOf(Dark) : LightPalette();
}

DesktopStyle::DesktopStyle(QObject* parent) : QObject(parent) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return;
    // Unregistered, the signal's value would keep the slot from being connected.
    qRegisterMetaType<QDBusVariant>();
    bus.connect(Portal, PortalPath, Settings, QStringLiteral("SettingChanged"), this,
                SLOT(SettingChanged(QString, QString, QDBusVariant)));
    Ask(ColorSchemeKey, QStringLiteral("ReadOne"));
    Ask(ContrastKey, QStringLiteral("ReadOne"));
    qApp->installEventFilter(this);
}

// Asked without waiting: the window shows at once, in the desktop's colours as
// soon as the portal answers.
void DesktopStyle::Ask(const QString& key, const QString& method) {
    QDBusMessage ask = QDBusMessage::createMethodCall(Portal, PortalPath, Settings, method);
    ask << AppearanceSpace << key;
    auto* watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(ask), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, key, method](QDBusPendingCallWatcher* answered) {
                answered->deleteLater();
                const QDBusPendingReply<QDBusVariant> reply = *answered;
                // A portal older than ReadOne has only Read, which wraps the
                // value once more.
                if (reply.isError()) {
                    if (method == QStringLiteral("ReadOne") &&
                        reply.error().type() == QDBusError::UnknownMethod)
                        Ask(key, QStringLiteral("Read"));
                    return;
                }
                Take(key, reply.value().variant());
            });
}

void DesktopStyle::SettingChanged(const QString& space, const QString& key,
                                  const QDBusVariant& value) {
    if (space == AppearanceSpace) Take(key, value.variant());
}

void DesktopStyle::Take(const QString& key, const QVariant& value) {
    QVariant plain = value;
    while (plain.userType() == qMetaTypeId<QDBusVariant>())
        plain = qvariant_cast<QDBusVariant>(plain).variant();
    bool number = false;
    const uint setting = plain.toUInt(&number);
    if (!number) return;
    if (key == ColorSchemeKey)
        appearance_.ColorScheme = setting;
    else if (key == ContrastKey)
        appearance_.Contrast = setting;
    else
        return;
    Follow();
}

bool DesktopStyle::eventFilter(QObject*, QEvent* event) {
    // Qt's theme changed (a GTK or KDE theme switched): it may now match the
    // desktop by itself, or no longer.
    if (event->type() == QEvent::ThemeChange) FollowSoon();
    return false;
}

// Once for every window that heard of the same change.
void DesktopStyle::FollowSoon() {
    if (soon_) return;
    soon_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            soon_ = false;
            Follow();
        },
        Qt::QueuedConnection);
}

void DesktopStyle::Follow() {
    // Qt's own palette again first, to see whether it matches by now; the
    // windows are painted only once this is done.
    if (ownPalette_) {
        QApplication::setPalette(QPalette());
        ownPalette_ = false;
    }
    if (const std::optional<QPalette> palette = PaletteFor(appearance_, QApplication::palette())) {
        QApplication::setPalette(*palette);
        ownPalette_ = true;
    }
    emit Followed();
}
