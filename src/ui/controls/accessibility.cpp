#include "ui/controls/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QString>
#include <QWidget>

namespace {

class NamedChoiceBox : public QAccessibleWidget {
public:
    explicit NamedChoiceBox(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override {
        const auto* box = static_cast<const QComboBox*>(widget());
        if (t == QAccessible::Name && !box->accessibleName().isEmpty()) return box->accessibleName();
        if (t == QAccessible::Value) return box->isEditable() ? box->lineEdit()->text() : box->currentText();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* programFactory(const QString& className, QObject* object) {
    if (!object->isWidgetType()) return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    // Asked for the object's own class first: the program's window classes, not Qt's.
    const bool ownClass = className == QLatin1String(object->metaObject()->className()) &&
                          !className.startsWith(QLatin1Char('Q'));
    if (!ownClass) return nullptr;
    if (widget->isWindow() && widget->windowType() == Qt::Window) {
        return new QAccessibleWidget(widget, QAccessible::Window);
    }
    if (widget->isWindow() && widget->windowType() == Qt::Dialog) {
        return new QAccessibleWidget(widget, QAccessible::Dialog);
    }
    // The program's choice boxes (ChoiceBox, NamedComboBox), whose interface may be asked for
    // before they are named: Qt's own are left as they are.
    if (auto* box = qobject_cast<QComboBox*>(widget)) return new NamedChoiceBox(box);
    return nullptr;
}

}  // namespace

void installAccessibility() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    QAccessible::installFactory(programFactory);
}

QString withoutFormattingMarks(QString text) {
    // The directional marks, embeddings, overrides and isolates (U+200E, U+200F, U+202A..U+202E,
    // U+2066..U+2069).
    text.removeIf([](QChar c) {
        const char16_t u = c.unicode();
        return u == 0x200E || u == 0x200F || (u >= 0x202A && u <= 0x202E) ||
               (u >= 0x2066 && u <= 0x2069);
    });
    return text;
}
