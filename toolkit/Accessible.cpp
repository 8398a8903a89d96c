#include "Accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "AccessibleBoard.h"
#include "AccessibleCombo.h"
#include "AccessibleSpin.h"
#include "AccessibleText.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "Spin.h"
#include "StdCtrls.h"

namespace {

// A press of the left button: the keyboard focus moves to the button first,
// so that a number field that had it corrects its value, then the button
// clicks. In a window that is not active Qt moves the focus without telling
// the control that had it, which is then told here, as it would have been.
void PressAsTheMouseDoes(QAbstractButton* button) {
    if (button->focusPolicy() & Qt::ClickFocus) {
        QPointer<QWidget> had = button->window()->focusWidget();
        button->setFocus(Qt::MouseFocusReason);
        if (had && had != button && !button->isActiveWindow()) {
            QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
            QCoreApplication::sendEvent(had, &out);
        }
    }
    if (button) button->click();
}

// A button or the check box: Qt's own description, except that a press through
// the bus is refused while a modal box is open, and checked again when it runs.
class AccessibleButton : public QAccessibleWidget {
public:
    explicit AccessibleButton(QAbstractButton* button)
        : QAccessibleWidget(
              button, button->isCheckable() ? QAccessible::CheckBox : QAccessible::PushButton) {
        addControllingSignal(button->isCheckable() ? QStringLiteral("toggled(bool)")
                                                   : QStringLiteral("clicked()"));
    }
    QAbstractButton* Button() const { return static_cast<QAbstractButton*>(widget()); }
    QRect rect() const override { return ScreenPixels(Button(), Button()->rect()); }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return QString(Button()->text()).remove(u'&');
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = Button()->isCheckable();
        state.checked = Button()->isChecked();
        state.pressed = Button()->isDown();
        if (auto* push = qobject_cast<QPushButton*>(Button()))
            state.defaultButton = push->isDefault();
        return state;
    }
    QStringList actionNames() const override {
        QStringList names;
        if (widget()->isEnabled())
            names << (Button()->isCheckable() ? toggleAction() : pressAction());
        return names + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& name) override {
        if (!widget()->isEnabled() || BlockedByModal(widget())) return;
        if (name == toggleAction() && Button()->isCheckable()) return Button()->toggle();
        if (name != pressAction() || Button()->isCheckable())
            return QAccessibleWidget::doAction(name);
        // Queued for the reason a cell's press is.
        QPointer<QAbstractButton> button = Button();
        QMetaObject::invokeMethod(
            button,
            [button] {
                if (button && !BlockedByModal(button)) PressAsTheMouseDoes(button);
            },
            Qt::QueuedConnection);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
    // Labelled also by a label of its window that is not beside it: the
    // message box's text labels its OK button, so a screen reader that
    // presents only the focused button still says the message. Qt 6.4 looks
    // only at sibling labels; later versions find every buddy label, which
    // is then named once.
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
        QAccessible::Relation match) const override {
        auto related = QAccessibleWidget::relations(match);
        if (!(match & QAccessible::Label)) return related;
        for (QLabel* label : Button()->window()->findChildren<QLabel*>()) {
            if (label->buddy() != Button()) continue;
            QAccessibleInterface* labels = QAccessible::queryAccessibleInterface(label);
            const bool named = std::any_of(related.cbegin(), related.cend(), [labels](auto& r) {
                return r.first == labels && (r.second & QAccessible::Label);
            });
            if (labels && !named) related.append({labels, QAccessible::Label});
        }
        return related;
    }
};

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
// What the window says, for Qt before 6.8, which has no announcement event:
// an object of the window that is never shown, whose name is the text, shown
// to the bus each time it says something. Orca 43 speaks a notification that
// shows, whatever has the keyboard focus. It goes with Qt 6.4.
class Notice : public QAccessibleInterface {
public:
    explicit Notice(QAccessibleInterface* window) : window_(window) {}
    bool isValid() const override { return true; }
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return window_; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? text_ : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }

    void Say(const QString& text) {
        text_ = text;
        QAccessibleEvent shown(this, QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&shown);
    }

