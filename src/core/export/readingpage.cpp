/*
 * Draws one reading on a single page: a head, the cards laid out as in the window with label and
 * hint beneath, and notes at the foot. paintReading first fixes the heights of head and notes,
 * then groups the cards into rows, settles one scale that suits the space between, and draws. Card
 * places stay in window pixels until that scale turns them into device pixels. questionFor and
 * countedPrintedCard prepare parts of a reading beforehand: its question and date, and an extra
 * card placed below the others.
 */
#include "core/export/readingpage.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "core/export/journalrows.h"

namespace {

// The vertical extent of one row of cards in window pixels. top stays that of the row's first
// card, while bottom grows to its lowest card.
struct Row {
    double top = 0, bottom = 0;
};

}  // namespace

QFont printFont(double points, bool bold) {
    QFont f(QStringLiteral("Liberation Sans"));
    // Lets Qt choose another sans serif family when the named one is not installed.
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

QPageSize::PageSizeId paperFor(const QLocale& locale) {
    // Only the US system gets Letter; the UK imperial system, which Qt tells apart, gets A4.
    return locale.measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter
                                                                   : QPageSize::A4;
}

QString dutchDate(const QDate& date) {
    // The locale is fixed so that month names come out in Dutch whatever the system language is.
    return QLocale(QLocale::Dutch, QLocale::Netherlands).toString(date, QStringLiteral("d MMMM yyyy"));
}

ReadingQuestion questionFor(const QString& line, LineKind kind, const QStringList& fields,
                            const QDate& today) {
    ReadingQuestion q{QString(), today};
    if (line.isEmpty() || kind == LineKind::None) return q;
    const SavedTail tail = readTail(line);
    // The line must describe this very reading, with the same kind by both tests and the same
    // fields in the same order. Otherwise the question stays empty and the date stays today, so a
    // line of another reading never lends its remark.
    if (tail.kind != kind || filterKind(line) != kind || tail.fields != fields) return q;
    const JournalRow row = readJournalRow(line);
    q.remark = row.remark;
    // A matching line without a readable date still gives its remark, with today as the date.
    if (row.date.isValid()) q.date = row.date;
    return q;
}

PrintedCard countedPrintedCard(const QList<PrintedCard>& cards, CardNo card) {
    // Any number outside 0..72 becomes 0, which keeps the array lookups below in range and shows
    // the card back.
    if (card < 0 || card > kCardCount) card = 0;
    // With no cards these values stand, and the counted card lands at x 0, y 40. Otherwise it is
    // centred under the full width of the cards.
    double left = 0, right = 103, bottom = 0;
    if (!cards.isEmpty()) {
        left = cards[0].place.left();
        right = cards[0].place.right();
        for (const PrintedCard& c : cards) {
            left = std::min(left, c.place.left());
            right = std::max(right, c.place.right());
            bottom = std::max(bottom, c.place.bottom());
        }
    }
    PrintedCard c;
    c.picture = loadCardImage(card, PictureSize::Large);
    // A row of its own: far enough below the lowest card to count as the next row.
    c.place = QRectF((left + right) / 2 - 103 / 2.0, bottom + 40, 103, 147);
    // Two lines, so that the word does not shrink every label of the page to fit beside the name.
    c.label = QStringLiteral("Opgeteld:\n") + CardNames[std::size_t(card)];
    c.hint = CardHints[std::size_t(card)];
    return c;
}

QList<QRectF> paintReading(QPainter& painter, const PrintedReading& reading) {
    QList<QRectF> placed;
    QPaintDevice* device = painter.device();
    const double dpi = device->logicalDpiY();
    auto mm = [dpi](double v) { return v * dpi / 25.4; };
    const QRectF page(0, 0, device->width(), device->height());

    // Paired with the restore at the end, so the caller gets its pen, fonts and render hints back.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setPen(Qt::black);

    // The head: program and date on one line, then the kind and the question.
    double y = page.top();
    const QFont nameFont = printFont(18, true);
    // Metrics are taken for the target device, so that the measured heights are in the same pixels
    // as the drawing.
    const QFontMetricsF nameMetrics(nameFont, device);
    painter.setFont(nameFont);
    painter.drawText(QRectF(page.left(), y, page.width(), nameMetrics.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("ZirnaCards"));
    const QFont dateFont = printFont(11);
    painter.setFont(dateFont);
    painter.drawText(QRectF(page.left(), y, page.width(), nameMetrics.height()),
                     Qt::AlignRight | Qt::AlignVCenter, dutchDate(reading.date));
    y += nameMetrics.height() + mm(2);

    const QFont kindFont = printFont(13, true);
    painter.setFont(kindFont);
    const QFontMetricsF kindMetrics(kindFont, device);
    painter.drawText(QRectF(page.left(), y, page.width(), kindMetrics.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, reading.kind);
    y += kindMetrics.height() + mm(1);

    if (!reading.question.isEmpty()) {
        const QFont questionFont = printFont(11);
        painter.setFont(questionFont);
        const QFontMetricsF qm(questionFont, device);
        const QString text = QStringLiteral("Vraag: ") + reading.question;
        // The question may wrap over several lines. Its measured height moves everything below it
        // down, which leaves less room for the cards.
        const QRectF box = qm.boundingRect(QRectF(page.left(), y, page.width(), page.height()),
                                           Qt::TextWordWrap, text);
        painter.drawText(QRectF(page.left(), y, page.width(), box.height()),
                         Qt::AlignLeft | Qt::TextWordWrap, text);
        y += box.height();
    }
    y += mm(2);
    painter.setPen(QPen(Qt::darkGray, mm(0.3)));
    painter.drawLine(QPointF(page.left(), y), QPointF(page.right(), y));
    painter.setPen(Qt::black);
    y += mm(5);

    // The notes at the foot.
    const QFont noteFont = printFont(11);
    const QFontMetricsF noteMetrics(noteFont, device);
    // Each note counts as one line and is not wrapped.
    const double notesHeight = reading.notes.size() * noteMetrics.height();
    // What remains between head and notes is for the cards; the 4 mm gap is kept only when there
    // are notes.
    const QRectF area(page.left(), y, page.width(),
                      page.bottom() - y - notesHeight - (notesHeight > 0 ? mm(4) : 0));

    // The cards keep their places in the window; each row of the window gets room under its
    // pictures for the label and the hint, which the window shows as a tool tip.
    QList<PrintedCard> cards = reading.cards;
    if (!cards.isEmpty()) {
        QList<Row> rows;
        std::vector<int> rowOf(size_t(cards.size()));
        QList<int> order(cards.size());
        for (int i = 0; i < cards.size(); ++i) order[i] = i;
        // Sorting indices rather than cards keeps the order of the list, which the returned
        // rectangles follow. Grouping into rows needs the tops in ascending order.
        std::sort(order.begin(), order.end(),
                  [&](int a, int b) { return cards[a].place.top() < cards[b].place.top(); });
        for (int i : order) {
            const QRectF& p = cards[i].place;
            // A card whose top lies within a fifth of a picture of a row's top is of that row.
            if (rows.isEmpty() || p.top() - rows.back().top > 30) rows.append(Row{p.top(), p.bottom()});
            rows.back().bottom = std::max(rows.back().bottom, p.bottom());
            rowOf[size_t(i)] = int(rows.size()) - 1;
        }
        double left = cards[0].place.left(), right = cards[0].place.right();
        for (const PrintedCard& c : cards) {
            // The span includes the text beside the outer pictures, not just the pictures. A
            // single card 103 wide at x 0 spans -7 to 110, so 117.
            const double half = (std::max(c.place.width(), 102.0) + 14) / 2;
            left = std::min(left, c.place.center().x() - half);
            right = std::max(right, c.place.center().x() + half);
        }
        const double spanW = right - left;
        const double spanH = rows.back().bottom - rows.front().top;

        QFont labelFont = printFont(8.5, true);
        const QFont hintFont = printFont(7);
        const QFontMetricsF hintMetrics(hintFont, device);
        const QFont numberFont = printFont(7, true);
        // The text under a picture is as wide as the window's labels at least, but no wider
        // than the room to the next card of its row: the hints of a line of five would
        // otherwise run into each other.
        std::vector<double> widths(size_t(cards.size()));
        for (int i = 0; i < cards.size(); ++i) {
            double w = std::max(cards[i].place.width(), 102.0) + 14;
            for (int k = 0; k < cards.size(); ++k) {
                if (k == i || rowOf[size_t(k)] != rowOf[size_t(i)]) continue;
                const double pitch =
                    std::abs(cards[k].place.center().x() - cards[i].place.center().x());
                // The 6 leaves a gap between neighbouring texts, and the picture's own width is
                // the lower limit. For cards 103 wide, a pitch of 110 gives 104 instead of 117,
                // and a pitch of 60 gives 103.
                w = std::min(w, std::max(pitch - 6, cards[i].place.width()));
            }
            widths[size_t(i)] = w;
        }
        auto textWidth = [&](int i, double s) { return widths[size_t(i)] * s; };

        // The scale (device pixels per window pixel) and the text room under each row depend
        // on each other through the wrapping of the hints: settle them in a few rounds. A
        // label stays on one line: its font shrinks until the longest fits.
        // No printed picture may be larger than its large picture allows at 200 pixels an inch.
        const double maxScale = std::min(mm(0.45), dpi * kLargePictureScale / kMinPrintedPpi);
        // The first guess looks at width only, since the height depends on text that has not been
        // measured yet.
        double scale = std::min(area.width() / spanW, maxScale);
        double textRoom = 0;
        for (int round = 0; round < 4; ++round) {
            // Starts again at full size each round, because the shrinking below only goes down and
            // the scale may have changed.
            labelFont.setPointSizeF(8.5);
            for (int i = 0; i < cards.size(); ++i) {
                for (const QString& line : cards[i].label.split(u'\n')) {
                    // One font serves all labels, so the longest line sets the size for the whole
                    // page. At 5 points the shrinking stops, and a line still too long is wrapped
                    // by the drawing flags.
                    while (labelFont.pointSizeF() > 5 &&
                           QFontMetricsF(labelFont, device).horizontalAdvance(line) >
                               textWidth(i, scale)) {
                        labelFont.setPointSizeF(labelFont.pointSizeF() - 0.25);
                    }
                }
            }
            const QFontMetricsF labelMetrics(labelFont, device);
            textRoom = 0;
            for (int i = 0; i < cards.size(); ++i) {
                const PrintedCard& c = cards[i];
                const double w = textWidth(i, scale);
                double h = labelMetrics
                               .boundingRect(QRectF(0, 0, w, 1e6), Qt::TextWordWrap, c.label)
                               .height();
                QString hint = c.hint;
                // The hints separate their lines with a lone CR. The same replacement is made when
                // drawing, so that the measured height matches the text drawn.
                hint.replace(u'\r', u'\n');
                h += hintMetrics.boundingRect(QRectF(0, 0, w, 1e6), Qt::TextWordWrap, hint)
                         .height();
                // The tallest text sets the room for every row. The extra 3 mm become 1 mm above
                // the label and 2 mm below the hint.
                textRoom = std::max(textRoom, h + mm(3));
            }
            // Text room does not grow with the scale, so it is taken off before dividing. With a
            // height of 3500, two rows, 400 of text room and a span of 347, this gives 2700 / 347,
            // about 7.8.
            const double fitH = (area.height() - rows.size() * textRoom) / spanH;
            const double next = std::min({area.width() / spanW, fitH, maxScale});
            // A change of less than half a device pixel per window pixel counts as settled.
            if (std::abs(next - scale) < 0.5) {
                scale = next;
                break;
            }
            scale = next;
        }
        const double usedW = spanW * scale;
        // Centres the span on the page. Subtracting left * scale makes the leftmost window
        // position land at the start of the centred span, even when left is negative.
        const double x0 = area.left() + (area.width() - usedW) / 2 - left * scale;

        for (int i = 0; i < cards.size(); ++i) {
            const PrintedCard& c = cards[i];
            const int r = rowOf[size_t(i)];
            // Each row is pushed down by the text room of the rows above it. At scale 9 with 400
            // of text room, a second row 200 window pixels below the first starts 1800 + 400 =
            // 2200 below the area's top.
            const double top = area.top() + (c.place.top() - rows.front().top) * scale + r * textRoom;
            const QRectF picture(x0 + c.place.left() * scale, top, c.place.width() * scale,
                                 c.place.height() * scale);
            // The picture from its JPEG, scaled by the device at its own resolution.
            const QImage& image = c.picture;
            if (!image.isNull()) {
                // Fits the image inside the card's place without stretching it, centred when the
                // proportions differ.
                const QSizeF fitted = QSizeF(image.size()).scaled(picture.size(), Qt::KeepAspectRatio);
                const QRectF target(picture.center().x() - fitted.width() / 2,
                                    picture.center().y() - fitted.height() / 2, fitted.width(),
                                    fitted.height());
                painter.drawImage(target, image);
            }
            // Records the card's whole place, also when its picture is null, so the result has one
            // rectangle per card in the order of reading.cards.
            placed << picture;
            painter.setPen(QPen(Qt::gray, mm(0.2)));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(picture);
            // A position of 0 or less means no number badge. The badge overlaps the picture's top
            // left corner, with its centre d / 6 inside both edges.
            if (c.position > 0) {
                const double d = mm(4.5);
                const QRectF badge(picture.left() - d / 3, picture.top() - d / 3, d, d);
                painter.setPen(QPen(Qt::white, mm(0.3)));
                painter.setBrush(QColor(128, 0, 128));
                painter.drawEllipse(badge);
                painter.setFont(numberFont);
                painter.setPen(Qt::white);
                painter.drawText(badge, Qt::AlignCenter, QString::number(c.position));
                painter.setBrush(Qt::NoBrush);
            }
            painter.setPen(Qt::black);
            const double w = textWidth(i, scale);
            QRectF text(picture.center().x() - w / 2, picture.bottom() + mm(1), w, textRoom - mm(1));
            painter.setFont(labelFont);
            // Measures the label as it will wrap, so that the hint starts directly under it
            // whether it takes one line or two.
            const QRectF used = painter.boundingRect(text, Qt::AlignHCenter | Qt::TextWordWrap, c.label);
            painter.drawText(text, Qt::AlignHCenter | Qt::TextWordWrap, c.label);
            text.setTop(used.bottom());
            QString hint = c.hint;
            hint.replace(u'\r', u'\n');
            painter.setFont(hintFont);
            painter.setPen(QColor(60, 60, 60));
            painter.drawText(text, Qt::AlignHCenter | Qt::TextWordWrap, hint);
            painter.setPen(Qt::black);
        }
    }

    painter.setFont(noteFont);
    // Starts exactly the reserved height above the page's foot, so the last note ends at the
    // bottom edge.
    double ny = page.bottom() - notesHeight;
    for (const QString& note : reading.notes) {
        painter.drawText(QRectF(page.left(), ny, page.width(), noteMetrics.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, note);
        ny += noteMetrics.height();
    }
    painter.restore();
    return placed;
}
