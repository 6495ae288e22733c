#pragma once
// A gradient background in bands of flat colour, drawn behind a window's other controls.

#include <QWidget>

#include "controls/gradientbands.h"

// Paints on its parent's surface like any child widget, sits below its siblings and lets every
// mouse event through to the controls over it. Defaults: ColorFrom blue, ColorTo black, 64 bands,
// TopToBottom, 100 x 100 pixels.
class TGradientPanel : public QWidget {
    Q_OBJECT
public:
    explicit TGradientPanel(QWidget* parent = nullptr);

    TColor ColorFrom() const { return colorFrom_; }
    TColor ColorTo() const { return colorTo_; }
    int ColorCount() const { return count_; }
    TDirection Direction() const { return direction_; }
    // Writing the value a property already has does nothing; a new value repaints.
    void setColorFrom(TColor c);
    void setColorTo(TColor c);
    void setColorCount(int n);  // 1..255; other values are clamped
    void setDirection(TDirection d);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TColor colorFrom_;
    TColor colorTo_;
    int count_;
    TDirection direction_;
};
