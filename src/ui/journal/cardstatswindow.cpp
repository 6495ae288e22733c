#include "ui/journal/cardstatswindow.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>

#include "core/deck/deck.h"
#include "core/spreads/spreadrules.h"
#include "ui/controls/look.h"
#include "ui/controls/onscreen.h"
#include "ui/journal/cardstorypanel.h"
#include "ui/journal/spanchooser.h"

CardStatsWindow::CardStatsWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setWindowTitle(QStringLiteral("Kaartstatistiek"));
    setFont(UiFont(13));
    // Wide enough for the 72 card numbers under their bars and one card's story beside them.
    resize(1240, 720);
    move(20, 60);

    lbLeggingen = new QLabel(this);
    lbPeriode = new QLabel(this);
    lbLeggingen->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lbPeriode->setTextInteractionFlags(Qt::TextSelectableByMouse);

    bars_ = new QBarSet(QStringLiteral("Keer getrokken"));
    bars_->setColor(Colors::Teal);
    bars_->setBorderColor(Colors::Teal);
    bars_->setSelectedColor(QColor(230, 120, 0));  // the card whose story is shown
    QList<qreal> zeros(kCardCount, 0);
    bars_->append(zeros);
    auto* series = new QBarSeries;
    series->append(bars_);
    series->setBarWidth(0.8);
    auto* c = new QChart;
    c->addSeries(series);
    c->legend()->hide();
    c->setAnimationOptions(QChart::NoAnimation);
    c->setMargins(QMargins(4, 4, 4, 4));
    c->setBackgroundRoundness(0);
    auto* cardAxis = new QBarCategoryAxis;
    QStringList numbers;
    for (int n = 1; n <= kCardCount; ++n) numbers << QString::number(n);
    cardAxis->append(numbers);
    // 72 numbers do not fit under 72 narrow bars: the bars' own axis stays bare, and a number
    // axis over the same span marks every sixth card.
    cardAxis->setLabelsVisible(false);
    cardAxis->setGridLineVisible(false);
    auto* numberAxis = new QValueAxis;
    numberAxis->setRange(0.5, kCardCount + 0.5);
    numberAxis->setTickType(QValueAxis::TicksDynamic);
    numberAxis->setTickAnchor(0);
    numberAxis->setTickInterval(6);
    numberAxis->setLabelFormat(QStringLiteral("%d"));
    numberAxis->setLabelsFont(UiFont(10));
    numberAxis->setGridLineVisible(false);
    numberAxis->setTitleText(QStringLiteral("Kaart"));
    numberAxis->setTitleFont(UiFont(11));
    countAxis_ = new QValueAxis;
    countAxis_->setLabelFormat(QStringLiteral("%d"));
    countAxis_->setLabelsFont(UiFont(10));
    countAxis_->setTitleText(QStringLiteral("Keer"));
    countAxis_->setTitleFont(UiFont(11));
    c->addAxis(cardAxis, Qt::AlignBottom);
    c->addAxis(numberAxis, Qt::AlignBottom);
    c->addAxis(countAxis_, Qt::AlignLeft);
    series->attachAxis(cardAxis);
    series->attachAxis(countAxis_);
    chart = new QChartView(c, this);
    chart->setRenderHint(QPainter::Antialiasing, false);
    chart->setMinimumHeight(280);
    chart->setAccessibleName(QStringLiteral("Hoe vaak elke kaart getrokken is"));

    tbTopTien = new QTableWidget(0, 4, this);
    tbTopTien->setHorizontalHeaderLabels({QStringLiteral("Kaart"), QStringLiteral("Keer"),
                                          QStringLiteral("Toeval"), QStringLiteral("Hint")});
    tbTopTien->verticalHeader()->setDefaultSectionSize(20);
    tbTopTien->horizontalHeader()->setStretchLastSection(true);
    tbTopTien->setColumnWidth(0, 150);
    tbTopTien->setColumnWidth(1, 50);
    tbTopTien->setColumnWidth(2, 55);
    tbTopTien->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tbTopTien->setSelectionMode(QAbstractItemView::SingleSelection);
    tbTopTien->setSelectionBehavior(QAbstractItemView::SelectRows);
    tbTopTien->setTabKeyNavigation(false);
    tbTopTien->setWordWrap(false);
    tbTopTien->setAccessibleName(QStringLiteral("De tien kaarten die het vaakst kwamen"));

    copyTextButton = new QPushButton(QStringLiteral("Kopieer"), this);
    copyTextButton->setToolTip(QStringLiteral("Kopieer de cijfers als tekst naar het Geheugen"));
    copyTextButton->setCursor(Qt::PointingHandCursor);
    btSluit = new QPushButton(QStringLiteral("&Sluit"), this);
    btSluit->setCursor(Qt::PointingHandCursor);
    connect(copyTextButton, &QPushButton::clicked, this, &CardStatsWindow::copyText);
    connect(btSluit, &QPushButton::clicked, this, &QWidget::hide);

    spanChooser_ = new SpanChooser(this);
    storyPanel_ = new CardStoryPanel(this);
    storyPanel_->setMinimumWidth(400);
    chanceLabel_ = new QLabel(this);
    chanceLabel_->setWordWrap(true);
    chanceLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    absentLabel_ = new QLabel(this);
    absentLabel_->setWordWrap(true);
    absentLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    connect(spanChooser_, &SpanChooser::spanChanged, this, &CardStatsWindow::showSpan);
    connect(storyPanel_, &CardStoryPanel::cardChosen, this, &CardStatsWindow::chooseCard);
    connect(bars_, &QBarSet::clicked, this, [this](int index) { chooseCard(index + 1); });
    connect(tbTopTien, &QTableWidget::currentCellChanged, this, [this](int row) {
        const QTableWidgetItem* label = tbTopTien->item(row, 0);
        if (label) chooseCard(label->data(Qt::UserRole).toInt());
    });

    auto* top = new QLabel(QStringLiteral("Meest getrokken kaarten:"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(copyTextButton);
    buttons->addWidget(btSluit);
    auto* figures = new QVBoxLayout;
    figures->addWidget(lbLeggingen);
    figures->addWidget(lbPeriode);
    figures->addWidget(chart, 1);
    figures->addWidget(chanceLabel_);
    figures->addWidget(absentLabel_);
    figures->addWidget(top);
    figures->addWidget(tbTopTien);
    auto* columns = new QHBoxLayout;
    columns->addLayout(figures, 3);
    columns->addWidget(storyPanel_, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(spanChooser_);
    layout->addLayout(columns, 1);
    layout->addLayout(buttons);
    tbTopTien->setFixedHeight(tbTopTien->horizontalHeader()->sizeHint().height() + 10 * 20 + 4);

    KeepOnScreen(this);
}

void CardStatsWindow::ShowStats(const ListLines& lines) {
    // The dates and numbers are read here, once per list; a change of span or card only runs
    // over the index.
    index_ = ReadingIndex(lines);
    showSpan();
}

void CardStatsWindow::showSpan() {
    figures_ = CountSpan(index_, spanChooser_->span());
    const SpanFigures& f = figures_;
    stats_ = CardStats();
    stats_.lines = f.readings;
    stats_.three = f.three;
    stats_.five = f.five;
    stats_.nine = f.nine;
    stats_.noKind = f.noKind;
    stats_.count = f.count;
    stats_.first = f.first;
    stats_.last = f.last;
    const CardStats& s = stats_;
    QString readings =
        QStringLiteral(
            "Leggingen: %1   (3-Legging: %2, 5-Legging: %3, 9-Legging: %4, zonder soort: %5)")
            .arg(s.lines)
            .arg(s.three)
            .arg(s.five)
            .arg(s.nine)
            .arg(s.noKind);
    if (f.undatedIn > 0)
        readings += QStringLiteral("   zonder datum: %1 (meegeteld)").arg(f.undatedIn);
    if (f.undatedLeftOut > 0)
        readings += QStringLiteral("   zonder datum: %1 (niet in deze periode)").arg(f.undatedLeftOut);
    lbLeggingen->setText(readings);
    lbPeriode->setText(
        s.first.isValid()
            ? QStringLiteral("Periode: %1 t/m %2").arg(CopyDate(s.first), CopyDate(s.last))
            : QStringLiteral("Periode: geen datum"));

    const QString expected = QString::number(f.expected(), 'f', 1).replace(u'.', u',');
    QStringList recurring;
    for (int c : f.recurringCards())
        recurring << QStringLiteral("%1 (%2x)").arg(CardNames[c]).arg(f.count[c]);
    chanceLabel_->setText(
        QStringLiteral("Getrokken kaarten: %1, bij toeval %2 per kaart.  Kaarten die terugkomen: %3")
            .arg(f.drawn)
            .arg(expected)
            .arg(recurring.isEmpty() ? QStringLiteral("geen") : recurring.join(QStringLiteral(", "))) +
        u'\n' + RecurringExplanation());
    const QList<int> absent = f.absentCards();
    QStringList absentNumbers;
    for (int c : absent) absentNumbers << QString::number(c);
    absentLabel_->setText(
        absent.isEmpty() ? QStringLiteral("Niet gekomen: geen, elke kaart kwam.")
                         : QStringLiteral("Niet gekomen (%1): %2")
                               .arg(absent.size())
                               .arg(absentNumbers.join(QStringLiteral(", "))));

    int most = 0;
    for (int n = 1; n <= kCardCount; ++n) {
        most = std::max(most, s.count[n]);
        if (bars_->at(n - 1) != s.count[n]) bars_->replace(n - 1, s.count[n]);
    }
    // Whole numbers on the count axis, a little room above the highest bar.
    const int top = std::max(4, most + most / 10 + 1);
    if (top != axisTop_) {  // a new scale lays the axis out again
        axisTop_ = top;
        countAxis_->setRange(0, top);
        countAxis_->setTickCount(std::min(top, 8) + 1);
        countAxis_->applyNiceNumbers();
    }

    const QList<int> cards = MostFrequent(s);
    const QSignalBlocker quiet(tbTopTien);  // rows set from here choose no card
    tbTopTien->setRowCount(int(cards.size()));
    for (int r = 0; r < cards.size(); ++r) {
        const int c = cards[r];
        const QString times =
            QString::number(s.count[c]) + (f.recurring[c] ? QStringLiteral(" \u2605") : QString());
        // A row that stays as it is is not made again: the table would be drawn anew.
        const QTableWidgetItem* shown = tbTopTien->item(r, 0);
        const QTableWidgetItem* shownTimes = tbTopTien->item(r, 1);
        if (shown && shownTimes && shown->text() == CardNames[c] && shownTimes->text() == times) {
            continue;
        }
        auto* label = new QTableWidgetItem(CardNames[c]);
        label->setData(Qt::UserRole, c);
        auto* count = new QTableWidgetItem(times);
        count->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* chance = new QTableWidgetItem(expected);
        chance->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QString hint = CardHints[c];
        auto* hintItem = new QTableWidgetItem(hint.replace(u'\r', QStringLiteral(" \u00b7 ")));
        hintItem->setToolTip(CardHints[c].split(u'\r').join(u'\n'));
        tbTopTien->setItem(r, 0, label);
        tbTopTien->setItem(r, 1, count);
        tbTopTien->setItem(r, 2, chance);
        tbTopTien->setItem(r, 3, hintItem);
    }
    // The expected count is the same for every row and changes with the span alone.
    for (int r = 0; r < tbTopTien->rowCount(); ++r) {
        if (tbTopTien->item(r, 2)->text() != expected) tbTopTien->item(r, 2)->setText(expected);
    }
    storyPanel_->showStory(index_, f.span, card_);
}

void CardStatsWindow::chooseCard(int card) {
    card_ = std::clamp(card, 0, kCardCount);
    if (card_ == 0) {
        bars_->deselectAllBars();
    } else {
        bars_->deselectAllBars();
        bars_->selectBar(card_ - 1);
    }
    storyPanel_->showStory(index_, figures_.span, card_);
}

QList<int> CardStatsWindow::BarValues() const {
    QList<int> values;
    for (int i = 0; i < bars_->count(); ++i) values << int(bars_->at(i));
    return values;
}

void CardStatsWindow::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        hide();
        return;
    }
    QWidget::keyPressEvent(e);
}

void CardStatsWindow::copyText() {
    QString text = SpanFiguresText(figures_, context_);
    if (card_ != 0) text += storyPanel_->storyText();
    QGuiApplication::clipboard()->setText(text);
}
