#pragma once
// The row that chooses the span of time the card statistics cover: all, this year, a chosen
// year, the last 3 months, 30 or 7 days, or from..to.

#include <QWidget>

#include "core/journal/linedates.h"
#include "ui/journal/datefield.h"

class QComboBox;
class QSpinBox;

class SpanChooser : public QWidget {
    Q_OBJECT
public:
    explicit SpanChooser(QWidget* parent = nullptr);

    // The span chosen, today taken from the clock.
    DateSpan span() const;
    SpanChoice choice() const;
    // The span's name as chosen: "Laatste 30 dagen", "Jaar 2023", "Van \u2013 tot".
    QString spanName() const;
    // From the program (and tests): the choice, the year and the from..to dates.
    void choose(SpanChoice choice);
    void setYear(int year);
    void setRange(const QDate& from, const QDate& to);

    QComboBox* choiceBox() const { return choiceBox_; }
    QSpinBox* yearBox() const { return yearBox_; }
    DateField* fromEdit() const { return fromEdit_; }
    DateField* toEdit() const { return toEdit_; }

signals:
    void spanChanged();

private:
    void showFields();

    QComboBox* choiceBox_;
    QSpinBox* yearBox_;
    DateField* fromEdit_;
    DateField* toEdit_;
};
