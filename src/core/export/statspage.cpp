/*
 * Turns the copied statistics text into print data and paints that data, page by page, on a paged
 * device. statsPrintOf keeps the counts and figures as given and takes only the heading and the
 * story from the text; paintStatsPage then draws heading, bar chart, table of frequent cards and
 * story from top to bottom. The painting shares one running height, y, and one page number: what
 * is drawn moves y down, and a block that would reach the foot first closes the page and starts
 * another.
 */
#include "core/export/statspage.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>

#include "core/base/seams.h"
#include "core/deck/deck.h"
#include "core/export/readingpage.h"

// The text is read by its line starts: everything between the title and "Alle kaarten" becomes
// heading, everything from "Verhaal van " on becomes story. The wording of those two starts must
// therefore stay the same as in the copied text.
StatsPrint statsPrintOf(const CardStats& stats, const SpanFigures& figures, const QString& copied) {
    StatsPrint p;
    p.stats = stats;
    p.figures = figures;
    // A text that ends in CR LF gives an empty last piece; the loop below drops it, so no blank
    // line is printed at the end.
    QStringList lines = copied.split(QStringLiteral("\r\n"));
    while (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    enum { Head, Cards, Story } part = Head;
    for (qsizetype i = 1; i < lines.size(); ++i) {  // line 0 is the title
        const QString& l = lines[i];
        // The part changes before the line is stored. So the "Verhaal van " line itself becomes
        // the story's first entry, which is later printed as its title, while the "Alle kaarten"
        // line is left out together with its list.
        if (l.startsWith(QStringLiteral("Alle kaarten"))) part = Cards;
        if (l.startsWith(QStringLiteral("Verhaal van "))) part = Story;
        if (part == Head) p.heading << l;
        if (part == Story) p.story << l;
    }
    return p;
}

// The painter must already be active on pagedDevice. Font metrics are made with the device, so
// that measured sizes match what is painted at its resolution.
void paintStatsPage(QPainter& painter, QPagedPaintDevice& pagedDevice, const StatsPrint& print) {
    const CardStats& stats = print.stats;
    QPaintDevice* device = &pagedDevice;
    const double dpi = device->logicalDpiY();
    // Millimetres to device units: at 600 dpi, mm(25.4) is 600.
    auto mm = [dpi](double v) { return v * dpi / 25.4; };
    const QRectF page(0, 0, device->width(), device->height());
    // The foot's box is 5 mm high; content stops 6 mm above the bottom, which leaves 1 mm between
    // them.
    const double footTop = page.bottom() - mm(6);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::black);

    int pageNumber = 1;
    // Leaves the painter with the foot's font. As room() can call this, callers set their own font
    // after room(), not before it.
    auto foot = [&] {
        painter.setFont(printFont(8));
        painter.setPen(Qt::black);
        painter.drawText(QRectF(page.left(), page.bottom() - mm(5), page.width(), mm(5)),
                         Qt::AlignRight | Qt::AlignBottom,
                         QStringLiteral("Afgedrukt op %1 \u2013 pagina %2")
                             .arg(dutchDate(today()))
                             .arg(pageNumber));
    };
    double y = page.top();
    // A text that does not fit above the foot begins the next page.
    auto room = [&](double h) {
        // A block at the very top of a page is drawn there even if it is too high, because a fresh
        // page would give it no more space and only leave an empty one behind.
        if (y + h <= footTop || y == page.top()) return;
        foot();
        pagedDevice.newPage();
        ++pageNumber;
        y = page.top();
    };
    auto line = [&](const QFont& font, const QString& text, Qt::Alignment align = Qt::AlignLeft) {
        // Only the height of the wrapped text is used, so it can be measured at height 0, before
        // it is known on which page it lands.
        const QFontMetricsF m(font, device);
        const QRectF box = m.boundingRect(QRectF(page.left(), 0, page.width(), page.height()),
                                          Qt::TextWordWrap, text);
        // Must come before drawing, since it may move y to the top of a new page.
        room(box.height());
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QRectF(page.left(), y, page.width(), box.height()),
                         align | Qt::TextWordWrap, text);
        y += box.height();
    };
    line(printFont(18, true), QStringLiteral("ZirnaCards \u2013 Kaartstatistiek"));
    y += mm(1);
    for (const QString& text : print.heading) line(printFont(10), text);
    y += mm(4);

    // The bar chart: one bar a card, the highest count on top, every sixth card numbered.
    line(printFont(11, true), QStringLiteral("Hoe vaak elke kaart voorkwam"));
    y += mm(2);
    const QFont axisFont = printFont(7);
    const QFontMetricsF axisMetrics(axisFont, device);
    // Entry 0 is skipped because cards are numbered from 1. The least value of 1 keeps the
    // divisions by top valid when no card was counted.
    const int top = std::max(1, *std::max_element(stats.count.begin() + 1, stats.count.end()));
    const double axisW = axisMetrics.horizontalAdvance(QString::number(top)) + mm(2);
    // Room above the highest bar for its star.
    const QRectF chart(page.left() + axisW, y + axisMetrics.height(), page.width() - axisW, mm(70));
    painter.setPen(QPen(Qt::darkGray, mm(0.2)));
    painter.drawLine(chart.bottomLeft(), chart.bottomRight());
    painter.drawLine(chart.bottomLeft(), chart.topLeft());
    painter.setFont(axisFont);
    painter.setPen(Qt::black);
    // The middle mark is half of top rounded up, and stands at its true height: with top 7 the
    // marks are 0, 4 and 7, the 4 at four sevenths of the chart.
    for (int v : {0, (top + 1) / 2, top}) {
        const double vy = chart.bottom() - chart.height() * v / top;
        painter.drawText(QRectF(page.left(), vy - axisMetrics.height() / 2, axisW - mm(1),
                                axisMetrics.height()),
                         Qt::AlignRight | Qt::AlignVCenter, QString::number(v));
    }
    const double slot = chart.width() / kCardCount;
    for (int c = 1; c <= kCardCount; ++c) {
        const double h = chart.height() * stats.count[c] / top;
        // Each bar takes the middle 70% of its slot, with 15% left free on both sides.
        const QRectF bar(chart.left() + (c - 1) * slot + slot * 0.15, chart.bottom() - h,
                         slot * 0.7, h);
        painter.fillRect(bar, QColor(70, 110, 180));
        if (print.figures.recurring[c]) {
            // The box is three slots wide and centred on the bar, as a star or number may be wider
            // than one slot.
            painter.drawText(QRectF(chart.left() + (c - 1) * slot - slot, bar.top() - axisMetrics.height(),
                                    slot * 3, axisMetrics.height()),
                             Qt::AlignHCenter | Qt::AlignBottom, QStringLiteral("\u2605"));
        }
        if (c == 1 || c % 6 == 0) {
            painter.drawText(QRectF(chart.left() + (c - 1) * slot - slot, chart.bottom() + mm(0.5),
                                    slot * 3, axisMetrics.height()),
                             Qt::AlignHCenter | Qt::AlignTop, QString::number(c));
        }
    }
    // Continues below the card numbers, which hang under the chart's base line.
    y = chart.bottom() + axisMetrics.height() + mm(6);

    // The ten most frequent cards.
    line(printFont(11, true), QStringLiteral("Meest getrokken"));
    y += mm(1);
    const QFont cellFont = printFont(9);
    const QFont hintFont = printFont(8);
    const QFontMetricsF cellMetrics(cellFont, device);
    // Column widths are measured from sample texts in the table's font, so the columns line up in
    // every row, also after a page break.
    const double rankW = cellMetrics.horizontalAdvance(QStringLiteral("10.")) + mm(2);
    const double labelW = cellMetrics.horizontalAdvance(QStringLiteral("47) Ontvankelijkheid")) + mm(3);
    const double countW = cellMetrics.horizontalAdvance(QStringLiteral("00000x \u2605")) + mm(3);
    const double chanceW = cellMetrics.horizontalAdvance(QStringLiteral("toeval 000,0")) + mm(3);
    // The chance figure is the same for each card, so it is formatted once, with a decimal comma:
    // 4.06 becomes "4,1".
    const QString expected = QString::number(print.figures.expected(), 'f', 1).replace(u'.', u',');
    int rank = 0;
    for (int c : mostFrequentWithTies(stats)) {
        const double h = cellMetrics.height() * 1.3;
        // Asked before the fonts are set, because a page break paints the foot in another font.
        room(h);
        painter.setFont(cellFont);
        double x = page.left();
        painter.drawText(QRectF(x, y, rankW, h), Qt::AlignRight | Qt::AlignVCenter,
                         QStringLiteral("%1.").arg(++rank));
        x += rankW + mm(1);
        painter.drawText(QRectF(x, y, labelW, h), Qt::AlignLeft | Qt::AlignVCenter, CardNames[c]);
        x += labelW;
        painter.drawText(QRectF(x, y, countW, h), Qt::AlignRight | Qt::AlignVCenter,
                         QStringLiteral("%1x").arg(stats.count[c]) +
                             (print.figures.recurring[c] ? QStringLiteral(" \u2605") : QString()));
        x += countW;
        painter.drawText(QRectF(x, y, chanceW, h), Qt::AlignRight | Qt::AlignVCenter,
                         QStringLiteral("toeval %1").arg(expected));
        x += chanceW + mm(3);
        painter.setFont(hintFont);
        // Drops the hint's first line and joins the rest: "a", "b", "c" separated by CR becomes
        // "b; c". What does not fit in the rest of the row is cut with an ellipsis.
        const QString hint = CardHints[c].section(u'\r', 1).replace(u'\r', QStringLiteral("; "));
        painter.drawText(QRectF(x, y, page.right() - x, h), Qt::AlignLeft | Qt::AlignVCenter,
                         QFontMetricsF(hintFont, device).elidedText(hint, Qt::ElideRight, page.right() - x));
        y += h;
    }
    // rank is still 0 only if the loop drew no row.
    if (rank == 0) line(cellFont, QStringLiteral("Geen kaarten."));

    // The chosen card's story, as copied.
    if (!print.story.isEmpty()) {
        y += mm(5);
        line(printFont(11, true), print.story.first());
        y += mm(1);
        for (qsizetype i = 1; i < print.story.size(); ++i) line(printFont(9), print.story[i]);
    }
    // room() paints a foot only when it leaves a page, so the last page gets its foot here.
    foot();
    painter.restore();
}
