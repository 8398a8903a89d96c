/*
 * Drives the real main form through Qt input events and takes copies of what it shows, so tests
 * can compare the window before, during and after a turn. Positions are set up directly on the
 * board and repainted, while the side box and presses go through mouse and key events.
 * StepRecorder listens to the form's signals and collects a snapshot at each announced change. All
 * of it works on the global Form1 and board, so the form must exist first.
 */
#include "TurnFlowFixture.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>
#include <QWindow>

#include "BoardText.h"
#include "GameState.h"
#include "Moves.h"
#include "Outcome.h"

namespace turn_flow {

Rows Swapped(Rows rows) {
    for (std::string& row : rows)
        for (char& c : row) c = c == 'B' ? 'W' : c == 'W' ? 'B' : c;
    return rows;
}

namespace {

std::vector<std::uint32_t> PicturePixels() {
    // The pixels are copied, so a saved state keeps the old picture when the canvas is painted
    // again.
    const TCanvas& picture = *Form1->Image1->Canvas();
    return {picture.Bits(), picture.Bits() + picture.Width() * picture.Height()};
}

}  // namespace

std::optional<std::pair<int, int>> FirstLegalMove(char side) {
    const auto cells = LegalCells(side);
    if (cells.empty()) return std::nullopt;
    return cells.front();
}

// The program file's name up to its first dot, lower case after the first
// character: what the message box must carry as its caption.
std::string ExpectedTitle() {
    const QString name = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    // A file named MyTests.debug.exe gives "Mytests"; a name without a dot is used whole.
    const QString stem = name.left(name.indexOf(u'.') < 0 ? name.size() : name.indexOf(u'.'));
    return (stem.left(1) + stem.mid(1).toLower()).toStdString();
}

StepRecorder::StepRecorder() {
    title_ = QObject::connect(Form1, &QWidget::windowTitleChanged, [this] { Record(); });
    box_ = QObject::connect(Form1->ComboBox1, &QComboBox::editTextChanged, [this] { Record(); });
}

StepRecorder::~StepRecorder() {
    // Both connections call into this recorder, so they must end with it, or a later change of the
    // form would reach a destroyed object.
    QObject::disconnect(title_);
    QObject::disconnect(box_);
}

void StepRecorder::Record() {
    Step step{Form1->Caption(), Form1->ComboBox1->Text(), BoardAsText(), PictureAsText()};
    // The box may announce one text twice while it moves its list's highlight.
    if (!steps_.empty() && steps_.back().caption == step.caption && steps_.back().box == step.box)
        return;
    steps_.push_back(step);
}

WindowState StateNow() {
    return {BoardAsText(), PicturePixels(), Form1->Caption(), Form1->ComboBox1->Text()};
}

void ExpectUnchanged(const WindowState& before) {
    const WindowState now = StateNow();
    EXPECT_EQ(now.board, before.board);
    EXPECT_EQ(now.caption, before.caption);
    EXPECT_EQ(now.side, before.side);
    // Differing pixels are counted to give one failure instead of one per pixel. The loop reads
    // both pictures by the same index, so the picture's size must not have changed since before
    // was taken.
    int changed = 0;
    for (std::size_t i = 0; i < now.picture.size(); ++i)
        changed += now.picture[i] != before.picture[i];
    EXPECT_EQ(changed, 0) << "pixels of the picture changed";
}

ExpectedFlow TurnFlow::FlowAsShown() const {
    return ExpectedFlow(GameState::Now(), Caption(), Side());
}

void TurnFlow::LayOut(const Rows& rows) {
    // The number of rows sets the board's size, so this has to come before the stones are laid.
    NewBoard(static_cast<int>(rows.size()));
    SetBoard(rows);
    Form1->DrawGrid();
    Form1->DrawStones();
}

QLineEdit* TurnFlow::SideEditor() { return Form1->ComboBox1->lineEdit(); }

void TurnFlow::ChooseSide(const std::string& item) {
    QTest::mouseClick(SideEditor(), Qt::LeftButton);
    // The downward keys look for a later item and the upward ones come back for an earlier one;
    // once the item shows, the remaining keys are not sent. This suits a list of a few items only.
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Up})
        if (Side() != item) QTest::keyClick(SideEditor(), key);
    ASSERT_EQ(Side(), item);
}

void TurnFlow::TypeSide(const std::string& text) {
    QTest::mouseClick(SideEditor(), Qt::LeftButton);
    // The old text is selected and deleted first, since typing would otherwise add to it.
    QTest::keyClick(SideEditor(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(SideEditor(), Qt::Key_Backspace);
    for (const QChar c : QString::fromStdString(text))
        QTest::sendKeyEvent(QTest::Click, SideEditor(), Qt::Key_unknown, QString(c),
                            Qt::NoModifier);
    ASSERT_EQ(Side(), text);
}

void TurnFlow::SetSide(const std::string& text) {
    // Text already showing sends no events, so no change is announced.
    if (text == Side()) return;
    if (text == kBlack || text == kWhite)
        ChooseSide(text);
    else
        TypeSide(text);
}

void TurnFlow::PressThroughWindow(QPoint at) {
    QWindow* window = Form1->windowHandle();
    // The point is given within the image and has to be mapped to the form and then to the screen.
    // The form needs a native window by now, or its handle is null.
    const QPoint local = Form1->Image1->mapTo(Form1, at);
    const QPointF global = window->mapToGlobal(local);
    // Moving the clock on by a double-click interval before and after keeps Qt from joining this
    // press with a neighbouring one into a double click.
    QTest::lastMouseTimestamp += QTest::mouseDoubleClickInterval;
    qt_handleMouseEvent(window, local, global, Qt::LeftButton, Qt::LeftButton,
                        QEvent::MouseButtonPress, Qt::NoModifier, QTest::lastMouseTimestamp);
    qt_handleMouseEvent(window, local, global, Qt::NoButton, Qt::LeftButton,
                        QEvent::MouseButtonRelease, Qt::NoModifier, ++QTest::lastMouseTimestamp);
    QTest::lastMouseTimestamp += QTest::mouseDoubleClickInterval;
}

void TurnFlow::ExpectMessage(const MessageBoxCloser& closer, int count) {
    // A wrong count ends the check here, before the details of a box that may not have appeared
    // are compared. It ends this function only, not the calling test.
    ASSERT_EQ(closer.Count(), count);
    EXPECT_EQ(closer.Text(), flow::CannotPlace);
    EXPECT_EQ(closer.Title(), ExpectedTitle());
    EXPECT_EQ(closer.Buttons(), 1);
    EXPECT_FALSE(closer.HasIcon());
    EXPECT_TRUE(closer.WasModal());
}

}  // namespace turn_flow
