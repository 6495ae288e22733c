// The gradient panel: the band list against worked examples, and the painted panel.

#include <QEvent>
#include <QImage>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <ostream>

#include "core/base/gradientbands.h"
#include "support/testsupport.h"
#include "ui/controls/gradientpanel.h"

// Checks gradientBands(), which turns a size, two colours, a band count and a direction into an
// ordered list of fills, and GradientPanel, which paints the same gradients. The list tests
// compare fills edge by edge and colour by colour, and the panel tests grab a widget through
// Render() and read single pixels. The order of a list is part of the result, because neighbouring
// fills overlap and a later one covers an earlier one. PrintTo() stays outside the unnamed
// namespace so that GoogleTest finds it by argument-dependent lookup and prints a failed fill
// readably.
void PrintTo(const GradientFill& f, std::ostream* os) {
    *os << (f.shape == GradientFill::Shape::Ellipse ? "ellipse" : "rect") << " rgb("
        << redOf(f.color) << "," << greenOf(f.color) << "," << blueOf(f.color) << ") ("
        << f.left << "," << f.top << "," << f.right << "," << f.bottom << ")";
}

namespace {

using Shape = GradientFill::Shape;
using D = GradientDirection;

constexpr BgrColor Red = rGBColor(255, 0, 0);
constexpr BgrColor Blue = rGBColor(0, 0, 255);
constexpr BgrColor Black = rGBColor(0, 0, 0);
constexpr BgrColor Teal = rGBColor(0, 128, 128);
// From this colour to Cream the channels rise by 63, 31 and 48, three different distances, so a
// mix-up of channels or a wrong rounding shows up in the expected bands.
constexpr BgrColor MoneyGreen = rGBColor(192, 220, 192);
constexpr BgrColor SkyBlue = rGBColor(166, 202, 240);
constexpr BgrColor Cream = rGBColor(255, 251, 240);

// A fill that reaches the far edge has the panel's width or height as its right or bottom, so
// those two lie one past the last pixel. A left or top of -1 starts just outside the panel.
GradientFill R(BgrColor c, int l, int t, int r, int b) {
    return {c, Shape::Rectangle, l, t, r, b};
}
GradientFill El(BgrColor c, int l, int t, int r, int b) {
    return {c, Shape::Ellipse, l, t, r, b};
}

// A channel of band k is the start value plus mulDivRound(k, difference, count - 1). Halves go
// away from zero on both sides: 255 * 1 / 2 gives 128 and -255 * 1 / 2 gives -128. The rows
// dividing by 23 are the second of 24 bands from MoneyGreen to Cream, where 63, 31 and 48 give
// steps of 3, 1 and 2.
TEST(GradientColor, ChannelsRoundHalvesAwayFromZero) {
    const struct {
        int a, b, c, expected;
    } cases[] = {
        {1, -255, 2, -128}, {1, 255, 2, 128},  {1, 63, 23, 3},   {1, 31, 23, 1},
        {1, 48, 23, 2},     {2, -255, 3, -170}, {1, -1, 2, -1},  {3, 5, 2, 8},
        {0, 99, 7, 0},      {5, 255, 254, 5},   {1, 1, 3, 0},    {-1, 1, 2, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << "*" << c.b << "/" << c.c);
        EXPECT_EQ(mulDivRound(c.a, c.b, c.c), c.expected);
    }
    // The first and last bands are the end colours exactly; one band is the start colour.
    EXPECT_EQ(gradientBandColor(MoneyGreen, Cream, 0, 24), MoneyGreen);
    // Bands count from 0, so 23 is the last of 24 and takes the whole difference, 23 / 23.
    EXPECT_EQ(gradientBandColor(MoneyGreen, Cream, 23, 24), Cream);
    EXPECT_EQ(gradientBandColor(SkyBlue, Teal, 0, 1), SkyBlue);
    // Only the low three bytes are colour.
    EXPECT_EQ(gradientBandColor(Red | 0xff000000u, Blue, 0, 4), Red);
}

// A straight gradient of N bands splits the length into N + 1 parts and gives the extra part to a
// closing fill in the end colour. Part k ends at (k + 1) * length / (N + 1), cut to a whole
// number, and each fill starts one pixel before its part. With 218 rows and 24 bands the first
// part ends at 218 / 25 = 8 and the second at 436 / 25 = 17, so the second fill runs from 7 to 17.
TEST(gradientBands, WorkedExamples) {
    // The line of five's background: 682 x 218, 24 bands top to bottom.
    const auto five = gradientBands(682, 218, MoneyGreen, Cream, 24, D::TopToBottom);
    // Has to stop the test on failure, because the lines below index up to element 24.
    ASSERT_EQ(five.size(), 25u);
    EXPECT_EQ(five[0], R(MoneyGreen, 0, -1, 682, 8));
    EXPECT_EQ(five[1], R(rGBColor(195, 221, 194), 0, 7, 682, 17));
    EXPECT_EQ(five[23], R(Cream, 0, 199, 682, 209));
    EXPECT_EQ(five[24], R(Cream, 0, 208, 682, 218));

    // 100 x 40, four bands from red to blue: the whole list.
    const std::vector<GradientFill> redBlue = {
        R(Red, 0, -1, 100, 8),
        R(rGBColor(170, 0, 85), 0, 7, 100, 16),
        R(rGBColor(85, 0, 170), 0, 15, 100, 24),
        R(Blue, 0, 23, 100, 32),
        R(Blue, 0, 31, 100, 40),
    };
    EXPECT_EQ(gradientBands(100, 40, Red, Blue, 4, D::TopToBottom), redBlue);

    // Three bands: the middle one rounds its halves away from zero, either way round.
    EXPECT_EQ(gradientBands(100, 40, Red, Blue, 3, D::TopToBottom)[1].color,
              rGBColor(127, 0, 128));
    // Upwards the list still runs from the top down, with the colours swapped. The middle band
    // then goes from blue to red: red is 0 + 128 and blue is 255 - 128 = 127, the mirror of the
    // result above.
    EXPECT_EQ(gradientBands(100, 40, Red, Blue, 3, D::BottomToTop)[1].color,
              rGBColor(128, 0, 127));
}

// Directions with a centre divide each side by 2 * (N + 1), since both halves need their share.
// For two bands that is 100 / 6 = 16 and 40 / 6 = 6, so the inner rectangle of EdgesToCenter runs
// from 15, 5 to 100 - 16 = 84 and 40 - 6 = 34. HCenterToEdges lists each band with its mirror
// image, which starts at 40 - 6 = 34 and ends one past the height, at 41. Two closing fills then
// cover the middle.
TEST(gradientBands, EveryDirectionsShapesAndColours) {
    // 100 x 40 from red to blue in two bands: small enough to write out every fill.
    const struct {
        D direction;
        std::vector<GradientFill> fills;
    } cases[] = {
        {D::BottomToTop, {R(Blue, 0, -1, 100, 13), R(Red, 0, 12, 100, 26), R(Red, 0, 25, 100, 40)}},
        {D::LeftToRight, {R(Red, -1, 0, 33, 40), R(Blue, 32, 0, 66, 40), R(Blue, 65, 0, 100, 40)}},
        {D::RightToLeft, {R(Blue, -1, 0, 33, 40), R(Red, 32, 0, 66, 40), R(Red, 65, 0, 100, 40)}},
        {D::EdgesToCenter, {R(Red, -1, -1, 100, 40), R(Blue, 15, 5, 84, 34)}},
        {D::CenterToEdges, {R(Blue, -1, -1, 100, 40), R(Red, 15, 5, 84, 34)}},
        {D::HCenterToEdges,
         {R(Blue, 0, -1, 100, 6), R(Blue, 0, 34, 100, 41), R(Red, 0, 5, 100, 13),
          R(Red, 0, 27, 100, 35), R(Red, 0, 12, 100, 20), R(Red, 0, 19, 100, 34)}},
        {D::EdgesToVCenter,
         {R(Red, -1, 0, 16, 40), R(Red, 84, 0, 101, 40), R(Blue, 15, 0, 33, 40),
          R(Blue, 67, 0, 85, 40), R(Blue, 32, 0, 50, 40), R(Blue, 49, 0, 84, 40)}},
        {D::TopLeft, {R(Blue, 0, 0, 101, 41), R(Red, 0, 0, 68, 28)}},
        {D::BottomLeft, {R(Blue, 0, -1, 101, 40), R(Red, 0, 12, 68, 40)}},
        {D::TopRight, {R(Blue, -1, 0, 100, 41), R(Red, 32, 0, 100, 28)}},
        {D::BottomRight, {R(Blue, -1, -1, 100, 40), R(Red, 32, 12, 100, 40)}},
        {D::EllipticIn, {R(Red, 0, 0, 100, 40), El(Red, -1, -1, 100, 40), El(Blue, 15, 5, 84, 34)}},
        {D::EllipticOut,
         {R(Blue, 0, 0, 100, 40), El(Blue, -1, -1, 100, 40), El(Red, 15, 5, 84, 34)}},
    };
    // The corner directions start with a fill of the whole panel in colorTo and shrink toward the
    // named corner: 100 / 3 = 33 leaves a width of 100 - 33 + 1 = 68. The elliptic ones put a
    // plain rectangle first, because an ellipse does not reach the corners of the panel.
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.direction));
        EXPECT_EQ(gradientBands(100, 40, Red, Blue, 2, c.direction), c.fills);
    }
}

