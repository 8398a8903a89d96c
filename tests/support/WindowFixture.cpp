#include "WindowFixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "Board.h"
#include "BoardDrawing.h"

void WindowTest::SetUp() {
    Application->CreateForm(Form1);
    Form1->show();
    Form1->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
    QApplication::processEvents();
}

void WindowTest::TearDown() {
    Application->DestroyForms();
    Form1 = nullptr;
}

void WindowTest::PressPicture(int x, int y, Qt::MouseButton button,
                              Qt::KeyboardModifiers modifiers) {
    // Through the window, as the window system delivers it; this also keeps
    // the picture's pixel (0, 0), which QTest takes for "no point" on a widget.
    QTest::mouseClick(Form1->windowHandle(), button, modifiers,
                      Form1->Image1->mapTo(Form1, QPoint(x, y)));
}

void WindowTest::PressCell(int x, int y, Qt::MouseButton button) {
    PressPicture(x * CellWidth + CellWidth / 2, y * CellHeight + CellHeight / 2, button);
}

void WindowTest::Click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }

void WindowTest::TypeInto(QWidget* field, const QString& text) {
    QWidget* target = field->focusProxy() ? field->focusProxy() : field;
    QTest::mouseClick(target, Qt::LeftButton);
    QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(target, Qt::Key_Backspace);
    TypeKeys(target, text);
}

std::string PictureAsText() {
    // The cell size from the picture's fixed size, not from the window's own figures.
    const TCanvas& picture = *Form1->Image1->Canvas();
    const int cw = 420 / BoardSize, ch = 480 / BoardSize;
    std::string text;
    for (int y = 0; y < BoardSize; ++y) {
        for (int x = 0; x < BoardSize; ++x) {
            const TColor c = picture.Pixel(x * cw + cw / 2, y * ch + ch / 2);
            text += c == clBlack ? 'B' : c == clWhite ? 'W' : c == clYellow ? '.' : '?';
        }
        text += '\n';
    }
    return text;
}

void TypeKeys(QWidget* target, const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(target, c.toLatin1());
        } else {
            // What an input method delivers: a key with text and no key code.
            QTest::sendKeyEvent(QTest::Press, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, target, Qt::Key_unknown, QString(c),
                                Qt::NoModifier);
        }
    }
}

QWidget* WindowTest::Focused() const { return QApplication::focusWidget(); }

MessageBoxCloser::MessageBoxCloser(Way way) : way_(way), timer_(new QTimer) {
    QObject::connect(timer_, &QTimer::timeout, [this] { Poll(); });
    timer_->start(10);
}

MessageBoxCloser::~MessageBoxCloser() { delete timer_; }

void MessageBoxCloser::Poll() {
    // A box that is not modal must still be closed, or the test would hang
    // instead of failing on WasModal().
    QMessageBox* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box)
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* candidate = qobject_cast<QMessageBox*>(window);
                candidate && candidate->isVisible())
                box = candidate;
    if (!box || !box->isVisible()) {
        seen_ = nullptr;
        return;
    }
    // Close it only on the poll after the one that first saw it: by then the
    // box runs its own event loop, and a close cannot come before that loop.
    if (seen_ != box) {
        seen_ = box;
        return;
    }
    seen_ = nullptr;
    ++count_;
    text_ = box->text().toStdString();
    title_ = box->windowTitle().toStdString();
    buttons_ = static_cast<int>(box->buttons().size());
    hasIcon_ = box->icon() != QMessageBox::NoIcon;
    modal_ = box->isModal();
    switch (way_) {
        case ByEnter:
            QTest::keyClick(box, Qt::Key_Return);
            break;
        case ByEscape:
            QTest::keyClick(box, Qt::Key_Escape);
            break;
        case ByOkButton:
            if (!box->buttons().isEmpty())
                QTest::mouseClick(box->buttons().front(), Qt::LeftButton);
            break;
    }
}
