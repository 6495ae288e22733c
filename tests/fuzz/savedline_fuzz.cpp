// Any bytes as a list file, each line read the way the filter and laying out read it.
//
// - The kind for filtering is the first of " *(", " #(" and " (" the line contains, and the
//   one-pass sorting of a whole list agrees with it line by line, also for a list with gaps
//   between its lines (after a delete) and for one whose lines are out of text order. A file
//   narrowed to some kinds gives the same lines, whether picked in its bytes or decoded whole.
// - The tail reader never reads outside the line; a kind comes with its 3, 5 or 9 fields of
//   two characters taken from the end of the line, behind the line's first "/".
// - A line of the input (or the whole text), taken as the remark a user types, saved as each
//   kind with numbers and a date derived from the input: the line built is read back with that
//   kind, those numbers and that remark, and survives the file whatever its encoding.

#include <QDate>
#include <QLocale>

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/journal/listfile.h"
#include "core/journal/savedline.h"
#include "fuzzcheck.h"

namespace {

LineKind PlainFilterKind(QStringView line) {
    if (line.contains(u" *(")) return LineKind::Five;
    if (line.contains(u" #(")) return LineKind::Nine;
    if (line.contains(u" (")) return LineKind::Three;
    return LineKind::None;
}

void CheckKinds(const ListLines& lines, const char* what) {
    const QList<LineKind> kinds = filterKinds(lines);
    FUZZ_CHECK(kinds.size() == lines.size(), QString::fromLatin1(what));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        FUZZ_CHECK(kinds[i] == filterKind(lines.at(i)),
                   QStringLiteral("%1, line %2: %3").arg(QLatin1String(what)).arg(i).arg(Shown(lines.at(i))));
    }
}

void CheckTail(QStringView line) {
    const SavedTail tail = readTail(line);
    if (tail.kind == LineKind::None) {
        FUZZ_CHECK(tail.fields.isEmpty(), Shown(line));
        return;
    }
    const int n = fieldCount(tail.kind);
    FUZZ_CHECK(tail.fields.size() == n, Shown(line));
    // " / " and the fields: the first "/" of the line is the separator's.
    const qsizetype tailStart = line.size() - (3 * n + 2);
    FUZZ_CHECK(tailStart >= 0 && line.indexOf(u'/') == tailStart + 1, Shown(line));
    for (int i = 0; i < n; ++i) {
        const QString& field = tail.fields[i];
        FUZZ_CHECK(field == line.sliced(tailStart + 3 * (i + 1), 2), Shown(line));
        // A number is read from digits alone, leading spaces allowed.
        const std::optional<int> v = fieldNumber(field);
        qsizetype lead = 0;
        while (lead < field.size() && field[lead] == u' ') ++lead;
        const QString digits = field.mid(lead);
        bool plainOk = !digits.isEmpty();
        for (const QChar c : digits) plainOk = plainOk && c >= u'0' && c <= u'9';
        FUZZ_CHECK(v.has_value() == plainOk, Shown(field));
        if (v) FUZZ_CHECK(*v == digits.toInt(), Shown(field));
    }
}

const std::array<QLocale, 10>& Locales() {
    static const std::array<QLocale, 10> locales = {
        QLocale(QLocale::Dutch, QLocale::Netherlands), QLocale(QLocale::English),
        QLocale(QLocale::German), QLocale(QLocale::French), QLocale(QLocale::Russian),
        QLocale(QLocale::Chinese), QLocale(QLocale::Arabic, QLocale::Egypt),
        QLocale(QLocale::Persian), QLocale(QLocale::Greek), QLocale::c(),
    };
    return locales;
}

// Text as the input box hands it over: a half of a surrogate pair cannot be typed or pasted
// (the clipboard carries UTF-8), so it arrives as U+FFFD.
QString Typeable(QStringView text) {
    QString out = text.toString();
    for (qsizetype i = 0; i < out.size(); ++i) {
        if (out[i].isHighSurrogate() && i + 1 < out.size() && out[i + 1].isLowSurrogate()) ++i;
        else if (out[i].isSurrogate()) out[i] = QChar::ReplacementCharacter;
    }
    return out;
}

// The date of a save, derived from the input: a day of 1950..2049 in one of the locales.
QString SaveDay(quint32 h) {
    const QDate date(1950 + int(h % 100), 1 + int((h >> 7) % 12), 1 + int((h >> 11) % 28));
    const QLocale& locale = Locales()[(h >> 16) % Locales().size()];
    const QString day = saveDate(date, locale);
    FUZZ_CHECK(day.size() == 9 && day[2] == u'.' && day[6] == u'.', day);
    return day;
}

