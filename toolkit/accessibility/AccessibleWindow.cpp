#include "AccessibleWindow.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <algorithm>

#include "Form.h"
#include "ModalCheck.h"
#include "ScreenPixels.h"

namespace {

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
// What the window says, for Qt before 6.8, which has no announcement event:
// an object of the window that is never shown, whose name is the text, shown
// to the bus each time it says something. Orca 43 speaks a notification that
// shows, whatever has the focus. Only Qt 6.4 (Debian 12) needs it: it goes
// when that Qt does.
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

// A window, and what it says; its controls in the order a reader meets them,
// and before Qt 6.8 what it says as its last child.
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
    QAccessibleInterface* child(int index) const override {
        const QList<QAccessibleInterface*> controls = Controls();
        if (index >= 0 && index < controls.size()) return controls[index];
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
        if (index == QAccessibleWidget::childCount()) return Said();
#endif
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
        if (child && child == Said()) return QAccessibleWidget::childCount();
#endif
        return static_cast<int>(Controls().indexOf(const_cast<QAccessibleInterface*>(child)));
    }
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // A screen reader speaks an announcement as the text alone, wherever the
    // focus is.
    void Say(const QString& text) {
        QAccessibleAnnouncementEvent said(widget(), text);
        QAccessible::updateAccessibility(&said);
    }

private:
#else
    int childCount() const override { return QAccessibleWidget::childCount() + 1; }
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
    // By their tops, then from the left. Orca builds the lines of its flat
    // review by sorting the pieces by their tops, in this order where tops are
    // level, and joins a piece to the line only when their middles lie within
    // a few pixels. A label, its field and the picture's first row of cells
    // can share a top while the field's text sits lower inside the field: in
    // the order the controls were made, the picture last, the row came between
    // the label and the value.
    QList<QAccessibleInterface*> Controls() const {
        QList<QAccessibleInterface*> controls;
        for (int i = 0; i < QAccessibleWidget::childCount(); ++i)
            if (QAccessibleInterface* control = QAccessibleWidget::child(i)) controls << control;
        std::stable_sort(
            controls.begin(), controls.end(), [](QAccessibleInterface* a, QAccessibleInterface* b) {
                const QRect ra = a->rect(), rb = b->rect();
                return ra.top() != rb.top() ? ra.top() < rb.top() : ra.left() < rb.left();
            });
        return controls;
    }
    QMetaObject::Connection said_;
};

}  // namespace

QAccessibleInterface* DescribeWindow(TForm* window) { return new AccessibleWindow(window); }