private:
    QAccessibleInterface* window_;
    QString text_;
};
#endif

// A label: the text it shows and the control it names, as Qt gives them, in
// the screen's own pixels.
class AccessibleLabel : public QAccessibleWidget {
public:
    explicit AccessibleLabel(QLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}
    QRect rect() const override { return ScreenPixels(Label(), Label()->rect()); }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && Label()->accessibleName().isEmpty()) return Label()->text();
        return QAccessibleWidget::text(t);
    }
    QList<std::pair<QAccessibleInterface*, QAccessible::Relation>> relations(
        QAccessible::Relation match) const override {
        auto related = QAccessibleWidget::relations(match);
        if (match & QAccessible::Labelled)
            if (QAccessibleInterface* named =
                    QAccessible::queryAccessibleInterface(Label()->buddy()))
                related.append({named, QAccessible::Labelled});
        return related;
    }

private:
    QLabel* Label() const { return static_cast<QLabel*>(widget()); }
};

// A window, and what it says; before Qt 6.8, with what it says as its last
// child.
class AccessibleWindow : public QAccessibleWidget {
public:
    explicit AccessibleWindow(TForm* window) : QAccessibleWidget(window, QAccessible::Window) {
        said_ = QObject::connect(window, &TForm::Announced, window,
                                 [this](const QString& text) { Say(text); });
    }
    ~AccessibleWindow() override {
        QObject::disconnect(said_);
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
        if (notice_) QAccessible::deleteAccessibleInterface(notice_);
#endif
    }
    QRect rect() const override { return ScreenPixels(widget(), widget()->rect()); }
    // Activating the window through the bus is refused as a press is.
    void doAction(const QString& name) override {
        if (!BlockedByModal(widget())) QAccessibleWidget::doAction(name);
    }
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // A screen reader speaks an announcement as the text alone, wherever the
    // keyboard focus is.
    void Say(const QString& text) {
        QAccessibleAnnouncementEvent said(widget(), text);
        QAccessible::updateAccessibility(&said);
    }

private:
#else
    int childCount() const override { return QAccessibleWidget::childCount() + 1; }
    QAccessibleInterface* child(int index) const override {
        if (index == QAccessibleWidget::childCount()) return Said();
        return QAccessibleWidget::child(index);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (child && child == Said()) return QAccessibleWidget::childCount();
        return QAccessibleWidget::indexOfChild(child);
    }
    void Say(const QString& text) { Said()->Say(text); }

private:
    Notice* Said() const {
        if (auto* said = notice_ ? QAccessible::accessibleInterface(notice_) : nullptr)
            return static_cast<Notice*>(said);
        notice_ = QAccessible::registerAccessibleInterface(
            new Notice(const_cast<AccessibleWindow*>(this)));
        return static_cast<Notice*>(QAccessible::accessibleInterface(notice_));
    }
    mutable QAccessible::Id notice_ = 0;
#endif
    QMetaObject::Connection said_;
};

