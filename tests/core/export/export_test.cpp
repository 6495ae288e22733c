// The journal for a spreadsheet and a reading or the list on paper, checked from outside: the
// CSV read back by Python's csv module, the PDFs by poppler's tools (text in reading order,
// embedded fonts, the page as a picture).

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPainter>
#include <QPageLayout>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

#include "core/export/journalrows.h"
#include "core/export/listpages.h"
#include "core/export/pdfbytes.h"
#include "core/export/readingpage.h"
#include "core/base/seams.h"
#include "core/journal/linesearch.h"
#include "support/pdfcheck.h"

namespace {

QString WriteTemp(const QString& name, const QByteArray& bytes) {
    QFile f(QDir::current().absoluteFilePath(name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return f.fileName();
}

QList<QStringList> JsonRows(const QByteArray& json) {
    QList<QStringList> rows;
    for (const QJsonValue& row : QJsonDocument::fromJson(json).array()) {
        QStringList cells;
        for (const QJsonValue& cell : row.toArray()) cells << cell.toString();
        rows << cells;
    }
    return rows;
}

TEST(journalCsv, ReadBackByPythonAsShown) {
    REQUIRE_TOOL("python3");
    const ListLines lines(QStringList{
        QStringLiteral("14.feb.24 (Zoë; \"über\" de reis) / 05 12 40"),
        QStringLiteral("15.feb.24 *(mijn vraag (werk)) / 05 12 40 17 52"),
        QStringLiteral("16.mrt.24 #(9-Kaart) / 00 04 00 01 02 03 00 05 00"),
        QStringLiteral("met de hand geschreven"),
        QStringLiteral("17.feb.24 (=SOM(A1)) / 01 02 03"),
        QStringLiteral("18.feb.24 (...) / 72 01 09"),
        QStringLiteral("xx.yyy.zz (datum kwijt) / 01 02 03"),
    });
    const QByteArray csv = journalCsv(lines);
    ASSERT_TRUE(csv.startsWith("\xEF\xBB\xBF"));
    EXPECT_TRUE(csv.contains("\r\n"));
    const QList<QStringList> rows = JsonRows(CsvRowsByPython(WriteTemp("out.csv", csv)));
    const QString e;
    const QList<QStringList> expected{
        {"Datum", "Soort", "Kaart 1", "Kaart 2", "Kaart 3", "Kaart 4", "Kaart 5", "Kaart 6",
         "Kaart 7", "Kaart 8", "Kaart 9", "Opmerking"},
        {"2024-02-14", "3-Legging", "5", "12", "40", e, e, e, e, e, e,
         QStringLiteral("Zoë; \"über\" de reis")},
        {"2024-02-15", "5-Legging", "5", "12", "40", "17", "52", e, e, e, e,
         "mijn vraag (werk)"},
        // An empty place of the square ("00") is an empty cell: no card there.
        {"2024-03-16", "9-Legging", e, "4", e, "1", "2", "3", e, "5", e, "9-Kaart"},
        {e, e, e, e, e, e, e, e, e, e, e, "met de hand geschreven"},
        // A remark a spreadsheet would take for a formula is kept as text.
        {"2024-02-17", "3-Legging", "1", "2", "3", e, e, e, e, e, e, "'=SOM(A1)"},
        {"2024-02-18", "3-Legging", "72", "1", "9", e, e, e, e, e, e, e},
        {"xx.yyy.zz", "3-Legging", "1", "2", "3", e, e, e, e, e, e, "datum kwijt"},
    };
    ASSERT_EQ(rows.size(), expected.size());
    for (int i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i], expected[i]) << "row " << i;
}

TEST(journalCsv, FieldQuoting) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"gewoon", "gewoon"},
        {"a;b", "\"a;b\""},
        {"zei \"ja\"", "\"zei \"\"ja\"\"\""},
        {" spatie", "\" spatie\""},
        {"+31 6", "'+31 6"},
        {"-vraag", "'-vraag"},
        {"@iemand", "'@iemand"},
        {"=1;2", "\"'=1;2\""},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(csvField(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
    }
}

TEST(PrintedPages, PaperOfTheCountry) {
    EXPECT_EQ(paperFor(QLocale(QLocale::English, QLocale::UnitedStates)), QPageSize::Letter);
    EXPECT_EQ(paperFor(QLocale(QLocale::Dutch, QLocale::Netherlands)), QPageSize::A4);
    EXPECT_EQ(paperFor(QLocale(QLocale::English, QLocale::UnitedKingdom)), QPageSize::A4);
    EXPECT_EQ(paperFor(QLocale(QLocale::German, QLocale::Germany)), QPageSize::A4);
}

TEST(PrintedPages, ScopeInWords) {
    EXPECT_EQ(listScope(true, true, true, QString(), 12),
              QStringLiteral("Getoond: alle leggingen (12 regels)"));
    EXPECT_EQ(listScope(true, false, true, QStringLiteral(" Gezag "), 1),
              QStringLiteral("Getoond: 3- en 9-leggingen, gezocht op \u201EGezag\u201D (1 regel)"));
    EXPECT_EQ(listScope(false, true, false, QString(), 0),
              QStringLiteral("Getoond: 5-leggingen (0 regels)"));
}

TEST(PrintedPages, QuestionOnlyForTheSameCards) {
    const QString line = QStringLiteral("09.jan.24 *(mijn vraag) / 05 12 40 17 52");
    const QDate today(2024, 3, 1);
    const QStringList five{"05", "12", "40", "17", "52"};
    ReadingQuestion q = questionFor(line, LineKind::Five, five, today);
    EXPECT_EQ(q.remark, QStringLiteral("mijn vraag"));
    EXPECT_EQ(q.date, QDate(2024, 1, 9));
    q = questionFor(line, LineKind::Five, {"05", "12", "40", "17", "53"}, today);
    EXPECT_TRUE(q.remark.isEmpty());
    EXPECT_EQ(q.date, today);
    EXPECT_TRUE(questionFor(line, LineKind::Three, {"05", "12", "40"}, today).remark.isEmpty());
    EXPECT_TRUE(questionFor(QStringLiteral("09.jan.24 (...) / 01 02 03"), LineKind::Three,
                            {"01", "02", "03"}, today)
                    .remark.isEmpty());
}

// A line of five as the window holds it, painted as a page and read from outside.
TEST(PrintedPages, ReadingReadFromOutside) {
    REQUIRE_TOOL("pdftotext");
    PrintedReading r;
    r.kind = QStringLiteral("Lijn van 5");
    r.date = QDate(2024, 2, 14);
    r.question = QStringLiteral("Zoë's vraag; gaat de reis door?");
    const CardNo cards[] = {5, 12, 40, 17, 52};
    for (int i = 0; i < 5; ++i) {
        PrintedCard c;
        c.picture = loadCardImage(cards[i], PictureSize::Large);
        c.place = QRectF(11 + 134 * i, 33, 103, 147);
        c.position = i + 1;
        c.label = CardNames[cards[i]];
        c.hint = CardHints[cards[i]];
        r.cards << c;
    }
    r.cards << countedPrintedCard(r.cards, countOut(5 + 12 + 40 + 17 + 52));
    const PagePainter paint = [&r](QPainter& p, QPagedPaintDevice&) { paintReading(p, r); };
    const QString file = WriteTemp("lezing.pdf", pdfBytes(r.kind, QPageSize::A4, paint));

    const QString text = PdfText(file);
    qsizetype at = 0;
    for (const QString& piece :
         {QStringLiteral("ZirnaCards"), QStringLiteral("14 februari 2024"), QStringLiteral("Lijn van 5"),
          QStringLiteral("Vraag: Zoë's vraag; gaat de reis door?"), CardNames[5], CardNames[12],
          CardNames[40], CardNames[17], CardNames[52], QStringLiteral("Opgeteld:"),
          CardNames[54]}) {
        const qsizetype found = text.indexOf(piece, at);
        ASSERT_GE(found, 0) << piece.toStdString() << " missing or out of order in\n"
                            << text.toStdString();
        // The five labels stand on one line: their order is the order along it.
        at = found + piece.size();
    }
    EXPECT_TRUE(text.contains(QStringLiteral("Huis met Tuin -- Huis")));  // a hint
    EXPECT_TRUE(text.contains(CardHints[54].section(u'\r', 0, 0)));  // the counted card's hint
    ExpectSharpPictures(file, 6);

    ExpectFontsEmbedded(file);
    ExpectPicturesInPlace(file, r, QPageSize::A4);
}

TEST(PrintedPages, ListOnSeveralPages) {
    REQUIRE_TOOL("pdftotext");
    QStringList raw;
    for (int i = 1; i <= 150; ++i) {
        raw << QStringLiteral("%1.feb.24 *(vraag nummer %2) / 05 12 40 17 52")
                   .arg(i % 28 + 1, 2, 10, QLatin1Char('0'))
                   .arg(i);
    }
    raw << QStringLiteral("met de hand");
    const ListLines lines(raw);
    const QString scope = listScope(true, true, true, QString(), lines.size());
    const PagePainter paint = [&](QPainter& p, QPagedPaintDevice& d) {
        paintListPages(p, d, lines, scope);
    };
    const QString file = WriteTemp("lijst.pdf", pdfBytes(QStringLiteral("Lijst"), QPageSize::A4, paint));
    const int pages = PdfPageCount(file);
    ASSERT_GE(pages, 3);
    const QString text = PdfText(file);
    // The header line and the page number on every page.
    EXPECT_EQ(text.count(QStringLiteral("Opmerking")), pages);
    EXPECT_EQ(text.count(scope), pages);
    for (int p = 1; p <= pages; ++p) {
        EXPECT_TRUE(text.contains(QStringLiteral("Pagina %1 van %2").arg(p).arg(pages))) << p;
    }
    // Every line, in order, its cards with their labels.
    qsizetype at = 0;
    for (int i = 1; i <= 150; ++i) {
        const qsizetype found = text.indexOf(QStringLiteral("vraag nummer %1\n").arg(i), at);
        const qsizetype foundEnd = text.indexOf(QStringLiteral("vraag nummer %1 ").arg(i), at);
        const qsizetype f = found < 0 ? foundEnd : (foundEnd < 0 ? found : std::min(found, foundEnd));
        ASSERT_GE(f, 0) << i;
        at = f;
    }
    EXPECT_TRUE(text.contains(QStringLiteral("05) Huis, 12) Tederheid")));
    EXPECT_TRUE(text.contains(QStringLiteral("met de hand")));
    EXPECT_TRUE(text.contains(QStringLiteral("5-Legging")));
}

// The printer of the preview and the PDF differ in resolution; the pages break alike on both,
// so the preview and the PDF agree on the number of pages. A long print tells how far it has
// come and stops when told to.
TEST(PrintedPages, ListPagesAlikeAtEveryResolutionAndStoppable) {
    REQUIRE_TOOL("pdfinfo");
    QStringList raw;
    for (int i = 1; i <= 1500; ++i) {
        raw << QStringLiteral("%1.feb.24 %2(vraag %3 over het werk, de reis en de verhuizing naar "
                              "een andere stad) / %4")
                   .arg(i % 28 + 1, 2, 10, QLatin1Char('0'))
                   .arg(i % 3 == 0 ? "#" : i % 3 == 1 ? "*" : "")
                   .arg(i)
                   .arg(i % 3 == 0 ? "01 02 03 44 47 61 66 70 71" : i % 3 == 1 ? "44 47 61 66 70" : "61 70 44");
    }
    const ListLines lines(raw);
    QList<int> pages;
    for (int dpi : {300, 600, 1200}) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        {
            QPdfWriter writer(&buffer);
            setUpPdfWriter(writer, QStringLiteral("Lijst"), QPageSize::A4);
            writer.setResolution(dpi);
            QPainter painter(&writer);
            EXPECT_TRUE(paintListPages(painter, writer, lines, QStringLiteral("Getoond")));
        }
        pages << PdfPageCount(WriteTemp(QStringLiteral("lijst%1.pdf").arg(dpi), bytes));
    }
    EXPECT_GT(pages[0], 20);
    EXPECT_EQ(pages[1], pages[0]);
    EXPECT_EQ(pages[2], pages[0]);
    // The preview lays the list out from the paper alone, then draws a page at a time.
    const QPageLayout paper(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                            QMarginsF(kPageMarginMm, kPageMarginMm, kPageMarginMm, kPageMarginMm),
                            QPageLayout::Millimeter);
    const auto laidOut = ListPages::layOut(lines, QStringLiteral("Getoond"), ListPages::pageSizeOf(paper));
    ASSERT_TRUE(laidOut);
    EXPECT_EQ(laidOut->pageCount(), pages[0]);

