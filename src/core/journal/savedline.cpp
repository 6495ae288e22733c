/*
 * Builds the text line of one saved spread (date, kind mark, remark in parentheses, " / ",
 * two-character fields) and takes such lines apart again. The readers rely on fixed widths and on
 * the marks, so a change to what the builders write must be matched in readTail, splitRemark and
 * the kind scans. The kind of a line is found in three places, for one line, for a list of decoded
 * lines and for raw bytes, and these must keep giving the same verdict. Decoding part of a list
 * tries the byte scan first and falls back to the decoded lines.
 */
#include "core/journal/savedline.h"

#include <QSet>

#include "core/journal/charscan.h"
#include "core/journal/lineshape.h"

#include <array>

namespace {

// Letters only: a dot, space or digit in the name would shift the widths the readers use.
QString threeLetters(const QString& name) {
    QString letters;
    for (const QChar c : name) {
        if (c.isLetter()) letters += c;
    }
    return letters.left(3);
}

// Fallback names, three letters each and distinct, so a date built with them keeps its width.
const std::array<QString, 12>& englishMonths() {
    static const std::array<QString, 12> names = {
        QStringLiteral("Jan"), QStringLiteral("Feb"), QStringLiteral("Mar"), QStringLiteral("Apr"),
        QStringLiteral("May"), QStringLiteral("Jun"), QStringLiteral("Jul"), QStringLiteral("Aug"),
        QStringLiteral("Sep"), QStringLiteral("Oct"), QStringLiteral("Nov"), QStringLiteral("Dec"),
    };
    return names;
}

// The head must end in "(" and the tail begin with ")" without overlapping, or the
// widths do not fit the line and an edit would garble it.
bool splitFits(const QString& line, int headWidth, int tailWidth) {
    // The size test comes first because it also keeps both index reads inside the line. A line of
    // exactly headWidth + tailWidth passes and has an empty remark.
    const qsizetype n = line.size();
    return n >= headWidth + tailWidth && line[headWidth - 1] == QLatin1Char('(') &&
           line[n - tailWidth] == QLatin1Char(')');
}

}  // namespace

// readTail takes its number of fields from here; None gives 0, so a loop over the fields does
// nothing.
int fieldCount(LineKind kind) {
    switch (kind) {
        case LineKind::Three: return 3;
        case LineKind::Five: return 5;
        case LineKind::Nine: return 9;
        case LineKind::None: break;
    }
    return 0;
}

// The mark carries the space behind the date but not the "(", which storedRemark adds; together
// they form the " (", " *(" or " #(" that filterKind looks for. None is written like Three.
QString kindMark(LineKind kind) {
    switch (kind) {
        case LineKind::Five: return QStringLiteral(" *");
        case LineKind::Nine: return QStringLiteral(" #");
        default: return QStringLiteral(" ");
    }
}

QString kindName(LineKind kind) {
    switch (kind) {
        case LineKind::Three: return QStringLiteral("3-Legging");
        case LineKind::Five: return QStringLiteral("5-Legging");
        case LineKind::Nine: return QStringLiteral("9-Legging");
        case LineKind::None: break;
    }
    return QString();
}

QString monthAbbreviation(int month, const QLocale& locale) {
    if (month < 1 || month > 12) return QStringLiteral("???");
    QSet<QString> seen;
    for (int m = 1; m <= 12; ++m) {
        const QString name = threeLetters(locale.monthName(m, QLocale::ShortFormat));
        // The month that fails the test is m, but the name returned is that of the month asked
        // for.
        if (name.size() != 3 || seen.contains(name)) return englishMonths()[month - 1];
        seen.insert(name);
    }
    return threeLetters(locale.monthName(month, QLocale::ShortFormat));
}

QString saveDate(const QDate& date, const QLocale& locale) {
    return QStringLiteral("%1.%2.%3")
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(monthAbbreviation(date.month(), locale))
        .arg(((date.year() % 100) + 100) % 100, 2, 10, QLatin1Char('0'));
}

// Pads on the left only: "7" becomes "07" and an empty text "00". Text longer than two characters
// comes back uncut.
QString twoDigitField(const QString& text) {
    return text.size() < 2 ? text.rightJustified(2, QLatin1Char('0')) : text;
}

