#pragma once
// One card's story beside the card statistics: its appearances per month or week as a painted
// chart, the places it took in each kind of reading, the cards that came with it and its last
// readings (a double-click lays one out as the list does).

#include <QWidget>

#include "core/journal/cardstory.h"

class QLabel;
class QSpinBox;
class QTableWidget;

// Bars of appearances per period, painted.
class StoryChart : public QWidget {
    Q_OBJECT
public:
    explicit StoryChart(QWidget* parent = nullptr);
    void setStory(const CardStory& story);
    QSize sizeHint() const override { return {360, 150}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<QDate> starts_;
    QList<int> counts_;
    bool byWeek_ = false;
};

class CardStoryPanel : public QWidget {
    Q_OBJECT
public:
    explicit CardStoryPanel(QWidget* parent = nullptr);

    // Shows the story of card (0: none chosen) in the span of the index's readings.
    void showStory(const ReadingIndex& index, const DateSpan& span, int card);
    int card() const { return card_; }
    const CardStory& story() const { return story_; }
    // The story as text for the clipboard; empty when no card is chosen.
    QString storyText() const;

    QSpinBox* cardBox() const { return cardBox_; }
    QLabel* titleLabel() const { return titleLabel_; }
    StoryChart* chart() const { return chart_; }
    QTableWidget* positionsTable() const { return positionsTable_; }
    QTableWidget* companionsTable() const { return companionsTable_; }
    QTableWidget* lastTable() const { return lastTable_; }

signals:
    // The user typed or stepped to another card number.
    void cardChosen(int card);
    // A last reading was double-clicked (or Enter pressed on it): its line, to be laid out.
    void layOutRequested(const QString& line);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layOutRow(int row);

    const ReadingIndex* index_ = nullptr;
    int card_ = 0;
    CardStory story_;
    QSpinBox* cardBox_;
    QLabel* titleLabel_;
    StoryChart* chart_;
    QTableWidget* positionsTable_;
    QTableWidget* companionsTable_;
    QTableWidget* lastTable_;
};
