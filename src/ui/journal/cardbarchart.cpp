/*
 * Draws a bar per card with QPainter and lets mouse and keys point at a bar and choose one.
 * setCounts() takes the counts and derives the scale; plotRect() gives the geometry that painting,
 * clicks, hovering and tooltips share, by way of barRect() from card to pixels and cardAt() from x
 * back to card. The current card (keys), the hovered card (mouse) and the chosen card are kept
 * apart. A choice only emits cardChosen(); the owner must call setChosenCard() to mark the bar.
 */
#include "ui/journal/cardbarchart.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>

#include "core/deck/deck.h"
#include "ui/controls/look.h"

namespace {

constexpr int kScaleWidth = 34;   // room for the counts left of the bars
constexpr int kCaptionHeight = 20;  // the line that tells of the current bar
constexpr int kNumberRows = 2;    // card numbers below the bars, alternating between two rows
constexpr int kNumberHeight = 12;

const QColor kBar = Colors::Teal;
const QColor kBarHovered(0, 160, 160);
const QColor kBarCurrent(0, 70, 140);
const QColor kBarChosen(230, 120, 0);

}  // namespace

CardBarChart::CardBarChart(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    // Promises Qt that paintEvent() covers every pixel, so nothing is erased first; the fillRect()
    // over the whole widget there keeps that promise.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFont(uiFont(11));
    updateAccessibleTexts();
}

QSize CardBarChart::sizeHint() const { return {940, 300}; }
// 34 + 72 * 6 = 466 wide leaves a plot of 426 after the right margin of 6: columns of 5 or 6
// pixels, bars of 3 or 4.
QSize CardBarChart::minimumSizeHint() const { return {kScaleWidth + kCardCount * 6, 160}; }

void CardBarChart::setCounts(const std::array<int, 73>& counts) {
    if (counts == counts_) return;
    counts_ = counts;
    int most = 0;
    for (int c = 1; c <= kCardCount; ++c) most = std::max(most, counts_[c]);
    // A step of 1, 2 or 5 times a power of ten, no more than eight steps up to a little above
    // the highest bar.
    const int wanted = std::max(4, most + most / 20 + (most > 0 ? 1 : 0));
    // A highest bar of 100 gives wanted = 100 + 5 + 1 = 106. That is over 40, so base 1 fails; at
    // base 10 it is over 80 but within 160, so the step is 20.
    int step = 1;
    for (int base = 1;; base *= 10) {
        if (wanted <= 8 * base) { step = base; break; }
        if (wanted <= 16 * base) { step = 2 * base; break; }
        if (wanted <= 40 * base) { step = 5 * base; break; }
    }
    scaleStep_ = step;
    // Rounded up to a whole step, so that the top gets a line of its own: 106 becomes 120. It is
    // at least 4, so drawing can divide by it.
    scaleTop_ = (wanted + step - 1) / step * step;
    updateAccessibleTexts();
    update();
}

void CardBarChart::setCurrentCard(int card) {
    // Left on card 1 asks for 0, is held at 1 and ends below without a signal.
    card = std::clamp(card, 1, kCardCount);
    if (card == current_) return;
    current_ = card;
    updateAccessibleTexts();
    update();
    emit currentCardChanged(card);
}

QString CardBarChart::barText(int card) const {
    if (card < 1 || card > kCardCount) return {};
    const int n = counts_[card];
    return QStringLiteral("%1: %2 keer").arg(CardNames[card]).arg(n);
}

QRect CardBarChart::plotRect() const {
    // At least 1 by 1 however small the widget, because cardAt() divides by the width.
    return QRect(kScaleWidth, kCaptionHeight, std::max(1, width() - kScaleWidth - 6),
                 std::max(1, height() - kCaptionHeight - kNumberRows * kNumberHeight - 6));
}

int CardBarChart::cardAt(int x) const {
    const QRect plot = plotRect();
    if (x < plot.left() || x > plot.right()) return 0;
    // With a plot 900 wide a card has 12.5 pixels: 12 pixels in gives 12 * 72 / 900 = 0, so card
    // 1; 13 pixels in gives 1, so card 2.
    const int card = 1 + (x - plot.left()) * kCardCount / plot.width();
    return std::clamp(card, 1, kCardCount);
}

QRect CardBarChart::barRect(int card) const {
    const QRect plot = plotRect();
    // Both edges come from the card number, not from adding up a rounded width, so columns join
    // without holes and the last one ends at the plot's edge.
    const int left = plot.left() + (card - 1) * plot.width() / kCardCount;
    const int right = plot.left() + card * plot.width() / kCardCount;
    const int gap = (right - left) >= 5 ? 2 : 1;
    // In 64 bits, as height times count may not fit an int. A plot 250 high with a top of 120
    // gives a count of 60 a bar of 125. The index is not checked: card must be 1 to 72.
    const int h = int(qint64(plot.height()) * counts_[card] / std::max(1, scaleTop_));
    return QRect(left + gap / 2 + 1, plot.bottom() - h + 1, std::max(1, right - left - gap), h);
}

