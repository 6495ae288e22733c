#include "ui/journal/cardstatswindow.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QScreen>
#include <QScrollArea>
#include <QSplitter>
#include <algorithm>

#include "core/deck/deck.h"
#include "core/spreads/spreadrules.h"
#include "ui/controls/focusmark.h"
#include "ui/controls/look.h"
#include "ui/controls/onscreen.h"
#include "ui/journal/cardbarchart.h"
#include "ui/journal/cardstorypanel.h"
#include "ui/journal/spanchooser.h"

namespace {

enum Column { kPlace, kCard, kTimes, kChance, kHint, kColumns };

}  // namespace

CardStatsWindow::CardStatsWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setWindowTitle(QStringLiteral("Kaartstatistiek"));
    setFont(uiFont(13));
    // Wide enough for the chart and one card's story beside it; no bigger than the screen it
    // opens on leaves room for (its size then stays for the run, as the window is only hidden).
    QSize size(1240, 760);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect room = screen->availableGeometry();
        size = size.boundedTo(QSize(room.width() - 40, room.height() - 80));
    }
    resize(size);
    move(20, 60);

    scopeLabel_ = new QLabel(this);
    scopeLabel_->setFont(uiFont(13, true));
    scopeLabel_->setWordWrap(true);
    readingsLabel_ = new QLabel(this);
    periodLabel_ = new QLabel(this);
    chanceLabel_ = new QLabel(this);
    chanceLabel_->setWordWrap(true);
    absentLabel_ = new QLabel(this);
    absentLabel_->setWordWrap(true);
    for (QLabel* l : {scopeLabel_, readingsLabel_, periodLabel_, chanceLabel_, absentLabel_}) {
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }

    spanChooser_ = new SpanChooser(this);
    chart_ = new CardBarChart(this);
    chart_->setMinimumHeight(200);  // with the rest, the window fits 1280 x 720 unscrolled
    storyPanel_ = new CardStoryPanel(this);
    storyPanel_->setMinimumWidth(400);

    mostFrequentLabel_ = new QLabel(QStringLiteral("Meest getrokken kaarten:"), this);
    topTenTable_ = new QTableWidget(0, kColumns, this);
    topTenTable_->setHorizontalHeaderLabels({QStringLiteral("Plaats"), QStringLiteral("Kaart"),
                                          QStringLiteral("Keer"), QStringLiteral("Toeval"),
                                          QStringLiteral("Hint")});
    topTenTable_->verticalHeader()->hide();
    topTenTable_->verticalHeader()->setDefaultSectionSize(20);
    topTenTable_->horizontalHeader()->setStretchLastSection(true);
    topTenTable_->setColumnWidth(kPlace, 90);
    topTenTable_->setColumnWidth(kCard, 150);
    topTenTable_->setColumnWidth(kTimes, 50);
    topTenTable_->setColumnWidth(kChance, 55);
    topTenTable_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    topTenTable_->setSelectionBehavior(QAbstractItemView::SelectRows);
    topTenTable_->setSelectionMode(QAbstractItemView::SingleSelection);
    topTenTable_->setWordWrap(false);
    // One Tab stop: Tab leaves the table for the buttons; the arrows move inside it.
    topTenTable_->setTabKeyNavigation(false);
    topTenTable_->setAccessibleName(QStringLiteral("De kaarten die het vaakst kwamen"));
    mostFrequentLabel_->setBuddy(topTenTable_);

    copyTextButton_ = new QPushButton(QStringLiteral("&Kopieer"), this);
    copyTextButton_->setToolTip(QStringLiteral("Kopieer de cijfers als tekst naar het Geheugen"));
    copyTextButton_->setCursor(Qt::PointingHandCursor);
    closeButton_ = new QPushButton(QStringLiteral("&Sluit"), this);
    closeButton_->setCursor(Qt::PointingHandCursor);
    connect(copyTextButton_, &QPushButton::clicked, this, &CardStatsWindow::copyText);
    connect(closeButton_, &QPushButton::clicked, this, &QWidget::hide);

    // A card is chosen by its bar (a click, Enter), a row of the table or its number.
    connect(spanChooser_, &SpanChooser::spanChanged, this, &CardStatsWindow::showSpan);
    connect(storyPanel_, &CardStoryPanel::cardChosen, this, &CardStatsWindow::chooseCard);
    connect(chart_, &CardBarChart::cardChosen, this, &CardStatsWindow::chooseCard);
    connect(topTenTable_, &QTableWidget::currentCellChanged, this, [this](int row) {
        const QTableWidgetItem* label = topTenTable_->item(row, kCard);
        if (label) chooseCard(label->data(Qt::UserRole).toInt());
    });

    // Everything but the buttons scrolls, so the window fits a small screen (1280 x 720 layout
    // pixels with room for a title bar and a panel) with "Kopieer" and "Sluit" always in
    // reach. Two splitters share the room: the chart and the card's story side by side, and
    // those above the table of the most frequent cards; dragging them gives the story's
    // lists more rows.
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->addWidget(scopeLabel_);
    layout->addWidget(readingsLabel_);
    layout->addWidget(periodLabel_);
    optionsRow_ = new QHBoxLayout;
    optionsRow_->addWidget(spanChooser_);
    layout->addLayout(optionsRow_);
    auto* chartSplit = new QSplitter(Qt::Horizontal);
    chartSplit->setObjectName(QStringLiteral("chartSplitter"));
    chartSplit->setChildrenCollapsible(false);
    // The chart in a box of its own: a splitter takes every child widget for a pane, the focus
    // ring around the chart among them.
    auto* chartBox = new QWidget;
    auto* chartBoxLayout = new QVBoxLayout(chartBox);
    chartBoxLayout->setContentsMargins(kFocusMarkWidth, kFocusMarkWidth, kFocusMarkWidth, kFocusMarkWidth);
    chartBoxLayout->addWidget(chart_);
    chartSplit->addWidget(chartBox);
    chartSplit->addWidget(storyPanel_);
    chartSplit->setStretchFactor(0, 3);
    chartSplit->setStretchFactor(1, 2);
    auto* lower = new QWidget;
    auto* lowerLayout = new QVBoxLayout(lower);
    lowerLayout->setContentsMargins(0, 0, 0, 0);
    lowerLayout->addWidget(chanceLabel_);
    lowerLayout->addWidget(absentLabel_);
    lowerLayout->addWidget(mostFrequentLabel_);
    lowerLayout->addWidget(topTenTable_, 1);
    auto* split = new QSplitter(Qt::Vertical);
    split->setObjectName(QStringLiteral("tableSplitter"));
    split->setChildrenCollapsible(false);
    split->addWidget(chartSplit);
    split->addWidget(lower);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    layout->addWidget(split, 1);
    scroll_ = new QScrollArea(this);
    scroll_->setWidget(content);
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setFocusPolicy(Qt::NoFocus);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(scroll_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(9, 6, 9, 9);
    buttons->addStretch();
    buttons->addWidget(copyTextButton_);
    buttons->addWidget(closeButton_);
    outer->addLayout(buttons);
    // Ten rows of the table when there is room, at least four when there is not.
    const int header = topTenTable_->horizontalHeader()->sizeHint().height();
    topTenTable_->setMinimumHeight(header + 4 * 20 + 4);
    topTenTable_->setMaximumHeight(header + 12 * 20 + 4);
    // A control that takes the focus out of sight (by its key, Alt+P or Alt+A) scrolls into
    // view; Tab does so by itself. One in sight, such as the tall chart, moves nothing.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && scroll_->widget()->isAncestorOf(now) && now->visibleRegion().isEmpty()) {
            scroll_->ensureWidgetVisible(now, 8, 8);
        }
    });
    // Small enough for the smallest screen meant, big enough to show every part.
    setMinimumSize(640, 400);

    // Reading order: the span, the chart_, the card's story beside it, the table, the buttons.
    const QList<QWidget*> order = {
        spanChooser_->choiceBox(),         spanChooser_->yearBox(),
        spanChooser_->fromEdit(),          spanChooser_->toEdit(),
        chart_,                             storyPanel_->cardBox(),
        storyPanel_->positionsTable(),     storyPanel_->companionsTable(),
        storyPanel_->lastTable(),          topTenTable_,
        copyTextButton_,                    closeButton_};
    for (qsizetype i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
    chart_->setFocus();

    keepOnScreen(this);
}

