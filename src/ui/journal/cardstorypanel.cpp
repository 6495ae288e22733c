/*
 * Shows one card's story: its count per period as a small chart, its places per kind of reading,
 * the cards it came with and the last readings it was in. Everything enters through showStory(),
 * which works out the story once and fills the title, chart and tables from it; storyText() turns
 * that same story into text. The user's actions leave as signals: cardChosen() for a new number,
 * layOutRequested() for a reading to lay out. The panel does not switch cards by itself but waits
 * for its owner to call showStory().
 */
#include "ui/journal/cardstorypanel.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "core/deck/deck.h"
#include "core/spreads/spreadrules.h"
#include "ui/controls/look.h"

namespace {

// Indexed by QDate::month() - 1, so the dates must be valid: month() of an invalid date is 0.
const char* const kMonths[] = {"jan", "feb", "mrt", "apr", "mei", "jun",
                               "jul", "aug", "sep", "okt", "nov", "dec"};

QTableWidget* makeTable(int columns, const QStringList& headers, QWidget* parent) {
    auto* t = new QTableWidget(0, columns, parent);
    t->setHorizontalHeaderLabels(headers);
    t->verticalHeader()->setDefaultSectionSize(20);
    t->horizontalHeader()->setStretchLastSection(true);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setTabKeyNavigation(false);  // Tab leaves the table
    t->setWordWrap(false);
    return t;
}

// A count of 0 gives an empty cell. The table that receives the item through setItem() owns it.
QTableWidgetItem* number(int n) {
    auto* item = new QTableWidgetItem(n == 0 ? QString() : QString::number(n));
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

}  // namespace

StoryChart::StoryChart(QWidget* parent) : QWidget(parent) {
    setMinimumHeight(120);
    setAccessibleName(QStringLiteral("Keer per periode"));
}

void StoryChart::setStory(const CardStory& story) {
    // The two lists run in step: paintEvent() takes starts_[i] for each counts_[i], so starts_ may
    // not be shorter.
    starts_ = story.periodStarts;
    counts_ = story.perPeriod;
    byWeek_ = story.byWeek;
    update();
}

void StoryChart::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().base());
    p.setFont(uiFont(10));
    const QFontMetrics fm = p.fontMetrics();
    // Ends before max_element() is dereferenced and the width is divided by the number of periods;
    // both need at least one period.
    if (counts_.isEmpty()) {
        p.setPen(palette().color(QPalette::PlaceholderText));
        p.drawText(rect(), Qt::AlignCenter, QStringLiteral("Geen gedateerde leggingen"));
        return;
    }
    // At least 1, so that periods with nothing but zeros do not divide by 0.
    const int most = std::max(1, *std::max_element(counts_.cbegin(), counts_.cend()));
    const int left = fm.horizontalAdvance(QString::number(most)) + 8, bottom = fm.height() + 6;
    const QRect plot(left, 6, width() - left - 6, height() - bottom - 6);
    p.setPen(palette().color(QPalette::Mid));
    p.drawLine(plot.bottomLeft(), plot.bottomRight());
    p.setPen(palette().color(QPalette::Text));
    p.drawText(QRect(0, plot.top() - fm.height() / 2, left - 4, fm.height()),
               Qt::AlignRight | Qt::AlignVCenter, QString::number(most));
    p.drawText(QRect(0, plot.bottom() - fm.height() / 2, left - 4, fm.height()),
               Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("0"));
    const int n = int(counts_.size());
    const double step = double(plot.width()) / n;
    // Labels no closer than a label's width: every k-th period.
    const int labelWidth = fm.horizontalAdvance(QStringLiteral("88-88")) + 6;
    // With 350 pixels for 52 periods, step is about 6.7; a label 36 wide gives 36 / 6.7, about
    // 5.3, rounded up to 6, so periods 0, 6, 12 and on get a label. The floor of 1.0 keeps the
    // divisor above 0.
    const int every = std::max(1, int(std::ceil(labelWidth / std::max(step, 1.0))));
    for (int i = 0; i < n; ++i) {
        const double x = plot.left() + i * step;
        // The highest count fills the plot: with most at 4 and 90 pixels, a count of 1 gives 22.5,
        // rounded to 23.
        const int h = int(std::lround(double(counts_[i]) / most * plot.height()));
        if (h > 0) {
            const QRectF bar(x + step * 0.15, plot.bottom() - h, std::max(1.0, step * 0.7), h);
            p.fillRect(bar, Colors::Teal);
        }
        if (i % every == 0) {
            const QDate d = starts_[i];
            // Weeks read as day-month, 4-3 for 4 March. Months read as a name, with a two-digit
            // year on the first period and in January: "mrt 05", then "apr".
            const QString label = byWeek_ ? QStringLiteral("%1-%2").arg(d.day()).arg(d.month())
                                  : d.month() == 1 || i == 0
                                      ? QStringLiteral("%1 %2").arg(QLatin1String(kMonths[d.month() - 1])).arg(d.year() % 100, 2, 10, QLatin1Char('0'))
                                      : QLatin1String(kMonths[d.month() - 1]);
            p.drawText(QRectF(x, plot.bottom() + 3, labelWidth, fm.height()), Qt::AlignLeft, label);
        }
    }
}

