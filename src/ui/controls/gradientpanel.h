#pragma once
// A gradient background in bands of flat colour, drawn behind a window's other controls.

#include <QWidget>

#include "core/base/gradientbands.h"

// Paints on its parent's surface like any child widget, sits below its siblings and lets every
// mouse event through to the controls over it. Defaults: colorFrom blue, colorTo black, 64 bands,
// TopToBottom, 100 x 100 pixels.
class GradientPanel : public QWidget {
    Q_OBJECT
public:
    explicit GradientPanel(QWidget* parent = nullptr);

    BgrColor colorFrom() const { return colorFrom_; }
    BgrColor colorTo() const { return colorTo_; }
    int colorCount() const { return count_; }
    GradientDirection direction() const { return direction_; }
    // Writing the value a property already has does nothing; a new value repaints.
    void setColorFrom(BgrColor c);
    void setColorTo(BgrColor c);
    void setColorCount(int n);  // 1..255; other values are clamped
    void setDirection(GradientDirection d);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    BgrColor colorFrom_;
    BgrColor colorTo_;
    int count_;
    GradientDirection direction_;
};
