#include "savedlist/linesearch.h"

#include <QChar>
#include <memory>

#include "deck/deck.h"
#include "savedlist/savedline.h"

namespace {

// The folded form of every character of the basic plane, found when first needed; 0 drops the
// character (a combining accent). Decomposing a character costs an allocation, and a journal
// holds the same few accented letters again and again.
char16_t FoldChar(char16_t c) {
    if (c < 0x80) return c >= u'A' && c <= u'Z' ? char16_t(c | 0x20) : c;
    static const std::unique_ptr<char16_t[]> table = [] {
        auto t = std::make_unique<char16_t[]>(0x10000);
        for (int i = 0; i < 0x10000; ++i) t[i] = 0xFFFF;
        return t;
    }();
    char16_t& folded = table[c];
    if (folded != 0xFFFF) return folded;
    QChar q(c);
    if (q.isSurrogate()) return folded = c;
    if (q.category() == QChar::Mark_NonSpacing) return folded = 0;
    // "ǖ" decomposes to "ü" and a macron, "ü" to "u" and a diaeresis.
    while (q.decompositionTag() == QChar::Canonical) q = q.decomposition().front();
    return folded = q.toCaseFolded().unicode();
}

void FoldInto(QStringView text, QString& out) {
    out.resize(text.size());
    char16_t* o = reinterpret_cast<char16_t*>(out.data());
    qsizetype n = 0;
    for (QChar c : text) {
        const char16_t f = FoldChar(c.unicode());
        if (f) o[n++] = f;
    }
    out.truncate(n);
}

// A whole number of one or two ASCII digits, or -1.
int SmallNumber(QStringView s) {
    if (s.isEmpty() || s.size() > 2) return -1;
    int v = 0;
    for (QChar c : s) {
        if (c < u'0' || c > u'9') return -1;
        v = v * 10 + (c.unicode() - u'0');
    }
    return v;
}

// The card whose name ("Gezag") or label ("33) Gezag") the folded text is, or 0.
int CardByName(const QString& folded) {
    struct Names {
        std::array<QString, kCardCount + 1> name, label;
    };
    static const Names names = [] {
        Names n;
        for (int c = 1; c <= kCardCount; ++c) {
            n.label[c] = FoldForSearch(CardNames[c]);
            n.name[c] = n.label[c].mid(4);  // behind "33) "
        }
        return n;
    }();
    for (int c = 1; c <= kCardCount; ++c) {
        if (folded == names.name[c] || folded == names.label[c]) return c;
    }
    return 0;
}

}  // namespace

QString FoldForSearch(QStringView text) {
    QString out;
    FoldInto(text, out);
    return out;
}

LineQuery ParseQuery(QStringView typed) {
    LineQuery q;
    const QStringView t = typed.trimmed();
    if (t.isEmpty()) return q;
    const int n = SmallNumber(t);
    if (n >= 1 && n <= kCardCount) {
        q.kind = LineQuery::Kind::Card;
        q.card = n;
        return q;
    }
    q.text = FoldForSearch(t);
    if (const int c = CardByName(q.text)) {
        q.kind = LineQuery::Kind::Card;
        q.card = c;
        q.text.clear();
        return q;
    }
    // Only accents typed on their own: nothing left to look for.
    q.kind = q.text.isEmpty() ? LineQuery::Kind::None : LineQuery::Kind::Text;
    return q;
}

int LineCards(QStringView line, std::array<int, 9>& cards) {
    // The same widths as laying a line out: the tail runs from the character before the first
    // "/" to the end and is 11, 17 or 29 characters long.
    const qsizetype slash = line.indexOf(u'/');
    if (slash < 1) return 0;
    const qsizetype t = line.size() - slash + 1;
    const int fields = t == 11 ? 3 : t == 17 ? 5 : t == 29 ? 9 : 0;
    const QStringView tail = line.sliced(line.size() - t);
    int n = 0;
    for (int i = 1; i <= fields; ++i) {
        const std::optional<int> v = FieldNumber(tail.sliced(3 * i, 2));
        if (v && *v >= 1 && *v <= kCardCount) cards[n++] = *v;
    }
    return n;
}

QStringView LineRemark(QStringView line) {
    const qsizetype slash = line.indexOf(u'/');
    const QStringView before = slash >= 0 ? line.first(slash) : line;
    QStringView mark;
    switch (FilterKind(line)) {
        case LineKind::Three:
            mark = u" (";
            break;
        case LineKind::Five:
            mark = u" *(";
            break;
        case LineKind::Nine:
            mark = u" #(";
            break;
        case LineKind::None:
            return before;
    }
    const qsizetype at = before.indexOf(mark);
    // A mark only behind the numbers: the line is not of the usual shape.
    if (at < 0) return before;
    QStringView remark = before.sliced(at + mark.size());
    const qsizetype close = remark.lastIndexOf(u')');
    return close >= 0 ? remark.first(close) : remark;
}

namespace {

bool RemarkHolds(QStringView line, const QString& folded, QString& buffer) {
    FoldInto(LineRemark(line), buffer);
    return QStringView(buffer).contains(folded);
}

bool HoldsCard(QStringView line, int card) {
    std::array<int, 9> cards;
    const int n = LineCards(line, cards);
    for (int i = 0; i < n; ++i) {
        if (cards[i] == card) return true;
    }
    return false;
}

}  // namespace

bool LineMatches(const LineQuery& query, QStringView line) {
    QString buffer;
    switch (query.kind) {
        case LineQuery::Kind::None:
            return true;
        case LineQuery::Kind::Card:
            return HoldsCard(line, query.card);
        case LineQuery::Kind::Text:
            return RemarkHolds(line, query.text, buffer);
    }
    return false;
}

QList<qsizetype> MatchingPlaces(const LineQuery& query, const ListLines& lines) {
    QList<qsizetype> places;
    QString buffer;  // one folding buffer for the whole list
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QStringView line = lines.at(i);
        bool hit = false;
        switch (query.kind) {
            case LineQuery::Kind::None:
                hit = true;
                break;
            case LineQuery::Kind::Card:
                hit = HoldsCard(line, query.card);
                break;
            case LineQuery::Kind::Text:
                hit = RemarkHolds(line, query.text, buffer);
                break;
        }
        if (hit) places.append(i);
    }
    return places;
}
