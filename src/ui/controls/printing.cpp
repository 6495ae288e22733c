/*
 * Takes a print job to a preview or to a PDF file, and writes files the user names. Dialogs go
 * through printDialogs(), so an installed replacement answers both for the preview and for file
 * names. The preview gets a callback that leads back to saveAsPdf, which hands saveUserFile a
 * function that makes the bytes. saveUserFile settles the name first, then makes the bytes, then
 * writes them. addPrintActions ties both routes to a window's actions.
 */
#include "ui/controls/printing.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLibrary>
#include <QLocale>
#include <QWidget>

#include "core/base/seams.h"
#include "core/export/readingpage.h"
#include "core/journal/journal.h"
#include "core/journal/listfile.h"

namespace {

PrintDialogs productionDialogs;
// Borrowed, not owned: the installed object must stay alive until another one, or nullptr, is
// installed.
PrintDialogs* currentDialogs = nullptr;

QString quoted(const QString& name) {
    return QStringLiteral("\u201E%1\u201D").arg(QDir::toNativeSeparators(name));
}

// The list file, its backup and its lock are never replaced by an export, whatever name
// (or link) leads to them.
bool isJournalFile(const QString& name) {
    const QFileInfo chosen(name);
    // canonicalFilePath follows links but is empty for a file that does not exist, hence the
    // absolute path then. A link kopie.pdf that points at the list file thus compares equal to it.
    const QString path = chosen.exists() ? chosen.canonicalFilePath() : chosen.absoluteFilePath();
    for (const QString& own : {kListFileName, kBackupFileName, kLockFileName}) {
        // The journal's names are resolved against the current directory at the moment of the
        // call.
        const QFileInfo info(QDir::current().absoluteFilePath(own));
        const QString ownPath = info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
        if (path == ownPath) return true;
    }
    return false;
}

PrintPreviewFunction linkedPreview = nullptr;

// The preview linked in, or the module beside the program, loaded once and kept for the run.
// Only the program's own folder is looked in, never a search path.
PrintPreviewFunction printPreview(QString* error) {
    // A linked preview wins over the module, even when the module was loaded earlier.
    if (linkedPreview) return linkedPreview;
    static QLibrary module;
    static PrintPreviewFunction loaded = nullptr;
    if (!loaded) {
        module.setFileName(QCoreApplication::applicationDirPath() + u'/' +
                           QLatin1StringView(kPrintModuleName));
        // resolve loads the library itself when needed. On failure loaded stays null, so the next
        // call tries again and fills error afresh; the name and the signature behind this cast
        // must match what the module exports.
        loaded = reinterpret_cast<PrintPreviewFunction>(module.resolve("zirnaPrintPreview"));
        if (!loaded) *error = module.errorString();
    }
    return loaded;
}

// The file dialog's labels in the program's own Dutch words, alike for saving and opening;
// accept names what the dialog does.
void setDutchLabels(QFileDialog& dialog, const QString& accept) {
    dialog.setLabelText(QFileDialog::Accept, accept);
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Annuleren"));
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Bestandsnaam:"));
    dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Bestandstype:"));
    dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Zoeken in:"));
}

}  // namespace

void linkPrintPreview(PrintPreviewFunction preview) { linkedPreview = preview; }

void PrintDialogs::preview(QWidget* parent, const PrintJob& job, const std::function<bool()>& savePdf) {
    QString error;
    // error is filled only when no preview was found, so it is read in the else branch alone.
    if (const PrintPreviewFunction preview = printPreview(&error)) {
        preview(parent, job, savePdf, systemPaper());
    } else {
        prompts().message(QStringLiteral("Afdrukken is niet mogelijk: de afdrukmodule %1 kan niet "
                                         "worden geladen.\n%2")
                              .arg(quoted(QString::fromLatin1(kPrintModuleName)), error));
    }
}

std::optional<QString> PrintDialogs::saveFileName(QWidget* parent, const QString& title,
                                                  const QString& suggested, const QString& filter,
                                                  const QString& suffix) {
    // A bare suggested name becomes a path in the current directory, where the dialog then opens.
    QFileDialog dialog(parent, title, QDir::current().absoluteFilePath(suggested), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(suffix);
    // The program asks itself before a file is replaced (once, in its own words).
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    setDutchLabels(dialog, QStringLiteral("Opslaan"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

std::optional<QString> PrintDialogs::openFileName(QWidget* parent, const QString& title,
                                                  const QString& filter) {
    QFileDialog dialog(parent, title, QDir::currentPath(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    setDutchLabels(dialog, QStringLiteral("Openen"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

PrintDialogs& printDialogs() { return currentDialogs ? *currentDialogs : productionDialogs; }
void setPrintDialogs(PrintDialogs* dialogs) { currentDialogs = dialogs; }

QPageSize::PageSizeId systemPaper() { return paperFor(QLocale::system()); }

void printWithPreview(QWidget* parent, const PrintJob& job) {
    // job is captured by reference, so savePdf may run only while preview has not yet returned;
    // addPrintActions passes a temporary that ends with this call.
    printDialogs().preview(parent, job, [parent, &job] { return saveAsPdf(parent, job); });
}

bool saveAsPdf(QWidget* parent, const PrintJob& job) {
    return saveUserFile(parent, QStringLiteral("Opslaan als PDF"), job.fileName,
                        QStringLiteral("PDF-bestanden (*.pdf)"), QStringLiteral("pdf"),
                        [&job] {
                            // The PDF is made before cancelled is asked, because cancelled reports
                            // on the last painting. A null array tells saveUserFile to write
                            // nothing.
                            const QByteArray pdf = pdfBytes(job.title, systemPaper(), job.paint);
                            // Stopped by the user: no file, and nothing to say.
                            return job.cancelled && job.cancelled() ? QByteArray() : pdf;
                        });
}

bool saveUserFile(QWidget* parent, const QString& title, const QString& suggested,
                  const QString& filter, const QString& suffix,
                  const std::function<QByteArray()>& bytes) {
    const std::optional<QString> chosen =
        printDialogs().saveFileName(parent, title, suggested, filter, suffix);
    if (!chosen || chosen->isEmpty()) return false;
    QString name = *chosen;
    // The suffix is completed before the checks below, so that they test the name really written:
    // "lijn" becomes "lijn.pdf", while "lijn.v2" has a suffix already and stays as it is.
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
    // The question comes only for an existing file; a new name goes straight on.
    if (info.exists() &&
        !prompts().confirm(title,
                           QStringLiteral("%1 bestaat al.\nWilt u het vervangen?").arg(quoted(name)),
                           Prompts::Icon::Warning)) {
        return false;
    }
    // Made only after every question about the name is settled, so a refusal costs no painting of
    // pages.
    const QByteArray data = bytes();
    // Null, not merely empty: an array that is empty but not null is still written, as an empty
    // file.
    if (data.isNull()) return false;  // stopped by the user
    QString error;
    if (!writeWholeFile(name, data, &error)) {
        prompts().message(error);
        return false;
    }
    return true;
}

// Both actions are children of the window and go with it. Each keeps its own copy of job and calls
// it anew at every trigger, so the pages show the state of that moment.
void addPrintActions(QWidget* window, std::function<PrintJob()> job) {
    auto* print = new QAction(QStringLiteral("Afdrukken\u2026"), window);
    print->setObjectName(QStringLiteral("printAction"));
    print->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    // The shortcut works from any control in the window, as long as that window is the active one.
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
