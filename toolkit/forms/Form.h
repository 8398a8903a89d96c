#pragma once

#include "AboveTheRules.h"

#include <QWidget>
#include <string>

#include "Controls.h"

// The application title of a program file: its name without the folder and
// from the first dot on, every character after the first in lower case.
QString TitleOf(const QString& programFile);

struct TFormDesign {
    std::string Caption;
    int Left = 0;
    int Top = 0;
    int Width = 0;  // outer size, frame and title bar included
    int Height = 0;
    TColor Color = clBtnFace;
    TFont Font;
};

// A top-level window. Its controls are placed by their design and never moved;
// the focus walks them by their tab order.
class TForm : public QWidget {
    Q_OBJECT

public:
    explicit TForm(const TFormDesign& design);

    std::string Caption() const;
    void SetCaption(const std::string& caption);
    void SetLeft(int left);
    void SetTop(int top);
    int Left() const { return frameGeometry().x(); }
    int Top() const { return frameGeometry().y(); }

    TNotifyEvent OnCreate;

    // Chains the controls in the order of their tab order numbers.
    void ApplyTabOrder();
    // The focus goes to the first control in tab order when none has it.
    void FocusFirstControl();

    // Speaks a short text to a listening screen reader, as the window's own,
    // once the handler that asks is done: it is on the accessibility bus
    // only, never shown.
    void Announce(const std::string& text);

signals:
    // What the window says; its description puts it on the bus while
    // assistive technology listens.
    void Announced(const QString& text);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    bool PassToPicture(QMouseEvent* event);
    void FitToFrameOnce();
    void FitOuterSize();
    void KeepLogicalSize();
    // Takes the window's system colours again from the desktop's palette.
    void ApplySystemColors();
    int width_;
    int height_;
    TColor color_;
    TColor fontColor_;
    bool frameFitted_ = false;
    // The client size in device-independent pixels at the ratio it was last
    // set at, kept when the window goes to a screen of another ratio.
    QSize logicalSize_;
    qreal ratio_ = 0;
    bool restoring_ = false;
};
