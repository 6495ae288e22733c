#include "core/export/listpages.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>

#include "core/export/journalrows.h"
#include "core/export/readingpage.h"
#include "core/journal/savedline.h"

namespace {

struct Cells {
    QString date, kind;
    QStringList cards, remark;  // already broken into the lines they print as
};

}  // namespace

QStringList wrapWords(const QStringList& pieces, const QFontMetricsF& metrics, double width) {
    QStringList lines;
    QString line;
    double lineWidth = 0;
    const double space = metrics.horizontalAdvance(u' ');
    for (QString piece : pieces) {
        double w = metrics.horizontalAdvance(piece);
        if (w > width) {
            // Too long for any line: cut, and say so with the mark.
            piece = metrics.elidedText(piece, Qt::ElideRight, width);
            w = metrics.horizontalAdvance(piece);
        }
        if (!line.isEmpty() && lineWidth + space + w > width) {
            lines << line;
            line.clear();
            lineWidth = 0;
        }
        if (!line.isEmpty()) {
            line += u' ';
            lineWidth += space;
        }
        line += piece;
        lineWidth += w;
    }
    if (!line.isEmpty() || lines.isEmpty()) lines << line;
    return lines;
}

namespace {

// The pieces of the cards cell that must stay whole: each card's label with its comma.
QStringList cardPieces(const QStringList& fields) {
    QStringList pieces;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const std::optional<int> n = fieldNumber(fields[i]);
        QString p = n && *n >= 0 && *n <= kCardCount ? CardNames[*n] : fields[i];
        if (i + 1 < fields.size()) p += u',';
        pieces << p;
    }
    return pieces;
}

// The text as it stands when it fits (most remarks do), otherwise broken between words.
QStringList cellLines(const QString& text, const QStringList& pieces, const QFontMetricsF& metrics,
                      double width) {
    if (metrics.horizontalAdvance(text) <= width) return {text};
    return wrapWords(pieces, metrics, width);
}

}  // namespace

QString cardsText(const QStringList& fields) {
    QStringList parts;
    for (const QString& f : fields) {
        const std::optional<int> n = fieldNumber(f);
        if (n && *n >= 0 && *n <= kCardCount) {
            parts << CardNames[*n];
        } else {
            parts << f;
        }
    }
    return parts.join(QStringLiteral(", "));
}