// These characters have a meaning in a saved line: a "/" in the remark would be taken by readTail
// for the start of the tail, and " *(" or " #(" would change the kind filterKind finds.
bool hasForbiddenChars(QStringView remark) {
    return remark.contains(u'*') || remark.contains(u'#') || remark.contains(u'/');
}

QString flattenLineBreaks(const QString& text) {
    QString out = text;
    // CR LF goes first so that the pair becomes one space; the loop below would turn it into two.
    out.replace(QLatin1String("\r\n"), QLatin1String(" "));
    for (QChar& c : out) {
        if (c == u'\r' || c == u'\n') c = QLatin1Char(' ');
    }
    return out;
}

QString cutRemark(const QString& remark) {
    // Flattened before the cut, so the limit counts the characters that are really stored.
    const QString text = flattenLineBreaks(remark);
    qsizetype cut = kRemarkLength;
    // A character outside the 16-bit range takes two QChars. If the limit falls between them, the
    // cut moves back one, so no half character is stored. The size test makes sure text[cut]
    // exists.
    if (text.size() > cut && text[cut - 1].isHighSurrogate() && text[cut].isLowSurrogate()) --cut;
    return text.left(cut);
}

QString storedRemark(const QString& remark) {
    return remark.isEmpty() ? QStringLiteral("(...)") : QLatin1Char('(') + remark + QLatin1Char(')');
}

// Expects storedRemark with its parentheses and fields already two characters wide, as many as
// fieldCount gives. With Five, "05.Jan.24", "(x)" and 01 to 05 the result is "05.Jan.24 *(x) / 01
// 02 03 04 05", without a line break.
QString buildSavedLine(const QString& date, LineKind kind, const QString& storedRemark,
                       const QStringList& fields) {
    return date + kindMark(kind) + storedRemark + QStringLiteral(" / ") +
           fields.join(QLatin1Char(' '));
}

LineKind filterKind(QStringView line) {
    // One pass over the "(" of the line: " *(" anywhere wins, then " #(", then " (".
    bool nine = false, three = false;
    for (qsizetype p = line.indexOf(u'('); p >= 0; p = line.indexOf(u'(', p + 1)) {
        // A "(" at the very start has no character before it to look at.
        if (p < 1) continue;
        const char16_t before = line[p - 1].unicode();
        if (before == u' ') {
            three = true;
        } else if (p >= 2 && line[p - 2] == u' ') {
            // Nothing outranks this mark, so the search can stop; the other two must wait, as "
            // *(" may still follow.
            if (before == u'*') return LineKind::Five;
            if (before == u'#') nine = true;
        }
    }
    return nine ? LineKind::Nine : three ? LineKind::Three : LineKind::None;
}

namespace {

// Whether the lines stand in their text in order, without overlaps, as a list just read has
// them: one pass over the text then serves every line.
bool inTextOrder(const QList<ListLines::Span>& spans) {
    for (qsizetype i = 1; i < spans.size(); ++i) {
        // Lines may touch or have a gap between them, such as a line break, but may not start
        // before the previous one ends.
        if (spans[i].start < spans[i - 1].start + spans[i - 1].length) return false;
    }
    return true;
}

}  // namespace

// Gives for each line what filterKind gives, in the order of the lines. Spans out of text order
// are handled line by line, since the single pass only moves forward.
QList<LineKind> filterKinds(const ListLines& lines) {
    QList<LineKind> result(lines.size(), LineKind::None);
    LineKind* kinds = result.data();
    const QList<ListLines::Span>& spanList = lines.spans();
    const ListLines::Span* spans = spanList.constData();
    const qsizetype count = spanList.size();
    if (!inTextOrder(spanList)) {
        for (qsizetype k = 0; k < count; ++k) kinds[k] = filterKind(lines.at(k));
        return result;
    }
    const auto* s = reinterpret_cast<const char16_t*>(lines.text().utf16());
    const qsizetype end = count == 0 ? 0 : spans[count - 1].start + spans[count - 1].length;
    qsizetype line = 0;
    qsizetype lineEnd = count == 0 ? 0 : spans[0].start + spans[0].length;
    bool nine = false, three = false;
    // Stores the verdict of the line being left and clears the flags for the next. Five is written
    // straight into kinds when found, so it must not be overwritten here.
    auto settle = [&] {
        if (kinds[line] != LineKind::Five) {
            kinds[line] = nine ? LineKind::Nine : three ? LineKind::Three : LineKind::None;
        }
        nine = three = false;
    };
    forEachOf(s, end, u'(', u'(', [&](qsizetype p) {
        if (p >= lineEnd) {
            settle();
            // Moves on to the line that ends behind p. Lines passed over hold no "(" and keep the
            // None they were filled with.
            do {
                ++line;
                lineEnd = line < count ? spans[line].start + spans[line].length : end;
            } while (line < count && p >= lineEnd);
            if (line >= count) return;
        }
        // Offset within the line. It is negative for a "(" in the gap before the line, and the
        // tests on o also keep the look back from reaching into the previous line.
        const qsizetype o = p - spans[line].start;
        if (o < 1) return;
        const char16_t before = s[p - 1];
        if (before == u' ') {
            three = true;
        } else if (o >= 2 && s[p - 2] == u' ') {
            if (before == u'*') kinds[line] = LineKind::Five;
            if (before == u'#') nine = true;
        }
    });
    // The last line has no later "(" to settle it, so it is done here; an empty list skips this.
    if (line < count) settle();
    return result;
}