void CardBarChart::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Base));
    const QRect plot = plotRect();
    const QFontMetrics fm(font());
    const QColor text = palette().color(QPalette::Text);

    // The caption: the bar the keys are on, or the one under the mouse, or how to get there.
    QString caption;
    if (hasFocus()) {
        caption = barText(current_);
    } else if (hovered_) {
        caption = barText(hovered_);
    } else {
        caption = QStringLiteral("Wijs een staaf aan, of Tab en de pijltjestoetsen: kaart en aantal");
    }
    QFont bold = font();
    bold.setBold(hasFocus() || hovered_);
    p.setFont(bold);
    p.setPen(text);
    p.drawText(QRect(plot.left(), 0, plot.width(), kCaptionHeight), Qt::AlignLeft | Qt::AlignVCenter,
               caption);
    p.setFont(font());

    // The scale: lines across at each step, the count at its left.
    const QColor grid(225, 225, 225);
    for (int v = 0; v <= scaleTop_; v += scaleStep_) {
        // Rounded as in barRect(), so a bar that equals a step ends right under that step's line.
        const int y = plot.bottom() - int(qint64(plot.height()) * v / scaleTop_);
        p.setPen(grid);
        p.drawLine(plot.left(), y, plot.right(), y);
        p.setPen(text);
        p.drawText(QRect(0, y - fm.height() / 2, kScaleWidth - 4, fm.height()),
                   Qt::AlignRight | Qt::AlignVCenter, QString::number(v));
    }

    // The bars, and every card's number under its own bar.
    const int numbersTop = plot.bottom() + 3;
    for (int c = 1; c <= kCardCount; ++c) {
        const QRect bar = barRect(c);
        // The first match wins: with focus, the current bar keeps its colour even when it is also
        // chosen or hovered.
        const QColor colour = c == current_ && hasFocus() ? kBarCurrent
                              : c == chosen_              ? kBarChosen
                              : c == hovered_             ? kBarHovered
                                                          : kBar;
        if (bar.height() > 0) p.fillRect(bar, colour);
        const int centre = bar.center().x();
        // Odd cards go on the upper row and even ones on the lower, so neighbours in a row are two
        // columns apart: 25 pixels at the preferred width.
        const int row = (c - 1) % kNumberRows;
        const QRect number(centre - 12, numbersTop + row * kNumberHeight, 25, kNumberHeight);
        QFont f = font();
        f.setBold(c == current_ && hasFocus());
        p.setFont(f);
        p.setPen(text);
        p.drawText(number, Qt::AlignCenter, QString::number(c));
    }
    p.setFont(font());
    p.setPen(text);
    p.drawLine(plot.left(), plot.bottom() + 1, plot.right(), plot.bottom() + 1);

    if (hasFocus()) {
        // The current bar's whole column, so that a bar of 0 shows where the keys are.
        const QRect bar = barRect(current_);
        QPen pen(kBarCurrent);
        pen.setStyle(Qt::DotLine);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRect(bar.left() - 1, plot.top(), bar.width() + 1, plot.height()));
    }
}

void CardBarChart::setChosenCard(int card) {
    card = std::clamp(card, 0, kCardCount);
    if (card == chosen_) return;
    chosen_ = card;
    update();
}

void CardBarChart::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
        case Qt::Key_Left: setCurrentCard(current_ - 1); return;
        case Qt::Key_Right: setCurrentCard(current_ + 1); return;
        case Qt::Key_PageUp: setCurrentCard(current_ - 6); return;
        case Qt::Key_PageDown: setCurrentCard(current_ + 6); return;
        case Qt::Key_Home: setCurrentCard(1); return;
        case Qt::Key_End: setCurrentCard(kCardCount); return;
        case Qt::Key_Return:
        case Qt::Key_Enter: emit cardChosen(current_); return;
        default: break;
    }
    // Other keys go on to the parent, so Escape can reach the window and hide it.
    QWidget::keyPressEvent(e);
}

void CardBarChart::mousePressEvent(QMouseEvent* e) {
    const int card = cardAt(int(e->position().x()));
    if (card && e->button() == Qt::LeftButton) {
        // Moved first, so that listeners to cardChosen() find the clicked card current. A click on
        // the current bar still emits cardChosen().
        setCurrentCard(card);
        emit cardChosen(card);
    }
    QWidget::mousePressEvent(e);
}

void CardBarChart::mouseMoveEvent(QMouseEvent* e) {
    const int card = cardAt(int(e->position().x()));
    if (card != hovered_) {
        hovered_ = card;
        update();
    }
    QWidget::mouseMoveEvent(e);
}

void CardBarChart::leaveEvent(QEvent* e) {
    if (hovered_) {
        hovered_ = 0;
        update();
    }
    QWidget::leaveEvent(e);
}

void CardBarChart::focusInEvent(QFocusEvent* e) {
    update();
    QWidget::focusInEvent(e);
}

void CardBarChart::focusOutEvent(QFocusEvent* e) {
    update();
    QWidget::focusOutEvent(e);
}

bool CardBarChart::event(QEvent* e) {
    if (e->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(e);
        const int card = cardAt(help->pos().x());
        if (card) {
            // The tip goes away once the mouse leaves this column; it has the full height because
            // cardAt() looks at x alone.
            const QRect column(barRect(card).left(), 0, barRect(card).width(), height());
            QToolTip::showText(help->globalPos(), barText(card), this, column);
        } else {
            QToolTip::hideText();
            e->ignore();
        }
        return true;
    }
    return QWidget::event(e);
}

// Has to run after a change of counts_ or current_: the name holds the current bar's text, the
// description all 72.
void CardBarChart::updateAccessibleTexts() {
    setAccessibleName(QStringLiteral("Hoe vaak elke kaart getrokken is. ") + barText(current_));
    QStringList all;
    all.reserve(kCardCount);
    for (int c = 1; c <= kCardCount; ++c) all << barText(c);
    setAccessibleDescription(all.join(QStringLiteral("; ")));
}
