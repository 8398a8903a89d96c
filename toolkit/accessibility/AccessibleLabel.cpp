/*
 * Wraps a label for Qt's accessibility tree, overriding only its rectangle, name and relations;
 * the base widget interface answers everything else.
 */
#include "AccessibleLabel.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>

#include "ScreenPixels.h"

namespace {

// A label: the text it shows and the control it names, as Qt gives them, in
// the screen's own pixels.
class AccessibleLabel : public QAccessibleWidget {
public:
    explicit AccessibleLabel(QLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}
    QRect rect() const override { return ScreenPixels(Label(), Label()->rect()); }
    QString text(QAccessible::Text t) const override {
        // The shown text stands in only while no accessible name is set; a name that is set comes
        // from the base class.
        if (t == QAccessible::Name && Label()->accessibleName().isEmpty()) return Label()->text();
        return QAccessibleWidget::text(t);
    }
    QList<std::pair<QAccessibleInterface*, QAccessible::Relation>> relations(
        QAccessible::Relation match) const override {
        auto related = QAccessibleWidget::relations(match);
        // The match is a set of flags, so a query for other relations skips the buddy. A label
        // without a buddy adds nothing to the base's list.
        if (match & QAccessible::Labelled)
            if (QAccessibleInterface* named =
                    QAccessible::queryAccessibleInterface(Label()->buddy()))
                related.append({named, QAccessible::Labelled});
        return related;
    }

private:
    QLabel* Label() const { return static_cast<QLabel*>(widget()); }
};

}  // namespace

QAccessibleInterface* DescribeLabel(QLabel* label) { return new AccessibleLabel(label); }