LineShape lineShape(QStringView line) {
    return shapeOfChars(reinterpret_cast<const char16_t*>(line.utf16()), line.size(), line.size());
}

// The last argument counts the characters from the line's start to the end of the whole text,
// where lineShape has only the line itself to offer. The index i must be valid.
LineShape lineShapeAt(const ListLines& lines, qsizetype i) {
    const ListLines::Span span = lines.spans()[i];
    const qsizetype room = lines.text().size() - span.start;
    return shapeOfChars(reinterpret_cast<const char16_t*>(lines.text().utf16()) + span.start, span.length, room);
}

// Offsets count from the start of each line, as indexOf on that line would give, and -1 means no
// "/".
QList<qsizetype> firstSlashes(const ListLines& lines) {
    QList<qsizetype> result(lines.size(), -1);
    qsizetype* slashes = result.data();
    const QList<ListLines::Span>& spanList = lines.spans();
    const ListLines::Span* spans = spanList.constData();
    const qsizetype count = spanList.size();
    if (!inTextOrder(spanList)) {
        for (qsizetype k = 0; k < count; ++k) slashes[k] = lines.at(k).indexOf(u'/');
        return result;
    }
    const auto* s = reinterpret_cast<const char16_t*>(lines.text().utf16());
    const qsizetype end = count == 0 ? 0 : spans[count - 1].start + spans[count - 1].length;
    qsizetype line = 0;
    forEachOf(s, end, u'/', u'/', [&](qsizetype p) {
        while (line < count && p >= spans[line].start + spans[line].length) ++line;
        // Skips a "/" that lies between two lines and any after the first in the same line.
        if (line >= count || p < spans[line].start || slashes[line] >= 0) return;
        slashes[line] = p - spans[line].start;
    });
    return result;
}

namespace {

// Calls line(start, end, kind) for every line of a body of CR LF lines in a plain encoding, end
// behind its LF, with filterKind's verdict found in the bytes. False, after calling it for
// none or some of the lines, when the body is not made of whole CR LF lines only.
template <typename Line>
bool forEachKindedLine(QByteArrayView body, Line line) {
    const char* s = body.data();
    const qsizetype n = body.size();
    if (n > 0 && s[n - 1] != '\n') return false;  // the last line has no break
    qsizetype lineStart = 0;
    bool five = false, nine = false, three = false;
    return forEachByteOfInCrLf(s, n, '(', [&](qsizetype p) {
        // The scan reports line feeds as well as "(": a line feed closes the line, with its break
        // included in the range passed on, and resets the flags.
        if (s[p] == '\n') {
            line(lineStart, p + 1, five ? LineKind::Five : nine ? LineKind::Nine : three ? LineKind::Three : LineKind::None);
            lineStart = p + 1;
            five = nine = three = false;
            return;
        }
        if (p - lineStart < 1) return;
        const char before = s[p - 1];
        if (before == ' ') {
            three = true;
        } else if (p - lineStart >= 2 && s[p - 2] == ' ') {
            if (before == '*') five = true;
            if (before == '#') nine = true;
        }
    });
}

}  // namespace

