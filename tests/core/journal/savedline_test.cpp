// The saved-line grammar: dates, fields, remarks, and how the readers tell kinds and numbers.

#include <random>

#include "core/deck/deck.h"
#include "core/journal/savedline.h"
#include "support/testsupport.h"

namespace {

// Whether a list narrowed to the kinds in the bits of wanted (1 three, 2 five, 4 nine) shows a
// line of this kind.
bool Shows(LineKind kind, int wanted) {
    return (kind == LineKind::Three && (wanted & 1)) || (kind == LineKind::Five && (wanted & 2)) ||
           (kind == LineKind::Nine && (wanted & 4));
}

TEST(SavedLine, DateIsNineCharactersInEveryLocale) {
    EXPECT_EQ(saveDate(QDate(2024, 1, 9), QLocale(QLocale::Dutch)), "09.jan.24");
    EXPECT_EQ(saveDate(QDate(2024, 2, 14), QLocale(QLocale::Dutch)), "14.feb.24");
    EXPECT_EQ(saveDate(QDate(2024, 5, 1), QLocale(QLocale::Dutch)), "01.mei.24");  // no dot
    EXPECT_EQ(saveDate(QDate(2000, 3, 31), QLocale(QLocale::Dutch)), "31.mrt.00");
    EXPECT_EQ(saveDate(QDate(2024, 9, 9), QLocale(QLocale::German)), "09.Sep.24");
    EXPECT_EQ(saveDate(QDate(2024, 3, 9), QLocale(QLocale::German)), QString::fromUtf8("09.Mär.24"));
    // Names without three letters of their own (digits, the same for every month) fall back.
    EXPECT_EQ(saveDate(QDate(2024, 10, 9), QLocale(QLocale::Chinese)), "09.Oct.24");
    EXPECT_EQ(saveDate(QDate(2024, 10, 9), QLocale(QLocale::Vietnamese)), "09.Oct.24");
    for (const QLocale& loc : QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript,
                                                       QLocale::AnyCountry)) {
        QSet<QString> months;
        for (int m = 1; m <= 12; ++m) {
            const QString d = saveDate(QDate(2024, m, 9), loc);
            ASSERT_EQ(d.size(), 9) << loc.name().toStdString() << " " << d.toStdString();
            ASSERT_FALSE(hasForbiddenChars(d) || d.contains('(') || d.contains(' '))
                << loc.name().toStdString();
            months.insert(d);
        }
        ASSERT_EQ(months.size(), 12) << loc.name().toStdString();
    }
}

TEST(SavedLine, FieldsAndRemarks) {
    const struct {
        QString in, field;
    } fields[] = {{"5", "05"}, {"0", "00"}, {"", "00"}, {"00", "00"}, {"72", "72"}, {"x", "0x"}};
    for (const auto& f : fields) EXPECT_EQ(twoDigitField(f.in), f.field) << f.in.toStdString();

    EXPECT_EQ(storedRemark(""), "(...)");
    EXPECT_EQ(storedRemark("   "), "(   )");
    EXPECT_EQ(storedRemark("mijn vraag"), "(mijn vraag)");

    for (const char* bad : {"a*b", "#", "x/y", "*#/"}) EXPECT_TRUE(hasForbiddenChars(QString(bad)));
    for (const char* ok : {"", "a (b) c", "90% zeker", "\\"}) EXPECT_FALSE(hasForbiddenChars(QString(ok)));

    // Cut to 90 before the check: a "/" among characters 91..95 is dropped.
    const QString long95 = QString(90, 'a') + "b/cde";
    EXPECT_EQ(cutRemark(long95), QString(90, 'a'));
    EXPECT_FALSE(hasForbiddenChars(cutRemark(long95)));
    // A character outside the basic plane is never split.
    const QString astral = QString(89, 'a') + QString::fromUtf16(u"\U0001F600");
    EXPECT_EQ(cutRemark(astral + "z"), QString(89, 'a'));
    EXPECT_EQ(cutRemark(QString(89, 'a') + "b" + QString::fromUtf16(u"\U0001F600")),
              QString(89, 'a') + "b");
    // A line break would split the saved line in two.
    EXPECT_EQ(cutRemark("een\r\ntwee\ndrie\rvier"), "een twee drie vier");

    // The remark offered for five cards with long labels is 95 characters; kept, it ends in
    // "Werkzaam".
    const QString offered = QStringList{CardNames[6], CardNames[18], CardNames[19], CardNames[23],
                                        CardNames[9]}.join(", ");
    EXPECT_EQ(offered.size(), 95);
    EXPECT_EQ(cutRemark(offered).size(), 90);
    EXPECT_TRUE(cutRemark(offered).endsWith("Werkzaam"));
}

