#include "Forms.h"

#include <QApplication>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QIcon>
#include <cstdlib>

#include "DesktopStyle.h"
#include "Factory.h"
#include "KeyRelay.h"
#include "WindowSystem.h"

namespace {

// Stand-ins for faces that a Linux desktop does not have.
void SubstituteFonts() {
    QFont::insertSubstitutions(
        QStringLiteral("細明體"),
        {QStringLiteral("AR PL UMing TW"), QStringLiteral("AR PL UMing TW MBE"),
         QStringLiteral("AR PL UMing HK"), QStringLiteral("AR PL UMing CN")});
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
}

// Qt names the program to the desktop (the window class on X11) after its
// first argument, so that is the application title; the platform, where the
// desktop wants one, follows.
QByteArray qtProgram;
QByteArray qtPlatformOption("-platform");
QByteArray qtPlatform;
int qtArgc = 1;
char* qtArgv[] = {nullptr, nullptr, nullptr, nullptr};

}  // namespace

// Never destroyed. When the display connection breaks, Qt's platform plugin
// ends the program with exit() from inside the event loop; windows destroyed
// by a static destructor then would outlive Qt's own globals and crash. Run()
// and DestroyForms() destroy them on every other path.
TApplication* Application = new TApplication;

TApplication::TApplication() = default;

TApplication::~TApplication() { DestroyForms(); }

void TApplication::Initialize() {
    if (!QApplication::instance()) {
        // The desktop's own factor, 1.25 or 1.5 as well as 2: the window is the
        // size every other program is, and a picture is drawn for the
        // screen's pixels whatever the factor.
        QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
            Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
        qtProgram =
            TitleOf(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).toLocal8Bit();
        qtArgv[0] = qtProgram.data();
        qtPlatform = PlatformFor(ThisDesktopSession(QtPluginFolders()));
        if (!qtPlatform.isEmpty()) {
            qtArgv[qtArgc++] = qtPlatformOption.data();
            qtArgv[qtArgc++] = qtPlatform.data();
        }
        qt_ = std::make_unique<TQtApplication>(qtArgc, qtArgv);
        // After Qt has taken the caller's locale, and before any window has a title.
        TakeUtf8Characters();
    }
    SubstituteFonts();
    InstallAccessibility();
    // Qt follows KDE's colours and a GTK theme's, but not GNOME's Style.
    if (!qApp->findChild<DesktopStyle*>()) new DesktopStyle(qApp);
    // Like the window class on X11, the application title.
    SetDesktopEntryName(ToQString(Title()));
    const QIcon icon(QStringLiteral(":/MAINICON.xpm"));
    if (!icon.isNull()) QApplication::setWindowIcon(icon);
}

void TApplication::Adopt(std::unique_ptr<TForm> form) {
    TForm* raw = form.get();
    forms_.push_back(std::move(form));
    raw->ApplyTabOrder();
    if (raw->OnCreate) raw->OnCreate(raw);
}

void TApplication::Run() {
    int status = 0;
    if (TForm* main = MainForm()) {
        main->show();
        status = QApplication::exec();
    }
    DestroyForms();
    qt_.reset();
    // Qt 6.11 ends the event loop with status 1 when the display connection
    // breaks, where earlier versions call exit(1) at once: either way the
    // program ends with that status, never as a success.
    if (status != 0) std::exit(status);
}

void TApplication::DestroyForms() { forms_.clear(); }

std::string TApplication::Title() const {
    return FromQString(TitleOf(QCoreApplication::applicationFilePath()));
}
