/*
 * Builds a card window's controls before it is shown and turns its cards into printable data. The
 * print action asks the window for its reading at that moment, and printedCardOf supplies picture,
 * place and texts for one card.
 */
#include "ui/controls/cardwindow.h"

#include <QLabel>

#include "ui/controls/cardpicture.h"
#include "ui/controls/printing.h"

void CardWindow::setVisible(bool visible) {
    if (visible) ensureBuilt();
    QWidget::setVisible(visible);
}

void addReadingPrint(CardWindow* window) {
    addPrintActions(window, [window] {
        const PrintedReading reading = window->printedReading();
        PrintJob job;
        job.title = reading.kind;
        job.fileName = QStringLiteral("ZirnaCards %1 %2.pdf")
                           .arg(reading.kind, reading.date.toString(QStringLiteral("yyyy-MM-dd")));
        // Captured by value, because the job outlives this function's local reading.
        job.paint = [reading](QPainter& painter, QPagedPaintDevice&) {
            paintReading(painter, reading);
        };
        return job;
    });
}

PrintedCard printedCardOf(const QWidget* window, const CardPicture* picture, const QLabel* label,
                          int position) {
    PrintedCard c;
    // Paper gets the large picture: at the printed size the small one would be soft.
    c.picture = picture->card() >= 0 ? loadCardImage(picture->card(), PictureSize::Large)
                                     : picture->picture();
    // Falls back to the picture on screen when the large one cannot be loaded.
    if (c.picture.isNull()) c.picture = picture->picture();
    // Measured from the window's corner, so a picture nested in another widget still gets its
    // right place.
    c.place = QRectF(picture->mapTo(window, QPoint(0, 0)), QSizeF(picture->size()));
    c.position = position;
    c.label = label ? label->text() : QString();
    c.hint = picture->hint();
    return c;
}
