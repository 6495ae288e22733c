#pragma once
// The card statistics window "Kaartstatistiek": for the lines the list window shows, what they
// are (the kinds and the search), how often each card came up (a bar chart), the most frequent
// cards with their labels and hints, the readings of each kind and the period they span. It
// follows the list while it is open.
//
// Top to bottom: the scope line, the kinds, the period, a row for choices over the figures
// (optionsRow(): the span of time), the chart beside one card's story (chartRow()), the cards
// against chance, the most frequent cards, the buttons.

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QWidget>

#include "core/journal/cardstats.h"
#include "core/journal/cardstory.h"
#include "core/journal/listfile.h"

class CardBarChart;
class CardStoryPanel;
class SpanChooser;

class CardStatsWindow : public QWidget {
    Q_OBJECT
public:
    explicit CardStatsWindow(QWidget* parent = nullptr);

    QLabel* lbLeggingen;      // number of readings and of each kind
    QLabel* lbPeriode;        // first and last date
    CardBarChart* chart;      // how often each of the 72 cards came up
    QTableWidget* tbTopTien;  // the ten most frequent cards, and any sharing the tenth place
    QPushButton* copyTextButton;  // "&Kopieer": the figures on the clipboard
    QPushButton* btSluit;     // "&Sluit"

    // Counts the lines and shows the figures of the span chosen, saying what they count, and
    // the chosen card's story.
    void ShowStats(const ListLines& lines, const StatsScope& scope = {});
    // The card whose story is shown (0: none), chosen by a bar, a row of the table or its
    // number.
    void chooseCard(int card);
    int chosenCard() const { return card_; }
    const SpanFigures& figures() const { return figures_; }
    SpanChooser* spanChooser() const { return spanChooser_; }
    CardStoryPanel* storyPanel() const { return storyPanel_; }
    QLabel* chanceLabel() const { return chanceLabel_; }
    QLabel* absentLabel() const { return absentLabel_; }
    const CardStats& Stats() const { return stats_; }
    const StatsScope& scope() const { return scope_; }
    // The same lines, said anew what they are (the list's whole count changed).
    void setScope(const StatsScope& scope);
    // The bar heights as the chart holds them, card 1 first.
    QList<int> BarValues() const;

    // The first line: what the figures count.
    QLabel* scopeLabel() const { return scopeLabel_; }
    QLabel* mostFrequentLabel() const { return mostFrequentLabel_; }
    // Rows where further controls go: choices over the figures above the chart, and panels
    // beside it.
    QHBoxLayout* optionsRow() const { return optionsRow_; }
    QHBoxLayout* chartRow() const { return chartRow_; }

    // The figures as text on the clipboard.
    void copyText();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    // The figures of the span over the index read once per list.
    void showSpan();
    void showMostFrequent();

    CardStats stats_;
    StatsScope scope_;
    ReadingIndex index_;
    SpanFigures figures_;
    int card_ = 0;
    QLabel* scopeLabel_;
    QLabel* mostFrequentLabel_;
    QHBoxLayout* optionsRow_;
    QHBoxLayout* chartRow_;
    SpanChooser* spanChooser_;
    CardStoryPanel* storyPanel_;
    QLabel* chanceLabel_;
    QLabel* absentLabel_;
};
