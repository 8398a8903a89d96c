#pragma once

// The keys a screen reader listens to, handed to it before the program sees
// them. Internal to the toolkit.

#include <QApplication>
#include <QDBusConnection>
#include <QKeyEvent>
#include <QPointer>
#include <deque>
#include <memory>

// A screen reader (Orca) takes the keys it uses, the keypad's among them,
// from every program through the accessibility registry: the program asks
// the registry whether a listener consumes each key, and delivers only the
// keys nobody consumed. Qt's bridge (6.4, 6.8 and 6.11 alike) waits 100 ms
// for the answer and then delivers the key anyway; on a loaded machine the
// screen reader answers later, and a key meant for it also reaches the
// program, where it moves the focus or closes the message box. Here each key
// waits for its answer as long as the registry itself may take, in the order
// the keys came.
class KeyRelay : public QObject {
    Q_OBJECT

public:
    // How long a key waits for the registry's answer before it is delivered
    // all the same: a screen reader that is only slow answers well within it.
    static constexpr int AnswerTimeoutMs = 5000;

    // Finds the accessibility bus once: from the environment, or by asking
    // the session bus. Until it is found keys are not held.
    void Prepare();
    // True when the key is held: it is delivered later, unless a listener
    // consumes it. False when it is to be delivered now, as before.
    bool Hold(QObject* receiver, QKeyEvent* key);

private:
    struct Held {
        QPointer<QObject> receiver;
        std::unique_ptr<QKeyEvent> key;
        bool answered = false;
        bool consumed = false;
    };

    void Answer(Held* held, bool consumed);
    // Delivers or drops, in order, the keys at the front that have their
    // answer.
    void Release();

    bool looking_ = false;
    QDBusConnection bus_{QString()};
    std::deque<std::unique_ptr<Held>> held_;
};

// The application: every key event from the window system passes the relay
// first, before any event filter, Qt's accessibility bridge's among them.
class TQtApplication : public QApplication {
    Q_OBJECT

public:
    TQtApplication(int& argc, char** argv) : QApplication(argc, argv) {}
    bool notify(QObject* receiver, QEvent* event) override;

private:
    KeyRelay keys_;
};
