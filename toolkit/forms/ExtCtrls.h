#pragma once

#include "AboveTheRules.h"

#include <QImage>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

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

// What a picture of a grid of cells tells assistive technology, for a person
// who cannot see it: its name, how many columns and rows it has, and what each
// cell shows. Nothing of it is drawn.
struct TCellGrid {
    std::string Name;
    std::function<int()> Columns;
    std::function<int()> Rows;
    std::function<std::string(int column, int row)> CellName;
};

// A picture that shows its canvas's bitmap pixel for pixel on a screen of 96
// dpi, and on a screen with more pixels draws it again at the screen's own
// resolution from the same strokes.
class TImage : public QWidget, public TControl {
    Q_OBJECT
    Q_INTERFACES(TControl)

public:
    TImage(QWidget* owner, const TDesign& design);
    ~TImage() override;
    QWidget* Widget() override { return this; }

    // The bitmap is made on first use, with the control's size.
    TCanvas* Canvas();

    TMouseEvent OnMouseDown;
    // Unset: the picture is only a picture to assistive technology.
    TCellGrid Cells;

signals:
    // The cells may read otherwise: whatever describes them looks again.
    void CellsChanged();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // The window passes on the presses that Qt gives it for the picture.
    friend class TForm;
    // A press at a place of the window, in device-independent pixels.
    void Press(QMouseEvent* event, TShiftState extra, QPointF inWindow);
    void CanvasChanged();
    void TellSoon();
    std::unique_ptr<TCanvas> canvas_;
    bool tellPending_ = false;
    // The picture as last drawn for the screen, and at which ratio.
    QImage shown_;
    bool shownStale_ = true;
};
