/*
 * Keeps a typed text and the date in use side by side: the text may be unreadable for a while, but
 * the date changes only when a text reads or setDate is called. Typing goes through readText, the
 * calendar through setDate. Both call mark, which keeps the readable flag and the field's look in
 * step, and both emit dateChanged only for a date that differs.
 */
#include "ui/journal/datefield.h"

#include <QAction>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QStyle>

#include "core/base/seams.h"
#include "core/journal/linedates.h"

namespace {

const QString kUnreadable = QStringLiteral(
    "Geen geldige datum: typ dag-maand-jaar, bijvoorbeeld 15-12-2023. De vorige datum blijft "
    "gebruikt.");

}  // namespace

DateField::DateField(const QDate& date, QWidget* parent) : QLineEdit(parent), date_(date) {
    setText(shown(date));
    setPlaceholderText(QStringLiteral("dd-mm-jjjj"));
    QAction* pick = addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    pick->setToolTip(QStringLiteral("Kies in de kalender (Alt+Omlaag)"));
    connect(pick, &QAction::triggered, this, &DateField::openCalendar);
    connect(this, &QLineEdit::textEdited, this, &DateField::readText);
    // Once the user leaves the field, a readable date is shown in the program's own form.
    connect(this, &QLineEdit::editingFinished, this, [this] {
        // setText does not emit textEdited, so this rewrite does not run readText again.
        // Unreadable text stays as typed.
        if (readable_ && text() != shown(date_)) setText(shown(date_));
    });
}

QString DateField::shown(const QDate& date) {
    return date.isValid() ? date.toString(QStringLiteral("d-M-yyyy")) : QString();
}

// The text is rewritten before the dates are compared, so unreadable text gives way even when the
// date stays the same. An invalid date empties the field and counts as readable.
void DateField::setDate(const QDate& date) {
    setText(shown(date));
    mark(true);
    if (date == date_) return;
    date_ = date;
    emit dateChanged(date_);
}

void DateField::readText() {
    const std::optional<QDate> read = readTypedDate(text(), today());
    mark(read.has_value());
    if (!read || *read == date_) return;
    date_ = *read;
    emit dateChanged(date_);
}

void DateField::mark(bool readable) {
    readable_ = readable;
    QPalette p = palette();
    p.setColor(QPalette::Base, readable ? QPalette().color(QPalette::Base) : QColor(255, 214, 214));
    setPalette(p);
    setToolTip(readable ? QString() : kUnreadable);
    setAccessibleDescription(readable ? QString() : kUnreadable);
}

void DateField::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Down && (event->modifiers() & Qt::AltModifier)) {
        openCalendar();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void DateField::openCalendar() {
    if (calendar_ == nullptr) {
        calendar_ = new QCalendarWidget(this);
        calendar_->setWindowFlags(Qt::Popup);
        calendar_->setGridVisible(true);
        connect(calendar_, &QCalendarWidget::activated, this, [this](const QDate& d) {
            calendar_->hide();
            setDate(d);
            setFocus(Qt::PopupFocusReason);
        });
        // One click is thus enough to choose. Should activated arrive twice, setDate finds the
        // same date and emits nothing more.
        connect(calendar_, &QCalendarWidget::clicked, calendar_, &QCalendarWidget::activated);
    }
    calendar_->setSelectedDate(date_.isValid() ? date_ : today());
    calendar_->move(mapToGlobal(QPoint(0, height())));
    calendar_->show();
    calendar_->setFocus(Qt::PopupFocusReason);
}