CardStoryPanel::CardStoryPanel(QWidget* parent) : QWidget(parent) {
    cardBox_ = new QSpinBox(this);
    cardBox_->setRange(0, kCardCount);
    // Replaces the minimum, 0, which stands for no card.
    cardBox_->setSpecialValueText(QStringLiteral("\u2013"));
    cardBox_->setAccessibleName(QStringLiteral("Kaartnummer"));
    auto* cardLabel = new QLabel(QStringLiteral("K&aart:"), this);
    cardLabel->setBuddy(cardBox_);
    titleLabel_ = new QLabel(QStringLiteral("Kies een kaart: een staaf, een rij of een nummer."), this);
    titleLabel_->setWordWrap(true);
    chart_ = new StoryChart(this);

    // Column 0 names the kind and columns 1 to 9 are the places, so showStory() can use the place
    // as the column number.
    positionsTable_ = makeTable(10, {}, this);
    QStringList places = {QStringLiteral("Soort")};
    for (int p = 1; p <= 9; ++p) places << QString::number(p);
    positionsTable_->setHorizontalHeaderLabels(places);
    positionsTable_->setRowCount(3);
    positionsTable_->horizontalHeader()->setStretchLastSection(false);
    positionsTable_->setColumnWidth(0, 80);
    for (int c = 1; c <= 9; ++c) positionsTable_->setColumnWidth(c, 36);
    positionsTable_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    positionsTable_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    positionsTable_->verticalHeader()->hide();
    positionsTable_->setSelectionMode(QAbstractItemView::NoSelection);
    // Room for the header and three rows of 20, as set in makeTable(). The scroll bars are off, so
    // another row would need more height here.
    positionsTable_->setFixedHeight(positionsTable_->horizontalHeader()->sizeHint().height() + 3 * 20 + 4);
    positionsTable_->setAccessibleName(QStringLiteral("Plaatsen per soort legging"));

    companionsTable_ = makeTable(2, {QStringLiteral("Samen met"), QStringLiteral("Keer")}, this);
    // The card's name takes what the count leaves: in a narrow window the count stays whole.
    companionsTable_->horizontalHeader()->setStretchLastSection(false);
    companionsTable_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    companionsTable_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    companionsTable_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    companionsTable_->verticalHeader()->hide();
    companionsTable_->setAccessibleName(QStringLiteral("Kaarten in dezelfde leggingen"));

    lastTable_ = makeTable(1, {QStringLiteral("Laatste leggingen (dubbelklik: leg uit)")}, this);
    lastTable_->verticalHeader()->hide();
    lastTable_->setAccessibleName(QStringLiteral("Laatste leggingen met deze kaart"));
    lastTable_->installEventFilter(this);

    auto* head = new QHBoxLayout;
    head->addWidget(cardLabel);
    head->addWidget(cardBox_);
    head->addStretch();
    // Places over the whole width (nine columns); companions beside the last readings.
    auto* lower = new QHBoxLayout;
    lower->addWidget(companionsTable_, 3);
    lower->addWidget(lastTable_, 5);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(head);
    layout->addWidget(titleLabel_);
    layout->addWidget(chart_, 2);
    layout->addWidget(new QLabel(QStringLiteral("Plaatsen (keer op elke plaats van de legging):"), this));
    layout->addWidget(positionsTable_);
    layout->addLayout(lower, 3);

    connect(cardBox_, &QSpinBox::valueChanged, this, [this](int card) {
        // The box only asks; the owner answers with showStory(), which sets card_. Typing 33 asks
        // twice, for 3 and then for 33, since a spin box by default reports each digit as it is
        // typed.
        if (card != card_) emit cardChosen(card);
    });
    connect(lastTable_, &QTableWidget::cellDoubleClicked, this, [this](int row) { layOutRow(row); });
}

