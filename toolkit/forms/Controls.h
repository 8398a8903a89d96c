#pragma once

#include "AboveTheRules.h"

#include <QObject>
#include <QPalette>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Graphics.h"

using TObject = QObject;
using TNotifyEvent = std::function<void(TObject* sender)>;

struct TFont {
    std::string Name;
    int Height = -11;  // negative: the character height in pixels
    TColor Color = clWindowText;
};

// The design of one control, as a row of the window's control table.
struct TDesign {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    std::string Text;
    const TFont* Font = nullptr;  // nullptr: the window's font
    int TabOrder = -1;            // -1: not reached by Tab
};

// What every control offers the window, whatever Qt widget stands behind it.
class TControl {
public:
    virtual ~TControl() = default;
    virtual QWidget* Widget() = 0;

    int Left() { return Widget()->x(); }
    int Top() { return Widget()->y(); }
    int Width() { return Widget()->width(); }
    int Height() { return Widget()->height(); }
    int TabOrder() const { return tabOrder_; }

    // Takes the font's colour again from the desktop's palette in force, and
    // every other colour from the window.
    void ApplySystemColors();

protected:
    // Places the control for good: the window has no layout, so a resize of
    // the window moves and stretches nothing.
    void ApplyDesign(const TDesign& design);

private:
    int tabOrder_ = -1;
    std::optional<TColor> fontColor_;  // none: the window's
};
// So that qobject_cast finds the control in a Qt widget that is one.
#define TControl_iid "reversi.toolkit.TControl"
Q_DECLARE_INTERFACE(TControl, TControl_iid)

// Fonts and colours as Qt sees them.
QFont ToQFont(const TFont& font);

// A palette role and the colour a design gives it.
struct TRoleColor {
    QPalette::ColorRole Role;
    TColor Color;
};
// Sets the widget's roles to the design's colours in every colour group. A
// system colour is the desktop's: read from the palette that Qt gives the
// widget's class, never from the widget's own, whose roles set by hand Qt
// leaves as they are when the desktop's colours change.
void SetRoleColors(QWidget* widget, const std::vector<TRoleColor>& roles);
// Whether the event says that the desktop's palette may have changed: the
// application's, a widget class's, the theme or the style.
bool IsSystemColorChange(const QEvent* event);
QString ToQString(const std::string& text);
std::string FromQString(const QString& text);

// The system's default beep.
void MessageBeep();
