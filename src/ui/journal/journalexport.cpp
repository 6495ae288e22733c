#include "ui/journal/journalexport.h"

#include <QAction>

#include "core/base/seams.h"
#include "core/export/journalrows.h"
#include "core/export/listpages.h"
#include "core/export/statspage.h"
#include "ui/controls/printing.h"
#include "ui/journal/cardstatswindow.h"
#include "ui/journal/findbar.h"
#include "ui/journal/journalwindow.h"

namespace {

QString scopeOf(JournalWindow* window, qsizetype shown) {
    return listScope(window->showThreeBox()->isChecked(), window->showFiveBox()->isChecked(),
                     window->showNineBox()->isChecked(),
                     window->searching() ? window->findBar->findField()->text() : QString(), shown);
}

PrintJob listJob(JournalWindow* window) {
    const ListLines lines = window->shownLines();
    const QString scope = scopeOf(window, lines.size());
    PrintJob job;
    job.title = QStringLiteral("Bewaarde leggingen");
    job.fileName = QStringLiteral("ZirnaCards lijst %1.pdf")
                       .arg(today().toString(QStringLiteral("yyyy-MM-dd")));
    job.paint = [lines, scope](QPainter& painter, QPagedPaintDevice& device) {
        paintListPages(painter, device, lines, scope);
    };
    return job;
}

}  // namespace

void addJournalExport(JournalWindow* window) {
    auto* print = new QAction(QStringLiteral("Afdrukken\u2026"), window);
    print->setObjectName(QStringLiteral("printAction"));
    print->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    print->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(print, &QAction::triggered, window,
                     [window] { printWithPreview(window, listJob(window)); });

    auto* pdf = new QAction(QStringLiteral("Opslaan als PDF\u2026"), window);
    pdf->setObjectName(QStringLiteral("savePdfAction"));
    QObject::connect(pdf, &QAction::triggered, window,
                     [window] { saveAsPdf(window, listJob(window)); });

    auto* csv = new QAction(QStringLiteral("Exporteren als CSV\u2026"), window);
    csv->setObjectName(QStringLiteral("exportCsvAction"));
    csv->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    csv->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(csv, &QAction::triggered, window, [window] {
        const ListLines lines = window->shownLines();
        saveUserFile(window, QStringLiteral("Exporteren als CSV"),
                     QStringLiteral("ZirnaCards lijst %1.csv")
                         .arg(today().toString(QStringLiteral("yyyy-MM-dd"))),
                     QStringLiteral("CSV-bestanden (*.csv)"), QStringLiteral("csv"),
                     [&lines] { return journalCsv(lines); });
    });

    window->addAction(print);
    window->addAction(pdf);
    window->addAction(csv);
}

void addStatsPrint(CardStatsWindow* stats, JournalWindow*) {
    addPrintActions(stats, [stats] {
        stats->bringUpToDate();
        const CardStats figures = stats->stats();
        // As the window says it: what it counts, the kinds, the period.
        const QStringList heading{stats->scopeLabel()->text(), stats->readingsLabel()->text(),
                                  stats->periodLabel()->text()};
        PrintJob job;
        job.title = QStringLiteral("Kaartstatistiek");
        job.fileName = QStringLiteral("ZirnaCards kaartstatistiek %1.pdf")
                           .arg(today().toString(QStringLiteral("yyyy-MM-dd")));
        job.paint = [figures, heading](QPainter& painter, QPagedPaintDevice&) {
            paintStatsPage(painter, figures, heading);
        };
        return job;
    });
}
