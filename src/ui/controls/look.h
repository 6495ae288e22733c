#pragma once
// The fonts and named colours of the windows' fixed pixel layout.

#include <QColor>
#include <QFont>
#include <QWidget>

// The layout was drawn for Tahoma, Arial and MS Sans Serif at 96 dpi. Liberation Sans is
// metric-compatible with Arial and close to the others, and it ships with the setup.
inline constexpr const char* kUiFontFamily = "Liberation Sans";

// A font of the given pixel size (sizes in the layout are pixels, not points).
inline QFont uiFont(int pixelSize, bool bold = false) {
    QFont f(QString::fromLatin1(kUiFontFamily));
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    f.setStyleHint(QFont::SansSerif);
    return f;
}

// The named colours of the layout.
namespace Colors {
inline const QColor Black(0, 0, 0);
inline const QColor Blue(0, 0, 255);
inline const QColor Red(255, 0, 0);
inline const QColor Purple(128, 0, 128);
inline const QColor Fuchsia(255, 0, 255);
inline const QColor Silver(192, 192, 192);
inline const QColor White(255, 255, 255);
inline const QColor Teal(0, 128, 128);
inline const QColor Cream(255, 251, 240);
inline const QColor MoneyGreen(192, 220, 192);
inline const QColor SkyBlue(166, 202, 240);
}  // namespace Colors

// Sets a widget's text colour (labels, buttons, check boxes).
inline void setTextColor(QWidget* w, const QColor& c) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, c);
    pal.setColor(QPalette::ButtonText, c);
    pal.setColor(QPalette::Text, c);
    w->setPalette(pal);
}

// Sets a widget's background colour and lets it paint it.
inline void setBackground(QWidget* w, const QColor& c) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, c);
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

// The contrast ratio of two colours as screen-reading guidelines measure it, 1 to 21.
double contrastRatio(const QColor& a, const QColor& b);

// A card window fixes its backgrounds (silver, cream, white, the gradients) and many of its
// texts; under a dark desktop theme the texts it leaves to the palette (check boxes, fields,
// buttons) would turn light on those light backgrounds. Such a window keeps the light palette
// it was drawn with: the desktop's own when that is light, else the style's standard light one.
void keepLightPalette(QWidget* window);
