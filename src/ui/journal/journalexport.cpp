/*
 * Gives the list window its print, PDF and CSV actions and the statistics window its printing.
 * Each action takes what its window shows at the moment it is triggered and packs that into a
 * PrintJob or a CSV text, so painting works on a copy and not on the live list. List jobs run
 * through withProgress, whose answer reaches the printing code through the job's cancelled
 * function.
 */
#include "ui/journal/journalexport.h"

#include <QAction>
#include <QPageLayout>
#include <QProgressDialog>

#include <algorithm>
#include <memory>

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
                     window->searching() ? window->findBar()->findField()->text() : QString(), shown);
}

// Runs work with a sign of life: a long list shows how far it has come and can be stopped, a
// short one shows nothing. False when the user stopped it.
bool withProgress(JournalWindow* window, bool layoutOnly,
                  const std::function<bool(const PageProgress&)>& work) {
    QProgressDialog progress(QStringLiteral("De lijst wordt opgemaakt\u2026"),
                             QStringLiteral("Annuleren"), 0, 100, window);
    progress.setWindowTitle(QStringLiteral("Afdrukken"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(400);
    // With auto close and auto reset on, the dialog would reset and hide itself on reaching 100,
    // although work may still be running.
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    progress.setValue(0);
    bool pages = false;
    // Layout counts as the first half of the work and painting as the second. With a total of 200,
    // a done of 50 is 25 percent when pages are painted too, but 50 percent for layout only.
    // Returning false tells work that the user wants to stop.
    return work([&](qsizetype done, qsizetype total) {
        // Laid out only (for the preview, which draws the pages it shows): that is the whole work.
        if (layoutOnly) done *= 2;
        // Doubling can push done past total, so it is capped: 120 of 200 becomes 240, then 200,
        // which gives 100 percent. The lower bound of 1 avoids dividing by zero for an empty list.
        const int percent = int(std::min<qsizetype>(done, total) * 100 / std::max<qsizetype>(total, 1));
        if (!layoutOnly && !pages && done * 2 >= total) {
            pages = true;
            progress.setLabelText(QStringLiteral("De pagina\u2019s worden gemaakt\u2026"));
        }
        // Only a new percentage lets the dialog run (and so see "Annuleren").
        if (percent != progress.value()) progress.setValue(percent);
        return !progress.wasCanceled();
    });
}

// Lines and scope are taken together here, so the heading matches the lines even if the list
// changes before painting. The window is held as a bare pointer and must outlive the job.
PrintJob listJob(JournalWindow* window) {
    const ListLines lines = window->shownLines();
    const QString scope = scopeOf(window, lines.size());
    PrintJob job;
    job.title = QStringLiteral("Bewaarde leggingen");
    job.fileName = QStringLiteral("ZirnaCards lijst %1.pdf")
                       .arg(today().toString(QStringLiteral("yyyy-MM-dd")));
    // The flag is shared because the functions below outlive this call and all need the same one.
    // Each run sets it anew, so a finished run clears an earlier cancel.
    auto cancelled = std::make_shared<bool>(false);
    job.cancelled = [cancelled] { return *cancelled; };
    job.paint = [lines, scope, window, cancelled](QPainter& painter, QPagedPaintDevice& device) {
        *cancelled = !withProgress(window, false, [&](const PageProgress& progress) {
            return paintListPages(painter, device, lines, scope, progress);
        });
    };
    // The preview lays the list out once and draws only the pages it shows.
    job.layOutPages = [lines, scope, window, cancelled](const QPageLayout& layout) {
        std::shared_ptr<const ListPages> pages;
        *cancelled = !withProgress(window, true, [&](const PageProgress& progress) {
            pages = ListPages::layOut(lines, scope, ListPages::pageSizeOf(layout), progress);
            return pages != nullptr;
        });
        PageByPage result;
        // No pages means the layout was stopped; the caller then gets a result without a paint
        // function.
        if (!pages) return result;
        result.count = pages->pageCount();
        // Holding the shared pointer keeps the layout alive for as long as pages may be drawn.
        result.paint = [pages](QPainter& painter, const QPaintDevice& device, int page) {
            pages->paintPage(painter, device, page);
        };
        return result;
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

    // A shortcut works only once its action belongs to a widget; being a child object of the
    // window is not enough.
    window->addAction(print);
    window->addAction(pdf);
    window->addAction(csv);
}

void addStatsPrint(CardStatsWindow* stats, JournalWindow*) {
    addPrintActions(stats, [stats] {
        // This must come before the figures are read, or the page could show older ones. They are
        // then copied into the job.
        stats->bringUpToDate();
        // The figures as the window shows them and "Kopieer" copies them.
        const StatsPrint print = statsPrintOf(stats->stats(), stats->figures(), stats->figuresText());
        PrintJob job;
        job.title = QStringLiteral("Kaartstatistiek");
        job.fileName = QStringLiteral("ZirnaCards kaartstatistiek %1.pdf")
                           .arg(today().toString(QStringLiteral("yyyy-MM-dd")));
        job.paint = [print](QPainter& painter, QPagedPaintDevice& device) {
            paintStatsPage(painter, device, print);
        };
        return job;
    });
}
