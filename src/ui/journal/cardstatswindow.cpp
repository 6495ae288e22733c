#include "ui/journal/cardstatswindow.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "core/deck/deck.h"
#include "core/spreads/spreadrules.h"
#include "ui/controls/look.h"
#include "ui/controls/onscreen.h"
#include "ui/journal/cardbarchart.h"

namespace {

enum Column { kPlace, kCard, kTimes, kHint, kColumns };

}  // namespace

CardStatsWindow::CardStatsWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setWindowTitle(QStringLiteral("Kaartstatistiek"));
    setFont(UiFont(13));
    resize(980, 680);
    move(300, 100);

    scopeLabel_ = new QLabel(this);
    scopeLabel_->setFont(UiFont(13, true));
    scopeLabel_->setWordWrap(true);
    lbLeggingen = new QLabel(this);
    lbPeriode = new QLabel(this);
    for (QLabel* l : {scopeLabel_, lbLeggingen, lbPeriode}) {
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }

    chart = new CardBarChart(this);
    chart->setMinimumHeight(260);

    mostFrequentLabel_ = new QLabel(QStringLiteral("Meest getrokken kaarten:"), this);
    tbTopTien = new QTableWidget(0, kColumns, this);
    tbTopTien->setHorizontalHeaderLabels({QStringLiteral("Plaats"), QStringLiteral("Kaart"),
                                          QStringLiteral("Keer"), QStringLiteral("Hint")});
    tbTopTien->verticalHeader()->hide();
    tbTopTien->verticalHeader()->setDefaultSectionSize(20);
    tbTopTien->horizontalHeader()->setStretchLastSection(true);
    tbTopTien->setColumnWidth(kPlace, 90);
    tbTopTien->setColumnWidth(kCard, 150);
    tbTopTien->setColumnWidth(kTimes, 50);
    tbTopTien->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tbTopTien->setSelectionBehavior(QAbstractItemView::SelectRows);
    tbTopTien->setSelectionMode(QAbstractItemView::SingleSelection);
    tbTopTien->setWordWrap(false);
    // One Tab stop: Tab leaves the table for the buttons; the arrows move inside it.
    tbTopTien->setTabKeyNavigation(false);
    tbTopTien->setAccessibleName(QStringLiteral("De kaarten die het vaakst kwamen"));
    mostFrequentLabel_->setBuddy(tbTopTien);

    copyTextButton = new QPushButton(QStringLiteral("&Kopieer"), this);
    copyTextButton->setToolTip(QStringLiteral("Kopieer de cijfers als tekst naar het Geheugen"));
    copyTextButton->setCursor(Qt::PointingHandCursor);
    btSluit = new QPushButton(QStringLiteral("&Sluit"), this);
    btSluit->setCursor(Qt::PointingHandCursor);
    connect(copyTextButton, &QPushButton::clicked, this, &CardStatsWindow::copyText);
    connect(btSluit, &QPushButton::clicked, this, &QWidget::hide);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(scopeLabel_);
    layout->addWidget(lbLeggingen);
    layout->addWidget(lbPeriode);
    optionsRow_ = new QHBoxLayout;
    layout->addLayout(optionsRow_);
    chartRow_ = new QHBoxLayout;
    chartRow_->addWidget(chart, 1);
    layout->addLayout(chartRow_, 1);
    layout->addWidget(mostFrequentLabel_);
    layout->addWidget(tbTopTien);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(copyTextButton);
    buttons->addWidget(btSluit);
    layout->addLayout(buttons);
    tbTopTien->setFixedHeight(tbTopTien->horizontalHeader()->sizeHint().height() + 10 * 20 + 4);

    // Reading order: the chart, the table, the buttons.
    setTabOrder(chart, tbTopTien);
    setTabOrder(tbTopTien, copyTextButton);
    setTabOrder(copyTextButton, btSluit);
    chart->setFocus();

    KeepOnScreen(this);
}

void CardStatsWindow::ShowStats(const ListLines& lines, const StatsScope& scope) {
    stats_ = CountCards(lines);
    scope_ = scope;
    const CardStats& s = stats_;
    scopeLabel_->setText(ScopeText(s, scope));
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
    chart->setCounts(s.count);
    showMostFrequent();
}

void CardStatsWindow::setScope(const StatsScope& scope) {
    scope_ = scope;
    scopeLabel_->setText(ScopeText(stats_, scope));
}

void CardStatsWindow::showMostFrequent() {
    const CardStats& s = stats_;
    const QList<int> cards = MostFrequentWithTies(s);
    mostFrequentLabel_->setText(
        cards.size() > 10
            ? QStringLiteral("Meest getrokken kaarten (%1: de tiende plaats is gedeeld):")
                  .arg(cards.size())
            : QStringLiteral("Meest getrokken kaarten:"));
    tbTopTien->setRowCount(int(cards.size()));
    for (int r = 0; r < cards.size(); ++r) {
        const int c = cards[r];
        const QString place = RankShared(s, c)
                                  ? QStringLiteral("%1 (gedeeld)").arg(CardRank(s, c))
                                  : QString::number(CardRank(s, c));
        const QString times = QString::number(s.count[c]);
        // A row that stays as it is is not made again: the table would be drawn anew.
        const QTableWidgetItem* shownPlace = tbTopTien->item(r, kPlace);
        const QTableWidgetItem* shown = tbTopTien->item(r, kCard);
        const QTableWidgetItem* shownTimes = tbTopTien->item(r, kTimes);
        if (shown && shownTimes && shownPlace && shown->text() == CardNames[c] &&
            shownTimes->text() == times && shownPlace->text() == place) {
            continue;
        }
        auto* placeItem = new QTableWidgetItem(place);
        auto* label = new QTableWidgetItem(CardNames[c]);
        auto* count = new QTableWidgetItem(times);
        count->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QString hint = CardHints[c];
        auto* hintItem = new QTableWidgetItem(hint.replace(u'\r', QStringLiteral(" \u00b7 ")));
        hintItem->setToolTip(CardHints[c].split(u'\r').join(u'\n'));
        tbTopTien->setItem(r, kPlace, placeItem);
        tbTopTien->setItem(r, kCard, label);
        tbTopTien->setItem(r, kTimes, count);
        tbTopTien->setItem(r, kHint, hintItem);
    }
}

QList<int> CardStatsWindow::BarValues() const {
    QList<int> values;
    for (int c = 1; c <= kCardCount; ++c) values << chart->count(c);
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
    QGuiApplication::clipboard()->setText(StatsText(stats_, scope_));
}
