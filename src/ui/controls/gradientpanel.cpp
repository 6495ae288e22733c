/*
 * Paints a background as flat bands of colour. The setters store a changed value and request a
 * repaint; paintEvent computes the bands afresh from the current size, colours, count and
 * direction, so a resize needs no stored state.
 */
#include "ui/controls/gradientpanel.h"

#include <QPainter>

#include <algorithm>

GradientPanel::GradientPanel(QWidget* parent)
    : QWidget(parent),
      colorFrom_(rGBColor(0, 0, 255)),
      colorTo_(rGBColor(0, 0, 0)),
      count_(64),
      direction_(GradientDirection::TopToBottom) {
    // A background: never in the way of a click, and below the controls placed on it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    resize(100, 100);
    // Goes beneath the siblings that exist now; those created later are stacked above it anyway.
    lower();
}

void GradientPanel::setColorFrom(BgrColor c) {
    if (c == colorFrom_) return;
    colorFrom_ = c;
    update();
}

void GradientPanel::setColorTo(BgrColor c) {
    if (c == colorTo_) return;
    colorTo_ = c;
    update();
}

void GradientPanel::setColorCount(int n) {
    // Clamped before the comparison, so asking for 300 when the count is already 255 repaints
    // nothing.
    n = std::clamp(n, 1, 255);
    if (n == count_) return;
    count_ = n;
    update();
}

void GradientPanel::setDirection(GradientDirection d) {
    if (d == direction_) return;
    direction_ = d;
    update();
}

void GradientPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(Qt::NoPen);
    p.setRenderHint(QPainter::Antialiasing, false);
    for (const GradientFill& f :
         gradientBands(width(), height(), colorFrom_, colorTo_, count_, direction_)) {
        // Right and bottom are exclusive: left 0 and right 10 give a width of 10.
        const int w = f.right - f.left;
        const int h = f.bottom - f.top;
        if (w <= 0 || h <= 0) continue;  // an empty box fills nothing
        const QColor color(redOf(f.color), greenOf(f.color), blueOf(f.color));
        if (f.shape == GradientFill::Shape::Rectangle) {
            p.fillRect(QRect(f.left, f.top, w, h), color);
        } else {
            // Ellipses are filled in the order given, without an outline, so a later one covers an
            // earlier one where they overlap.
            p.setBrush(color);
            p.drawEllipse(QRect(f.left, f.top, w, h));
        }
    }
}