// One band has no second colour to step to, so this is where a direction's closing fills and its
// choice of first colour show on their own. The mirrored directions divide by 4 here: 40 / 4 = 10
// gives a band from -1 to 10 at the top and one from 30 to 41 at the bottom.
TEST(gradientBands, OneBand) {
    const struct {
        D direction;
        std::vector<GradientFill> fills;
    } cases[] = {
        // Start colour over the top half, end colour over the bottom half.
        {D::TopToBottom, {R(Red, 0, -1, 100, 20), R(Blue, 0, 19, 100, 40)}},
        // The start colour alone (for the corner directions that is colorTo).
        {D::EdgesToCenter, {R(Red, -1, -1, 100, 40)}},
        {D::TopLeft, {R(Blue, 0, 0, 101, 41)}},
        {D::BottomRight, {R(Blue, -1, -1, 100, 40)}},
        {D::EllipticIn, {R(Red, 0, 0, 100, 40), El(Red, -1, -1, 100, 40)}},
        {D::EllipticOut, {R(Blue, 0, 0, 100, 40), El(Blue, -1, -1, 100, 40)}},
        // Mirrored: the single band is painted at both edges, then the second closing fill,
        // which reaches to the far edge, covers the lower (right) one with the end colour.
        {D::HCenterToEdges,
         {R(Blue, 0, -1, 100, 10), R(Blue, 0, 30, 100, 41), R(Red, 0, 9, 100, 20),
          R(Red, 0, 19, 100, 40)}},
        {D::VCenterToEdges,
         {R(Blue, -1, 0, 25, 40), R(Blue, 75, 0, 101, 40), R(Red, 24, 0, 50, 40),
          R(Red, 49, 0, 100, 40)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.direction));
        EXPECT_EQ(gradientBands(100, 40, Red, Blue, 1, c.direction), c.fills);
    }
}

