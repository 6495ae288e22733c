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
#include "core/journal/cardstory.h"

class CardStoryPanel;
class SpanChooser;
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

    // Counts the lines and shows the figures of the span chosen, and the chosen card's story.
    void ShowStats(const ListLines& lines);
    // What narrows the lines besides the span (kinds, search), said in the copied text.
    void setContext(const QString& context) { context_ = context; }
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
    // The bar heights as the chart holds them, card 1 first.
    QList<int> BarValues() const;

    void copyText();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    // The figures of the span over the index read once per list.
    void showSpan();

    CardStats stats_;
    ReadingIndex index_;
    SpanFigures figures_;
    QString context_;
    int card_ = 0;
    SpanChooser* spanChooser_;
    CardStoryPanel* storyPanel_;
    QLabel* chanceLabel_;
    QLabel* absentLabel_;
    QBarSet* bars_;
    QValueAxis* countAxis_;
    int axisTop_ = -1;
};
