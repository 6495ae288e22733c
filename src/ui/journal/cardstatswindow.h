#pragma once
// The card statistics window "Kaartstatistiek": for the lines the list window shows, what they
// are (the kinds and the search), how often each card came up (a bar chart_), the most frequent
// cards with their labels and hints, the readings of each kind and the period they span. It
// follows the list while it is open.
//
// Top to bottom: the scope line, the kinds, the period, a row for choices over the figures
// (optionsRow(): the span of time), the chart beside one card's story, the cards against
// chance, the most frequent cards; all of it scrolls, with the buttons under it.

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QWidget>

#include "core/journal/cardstats.h"
#include "core/journal/cardstory.h"
#include "core/journal/listfile.h"

class QScrollArea;
class CardBarChart;
class CardStoryPanel;
class SpanChooser;

class CardStatsWindow : public QWidget {
    Q_OBJECT
public:
    explicit CardStatsWindow(QWidget* parent = nullptr);

    // The window's controls, for the program's wiring and the tests.
    QLabel* readingsLabel() const { return readingsLabel_; }
    QLabel* periodLabel() const { return periodLabel_; }
    CardBarChart* chart() const { return chart_; }
    QTableWidget* topTenTable() const { return topTenTable_; }
    QPushButton* copyTextButton() const { return copyTextButton_; }
    QPushButton* closeButton() const { return closeButton_; }

    // Counts the lines and shows the figures of the span chosen, saying what they count, and
    // the chosen card's story.
    void showStats(const ListLines& lines, const StatsScope& scope = {});
    // The same for the lines at places among base (what a search found in them). What was read
    // of base is kept, so that each keystroke of a search only picks its lines' entries.
    void showSearchedStats(const ListLines& base, const QList<qsizetype>& places,
                           const StatsScope& scope);
    // The card whose story is shown (0: none), chosen by a bar, a row of the table or its
    // number.
    void chooseCard(int card);
    int chosenCard() const { return card_; }
    const SpanFigures& figures() const { return figures_; }
    // The figures as "Kopieer" copies them (and the printed page prints them): what is counted,
    // the span, the figures, the chosen card's story; lines end in CR LF.
    QString figuresText() const;
    SpanChooser* spanChooser() const { return spanChooser_; }
    CardStoryPanel* storyPanel() const { return storyPanel_; }
    QLabel* chanceLabel() const { return chanceLabel_; }
    QLabel* absentLabel() const { return absentLabel_; }
    const CardStats& stats() const { return stats_; }
    const StatsScope& scope() const { return scope_; }
    // The same lines, said anew what they are (the list's whole count changed).
    void setScope(const StatsScope& scope);
    // The bar heights as the chart_ holds them, card 1 first.
    QList<int> barValues() const;

    // The first line: what the figures count.
    QLabel* scopeLabel() const { return scopeLabel_; }
    QLabel* mostFrequentLabel() const { return mostFrequentLabel_; }
    // The row where further choices over the figures go, above the chart.
    QHBoxLayout* optionsRow() const { return optionsRow_; }

    // The figures as text on the clipboard.
    void copyText();
    // Before the figures leave the window (copied, printed): the list's owner brings them up
    // to date if a change of the list is still waiting to be counted.
    void bringUpToDate() { emit figuresWanted(); }

signals:
    void figuresWanted();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    // The index of the lines the figures are taken from, read once per list.
    void readBase(const ListLines& lines);
    // The figures of the span over the index read once per list.
    void showSpan();
    void showMostFrequent();

    CardStats stats_;
    StatsScope scope_;
    ReadingIndex index_;
    ReadingIndex baseIndex_;  // of the lines last counted whole, or searched in
    SpanFigures figures_;
    int card_ = 0;
    QLabel* scopeLabel_;
    QLabel* mostFrequentLabel_;
    QHBoxLayout* optionsRow_;
    QScrollArea* scroll_;  // all but the buttons
    SpanChooser* spanChooser_;
    CardStoryPanel* storyPanel_;
    QLabel* chanceLabel_;
    QLabel* absentLabel_;

private:
    QLabel* readingsLabel_ = nullptr;  // number of readings and of each kind
    QLabel* periodLabel_ = nullptr;  // first and last date
    CardBarChart* chart_ = nullptr;  // how often each of the 72 cards came up
    QTableWidget* topTenTable_ = nullptr;  // the ten most frequent cards, and any sharing the tenth place
    QPushButton* copyTextButton_ = nullptr;  // "&Kopieer": the figures on the clipboard
    QPushButton* closeButton_ = nullptr;  // "&Sluit"
};