// The flags choose which kinds go into shown, while total counts every line, also those of kind
// None, which no flag selects. The chosen lines are copied with their breaks, so they decode as a
// smaller list of the same encoding.
ListPart decodeListPart(const QByteArray& bytes, bool three, bool five, bool nine) {
    const auto wanted = [&](LineKind kind) {
        return (kind == LineKind::Three && three) || (kind == LineKind::Five && five) ||
               (kind == LineKind::Nine && nine);
    };
    ListPart part;
    if (const std::optional<ListEncoding> enc = plainListEncoding(bytes)) {
        const qsizetype from = *enc == ListEncoding::Utf8Bom ? 3 : 0;  // behind the mark
        const QByteArrayView body = QByteArrayView(bytes).sliced(from);
        QByteArray picked;
        picked.reserve(body.size());
        const bool whole = forEachKindedLine(body, [&](qsizetype start, qsizetype end, LineKind kind) {
            ++part.total;
            if (wanted(kind)) picked.append(body.sliced(start, end - start));
        });
        if (whole) {
            part.list.encoding = *enc;
            part.shown = plainListLines(picked, *enc);
            return part;
        }
    }
    // Other encodings and other breaks: the whole list decoded and sorted line by line.
    const ListText list = decodeListBytes(bytes);
    const QList<LineKind> kinds = filterKinds(list.lines);
    QList<qsizetype> places;
    for (qsizetype i = 0; i < kinds.size(); ++i) {
        if (wanted(kinds[i])) places << i;
    }
    part.shown = list.lines.only(places);
    // Set, not added to: the byte scan may have counted some lines before it gave up.
    part.total = list.lines.size();
    part.list.encoding = list.encoding;
    part.list.clean = list.clean;
    part.list.fault = list.fault;
    return part;
}

// The kind comes from the width behind the first "/", not from the mark. In "05.Jan.24 (x) / 01 02
// 03" the line has 24 characters and the "/" is at 14, so t is 24 - 14 + 1 = 11: Three. Any other
// width gives None without fields.
SavedTail readTail(QStringView line) {
    SavedTail out;
    const qsizetype slash = line.indexOf(u'/');
    // The tail starts one character before the "/"; a "/" first in the line leaves no room.
    if (slash < 1) return out;
    const qsizetype t = line.size() - slash + 1;
    LineKind kind = LineKind::None;
    if (t == 11) kind = LineKind::Three;
    else if (t == 17) kind = LineKind::Five;
    else if (t == 29) kind = LineKind::Nine;
    else return out;
    const QStringView tail = line.sliced(line.size() - t);
    out.kind = kind;
    // The tail begins " / ", so field i starts at 3 * i: 3, 6 and 9 for Three, the last ending
    // exactly at width 11. The characters are not checked to be digits here.
    for (int i = 1; i <= fieldCount(kind); ++i) out.fields << tail.sliced(3 * i, 2).toString();
    return out;
}

// Leading spaces are allowed, so " 7" gives 7, but "7 ", a sign or a blank field gives no number.
std::optional<int> fieldNumber(QStringView field) {
    qsizetype i = 0;
    while (i < field.size() && field[i] == u' ') ++i;
    if (i == field.size()) return std::nullopt;
    int value = 0;
    for (; i < field.size(); ++i) {
        const char16_t c = field[i].unicode();
        if (c < u'0' || c > u'9') return std::nullopt;
        value = value * 10 + (c - u'0');
    }
    return value;
}

QString notANumberMessage(QStringView field) {
    return QStringLiteral("'%1' is geen geldig getal.").arg(field);
}

// The head keeps its "(" and the tail its ")", so head + new remark + tail is a whole line again.
// For "05.Jan.24 (x) / 01 02 03" the widths 11 and 12 leave 24 - 23 = 1 character, "x". ok stays
// false when no mark is found or the widths do not fit.
RemarkSplit splitRemark(const QString& line) {
    // Head and tail widths: the date is nine characters, then " (" or " *(" / " #("; the tail
    // is ") / " and 3, 5 or 9 fields. A later mark wins, so a five- or nine-card line is split
    // by its own mark even when its remark holds " (".
    int head = 0, tail = 0;
    if (line.contains(QLatin1String(" ("))) head = 11, tail = 12;
    if (line.contains(QLatin1String(" *("))) head = 12, tail = 18;
    if (line.contains(QLatin1String(" #("))) head = 12, tail = 30;
    RemarkSplit out;
    if (head == 0 || !splitFits(line, head, tail)) return out;
    out.ok = true;
    out.head = line.left(head);
    out.tail = line.right(tail);
    out.remark = line.mid(head, line.size() - head - tail);
    return out;
}
