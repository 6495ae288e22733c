#include "ui/controls/printing.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLocale>
#include <QMarginsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QToolBar>
#include <QWidget>

#include "core/base/seams.h"
#include "core/export/readingpage.h"
#include "core/journal/journal.h"
#include "core/journal/listfile.h"

namespace {

PrintDialogs productionDialogs;
PrintDialogs* currentDialogs = nullptr;

QString quoted(const QString& name) {
    return QStringLiteral("\u201E%1\u201D").arg(QDir::toNativeSeparators(name));
}

// The list file, its backup and its lock are never replaced by an export, whatever name
// (or link) leads to them.
bool isJournalFile(const QString& name) {
    const QFileInfo chosen(name);
    const QString path = chosen.exists() ? chosen.canonicalFilePath() : chosen.absoluteFilePath();
    for (const QString& own : {kListFileName, kBackupFileName, kLockFileName}) {
        const QFileInfo info(QDir::current().absoluteFilePath(own));
        const QString ownPath = info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
        if (path == ownPath) return true;
    }
    return false;
}

}  // namespace

void PrintDialogs::preview(QWidget* parent, const PrintJob& job, const std::function<bool()>& savePdf) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(job.title);
    printer.setCreator(QStringLiteral("ZirnaCards"));
    printer.setPageLayout(QPageLayout(QPageSize(systemPaper()), QPageLayout::Portrait,
                                      QMarginsF(kPageMarginMm, kPageMarginMm, kPageMarginMm,
                                                kPageMarginMm),
                                      QPageLayout::Millimeter));
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Afdrukvoorbeeld \u2013 %1").arg(job.title));
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&job](QPrinter* p) {
                         QPainter painter(p);
                         job.paint(painter, *p);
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

std::optional<QString> PrintDialogs::saveFileName(QWidget* parent, const QString& title,
                                                  const QString& suggested, const QString& filter,
                                                  const QString& suffix) {
    QFileDialog dialog(parent, title, QDir::current().absoluteFilePath(suggested), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(suffix);
    // The program asks itself before a file is replaced (once, in its own words).
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Opslaan"));
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Annuleren"));
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Bestandsnaam:"));
    dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Bestandstype:"));
    dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Zoeken in:"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

PrintDialogs& printDialogs() { return currentDialogs ? *currentDialogs : productionDialogs; }
void setPrintDialogs(PrintDialogs* dialogs) { currentDialogs = dialogs; }

QPageSize::PageSizeId systemPaper() { return paperFor(QLocale::system()); }

void printWithPreview(QWidget* parent, const PrintJob& job) {
    printDialogs().preview(parent, job, [parent, &job] { return saveAsPdf(parent, job); });
}

bool saveAsPdf(QWidget* parent, const PrintJob& job) {
    return saveUserFile(parent, QStringLiteral("Opslaan als PDF"), job.fileName,
                        QStringLiteral("PDF-bestanden (*.pdf)"), QStringLiteral("pdf"),
                        [&job] { return pdfBytes(job.title, systemPaper(), job.paint); });
}

bool saveUserFile(QWidget* parent, const QString& title, const QString& suggested,
                  const QString& filter, const QString& suffix,
                  const std::function<QByteArray()>& bytes) {
    const std::optional<QString> chosen =
        printDialogs().saveFileName(parent, title, suggested, filter, suffix);
    if (!chosen || chosen->isEmpty()) return false;
    QString name = *chosen;
    if (QFileInfo(name).suffix().isEmpty()) name += u'.' + suffix;
    if (isJournalFile(name)) {
        prompts().message(QStringLiteral("%1 hoort bij de lijst met bewaarde leggingen en wordt "
                                         "niet overschreven.\nKies een andere naam.")
                              .arg(quoted(QFileInfo(name).fileName())));
        return false;
    }
    const QFileInfo info(name);
    if (info.isDir()) {
        prompts().message(QStringLiteral("%1 is een map. Kies een bestandsnaam.").arg(quoted(name)));
        return false;
    }
    if (info.exists() &&
        !prompts().confirm(title,
                           QStringLiteral("%1 bestaat al.\nWilt u het vervangen?").arg(quoted(name)),
                           Prompts::Icon::Warning)) {
        return false;
    }
    QString error;
    if (!writeWholeFile(name, bytes(), &error)) {
        prompts().message(error);
        return false;
    }
    return true;
}

void addPrintActions(QWidget* window, std::function<PrintJob()> job) {
    auto* print = new QAction(QStringLiteral("Afdrukken\u2026"), window);
    print->setObjectName(QStringLiteral("printAction"));
    print->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    print->setShortcutContext(Qt::WindowShortcut);
    auto* pdf = new QAction(QStringLiteral("Opslaan als PDF\u2026"), window);
    pdf->setObjectName(QStringLiteral("savePdfAction"));
    QObject::connect(print, &QAction::triggered, window,
                     [window, job] { printWithPreview(window, job()); });
    QObject::connect(pdf, &QAction::triggered, window, [window, job] { saveAsPdf(window, job()); });
    window->addAction(print);
    window->addAction(pdf);
    window->setContextMenuPolicy(Qt::ActionsContextMenu);
}
