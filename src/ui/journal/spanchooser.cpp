/*
 * Builds a row with a choice list, a year box and two date fields, and turns their contents into a
 * DateSpan. The widgets hold the whole state: queries read them afresh, and the position in the
 * list doubles as the SpanChoice value. Changes by the user and by the program go out through the
 * same spanChanged signal, which carries no data, so a listener asks for span() itself.
 */
#include "ui/journal/spanchooser.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>

#include "core/base/seams.h"

SpanChooser::SpanChooser(QWidget* parent) : QWidget(parent) {
    choiceBox_ = new QComboBox(this);
    // In the order of SpanChoice.
    choiceBox_->addItems({QStringLiteral("Alles"), QStringLiteral("Dit jaar"),
                          QStringLiteral("Jaar"), QStringLiteral("Laatste 3 maanden"),
                          QStringLiteral("Laatste 30 dagen"), QStringLiteral("Laatste 7 dagen"),
                          QStringLiteral("Van \u2013 tot")});
    choiceBox_->setAccessibleName(QStringLiteral("Periode"));
    const QDate today = ::today();
    yearBox_ = new QSpinBox(this);
    // The years a two-digit year in the journal can be: a century up to next year.
    yearBox_->setRange(today.year() - 98, today.year() + 1);
    // In 2026 the range is 1928 to 2027, a hundred years, so each pair of final digits occurs
    // once.
    yearBox_->setValue(today.year());
    yearBox_->setAccessibleName(QStringLiteral("Jaar"));
    fromEdit_ = new DateField(today.addMonths(-1), this);
    toEdit_ = new DateField(today, this);
    for (DateField* e : {fromEdit_, toEdit_}) {
        // Room for "28-12-2026" and the calendar button.
        e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("28-12-20266")) + 40);
    }
    fromEdit_->setAccessibleName(QStringLiteral("Van"));
    toEdit_->setAccessibleName(QStringLiteral("Tot en met"));

    auto* label = new QLabel(QStringLiteral("&Periode:"), this);
    label->setBuddy(choiceBox_);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label);
    layout->addWidget(choiceBox_);
    layout->addWidget(yearBox_);
    layout->addWidget(fromEdit_);
    layout->addWidget(new QLabel(QStringLiteral("t/m"), this));
    layout->addWidget(toEdit_);
    layout->addStretch();
    // Needs the filled layout, as it looks up one of its items.
    showFields();

    connect(choiceBox_, &QComboBox::currentIndexChanged, this, [this] {
        showFields();
        emit spanChanged();
    });
    connect(yearBox_, &QSpinBox::valueChanged, this, &SpanChooser::spanChanged);
    connect(fromEdit_, &DateField::dateChanged, this, &SpanChooser::spanChanged);
    connect(toEdit_, &DateField::dateChanged, this, &SpanChooser::spanChanged);
}

SpanChoice SpanChooser::choice() const { return SpanChoice(choiceBox_->currentIndex()); }

QString SpanChooser::spanName() const {
    if (choice() == SpanChoice::Year) return QStringLiteral("Jaar %1").arg(yearBox_->value());
    return choiceBox_->currentText();
}

DateSpan SpanChooser::span() const {
    return makeSpan(choice(), today(), yearBox_->value(), fromEdit_->date(), toEdit_->date());
}

void SpanChooser::choose(SpanChoice choice) { choiceBox_->setCurrentIndex(int(choice)); }

// QSpinBox pulls a year outside its range to the nearest bound; the choice itself stays as it was.
void SpanChooser::setYear(int year) { yearBox_->setValue(year); }

void SpanChooser::setRange(const QDate& from, const QDate& to) {
    {
        // Unblocked, the first setDate could announce the new start beside the old end. The one
        // signal below goes out even if neither date changed.
        const QSignalBlocker quietFrom(fromEdit_), quietTo(toEdit_);
        fromEdit_->setDate(from);
        toEdit_->setDate(to);
    }
    emit spanChanged();
}

void SpanChooser::showFields() {
    const SpanChoice c = choice();
    yearBox_->setVisible(c == SpanChoice::Year);
    const bool range = c == SpanChoice::Range;
    fromEdit_->setVisible(range);
    toEdit_->setVisible(range);
    // Counted from 0: caption, list, year, start date, then this label. A widget added before it
    // shifts the index.
    layout()->itemAt(4)->widget()->setVisible(range);  // "t/m"
}
