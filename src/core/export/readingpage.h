#pragma once
// A reading on one printed page: the program's name, the date, the kind of spread and the
// question, then every card in its place as the window shows it (picture, position number,
// label, hint). Painted with QPainter onto any paged device: a printer, a PDF, a picture.

#include <QDate>
#include <QFont>
#include <QImage>
#include <QList>
#include <QLocale>
#include <QPageSize>
#include <QRectF>
#include <QString>
#include <QStringList>

#include "core/deck/deck.h"
#include "core/journal/savedline.h"

class QPainter;
class QPaintDevice;

struct PrintedCard {
    QImage picture;     // the card's decoded JPEG (loadCardImage), drawn at the device's resolution
    QRectF place;       // the picture's place in the window, in the window's layout pixels
    int position = 0;   // the number in the picture's corner (0: none)
    QString label;      // as the window shows it
    QString hint;       // lines broken by CR, as the program keeps hints
};

// The card counted out of a spread ("Opgeteld"), printed as a card of its own centred under the
// others: its large picture, "Opgeteld:" over its label, and its hint.
PrintedCard countedPrintedCard(const QList<PrintedCard>& cards, CardNo card);

// The least resolution of a printed card picture: its large picture is never printed larger
// than this allows.
inline constexpr double kMinPrintedPpi = 200.0;

struct PrintedReading {
    QString kind;       // "Lijn van 5"
    QDate date;
    QString question;   // the remark; empty: none
    QList<PrintedCard> cards;
    QStringList notes;  // lines under the cards: "Thema: Liefde"
};

// The printed pages' font, Liberation Sans: every Debian desktop has it, and Qt embeds it in a PDF.
QFont printFont(double points, bool bold = false);

// The paper of the user's country: Letter where the locale measures in inches the American
// way, A4 everywhere else.
QPageSize::PageSizeId paperFor(const QLocale& locale);

// "14 februari 2024".
QString dutchDate(const QDate& date);

// Paints the reading on the device's page (its paintable area, margins already taken off).
// Returns where each card's picture went, in the device's pixels, in the order of cards.
QList<QRectF> paintReading(QPainter& painter, const PrintedReading& reading);

// The question to print for a window's cards: the remark and the date of line (the one last
// saved or laid out from the list) when that line is of this kind and holds exactly these
// number fields; otherwise no question and today's date.
struct ReadingQuestion {
    QString remark;
    QDate date;
};
ReadingQuestion questionFor(const QString& line, LineKind kind, const QStringList& fields,
                            const QDate& today);
