#include "Controls.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <cstdlib>
#include <utility>

namespace {

// Tells a control that the desktop's palette changed under it. A change of a
// widget class's palette reaches only the widgets of that class, not their
// window. A palette set on the control from outside counts too: a desktop's
// settings tool (qt6ct) hands every widget its whole palette by hand after
// each of its updates, which would fix every role of the control, its face and
// body too, at the desktop's colours in place of the window's.
class SystemColorWatch : public QObject {
public:
    SystemColorWatch(QWidget* widget, std::function<void()> changed)
        : QObject(widget), changed_(std::move(changed)) {
        widget->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (IsSystemColorChange(event) || event->type() == QEvent::PaletteChange) changed_();
        return false;
    }

private:
    std::function<void()> changed_;
};

QColor ToQColor(TColor color, const QPalette& system, QPalette::ColorGroup group) {
    if (color == clBtnFace) return system.color(group, QPalette::Button);
    if (color == clWindowText) return system.color(group, QPalette::WindowText);
    return QColor::fromRgb(color & 0xFFFFFF);
}

}  // namespace

void TControl::ApplyDesign(const TDesign& design) {
    QWidget* widget = Widget();
    widget->setGeometry(design.Left, design.Top, design.Width, design.Height);
    widget->setFixedSize(design.Width, design.Height);
    tabOrder_ = design.TabOrder;
    if (design.Font) {
        widget->setFont(ToQFont(*design.Font));
        fontColor_ = design.Font->Color;
        ApplySystemColors();
    }
    new SystemColorWatch(widget, [this] { ApplySystemColors(); });
    // The parts a control is made of (a number field's line and arrows) have
    // no colours of the design: they keep to the control's.
    for (QWidget* part : widget->findChildren<QWidget*>())
        new SystemColorWatch(part, [part] { SetRoleColors(part, {}); });
    if (design.TabOrder < 0) widget->setFocusPolicy(Qt::NoFocus);
}

void TControl::ApplySystemColors() {
    std::vector<TRoleColor> roles;
    if (fontColor_)
        roles = {{QPalette::WindowText, *fontColor_},
                 {QPalette::ButtonText, *fontColor_},
                 {QPalette::Text, *fontColor_}};
    SetRoleColors(Widget(), roles);
}

QFont ToQFont(const TFont& font) {
    QFont qfont(ToQString(font.Name));
    qfont.setPixelSize(std::max(std::abs(font.Height), 1));
    qfont.setStyleStrategy(QFont::PreferDefault);
    return qfont;
}

void SetRoleColors(QWidget* widget, const std::vector<TRoleColor>& roles) {
    const QPalette system = QApplication::palette(widget);
    // Only the design's roles are the widget's own, whatever was set on it
    // before: every other one comes from its window, and the window's from
    // the desktop.
    QPalette palette;
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        for (const TRoleColor& role : roles)
            palette.setColor(group, role.Role, ToQColor(role.Color, system, group));
    widget->setPalette(palette);
}

bool IsSystemColorChange(const QEvent* event) {
    switch (event->type()) {
        case QEvent::ApplicationPaletteChange:
        case QEvent::ThemeChange:
        case QEvent::StyleChange:
            return true;
        default:
            return false;
    }
}

QString ToQString(const std::string& text) { return QString::fromStdString(text); }

std::string FromQString(const QString& text) { return text.toStdString(); }

void MessageBeep() { QApplication::beep(); }
