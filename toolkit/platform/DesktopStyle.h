#pragma once

// The desktop's style where Qt does not follow it. Internal to the toolkit.

#include <QDBusVariant>
#include <QObject>
#include <QPalette>
#include <QString>
#include <optional>

// What the desktop's settings portal says of its appearance
// (org.freedesktop.appearance): GNOME's Style, and its high contrast.
struct DesktopAppearance {
    enum Scheme : uint { NoPreference = 0, PreferDark = 1, PreferLight = 2 };
    uint ColorScheme = NoPreference;
    uint Contrast = 0;  // 1: high contrast asked for
};

// The palette that gives the desktop's appearance, where Qt's own palette
// does not: none where Qt already matches it (KDE's platform theme, a dark
// GTK theme) or the desktop says nothing.
std::optional<QPalette> PaletteFor(const DesktopAppearance& appearance, const QPalette& qt);

// Keeps the application's palette at the desktop's appearance: read from the
// portal at start and whenever it says it changed, and again whenever Qt's
// own theme changes. Nothing is asked where there is no portal, and nothing
// is woken between the portal's signals.
class DesktopStyle : public QObject {
    Q_OBJECT

public:
    explicit DesktopStyle(QObject* parent);

    const DesktopAppearance& Appearance() const { return appearance_; }

signals:
    // The application's palette has been brought to the appearance.
    void Followed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void SettingChanged(const QString& space, const QString& key, const QDBusVariant& value);

private:
    void Ask(const QString& key, const QString& method);
    void Take(const QString& key, const QVariant& value);
    void Follow();
    void FollowSoon();

    DesktopAppearance appearance_;
    bool ownPalette_ = false;  // the application's palette is ours
    bool soon_ = false;
};
