#include "Dialogs.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

#include "Controls.h"
#include "Forms.h"

namespace {

class MessageBox : public QMessageBox {
protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        // Centred on the screen, not on the window that asked for it.
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            QRect frame = frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
    }
};

}  // namespace

void ShowMessage(const std::string& text) {
    MessageBox box;
    box.setWindowTitle(ToQString(Application->Title()));
    box.setText(ToQString(text));
    box.setTextFormat(Qt::PlainText);
    box.setIcon(QMessageBox::NoIcon);
    // Made in the box: Qt describes a control to assistive technology as it is
    // when first asked, and a button made on its own is not yet the box's.
    auto* ok = new QPushButton(QStringLiteral("OK"), &box);
    box.addButton(ok, QMessageBox::AcceptRole);
    box.setDefaultButton(ok);  // Enter closes it
    box.setEscapeButton(ok);   // and so does Esc
    // The text labels the button, to a screen reader: the button is what has
    // the focus, and is all a screen reader busy elsewhere presents.
    for (QLabel* label : box.findChildren<QLabel*>())
        if (label->text() == box.text()) label->setBuddy(ok);
    box.setObjectName(QStringLiteral("ShowMessage"));
    // The main window when no window is active yet again after an earlier box.
    QPointer<QWidget> previous = QApplication::activeWindow();
    if (!previous) previous = Application->MainForm();
    box.exec();
    // Hand the keys back to the window that asked, with its focus where
    // it was, also where no window manager does so.
    if (previous) previous->activateWindow();
}
