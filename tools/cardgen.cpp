// Draws the 72 card faces and the card back as the JPEG files the program carries.
//
// Usage: zirna_cardgen <output folder>
// Writes 01.jpg (the back) and 02.jpg .. 73.jpg (card n is picture n + 1), and each again at
// three times the size as 01@3x.jpg .. 73@3x.jpg for high-density screens and paper. The large
// picture is the same drawing at a finer grid, so both sizes show the same card. Everything is
// derived from the card number, so running it again gives the same files.

#include <QColor>
#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QString>
#include <QStringList>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "core/deck/deck.h"

namespace {

constexpr int kFaceWidth = 103;
constexpr int kBackWidth = 102;
constexpr int kHeight = 147;

// JPEG quality: high enough that the fine lattice and the lettering stay crisp at this size.
constexpr int kFaceQuality = 95;
constexpr int kBackQuality = 100;
// At three times the size the lettering is large enough for a lower quality, which keeps the
// 73 large pictures at about the size of the program.
constexpr int kLargeScale = 3;
constexpr int kLargeFaceQuality = 88;
constexpr int kLargeBackQuality = 90;
constexpr int kLatticeAlpha = 50;
const QString kEmojiFamily = QStringLiteral("Noto Color Emoji");
const QString kTextFamily = QStringLiteral("Liberation Sans");

struct Emblem {
    const char* emoji;
    int hue;  // -1 keeps the emoji's own colours; otherwise its colours are turned to this hue
};

// The picture on each card: it shows what the first line of the card's hint names.
const std::array<Emblem, kCardCount + 1> kEmblems = {{
    {"", -1},
    {"\U0001F95A", -1},        //  1 Het Ei
    {"\U0001F34E", -1},        //  2 De Appel
    {"\U0001F981", -1},        //  3 De Leeuw
    {"\U0001F989", -1},        //  4 De Uil
    {"\U0001F3E1", -1},        //  5 Huis met Tuin
    {"\U0001F425", -1},        //  6 Het Kuiken
    {"\U0001F91D", -1},        //  7 De Handdruk
    {"\U0001F340", -1},        //  8 Klavertjevier
    {"\U0001F41D", -1},        //  9 De Bezige Bij
    {"\U0001F33E", -1},        // 10 De Korenaren
    {"\U0001F9F1", -1},        // 11 De Stenen Muur
    {"\U0001F339", -1},        // 12 De Rode Roos
    {"\U0001F494", -1},        // 13 Gebroken Hart
    {"\U0001F98B", 28},        // 14 Bruine Vlinder (the emoji's butterfly is blue)
    {"\U0001F4B0", -1},        // 15 De Geldbuidel
    {"\U0001F682", -1},        // 16 De Stoomtrein
    {"\U0001F3C6", -1},        // 17 De Gouden Beker
    {"\U0001F34B", -1},        // 18 De Zure Citroen
    {"\U0001F4A1", -1},        // 19 De Gloeilamp
    {"\U0001F511", -1},        // 20 De Sleutel
    {"\U0001F415", -1},        // 21 De Trouwe Hond
    {"\U0001F44B", -1},        // 22 De Wuivende Hand
    {"\U0001F333", -1},        // 23 De Oude Eik
    {"\u2694\uFE0F", -1},      // 24 Gekruiste Zwaarden
    {"\U0001F52E", -1},        // 25 De Kristallen Bol
    {"\U0001F98A", -1},        // 26 De Sluwe Vos
    {"\U0001F69A", -1},        // 27 De Verhuiswagen
    {"\U0001F3F0", -1},        // 28 Het Kasteel
    {"\U0001F40D", -1},        // 29 De Slang
    {"\u26F5", -1},            // 30 Het Zeilschip
    {"\u2709\uFE0F", -1},      // 31 De Brief
    {"\u2696\uFE0F", -1},      // 32 De Weegschaal
    {"\U0001F451", -1},        // 33 De Kroon
    {"\u2615", -1},            // 34 De Koffiekop
    {"\U0001F512", -1},        // 35 Het Hangslot
    {"\U0001F308", -1},        // 36 De Regenboog
    {"\U0001F381", -1},        // 37 Het Pakje
    {"\U0001F3B2", -1},        // 38 De Dobbelsteen
    {"\U0001F50D", -1},        // 39 Het Vergrootglas
    {"\U0001F408", -1},        // 40 De Tevreden Kat
    {"\U0001F422", -1},        // 41 De Schildpad
    {"\U0001F4DA", -1},        // 42 De Boekenstapel
    {"\U0001F41E", -1},        // 43 Lieveheersbeestje
    {"\U0001F30A", -1},        // 44 De Diepe Zee
    {"\U0001F514", -1},        // 45 De Alarmbel
    {"\U0001F3A3", -1},        // 46 De Hengel
    {"\U0001F337", -1},        // 47 De Tulp
    {"\U0001F319", -1},        // 48 De Halve Maan
    {"\U0001F4DC", -1},        // 49 De Oude Perkamentrol
    {"\U0001F30B", -1},        // 50 De Vulkaan
    {"\u26A1", -1},            // 51 De Bliksem
    {"\U0001F3C5", -1},        // 52 De Medaille
    {"\U0001F342", -1},        // 53 Vallende Bladeren
    {"\U0001F327\uFE0F", -1},  // 54 De Regenwolk
    {"\U0001F940", -1},        // 55 De Verwelkte Roos
    {"\u2693", -1},            // 56 Het Anker
    {"\U0001F324\uFE0F", -1},  // 57 Zon na Regen
    {"\U0001FAB7", -1},        // 58 De Lotusbloem
    {"\U0001F409", -1},        // 59 De Groene Draak
    {"\U0001F578\uFE0F", -1},  // 60 Het Spinnenweb
    {"\U0001F3E2", -1},        // 61 Vierkant Huis
    {"\U0001F3AF", -1},        // 62 Het Doelwit
    {"\u2602\uFE0F", -1},      // 63 De Paraplu
    {"\u2604\uFE0F", -1},      // 64 De Komeet
    {"\U0001F9CA", -1},        // 65 Het IJsblok
    {"\U0001FAA2", -1},        // 66 De Knoop
    {"\U0001F985", -1},        // 67 De Adelaar
    {"\u2708\uFE0F", -1},      // 68 Het Vliegtuig
    {"\U0001F56F\uFE0F", -1},  // 69 De Laatste Kaars
    {"\u23F3", -1},            // 70 De Zandloper
    {"\U0001F991", -1},        // 71 De Inktvis
    {"\U0001F412", -1},        // 72 Hanoeman
}};

// A fixed pseudo-random sequence: the grain must come out the same on every run.
struct Grain {
    std::uint32_t state;
    explicit Grain(std::uint32_t seed) : state(seed * 2654435761u + 1u) {}
    int next(int range) {  // -range .. range
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<int>(state % static_cast<std::uint32_t>(2 * range + 1)) - range;
    }
};

// A light paper grain; it keeps the flat gradients from banding after JPEG compression. A large
// picture gets the small one's grain, one grain a block of scale × scale pixels: the paper looks
// the same at both sizes, and a finer noise would only cost JPEG bytes.
void AddGrain(QImage& image, std::uint32_t seed, int range, int scale) {
    Grain grain(seed);
    for (int y = 0; y < image.height() / scale; ++y) {
        for (int x = 0; x < image.width() / scale; ++x) {
            const int d = grain.next(range);
            for (int dy = 0; dy < scale; ++dy) {
                auto* line = reinterpret_cast<QRgb*>(image.scanLine(y * scale + dy));
                for (int dx = 0; dx < scale; ++dx) {
                    const QRgb p = line[x * scale + dx];
                    line[x * scale + dx] =
                        qRgb(qBound(0, qRed(p) + d, 255), qBound(0, qGreen(p) + d, 255),
                             qBound(0, qBlue(p) + d, 255));
                }
            }
        }
    }
}

// Each card gets its own hue; the golden angle keeps neighbouring numbers far apart.
double CardHue(int n) {
    return std::fmod(n * 137.508, 360.0) / 360.0;
}

QColor Hsv(double hue, double s, double v) {
    return QColor::fromHsvF(hue, s, v);
}

QFont TextFont(int pixelSize) {
    QFont font(kTextFamily);
    font.setPixelSize(pixelSize);
    font.setBold(true);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

// The emoji drawn on a transparent square, recoloured when the card asks for a colour the
// emoji does not have.
QImage EmblemImage(const Emblem& emblem, int logicalSize, int scale) {
    const int size = logicalSize * scale;
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        QFont font(kEmojiFamily);
        font.setPixelSize(size * 54 / 64);
        p.setFont(font);
        p.drawText(QRect(0, 0, size, size), Qt::AlignCenter, QString::fromUtf8(emblem.emoji));
    }
    if (emblem.hue >= 0) {
        for (int y = 0; y < size; ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < size; ++x) {
                QColor c = QColor::fromRgba(line[x]);
                if (c.alpha() == 0) continue;
                const float v = c.valueF();
                const float s = c.hsvSaturationF();
                // Dark outlines stay dark; coloured areas take the new hue at an earthy tone.
                QColor t = QColor::fromHsvF(emblem.hue / 360.0f, qMin(1.0f, s * 0.9f + 0.1f),
                                            v * 0.72f, c.alphaF());
                line[x] = t.rgba();
            }
        }
    }
    image.setDevicePixelRatio(scale);
    return image;
}

