#include "StdCtrls.h"

#include <QCompleter>
#include <QKeyEvent>

TLabel::TLabel(QWidget* owner, const TDesign& design) : QLabel(owner) {
    setText(ToQString(design.Text));
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ApplyDesign(design);
}

std::string TLabel::Caption() const { return FromQString(text()); }

// The texts have no mnemonic, so the buddy gives no shortcut; it is what Qt
// reads the label-for and labelled-by relations from.
void TLabel::SetFocusControl(TControl* control) { setBuddy(control->Widget()); }

TButton::TButton(QWidget* owner, const TDesign& design) : QPushButton(owner) {
    setText(ToQString(design.Text));
    setAutoDefault(false);
    ApplyDesign(design);
    connect(this, &QPushButton::clicked, this, [this] {
        if (OnClick) OnClick(this);
    });
}

std::string TButton::Caption() const { return FromQString(text()); }

// A focused button clicks on Return and on the keypad's Enter, as
// on Space. Qt's own buttons do so only as a dialog's default, which would also
// change how they look.
void TButton::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        !(event->modifiers() & ~Qt::KeypadModifier)) {
        if (!event->isAutoRepeat()) click();
        event->accept();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void TStrings::Add(const std::string& item) {
    // Qt makes the first item of an empty box current and shows it; the text
    // shown must stay what it was.
    const QString shown = box_->currentText();
    box_->addItem(ToQString(item));
    box_->setCurrentIndex(-1);
    box_->setEditText(shown);
}

std::string TStrings::operator[](int index) const { return FromQString(box_->itemText(index)); }

TComboBox::TComboBox(QWidget* owner, const TDesign& design) : QComboBox(owner) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);  // Enter must not add the typed text to the list
    completer()->setCompletionMode(QCompleter::InlineCompletion);
    setEditText(ToQString(design.Text));
    ApplyDesign(design);
}

std::string TComboBox::Text() const { return FromQString(currentText()); }

void TComboBox::SetText(const std::string& text) {
    const QString qtext = ToQString(text);
    if (currentText() == qtext) return;
    // Keep the list's highlight on the matching item, if any; the text shown
    // is set either way, since the user may have typed over the current item.
    setCurrentIndex(findText(qtext, Qt::MatchExactly));
    setEditText(qtext);
}

TEdit::TEdit(QWidget* owner, const TDesign& design) : QLineEdit(owner) {
    setText(ToQString(design.Text));
    ApplyDesign(design);
}

std::string TEdit::Text() const { return FromQString(text()); }

void TEdit::SetText(const std::string& text) {
    if (this->text() != ToQString(text)) setText(ToQString(text));
}

TCheckBox::TCheckBox(QWidget* owner, const TDesign& design) : QCheckBox(owner) {
    setText(ToQString(design.Text));
    ApplyDesign(design);
}