bool CardStoryPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lastTable_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Without a current row this passes -1, which layOutRow() turns down; the key is still
            // kept from the table.
            layOutRow(lastTable_->currentRow());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CardStoryPanel::layOutRow(int row) {
    // Row r of the table is entry r of lastPlaces, so the table must keep that order. index_ is
    // null until the first showStory().
    if (!index_ || row < 0 || row >= story_.lastPlaces.size()) return;
    emit layOutRequested(index_->lines().line(story_.lastPlaces[row]));
}

void CardStoryPanel::showStory(const ReadingIndex& index, const DateSpan& span, int card) {
    // Only the address is kept, for layOutRow() and storyText() to use later. The index must
    // therefore stay alive and keep matching story_; CardStatsWindow passes a member of its own
    // and calls again after changing it.
    index_ = &index;
    card_ = card;
    {
        // Filling the box must not send cardChosen() back to the owner, which would call
        // showStory() again inside this call.
        const QSignalBlocker quiet(cardBox_);
        cardBox_->setValue(card);
    }
    story_ = storyOf(index, span, card);
    chart_->setStory(story_);
    if (card == 0) {
        titleLabel_->setText(QStringLiteral("Kies een kaart: een staaf, een rij of een nummer."));
    } else {
        titleLabel_->setText(storyTitle(story_));
    }
    const LineKind kinds[] = {LineKind::Three, LineKind::Five, LineKind::Nine};
    const char* const names[] = {"3-Legging", "5-Legging", "9-Legging"};
    for (int r = 0; r < 3; ++r) {
        positionsTable_->setItem(r, 0, new QTableWidgetItem(QString::fromLatin1(names[r])));
        for (int p = 1; p <= 9; ++p) {
            const bool used = p <= fieldCount(kinds[r]);
            // Indexed by the kind's own value, not by row r, and by place from 1. A place the kind
            // lacks and a place with a count of 0 look the same: empty. setItem() deletes the item
            // it replaces.
            positionsTable_->setItem(r, p, used ? number(story_.positions[int(kinds[r])][p])
                                                : new QTableWidgetItem);
        }
    }
    // The rows come first, as setItem() needs its row to exist; a lower number also drops the rows
    // left from the previous card.
    companionsTable_->setRowCount(int(story_.companions.size()));
    for (int r = 0; r < story_.companions.size(); ++r) {
        const auto [c, n] = story_.companions[r];
        companionsTable_->setItem(r, 0, new QTableWidgetItem(CardNames[c]));
        companionsTable_->setItem(r, 1, number(n));
    }
    lastTable_->setRowCount(int(story_.lastPlaces.size()));
    for (int r = 0; r < story_.lastPlaces.size(); ++r) {
        lastTable_->setItem(r, 0, new QTableWidgetItem(index.lines().line(story_.lastPlaces[r])));
    }
}

QString CardStoryPanel::storyText() const {
    // Uses the story as last shown, so the copied text agrees with the panel.
    return card_ == 0 || !index_ ? QString() : cardStoryText(story_, *index_);
}
