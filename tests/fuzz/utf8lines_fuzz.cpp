// Any bytes through the one-pass UTF-8 reader of the list file: it takes exactly the bytes
// Qt's own strict decoder takes, gives the same text, and the same lines (and CR LF verdict) as
// splitting that text afterwards. Read line by line, each line is what Qt's decoder makes of
// its bytes when it takes them, and Windows-1252 otherwise; the same when the bytes come in
// pieces that end at line breaks.

#include <QByteArray>
#include <QStringDecoder>
#include <QStringList>

#include <cstddef>
#include <cstdint>

#include "core/journal/listfile.h"
#include "fuzzcheck.h"

namespace {

void CheckLineByLine(const QByteArray& bytes) {
    QStringList want;
    bool wantCrlf = true;
    bool wantAllUtf8 = true;
    auto take = [&](QByteArrayView line) {
        QStringDecoder qt(QStringConverter::Utf8, QStringConverter::Flag::Stateless |
                                                      QStringConverter::Flag::ConvertInitialBom);
        const QString text = qt.decode(line);
        wantAllUtf8 = wantAllUtf8 && !qt.hasError();
        want << (qt.hasError() ? decodeWindows1252(line) : text);
    };
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n') continue;
        take(QByteArrayView(bytes).sliced(start, i - start));
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        else wantCrlf = false;
        start = i + 1;
    }
    if (start < bytes.size()) {
        take(QByteArrayView(bytes).sliced(start));
        wantCrlf = false;
    }
    ListLines lines;
    bool crlfOnly = false;
    const bool allUtf8 = ListLines::fromLinesOfEither(bytes, &lines, &crlfOnly);
    FUZZ_CHECK(lines.toStringList() == want,
               QStringLiteral("%1\ngot  %2\nwant %3")
                   .arg(ShownBytes(bytes), shownLines(lines.toStringList()), shownLines(want)));
    FUZZ_CHECK(allUtf8 == wantAllUtf8 && crlfOnly == wantCrlf, ShownBytes(bytes));

    // The same bytes given to the decoder in pieces, each but the last ending right behind a
    // CR or LF (as a read of the file gives them): behind every break, behind every third
    // (a CR LF is then also split between pieces), and in one piece.
    for (const int every : {1, 3, 0}) {
        ListLinesDecoder decoder(bytes.size() / 2);  // more than expected comes, too
        qsizetype from = 0;
        int breaks = 0;
        for (qsizetype i = 0; i < bytes.size() && every > 0; ++i) {
            if ((bytes[i] == '\r' || bytes[i] == '\n') && ++breaks % every == 0) {
                decoder.feed(QByteArrayView(bytes).sliced(from, i + 1 - from));
                from = i + 1;
            }
        }
        decoder.feed(QByteArrayView(bytes).sliced(from));
        ListLines pieces;
        bool piecesCrlf = false;
        const bool piecesUtf8 = decoder.finish(&pieces, &piecesCrlf);
        FUZZ_CHECK(pieces.toStringList() == want,
                   QStringLiteral("%1 in pieces behind every %2. break\ngot  %3\nwant %4")
                       .arg(ShownBytes(bytes))
                       .arg(every)
                       .arg(shownLines(pieces.toStringList()), shownLines(want)));
        FUZZ_CHECK(piecesUtf8 == wantAllUtf8 && piecesCrlf == wantCrlf, ShownBytes(bytes));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    CheckLineByLine(bytes);
    QStringDecoder qt(QStringConverter::Utf8,
                      QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    const QString want = qt.decode(bytes);

    ListLines lines;
    bool crlfOnly = false;
    const bool ok = ListLines::fromUtf8(bytes, &lines, &crlfOnly);
    FUZZ_CHECK(ok == !qt.hasError(), ShownBytes(bytes));
    if (!ok) {
        FUZZ_CHECK(lines.isEmpty() && lines.text().isEmpty(), ShownBytes(bytes));
        return 0;
    }
    FUZZ_CHECK(lines.text() == want, ShownBytes(bytes));
    bool wantCrlf = false;
    const ListLines split = ListLines::split(want, &wantCrlf);
    FUZZ_CHECK(lines.toStringList() == split.toStringList(),
               QStringLiteral("%1\ngot  %2\nwant %3")
                   .arg(ShownBytes(bytes), shownLines(lines.toStringList()), shownLines(split.toStringList())));
    FUZZ_CHECK(crlfOnly == wantCrlf, ShownBytes(bytes));
    return 0;
}
