// Any bytes as a list file, each line cut for remark editing.
//
// - A line with none of " (", " *(" and " #(" is not cut (it must stay as it is).
// - A cut line is exactly head + remark + tail; the head ends in "(" and the tail begins with
//   ")", at the widths the line's own mark gives.
// - An edit that puts an acceptable remark in its place leaves a line that is cut the same way
//   and keeps its kind, its date and its numbers.

#include <cstddef>
#include <cstdint>

#include "core/journal/listfile.h"
#include "core/journal/savedline.h"
#include "fuzzcheck.h"

namespace {

struct Marks {
    bool three, five, nine;
    bool operator==(const Marks&) const = default;
};

Marks MarksOf(QStringView line) {
    return {line.contains(u" ("), line.contains(u" *("), line.contains(u" #(")};
}

void CheckSplit(const QString& line, const QString& next) {
    const RemarkSplit split = splitRemark(line);
    const Marks marks = MarksOf(line);
    const auto ctx = [&] { return Shown(line); };
    if (!marks.three && !marks.five && !marks.nine) FUZZ_CHECK(!split.ok, ctx());
    if (!split.ok) {
        FUZZ_CHECK(split.head.isEmpty() && split.remark.isEmpty() && split.tail.isEmpty(), ctx());
        return;
    }
    FUZZ_CHECK(split.head + split.remark + split.tail == line, ctx());
    FUZZ_CHECK(split.head.endsWith(u'(') && split.tail.startsWith(u')'), ctx());
    // A later mark wins: " #(" over " *(" over " (".
    const qsizetype head = marks.nine || marks.five ? 12 : 11;
    const qsizetype tail = marks.nine ? 30 : marks.five ? 18 : 12;
    FUZZ_CHECK(split.head.size() == head && split.tail.size() == tail, ctx());

    // Remarks an edit may store: another line's text as typed (the edit refuses "*", "#" and
    // "/", so those are left out), "..." for an empty entry, and the old remark itself.
    QString typed = next;
    typed.remove(u'*').remove(u'#').remove(u'/');
    for (const QString& remark : {typed, QStringLiteral("..."), split.remark}) {
        const QString edited = split.head + remark + split.tail;
        // The cut follows the marks the line holds; while the edit keeps them, it keeps the cut.
        if (!(MarksOf(edited) == marks)) continue;
        const RemarkSplit again = splitRemark(edited);
        const auto ectx = [&] { return ctx() + QStringLiteral(" edited to ") + Shown(edited); };
        FUZZ_CHECK(again.ok && again.head == split.head && again.remark == remark && again.tail == split.tail,
                   ectx());
        FUZZ_CHECK(filterKind(edited) == filterKind(line), ectx());
        // The numbers stay where laying out reads them, when no "/" comes before the tail.
        if (!split.head.contains(u'/') && !split.remark.contains(u'/')) {
            const SavedTail before = readTail(line), after = readTail(edited);
            FUZZ_CHECK(before.kind == after.kind && before.fields == after.fields, ectx());
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const ListText t = decodeListBytes(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    const ListLines& lines = t.lines;
    for (qsizetype i = 0; i < lines.size(); ++i)
        CheckSplit(lines.line(i), lines.line((i + 1) % lines.size()));
    return 0;
}
