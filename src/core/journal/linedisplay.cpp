#include "core/journal/linedisplay.h"

#include "core/journal/savedline.h"

namespace {

constexpr char16_t kLri = 0x2066;  // LEFT-TO-RIGHT ISOLATE
constexpr char16_t kFsi = 0x2068;  // FIRST STRONG ISOLATE
constexpr char16_t kPdi = 0x2069;  // POP DIRECTIONAL ISOLATE

// Every character that ends a line or a paragraph for the text layout or the bidi algorithm: a
// break drawn as such would put the numbers on a second line, out of the list's row.
bool isBreak(QChar c) {
    // LF, VT, FF, CR, the information separators, NEL, line and paragraph separator.
    static constexpr char16_t kBreaks[] = u"\n\v\f\r\x1C\x1D\x1E\x85\u2028\u2029";
    return QStringView(kBreaks).contains(c);
}

// The piece inside an isolate opened by `open`, and closed so that nothing in it reaches past it:
// a stray PDI in the piece would close the isolate early (extra isolates in front catch it),
// and isolates it leaves open get their closing marks. Embeddings and overrides left open end
// at the closing PDI by themselves.
QString isolated(QStringView piece, char16_t open) {
    int openInside = 0, strayCloses = 0;
    for (const QChar c : piece) {
        const char16_t u = c.unicode();
        if (u >= 0x2066 && u <= 0x2068) {
            ++openInside;
        } else if (u == kPdi) {
            if (openInside > 0) {
                --openInside;
            } else {
                ++strayCloses;
            }
        }
    }
    QString out;
    out.reserve(piece.size() + strayCloses + openInside + 2);
    out += QChar(open);
    out += QString(strayCloses, QChar(kFsi));
    out += piece;
    out += QString(openInside, QChar(kPdi));
    out += QChar(kPdi);
    return out;
}

}  // namespace

QString displayedLine(QStringView line) {
    QString text = line.toString();
    for (QChar& c : text) {
        if (isBreak(c)) c = QLatin1Char(' ');
    }
    // Date and mark, and the numbers, read left to right; the remark in its own direction.
    const RemarkSplit split = splitRemark(text);
    if (split.ok) {
        return isolated(split.head, kLri) + isolated(split.remark, kFsi) +
               isolated(split.tail, kLri);
    }
    // A line written by hand: whatever stands before the numbers is kept away from them.
    const qsizetype slash = text.indexOf(QLatin1Char('/'));
    if (slash < 0) return isolated(text, kFsi);
    return isolated(QStringView(text).first(slash), kFsi) +
           isolated(QStringView(text).sliced(slash), kLri);
}
