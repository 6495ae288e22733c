#include "core/export/listpages.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPageLayout>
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

namespace {

// Widths of the pieces a list is made of, each measured once: a journal repeats its dates, card
// labels and words thousands of times, and measuring is shaping.
class PieceWidths {
public:
    explicit PieceWidths(const QFontMetricsF& metrics)
        : metrics_(metrics), space_(metrics.horizontalAdvance(u' ')) {}
    double of(const QString& piece) {
        if (const auto it = known_.constFind(piece); it != known_.cend()) return *it;
        const double w = metrics_.horizontalAdvance(piece);
        if (known_.size() < kMostKept) known_.insert(piece, w);
        return w;
    }
    double space() const { return space_; }
    const QFontMetricsF& metrics() const { return metrics_; }

private:
    static constexpr qsizetype kMostKept = 500000;
    const QFontMetricsF& metrics_;
    const double space_;
    QHash<QString, double> known_;
};

QStringList wrapPieces(const QStringList& pieces, PieceWidths& widths, double width) {
    QStringList lines;
    QString line;
    double lineWidth = 0;
    const double space = widths.space();
    for (QString piece : pieces) {
        double w = widths.of(piece);
        if (w > width) {
            // Too long for any line: cut, and say so with the mark.
            piece = widths.metrics().elidedText(piece, Qt::ElideRight, width);
            w = widths.metrics().horizontalAdvance(piece);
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

}  // namespace

QStringList wrapWords(const QStringList& pieces, const QFontMetricsF& metrics, double width) {
    PieceWidths widths(metrics);
    return wrapPieces(pieces, widths, width);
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

// The text as it stands when it fits (most remarks do), otherwise broken between words. The
// text is its pieces with spaces between them; its width is theirs and the spaces'.
QStringList cellLines(const QString& text, const QStringList& pieces, PieceWidths& widths,
                      double width) {
    double total = 0;
    qsizetype inPieces = 0;
    for (const QString& piece : pieces) {
        total += widths.of(piece);
        inPieces += piece.size();
    }
    total += double(text.size() - inPieces) * widths.space();
    if (total <= width) return {text};
    return wrapPieces(pieces, widths, width);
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

struct ListPages::Layout {
    QRectF page;
    QString scope;
    QFont titleFont = listFont(13, true), scopeFont = listFont(9), headFont = listFont(9, true),
          cellFont = listFont(9), footFont = listFont(8);
    QFontMetricsF titleMetrics{titleFont, layoutDevice()}, scopeMetrics{scopeFont, layoutDevice()},
        headMetrics{headFont, layoutDevice()}, cellMetrics{cellFont, layoutDevice()},
        footMetrics{footFont, layoutDevice()};
    double pad = 0, lineH = 0;
    double colX[5] = {};
    double headTop = 0, headH = 0, bodyTop = 0, bodyBottom = 0;
    QList<Cells> cells;
    QList<double> heights;
    QList<qsizetype> pageStarts{0};
};

QSizeF ListPages::pageSizeOf(const QPaintDevice& device) {
    const double k = device.logicalDpiY() / kLayoutDpi;
    return {device.width() / k, device.height() / k};
}

QSizeF ListPages::pageSizeOf(const QPageLayout& layout) {
    return layout.paintRectPixels(int(kLayoutDpi)).size();
}

ListPages::ListPages(std::unique_ptr<Layout> layout) : layout_(std::move(layout)) {}
ListPages::~ListPages() = default;

int ListPages::pageCount() const { return int(layout_->pageStarts.size()); }

QSizeF ListPages::pageSize() const { return layout_->page.size(); }

std::shared_ptr<const ListPages> ListPages::layOut(const ListLines& lines, const QString& scope,
                                                   QSizeF pageSize, const PageProgress& progress) {
    auto l = std::make_unique<Layout>();
    auto mm = [](double v) { return v * kLayoutDpi / 25.4; };
    l->page = QRectF(QPointF(0, 0), pageSize);
    l->scope = scope;
    const QRectF& page = l->page;
    const QFontMetricsF& cellMetrics = l->cellMetrics;
    PieceWidths widths(cellMetrics);

    // Columns: the date and the kind as wide as they need, the rest shared by cards and remark.
    const double pad = l->pad = mm(1.2);
    const double dateW = cellMetrics.horizontalAdvance(QStringLiteral("00-00-0000")) + 2 * pad;
    const double kindW = std::max(cellMetrics.horizontalAdvance(QStringLiteral("9-Legging")),
                                  l->headMetrics.horizontalAdvance(QStringLiteral("Soort"))) + 2 * pad;
    const double rest = page.width() - dateW - kindW;
    const double cardsW = rest * 0.55;
    const double remarkW = rest - cardsW;
    const double colX[] = {page.left(), page.left() + dateW, page.left() + dateW + kindW,
                           page.left() + dateW + kindW + cardsW, page.right()};
    std::copy(std::begin(colX), std::end(colX), l->colX);

    // The rows and their heights first, so that the pages can be counted. Lines break between
    // words only, and a card's label is never broken.
    l->cells.reserve(lines.size());
    l->heights.reserve(lines.size());
    const double lineH = l->lineH = cellMetrics.lineSpacing();
    // Laying out is counted as the first of two halves of the work.
    const qsizetype work = 2 * std::max<qsizetype>(lines.size(), 1);
    const LineDateReader dates;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (progress && i % 2000 == 0 && !progress(i, work)) return nullptr;
        const JournalRow row = readJournalRow(lines.at(i), dates);
        Cells c;
        c.date = row.date.isValid() ? row.date.toString(QStringLiteral("dd-MM-yyyy")) : row.rawDate;
        c.date = cellLines(c.date, {c.date}, widths, dateW - 2 * pad).constFirst();
        c.kind = kindName(row.kind);
        c.cards = cellLines(cardsText(row.fields), cardPieces(row.fields), widths, cardsW - 2 * pad);
        c.remark = cellLines(row.remark, row.remark.split(u' ', Qt::SkipEmptyParts), widths,
                             remarkW - 2 * pad);
        const qsizetype rowLines = std::max(c.cards.size(), c.remark.size());
        l->heights.append(cellMetrics.height() + double(rowLines - 1) * lineH + 2 * pad);
        l->cells.append(std::move(c));
    }

    l->headTop = page.top() + l->titleMetrics.height() + l->scopeMetrics.height() + mm(3);
    l->headH = l->headMetrics.height() + 2 * pad;
    l->bodyTop = l->headTop + l->headH;
    l->bodyBottom = page.bottom() - l->footMetrics.height() - mm(3);
    // A row taller than a page is cut at the page's foot rather than left out.
    double y = l->bodyTop;
    for (qsizetype i = 0; i < l->cells.size(); ++i) {
        if (y + l->heights[i] > l->bodyBottom && y > l->bodyTop) {
            l->pageStarts.append(i);
            y = l->bodyTop;
        }
        y += l->heights[i];
    }
    return std::shared_ptr<const ListPages>(new ListPages(std::move(l)));
}

void ListPages::paintPage(QPainter& painter, const QPaintDevice& device, int p) const {
    const Layout& l = *layout_;
    const int pageCount = this->pageCount();
    if (p < 0 || p >= pageCount) return;
    // k: device pixels per layout pixel.
    const double k = device.logicalDpiY() / kLayoutDpi;
    auto mm = [](double v) { return v * kLayoutDpi / 25.4; };
    const QRectF& page = l.page;
    const double pad = l.pad;
    const QString heads[] = {QStringLiteral("Datum"), QStringLiteral("Soort"),
                             QStringLiteral("Kaarten"), QStringLiteral("Opmerking")};

    // Drawn in layout pixels; the device's own fonts at their point sizes come out the same size.
    painter.save();
    painter.scale(k, k);
    // A font's point size is the device's: under the scale it must be given in layout pixels.
    auto sized = [k](QFont f) {
        f.setHintingPreference(QFont::PreferNoHinting);
        f.setPointSizeF(f.pointSizeF() / k);
        return f;
    };
    const QFont fTitle = sized(printFont(13, true)), fScope = sized(printFont(9)),
                fHead = sized(printFont(9, true)), fCell = sized(printFont(9)),
                fFoot = sized(printFont(8));
    painter.setPen(Qt::black);
    painter.setFont(fTitle);
    painter.drawText(QRectF(page.left(), page.top(), page.width(), l.titleMetrics.height()),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("ZirnaCards \u2013 bewaarde leggingen"));
    painter.setFont(fScope);
    painter.drawText(QRectF(page.left(), page.top() + l.titleMetrics.height(), page.width(),
                            l.scopeMetrics.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, l.scope);

    painter.fillRect(QRectF(page.left(), l.headTop, page.width(), l.headH), QColor(225, 225, 235));
    painter.setFont(fHead);
    for (int c = 0; c < 4; ++c) {
        painter.drawText(QRectF(l.colX[c] + pad, l.headTop + pad, l.colX[c + 1] - l.colX[c] - 2 * pad,
                                l.headMetrics.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, heads[c]);
    }
    painter.setPen(QPen(Qt::darkGray, mm(0.25)));
    painter.drawLine(QPointF(page.left(), l.bodyTop), QPointF(page.right(), l.bodyTop));

    painter.setFont(fCell);
    painter.setPen(Qt::black);
    const qsizetype end = p + 1 < pageCount ? l.pageStarts[p + 1] : l.cells.size();
    double y = l.bodyTop;
    // The rules under the rows are drawn together after the text: one change of pen a page.
    QList<QLineF> rules;
    rules.reserve(end - l.pageStarts[p]);
    for (qsizetype i = l.pageStarts[p]; i < end; ++i) {
        const double h = std::min(l.heights[i], l.bodyBottom - y);
        const Cells& c = l.cells[i];
        const QStringList texts[] = {{c.date}, {c.kind}, c.cards, c.remark};
        const bool cut = h < l.heights[i];
        if (cut) {
            painter.save();
            painter.setClipRect(QRectF(page.left(), y, page.width(), h));
        }
        for (int col = 0; col < 4; ++col) {
            double ly = y + pad;
            for (const QString& text : texts[col]) {
                if (ly >= y + h) break;  // a row cut at the page's foot
                painter.drawText(QPointF(l.colX[col] + pad, ly + l.cellMetrics.ascent()), text);
                ly += l.lineH;
            }
        }
        if (cut) painter.restore();
        y += h;
        rules.append(QLineF(page.left(), y, page.right(), y));
    }
    painter.setPen(QPen(QColor(200, 200, 200), mm(0.15)));
    painter.drawLines(rules);
    if (l.cells.isEmpty()) {
        painter.setPen(Qt::black);
        painter.drawText(QRectF(page.left() + pad, y + pad, page.width(), l.cellMetrics.height()),
                         Qt::AlignLeft, QStringLiteral("Geen leggingen."));
    }

    painter.setPen(Qt::black);
    painter.setFont(fFoot);
    painter.drawText(QRectF(page.left(), page.bottom() - l.footMetrics.height(), page.width(),
                            l.footMetrics.height()),
                     Qt::AlignCenter, QStringLiteral("Pagina %1 van %2").arg(p + 1).arg(pageCount));
    painter.restore();
}

bool paintListPages(QPainter& painter, QPagedPaintDevice& device, const ListLines& lines,
                    const QString& scope, const PageProgress& progress) {
    const std::shared_ptr<const ListPages> pages =
        ListPages::layOut(lines, scope, ListPages::pageSizeOf(device), progress);
    if (!pages) return false;
    const qsizetype work = 2 * std::max<qsizetype>(lines.size(), 1);
    const int pageCount = pages->pageCount();
    for (int p = 0; p < pageCount; ++p) {
        if (progress && !progress(lines.size() + qsizetype(double(p) / pageCount * lines.size()), work))
            return false;
        if (p > 0) device.newPage();
        pages->paintPage(painter, device, p);
    }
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
