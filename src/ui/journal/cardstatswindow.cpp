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

CardStatsWindow::CardStatsWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setWindowTitle(QStringLiteral("Kaartstatistiek"));
    setFont(UiFont(13));
    // Wide enough for the 72 card numbers under their bars.
    resize(980, 660);
    move(300, 100);

    lbLeggingen = new QLabel(this);
    lbPeriode = new QLabel(this);
    lbLeggingen->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lbPeriode->setTextInteractionFlags(Qt::TextSelectableByMouse);

    bars_ = new QBarSet(QStringLiteral("Keer getrokken"));
    bars_->setColor(Colors::Teal);
    bars_->setBorderColor(Colors::Teal);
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

    tbTopTien = new QTableWidget(0, 3, this);
    tbTopTien->setHorizontalHeaderLabels(
        {QStringLiteral("Kaart"), QStringLiteral("Keer"), QStringLiteral("Hint")});
    tbTopTien->verticalHeader()->setDefaultSectionSize(20);
    tbTopTien->horizontalHeader()->setStretchLastSection(true);
    tbTopTien->setColumnWidth(0, 150);
    tbTopTien->setColumnWidth(1, 50);
    tbTopTien->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tbTopTien->setSelectionMode(QAbstractItemView::NoSelection);
    tbTopTien->setWordWrap(false);
    tbTopTien->setAccessibleName(QStringLiteral("De tien kaarten die het vaakst kwamen"));

    copyTextButton = new QPushButton(QStringLiteral("Kopieer"), this);
    copyTextButton->setToolTip(QStringLiteral("Kopieer de cijfers als tekst naar het Geheugen"));
    copyTextButton->setCursor(Qt::PointingHandCursor);
    btSluit = new QPushButton(QStringLiteral("&Sluit"), this);
    btSluit->setCursor(Qt::PointingHandCursor);
    connect(copyTextButton, &QPushButton::clicked, this, &CardStatsWindow::copyText);
    connect(btSluit, &QPushButton::clicked, this, &QWidget::hide);

    auto* top = new QLabel(QStringLiteral("Meest getrokken kaarten:"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(copyTextButton);
    buttons->addWidget(btSluit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbLeggingen);
    layout->addWidget(lbPeriode);
    layout->addWidget(chart, 1);
    layout->addWidget(top);
    layout->addWidget(tbTopTien);
    layout->addLayout(buttons);
    tbTopTien->setFixedHeight(tbTopTien->horizontalHeader()->sizeHint().height() + 10 * 20 + 4);

    KeepOnScreen(this);
}

void CardStatsWindow::ShowStats(const ListLines& lines) {
    stats_ = CountCards(lines);
    const CardStats& s = stats_;
    lbLeggingen->setText(
        QStringLiteral(
            "Leggingen: %1   (3-Legging: %2, 5-Legging: %3, 9-Legging: %4, zonder soort: %5)")
            .arg(s.lines)
            .arg(s.three)
            .arg(s.five)
            .arg(s.nine)
            .arg(s.noKind));
    lbPeriode->setText(
        s.first.isValid()
            ? QStringLiteral("Periode: %1 t/m %2").arg(CopyDate(s.first), CopyDate(s.last))
            : QStringLiteral("Periode: geen datum"));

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
    tbTopTien->setRowCount(int(cards.size()));
    for (int r = 0; r < cards.size(); ++r) {
        const int c = cards[r];
        const QString times = QString::number(s.count[c]);
        // A row that stays as it is is not made again: the table would be drawn anew.
        const QTableWidgetItem* shown = tbTopTien->item(r, 0);
        const QTableWidgetItem* shownTimes = tbTopTien->item(r, 1);
        if (shown && shownTimes && shown->text() == CardNames[c] && shownTimes->text() == times) {
            continue;
        }
        auto* label = new QTableWidgetItem(CardNames[c]);
        auto* count = new QTableWidgetItem(times);
        count->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QString hint = CardHints[c];
        auto* hintItem = new QTableWidgetItem(hint.replace(u'\r', QStringLiteral(" \u00b7 ")));
        hintItem->setToolTip(CardHints[c].split(u'\r').join(u'\n'));
        tbTopTien->setItem(r, 0, label);
        tbTopTien->setItem(r, 1, count);
        tbTopTien->setItem(r, 2, hintItem);
    }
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
    QGuiApplication::clipboard()->setText(StatsText(stats_));
}
