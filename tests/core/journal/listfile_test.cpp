// The list file codec: which bytes become which lines, and what goes back to disk.

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>

#include <iterator>
#include <random>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "core/journal/listfile.h"
#include "support/testsupport.h"

namespace {

QByteArray B(const char* s, qsizetype n) { return QByteArray(s, n); }
QByteArray Utf16LE(const QString& s) {
    return QByteArray(reinterpret_cast<const char*>(s.utf16()), s.size() * 2);
}
QByteArray Utf16BE(const QString& s) {
    QByteArray b = Utf16LE(s);
    for (qsizetype i = 0; i + 1 < b.size(); i += 2) std::swap(b[i], b[i + 1]);
    return b;
}
const QByteArray kBom8("\xEF\xBB\xBF", 3);
const QByteArray kLE("\xFF\xFE", 2);
const QByteArray kBE("\xFE\xFF", 2);

const char* Name(ListEncoding e) {
    switch (e) {
        case ListEncoding::Utf8: return "Utf8";
        case ListEncoding::Utf8Bom: return "Utf8Bom";
        case ListEncoding::Utf16LE: return "Utf16LE";
        case ListEncoding::Utf16BE: return "Utf16BE";
        case ListEncoding::Ansi: return "Ansi";
    }
    return "?";
}

// Bytes in, lines and encoding out, and the bytes the same lines are written back as.
TEST(ListCodec, ReadAndWriteBack) {
    const QString e_trema = QString(QChar(0x00EB));
    const struct {
        const char* what;
        QByteArray bytes;
        QStringList lines;
        ListEncoding encoding;
        QByteArray written;
    } cases[] = {
        {"empty file", "", {}, ListEncoding::Utf8, ""},
        {"CR LF", "a\r\nb\r\n", {"a", "b"}, ListEncoding::Utf8, "a\r\nb\r\n"},
        {"mixed breaks, no final break", "a\nb\rc\r\nd", {"a", "b", "c", "d"}, ListEncoding::Utf8,
         "a\r\nb\r\nc\r\nd\r\n"},
        {"empty line inside", "a\r\n\r\nb\r\n", {"a", "", "b"}, ListEncoding::Utf8,
         "a\r\n\r\nb\r\n"},
        {"only a break", "\r\n", {""}, ListEncoding::Utf8, "\r\n"},
        {"CR then CR LF", "a\r\r\n", {"a", ""}, ListEncoding::Utf8, "a\r\n\r\n"},
        {"LF CR is two breaks", "a\n\rb", {"a", "", "b"}, ListEncoding::Utf8, "a\r\n\r\nb\r\n"},
        {"valid UTF-8 without mark", "caf\xC3\xAB\r\n", {"caf" + e_trema}, ListEncoding::Utf8,
         "caf\xC3\xAB\r\n"},
        {"Windows-1252 without mark", "caf\xEB\r\n\x80\x81\x8D\x8F\x90\x9D\x9F", {"caf" + e_trema,
         QString::fromUtf16(u"\u20AC\u0081\u008D\u008F\u0090\u009D\u0178")}, ListEncoding::Ansi,
         "caf\xEB\r\n\x80\x81\x8D\x8F\x90\x9D\x9F\r\n"},
        {"UTF-8 mark", kBom8 + "caf\xC3\xAB\r\nx", {"caf" + e_trema, "x"}, ListEncoding::Utf8Bom,
         kBom8 + "caf\xC3\xAB\r\nx\r\n"},
        {"only a UTF-8 mark", kBom8, {}, ListEncoding::Utf8Bom, kBom8},
        {"second UTF-8 mark is text", kBom8 + kBom8 + "a", {QString(QChar(0xFEFF)) + "a"},
         ListEncoding::Utf8Bom, kBom8 + kBom8 + "a\r\n"},
        {"UTF-16 LE", kLE + Utf16LE("a\r\n" + e_trema + "\nb"), {"a", e_trema, "b"},
         ListEncoding::Utf16LE, kLE + Utf16LE("a\r\n" + e_trema + "\r\nb\r\n")},
        {"UTF-16 BE", kBE + Utf16BE("a\r\n" + e_trema), {"a", e_trema}, ListEncoding::Utf16BE,
         kBE + Utf16BE("a\r\n" + e_trema + "\r\n")},
        {"UTF-32 LE mark reads as UTF-16 LE", B("\xFF\xFE\0\0", 4), {QString(QChar(0))},
         ListEncoding::Utf16LE, kLE + B("\0\0\r\0\n\0", 6)},
        {"lone surrogate in UTF-16", kLE + B("\x00\xD8x\0", 4),
         {QString(QChar(0xD800)) + "x"}, ListEncoding::Utf16LE, kLE + B("\x00\xD8x\0\r\0\n\0", 8)},
        {"broken UTF-8 without mark is Windows-1252", "\xC3(\r\n", {QString(QChar(0xC3)) + "("},
         ListEncoding::Ansi, "\xC3(\r\n"},
        {"overlong UTF-8 is Windows-1252", "\xC0\xAF", {QString::fromUtf16(u"\u00C0\u00AF")},
         ListEncoding::Ansi, "\xC0\xAF\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ListText t = decodeListBytes(c.bytes);
        EXPECT_EQ(t.lines.toStringList(), c.lines);
        EXPECT_STREQ(Name(t.encoding), Name(c.encoding));
        EXPECT_TRUE(t.clean);
        const EncodedList out = encodeListLines(t.lines, t.encoding);
        EXPECT_EQ(out.bytes.toHex(' '), c.written.toHex(' '));
        EXPECT_STREQ(Name(out.encoding), Name(c.encoding));
    }
}

// Bytes that cannot be decoded without loss are flagged, so they are never written back.
TEST(ListCodec, LossyDecodesAreFlagged) {
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"odd UTF-16 LE", kLE + "a\0b"},
        {"odd UTF-16 BE", kBE + B("\0a\0", 3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ListText t = decodeListBytes(c.bytes);
        EXPECT_FALSE(t.clean);
        EXPECT_FALSE(t.fault.isEmpty());
    }
}

TEST(ListCodec, Windows1252TakesEveryByteAndAgreesWithTheSystemCodec) {
    QByteArray all;
    for (int b = 0; b < 256; ++b) all.append(char(b));
    const QString text = decodeWindows1252(all);
    QByteArray back;
    ASSERT_TRUE(encodeWindows1252(text, &back));
    EXPECT_EQ(back, all);
    for (int b : {0x81, 0x8D, 0x8F, 0x90, 0x9D}) EXPECT_EQ(text[b].unicode(), b);

    QStringDecoder icu("windows-1252", QStringConverter::Flag::Stateless);
    if (!icu.isValid()) GTEST_SKIP() << "no system Windows-1252 codec to compare with";
    EXPECT_EQ(icu.decode(all), text);
    // Every character of the basic plane: encodable here exactly when the system codec can.
    for (char32_t u = 0; u < 0x10000; ++u) {
        if (u >= 0xD800 && u < 0xE000) continue;
        const QString one(QChar(static_cast<char16_t>(u)));
        QStringEncoder sys("windows-1252", QStringConverter::Flag::Stateless);
        const QByteArray sysBytes = sys.encode(one);
        QByteArray mine;
        const bool ok = encodeWindows1252(one, &mine);
        ASSERT_EQ(ok, !sys.hasError()) << "U+" << std::hex << unsigned(u);
        if (ok) {
            ASSERT_EQ(mine, sysBytes) << "U+" << std::hex << unsigned(u);
        }
    }
}

// Long runs are decoded many bytes at a time: every byte, at every place of such a run and in
// the short tail behind it, comes out as the same character as on its own.
TEST(ListCodec, Windows1252GivesEachByteItsCharacterWhereverItStands) {
    for (int b = 0; b < 256; ++b) {
        const QChar alone = decodeWindows1252(QByteArray(1, char(b))).at(0);
        for (int at = 0; at < 40; ++at) {
            QByteArray bytes(40, 'x');
            bytes[at] = char(b);
            const QString text = decodeWindows1252(bytes);
            ASSERT_EQ(text.size(), 40);
            QString expected(40, QLatin1Char('x'));
            expected[at] = alone;
            ASSERT_EQ(text, expected) << "byte 0x" << std::hex << b << " at " << std::dec << at;
        }
    }
}

// Each line is written so that it reads back as it was: in a list of Windows-1252 lines, a line
// the code page cannot hold, or whose code page bytes are valid UTF-8, goes in UTF-8; the list
// keeps its form. A list without mark that is UTF-8 stays UTF-8 without mark.
TEST(ListCodec, LinesOutsideTheCodePageAreWrittenInUtf8) {
    const QStringList lines = {QString::fromUtf16(u"caf\u00EB \u20AC"),
                               QString::fromUtf16(u"\u0151 \U0001F600"),
                               QString::fromUtf16(u"\u00C3\u00A9")};
    const EncodedList ansi = encodeListLines(lines, ListEncoding::Ansi);
    EXPECT_STREQ(Name(ansi.encoding), Name(ListEncoding::Ansi));
    EXPECT_EQ(ansi.bytes.toHex(' '), (QByteArray("caf\xEB \x80\r\n") + lines[1].toUtf8() + "\r\n" +
                                      lines[2].toUtf8() + "\r\n").toHex(' '));
    EXPECT_EQ(decodeListBytes(ansi.bytes).lines.toStringList(), lines);

    const EncodedList utf8 = encodeListLines(lines, ListEncoding::Utf8);
    EXPECT_STREQ(Name(utf8.encoding), Name(ListEncoding::Utf8));
    EXPECT_EQ(utf8.bytes, lines.join("\r\n").toUtf8() + "\r\n");
    EXPECT_EQ(decodeListBytes(utf8.bytes).lines.toStringList(), lines);
}

// A journal on a shared folder gets lines from tools set to UTF-8 and to Windows-1252: each line
// is read in its own encoding, and every change writes the lines it does not touch as the
// bytes they were read from, whatever breaks they had.
TEST(ListCodec, MixedEncodingsKeepEveryUntouchedLine) {
    const QByteArray utf8Line = "14.feb.24 (caf\xC3\xA9) / 01 05 72";   // café in UTF-8
    const QByteArray ansiLine = "15.feb.24 *(caf\xE9) / 05 12 40 17 52";  // café in Windows-1252
    const QByteArray asciiLine = "16.feb.24 (x) / 01 02 03";
    const QString cafe = QString::fromUtf16(u"caf\u00E9");
    const QString lodz = QString::fromUtf16(u"17.feb.24 (\u0141\u00F3d\u017A) / 01 02 03");
    for (const QByteArray& mark : {QByteArray(), kBom8}) {
        for (const char* brk : {"\r\n", "\n"}) {
            SCOPED_TRACE(std::string(mark.isEmpty() ? "no mark" : "UTF-8 mark") + ", break " +
                         (brk[0] == '\r' ? "CR LF" : "LF"));
            const QByteArray file = mark + utf8Line + brk + ansiLine + brk + asciiLine + brk;
            const ListText t = decodeListBytes(file);
            ASSERT_TRUE(t.clean);
            ASSERT_EQ(t.lines.size(), 3);
            EXPECT_TRUE(t.lines.at(0).contains(cafe));
            EXPECT_TRUE(t.lines.at(1).contains(cafe));
            EXPECT_STREQ(Name(t.encoding), Name(mark.isEmpty() ? ListEncoding::Ansi : ListEncoding::Utf8Bom));
            auto body = [&](const QList<QByteArray>& lines) {
                QByteArray b = mark;
                for (const QByteArray& l : lines) b += l + "\r\n";
                return b;
            };
            EXPECT_EQ(reencoded(t).bytes.toHex(' '), body({utf8Line, ansiLine, asciiLine}).toHex(' '));
            EXPECT_EQ(removeLines(t, {1}).bytes.toHex(' '), body({utf8Line, asciiLine}).toHex(' '));
            EXPECT_EQ(removeLines(t, {0}).bytes.toHex(' '), body({ansiLine, asciiLine}).toHex(' '));
            // A new line the code page cannot hold goes in UTF-8; the others stay as they were.
            const ChangedList saved = appendLine(t, lodz);
            EXPECT_EQ(saved.bytes.toHex(' '),
                      body({utf8Line, ansiLine, asciiLine, lodz.toUtf8()}).toHex(' '));
            EXPECT_STREQ(Name(saved.list.encoding), Name(t.encoding));
            // An edited line is written as a new one: Windows-1252 where it fits and the file
            // has no mark.
            const QString edited = QString::fromUtf16(u"15.feb.24 *(th\u00E9) / 05 12 40 17 52");
            const QByteArray editedBytes =
                mark.isEmpty() ? QByteArray("15.feb.24 *(th\xE9) / 05 12 40 17 52") : edited.toUtf8();
            EXPECT_EQ(replaceLine(t, 1, edited).bytes.toHex(' '),
                      body({utf8Line, editedBytes, asciiLine}).toHex(' '));
            for (const ChangedList& c : {saved, replaceLine(t, 0, edited), removeLines(t, {2})}) {
                EXPECT_EQ(decodeListBytes(c.bytes).lines.toStringList(), c.list.lines.toStringList());
            }
        }
    }
}

// Any bytes without a break in them come back as they were, with only CR LF added: for every
// way of reading a file, random content is never changed.
TEST(ListCodec, RandomContentComesBackUnchanged) {
    std::mt19937 gen(4711);
    std::uniform_int_distribution<int> byte(0, 255), len(0, 40);
    for (int round = 0; round < 3000; ++round) {
        QByteArray body;
        const int n = len(gen);
        for (int i = 0; i < n; ++i) {
            char c = char(byte(gen));
            if (c == '\r' || c == '\n') c = 'x';
            body.append(c);
        }
        // No mark: UTF-8 or Windows-1252, never lossy.
        if (!body.startsWith(kBom8) && !body.startsWith(kLE) && !body.startsWith(kBE)) {
            const ListText t = decodeListBytes(body);
            ASSERT_TRUE(t.clean);
            const QByteArray expect = body.isEmpty() ? QByteArray() : body + "\r\n";
            ASSERT_EQ(encodeListLines(t.lines, t.encoding).bytes.toHex(), expect.toHex());
        }
        // UTF-16 LE: whole words without CR or LF.
        QByteArray words = body.left(body.size() & ~1);
        for (qsizetype i = 0; i + 1 < words.size(); i += 2) {
            if (words[i + 1] == 0 && (words[i] == '\r' || words[i] == '\n')) words[i] = 'x';
        }
        const ListText u = decodeListBytes(kLE + words);
        ASSERT_TRUE(u.clean);
        const QByteArray expect = words.isEmpty() ? kLE : kLE + words + B("\r\0\n\0", 4);
        ASSERT_EQ(encodeListLines(u.lines, u.encoding).bytes.toHex(), expect.toHex());
    }
}

// Adding, removing and replacing lines works on a journal's own bytes; for a file of one
// encoding the result is exactly what encoding the changed lines whole gives.
TEST(ListCodec, ChangesGiveTheBytesOfAWholeEncode) {
    const QString e = QString(QChar(0x00EB));
    const QByteArray files[] = {
        "",
        "a\r\nb\r\n\r\nc\r\n",
        "a\nb\rc",                                 // other breaks: no shortcut
        "a\r\nb\nc\r\nd\r\n\r\ne\rf\r\ng",            // runs of CR LF among other breaks
        "caf\xEB\r\n\x80\x9D\r\n",                 // Windows-1252
        kBom8,
        kBom8 + ("x\r\ncaf" + e + "\r\n").toUtf8(),
        kLE + Utf16LE("a\r\n" + e + "\r\n\r\n"),
        kBE + Utf16BE("a\r\n" + e + "\r\nz\r\n"),
    };
    const QString added[] = {"14.feb.24 (r) / 01 05 72", "caf" + e + " \u20AC",
                             QString::fromUtf16(u"\u0151 \U0001F600"), ""};
    std::mt19937 gen(99);
    for (const QByteArray& bytes : files) {
        SCOPED_TRACE(bytes.toHex(' ').toStdString());
        const ListText base = decodeListBytes(bytes);
        auto expect = [&](const QStringList& lines) { return encodeListLines(lines, base.encoding); };
        auto check = [&](const ChangedList& got, const QStringList& lines) {
            const EncodedList want = expect(lines);
            EXPECT_EQ(got.bytes.toHex(' ').toStdString(), want.bytes.toHex(' ').toStdString());
            EXPECT_EQ(got.list.lines.toStringList(), lines);
            EXPECT_STREQ(Name(got.list.encoding), Name(want.encoding));
            const ListText reread = decodeListBytes(got.bytes);
            EXPECT_EQ(reread.lines.toStringList(), lines);
            EXPECT_TRUE(got.list.canonical);
            EXPECT_EQ(got.list.raw, got.bytes);
        };
        const QStringList lines = base.lines.toStringList();
        check(reencoded(base), lines);
        for (const QString& line : added) check(appendLine(base, line), lines + QStringList{line});
        for (int round = 0; round < 20 && !lines.isEmpty(); ++round) {
            QList<qsizetype> places;
            QStringList kept;
            for (qsizetype i = 0; i < lines.size(); ++i) {
                if (gen() % 2) places << i; else kept << lines[i];
            }
            check(removeLines(base, places), kept);
            const qsizetype at = gen() % lines.size();
            QStringList replaced = lines;
            replaced[at] = added[round % 4];
            check(replaceLine(base, at, added[round % 4]), replaced);
        }
        // Changes one after the other, as a user makes them in one run.
        ChangedList step = appendLine(base, added[0]);
        step = appendLine(step.list, added[1]);
        step = removeLines(step.list, {0});
        step = appendLine(step.list, added[3]);
        QStringList chain = lines + QStringList{added[0], added[1]};
        chain.removeFirst();
        chain << added[3];
        check(step, chain);
    }
}

// The fast splits agree with the plain rule for every mix of breaks, wherever they fall: in the
// decoded text, and in the bytes of UTF-8 (one to four bytes a character, with or without a
// mark) and of Windows-1252.
TEST(ListCodec, SplitAgreesWithThePlainRule) {
    auto plain = [](const QString& t, bool* crlfOnly) {
        QStringList lines;
        QString cur;
        *crlfOnly = true;
        bool open = false;
        for (qsizetype i = 0; i < t.size(); ++i) {
            if (t[i] == '\r' || t[i] == '\n') {
                lines << cur;
                cur.clear();
                open = false;
                if (t[i] == '\r' && i + 1 < t.size() && t[i + 1] == '\n') ++i;
                else *crlfOnly = false;
            } else {
                cur += t[i];
                open = true;
            }
        }
        if (open) {
            lines << cur;
            *crlfOnly = false;
        }
        return lines;
    };
    auto shown = [](const QString& t) {
        return QString(t).replace("\r", "<CR>").replace("\n", "<LF>").toStdString();
    };
    std::mt19937 gen(1234);
    // Characters of one to four UTF-8 bytes; the breaks come last.
    const QString pieces[] = {"a", QString::fromUtf8("\xC3\xA9"), QString::fromUtf8("\xE2\x82\xAC"),
                              QString::fromUtf8("\xF0\x9F\x98\x80"), "\r", "\n"};
    for (int round = 0; round < 5000; ++round) {
        QString text;
        const int n = int(gen() % 80);
        const bool mostlyCrlf = round % 2 == 0;
        const bool wide = round % 3 != 0;
        for (int i = 0; i < n; ++i) {
            if (mostlyCrlf && gen() % 6 == 0) text += "\r\n";
            else text += pieces[gen() % ((wide ? 4 : 1) + (mostlyCrlf ? 0 : 2))];
        }
        if (mostlyCrlf && round % 4 == 0 && !text.isEmpty()) {
            // A lone CR, never in the middle of a surrogate pair.
            const qsizetype at = gen() % text.size();
            if (!text[at].isLowSurrogate() && !text[at].isHighSurrogate()) text[at] = '\r';
        }
        bool want = false, got = false;
        const QStringList expect = plain(text, &want);
        const ListLines lines = ListLines::split(text, &got);
        ASSERT_EQ(lines.toStringList(), expect) << shown(text);
        ASSERT_EQ(got, want) << shown(text);

        for (const QByteArray& mark : {QByteArray(), QByteArray("\xEF\xBB\xBF")}) {
            const ListText t = decodeListBytes(mark + text.toUtf8());
            ASSERT_TRUE(t.clean);
            ASSERT_EQ(t.lines.toStringList(), expect) << shown(text) << " mark " << mark.size();
            ASSERT_EQ(t.canonical, want) << shown(text) << " mark " << mark.size();
        }

        // Windows-1252: the characters become high bytes, and 0xFF is never UTF-8. A line that
        // happens to be valid UTF-8 (C3 80) is read as UTF-8.
        QByteArray ansi("\xFF");
        for (const QChar c : text) {
            if (c == '\r' || c == '\n' || c == 'a') ansi += char(c.unicode());
            else if (!c.isLowSurrogate()) ansi += "\x80\xE9\xC3"[gen() % 3];
        }
        const QString ansiText = decodeWindows1252(ansi);
        QStringList ansiExpect = plain(ansiText, &want);
        for (QString& line : ansiExpect) {
            QByteArray bytes;
            ASSERT_TRUE(encodeWindows1252(line, &bytes));
            QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
            const QString asUtf8 = utf8.decode(bytes);
            if (!utf8.hasError()) line = asUtf8;
        }
        const ListText t = decodeListBytes(ansi);
        ASSERT_EQ(t.encoding, ListEncoding::Ansi);
        ASSERT_EQ(t.lines.toStringList(), ansiExpect) << shown(ansiText);
        ASSERT_EQ(t.canonical, want) << shown(ansiText);
    }
}

TEST(ListFiles, WriteReplacesAndReadsBack) {
    QString error;
    ASSERT_TRUE(writeWholeFile("f.txt", "one\r\n", &error)) << error.toStdString();
    ASSERT_TRUE(writeWholeFile("f.txt", "two\r\n", &error)) << error.toStdString();
    EXPECT_EQ(ReadFileBytes("f.txt"), "two\r\n");
    const ListRead r = readListFile("f.txt");
    EXPECT_TRUE(r.ok && r.exists);
    EXPECT_EQ(r.text.lines.toStringList(), QStringList{"two"});

    const ListRead missing = readListFile("none.txt");
    EXPECT_TRUE(missing.ok);
    EXPECT_FALSE(missing.exists);
    EXPECT_TRUE(missing.text.lines.isEmpty());
}

// The buffer is sized by what the system says the file holds; a file that holds more than that
// when it is read (one that grew meanwhile; a file of /proc says 0 bytes) is still read whole.
TEST(ListFiles, AFileLongerThanItsStatedSizeIsReadWhole) {
    // The kernel's symbols: megabytes that do not change while the test runs.
    QFile proc("/proc/kallsyms");
    if (QFileInfo(proc).size() != 0 || !proc.open(QIODevice::ReadOnly)) GTEST_SKIP() << "no /proc";
    const QByteArray expected = proc.readAll();
    if (expected.size() < 100000) GTEST_SKIP() << "/proc/kallsyms is short here";
    QByteArray bytes;
    const ListRead r = readListBytes(proc.fileName(), &bytes);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(bytes, expected);

    // Longer than the room a read leaves behind the stated size.
    QByteArray many;
    for (int i = 0; i < 3000; ++i) many += "01.jan.24 (vraag) / 01 02 03\r\n";
    QString error;
    ASSERT_TRUE(writeWholeFile("long.txt", many, &error)) << error.toStdString();
    bytes.clear();
    ASSERT_TRUE(readListBytes("long.txt", &bytes).ok);
    EXPECT_EQ(bytes, many);

    // Read for its lines, a piece at a time, all the same.
    const ListRead lines = readListLines(proc.fileName());
    ASSERT_TRUE(lines.ok) << lines.error.toStdString();
    EXPECT_EQ(lines.text.lines, decodeListBytes(expected).lines);
}

// Reading only the lines, a piece at a time, gives the lines and the encoding a whole read
// gives, wherever the pieces end: behind a mark, inside a character, between a CR and its LF,
// inside a line longer than a piece.
TEST(ListFiles, LinesReadInPiecesAreThoseOfAWholeRead) {
    std::mt19937 gen(99);
    QByteArray mixed;  // lines of every encoding and break, some longer than the pieces
    const char* parts[] = {"01.jan.24 (vraag) / 01 02 03", "caf\xC3\xA9", "Zo\xEB", "\xE2\x82\xAC",
                           "\xF0\x9F\x98\x80", "\x80\x9D", "\r\n", "\r\n", "\r", "\n"};
    for (int i = 0; i < 4000; ++i) mixed += parts[gen() % std::size(parts)];
    const QByteArray files[] = {
        "",
        "01.jan.24 (a) / 01 02 03\r\n02.jan.24 *(b) / 05 12 40 17 52\r\n",
        kBom8 + "caf\xC3\xA9\r\n" + kBom8 + "second\r\n",  // a mark behind the first is text
        "caf\xEB\r\n\xC3\xA9t\xC3\xA9\r\nno break at the end",
        "a\rb\nc\r\n\r\n\rd\r",
        "\xEF\xBB",  // the beginning of a mark only
        kLE + Utf16LE(QString::fromUtf8("\xC3\xA9\xC3\xA9n\r\ntwee\r\n")),
        kBE + Utf16BE("x\r\ny"),
        kLE + "A",  // UTF-16 cut off: not clean
        QByteArray(700, 'x') + "\xC3\xA9\r\n" + QByteArray(300, 'y'),
        mixed,
        kBom8 + mixed,
    };
    for (const QByteArray& file : files) {
        WriteFileBytes("f.txt", file);
        const ListRead whole = readListFile("f.txt");
        ASSERT_TRUE(whole.ok);
        for (const qsizetype piece : {qsizetype(1), qsizetype(5), qsizetype(7), qsizetype(64),
                                      qsizetype(1000), kListReadPiece}) {
            const ListRead read = readListLines("f.txt", piece);
            const std::string what = file.left(40).toHex().toStdString() + " in pieces of " +
                                     std::to_string(piece);
            ASSERT_TRUE(read.ok && read.exists) << what;
            EXPECT_EQ(read.stamp, whole.stamp) << what;
            EXPECT_EQ(read.text.lines, whole.text.lines) << what;
            EXPECT_EQ(read.text.encoding, whole.text.encoding) << what;
            EXPECT_EQ(read.text.clean, whole.text.clean) << what;
            EXPECT_EQ(read.text.fault, whole.text.fault) << what;
            // No bytes to write back from.
            EXPECT_TRUE(read.text.raw.isEmpty() && !read.text.canonical) << what;
        }
    }
}

// Reading the lines passes the checks of a whole read: what is no regular file is never read,
// nor a file beyond the limit, with the same message.
TEST(ListFiles, LinesAreReadOnlyWhereAWholeReadReads) {
    WriteFileBytes("plain.txt", "01.jan.24 (a) / 01 02 03\r\n");
    ASSERT_EQ(::mkfifo("fifo.txt", 0600), 0);
    ASSERT_EQ(::mkdir("folder.txt", 0700), 0);
    ASSERT_EQ(::symlink("gone.txt", "dangling.txt"), 0);
    ASSERT_EQ(::symlink("plain.txt", "link.txt"), 0);
    for (const char* name : {"missing.txt", "fifo.txt", "folder.txt", "dangling.txt", "link.txt"}) {
        const ListRead whole = readListFile(name);
        const ListRead lines = readListLines(name);
        EXPECT_EQ(lines.ok, whole.ok) << name;
        EXPECT_EQ(lines.exists, whole.exists) << name;
        EXPECT_EQ(lines.error, whole.error) << name;
        EXPECT_EQ(lines.text.lines, whole.text.lines) << name;
    }
    EXPECT_FALSE(readListLines("fifo.txt").ok);

    struct Limit {
        explicit Limit(qint64 bytes) { setMaxListBytes(bytes); }
        ~Limit() { setMaxListBytes(0); }
    } limit(10);
    const ListRead tooBig = readListLines("plain.txt");
    EXPECT_FALSE(tooBig.ok);
    EXPECT_TRUE(tooBig.text.lines.isEmpty());
    EXPECT_EQ(tooBig.error, readListFile("plain.txt").error);
}

}  // namespace
