// A desktop settings portal that says what a test tells it, on the session
// bus, for the program run under it:
//
//     fake_portal COLOR-SCHEME CONTRAST [--old] -- PROGRAM [ARGUMENT...]
//
// It answers org.freedesktop.appearance's color-scheme and contrast, as
// ReadOne and Read do (only Read, as portals before ReadOne, with --old), and
// takes reversi.test.PortalControl.Change(key, value) to change one and say
// so with SettingChanged. It ends with the program's status.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QProcess>
#include <QStringList>
#include <cstdio>

namespace {

// Settings matches this namespace exactly, so a key asked for under another one gets the error
// reply.
const QString Appearance = QStringLiteral("org.freedesktop.appearance");
const QString Path = QStringLiteral("/org/freedesktop/portal/desktop");

// The one store behind the settings object and the control object: both keep a plain pointer to
// it, so it must outlive them. Control writes it, Read and ReadOne look values up in it.
class Values : public QObject {
    Q_OBJECT

public:
    uint scheme = 0, contrast = 0;

    // Either gives the value, as the unsigned integer it is held as, or sends the error reply
    // itself and gives an invalid QVariant. A caller that gets an invalid one must therefore not
    // reply again.
    QVariant Value(const QString& space, const QString& key, const QDBusMessage& message) {
        if (space == Appearance && key == QStringLiteral("color-scheme")) return scheme;
        if (space == Appearance && key == QStringLiteral("contrast")) return contrast;
        QDBusConnection::sessionBus().send(
            message.createErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"),
                                     QStringLiteral("no such key")));
        return {};
    }
};

// Portals before ReadOne: Read's value is a variant in a variant.
class OldSettings : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public:
    explicit OldSettings(Values* values) : values_(values) {}

public slots:
    QDBusVariant Read(const QString& space, const QString& key, const QDBusMessage& message) {
        // Turns off the reply Qt would make from the return value. Without this the caller would
        // also be sent the empty variant returned below, beside the reply or error sent by hand.
        message.setDelayedReply(true);
        const QVariant value = values_->Value(space, key, message);
        if (value.isValid())
            QDBusConnection::sessionBus().send(message.createReply(
                QVariant::fromValue(QDBusVariant(QVariant::fromValue(QDBusVariant(value))))));
        return {};
    }

signals:
    void SettingChanged(const QString& space, const QString& key, const QDBusVariant& value);

protected:
    Values* values_;
};

// Adds ReadOne to the inherited Read. With --old the base class is registered instead, so a call
// to ReadOne fails as an unknown method.
class Settings : public OldSettings {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public:
    using OldSettings::OldSettings;

public slots:
    QDBusVariant ReadOne(const QString& space, const QString& key, const QDBusMessage& message) {
        message.setDelayedReply(true);
        const QVariant value = values_->Value(space, key, message);
        // One variant around the value here, where Read has two.
        if (value.isValid())
            QDBusConnection::sessionBus().send(
                message.createReply(QVariant::fromValue(QDBusVariant(value))));
        return {};
    }
};

class Control : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "reversi.test.PortalControl")

public:
    Control(Values* values, OldSettings* settings) : values_(values), settings_(settings) {}

public slots:
    // The value is stored before the signal goes out, so a client that reads again on hearing
    // SettingChanged gets the new one.
    void Change(const QString& key, uint value) {
        (key == QStringLiteral("contrast") ? values_->contrast : values_->scheme) = value;
        emit settings_->SettingChanged(Appearance, key, QDBusVariant(value));
    }

private:
    Values* values_;
    OldSettings* settings_;
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    qRegisterMetaType<QDBusVariant>();
    QStringList arguments = app.arguments().mid(1);
    // Only the first "--" splits, so a later one reaches the program. For "1 0 --old -- game -x"
    // split is 3: the options are the one argument from index 2, the program is at 4 and its
    // arguments start at 5.
    const qsizetype split = arguments.indexOf(QStringLiteral("--"));
    // A missing "--" gives -1, which the first test also catches.
    if (split < 2 || split + 1 >= arguments.size()) {
        std::fputs("usage: fake_portal COLOR-SCHEME CONTRAST [--old] -- PROGRAM [ARGUMENT...]\n",
                   stderr);
        return 2;
    }
    Values values;
    // Text that is not a number reads as 0.
    values.scheme = arguments[0].toUInt();
    values.contrast = arguments[1].toUInt();
    const bool old = arguments.mid(2, split - 2).contains(QStringLiteral("--old"));
    OldSettings* settings = old ? new OldSettings(&values) : new Settings(&values);
    Control control(&values, settings);
    QDBusConnection bus = QDBusConnection::sessionBus();
    // The objects are registered before the service name, so whoever sees the name appear finds
    // them there. A name that cannot be had ends the run before the program starts.
    if (!bus.registerObject(Path, settings,
                            QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals) ||
        !bus.registerObject(QStringLiteral("/control"), &control,
                            QDBusConnection::ExportAllSlots) ||
        !bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop"))) {
        std::fprintf(stderr, "fake_portal: not on the session bus: %s\n",
                     qPrintable(bus.lastError().message()));
        return 1;
    }
    QProcess program;
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.setInputChannelMode(QProcess::ForwardedInputChannel);
    // After a crash the exit code means nothing, so 1 stands for it.
    QObject::connect(&program, &QProcess::finished, &app, [](int status, QProcess::ExitStatus how) {
        QCoreApplication::exit(how == QProcess::NormalExit ? status : 1);
    });
    // A program that fails to start never emits finished, so without this the event loop would run
    // on. Errors while the program still runs are passed over.
    QObject::connect(&program, &QProcess::errorOccurred, &app, [&program](QProcess::ProcessError) {
        if (program.state() == QProcess::NotRunning) {
            std::fprintf(stderr, "fake_portal: %s\n", qPrintable(program.errorString()));
            QCoreApplication::exit(1);
        }
    });
    program.start(arguments[split + 1], arguments.mid(split + 2));
    // This loop both answers the bus calls and waits for the program's end.
    const int status = app.exec();
    delete settings;
    return status;
}

#include "FakePortal.moc"
