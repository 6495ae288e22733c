#pragma once
// A date typed as the program shows dates: "15-12-2023", "15-12-23", "15.12.2023". A field that
// jumps between day, month and year while one types reads "15-12-2023" as another date; this one
// reads the text as a whole. Text that is no date is marked and not used: the field keeps its
// last readable date until the text reads again. Alt+Down (or its button) opens a calendar.

#include <QDate>
#include <QLineEdit>

class QCalendarWidget;

class DateField : public QLineEdit {
    Q_OBJECT
public:
    explicit DateField(const QDate& date, QWidget* parent = nullptr);

    // The last readable date (the one in use).
    QDate date() const { return date_; }
    void setDate(const QDate& date);
    // Whether the text as it stands is a readable date.
    bool readable() const { return readable_; }

    // The form dates are shown in: "15-12-2023".
    static QString shown(const QDate& date);

signals:
    void dateChanged(const QDate& date);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void readText();
    void mark(bool readable);
    void openCalendar();

    QDate date_;
    bool readable_ = true;
    QCalendarWidget* calendar_ = nullptr;
};
