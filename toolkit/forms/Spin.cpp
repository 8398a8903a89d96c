#include "Spin.h"

#include <QEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLocale>
#include <QMouseEvent>
#include <algorithm>
#include <charconv>

namespace {

constexpr int ButtonWidth = 16;

// An optional sign and decimal digits after any leading blanks, and nothing
// else; anything else does not convert.
bool ParseWhole(const std::string& text, int& value) {
    std::size_t i = text.find_first_not_of(" \t");
    if (i == std::string::npos) return false;
    bool negative = false;
    if (text[i] == '+' || text[i] == '-') {
        negative = text[i] == '-';
        ++i;
    }
    if (i == text.size() || text[i] < '0' || text[i] > '9') return false;
    long long number = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data() + i, end, number);
    if (error != std::errc() || stop != end) return false;
    if (negative) number = -number;
    if (number < INT32_MIN || number > INT32_MAX) return false;
    value = static_cast<int>(number);
    return true;
}

}  // namespace

TSpinEdit::TSpinEdit(QWidget* owner, const TDesign& design, const TSpinDesign& spin)
    : QWidget(owner),
      min_(spin.MinValue),
      max_(spin.MaxValue),
      increment_(spin.Increment),
      edit_(new QLineEdit(this)),
      up_(new QToolButton(this)),
      down_(new QToolButton(this)),
      repeat_(new QTimer(this)) {
    ApplyDesign(design);
    if (spin.MaxLength > 0) edit_->setMaxLength(spin.MaxLength);
    const int w = design.Width;
    const int h = design.Height;
    edit_->setGeometry(0, 0, w - ButtonWidth, h);
    up_->setGeometry(w - ButtonWidth, 0, ButtonWidth, h / 2);
    down_->setGeometry(w - ButtonWidth, h / 2, ButtonWidth, h - h / 2);
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    for (QToolButton* button : {up_, down_}) {
        button->setFocusPolicy(Qt::NoFocus);
        button->installEventFilter(this);
    }
    edit_->installEventFilter(this);
    setFocusProxy(edit_);
    setFocusPolicy(design.TabOrder < 0 ? Qt::NoFocus : Qt::StrongFocus);
    connect(repeat_, &QTimer::timeout, this, [this] {
        repeat_->setInterval(RepeatInterval);
        Step(held_);
    });
    SetValue(spin.Value);
}

int TSpinEdit::Value() const {
    int value = min_;
    return ParseWhole(Text(), value) ? value : min_;
}

void TSpinEdit::SetValue(int value) {
    // Equal bounds mean no bounds at all.
    if (min_ != max_) value = std::clamp(value, min_, max_);
    const QString text = QString::number(value);
    if (edit_->text() != text) edit_->setText(text);
}

std::string TSpinEdit::Text() const { return FromQString(edit_->text()); }

void TSpinEdit::Step(int direction) {
    const long long next = static_cast<long long>(Value()) + direction * increment_;
    SetValue(static_cast<int>(std::clamp<long long>(next, INT32_MIN, INT32_MAX)));
}

void TSpinEdit::StartHold(int direction) {
    edit_->setFocus(Qt::MouseFocusReason);
    held_ = direction;
    (direction > 0 ? up_ : down_)->setDown(true);
    Step(direction);
    repeat_->start(RepeatDelay);
}

void TSpinEdit::StopHold() {
    repeat_->stop();
    up_->setDown(false);
    down_->setDown(false);
    held_ = 0;
}

bool TSpinEdit::TakesKey(const QKeyEvent* key) const {
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) return false;
    const QString text = key->text();
    const bool printable = !text.isEmpty() && text.at(0).isPrint();
    // Control keys (editing, moving, shortcuts such as paste) are taken.
    if (!printable || (key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))) return true;
    return TakesText(text);
}

// Text that may go in: all of it, or none.
bool TSpinEdit::TakesText(const QString& text) const {
    const QString separator = QLocale::system().decimalPoint();
    for (const QChar c : text)
        // Only ASCII digits: the reading knows no other, such as full-width ones.
        if ((c < u'0' || c > u'9') && c != u'+' && c != u'-' && QString(c) != separator)
            return false;
    return true;
}

// What an input method commits goes in as typed text would; nothing else it
// asks is done. Its preedit above all is never shown: the line edit would
// delete the selected text as soon as one starts, and an abandoned or refused
// syllable would leave the field emptied.
void TSpinEdit::TakeInput(const QInputMethodEvent* input) {
    const QString commit = input->commitString();
    if (commit.isEmpty()) return;
    if (!TakesText(commit)) {
        MessageBeep();
        return;
    }
    edit_->insert(commit);
}

bool TSpinEdit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit_) {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
                Step(key->key() == Qt::Key_Up ? 1 : -1);
                return true;
            }
            if (!TakesKey(key)) {
                MessageBeep();
                return true;
            }
        } else if (event->type() == QEvent::InputMethod) {
            TakeInput(static_cast<QInputMethodEvent*>(event));
            return true;
        } else if (event->type() == QEvent::FocusOut) {
            // Only a move of the focus to another control corrects the value;
            // a dialog or another window taking over does not.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
                const int value = Value();
                if (value < min_ || value > max_) SetValue(value);
            }
        }
        return false;
    }
    if (watched == up_ || watched == down_) {
        if (event->type() == QEvent::MouseButtonPress ||
            event->type() == QEvent::MouseButtonDblClick) {
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
                StartHold(watched == up_ ? 1 : -1);
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease) {
            StopHold();
            return true;
        }
    }
    return false;
}