// Renders a panel of the given size off screen.
QImage Render(int w, int h, BgrColor from, BgrColor to, int count, D direction) {
    // A fresh panel for each picture, so no setting of an earlier case carries over. It has no
    // parent and is never shown, as grab() paints a hidden widget too.
    GradientPanel panel;
    panel.resize(w, h);
    panel.setColorFrom(from);
    panel.setColorTo(to);
    panel.setColorCount(count);
    panel.setDirection(direction);
    return panel.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// BgrColor and QRgb keep their channels in a different order, so colours are taken apart and
// rebuilt before a pixel is compared.
QRgb Rgb(BgrColor c) {
    return qRgb(redOf(c), greenOf(c), blueOf(c));
}

TEST(gradientBands, ThinnerThanItsBands) {
    // 64 bands in 10 rows (or columns): several bands share a row, later ones cover earlier
    // ones; every band is still listed and the picture still runs from start to end.
    for (D direction : {D::TopToBottom, D::LeftToRight}) {
        SCOPED_TRACE(static_cast<int>(direction));
        // Swaps the sides with the direction, so that the 64 bands always run along the side of 10
        // pixels.
        const bool down = direction == D::TopToBottom;
        const int w = down ? 30 : 10;
        const int h = down ? 10 : 30;
        const auto fills = gradientBands(w, h, Red, Blue, 64, direction);
        ASSERT_EQ(fills.size(), 65u);
        for (int k = 0; k < 64; ++k) {
            EXPECT_EQ(fills[k].color, gradientBandColor(Red, Blue, k, 64)) << k;
            // Ten pixels over 65 parts leave many parts without a pixel of their own. Starting one
            // pixel early still gives such a fill a size: the first one runs from -1 to 10 / 65 =
            // 0.
            EXPECT_LT(fills[k].left, fills[k].right);
            EXPECT_LT(fills[k].top, fills[k].bottom);
        }
        const QImage img = Render(w, h, Red, Blue, 64, direction);
        // Above any channel value, so the first pixel passes whatever its red is.
        int previousRed = 256;
        for (int i = 0; i < 10; ++i) {
            const QRgb px = down ? img.pixel(w / 2, i) : img.pixel(i, h / 2);
            EXPECT_LE(qRed(px), previousRed) << i;  // moves only toward the end colour
            // Red loses exactly what blue gains, because a step and its negative round to the same
            // size. The sum therefore stays 255 in each band.
            EXPECT_EQ(qRed(px) + qBlue(px), 255) << i;
            previousRed = qRed(px);
        }
        EXPECT_EQ(down ? img.pixel(w / 2, 9) : img.pixel(9, h / 2), Rgb(Blue));
        EXPECT_NE(down ? img.pixel(w / 2, 0) : img.pixel(0, h / 2), Rgb(Blue));
    }
    // Degenerate sizes give an empty or clipped list without failing.
    EXPECT_EQ(gradientBands(0, 0, Red, Blue, 255, D::EllipticOut).size(), 256u);
    // A mirrored direction lists two fills for each band and two closing ones, 2 * 255 + 2 = 512.
    // The elliptic list above has its background and one ellipse for each band, 1 + 255 = 256.
    EXPECT_EQ(gradientBands(1, 1, Red, Blue, 255, D::HCenterToEdges).size(), 512u);
}

// Points are chosen inside a band after the overlaps. With four bands over 40 rows the second fill
// covers rows 7 to 15 and the third takes over from row 15, so row 10 shows the second colour and
// row 18 the third.
TEST(GradientPanel, PaintsItsDirections) {
    const struct {
        D direction;
        int count;
        QPoint at;
        BgrColor expected;
    } cases[] = {
        {D::TopToBottom, 4, {50, 0}, Red},
        {D::TopToBottom, 4, {50, 10}, rGBColor(170, 0, 85)},
        {D::TopToBottom, 4, {50, 18}, rGBColor(85, 0, 170)},
        {D::TopToBottom, 4, {50, 39}, Blue},
        {D::BottomToTop, 4, {50, 0}, Blue},
        {D::BottomToTop, 4, {50, 39}, Red},
        {D::LeftToRight, 4, {0, 20}, Red},
        {D::LeftToRight, 4, {99, 20}, Blue},
        {D::EdgesToCenter, 4, {0, 0}, Red},
        {D::EdgesToCenter, 4, {99, 39}, Red},
        {D::EdgesToCenter, 4, {50, 20}, Blue},
        {D::CenterToEdges, 4, {0, 39}, Blue},
        {D::CenterToEdges, 4, {50, 20}, Red},
        {D::HCenterToEdges, 4, {50, 0}, Blue},
        {D::HCenterToEdges, 4, {50, 39}, Blue},
        {D::HCenterToEdges, 4, {50, 20}, Red},
        {D::HCenterToEdges, 1, {50, 0}, Blue},
        {D::HCenterToEdges, 1, {50, 39}, Red},
        {D::HCenterToEdges, 1, {50, 20}, Red},
        {D::EdgesToVCenter, 4, {0, 20}, Red},
        {D::EdgesToVCenter, 4, {99, 20}, Red},
        {D::EdgesToVCenter, 4, {50, 20}, Blue},
        {D::TopLeft, 4, {0, 0}, Red},
        {D::TopLeft, 4, {99, 39}, Blue},
        {D::BottomRight, 4, {99, 39}, Red},
        {D::BottomRight, 4, {0, 0}, Blue},
        {D::EllipticIn, 4, {0, 0}, Red},
        {D::EllipticIn, 4, {50, 20}, Blue},
        {D::EllipticOut, 4, {99, 0}, Blue},
        {D::EllipticOut, 4, {50, 20}, Red},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.direction) << " N=" << c.count
                                        << " at " << c.at.x() << "," << c.at.y());
        const QImage img = Render(100, 40, Red, Blue, c.count, c.direction);
        EXPECT_EQ(img.pixel(c.at), Rgb(c.expected));
    }
}

