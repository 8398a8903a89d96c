#include "KeyRelay.h"

#include <QAccessible>
#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QKeyEvent>
#include <QVariant>
#include <utility>

namespace {

// The registry's names for the keys whose text says nothing of them, as Qt's
// own bridge gives them; every other key goes by its text.
QString KeyName(const QKeyEvent* key) {
    const bool keypad = key->modifiers() & Qt::KeypadModifier;
    struct Name {
        int key;
        const char* plain;  // nullptr: by its text
        const char* onPad;  // on the keypad
    };
    static const Name names[] = {
        {Qt::Key_Tab, "Tab", "Tab"},
        {Qt::Key_Backtab, "Backtab", "Backtab"},
        {Qt::Key_Control, "Control_L", "Control_L"},
        {Qt::Key_Left, "Left", "KP_Left"},
        {Qt::Key_Right, "Right", "KP_Right"},
        {Qt::Key_Up, "Up", "KP_Up"},
        {Qt::Key_Down, "Down", "KP_Down"},
        {Qt::Key_Return, "Return", "Return"},
        {Qt::Key_Enter, "Return", "Return"},
        {Qt::Key_Backspace, "BackSpace", "BackSpace"},
        {Qt::Key_Delete, "Delete", "Delete"},
        {Qt::Key_PageUp, "Page_Up", "KP_Page_Up"},
        {Qt::Key_PageDown, "Page_Down", "KP_Page_Down"},
        {Qt::Key_Home, "Home", "KP_Home"},
        {Qt::Key_End, "End", "KP_End"},
        {Qt::Key_Clear, nullptr, "KP_Begin"},
        {Qt::Key_Escape, "Escape", "Escape"},
        {Qt::Key_Space, "space", "space"},
        {Qt::Key_CapsLock, "Caps_Lock", "Caps_Lock"},
        {Qt::Key_NumLock, "Num_Lock", "Num_Lock"},
        {Qt::Key_Insert, "Insert", "Insert"},
    };
    for (const Name& name : names) {
        if (name.key != key->key()) continue;
        const char* said = keypad ? name.onPad : name.plain;
        if (said) return QString::fromLatin1(said);
    }
    return key->text();
}

// The registry's modifier bits: shift, shift lock, control, alt, meta. A
// modifier key itself is not its own modifier.
qint32 ModifiersOf(const QKeyEvent* key) {
    const auto held = key->modifiers();
    qint32 bits = 0;
    if ((held & Qt::ShiftModifier) && key->key() != Qt::Key_Shift) bits |= 1 << 0;
    if (key->nativeModifiers() & 0x2) bits |= 1 << 1;  // the X server's lock bit
    if ((held & Qt::ControlModifier) && key->key() != Qt::Key_Control) bits |= 1 << 2;
    if ((held & Qt::AltModifier) && key->key() != Qt::Key_Alt) bits |= 1 << 3;
    if ((held & Qt::MetaModifier) && key->key() != Qt::Key_Meta) bits |= 1 << 4;
    return bits;
}

QDBusMessage AskListeners(const QKeyEvent* key) {
    QDBusMessage ask = QDBusMessage::createMethodCall(
        QStringLiteral("org.a11y.atspi.Registry"),
        QStringLiteral("/org/a11y/atspi/registry/deviceeventcontroller"),
        QStringLiteral("org.a11y.atspi.DeviceEventController"),
        QStringLiteral("NotifyListenersSync"));
    const QString name = KeyName(key);
    // The registry reads the event as (uiiiisb): press 0 or release 1, the
    // key symbol, the key code, the modifiers, a time in milliseconds that
    // may wrap, the name, and whether the name is text.
    QDBusArgument event;
    event.beginStructure();
    event << quint32(key->type() == QEvent::KeyPress ? 0 : 1)
          << static_cast<qint32>(key->nativeVirtualKey())
          << static_cast<qint32>(key->nativeScanCode()) << ModifiersOf(key)
          << static_cast<qint32>(static_cast<quint32>(key->timestamp())) << name << !name.isEmpty();
    event.endStructure();
    ask.setArguments({QVariant::fromValue(event)});
    return ask;
}

}  // namespace

bool KeyRelay::Hold(QObject* receiver, QKeyEvent* key) {
    if (!bus_.isConnected()) return false;
    auto held = std::make_unique<Held>();
    held->receiver = receiver;
    held->key.reset(key->clone());
    Held* waiting = held.get();
    held_.push_back(std::move(held));
    auto* watcher =
        new QDBusPendingCallWatcher(bus_.asyncCall(AskListeners(key), AnswerTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, waiting](QDBusPendingCallWatcher* answered) {
                const QDBusPendingReply<bool> reply = *answered;
                Answer(waiting, !reply.isError() && reply.value());
                answered->deleteLater();
            });
    return true;
}

void KeyRelay::Prepare() {
    if (looking_) return;
    looking_ = true;
    auto use = [this](const QString& address) {
        if (address.isEmpty()) return;
        bus_ = QDBusConnection::connectToBus(address, QStringLiteral("reversi-key-relay"));
    };
    const QString given = qEnvironmentVariable("AT_SPI_BUS_ADDRESS");
    if (!given.isEmpty()) return use(given);
    // Asked without waiting: a key is never held up by the search.
    const QDBusMessage ask = QDBusMessage::createMethodCall(
        QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
        QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress"));
    auto* watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(ask), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [use](QDBusPendingCallWatcher* answered) {
                const QDBusPendingReply<QString> reply = *answered;
                if (!reply.isError()) use(reply.value());
                answered->deleteLater();
            });
}

void KeyRelay::Answer(Held* held, bool consumed) {
    held->answered = true;
    held->consumed = consumed;
    Release();
}

void KeyRelay::Release() {
    while (!held_.empty() && held_.front()->answered) {
        const std::unique_ptr<Held> front = std::move(held_.front());
        held_.pop_front();
        // Posted, so that it arrives as the program's own event, which Qt's
        // bridge does not send to the registry a second time.
        if (!front->consumed && front->receiver)
            QCoreApplication::postEvent(front->receiver, front->key.release());
    }
}

bool TQtApplication::notify(QObject* receiver, QEvent* event) {
    // Only the window system's own events, which come in on this thread:
    // notify() also runs for the events of Qt's D-Bus thread.
    if (event->spontaneous() && QAccessible::isActive()) {
        keys_.Prepare();
        const QEvent::Type type = event->type();
        if ((type == QEvent::KeyPress || type == QEvent::KeyRelease) &&
            keys_.Hold(receiver, static_cast<QKeyEvent*>(event)))
            return true;
    }
    return QApplication::notify(receiver, event);
}
