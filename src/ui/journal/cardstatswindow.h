#pragma once
// The card statistics window "Kaartstatistiek": for the lines the list window shows, what they
// are (the kinds and the search), how often each card came up (a bar chart), the most frequent
// cards with their labels and hints, the readings of each kind and the period they span. It
// follows the list while it is open.
//
// Top to bottom: the scope line, the kinds, the period, a row for choices over the figures
// (optionsRow(), empty here), the chart beside room for more (chartRow()), the most frequent
// cards, the buttons.

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QWidget>

#include "core/journal/cardstats.h"
#include "core/journal/listfile.h"

class CardBarChart;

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

    // Counts the lines and shows the figures, saying what they count.
    void ShowStats(const ListLines& lines, const StatsScope& scope = {});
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
    void showMostFrequent();

    CardStats stats_;
    StatsScope scope_;
    QLabel* scopeLabel_;
    QLabel* mostFrequentLabel_;
    QHBoxLayout* optionsRow_;
    QHBoxLayout* chartRow_;
};
