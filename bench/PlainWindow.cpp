// A plain Qt Widgets window beside which the game's start-up is measured: the
// same title, size and fonts, a label and a push button, no palette of its own.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("黑白棋"));
    window.resize(750, 550);
    QFont label(QStringLiteral("AR PL UMing TW"));
    label.setPixelSize(15);
    QFont button(QStringLiteral("AR PL UMing TW"));
    button.setPixelSize(13);
    auto* size = new QLabel(QStringLiteral("遊戲格數"), &window);
    size->setFont(label);
    size->setGeometry(470, 8, 64, 15);
    auto* fresh = new QPushButton(QStringLiteral("產生空白盤面"), &window);
    fresh->setFont(button);
    fresh->setGeometry(470, 40, 129, 30);
    window.show();
    return app.exec();
}
