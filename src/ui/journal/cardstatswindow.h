#pragma once
// The card statistics window "Kaartstatistiek": for the lines the list window shows, how often
// each card came up (a bar chart), the ten most frequent cards with their labels and hints, the
// readings of each kind and the period they span. It follows the list while it is open.

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QWidget>

#include "core/journal/listfile.h"
#include "core/journal/cardstats.h"

class QBarSet;
class QChartView;
class QValueAxis;

class CardStatsWindow : public QWidget {
    Q_OBJECT
public:
    explicit CardStatsWindow(QWidget* parent = nullptr);

    QLabel* lbLeggingen;      // number of readings and of each kind
    QLabel* lbPeriode;        // first and last date
    QChartView* chart;        // how often each of the 72 cards came up
    QTableWidget* tbTopTien;  // the ten most frequent cards
    QPushButton* copyTextButton;  // "Kopieer": the figures on the clipboard
    QPushButton* btSluit;     // "&Sluit"

    // Counts the lines and shows the figures.
    void ShowStats(const ListLines& lines);
    const CardStats& Stats() const { return stats_; }
    // The bar heights as the chart holds them, card 1 first.
    QList<int> BarValues() const;

    void copyText();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    CardStats stats_;
    QBarSet* bars_;
    QValueAxis* countAxis_;
    int axisTop_ = -1;
};