    // Progress rises to the end; false from it stops the pages.
    QList<qsizetype> seen;
    qsizetype whole = 0;
    pdfBytes(QStringLiteral("Lijst"), QPageSize::A4, [&](QPainter& p, QPagedPaintDevice& d) {
        EXPECT_TRUE(paintListPages(p, d, lines, QString(), [&](qsizetype done, qsizetype total) {
            seen << done;
            whole = total;
            return true;
        }));
    });
    ASSERT_GT(seen.size(), 10);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(seen.last(), whole);
    int calls = 0;
    pdfBytes(QStringLiteral("Lijst"), QPageSize::A4, [&](QPainter& p, QPagedPaintDevice& d) {
        EXPECT_FALSE(paintListPages(p, d, lines, QString(), [&](qsizetype, qsizetype) {
            return ++calls < 3;
        }));
    });
    EXPECT_EQ(calls, 3);
}

// Long remarks and nine cards wrap in their columns between words: no word and no card's
// label is broken over two lines, and a word longer than its column is cut with a mark.
TEST(PrintedPages, ListWrapsBetweenWords) {
    REQUIRE_TOOL("pdftotext");
    const QString longWord = QStringLiteral("Ontvankelijkheidsbeoordelingscommissievergaderingsverslag").repeated(2);
    QStringList raw{
        QStringLiteral("01.jan.24 #(Wat brengt de komende maand voor mij op het gebied van werk, "
                       "zakelijkheid en tijdelijkheid in mijn nieuwe onderneming?) / 61 70 44 47 66 71 06 18 09"),
        QStringLiteral("02.jan.24 *(") + longWord + QStringLiteral(" en meer) / 44 47 61 70 66"),
        QStringLiteral("03.jan.24 (Tijdelijkheid) / 70 61 44"),
    };
    const ListLines lines(raw);
    const QString scope = listScope(true, true, true, QString(), lines.size());
    const QString file = WriteTemp("woorden.pdf", pdfBytes(QStringLiteral("Lijst"), QPageSize::A4,
                                                          [&](QPainter& p, QPagedPaintDevice& d) {
                                                              paintListPages(p, d, lines, scope);
                                                          }));
    QStringList known{QStringLiteral("ZirnaCards \u2013 bewaarde leggingen"), scope,
                      QStringLiteral("Datum Soort Kaarten Opmerking Pagina 1 van 1")};
    for (const QString& line : raw) {
        const JournalRow row = readJournalRow(line);
        known << row.date.toString(QStringLiteral("dd-MM-yyyy")) << kindName(row.kind)
              << cardsText(row.fields) << row.remark;
    }
    ExpectNoWordSplit(file, known);
    const QList<PdfWord> words = PdfWords(file);
    bool cut = false;
    for (qsizetype i = 0; i < words.size(); ++i) {
        // A card's number and its name stand on one line.
        if (words[i].text.endsWith(u')') && words[i].text.size() == 3) {
            ASSERT_LT(i + 1, words.size());
            EXPECT_NEAR(words[i + 1].rect.top(), words[i].rect.top(), 0.5) << words[i].text.toStdString();
        }
        cut = cut || words[i].text.endsWith(u'\u2026');
    }
    EXPECT_TRUE(cut) << "the over-long word is not marked as cut";
    const QString text = PdfText(file);
    EXPECT_TRUE(text.contains(QStringLiteral("Tijdelijkheid")));
    EXPECT_TRUE(text.contains(QStringLiteral("maand")));
}