TEST(SavedLine, BuildLines) {
    EXPECT_EQ(buildSavedLine("14.feb.24", LineKind::Three, "(01) Begin, 05) Huis, 72) Optimisme)",
                             {"01", "05", "72"}),
              "14.feb.24 (01) Begin, 05) Huis, 72) Optimisme) / 01 05 72");
    EXPECT_EQ(buildSavedLine("14.feb.24", LineKind::Five, "(mijn vraag)",
                             {"05", "12", "40", "17", "52"}),
              "14.feb.24 *(mijn vraag) / 05 12 40 17 52");
    EXPECT_EQ(buildSavedLine("14.feb.24", LineKind::Nine, "(9-Kaart)",
                             {"00", "04", "00", "01", "02", "03", "00", "05", "00"}),
              "14.feb.24 #(9-Kaart) / 00 04 00 01 02 03 00 05 00");
}

TEST(SavedLine, KindsForFilteringAndLayingOut) {
    const struct {
        const char* line;
        LineKind filter, layout;
        QStringList fields;
    } cases[] = {
        {"14.feb.24 (a) / 01 05 72", LineKind::Three, LineKind::Three, {"01", "05", "72"}},
        {"14.feb.24 *(mijn vraag) / 05 12 40 17 52", LineKind::Five, LineKind::Five,
         {"05", "12", "40", "17", "52"}},
        {"14.feb.24 #(9-Kaart) / 00 04 00 01 02 03 00 05 00", LineKind::Nine, LineKind::Nine,
         {"00", "04", "00", "01", "02", "03", "00", "05", "00"}},
        // " *(" is tested before " (": a five-card remark may hold " (".
        {"14.feb.24 *(vraag (2)) / 05 12 40 17 52", LineKind::Five, LineKind::Five,
         {"05", "12", "40", "17", "52"}},
        {"14.feb.24 #(x *(y) / 01 02 03 04 05 06 07 08 09", LineKind::Five, LineKind::Nine,
         {"01", "02", "03", "04", "05", "06", "07", "08", "09"}},
        // Written by hand: laid out by the tail length alone.
        {"abc / 01 02 03", LineKind::None, LineKind::Three, {"01", "02", "03"}},
        {"abc", LineKind::None, LineKind::None, {}},
        {"abcdefghi", LineKind::None, LineKind::None, {}},        // no "/", though 9 long
        {"abcdefghijklmno", LineKind::None, LineKind::None, {}},  // likewise 15
        {"/ 01 02 03", LineKind::None, LineKind::None, {}},       // tail would start outside
        {"x/ 01 02 03", LineKind::None, LineKind::Three, {"01", "02", "03"}},
        {"14.feb.24 (a) / 01 05 72 ", LineKind::Three, LineKind::None, {}},
        {"14.feb.24 (a/b) / 01 05 72", LineKind::Three, LineKind::None, {}},
        {"", LineKind::None, LineKind::None, {}},
        {"a (b) / x1 02 03", LineKind::Three, LineKind::Three, {"x1", "02", "03"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(filterKind(QString(c.line)), c.filter);
        const SavedTail t = readTail(QString(c.line));
        EXPECT_EQ(t.kind, c.layout);
        EXPECT_EQ(t.fields, c.fields);
    }
}

// The one-pass sorting of a whole list agrees with the line-by-line test, also for lines of
// any shape and every kind of line break.
TEST(SavedLine, KindsOfAWholeList) {
    std::mt19937 gen(7);
    const char16_t pieces[] = {u' ', u'(', u'*', u'#', u'a', u'/', u')', u'\r', u'\n', u'\u00e9', u'\u20ac'};
    for (int round = 0; round < 300; ++round) {
        QString text;
        const int n = int(gen() % 400);
        for (int i = 0; i < n; ++i) text += QChar(pieces[gen() % std::size(pieces)]);
        if (round % 3 == 0) text = QStringLiteral("14.feb.24 *(a (b)) / 05 12 40 17 52\r\n") + text;
        const ListLines lines = ListLines::split(text);
        const QList<LineKind> kinds = filterKinds(lines);
        const QList<qsizetype> slashes = firstSlashes(lines);
        ASSERT_EQ(kinds.size(), lines.size());
        ASSERT_EQ(slashes.size(), lines.size());
        for (qsizetype i = 0; i < lines.size(); ++i) {
            ASSERT_EQ(kinds[i], filterKind(lines.at(i))) << lines.line(i).toStdString();
            ASSERT_EQ(slashes[i], lines.at(i).indexOf(u'/')) << lines.line(i).toStdString();
            const LineShape shape = lineShapeAt(lines, i);
            ASSERT_EQ(shape.kind, kinds[i]);
            ASSERT_EQ(shape.slash, slashes[i]);
        }
        // Lines of every length up to a few blocks of 64 characters, marks across the blocks'
        // edges, read on their own and within a text.
        QString line;
        const int length = int(gen() % 200);
        for (int i = 0; i < length; ++i) line += QChar(pieces[gen() % 7]);
        const ListLines one = ListLines::split(line + QStringLiteral("\r\nx"));
        for (const LineShape shape : {lineShape(line), lineShapeAt(one, 0)}) {
            ASSERT_EQ(shape.kind, filterKind(line)) << line.toStdString();
            ASSERT_EQ(shape.slash, line.indexOf(u'/')) << line.toStdString();
        }
        // Some lines of the text, with the others left between them.
        QList<qsizetype> every3rd;
        for (qsizetype i = 1; i < lines.size(); i += 3) every3rd << i;
        const ListLines part = lines.only(every3rd);
        const QList<qsizetype> partSlashes = firstSlashes(part);
        for (qsizetype i = 0; i < part.size(); ++i) ASSERT_EQ(partSlashes[i], part.at(i).indexOf(u'/'));
        // The same lines as a file read back, in each encoding and narrowed to each choice
        // of kinds: picked from the file's bytes where they allow it, decoded otherwise.
        for (ListEncoding enc : {ListEncoding::Utf8, ListEncoding::Utf8Bom, ListEncoding::Ansi,
                                 ListEncoding::Utf16LE}) {
            const EncodedList file = encodeListLines(lines.toStringList(), enc);
            // (Windows-1252 bytes that are ASCII read back as UTF-8.)
            const ListEncoding readAs = decodeListBytes(file.bytes).encoding;
            for (int wanted = 0; wanted < 8; ++wanted) {
                const ListPart part = decodeListPart(file.bytes, wanted & 1, wanted & 2, wanted & 4);
                QStringList expected;
                for (qsizetype i = 0; i < lines.size(); ++i) {
                    if (Shows(filterKind(lines.at(i)), wanted)) expected << lines.line(i);
                }
                ASSERT_EQ(part.shown.toStringList(), expected) << int(enc) << " " << wanted;
                ASSERT_EQ(part.list.encoding, readAs);
                ASSERT_TRUE(part.list.clean);
                ASSERT_TRUE(part.list.lines.isEmpty());
            }
        }
        // lines out of text order (an edited list) are sorted one by one.
        if (lines.size() > 1) {
            ListLines edited = lines;
            edited.replace(0, u"x *(y");
            EXPECT_EQ(filterKinds(edited).first(), LineKind::Five);
            // The last line changed: in order, with the old text left between.
            ListLines last = lines;
            last.replace(last.size() - 1, u"z #(");
            const QList<LineKind> k = filterKinds(last);
            for (qsizetype i = 0; i < last.size(); ++i) ASSERT_EQ(k[i], filterKind(last.at(i)));
            edited.replace(0, u"a/b");
            EXPECT_EQ(firstSlashes(edited).first(), 1);
            const QList<qsizetype> s = firstSlashes(last);
            for (qsizetype i = 0; i < last.size(); ++i) ASSERT_EQ(s[i], last.at(i).indexOf(u'/'));
        }
    }
}

// Narrowing a list file by kind gives what decoding it whole and sorting it line by line give,
// for files of every shape: the bytes path must not change a line, the encoding or the verdict
// on a broken file.
TEST(SavedLine, NarrowedListOfAnyFile) {
    const QByteArray three("14.feb.24 (a) / 01 05 72");
    const QByteArray five("14.feb.24 *(b\xC3\xAB) / 05 12 40 17 52");
    const QByteArray nine("14.feb.24 #(c) / 00 04 00 01 02 03 00 05 00");
    const QByteArray lines = three + "\r\n" + five + "\r\n" + nine + "\r\n" + "hand written\r\n";
    const struct {
        const char* what;
        QByteArray bytes;
    } files[] = {
        {"UTF-8", lines},
        {"UTF-8 behind its mark", "\xEF\xBB\xBF" + lines},
        {"Windows-1252 (not valid UTF-8)", lines + "caf\xE9 (x)\r\n"},
        {"Windows-1252 behind a UTF-8 mark", "\xEF\xBB\xBF" + lines + "caf\xE9 (x)\r\n"},
        {"UTF-8 and Windows-1252 lines", lines + "caf\xC3\xA9 (x)\r\ncaf\xE9 (y)\r\n"},
        {"UTF-16 LE", QByteArray("\xFF\xFE(\0 \0(\0\r\0\n\0", 12)},
        {"UTF-16 of an odd length", QByteArray("\xFF\xFE \0(\0\r", 7)},
        {"no break after the last line", lines + five},
        {"a lone LF", three + "\n" + five + "\r\n"},
        {"a lone CR", three + "\r" + five + "\r\n"},
        {"a CR inside, an LF alone", three + "\r" + five + "\n"},
        {"CR CR LF", three + "\r\r\n" + nine + "\r\n"},
        {"LF first", "\n" + lines},
        {"empty lines", "\r\n\r\n" + lines + "\r\n"},
        {"a second mark inside", lines + "\xEF\xBB\xBF" + five + "\r\n"},
        {"NUL bytes", QByteArray(" (\0\r\n *(\0\r\n", 11)},
        {"empty", ""},
        {"only a mark", "\xEF\xBB\xBF"},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.what);
        const ListText whole = decodeListBytes(f.bytes);
        const QList<LineKind> kinds = filterKinds(whole.lines);
        for (int wanted = 0; wanted < 8; ++wanted) {
            QStringList expected;
            for (qsizetype i = 0; i < kinds.size(); ++i) {
                if (Shows(kinds[i], wanted)) expected << whole.lines.line(i);
            }
            const ListPart part = decodeListPart(f.bytes, wanted & 1, wanted & 2, wanted & 4);
            EXPECT_EQ(part.shown.toStringList(), expected) << wanted;
            EXPECT_EQ(part.list.encoding, whole.encoding);
            EXPECT_EQ(part.list.clean, whole.clean);
            EXPECT_EQ(part.list.fault, whole.fault);
        }
    }
}

TEST(SavedLine, NumberFields) {
    const struct {
        const char* field;
        std::optional<int> n;
    } cases[] = {{"05", 5}, {"00", 0}, {"72", 72}, {"99", 99}, {" 7", 7}, {"x1", {}},
                 {"1x", {}}, {"-1", {}}, {"+5", {}}, {"  ", {}}, {"5 ", {}}};
    for (const auto& c : cases) EXPECT_EQ(fieldNumber(QString(c.field)), c.n) << c.field;
    EXPECT_EQ(notANumberMessage(u"x1"), "'x1' is geen geldig getal.");
}

TEST(SavedLine, RemarkSplit) {
    const struct {
        const char* line;
        bool ok;
        const char *head, *remark, *tail;
    } cases[] = {
        {"14.feb.24 (mijn vraag) / 01 05 72", true, "14.feb.24 (", "mijn vraag", ") / 01 05 72"},
        {"14.feb.24 (...) / 01 05 72", true, "14.feb.24 (", "...", ") / 01 05 72"},
        {"14.feb.24 () / 01 05 72", true, "14.feb.24 (", "", ") / 01 05 72"},
        {"14.feb.24 *(a (b) c) / 05 12 40 17 52", true, "14.feb.24 *(", "a (b) c",
         ") / 05 12 40 17 52"},
        {"14.feb.24 #(9-Kaart) / 00 04 00 01 02 03 00 05 00", true, "14.feb.24 #(", "9-Kaart",
         ") / 00 04 00 01 02 03 00 05 00"},
        // Written by hand: nothing at the widths the marks give; left alone.
        {"Mijn notities", false, "", "", ""},
        {"x (y)", false, "", "", ""},
        {"14.sept.24 (vraag) / 01 05 72", false, "", "", ""},
        {"14.feb.24 (vraag) / 1 5 72", false, "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const RemarkSplit s = splitRemark(QString(c.line));
        EXPECT_EQ(s.ok, c.ok);
        if (!c.ok) continue;
        EXPECT_EQ(s.head, c.head);
        EXPECT_EQ(s.remark, c.remark);
        EXPECT_EQ(s.tail, c.tail);
        EXPECT_EQ(s.head + s.remark + s.tail, c.line);
    }
}

}  // namespace