TEST(GradientPanel, DefaultsAndPlaceBehindTheControls) {
    QWidget window;
    window.resize(200, 200);
    auto* button = new QPushButton(QStringLiteral("OK"), &window);
    button->setGeometry(10, 10, 50, 25);
    auto* panel = new GradientPanel(&window);  // created last, as a background still

    EXPECT_EQ(panel->colorFrom(), Blue);
    EXPECT_EQ(panel->colorTo(), Black);
    EXPECT_EQ(panel->colorCount(), 64);
    EXPECT_EQ(panel->direction(), D::TopToBottom);
    EXPECT_EQ(panel->size(), QSize(100, 100));
    EXPECT_FALSE(panel->testAttribute(Qt::WA_NativeWindow));

    // The button stays on top, and the panel's own area lets clicks through to the window.
    EXPECT_EQ(window.childAt(20, 20), button);
    // The point lies inside the panel's 100 x 100 area and outside the button. childAt() skips
    // widgets that are transparent for the mouse, so a null result shows that the panel is one of
    // them.
    EXPECT_EQ(window.childAt(80, 80), nullptr);
    window.show();
    QSignalSpy clicked(button, &QPushButton::clicked);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicked.count(), 1);

    // Counts outside 1 to 255 are brought to the nearest end of that range and not refused: 0
    // becomes 1 and 300 becomes 255.
    panel->setColorCount(0);
    EXPECT_EQ(panel->colorCount(), 1);
    panel->setColorCount(300);
    EXPECT_EQ(panel->colorCount(), 255);
}

