// Printing: a reading's page with the cards' large pictures, and a list of 100,000 lines as a
// PDF and in the print preview (until its first page is drawn), each against its floor:
// - reading_print: the nine-card page to PDF with the large pictures, against the same page
//   with the small ones (what sharp cards cost);
// - list_pdf: the whole list as a PDF, against reading and decoding the file once (goal 10 s);
// - list_preview: Ctrl+P's preview of the same list until its first page is on screen, against
//   the same floor (goal 2 s).

#include <benchmark/benchmark.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPageLayout>
#include <QPrinter>
#include <QTimer>

#include "core/export/listpages.h"
#include "core/export/pdfbytes.h"
#include "core/export/readingpage.h"
#include "core/journal/listcodec.h"
#include "core/journal/listfile.h"
#include "readdecode.h"
#include "samplejournal.h"
#include "smoke.h"
#include "ui/controls/printing.h"
#include "ui/printpreview/printpreview.h"

namespace {

constexpr int kLong = 100000;


const QString& JournalFile() {
    static const QString name = [] {
        QFile f(kListFileName);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(SampleJournal(JournalLines(kLong)));
        return QString(kListFileName);
    }();
    return name;
}

ListLines ReadLines() {
    QFile f(JournalFile());
    f.open(QIODevice::ReadOnly);
    return decodeListBytes(f.readAll()).lines;
}

void ReadAndDecode(benchmark::State& state) {
    JournalFile();
    for (auto _ : state) benchmark::DoNotOptimize(ReadDecodeOnce(JournalFile()).size());
}

// The nine cards of a square as the nine-card window places them, with their hints.
PrintedReading NineCards(PictureSize size) {
    PrintedReading r;
    r.kind = QStringLiteral("9 Vierkant");
    r.date = QDate(2024, 2, 14);
    r.question = QStringLiteral("Wat brengt de komende maand?");
    for (int i = 0; i < 9; ++i) {
        PrintedCard c;
        const CardNo n = 61 + i;
        c.picture = loadCardImage(n, size);
        c.place = QRectF(8 + 120 * (i % 3), 8 + 178 * (i / 3), 103, 147);
        c.position = i + 1;
        c.label = CardNames[n];
        c.hint = CardHints[n];
        r.cards << c;
    }
    return r;
}

template <PictureSize size>
void ReadingPdf(benchmark::State& state) {
    for (auto _ : state) {
        // The pictures are decoded as a print decodes them, once per page.
        const PrintedReading r = NineCards(size);
        const QByteArray pdf = pdfBytes(r.kind, QPageSize::A4, [&r](QPainter& p, QPagedPaintDevice&) {
            paintReading(p, r);
        });
        benchmark::DoNotOptimize(pdf.size());
    }
}

void ListPdf(benchmark::State& state) {
    const ListLines lines = ReadLines();
    for (auto _ : state) {
        const QByteArray pdf = pdfBytes(QStringLiteral("Lijst"), QPageSize::A4,
                                        [&lines](QPainter& p, QPagedPaintDevice& d) {
                                            paintListPages(p, d, lines, QStringLiteral("Getoond"));
                                        });
        benchmark::DoNotOptimize(pdf.size());
    }
}

// The real preview dialog, from its opening until its first page has been drawn on screen: the
// list laid out, then only the pages in sight drawn.
void ListPreview(benchmark::State& state) {
    const ListLines lines = ReadLines();
    PrintJob job;
    job.title = QStringLiteral("Bewaarde leggingen");
    job.paint = [&lines](QPainter& p, QPagedPaintDevice& d) {
        paintListPages(p, d, lines, QStringLiteral("Getoond"));
    };
    job.layOutPages = [&lines](const QPageLayout& layout) {
        const std::shared_ptr<const ListPages> pages =
            ListPages::layOut(lines, QStringLiteral("Getoond"), ListPages::pageSizeOf(layout));
        return PageByPage{pages->pageCount(), [pages](QPainter& p, const QPaintDevice& d, int page) {
                              pages->paintPage(p, d, page);
                          }};
    };
    for (auto _ : state) {
        QElapsedTimer clock;
        qint64 elapsed = -1;
        // Once the dialog runs: wait for its page view to paint, then close it.
        QTimer poll;
        poll.setInterval(1);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* view = w->isVisible() ? w->findChild<QWidget*>(QStringLiteral("pageView")) : nullptr;
                if (view == nullptr || view->property("paintedPages").toInt() == 0) continue;
                elapsed = clock.nsecsElapsed();
                poll.stop();
                QMetaObject::invokeMethod(w, "reject", Qt::QueuedConnection);
            }
        });
        poll.start();
        clock.start();
        zirnaPrintPreview(nullptr, job, [] { return false; }, QPageSize::A4);
        state.SetIterationTime(double(elapsed < 0 ? clock.nsecsElapsed() : elapsed) / 1e9);
    }
}

void Register(const char* name, void (*fn)(benchmark::State&), int iterations, bool manual = false) {
    auto* b = benchmark::RegisterBenchmark(name, fn)->Unit(benchmark::kMillisecond)->Iterations(
        SmokeRun() ? 1 : iterations);
    if (manual) b->UseManualTime();
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Register("reading_print/floor", ReadingPdf<PictureSize::Small>, 10);
    Register("reading_print/subject", ReadingPdf<PictureSize::Large>, 10);
    Register("list_pdf/floor", ReadAndDecode, 5);
    Register("list_pdf/subject", ListPdf, 1);
    Register("list_preview/floor", ReadAndDecode, 5);
    Register("list_preview/subject", ListPreview, 1, true);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
