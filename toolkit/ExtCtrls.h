#pragma once

#include "Guard.h"

#include <QWidget>
#include <functional>
#include <memory>

#include "Controls.h"

enum TMouseButton { mbLeft, mbRight, mbMiddle };

// The keys and buttons held at a press, as a set of flags.
enum TShiftFlag : unsigned {
    ssShift = 1u << 0,
    ssAlt = 1u << 1,
    ssCtrl = 1u << 2,
    ssLeft = 1u << 3,
    ssRight = 1u << 4,
    ssMiddle = 1u << 5,
    ssDouble = 1u << 6,
};
using TShiftState = unsigned;

using TMouseEvent =
    std::function<void(TObject* sender, TMouseButton button, TShiftState shift, int x, int y)>;

// A picture that shows its canvas's bitmap unscaled, pixel for pixel.
class TImage : public QWidget, public TControl {
public:
    TImage(QWidget* owner, const TDesign& design);
    ~TImage() override;
    QWidget* Widget() override { return this; }

    // The bitmap is made on first use, with the control's size.
    TCanvas* Canvas();

    TMouseEvent OnMouseDown;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void Press(QMouseEvent* event, TShiftState extra);
    std::unique_ptr<TCanvas> canvas_;
};
