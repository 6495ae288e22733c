// Any bytes as a list file: reading never fails hard, and nothing written back loses a line.
//
// - The lines are what the plain break rule makes of the decoded text.
// - Written and read again, the lines are the same; writing them a second time gives the same
//   bytes (one save settles a file's form for good).
// - A file that decoded cleanly with CR LF after every line is written back byte for byte.
// - Adding, removing and replacing lines gives bytes that hold exactly the changed lines; for
//   a file whose lines all encode back to their own bytes, exactly the bytes of encoding the
//   changed lines whole (a file that mixes encodings keeps each untouched line's own bytes).

#include <QByteArray>
#include <QStringList>

#include <cstddef>
#include <cstdint>

#include "core/journal/listfile.h"
#include "fuzzcheck.h"

namespace {

QStringList PlainSplit(const QString& t, bool* crlfOnly) {
    QStringList lines;
    *crlfOnly = true;
    qsizetype start = 0;
    bool open = false;
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (t[i] != u'\r' && t[i] != u'\n') {
            open = true;
            continue;
        }
        lines << t.mid(start, i - start);
        if (t[i] == u'\r' && i + 1 < t.size() && t[i + 1] == u'\n') ++i;
        else *crlfOnly = false;
        start = i + 1;
        open = false;
    }
    if (open) {
        lines << t.mid(start);
        *crlfOnly = false;
    }
    return lines;
}

// A change made on the list's own bytes must equal writing the changed lines whole.
void CheckChange(const ListText& base, const ChangedList& got, const QStringList& want,
                 const char* what) {
    const auto ctx = [&] { return QStringLiteral("%1 on %2").arg(QLatin1String(what), ShownBytes(base.raw)); };
    const EncodedList whole = encodeListLines(want, base.encoding);
    const bool oneEncoding =
        reencoded(base).bytes == encodeListLines(base.lines, base.encoding).bytes;
    if (oneEncoding) {
        FUZZ_CHECK(got.bytes == whole.bytes,
                   ctx() + QStringLiteral("\ngot  %1\nwant %2").arg(ShownBytes(got.bytes), ShownBytes(whole.bytes)));
        FUZZ_CHECK(got.list.encoding == whole.encoding, ctx());
    } else {
        FUZZ_CHECK(got.list.encoding == base.encoding || got.list.encoding == ListEncoding::Utf8Bom, ctx());
    }
    FUZZ_CHECK(got.list.lines.toStringList() == want, ctx());
    FUZZ_CHECK(got.list.canonical && got.list.raw == got.bytes, ctx());
    const ListText reread = decodeListBytes(got.bytes);
    FUZZ_CHECK(reread.clean && reread.canonical, ctx());
    FUZZ_CHECK(reread.lines.toStringList() == want,
               ctx() + QStringLiteral("\nreread %1\nwant   %2")
                         .arg(shownLines(reread.lines.toStringList()), shownLines(want)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const ListText t = decodeListBytes(bytes);
    const QStringList lines = t.lines.toStringList();

    bool crlfOnly = false;
    const QStringList plain = PlainSplit(t.lines.text(), &crlfOnly);
    FUZZ_CHECK(lines == plain, QStringLiteral("split %1\nplain %2").arg(shownLines(lines), shownLines(plain)));
    FUZZ_CHECK(t.canonical == (t.clean && crlfOnly), ShownBytes(bytes));
    FUZZ_CHECK(t.clean == t.fault.isEmpty(), ShownBytes(bytes));

    // Written and read again: the same lines, in a form that a second write keeps.
    const EncodedList written = encodeListLines(t.lines, t.encoding);
    FUZZ_CHECK(written.encoding == t.encoding, ShownBytes(bytes));
    const ListText again = decodeListBytes(written.bytes);
    FUZZ_CHECK(again.lines.toStringList() == lines,
               ShownBytes(bytes) + QStringLiteral("\nlines  %1\nreread %2")
                                       .arg(shownLines(lines), shownLines(again.lines.toStringList())));
    FUZZ_CHECK(again.clean && again.canonical && again.encoding == written.encoding, ShownBytes(bytes));
    FUZZ_CHECK(encodeListLines(again.lines, again.encoding).bytes == written.bytes, ShownBytes(bytes));

    // A clean file with CR LF after every line comes back byte for byte.
    if (t.canonical) {
        const QByteArray back = reencoded(t).bytes;
        FUZZ_CHECK(back == bytes, QStringLiteral("read  %1\nwrote %2").arg(ShownBytes(bytes), ShownBytes(back)));
        FUZZ_CHECK(t.raw == bytes, ShownBytes(bytes));
    }

    // The changes that saving and the list window make. The added lines include characters
    // Windows-1252 has no byte for, which must move such a file to UTF-8 rather than lose them.
    const QString saved = QStringLiteral("14.feb.24 *(mijn vraag) / 05 12 40 17 52");
    const QString foreign = QStringLiteral("09.jan.24 (\u03A9 \u20AC \U0001F600) / 01 02 03");
    CheckChange(t, appendLine(t, saved), lines + QStringList{saved}, "append");
    CheckChange(t, appendLine(t, foreign), lines + QStringList{foreign}, "append foreign");
    CheckChange(t, reencoded(t), lines, "reencode");
    if (!lines.isEmpty()) {
        // Which lines go follows from their text; the last one always goes (undoing a save).
        QList<qsizetype> places;
        QStringList kept;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i == lines.size() - 1 || TextHash(lines[i]) % 3 == 0) places << i;
            else kept << lines[i];
        }
        CheckChange(t, removeLines(t, places), kept, "remove");
        const qsizetype at = TextHash(lines.last()) % lines.size();
        QStringList replaced = lines;
        replaced[at] = saved;
        CheckChange(t, replaceLine(t, at, saved), replaced, "replace");
        // One change on top of another, as in one run of the program.
        const ChangedList first = appendLine(t, saved);
        QStringList chain = lines + QStringList{saved};
        chain.removeAt(at);
        CheckChange(first.list, removeLines(first.list, {at}), chain, "append, then remove");
    }
    return 0;
}