// A pass over a long list reads today's date (for two-digit years) once, not once a line: the
// system clock's local date looks at the time zone file at every call, and a list of 100,000
// lines made its PDF, its spreadsheet and a search by date wait for that 100,000 times.
TEST(JournalRows, APassOverTheListAsksTheDateOnce) {
    class CountingClock : public Clock {
    public:
        int asked = 0;
        QDate today() override {
            ++asked;
            return {2026, 12, 17};
        }
    } clock;
    setClock(&clock);
    QStringList text;
    for (int i = 0; i < 3000; ++i) text << QStringLiteral("%1.feb.79 (vraag %2) / 01 05 72").arg(10 + i % 18).arg(i);
    const ListLines lines(text);
    const struct {
        const char* what;
        std::function<void()> pass;
    } passes[] = {
        {"the spreadsheet", [&] { journalCsv(lines); }},
        {"the printed list's layout",
         [&] { ListPages::layOut(lines, QStringLiteral("Getoond"), QSizeF(180, 270)); }},
        {"a search by date", [&] { EXPECT_EQ(matchingPlaces(parseQuery(u"feb.79"), lines).size(), 3000); }},
    };
    for (const auto& p : passes) {
        SCOPED_TRACE(p.what);
        clock.asked = 0;
        p.pass();
        EXPECT_GE(clock.asked, 1);
        EXPECT_LE(clock.asked, 3);
    }
    // And the year read with it: ".79" is 1979.
    EXPECT_EQ(readJournalRow(lines.at(0)).date, QDate(1979, 2, 10));
    setClock(nullptr);
}

}  // namespace
