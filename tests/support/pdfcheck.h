#pragma once
// Looking at a PDF or CSV from outside, as a user's other programs read it: poppler's
// pdftotext, pdffonts and pdftoppm, and Python's csv module.

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <deque>
#include <optional>

#include <gtest/gtest.h>

#include "core/export/pdfbytes.h"
#include "core/export/readingpage.h"
#include "support/testsupport.h"
#include "ui/controls/printing.h"

// Runs a tool; its standard output, or nothing with ok false when it cannot be run.
inline QByteArray RunTool(const QString& program, const QStringList& arguments, bool* ok,
                          const QByteArray& input = QByteArray()) {
    *ok = false;
    const QString path = QStandardPaths::findExecutable(program, {QStringLiteral("/usr/bin")});
    if (path.isEmpty()) return {};
    QProcess p;
    p.start(path, arguments);
    if (!p.waitForStarted(10000)) return {};
    if (!input.isEmpty()) p.write(input);
    p.closeWriteChannel();
    if (!p.waitForFinished(60000)) return {};
    *ok = p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    return p.readAllStandardOutput();
}

#define REQUIRE_TOOL(tool)                                                            \
    do {                                                                              \
        if (QStandardPaths::findExecutable(QStringLiteral(tool), {QStringLiteral("/usr/bin")}) \
                .isEmpty())                                                           \
            GTEST_SKIP() << tool " is not installed (scripts/packages.sh names it)";  \
    } while (0)

// The text of a PDF in reading order.
inline QString PdfText(const QString& file) {
    bool ok = false;
    const QByteArray out =
        RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")}, &ok);
    return ok ? QString::fromUtf8(out) : QString();
}

// The fonts table of pdffonts, one line a font (the two header lines left off).
inline QStringList PdfFonts(const QString& file) {
    bool ok = false;
    const QByteArray out = RunTool(QStringLiteral("pdffonts"), {file}, &ok);
    QStringList lines = QString::fromUtf8(out).split(u'\n', Qt::SkipEmptyParts);
    if (lines.size() >= 2) lines = lines.mid(2);
    return lines;
}

// Page 1 of the PDF as a picture at dpi.
inline QImage PdfPage(const QString& file, int dpi) {
    bool ok = false;
    const QByteArray png = RunTool(QStringLiteral("pdftoppm"),
                                   {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi),
                                    QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                    QStringLiteral("1"), QStringLiteral("-singlefile"), file},
                                   &ok);
    return ok ? QImage::fromData(png, "PNG") : QImage();
}

inline int PdfPageCount(const QString& file) {
    bool ok = false;
    const QString info = QString::fromUtf8(RunTool(QStringLiteral("pdfinfo"), {file}, &ok));
    for (const QString& line : info.split(u'\n')) {
        if (line.startsWith(QStringLiteral("Pages:"))) return line.mid(6).trimmed().toInt();
    }
    return -1;
}

// The rows of a CSV file as Python's csv module reads them (UTF-8 with mark, ";"), as JSON.
inline QByteArray CsvRowsByPython(const QString& file) {
    bool ok = false;
    const QByteArray out = RunTool(
        QStringLiteral("python3"),
        {QStringLiteral("-c"),
         QStringLiteral("import csv, json, sys\n"
                        "with open(sys.argv[1], newline='', encoding='utf-8-sig') as f:\n"
                        "    rows = list(csv.reader(f, delimiter=';'))\n"
                        "sys.stdout.write(json.dumps(rows, ensure_ascii=False))\n"),
         file},
        &ok);
    return ok ? out : QByteArray();
}

// The mean colour of a part of a picture.
inline QColor MeanColour(const QImage& image, const QRect& part) {
    const QRect r = part.intersected(image.rect());
    if (r.isEmpty()) return QColor();
    qint64 red = 0, green = 0, blue = 0, n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb c = image.pixel(x, y);
            red += qRed(c);
            green += qGreen(c);
            blue += qBlue(c);
            ++n;
        }
    }
    return QColor(int(red / n), int(green / n), int(blue / n));
}

inline int ColourDistance(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
           std::abs(a.blue() - b.blue());
}

// Every font of the PDF embedded (pdffonts' "emb" column).
inline void ExpectFontsEmbedded(const QString& file) {
    const QStringList fonts = PdfFonts(file);
    ASSERT_FALSE(fonts.isEmpty()) << "no fonts: the text is not text";
    for (const QString& font : fonts) {
        const QStringList cols = font.simplified().split(u' ');
        ASSERT_GE(cols.size(), 7) << font.toStdString();
        EXPECT_EQ(cols[cols.size() - 5], QStringLiteral("yes"))
            << "not embedded: " << font.toStdString();
    }
}