void CardStatsWindow::showStats(const ListLines& lines, const StatsScope& scope) {
    scope_ = scope;
    // The dates and numbers are read here, once per list; a change of span or card only runs
    // over the index.
    if (!lines.isSharedWith(baseIndex_.lines())) readBase(lines);
    index_ = baseIndex_;
    showSpan();
}

void CardStatsWindow::showSearchedStats(const ListLines& base, const QList<qsizetype>& places,
                                        const StatsScope& scope) {
    scope_ = scope;
    if (!base.isSharedWith(baseIndex_.lines())) readBase(base);
    index_ = baseIndex_.only(places);
    showSpan();
}

void CardStatsWindow::readBase(const ListLines& lines) {
    // The index shown shares the memory of the last one read: let go of it, so that the new
    // lines are read into that memory instead of fresh pages.
    index_ = ReadingIndex();
    baseIndex_.read(lines);
}

void CardStatsWindow::setScope(const StatsScope& scope) {
    scope_ = scope;
    scopeLabel_->setText(scopeText(stats_, scope));
}

void CardStatsWindow::showSpan() {
    figures_ = countSpan(index_, spanChooser_->span());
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
    scopeLabel_->setText(scopeText(s, scope_));
    // The same lines as the copied text and the printed page.
    const SpanFigureLines lines = spanFigureLines(f, spanChooser_->spanName());
    readingsLabel_->setText(lines.readings);
    periodLabel_->setText(lines.span + QStringLiteral("    ") + lines.dates);
    chanceLabel_->setText(lines.chance + QStringLiteral("  ") + lines.recurring + u'\n' +
                          recurringExplanation());
    absentLabel_->setText(lines.absent);

    chart_->setCounts(s.count);
    showMostFrequent();
    storyPanel_->showStory(index_, f.span, card_);
}

