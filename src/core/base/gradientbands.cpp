/*
 * Turns a size, two colours, a band count and a direction into an ordered list of coloured shapes
 * to fill one after another. The direction decides which colour starts and how wide a band is on
 * each axis; the loop then adds the bands, with colours interpolated by gradientBandColor.
 * Straight and mirrored directions also get closing fills in the end colour. Order matters, since
 * later fills overlap earlier ones.
 */
#include "core/base/gradientbands.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

// The product is taken in 64 bits so that it cannot overflow. Division truncates toward zero, and
// the remainder then decides on one step outward: -5 / 2 gives -2 remainder -1, and twice 1
// reaches 2, so the result is -3.
int mulDivRound(int a, int b, int c) {
    const std::int64_t num = static_cast<std::int64_t>(a) * b;
    const std::int64_t den = c;
    std::int64_t q = num / den;
    const std::int64_t rem = num % den;
    // Halves go away from zero: compare twice the remainder with the divisor.
    if (2 * std::llabs(rem) >= std::llabs(den)) q += ((num < 0) != (den < 0)) ? -1 : 1;
    return static_cast<int>(q);
}

BgrColor gradientBandColor(BgrColor start, BgrColor end, int k, int count) {
    // A single band has no last band to run to, and count - 1 would divide by zero. Otherwise,
    // from 0 to 255 in 64 bands, band 1 gets 255 / 63, rounded to 4, and band 63 gets 255.
    if (count <= 1) return start & 0xffffff;
    auto channel = [&](int s, int e) { return s + mulDivRound(k, e - s, count - 1); };
    return rGBColor(channel(redOf(start), redOf(end)), channel(greenOf(start), greenOf(end)),
                    channel(blueOf(start), blueOf(end)));
}

namespace {

// Directions that run from colorFrom to colorTo; the others run the other way.
bool startsWithColorFrom(GradientDirection d) {
    switch (d) {
        case GradientDirection::TopToBottom:
        case GradientDirection::LeftToRight:
        case GradientDirection::EdgesToCenter:
        case GradientDirection::EdgesToHCenter:
        case GradientDirection::EdgesToVCenter:
        case GradientDirection::EllipticIn:
            return true;
        // The four corner directions land here too, so their band 0 has colorTo.
        default:
            return false;
    }
}

}  // namespace

