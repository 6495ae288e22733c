// Any bytes through the one-pass UTF-8 reader of the list file: it takes exactly the bytes
// Qt's own strict decoder takes, gives the same text, and the same lines (and CR LF verdict) as
// splitting that text afterwards. Read line by line, each line is what Qt's decoder makes of
// its bytes when it takes them, and Windows-1252 otherwise.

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
