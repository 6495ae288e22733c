#pragma once
// The bands of a gradient background: which colour fills which shape, in paint order. The
// panel only executes this list, so every pixel rule can be checked without a window.

#include <cstdint>
#include <vector>

// Colour value as the layout gives it: red in the low byte, then green, then blue. Only the
// low three bytes are used.
using BgrColor = std::uint32_t;
constexpr BgrColor rGBColor(int r, int g, int b) {
    return static_cast<BgrColor>(r & 0xff) | (static_cast<BgrColor>(g & 0xff) << 8) |
           (static_cast<BgrColor>(b & 0xff) << 16);
}
constexpr int redOf(BgrColor c) {
    return static_cast<int>(c & 0xff);
}
constexpr int greenOf(BgrColor c) {
    return static_cast<int>((c >> 8) & 0xff);
}
constexpr int blueOf(BgrColor c) {
    return static_cast<int>((c >> 16) & 0xff);
}

enum class GradientDirection : std::uint8_t {
    TopToBottom,
    BottomToTop,
    LeftToRight,
    RightToLeft,
    EdgesToCenter,
    CenterToEdges,
    HCenterToEdges,
    EdgesToHCenter,
    VCenterToEdges,
    EdgesToVCenter,
    TopLeft,
    BottomLeft,
    TopRight,
    BottomRight,
    EllipticIn,
    EllipticOut
};

// One fill of the gradient. The box is (left, top, right, bottom) with the right and bottom
// edges excluded: it covers right - left columns and bottom - top rows. An ellipse is the one
// inscribed in that box.
struct GradientFill {
    enum class Shape : std::uint8_t { Rectangle, Ellipse };
    BgrColor color = 0;
    Shape shape = Shape::Rectangle;
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const GradientFill&) const = default;
};

// a * b / c rounded to the nearest whole number, halves away from zero (c must not be 0).
int mulDivRound(int a, int b, int c);

// The colour of band k of count bands running from start to end (band 0 is start, the last
// band is end).
BgrColor gradientBandColor(BgrColor start, BgrColor end, int k, int count);

// Every fill of a width x height gradient in paint order, later fills covering earlier ones.
// count is clamped to 1..255.
std::vector<GradientFill> gradientBands(int width, int height, BgrColor colorFrom, BgrColor colorTo,
                                        int count, GradientDirection direction);