// Counts the paint events on their way to the watched widget. Returning false lets each event go
// on, so the panel still paints itself.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }
};

TEST(GradientPanel, RepaintsOnlyOnANewValue) {
    QWidget window;
    window.resize(120, 120);
    auto* panel = new GradientPanel(&window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();

    PaintCounter counter;
    panel->installEventFilter(&counter);
    // The first write of each row repeats the panel's default and the second differs from it. A
    // change of default has to be made here too, or the first write is no longer a repeat.
    const struct {
        const char* name;
        std::function<void()> same, other;
    } writes[] = {
        {"ColorFrom", [&] { panel->setColorFrom(Blue); }, [&] { panel->setColorFrom(Red); }},
        {"ColorTo", [&] { panel->setColorTo(Black); }, [&] { panel->setColorTo(Cream); }},
        {"ColorCount", [&] { panel->setColorCount(64); }, [&] { panel->setColorCount(8); }},
        {"Direction", [&] { panel->setDirection(D::TopToBottom); },
         [&] { panel->setDirection(D::EllipticOut); }},
    };
    for (const auto& w : writes) {
        SCOPED_TRACE(w.name);
        counter.paints = 0;
        w.same();
        QCoreApplication::processEvents();
        EXPECT_EQ(counter.paints, 0);
        w.other();
        QCoreApplication::processEvents();
        // Only a lower bound, as the platform may split or repeat a repaint. The checks for no
        // repaint are exact.
        EXPECT_GE(counter.paints, 1);
        // The new value is now the current one: writing it again does nothing.
        counter.paints = 0;
        w.other();
        QCoreApplication::processEvents();
        EXPECT_EQ(counter.paints, 0);
    }
    // The repaint shows the new settings.
    const QImage img = panel->grab().toImage();
    // The rows above leave the panel at EllipticOut with colorFrom Red, and 50, 50 is the middle
    // of its default 100 x 100 size, where that direction shows colorFrom. The mask drops the
    // alpha byte, since this image is not converted to RGB32.
    EXPECT_EQ(img.pixel(50, 50) & 0xffffff, Rgb(Red) & 0xffffff);
}

}  // namespace
