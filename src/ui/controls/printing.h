#pragma once
// Pages leave the program on paper or as a file: the print preview (with "Opslaan als PDF" as
// one of its choices), the file name asked in a Dutch file dialog, and the file written whole
// or not at all. The dialogs (the file names asked too) are a seam, so that tests can answer them.

#include <QByteArray>
#include <QPageSize>
#include <QString>

#include <functional>
#include <optional>

#include "core/export/pdfbytes.h"

class QPageLayout;
class QPaintDevice;
class QPainter;
class QWidget;

// Pages that can be painted one at a time, so that a preview draws only those it shows: how
// many there are, and how to paint one (0-based) on a device from its top left corner. No
// pages when the user stopped making them.
struct PageByPage {
    int count = 0;
    std::function<void(QPainter& painter, const QPaintDevice& device, int page)> paint;
};

// What is printed: its title ("Lijn van 5"), the file name offered for its PDF, the pages.
struct PrintJob {
    QString title;
    QString fileName;
    PagePainter paint;
    // Whether the user stopped the last painting of the pages (a long list); nothing is saved
    // or printed from pages that were stopped. Empty: cannot be stopped.
    std::function<bool()> cancelled;
    // A long job's pages laid out for the page layout given, for a preview that draws them one
    // at a time; empty: the preview has all pages painted at once.
    std::function<PageByPage(const QPageLayout& layout)> layOutPages;
};

class PrintDialogs {
public:
    virtual ~PrintDialogs() = default;
    // The print preview of the job's pages on the paper of the user's country; from it the
    // user prints, or saves as PDF, which runs savePdf. Returns when it is closed.
    virtual void preview(QWidget* parent, const PrintJob& job, const std::function<bool()>& savePdf);
    // The name to save a file under, or nothing on Cancel. filter: "PDF-bestanden (*.pdf)".
    virtual std::optional<QString> saveFileName(QWidget* parent, const QString& title,
                                                const QString& suggested, const QString& filter,
                                                const QString& suffix);
    // An existing file to open, or nothing on Cancel.
    virtual std::optional<QString> openFileName(QWidget* parent, const QString& title,
                                                const QString& filter);
};

// The print preview (ui/printpreview) is a module in the program's own folder, loaded when
// first used; a program that links it in (the tests) says so here instead.
inline constexpr char kPrintModuleName[] = "ZirnaCards-print.so";
using PrintPreviewFunction = void (*)(QWidget*, const PrintJob&, const std::function<bool()>&,
                                      QPageSize::PageSizeId);
void linkPrintPreview(PrintPreviewFunction preview);

// The dialogs in use; installing nullptr puts the production ones back.
PrintDialogs& printDialogs();
void setPrintDialogs(PrintDialogs* dialogs);

// The paper of the user's country (the system's locale).
QPageSize::PageSizeId systemPaper();

// "Afdrukken…": the preview first.
void printWithPreview(QWidget* parent, const PrintJob& job);
// "Opslaan als PDF…": asks the name and writes the PDF; false when nothing was written.
bool saveAsPdf(QWidget* parent, const PrintJob& job);

// Asks a file name and writes bytes() there. The journal's own files are refused, an existing
// file is replaced only after the user agrees, and the file is written whole or not at all
// (a temporary file beside it, then put in its place). Every problem is told in Dutch, naming
// the file. False when nothing was written; bytes() giving a null array (the user stopped
// making them) writes nothing and says nothing.
bool saveUserFile(QWidget* parent, const QString& title, const QString& suggested,
                  const QString& filter, const QString& suffix,
                  const std::function<QByteArray()>& bytes);

// Adds "Afdrukken…" (Ctrl+P) and "Opslaan als PDF…" to the window's actions, which its
// context menu shows.
void addPrintActions(QWidget* window, std::function<PrintJob()> job);
