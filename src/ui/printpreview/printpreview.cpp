#include "ui/printpreview/printpreview.h"

#include <QAction>
#include <QMarginsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QToolBar>

void zirnaPrintPreview(QWidget* parent, const PrintJob& job, const std::function<bool()>& savePdf,
                       QPageSize::PageSizeId paper) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(job.title);
    printer.setCreator(QStringLiteral("ZirnaCards"));
    printer.setPageLayout(QPageLayout(QPageSize(paper), QPageLayout::Portrait,
                                      QMarginsF(kPageMarginMm, kPageMarginMm, kPageMarginMm,
                                                kPageMarginMm),
                                      QPageLayout::Millimeter));
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Afdrukvoorbeeld \u2013 %1").arg(job.title));
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&job, &dialog](QPrinter* p) {
                         QPainter painter(p);
                         job.paint(painter, *p);
                         // Stopped while the pages were made: no preview of part of them.
                         if (job.cancelled && job.cancelled())
                             QMetaObject::invokeMethod(&dialog, &QDialog::reject, Qt::QueuedConnection);
                     });
    if (auto* bar = dialog.findChild<QToolBar*>()) {
        bar->addSeparator();
        QAction* save = bar->addAction(QStringLiteral("Opslaan als PDF\u2026"));
        save->setObjectName(QStringLiteral("savePdfAction"));
        save->setToolTip(QStringLiteral("Opslaan als PDF-bestand (Ctrl+S)"));
        save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
        QObject::connect(save, &QAction::triggered, &dialog, [&dialog, &savePdf] {
            if (savePdf()) dialog.accept();
        });
    }
    dialog.resize(900, 900);
    dialog.exec();
}
