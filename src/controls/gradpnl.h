#pragma once
// A gradient background in bands of flat colour, drawn behind a window's other controls.

#include <QWidget>

#include <cstdint>

// Colour value as the layout gives it: red in the low byte, then green, then blue.
using TColor = std::uint32_t;
constexpr TColor RGBColor(int r, int g, int b) {
    return static_cast<TColor>(r) | (static_cast<TColor>(g) << 8) | (static_cast<TColor>(b) << 16);
}

enum class TDirection : std::uint8_t {
    TopToBottom, BottomToTop, LeftToRight, RightToLeft, EdgesToCenter, CenterToEdges,
    HCenterToEdges, EdgesToHCenter, VCenterToEdges, EdgesToVCenter, TopLeft, BottomLeft,
    TopRight, BottomRight, EllipticIn, EllipticOut
};

class TGradientPanel : public QWidget {
    Q_OBJECT
public:
    explicit TGradientPanel(QWidget* parent = nullptr);

    TColor ColorFrom() const { return colorFrom_; }
    TColor ColorTo() const { return colorTo_; }
    int ColorCount() const { return count_; }
    TDirection Direction() const { return direction_; }
    void setColorFrom(TColor c);
    void setColorTo(TColor c);
    void setColorCount(int n);  // 1..255
    void setDirection(TDirection d);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TColor colorFrom_;
    TColor colorTo_;
    int count_;
    TDirection direction_;
};