namespace {

// The layout is made at one resolution whatever the device: the preview's printer and the PDF
// then break lines and pages alike and agree on the number of pages. Measured at 600 dpi (the
// PDF's own), without hinting, so that widths scale with the device.
constexpr double kLayoutDpi = 600.0;

const QPaintDevice* layoutDevice() {
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        const int dotsPerMeter = int(kLayoutDpi / 0.0254 + 0.5);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return &device;
}

QFont listFont(double points, bool bold = false) {
    QFont f = printFont(points, bold);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

}  // namespace

bool paintListPages(QPainter& painter, QPagedPaintDevice& device, const ListLines& lines,
                    const QString& scope, const PageProgress& progress) {
    // k: device pixels per layout pixel.
    const double k = device.logicalDpiY() / kLayoutDpi;
    auto mm = [](double v) { return v * kLayoutDpi / 25.4; };
    const QRectF page(0, 0, device.width() / k, device.height() / k);
    const QFont titleFont = listFont(13, true);
    const QFont scopeFont = listFont(9);
    const QFont headFont = listFont(9, true);
    const QFont cellFont = listFont(9);
    const QFont footFont = listFont(8);
    const QPaintDevice* ref = layoutDevice();
    const QFontMetricsF titleMetrics(titleFont, ref), scopeMetrics(scopeFont, ref),
        headMetrics(headFont, ref), cellMetrics(cellFont, ref), footMetrics(footFont, ref);

    // Columns: the date and the kind as wide as they need, the rest shared by cards and remark.
    const double pad = mm(1.2);
    const double dateW = cellMetrics.horizontalAdvance(QStringLiteral("00-00-0000")) + 2 * pad;
    const double kindW = std::max(cellMetrics.horizontalAdvance(QStringLiteral("9-Legging")),
                                  headMetrics.horizontalAdvance(QStringLiteral("Soort"))) + 2 * pad;
    const double rest = page.width() - dateW - kindW;
    const double cardsW = rest * 0.55;
    const double remarkW = rest - cardsW;
    const double colX[] = {page.left(), page.left() + dateW, page.left() + dateW + kindW,
                           page.left() + dateW + kindW + cardsW, page.right()};
    const QString heads[] = {QStringLiteral("Datum"), QStringLiteral("Soort"),
                             QStringLiteral("Kaarten"), QStringLiteral("Opmerking")};

    // The rows and their heights first, so that the pages can be counted. Lines break between
    // words only, and a card's label is never broken.
    QList<Cells> cells;
    QList<double> heights;
    cells.reserve(lines.size());
    heights.reserve(lines.size());
    const double lineH = cellMetrics.lineSpacing();
    // Laying out is counted as the first of two halves of the work.
    const qsizetype work = 2 * std::max<qsizetype>(lines.size(), 1);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (progress && i % 2000 == 0 && !progress(i, work)) return false;
        const JournalRow row = readJournalRow(lines.at(i));
        Cells c;
        c.date = row.date.isValid() ? row.date.toString(QStringLiteral("dd-MM-yyyy")) : row.rawDate;
        c.date = cellLines(c.date, {c.date}, cellMetrics, dateW - 2 * pad).constFirst();
        c.kind = kindName(row.kind);
        c.cards = cellLines(cardsText(row.fields), cardPieces(row.fields), cellMetrics, cardsW - 2 * pad);
        c.remark = cellLines(row.remark, row.remark.split(u' ', Qt::SkipEmptyParts), cellMetrics,
                             remarkW - 2 * pad);
        const qsizetype rowLines = std::max(c.cards.size(), c.remark.size());
        heights.append(cellMetrics.height() + double(rowLines - 1) * lineH + 2 * pad);
        cells.append(std::move(c));
    }

    const double headTop = page.top() + titleMetrics.height() + scopeMetrics.height() + mm(3);
    const double headH = headMetrics.height() + 2 * pad;
    const double bodyTop = headTop + headH;
    const double bodyBottom = page.bottom() - footMetrics.height() - mm(3);
    // A row taller than a page is cut at the page's foot rather than left out.
    QList<qsizetype> pageStarts{0};
    double y = bodyTop;
    for (qsizetype i = 0; i < cells.size(); ++i) {
        if (y + heights[i] > bodyBottom && y > bodyTop) {
            pageStarts.append(i);
            y = bodyTop;
        }
        y += heights[i];
    }
    const int pageCount = int(pageStarts.size());