// The pieces stand in the PDF's text in this order (pdftotext -layout reads row by row).
inline void ExpectTextInOrder(const QString& text, const QStringList& pieces) {
    qsizetype at = 0;
    for (const QString& piece : pieces) {
        const qsizetype found = text.indexOf(piece, at);
        ASSERT_GE(found, 0) << piece.toStdString() << " missing or out of order in\n"
                            << text.toStdString();
        at = found + piece.size();
    }
}

// The words of the PDF as pdftotext -bbox gives them, each with its box, in reading order.
struct PdfWord {
    QRectF rect;
    QString text;
};
inline QList<PdfWord> PdfWords(const QString& file) {
    bool ok = false;
    const QString html = QString::fromUtf8(
        RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), file, QStringLiteral("-")}, &ok));
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    QList<PdfWord> words;
    for (auto m = word.globalMatch(html); m.hasNext();) {
        const auto w = m.next();
        QString text = w.captured(5);
        text.replace(QStringLiteral("&quot;"), QStringLiteral("\""))
            .replace(QStringLiteral("&apos;"), QStringLiteral("'"))
            .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        words.append({QRectF(QPointF(w.captured(1).toDouble(), w.captured(2).toDouble()),
                             QPointF(w.captured(3).toDouble(), w.captured(4).toDouble())),
                      text});
    }
    return words;
}

// Every word of the PDF is one of the words it was given to print: a word broken at a line's
// end would show up as two pieces that are no words. (A word cut with "…" is allowed as the
// start of a known word.)
inline void ExpectNoWordSplit(const QString& file, const QStringList& texts) {
    QSet<QString> known;
    for (const QString& t : texts) {
        for (const QString& w : t.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
            known.insert(w);
    }
    const QList<PdfWord> words = PdfWords(file);
    ASSERT_FALSE(words.isEmpty());
    for (const PdfWord& w : words) {
        if (known.contains(w.text)) continue;
        bool cut = false;
        if (w.text.endsWith(u'\u2026')) {
            const QString stem = w.text.chopped(1);
            for (const QString& k : known) cut = cut || (k.startsWith(stem) && k.size() > stem.size());
        }
        EXPECT_TRUE(cut) << "\"" << w.text.toStdString() << "\" is no whole word";
    }
}

// The pictures of a PDF as pdfimages -list gives them: pixels and their resolution on paper.
struct PdfPicture {
    int width = 0, height = 0;
    int xPpi = 0, yPpi = 0;
};
inline QList<PdfPicture> PdfPictures(const QString& file) {
    bool ok = false;
    const QStringList lines = QString::fromUtf8(
        RunTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), file}, &ok)).split(u'\n');
    QList<PdfPicture> pictures;
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QStringList c = lines[i].simplified().split(u' ');
        // page num type width height color comp bpc enc interp object ID x-ppi y-ppi size ratio
        if (c.size() < 14 || c[2] != QStringLiteral("image")) continue;
        pictures.append({c[3].toInt(), c[4].toInt(), c[12].toInt(), c[13].toInt()});
    }
    return pictures;
}

// Every card picture of the PDF is printed at 200 pixels an inch or more, from the large
// picture (three times the window's).
inline void ExpectSharpPictures(const QString& file, qsizetype cards) {
    const QList<PdfPicture> pictures = PdfPictures(file);
    EXPECT_EQ(pictures.size(), cards);
    for (const PdfPicture& p : pictures) {
        EXPECT_GE(p.height, 147 * kLargePictureScale) << p.width << "x" << p.height;
        EXPECT_GE(p.xPpi, 200) << p.width << "x" << p.height;
        EXPECT_GE(p.yPpi, 200) << p.width << "x" << p.height;
    }
}

// No two words of the PDF's text cover each other (pdftotext -bbox gives each word's box): the
// texts under neighbouring cards keep apart.
inline void ExpectNoWordsOverlap(const QString& file) {
    bool ok = false;
    const QString html = QString::fromUtf8(
        RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), file, QStringLiteral("-")}, &ok));
    ASSERT_TRUE(ok);
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    struct Box {
        QRectF rect;
        QString text;
    };
    QList<Box> boxes;
    for (auto m = word.globalMatch(html); m.hasNext();) {
        const auto w = m.next();
        boxes.append({QRectF(QPointF(w.captured(1).toDouble(), w.captured(2).toDouble()),
                             QPointF(w.captured(3).toDouble(), w.captured(4).toDouble())),
                      w.captured(5)});
    }
    ASSERT_FALSE(boxes.isEmpty());
    for (qsizetype i = 0; i < boxes.size(); ++i) {
        for (qsizetype k = i + 1; k < boxes.size(); ++k) {
            // Touching is no overlap: a tenth of a point of the box's rounding is allowed.
            const QRectF both = boxes[i].rect.adjusted(0.1, 0.1, -0.1, -0.1)
                                    .intersected(boxes[k].rect.adjusted(0.1, 0.1, -0.1, -0.1));
            EXPECT_TRUE(both.isEmpty()) << boxes[i].text.toStdString() << " covers "
                                        << boxes[k].text.toStdString();
        }
    }
}

