/*
 * Keeps the colours, band count and direction of a gradient background; a setter that accepts a
 * changed value stores it and calls update(), so painting happens later from the event loop and
 * several changes can share one repaint.
 */
#include "controls/gradpnl.h"

#include <QPainter>

TGradientPanel::TGradientPanel(QWidget* parent)
    : QWidget(parent),
      colorFrom_(RGBColor(0, 0, 255)),
      colorTo_(RGBColor(0, 0, 0)),
      count_(64),
      direction_(TDirection::TopToBottom) {
    resize(100, 100);
}

void TGradientPanel::setColorFrom(TColor c) {
    if (c == colorFrom_) return;
    colorFrom_ = c;
    update();
}
void TGradientPanel::setColorTo(TColor c) {
    if (c == colorTo_) return;
    colorTo_ = c;
    update();
}
void TGradientPanel::setColorCount(int n) {
    if (n < 1 || n > 255 || n == count_) return;
    count_ = n;
    update();
}
void TGradientPanel::setDirection(TDirection d) {
    if (d == direction_) return;
    direction_ = d;
    update();
}

void TGradientPanel::paintEvent(QPaintEvent*) {
    // Placeholder until the banded painter lands: a plain fill in the end colour.
    QPainter p(this);
    // Red sits in the low byte: 0xff0000 unpacks to (0, 0, 255), blue.
    p.fillRect(rect(), QColor(colorTo_ & 0xff, (colorTo_ >> 8) & 0xff, (colorTo_ >> 16) & 0xff));
}
