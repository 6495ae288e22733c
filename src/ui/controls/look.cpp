/*
 * Measures the contrast of two colours and pins a light palette on a window. keepLightPalette
 * starts from the application's palette and swaps it for Fusion's standard one only when isDark
 * finds it dark.
 */
#include "ui/controls/look.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

#include <cmath>
#include <memory>

namespace {

// Undoes the sRGB gamma of each channel before weighting; the weights add up to 1, so black gives
// 0 and white 1.
double luminance(const QColor& c) {
    auto channel = [](double v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

bool isDark(const QPalette& p) {
    return p.color(QPalette::Window).lightness() < p.color(QPalette::WindowText).lightness();
}

}  // namespace

double contrastRatio(const QColor& a, const QColor& b) {
    const double la = luminance(a), lb = luminance(b);
    // The 0.05 keeps black from dividing by zero: white on black gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

void keepLightPalette(QWidget* window) {
    QPalette light = QApplication::palette();
    if (isDark(light)) {
        const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
        if (fusion) light = fusion->standardPalette();
    }
    // Every role set on the window itself, so that no later palette of the desktop reaches it.
    QPalette fixed;
    for (int g = 0; g < QPalette::NColorGroups; ++g) {
        for (int r = 0; r < QPalette::NColorRoles; ++r) {
            const auto group = QPalette::ColorGroup(g);
            const auto role = QPalette::ColorRole(r);
            // NoRole has a number below NColorRoles, yet names no role to set.
            if (role == QPalette::NoRole) continue;
            fixed.setBrush(group, role, light.brush(group, role));
        }
    }
    window->setPalette(fixed);
}
