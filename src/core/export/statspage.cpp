#include "core/export/statspage.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>

#include "core/base/seams.h"
#include "core/deck/deck.h"
#include "core/export/readingpage.h"

void paintStatsPage(QPainter& painter, const CardStats& stats, const QStringList& heading) {
    QPaintDevice* device = painter.device();
    const double dpi = device->logicalDpiY();
    auto mm = [dpi](double v) { return v * dpi / 25.4; };
    const QRectF page(0, 0, device->width(), device->height());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::black);

    double y = page.top();
    auto line = [&](const QFont& font, const QString& text, Qt::Alignment align = Qt::AlignLeft) {
        const QFontMetricsF m(font, device);
        painter.setFont(font);
        const QRectF box = m.boundingRect(QRectF(page.left(), y, page.width(), page.height()),
                                          Qt::TextWordWrap, text);
        painter.drawText(QRectF(page.left(), y, page.width(), box.height()),
                         align | Qt::TextWordWrap, text);
        y += box.height();
    };
    line(printFont(18, true), QStringLiteral("ZirnaCards \u2013 Kaartstatistiek"));
    y += mm(1);
    for (const QString& text : heading) line(printFont(10), text);
    y += mm(4);

    // The bar chart: one bar a card, the highest count on top, every sixth card numbered.
    line(printFont(11, true), QStringLiteral("Hoe vaak elke kaart voorkwam"));
    y += mm(2);
    const QFont axisFont = printFont(7);
    const QFontMetricsF axisMetrics(axisFont, device);
    const int top = std::max(1, *std::max_element(stats.count.begin() + 1, stats.count.end()));
    const double axisW = axisMetrics.horizontalAdvance(QString::number(top)) + mm(2);
    const QRectF chart(page.left() + axisW, y, page.width() - axisW, mm(70));
    painter.setPen(QPen(Qt::darkGray, mm(0.2)));
    painter.drawLine(chart.bottomLeft(), chart.bottomRight());
    painter.drawLine(chart.bottomLeft(), chart.topLeft());
    painter.setFont(axisFont);
    painter.setPen(Qt::black);
    for (int v : {0, (top + 1) / 2, top}) {
        const double vy = chart.bottom() - chart.height() * v / top;
        painter.drawText(QRectF(page.left(), vy - axisMetrics.height() / 2, axisW - mm(1),
                                axisMetrics.height()),
                         Qt::AlignRight | Qt::AlignVCenter, QString::number(v));
    }
    const double slot = chart.width() / kCardCount;
    for (int c = 1; c <= kCardCount; ++c) {
        const double h = chart.height() * stats.count[c] / top;
        const QRectF bar(chart.left() + (c - 1) * slot + slot * 0.15, chart.bottom() - h,
                         slot * 0.7, h);
        painter.fillRect(bar, QColor(70, 110, 180));
        if (c == 1 || c % 6 == 0) {
            painter.drawText(QRectF(chart.left() + (c - 1) * slot - slot, chart.bottom() + mm(0.5),
                                    slot * 3, axisMetrics.height()),
                             Qt::AlignHCenter | Qt::AlignTop, QString::number(c));
        }
    }
    y = chart.bottom() + axisMetrics.height() + mm(6);

    // The ten most frequent cards.
    line(printFont(11, true), QStringLiteral("Meest getrokken"));
    y += mm(1);
    const QFont cellFont = printFont(9);
    const QFont hintFont = printFont(8);
    const QFontMetricsF cellMetrics(cellFont, device);
    const double rankW = cellMetrics.horizontalAdvance(QStringLiteral("10.")) + mm(2);
    const double labelW = cellMetrics.horizontalAdvance(QStringLiteral("47) Ontvankelijkheid")) + mm(3);
    const double countW = cellMetrics.horizontalAdvance(QStringLiteral("00000x")) + mm(3);
    int rank = 0;
    for (int c : mostFrequentWithTies(stats)) {
        painter.setFont(cellFont);
        const double h = cellMetrics.height() * 1.3;
        double x = page.left();
        painter.drawText(QRectF(x, y, rankW, h), Qt::AlignRight | Qt::AlignVCenter,
                         QStringLiteral("%1.").arg(++rank));
        x += rankW + mm(1);
        painter.drawText(QRectF(x, y, labelW, h), Qt::AlignLeft | Qt::AlignVCenter, CardNames[c]);
        x += labelW;
        painter.drawText(QRectF(x, y, countW, h), Qt::AlignRight | Qt::AlignVCenter,
                         QStringLiteral("%1x").arg(stats.count[c]));
        x += countW + mm(3);
        painter.setFont(hintFont);
        const QString hint = CardHints[c].section(u'\r', 1).replace(u'\r', QStringLiteral("; "));
        painter.drawText(QRectF(x, y, page.right() - x, h), Qt::AlignLeft | Qt::AlignVCenter,
                         QFontMetricsF(hintFont, device).elidedText(hint, Qt::ElideRight, page.right() - x));
        y += h;
    }
    if (rank == 0) line(cellFont, QStringLiteral("Geen kaarten."));

    painter.setFont(printFont(8));
    painter.drawText(QRectF(page.left(), page.bottom() - mm(5), page.width(), mm(5)),
                     Qt::AlignRight | Qt::AlignBottom,
                     QStringLiteral("Afgedrukt op %1").arg(dutchDate(today())));
    painter.restore();
}