std::vector<GradientFill> gradientBands(int width, int height, BgrColor colorFrom, BgrColor colorTo,
                                        int count, GradientDirection direction) {
    const int W = width;
    const int H = height;
    const int N = std::clamp(count, 1, 255);
    const bool forward = startsWithColorFrom(direction);
    // Opposite directions share the same geometry below; swapping the colours here is what tells
    // them apart.
    const BgrColor S = (forward ? colorFrom : colorTo) & 0xffffff;
    const BgrColor E = (forward ? colorTo : colorFrom) & 0xffffff;

    // Band size per axis; an axis the direction does not use stays 0. One-sided directions divide
    // by N + 1, leaving one strip beyond the N bands; two-sided ones divide by twice that, as
    // bands come in from both edges.
    double h = 0.0;
    double v = 0.0;
    switch (direction) {
        case GradientDirection::TopToBottom:
        case GradientDirection::BottomToTop:
            v = static_cast<double>(H) / (N + 1);
            break;
        case GradientDirection::LeftToRight:
        case GradientDirection::RightToLeft:
            h = static_cast<double>(W) / (N + 1);
            break;
        case GradientDirection::EdgesToCenter:
        case GradientDirection::CenterToEdges:
        case GradientDirection::EllipticIn:
        case GradientDirection::EllipticOut:
            h = static_cast<double>(W) / (2 * N + 2);
            v = static_cast<double>(H) / (2 * N + 2);
            break;
        case GradientDirection::HCenterToEdges:
        case GradientDirection::EdgesToHCenter:
            v = static_cast<double>(H) / (2 * N + 2);
            break;
        case GradientDirection::VCenterToEdges:
        case GradientDirection::EdgesToVCenter:
            h = static_cast<double>(W) / (2 * N + 2);
            break;
        case GradientDirection::TopLeft:
        case GradientDirection::BottomLeft:
        case GradientDirection::TopRight:
        case GradientDirection::BottomRight:
            h = static_cast<double>(W) / (N + 1);
            v = static_cast<double>(H) / (N + 1);
            break;
    }
    // The slice boundaries, truncated toward zero.
    auto x = [h](int k) { return static_cast<int>(k * h); };
    // Multiplying afresh keeps rounding from adding up: a step of 2.5 gives boundaries 0, 2, 5, 7.
    auto y = [v](int k) { return static_cast<int>(k * v); };

    std::vector<GradientFill> fills;
    // Enough for the largest case, two fills a band plus two closing ones.
    fills.reserve(2 * N + 3);
    auto rect = [&fills](BgrColor c, int l, int t, int r, int b) {
        fills.push_back({c, GradientFill::Shape::Rectangle, l, t, r, b});
    };
    auto ellipse = [&fills](BgrColor c, int l, int t, int r, int b) {
        fills.push_back({c, GradientFill::Shape::Ellipse, l, t, r, b});
    };

    const bool elliptic =
        direction == GradientDirection::EllipticIn || direction == GradientDirection::EllipticOut;
    // The corners outside the ellipses keep the start colour.
    if (elliptic) rect(S, 0, 0, W, H);

    // Each band reaches one pixel into the band painted before it, so no seam stays open.
    for (int k = 0; k < N; ++k) {
        const BgrColor c = gradientBandColor(S, E, k, N);
        switch (direction) {
            case GradientDirection::TopToBottom:
            case GradientDirection::BottomToTop:
                // With H = 100 and N = 4 the step is 20: band 0 covers -1 to 20, band 1 covers 19
                // to 40. The first box starts one pixel outside the area.
                rect(c, 0, y(k) - 1, W, y(k + 1));
                break;
            case GradientDirection::LeftToRight:
            case GradientDirection::RightToLeft:
                rect(c, x(k) - 1, 0, x(k + 1), H);
                break;
            case GradientDirection::EdgesToCenter:
            case GradientDirection::CenterToEdges:
                // Nested boxes: each band paints over the middle of the one before, leaving a
                // frame of it visible.
                rect(c, x(k) - 1, y(k) - 1, W - x(k), H - y(k));
                break;
            case GradientDirection::HCenterToEdges:
            case GradientDirection::EdgesToHCenter:
                rect(c, 0, y(k) - 1, W, y(k + 1));
                // The mirror of the upper band: with H = 100 and N = 4, band 1 fills 9 to 20 and
                // 80 to 91.
                rect(c, 0, H - y(k + 1), W, H - y(k) + 1);
                break;
            case GradientDirection::VCenterToEdges:
            case GradientDirection::EdgesToVCenter:
                rect(c, x(k) - 1, 0, x(k + 1), H);
                rect(c, W - x(k + 1), 0, W - x(k) + 1, H);
                break;
            case GradientDirection::TopLeft:
                rect(c, 0, 0, W - x(k) + 1, H - y(k) + 1);
                break;
            case GradientDirection::BottomLeft:
                rect(c, 0, y(k) - 1, W - x(k) + 1, H);
                break;
            case GradientDirection::TopRight:
                rect(c, x(k) - 1, 0, W, H - y(k) + 1);
                break;
            case GradientDirection::BottomRight:
                rect(c, x(k) - 1, y(k) - 1, W, H);
                break;
            case GradientDirection::EllipticIn:
            case GradientDirection::EllipticOut:
                ellipse(c, x(k) - 1, y(k) - 1, W - x(k), H - y(k));
                break;
        }
    }

    // The end colour closes the strip the bands leave open. In the mirrored directions the
    // second fill reaches to the mirror of the band before the last; with a single band that is
    // the far edge, so the end colour then covers the lower (right) band too.
    switch (direction) {
        case GradientDirection::TopToBottom:
        case GradientDirection::BottomToTop:
            rect(E, 0, y(N) - 1, W, H);
            break;
        case GradientDirection::LeftToRight:
        case GradientDirection::RightToLeft:
            rect(E, x(N) - 1, 0, W, H);
            break;
        case GradientDirection::HCenterToEdges:
        case GradientDirection::EdgesToHCenter:
            rect(E, 0, y(N) - 1, W, H / 2);
            // With H = 100 and N = 4 the closing fills are 39 to 50 and 49 to 70. The second
            // overlaps the last lower band, 60 to 71, which already has the end colour.
            rect(E, 0, H / 2 - 1, W, H - y(N - 1));
            break;
        case GradientDirection::VCenterToEdges:
        case GradientDirection::EdgesToVCenter:
            rect(E, x(N) - 1, 0, W / 2, H);
            rect(E, W / 2 - 1, 0, W - x(N - 1), H);
            break;
        // Nested and corner bands reach over all that is left, so no strip stays open.
        default:
            break;
    }
    return fills;
}