// scale 1 draws the card as the windows show it; a larger scale draws the same card on a finer
// grid (all coordinates below stay in the small card's pixels).
QImage DrawFace(int n, int scale) {
    const double hue = CardHue(n);
    const int w = kFaceWidth;
    const int h = kHeight;
    QImage image(w * scale, h * scale, QImage::Format_RGB32);
    QPainter p(&image);
    p.scale(scale, scale);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);

    const QColor deep = Hsv(hue, 0.70, 0.42);
    const QColor edge = Hsv(hue, 0.55, 0.62);

    // Outer edge of the card, then the face inside a rounded frame.
    p.fillRect(QRect(0, 0, w, h), deep);
    const QRectF face(2.5, 2.5, w - 5.0, h - 5.0);
    QLinearGradient bg(0, face.top(), 0, face.bottom());
    bg.setColorAt(0.0, Hsv(hue, 0.10, 1.00));
    bg.setColorAt(0.55, Hsv(hue, 0.28, 0.97));
    bg.setColorAt(1.0, Hsv(hue, 0.55, 0.86));
    p.setPen(Qt::NoPen);
    p.setBrush(bg);
    p.drawRoundedRect(face, 7, 7);

    // A faint lattice like the one on the back ties the faces and the back together.
    p.save();
    QPainterPath clip;
    clip.addRoundedRect(face, 7, 7);
    p.setClipPath(clip);
    QColor line = deep;
    line.setAlpha(kLatticeAlpha);
    p.setPen(QPen(line, 0.8));
    for (int k = -h; k < w + h; k += 8) {
        p.drawLine(QPointF(k, 0), QPointF(k + h, h));
        p.drawLine(QPointF(k, 0), QPointF(k - h, h));
    }
    p.restore();

    // Soft light behind the picture so every emblem stands out from its background.
    const QPointF centre(w / 2.0, 68.0);
    QRadialGradient halo(centre, 38);
    halo.setColorAt(0.0, QColor(255, 255, 255, 235));
    halo.setColorAt(0.6, QColor(255, 255, 255, 120));
    halo.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.setBrush(halo);
    p.drawEllipse(centre, 38, 38);

    // Thin inner frame line.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(edge, 1.0));
    p.drawRoundedRect(face.adjusted(3, 3, -3, -3), 5, 5);

    // The number in a small medallion at the top.
    const QString number = QString::number(n);
    const QRectF badge(w / 2.0 - 13, 8, 26, 17);
    p.setPen(QPen(Hsv(hue, 0.35, 1.0), 1.0));
    p.setBrush(deep);
    p.drawRoundedRect(badge, 8.5, 8.5);
    p.setPen(Qt::white);
    p.setFont(TextFont(12));
    p.drawText(badge, Qt::AlignCenter, number);

    // Small ground shadow, then the emblem itself.
    QRadialGradient shade(QPointF(centre.x(), 96), 22);
    shade.setColorAt(0.0, QColor(0, 0, 0, 60));
    shade.setColorAt(1.0, QColor(0, 0, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shade);
    p.save();
    p.translate(centre.x(), 96);
    p.scale(1.0, 0.25);
    p.drawEllipse(QPointF(0, 0), 22, 22);
    p.restore();
    const int emblemSize = 64;
    const QImage emblem = EmblemImage(kEmblems[n], emblemSize, scale);
    const QPointF corner(centre.x() - emblemSize / 2.0, centre.y() - emblemSize / 2.0);
    // A soft shadow in the card's colour keeps pale emblems (candle, ice, letter) visible.
    QImage shadow = emblem;
    {
        QPainter sp(&shadow);
        sp.setCompositionMode(QPainter::CompositionMode_SourceIn);
        sp.fillRect(QRect(QPoint(0, 0), shadow.size() / scale), QColor(deep.red(), deep.green(), deep.blue(), 70));
    }
    for (const QPointF d : {QPointF(0.5, 1.5), QPointF(1.5, 1.5), QPointF(1.0, 2.0),
                            QPointF(-0.5, 0.5), QPointF(1.0, 0.5)})
        p.drawImage(corner + d, shadow);
    p.drawImage(corner, emblem);

    // The name on a light plaque.
    const QString label = CardNames[n];
    const QString name = label.mid(label.indexOf(QLatin1String(") ")) + 2);
    const QRectF plaque(7, h - 32, w - 14, 19);
    p.setPen(QPen(edge, 1.0));
    p.setBrush(QColor(255, 255, 255, 215));
    p.drawRoundedRect(plaque, 5, 5);
    // Narrowing the letters keeps long names readable far better than a smaller size would.
    const QFont font = TextFont(12);
    const double room = plaque.width() - 5;
    const double advance = QFontMetrics(font).horizontalAdvance(name);
    const double squeeze = advance > room ? room / advance : 1.0;
    p.setFont(font);
    p.setPen(Hsv(hue, 0.80, 0.28));
    p.save();
    p.translate(plaque.center());
    p.scale(squeeze, 1.0);
    p.drawText(QRectF(-advance / 2 - 2, -plaque.height() / 2, advance + 4, plaque.height()),
               Qt::AlignCenter, name);
    p.restore();
    p.end();

    AddGrain(image, static_cast<std::uint32_t>(n), 4, scale);
    return image;
}