// Qt asks by each class name of the object, its own first, then its base
// classes'; the toolkit's classes answer to their own.
QAccessibleInterface* Describe(const QString& key, QObject* object) {
    if (key == QStringLiteral("TImage")) {
        if (auto* image = qobject_cast<TImage*>(object); image->Cells.CellName)
            return DescribeCellTable(image);
        return nullptr;
    }
    if (key == QStringLiteral("TSpinEdit"))
        return DescribeSpinEdit(qobject_cast<TSpinEdit*>(object));
    if (key == QStringLiteral("TForm")) return new AccessibleWindow(qobject_cast<TForm*>(object));
    if (key == QStringLiteral("TButton") || key == QStringLiteral("TCheckBox"))
        return new AccessibleButton(qobject_cast<QAbstractButton*>(object));
    // The message box's buttons.
    if (key == QStringLiteral("QPushButton") || key == QStringLiteral("QCheckBox"))
        if (qobject_cast<QMessageBox*>(static_cast<QWidget*>(object)->window()))
            return new AccessibleButton(static_cast<QAbstractButton*>(object));
    if (key == QStringLiteral("TLabel")) return new AccessibleLabel(qobject_cast<QLabel*>(object));
    if (key == QStringLiteral("TComboBox"))
        return DescribeComboBox(qobject_cast<TComboBox*>(object));
    if (key == QStringLiteral("TEdit")) {
        auto* field = qobject_cast<TEdit*>(object);
        return DescribeLineEdit(field, field);
    }
    if (key == QStringLiteral("QLineEdit")) {
        auto* editor = static_cast<QLineEdit*>(object);
        if (qobject_cast<TSpinEdit*>(object->parent())) return DescribeSpinEditor(editor);
        // A combo box's text box. Qt asks for it while the box makes it,
        // before the box has it as its own.
        if (auto* box = qobject_cast<TComboBox*>(object->parent()))
            return DescribeLineEdit(editor, box);
    }
    // The side box's drop-down list, of whatever class Qt makes it.
    if (auto* box = ComboBoxOfList(object)) return DescribeComboList(object, box);
    return nullptr;
}

}  // namespace

namespace {

// Screen pixels to a pixel of the scaled desktop, as the bus counts them. A
// Wayland client knows no place on the screen, and the bus there gets the
// scaled desktop's figures unchanged.
qreal BusRatio(const QWidget* control) {
    return QGuiApplication::platformName() == QStringLiteral("xcb") ? control->devicePixelRatioF()
                                                                    : 1.0;
}

// Qt scales each screen about its own top-left corner, which keeps its place.
QPointF ScreenCorner(const QWidget* control) {
    const QScreen* screen = control->screen();
    return screen ? QPointF(screen->geometry().topLeft()) : QPointF();
}

// A place in whole pixels. A caller on the bus may name any point, so one far
// off every screen is held within what an int holds rather than cast past it.
int WholePixel(qreal at) {
    constexpr qreal far = 1 << 30;
    return static_cast<int>(std::floor(std::clamp(at, -far, far)));
}

}  // namespace

QRect ScreenPixels(const QWidget* control, const QRect& inControl) {
    const qreal ratio = BusRatio(control);
    const QPointF corner = ScreenCorner(control);
    auto onScreen = [&](const QPointF& at) {
        const QPointF p = (control->mapToGlobal(at) - corner) * ratio + corner;
        return QPoint(WholePixel(p.x() + 0.5), WholePixel(p.y() + 0.5));
    };
    const QPoint topLeft = onScreen(QPointF(inControl.topLeft()));
    const QPoint end =
        onScreen(QPointF(inControl.x() + inControl.width(), inControl.y() + inControl.height()));
    return QRect(topLeft, end - QPoint(1, 1));
}

QPoint FromScreenPixels(const QWidget* control, const QPoint& onScreen) {
    const qreal ratio = BusRatio(control);
    const QPointF corner = ScreenCorner(control);
    const QPointF at = control->mapFromGlobal((QPointF(onScreen) - corner) / ratio + corner);
    return QPoint(WholePixel(at.x()), WholePixel(at.y()));
}

void InstallAccessibility() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    QAccessible::installFactory(Describe);
}

bool BlockedByModal(const QWidget* control) {
    const QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !control) return false;
    const QWidget* window = control->window();
    for (const QWidget* w = window; w; w = w->parentWidget())
        if (w == modal) return false;
    if (modal->windowModality() != Qt::WindowModal) return true;
    // A window-modal box blocks only the windows it stands on.
    for (const QWidget* w = modal->parentWidget(); w; w = w->parentWidget())
        if (w->window() == window) return true;
    return false;
}
