#pragma once
// The list of saved readings as a printed table: date, kind, cards (number and label) and
// remark, a header line repeated on every page, and the page numbers.

#include <QString>
#include <QStringList>

#include <QSizeF>

#include <functional>
#include <memory>

#include "core/journal/listfile.h"

class QFontMetricsF;
class QPageLayout;
class QPaintDevice;
class QPainter;
class QPagedPaintDevice;

// Told how far a long print has come (done of total); returns false to stop it.
using PageProgress = std::function<bool(qsizetype done, qsizetype total)>;

// The list laid out on pages of one size: every row measured and broken into lines, and the
// pages counted. Any page can then be painted on its own, so that a preview draws only the pages
// it shows. The layout is made in units of 1/600 inch whatever the device, so that a printer,
// the preview and a PDF break lines and pages alike.
class ListPages {
public:
    // The printable part of a page in those units, for a device (its size and resolution).
    static QSizeF pageSizeOf(const QPaintDevice& device);
    static QSizeF pageSizeOf(const QPageLayout& layout);
    // Lays the lines out; nothing when progress stopped it. Progress counts the rows of the
    // layout as the first half of the work.
    static std::shared_ptr<const ListPages> layOut(const ListLines& lines, const QString& scope,
                                                   QSizeF page, const PageProgress& progress = {});
    ~ListPages();
    ListPages(const ListPages&) = delete;
    ListPages& operator=(const ListPages&) = delete;

    int pageCount() const;
    QSizeF pageSize() const;
    // Paints one page (0-based) on the device, from its top left corner.
    void paintPage(QPainter& painter, const QPaintDevice& device, int page) const;

private:
    struct Layout;
    explicit ListPages(std::unique_ptr<Layout> layout);
    std::unique_ptr<Layout> layout_;
};

// Paints the lines on as many pages as they need; scope says which lines these are ("Alle
// leggingen", the kinds shown, the search), printed under the title of every page. The pages
// break alike on every device (a printer, the preview, a PDF). Returns false when progress
// stopped it (the pages painted so far are incomplete).
bool paintListPages(QPainter& painter, QPagedPaintDevice& device, const ListLines& lines,
                    const QString& scope, const PageProgress& progress = {});

// Lines no wider than width made of the pieces (words, or card labels that must stay whole),
// broken between pieces only; a piece wider than a whole line is cut with "…".
QStringList wrapWords(const QStringList& pieces, const QFontMetricsF& metrics, double width);

// The cards of a row as the table shows them: "05) Huis, 12) Tederheid"; an empty place
// shows "---", a field that is no card number shows as it is.
QString cardsText(const QStringList& fields);

// Which lines a printed list holds, in words: "Getoond: alle leggingen (12 regels)",
// "Getoond: 3- en 9-leggingen, gezocht op „Gezag” (4 regels)".
QString listScope(bool three, bool five, bool nine, const QString& search, qsizetype shown);