    // Drawn in layout pixels; the device's own fonts at their point sizes come out the same size.
    painter.save();
    painter.scale(k, k);
    const QFont drawTitle = printFont(13, true), drawScope = printFont(9),
                drawHead = printFont(9, true), drawCell = printFont(9), drawFoot = printFont(8);
    // A font's point size is the device's: under the scale it must be given in layout pixels.
    auto sized = [k](QFont f) {
        f.setHintingPreference(QFont::PreferNoHinting);
        f.setPointSizeF(f.pointSizeF() / k);
        return f;
    };
    const QFont fTitle = sized(drawTitle), fScope = sized(drawScope), fHead = sized(drawHead),
                fCell = sized(drawCell), fFoot = sized(drawFoot);
    for (int p = 0; p < pageCount; ++p) {
        if (progress && !progress(lines.size() + qsizetype(double(p) / pageCount * lines.size()), work)) {
            painter.restore();
            return false;
        }
        if (p > 0) device.newPage();
        painter.setPen(Qt::black);
        painter.setFont(fTitle);
        painter.drawText(QRectF(page.left(), page.top(), page.width(), titleMetrics.height()),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         QStringLiteral("ZirnaCards \u2013 bewaarde leggingen"));
        painter.setFont(fScope);
        painter.drawText(QRectF(page.left(), page.top() + titleMetrics.height(), page.width(),
                                scopeMetrics.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, scope);

        painter.fillRect(QRectF(page.left(), headTop, page.width(), headH), QColor(225, 225, 235));
        painter.setFont(fHead);
        for (int c = 0; c < 4; ++c) {
            painter.drawText(QRectF(colX[c] + pad, headTop + pad, colX[c + 1] - colX[c] - 2 * pad,
                                    headMetrics.height()),
                             Qt::AlignLeft | Qt::AlignVCenter, heads[c]);
        }
        painter.setPen(QPen(Qt::darkGray, mm(0.25)));
        painter.drawLine(QPointF(page.left(), bodyTop), QPointF(page.right(), bodyTop));

        painter.setFont(fCell);
        const qsizetype end = p + 1 < pageCount ? pageStarts[p + 1] : cells.size();
        y = bodyTop;
        for (qsizetype i = pageStarts[p]; i < end; ++i) {
            const double h = std::min(heights[i], bodyBottom - y);
            const Cells& c = cells[i];
            const QStringList texts[] = {{c.date}, {c.kind}, c.cards, c.remark};
            painter.setPen(Qt::black);
            const bool cut = h < heights[i];
            if (cut) {
                painter.save();
                painter.setClipRect(QRectF(page.left(), y, page.width(), h));
            }
            for (int col = 0; col < 4; ++col) {
                double ly = y + pad;
                for (const QString& text : texts[col]) {
                    if (ly >= y + h) break;  // a row cut at the page's foot
                    painter.drawText(QPointF(colX[col] + pad, ly + cellMetrics.ascent()), text);
                    ly += lineH;
                }
            }
            if (cut) painter.restore();
            y += h;
            painter.setPen(QPen(QColor(200, 200, 200), mm(0.15)));
            painter.drawLine(QPointF(page.left(), y), QPointF(page.right(), y));
        }
        if (cells.isEmpty()) {
            painter.setPen(Qt::black);
            painter.drawText(QRectF(page.left() + pad, y + pad, page.width(), cellMetrics.height()),
                             Qt::AlignLeft, QStringLiteral("Geen leggingen."));
        }

        painter.setPen(Qt::black);
        painter.setFont(fFoot);
        painter.drawText(QRectF(page.left(), page.bottom() - footMetrics.height(), page.width(),
                                footMetrics.height()),
                         Qt::AlignCenter,
                         QStringLiteral("Pagina %1 van %2").arg(p + 1).arg(pageCount));
    }
    painter.restore();
    if (progress) progress(work, work);
    return true;
}

QString listScope(bool three, bool five, bool nine, const QString& search, qsizetype shown) {
    QString kinds;
    if (three && five && nine) {
        kinds = QStringLiteral("alle leggingen");
    } else {
        QStringList parts;
        if (three) parts << QStringLiteral("3");
        if (five) parts << QStringLiteral("5");
        if (nine) parts << QStringLiteral("9");
        if (parts.isEmpty()) {
            kinds = QStringLiteral("geen soort");
        } else {
            const QString last = parts.takeLast();
            kinds = parts.isEmpty() ? last + QStringLiteral("-leggingen")
                                    : parts.join(QStringLiteral("-, ")) + QStringLiteral("- en ") +
                                          last + QStringLiteral("-leggingen");
        }
    }
    QString s = QStringLiteral("Getoond: ") + kinds;
    if (!search.trimmed().isEmpty()) {
        s += QStringLiteral(", gezocht op \u201E%1\u201D").arg(search.trimmed());
    }
    s += shown == 1 ? QStringLiteral(" (1 regel)") : QStringLiteral(" (%1 regels)").arg(shown);
    return s;
}