// An eight-pointed star, the emblem of the back.
QPainterPath Star(QPointF c, double outer, double inner) {
    QPainterPath path;
    for (int i = 0; i < 16; ++i) {
        const double a = M_PI / 8 * i - M_PI / 2;
        const double r = (i % 2 == 0) ? outer : inner;
        const QPointF pt(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
        if (i == 0)
            path.moveTo(pt);
        else
            path.lineTo(pt);
    }
    path.closeSubpath();
    return path;
}

QImage DrawBack(int scale) {
    const int w = kBackWidth;
    const int h = kHeight;
    QImage image(w * scale, h * scale, QImage::Format_RGB32);
    QPainter p(&image);
    p.scale(scale, scale);
    p.setRenderHint(QPainter::Antialiasing);

    const QColor night(24, 22, 70);
    const QColor gold(222, 184, 92);
    const QPointF c(w / 2.0, h / 2.0);

    QRadialGradient bg(c, 95);
    bg.setColorAt(0.0, QColor(70, 48, 130));
    bg.setColorAt(1.0, night);
    p.fillRect(QRect(0, 0, w, h), bg);

    // Faint rays from the centre under the lattice.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(150, 120, 230, 38));
    constexpr int kRays = 48;
    for (int i = 0; i < kRays; i += 2) {
        const double a0 = 2 * M_PI * i / kRays;
        const double a1 = 2 * M_PI * (i + 1) / kRays;
        QPainterPath wedge(c);
        wedge.lineTo(c + QPointF(150 * std::cos(a0), 150 * std::sin(a0)));
        wedge.lineTo(c + QPointF(150 * std::cos(a1), 150 * std::sin(a1)));
        wedge.closeSubpath();
        p.drawPath(wedge);
    }

    // A fine diamond lattice through the centre, so the back looks the same either way up.
    constexpr double step = 6.0;
    const double diff = c.x() - c.y();
    const double sum = c.x() + c.y();
    p.setPen(QPen(QColor(222, 184, 92, 80), 0.7));
    for (int m = -40; m <= 40; ++m) {
        const double a = diff + m * step;  // lines x - y = a
        const double b = sum + m * step;   // lines x + y = b
        p.drawLine(QPointF(a, 0), QPointF(a + h, h));
        p.drawLine(QPointF(b, 0), QPointF(b - h, h));
    }
    // A dot on every crossing, brighter on alternate ones.
    p.setPen(Qt::NoPen);
    for (int i = -40; i <= 40; ++i) {
        for (int j = -40; j <= 40; ++j) {
            if ((i + j) % 2 != 0) continue;
            const QPointF pt(c.x() + (i + j) * step / 2, c.y() + (j - i) * step / 2);
            if (pt.x() < -2 || pt.x() > w + 2 || pt.y() < -2 || pt.y() > h + 2) continue;
            const bool bright = ((i + j) / 2) % 2 == 0;
            p.setBrush(bright ? QColor(255, 230, 160, 170) : QColor(170, 140, 255, 120));
            p.drawEllipse(pt, bright ? 1.0 : 0.7, bright ? 1.0 : 0.7);
        }
    }

    // Double gold frame.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(gold, 2.0));
    p.drawRoundedRect(QRectF(4, 4, w - 8, h - 8), 6, 6);
    p.setPen(QPen(gold, 0.8));
    p.drawRoundedRect(QRectF(8, 8, w - 16, h - 16), 4, 4);

    // Central medallion: rings, a star and a ring of dots.
    QRadialGradient medal(c, 32);
    medal.setColorAt(0.0, QColor(90, 60, 160));
    medal.setColorAt(1.0, QColor(30, 26, 80));
    p.setBrush(medal);
    p.setPen(QPen(gold, 1.5));
    p.drawEllipse(c, 32, 32);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(gold, 0.7));
    p.drawEllipse(c, 28, 28);
    p.setPen(Qt::NoPen);
    p.setBrush(gold);
    for (int i = 0; i < 24; ++i) {
        const double a = 2 * M_PI * i / 24;
        p.drawEllipse(QPointF(c.x() + 30 * std::cos(a), c.y() + 30 * std::sin(a)), 0.9, 0.9);
    }
    QLinearGradient starFill(c.x(), c.y() - 24, c.x(), c.y() + 24);
    starFill.setColorAt(0.0, QColor(255, 236, 170));
    starFill.setColorAt(1.0, QColor(196, 142, 52));
    p.setBrush(starFill);
    p.setPen(QPen(QColor(120, 80, 30), 0.6));
    p.drawPath(Star(c, 24, 10));
    p.setBrush(night);
    p.setPen(QPen(gold, 0.8));
    p.drawEllipse(c, 5, 5);

    // Corner stars.
    p.setBrush(gold);
    p.setPen(Qt::NoPen);
    for (const QPointF corner :
         {QPointF(16, 16), QPointF(w - 16, 16), QPointF(16, h - 16), QPointF(w - 16, h - 16)})
        p.drawPath(Star(corner, 5, 2));
    p.end();

    AddGrain(image, 1000u, 6, scale);
    return image;
}

