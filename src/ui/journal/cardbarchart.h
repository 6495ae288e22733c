#pragma once
// A bar for each of the 72 cards: how often it came up. Drawn with QPainter in one pass, so the
// statistics window opens as fast as a plain window. Every bar tells its card and count: on
// hover as a tooltip, and on keyboard focus (the arrow keys, Home and end move between bars) in
// a caption line, which is also the chart's accessible name for a screen reader; the accessible
// description holds every card's count as text.

#include <QWidget>
#include <array>

class CardBarChart : public QWidget {
    Q_OBJECT
public:
    explicit CardBarChart(QWidget* parent = nullptr);

    // counts[c] for card c = 1..72; index 0 is unused.
    void setCounts(const std::array<int, 73>& counts);
    int count(int card) const { return counts_[card]; }

    // The bar that has the keyboard's attention, 1..72.
    int currentCard() const { return current_; }
    void setCurrentCard(int card);
    // The card whose story the window shows (0: none): its bar stands out in another colour.
    int chosenCard() const { return chosen_; }
    void setChosenCard(int card);
    // What a bar says of itself: "33) Gezag: 17 keer".
    QString barText(int card) const;
    // The card whose bar (or the room above it) lies at x, 0 for none.
    int cardAt(int x) const;
    // The rectangle of a card's bar as drawn, for tests and tooltips.
    QRect barRect(int card) const;
    // The top of the count scale as drawn.
    int scaleTop() const { return scaleTop_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // The current bar moved (keys, a click).
    void currentCardChanged(int card);
    // A bar was chosen: a click on it, or Enter on the current bar.
    void cardChosen(int card);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // The plot area: bars, with the scale at its left and the card numbers below.
    QRect plotRect() const;
    void updateAccessibleTexts();

    std::array<int, 73> counts_{};
    int scaleTop_ = 4;  // the count at the top of the plot
    int scaleStep_ = 1;
    int current_ = 1;
    int hovered_ = 0;
    int chosen_ = 0;
};
