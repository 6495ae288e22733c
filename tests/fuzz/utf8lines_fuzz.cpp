// Any bytes through the one-pass UTF-8 reader of the list file: it takes exactly the bytes
// Qt's own strict decoder takes, gives the same text, and the same lines (and CR LF verdict) as
// splitting that text afterwards.

#include <QByteArray>
#include <QStringDecoder>
#include <QStringList>

#include <cstddef>
#include <cstdint>

#include "core/journal/listfile.h"
#include "fuzzcheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QStringDecoder qt(QStringConverter::Utf8,
                      QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    const QString want = qt.decode(bytes);

    ListLines lines;
    bool crlfOnly = false;
    const bool ok = ListLines::FromUtf8(bytes, &lines, &crlfOnly);
    FUZZ_CHECK(ok == !qt.hasError(), ShownBytes(bytes));
    if (!ok) {
        FUZZ_CHECK(lines.isEmpty() && lines.text().isEmpty(), ShownBytes(bytes));
        return 0;
    }
    FUZZ_CHECK(lines.text() == want, ShownBytes(bytes));
    bool wantCrlf = false;
    const ListLines split = ListLines::Split(want, &wantCrlf);
    FUZZ_CHECK(lines.toStringList() == split.toStringList(),
               QStringLiteral("%1\ngot  %2\nwant %3")
                   .arg(ShownBytes(bytes), ShownLines(lines.toStringList()), ShownLines(split.toStringList())));
    FUZZ_CHECK(crlfOnly == wantCrlf, ShownBytes(bytes));
    return 0;
}