bool Save(const QImage& image, const QString& path, int quality) {
    QImageWriter writer(path, "jpg");
    writer.setQuality(quality);
    writer.setOptimizedWrite(false);
    writer.setProgressiveScanWrite(false);
    if (!writer.write(image)) {
        std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(path),
                     qPrintable(writer.errorString()));
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    // Without these fonts Qt would quietly substitute others and the deck would look wrong.
    const QStringList families = QFontDatabase::families();
    for (const QString& family : {kEmojiFamily, kTextFamily}) {
        if (!families.contains(family)) {
            std::fprintf(stderr, "font \"%s\" is not installed\n", qPrintable(family));
            return 1;
        }
    }
    const QDir out(args[1]);
    if (!out.exists()) {
        std::fprintf(stderr, "no such folder: %s\n", qPrintable(args[1]));
        return 1;
    }
    auto fileName = [&](int pictureId, const char* suffix) {
        return out.filePath(QStringLiteral("%1%2.jpg")
                                .arg(pictureId, 2, 10, QLatin1Char('0'))
                                .arg(QLatin1String(suffix)));
    };
    if (!Save(DrawBack(1), fileName(1, ""), kBackQuality)) return 1;
    if (!Save(DrawBack(kLargeScale), fileName(1, "@3x"), kLargeBackQuality)) return 1;
    for (int n = 1; n <= kCardCount; ++n) {
        if (!Save(DrawFace(n, 1), fileName(n + 1, ""), kFaceQuality)) return 1;
        if (!Save(DrawFace(n, kLargeScale), fileName(n + 1, "@3x"), kLargeFaceQuality)) return 1;
    }
    return 0;
}
