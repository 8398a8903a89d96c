#include "Controls.h"

#include <QApplication>
#include <QFont>
#include <QPalette>
#include <cstdlib>

void TControl::ApplyDesign(const TDesign& design) {
    QWidget* widget = Widget();
    widget->setGeometry(design.Left, design.Top, design.Width, design.Height);
    widget->setFixedSize(design.Width, design.Height);
    tabOrder_ = design.TabOrder;
    if (design.Font) {
        widget->setFont(ToQFont(*design.Font));
        QPalette palette = widget->palette();
        palette.setColor(QPalette::WindowText, ToQColor(design.Font->Color, widget));
        palette.setColor(QPalette::ButtonText, ToQColor(design.Font->Color, widget));
        palette.setColor(QPalette::Text, ToQColor(design.Font->Color, widget));
        widget->setPalette(palette);
    }
    if (design.TabOrder < 0) widget->setFocusPolicy(Qt::NoFocus);
}

QFont ToQFont(const TFont& font) {
    QFont qfont(ToQString(font.Name));
    qfont.setPixelSize(std::max(std::abs(font.Height), 1));
    qfont.setStyleStrategy(QFont::PreferDefault);
    return qfont;
}

QColor ToQColor(TColor color, const QWidget* widget) {
    const QPalette& palette = widget ? widget->palette() : QApplication::palette();
    if (color == clBtnFace) return palette.color(QPalette::Button);
    if (color == clWindowText) return palette.color(QPalette::WindowText);
    return QColor::fromRgb(color & 0xFFFFFF);
}

QString ToQString(const std::string& text) { return QString::fromStdString(text); }

std::string FromQString(const QString& text) { return text.toStdString(); }

void MessageBeep() { QApplication::beep(); }
