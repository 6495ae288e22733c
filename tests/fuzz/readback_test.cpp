// A list written without a mark is read back as it was written. The reader tells each line's
// encoding from its bytes (valid UTF-8 is UTF-8, anything else Windows-1252) and the file's
// from its first bytes, so a new line whose Windows-1252 bytes are valid UTF-8 is written in
// UTF-8, and only a first line that begins like a mark makes the list UTF-8 with a mark; every
// other change keeps the file's own bytes and encoding.
// (Found by fuzzing the list codec; the corpus holds the inputs.)

#include <functional>

#include "core/journal/listfile.h"
#include "support/testsupport.h"

namespace {

QString S(const char16_t* s) { return QString::fromUtf16(s); }
const QString kZwnbsp(QChar(0xFEFF));  // fromUtf16 would take it for a mark

}  // namespace

TEST(ReadBack, ChangedListsReadBackAsWritten) {
    const QString aTilde = S(u"\u00C3\u00A9");  // Windows-1252 C3 A9, which UTF-8 reads as one letter
    const QString eAcute = S(u"\u00E9");                // C3 A9 on a line of its own
    const QString bomText = S(u"\u00EF\u00BB\u00BF");  // Windows-1252 EF BB BF, UTF-8's mark
    const QString utf16Mark = S(u"\u00FF\u00FE");       // Windows-1252 FF FE, UTF-16's mark
    const QString line = QStringLiteral("14.feb.24 (x) / 01 02 03");
    const struct {
        const char* name;
        QByteArray bytes;
        std::function<ChangedList(const ListText&)> change;
        QStringList lines;  // what the file must hold afterwards
        bool marked;        // written as UTF-8 with a mark
    } cases[] = {
        {"the only line UTF-8 cannot read is deleted", "caf\xE9\r\n\xC3\xA9\r\n",
         [](const ListText& t) { return removeLines(t, {0}); }, {eAcute}, false},
        {"it is replaced", "caf\xE9\r\n\xC3\xA9\r\n",
         [&](const ListText& t) { return replaceLine(t, 0, line); }, {line, eAcute}, false},
        {"Windows-1252 bytes that are UTF-8 are saved", "caf\xE9\r\n",
         [&](const ListText& t) { return appendLine(t, aTilde); }, {S(u"caf\u00E9"), aTilde}, false},
        {"a line beginning with the UTF-8 mark's bytes comes first", "x\xE9\r\n\xEF\xBB\xBF" "abc\r\n",
         [](const ListText& t) { return removeLines(t, {0}); }, {kZwnbsp + "abc"}, true},
        {"a line beginning with the UTF-16 mark's bytes comes first", "x\xE9\r\n\xFF\xFE" "ab\r\n",
         [](const ListText& t) { return removeLines(t, {0}); }, {utf16Mark + "ab"}, true},
        {"a UTF-8 line beginning with U+FEFF comes first", "a\r\n\xEF\xBB\xBF" "b\r\n",
         [](const ListText& t) { return removeLines(t, {0}); }, {kZwnbsp + "b"}, true},
        {"the first line of an empty file begins with U+FEFF", "",
         [](const ListText& t) { return appendLine(t, kZwnbsp + "b"); }, {kZwnbsp + "b"}, true},
        // Changes that need no switch keep the file's bytes.
        {"Windows-1252 keeps a byte UTF-8 cannot read", "caf\xE9\r\n\xC3\xA9\r\nx\r\n",
         [](const ListText& t) { return removeLines(t, {2}); }, {S(u"caf\u00E9"), eAcute}, false},
        {"only plain ASCII is left", "caf\xE9\r\nx\r\n",
         [](const ListText& t) { return removeLines(t, {0}); }, {"x"}, false},
        {"U+FEFF behind the first line", "a\r\n",
         [](const ListText& t) { return appendLine(t, kZwnbsp + "b"); }, {"a", kZwnbsp + "b"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ChangedList got = c.change(decodeListBytes(c.bytes));
        const ListText reread = decodeListBytes(got.bytes);
        EXPECT_EQ(reread.lines.toStringList(), c.lines);
        EXPECT_EQ(got.list.lines.toStringList(), c.lines);
        EXPECT_EQ(got.list.encoding == ListEncoding::Utf8Bom, c.marked);
        EXPECT_EQ(got.bytes.startsWith("\xEF\xBB\xBF"), c.marked);
    }
    // Such lines written whole as Windows-1252 read back as they were, too.
    for (const QString& text : {aTilde, bomText + "abc", utf16Mark + "ab"}) {
        const EncodedList e = encodeListLines(QStringList{text}, ListEncoding::Ansi);
        EXPECT_EQ(decodeListBytes(e.bytes).lines.toStringList(), QStringList{text});
    }
}