void CardStatsWindow::showMostFrequent() {
    const CardStats& s = stats_;
    const SpanFigures& f = figures_;
    const QString expected = QString::number(f.expected(), 'f', 1).replace(u'.', u',');
    const QList<int> cards = mostFrequentWithTies(s);
    mostFrequentLabel_->setText(
        cards.size() > 10
            ? QStringLiteral("Meest getrokken kaarten (%1: de tiende plaats is gedeeld):")
                  .arg(cards.size())
            : QStringLiteral("Meest getrokken kaarten:"));
    const QSignalBlocker quiet(topTenTable_);  // rows set from here choose no card
    topTenTable_->setRowCount(int(cards.size()));
    for (int r = 0; r < cards.size(); ++r) {
        const int c = cards[r];
        const QString place = rankShared(s, c)
                                  ? QStringLiteral("%1 (gedeeld)").arg(cardRank(s, c))
                                  : QString::number(cardRank(s, c));
        // A star: the card comes back more often than chance gives.
        const QString times =
            QString::number(s.count[c]) + (f.recurring[c] ? QStringLiteral(" \u2605") : QString());
        // A row that stays as it is is not made again: the table would be drawn anew.
        const QTableWidgetItem* shownPlace = topTenTable_->item(r, kPlace);
        const QTableWidgetItem* shown = topTenTable_->item(r, kCard);
        const QTableWidgetItem* shownTimes = topTenTable_->item(r, kTimes);
        if (shown && shownTimes && shownPlace && shown->text() == CardNames[c] &&
            shownTimes->text() == times && shownPlace->text() == place) {
            continue;
        }
        auto* placeItem = new QTableWidgetItem(place);
        auto* label = new QTableWidgetItem(CardNames[c]);
        label->setData(Qt::UserRole, c);
        auto* count = new QTableWidgetItem(times);
        count->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* chance = new QTableWidgetItem(expected);
        chance->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QString hint = CardHints[c];
        auto* hintItem = new QTableWidgetItem(hint.replace(u'\r', QStringLiteral(" \u00b7 ")));
        hintItem->setToolTip(CardHints[c].split(u'\r').join(u'\n'));
        topTenTable_->setItem(r, kPlace, placeItem);
        topTenTable_->setItem(r, kCard, label);
        topTenTable_->setItem(r, kTimes, count);
        topTenTable_->setItem(r, kChance, chance);
        topTenTable_->setItem(r, kHint, hintItem);
    }
    // The expected count is the same for every row and changes with the span alone.
    for (int r = 0; r < topTenTable_->rowCount(); ++r) {
        QTableWidgetItem* chance = topTenTable_->item(r, kChance);
        if (chance->text() != expected) chance->setText(expected);
    }
}

void CardStatsWindow::chooseCard(int card) {
    card_ = std::clamp(card, 0, kCardCount);
    chart_->setChosenCard(card_);
    // The chart_'s keys go on from the chosen card.
    if (card_ != 0 && chart_->currentCard() != card_) {
        const QSignalBlocker quiet(chart_);
        chart_->setCurrentCard(card_);
    }
    storyPanel_->showStory(index_, figures_.span, card_);
}

QList<int> CardStatsWindow::barValues() const {
    QList<int> values;
    for (int c = 1; c <= kCardCount; ++c) values << chart_->count(c);
    return values;
}

void CardStatsWindow::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        hide();
        return;
    }
    QWidget::keyPressEvent(e);
}

QString CardStatsWindow::figuresText() const {
    QString text = spanFiguresText(figures_, scopeText(stats_, scope_), spanChooser_->spanName());
    if (card_ != 0) text += storyPanel_->storyText();
    return text;
}

void CardStatsWindow::copyText() {
    bringUpToDate();
    QGuiApplication::clipboard()->setText(figuresText());
}
