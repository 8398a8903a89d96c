#include "WindowFixture.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <utility>

#include "Board.h"
#include "ExpectedFlow.h"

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

QPoint WindowTest::CellCentre(int x, int y) {
    return {place::ColumnMiddle(BoardSize, x), place::RowMiddle(BoardSize, y)};
}

void WindowTest::PressCell(int x, int y, Qt::MouseButton button) {
    const QPoint at = CellCentre(x, y);
    PressPicture(at.x(), at.y(), button);
}

void WindowTest::NewBoard(int n) {
    TypeInto(Form1->SpinEdit1, QString::number(n));
    Click(Form1->Button1);
    ASSERT_EQ(BoardSize, n);
}

void WindowTest::Click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }

void WindowTest::TypeInto(QWidget* field, const QString& text) {
    QWidget* target = field->focusProxy() ? field->focusProxy() : field;
    QTest::mouseClick(target, Qt::LeftButton);
    QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(target, Qt::Key_Backspace);
    TypeKeys(target, text);
}

picture::Pixels BitmapPixels() {
    const TCanvas* bitmap = Form1->Image1->Canvas();
    return [bitmap](int px, int py) { return bitmap->Pixel(px, py); };
}

// The cell size from the picture's fixed size, not from the window's own figures.
std::string PictureAsText() { return picture::CellsAsText(BoardSize, BitmapPixels()); }

std::optional<std::string> ShownOtherThanBitmap() {
    const QImage shown = Form1->Image1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const TCanvas& bitmap = *Form1->Image1->Canvas();
    if (shown.width() != bitmap.Width() || shown.height() != bitmap.Height())
        return "the control shows " + std::to_string(shown.width()) + " x " +
               std::to_string(shown.height()) + " pixels";
    for (int py = 0; py < shown.height(); ++py)
        for (int px = 0; px < shown.width(); ++px)
            if ((shown.pixel(px, py) & 0xFFFFFF) != bitmap.Pixel(px, py))
                return "the control shows pixel (" + std::to_string(px) + "," + std::to_string(py) +
                       ") other than the bitmap";
    return std::nullopt;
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

namespace {

int LiveClosers = 0;

// A modal box is shown just before it runs its own event loop, and a close
// must not come before that loop or the loop would never end. A call queued
// now runs only once some loop runs; queued once more, it runs in that loop.
void WhenItsLoopRuns(QObject* context, QMessageBox* box, std::function<void(QMessageBox*)> then,
                     int turns = 2) {
    QPointer<QMessageBox> guarded(box);
    QMetaObject::invokeMethod(
        context,
        [context, guarded, then = std::move(then), turns] {
            if (!guarded || !guarded->isVisible()) return;
            if (turns > 1)
                WhenItsLoopRuns(context, guarded, then, turns - 1);
            else
                then(guarded);
        },
        Qt::QueuedConnection);
}

// Fails the test that meets a message box while no MessageBoxCloser is
// waiting for one, naming what the box says, and closes it: a modal box that
// nobody closes would hold the test until the test driver's time-out.
class UnexpectedBoxes : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show || LiveClosers > 0) return false;
        auto* box = qobject_cast<QMessageBox*>(watched);
        if (!box) return false;
        ADD_FAILURE() << "a message box showed where the test expects none: \""
                      << box->text().toStdString() << "\", titled \""
                      << box->windowTitle().toStdString() << "\"";
        WhenItsLoopRuns(this, box, [](QMessageBox* shown) { shown->reject(); });
        return false;
    }
};

}  // namespace

void FailOnUnexpectedMessageBoxes() {
    QApplication::instance()->installEventFilter(new UnexpectedBoxes(QApplication::instance()));
}

MessageBoxCloser::MessageBoxCloser(Way way) : way_(way) {
    ++LiveClosers;
    QApplication::instance()->installEventFilter(this);
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(window); box && box->isVisible()) CloseSoon(box);
}

MessageBoxCloser::~MessageBoxCloser() {
    QApplication::instance()->removeEventFilter(this);
    --LiveClosers;
}

bool MessageBoxCloser::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show)
        if (auto* box = qobject_cast<QMessageBox*>(watched)) CloseSoon(box);
    return false;
}

// A box that is not modal is closed all the same, so the test fails on
// WasModal() instead of hanging.
void MessageBoxCloser::CloseSoon(QMessageBox* box) {
    WhenItsLoopRuns(this, box, [this](QMessageBox* shown) { Close(shown); });
}

void MessageBoxCloser::Close(QMessageBox* box) {
    if (look_) look_(box);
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
