#pragma once

#include "AboveTheRules.h"

#include <QLineEdit>
#include <QTimer>
#include <QToolButton>
#include <QWidget>
#include <string>

#include "Controls.h"

struct TSpinDesign {
    int MinValue = 0;
    int MaxValue = 100;
    int MaxLength = 0;  // 0: no limit
    int Increment = 1;
    int Value = 0;
};

// A one-line number field with arrow buttons. It keeps its value only as its
// text: reading converts the text, writing clamps and shows plain decimal text,
// and leaving the field corrects an out-of-range number.
class TSpinEdit : public QWidget, public TControl {
    Q_OBJECT
    Q_INTERFACES(TControl)

public:
    TSpinEdit(QWidget* owner, const TDesign& design, const TSpinDesign& spin);
    QWidget* Widget() override { return this; }

    // The whole text as a number; a text that is not one reads as MinValue.
    int Value() const;
    void SetValue(int value);

    std::string Text() const;
    int MinValue() const { return min_; }
    int MaxValue() const { return max_; }
    int Increment() const { return increment_; }
    // Whether text may be typed in: all of it, or none.
    bool TakesText(const QString& text) const;

    // The hold repeat of an arrow button: first after 400 ms, then every 100 ms.
    static constexpr int RepeatDelay = 400;
    static constexpr int RepeatInterval = 100;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Step(int direction);
    void StartHold(int direction);
    void StopHold();
    bool TakesKey(const class QKeyEvent* key) const;
    void TakeInput(const class QInputMethodEvent* input);

    int min_;
    int max_;
    int increment_;
    QLineEdit* edit_;
    QToolButton* up_;
    QToolButton* down_;
    QTimer* repeat_;
    int held_ = 0;
};