// The line saved with the text as its remark on that day, as the save does it.
void CheckBuiltLine(const QString& typed, const QString& day, quint32 h) {
    // Breaks flattened to spaces, then the first 90 characters, but never between the two
    // halves of one character.
    QString remark = cutRemark(typed);
    const QString flat = flattenLineBreaks(typed);
    FUZZ_CHECK(!flat.contains(u'\r') && !flat.contains(u'\n'), Shown(typed));
    qsizetype cut = qMin<qsizetype>(90, flat.size());
    if (flat.size() > 90 && flat[89].isHighSurrogate() && flat[90].isLowSurrogate()) cut = 89;
    FUZZ_CHECK(remark == flat.left(cut), Shown(typed) + QStringLiteral(" -> ") + Shown(remark));
    // The save refuses "*", "#" and "/"; the user then types the text without them.
    if (hasForbiddenChars(remark)) {
        remark.remove(u'*').remove(u'#').remove(u'/');
        FUZZ_CHECK(!hasForbiddenChars(remark), Shown(remark));
    }
    const QString stored = storedRemark(remark);

    for (LineKind kind : {LineKind::Three, LineKind::Five, LineKind::Nine}) {
        QStringList fields;
        QList<int> numbers;
        for (int i = 0; i < fieldCount(kind); ++i) {
            const int n = int((h >> (i * 3)) % 73);
            numbers << n;
            fields << twoDigitField(QString::number(n));
        }
        const QString line = buildSavedLine(day, kind, stored, fields);
        const auto ctx = [&] { return QStringLiteral("built %1").arg(Shown(line)); };
        FUZZ_CHECK(filterKind(line) == kind, ctx());
        const SavedTail tail = readTail(line);
        FUZZ_CHECK(tail.kind == kind && tail.fields == fields, ctx());
        for (int i = 0; i < fields.size(); ++i) FUZZ_CHECK(fieldNumber(tail.fields[i]) == numbers[i], ctx());
        const RemarkSplit split = splitRemark(line);
        FUZZ_CHECK(split.ok && split.remark == stored.mid(1, stored.size() - 2), ctx());
        FUZZ_CHECK(split.head + split.remark + split.tail == line, ctx());

        // One line in the file, without a mark; Windows-1252 may give way to UTF-8, never
        // lose a character. (UTF-16 holds every text.)
        for (ListEncoding enc : {ListEncoding::Ansi, ListEncoding::Utf8}) {
            const ListText back = decodeListBytes(encodeListLines(QStringList{line}, enc).bytes);
            FUZZ_CHECK(back.clean && back.lines.toStringList() == QStringList{line}, ctx());
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const ListText t = decodeListBytes(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    const ListLines& lines = t.lines;
    const quint32 h = TextHash(lines.text());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QStringView line = lines.at(i);
        FUZZ_CHECK(filterKind(line) == PlainFilterKind(line), Shown(line));
        CheckTail(line);
    }

    // One remark a save is built from: a line of the input, or now and then the whole text
    // with its breaks, which must not survive into the line.
    const QString typed = lines.isEmpty() || h % 8 == 0 ? lines.text() : lines.line((h >> 3) % lines.size());
    CheckBuiltLine(Typeable(typed), SaveDay(h), h);

    CheckKinds(lines, "whole list");
    // Narrowed to some kinds as read from the file: picked in its bytes where the encoding
    // allows, the same lines, encoding and verdict as decoding it whole and sorting it.
    {
        const QList<LineKind> kinds = filterKinds(lines);
        const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
        for (const int wanted : {1, 2, 4, int(h % 8)}) {
            const bool three = wanted & 1, five = wanted & 2, nine = wanted & 4;
            QStringList expected;
            for (qsizetype i = 0; i < kinds.size(); ++i) {
                if ((kinds[i] == LineKind::Three && three) || (kinds[i] == LineKind::Five && five) ||
                    (kinds[i] == LineKind::Nine && nine))
                    expected << lines.line(i);
            }
            const ListPart part = decodeListPart(bytes, three, five, nine);
            FUZZ_CHECK(part.shown.toStringList() == expected && part.list.encoding == t.encoding &&
                           part.list.clean == t.clean && part.list.fault == t.fault,
                       QStringLiteral("narrowed to %1: %2").arg(wanted).arg(shownLines(lines.toStringList())));
        }
    }
    if (lines.size() > 1) {
        // Gaps between the lines, as a delete leaves them.
        QList<qsizetype> odd;
        for (qsizetype i = 1; i < lines.size(); i += 2) odd << i;
        CheckKinds(lines.without(odd), "without odd lines");
        CheckKinds(lines.only(odd), "odd lines");
        // A line edited in place lives behind the others in the text.
        ListLines edited = lines;
        edited.replace(0, lines.at(lines.size() - 1));
        CheckKinds(edited, "first line replaced");
    }
    return 0;
}
