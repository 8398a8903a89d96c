#include "Controls.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <cstdlib>
#include <utility>

namespace {

// Tells a control that the desktop's palette changed under it. A change of a
// widget class's palette reaches only the widgets of that class, not their
// window.
class SystemColorWatch : public QObject {
public:
    SystemColorWatch(QWidget* widget, std::function<void()> changed)
        : QObject(widget), changed_(std::move(changed)) {
        widget->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (IsSystemColorChange(event)) changed_();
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
        new SystemColorWatch(widget, [this] { ApplySystemColors(); });
    }
    if (design.TabOrder < 0) widget->setFocusPolicy(Qt::NoFocus);
}

void TControl::ApplySystemColors() {
    if (!fontColor_) return;
    SetRoleColors(Widget(), {{QPalette::WindowText, *fontColor_},
                             {QPalette::ButtonText, *fontColor_},
                             {QPalette::Text, *fontColor_}});
}

QFont ToQFont(const TFont& font) {
    QFont qfont(ToQString(font.Name));
    qfont.setPixelSize(std::max(std::abs(font.Height), 1));
    qfont.setStyleStrategy(QFont::PreferDefault);
    return qfont;
}

void SetRoleColors(QWidget* widget, const std::vector<TRoleColor>& roles) {
    const QPalette system = QApplication::palette(widget);
    QPalette palette = widget->palette();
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
