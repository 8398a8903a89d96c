#pragma once

#include "Guard.h"

#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "Controls.h"

class QApplication;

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
    int width_;
    int height_;
    bool frameFitted_ = false;
    // The client size in device-independent pixels at the ratio it was last
    // set at, kept when the window goes to a screen of another ratio.
    QSize logicalSize_;
    qreal ratio_ = 0;
    bool restoring_ = false;
};

// The application object: owns Qt's application and the windows it creates.
class TApplication {
public:
    TApplication();
    ~TApplication();

    void Initialize();
    template <class Form>
    void CreateForm(Form*& reference) {
        auto form = std::make_unique<Form>();
        reference = form.get();  // set before the creation handler runs
        Adopt(std::move(form));
    }
    // Shows the main window and delivers events until it is closed.
    void Run();

    // The program file's name without its folder and from its first dot on,
    // every character after the first in lower case.
    std::string Title() const;
    TForm* MainForm() const { return forms_.empty() ? nullptr : forms_.front().get(); }
    // Closes and destroys every window, for a caller that runs its own loop.
    void DestroyForms();

private:
    void Adopt(std::unique_ptr<TForm> form);

    std::unique_ptr<QApplication> qt_;
    std::vector<std::unique_ptr<TForm>> forms_;
};

extern TApplication* Application;
