#pragma once

#include "Guard.h"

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

// What a picture of a grid of cells tells assistive technology, for a player
// who cannot see it: its name, how many columns and rows it has, and what each
// cell shows. Nothing of it is drawn.
struct TCellGrid {
    std::string Name;
    std::function<int()> Columns;
    std::function<int()> Rows;
    std::function<std::string(int column, int row)> CellName;
    // Whether a cell holds something. After each drawing that a press or a
    // click made, a screen reader hears the cells newly filled other than the
    // one pressed, as they read, then the window's caption; after a new
    // picture of the grid, its size.
    std::function<bool(int column, int row)> Filled;
    // Whether the game on the grid is decided, so that nobody places anything
    // any more.
    std::function<bool()> Decided;
    // Said before the caption when a drawing filled no cell but the one
    // pressed while the game goes on: the other side placed nothing.
    std::string NothingPlaced;
};

// A picture that shows its canvas's bitmap pixel for pixel on a screen of 96
// dpi, and on a screen with more pixels draws it again at the screen's own
// resolution from the same strokes.
class TImage : public QWidget, public TControl {
public:
    TImage(QWidget* owner, const TDesign& design);
    ~TImage() override;
    QWidget* Widget() override { return this; }

    // The bitmap is made on first use, with the control's size.
    TCanvas* Canvas();

    TMouseEvent OnMouseDown;
    // Unset: the picture is only a picture to assistive technology.
    TCellGrid Cells;
    // The window's caption changed: a listening screen reader hears it with
    // the cells once the handler that changed it is done.
    void CaptionChanged() { AnnounceSoon(false); }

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
    void AnnounceSoon(bool drawn);
    std::unique_ptr<TCanvas> canvas_;
    bool announcePending_ = false;
    bool drawnSinceAnnounced_ = false;
    // The picture as last drawn for the screen, and at which ratio.
    QImage shown_;
    bool shownStale_ = true;
};
