#pragma once

// A fresh game window for each test, shown on the offscreen platform and
// driven with real mouse and key events.

#include <gtest/gtest.h>

#include <QObject>
#include <QPoint>
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "PictureModel.h"
#include "Unit1.h"

class WindowTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A press and release of the button (the left one unless told) on the
    // picture at pixel (x, y) of the bitmap.
    void PressPicture(int x, int y, Qt::MouseButton button = Qt::LeftButton,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // A press at the middle of cell (x, y) of the current board.
    void PressCell(int x, int y, Qt::MouseButton button = Qt::LeftButton);
    // The middle of cell (x, y) in the picture, by the picture's fixed size.
    static QPoint CellCentre(int x, int y);
    // A new board of size n, typed into the size field and started with the button.
    void NewBoard(int n);
    void Click(QWidget* widget);
    // Gives the field the focus by a click, replaces its text by typing.
    void TypeInto(QWidget* field, const QString& text);

    std::string Caption() const { return Form1->Caption(); }
    std::string Side() const { return Form1->ComboBox1->Text(); }
    QWidget* Focused() const;
};

// The picture's bitmap, pixel by pixel.
picture::Pixels BitmapPixels();

// The stones the picture shows, in the rows of BoardAsText: the colour at the
// middle of each cell's disc box, "?" for a colour no cell should have there.
std::string PictureAsText();

// Where the picture control shows other than its bitmap: its size, or the
// first pixel that differs; nothing when it shows the bitmap pixel for pixel.
std::optional<std::string> ShownOtherThanBitmap();

// From now on a message box that shows while no MessageBoxCloser is alive
// fails the test at once, with its text, and is closed.
void FailOnUnexpectedMessageBoxes();

// Types text key by key into the widget, characters beyond ASCII included.
void TypeKeys(QWidget* target, const QString& text);

// Closes every message box the way a person would, as soon as it shows, and
// remembers what the last one showed. Without it, a test that expects a box
// would hang: a box that never appears is reported instead, and one that
// appears unexpected still closes. While none is alive, a box that shows
// fails the test (FailOnUnexpectedMessageBoxes).
class MessageBoxCloser : public QObject {
public:
    enum Way { ByEnter, ByEscape, ByOkButton };
    explicit MessageBoxCloser(Way way = ByEnter);
    ~MessageBoxCloser() override;

    int Count() const { return count_; }
    const std::string& Text() const { return text_; }
    const std::string& Title() const { return title_; }
    int Buttons() const { return buttons_; }
    bool HasIcon() const { return hasIcon_; }
    bool WasModal() const { return modal_; }
    // Runs while the box shows, just before it is closed.
    void BeforeClosing(std::function<void(class QMessageBox*)> look) { look_ = std::move(look); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CloseSoon(class QMessageBox* box);
    void Close(class QMessageBox* box);
    Way way_;
    int count_ = 0;
    std::string text_;
    std::string title_;
    int buttons_ = 0;
    bool hasIcon_ = false;
    bool modal_ = false;
    std::function<void(class QMessageBox*)> look_;
};
