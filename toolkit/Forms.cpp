#include "Forms.h"

#include <QApplication>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QIcon>
#include <QMoveEvent>
#include <QShowEvent>
#include <algorithm>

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

int qtArgc = 1;
char qtProgram[] = "reversi";
char* qtArgv[] = {qtProgram, nullptr};

TApplication theApplication;

}  // namespace

TApplication* Application = &theApplication;

TForm::TForm(const TFormDesign& design)
    : QWidget(nullptr), width_(design.Width), height_(design.Height) {
    setWindowTitle(ToQString(design.Caption));
    setFont(ToQFont(design.Font));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ToQColor(design.Color, this));
    palette.setColor(QPalette::WindowText, ToQColor(design.Font.Color, this));
    setPalette(palette);
    setAutoFillBackground(true);
    move(design.Left, design.Top);
    resize(design.Width, design.Height);
}

std::string TForm::Caption() const { return FromQString(windowTitle()); }

void TForm::SetCaption(const std::string& caption) {
    if (windowTitle() != ToQString(caption)) setWindowTitle(ToQString(caption));
}

void TForm::SetLeft(int left) { move(left, frameGeometry().y()); }

void TForm::SetTop(int top) { move(frameGeometry().x(), top); }

void TForm::ApplyTabOrder() {
    std::vector<TControl*> chain;
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (auto* control = dynamic_cast<TControl*>(child); control && control->TabOrder() >= 0)
            chain.push_back(control);
    std::stable_sort(chain.begin(), chain.end(),
                     [](TControl* a, TControl* b) { return a->TabOrder() < b->TabOrder(); });
    for (std::size_t i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1]->Widget(), chain[i]->Widget());
}

void TForm::FocusFirstControl() {
    if (focusWidget()) return;
    TControl* first = nullptr;
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (auto* control = dynamic_cast<TControl*>(child); control && control->TabOrder() >= 0)
            if (!first || control->TabOrder() < first->TabOrder()) first = control;
    if (first) first->Widget()->setFocus(Qt::TabFocusReason);
}

void TForm::FitOuterSize() {
    const int frameW = frameGeometry().width() - width();
    const int frameH = frameGeometry().height() - height();
    const QSize client(std::max(width_ - frameW, 1), std::max(height_ - frameH, 1));
    if (size() != client) resize(client);
}

void TForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FitOuterSize();
    FocusFirstControl();
}

// The window system tells the frame's size when it places the window.
void TForm::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    if (isVisible()) FitOuterSize();
}

TApplication::TApplication() = default;

TApplication::~TApplication() { DestroyForms(); }

void TApplication::Initialize() {
    if (!QApplication::instance()) {
        // Whole scale factors only, so the board picture is enlarged without blur.
        QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
            Qt::HighDpiScaleFactorRoundingPolicy::Round);
        qt_ = std::make_unique<QApplication>(qtArgc, qtArgv);
    }
    SubstituteFonts();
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
    if (TForm* main = MainForm()) {
        main->show();
        QApplication::exec();
    }
    DestroyForms();
    qt_.reset();
}

void TApplication::DestroyForms() { forms_.clear(); }

std::string TApplication::Title() const {
    QString name = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    if (name.isEmpty()) name = QString::fromLatin1(qtProgram);
    name = name.left(name.indexOf(u'.') < 0 ? name.size() : name.indexOf(u'.'));
    if (name.size() > 1) name = name.left(1) + name.mid(1).toLower();
    return FromQString(name);
}