// Page 1 of the PDF shows each card's picture at the place the page layout gives it: the mean
// colour of the middle of each place is that of the card's picture. The program prints on the
// paper of the system's locale.
inline void ExpectPicturesInPlace(const QString& file, const PrintedReading& reading,
                                  QPageSize::PageSizeId paper = systemPaper()) {
    QBuffer sink;
    sink.open(QIODevice::WriteOnly);
    QPdfWriter writer(&sink);
    setUpPdfWriter(writer, reading.kind, paper);
    QPainter painter(&writer);
    const QList<QRectF> places = paintReading(painter, reading);
    painter.end();
    ASSERT_EQ(places.size(), reading.cards.size());

    const int dpi = 50;
    const QImage page = PdfPage(file, dpi);
    ASSERT_FALSE(page.isNull());
    const double margin = kPageMarginMm / 25.4 * dpi;
    const double scale = double(dpi) / kPdfResolution;
    for (int i = 0; i < places.size(); ++i) {
        const QRectF p = places[i];
        const QRectF onPage(margin + p.left() * scale, margin + p.top() * scale,
                            p.width() * scale, p.height() * scale);
        const QRect inner = onPage.adjusted(onPage.width() * 0.25, onPage.height() * 0.25,
                                            -onPage.width() * 0.25, -onPage.height() * 0.25)
                                .toRect();
        const QImage& card = reading.cards[i].picture;
        if (card.isNull()) continue;
        const QRect cardInner(card.width() / 4, card.height() / 4, card.width() / 2,
                              card.height() / 2);
        const QColor want = MeanColour(card, cardInner);
        const QColor got = MeanColour(page, inner);
        EXPECT_LT(ColourDistance(want, got), 60)
            << "card " << i + 1 << " (" << reading.cards[i].label.toStdString() << ") want "
            << want.name().toStdString() << " got " << got.name().toStdString();
    }
}

// The print dialogs answered by the test: the preview "shows" the job and, when asked to,
// chooses "Opslaan als PDF"; file names come from a queue (empty: Cancel).
class ScriptedPrintDialogs : public PrintDialogs {
public:
    QStringList previews;  // the titles of the jobs previewed
    bool saveFromPreview = true;
    bool realPreview = false;  // the program's own QPrintPreviewDialog
    std::deque<QString> names;
    QStringList asked;  // the titles of the file dialogs
    QStringList suggested;

    void preview(QWidget* parent, const PrintJob& job, const std::function<bool()>& savePdf) override {
        previews << job.title;
        if (realPreview) {
            PrintDialogs::preview(parent, job, savePdf);
        } else if (saveFromPreview) {
            savePdf();
        }
    }
    std::optional<QString> saveFileName(QWidget*, const QString& title, const QString& suggest,
                                        const QString&, const QString&) override {
        asked << title;
        suggested << suggest;
        if (names.empty()) return std::nullopt;
        const QString n = names.front();
        names.pop_front();
        return QDir::current().absoluteFilePath(n);
    }
};

// Installs the scripted print dialogs for one scope.
class PrintDialogsScope {
public:
    explicit PrintDialogsScope(PrintDialogs* d) { setPrintDialogs(d); }
    ~PrintDialogsScope() { setPrintDialogs(nullptr); }
};

// Answers the next print dialog as a user printing to a PDF file would: the file named in the
// dialog and the printer set to write it.
inline void PrintNextDialogTo(const QString& file) {
    AnswerNextModal([file](QWidget* printDialog) {
        auto* d = qobject_cast<QPrintDialog*>(printDialog);
        ASSERT_NE(d, nullptr);
        for (QLineEdit* name : d->findChildren<QLineEdit*>()) {
            if (name->objectName() == QStringLiteral("filename")) name->setText(file);
        }
        d->printer()->setOutputFormat(QPrinter::PdfFormat);
        d->printer()->setOutputFileName(file);
        d->accept();
    });
}
