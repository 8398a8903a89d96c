#pragma once

#include "AboveTheRules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <string>

#include "Controls.h"

class TLabel : public QLabel, public TControl {
    Q_OBJECT
    Q_INTERFACES(TControl)

public:
    TLabel(QWidget* owner, const TDesign& design);
    QWidget* Widget() override { return this; }
    std::string Caption() const;
    // The control this label names, for assistive technology: a screen
    // reader speaks the label's text as the control's name.
    void SetFocusControl(TControl* control);
};

class TButton : public QPushButton, public TControl {
    Q_OBJECT
    Q_INTERFACES(TControl)

public:
    TButton(QWidget* owner, const TDesign& design);
    QWidget* Widget() override { return this; }
    std::string Caption() const;
    TNotifyEvent OnClick;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// The list of a combo box; Add appends at the end.
class TStrings {
public:
    explicit TStrings(QComboBox* box) : box_(box) {}
    void Add(const std::string& item);
    int Count() const { return box_->count(); }
    std::string operator[](int index) const;

private:
    QComboBox* box_;
};

// An editable drop-down list: the text is free, and typing that begins an item
// is completed to it.
class TComboBox : public QComboBox, public TControl {
    Q_OBJECT
    Q_INTERFACES(TControl)

public:
    TComboBox(QWidget* owner, const TDesign& design);
    QWidget* Widget() override { return this; }
    std::string Text() const;
    void SetText(const std::string& text);
    TStrings* Items() { return &items_; }

private:
    TStrings items_{this};
};

class TEdit : public QLineEdit, public TControl {
    Q_OBJECT
    Q_INTERFACES(TControl)

public:
    TEdit(QWidget* owner, const TDesign& design);
    QWidget* Widget() override { return this; }
    std::string Text() const;
    void SetText(const std::string& text);
};

class TCheckBox : public QCheckBox, public TControl {
    Q_OBJECT
    Q_INTERFACES(TControl)

public:
    TCheckBox(QWidget* owner, const TDesign& design);
    QWidget* Widget() override { return this; }
    bool Checked() const { return isChecked(); }
};
