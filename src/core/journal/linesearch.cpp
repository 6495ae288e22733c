#include "core/journal/linesearch.h"

#include <QChar>
#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

#include "core/deck/deck.h"
#include "core/journal/charscan.h"
#include "core/journal/linedates.h"
#include "core/journal/savedline.h"

namespace {

// The folded form of every character of the basic plane, found when first needed; 0 drops the
// character (a combining accent). Decomposing a character costs an allocation, and a journal
// holds the same few accented letters again and again.
char16_t foldChar(char16_t c) {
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

void foldInto(QStringView text, std::u16string& out) {
    out.resize(size_t(text.size()));
    const char16_t* in = text.utf16();
    char16_t* o = out.data();
    size_t n = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = in[i];
        if (c < 0x80) {
            o[n++] = c >= u'A' && c <= u'Z' ? char16_t(c | 0x20) : c;
        } else if (const char16_t f = foldChar(c)) {
            o[n++] = f;
        }
    }
    out.resize(n);
}

bool isWordChar(char16_t c) {
    if (c < 0x80) return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
    return QChar(c).isLetterOrNumber();
}

// Whether needle stands in hay at the start of a word (or anywhere, when needle itself does
// not begin with a letter or digit): remarks are short, so a plain scan beats any set-up.
bool holdsAtWordStart(const std::u16string& hay, const QString& needle) {
    const auto* n = reinterpret_cast<const char16_t*>(needle.utf16());
    const size_t nn = size_t(needle.size());
    if (nn == 0) return true;
    if (nn > hay.size()) return false;
    const bool anywhere = !isWordChar(n[0]);
    const char16_t* h = hay.data();
    for (size_t i = 0, last = hay.size() - nn; i <= last; ++i) {
        if (h[i] != n[0]) continue;
        if (!anywhere && i > 0 && isWordChar(h[i - 1])) continue;
        size_t k = 1;
        while (k < nn && h[i + k] == n[k]) ++k;
        if (k == nn) return true;
    }
    return false;
}

// A whole number of one or two ASCII digits, or -1.
int smallNumber(QStringView s) {
    if (s.isEmpty() || s.size() > 2) return -1;
    int v = 0;
    for (QChar c : s) {
        if (c < u'0' || c > u'9') return -1;
        v = v * 10 + (c.unicode() - u'0');
    }
    return v;
}

// The cards whose name ("Gezag") or label ("33) Gezag") begins with the folded text.
QList<int> cardsStartingWith(const QString& folded) {
    struct Names {
        std::array<QString, kCardCount + 1> name, label;
    };
    static const Names names = [] {
        Names n;
        for (int c = 1; c <= kCardCount; ++c) {
            n.label[c] = foldForSearch(CardNames[c]);
            n.name[c] = n.label[c].mid(4);  // behind "33) "
        }
        return n;
    }();
    QList<int> cards;
    for (int c = 1; c <= kCardCount; ++c) {
        if (names.name[c].startsWith(folded) || names.label[c].startsWith(folded)) cards << c;
    }
    return cards;
}

}  // namespace

QString foldForSearch(QStringView text) {
    std::u16string out;
    foldInto(text, out);
    return QString::fromUtf16(out.data(), qsizetype(out.size()));
}

LineQuery parseQuery(QStringView typed) {
    LineQuery q;
    const QStringView t = typed.trimmed();
    if (t.isEmpty()) return q;
    q.typed = t.toString();
    const int n = smallNumber(t);
    if (n >= 1 && n <= kCardCount) {
        q.kind = LineQuery::Kind::Card;
        q.card = n;
        q.cards = {n};
        return q;
    }
    if (const std::optional<DateSpan> date = parseDateQuery(t)) {
        q.kind = LineQuery::Kind::Date;
        q.dateFrom = date->from;
        q.dateTo = date->to;
        return q;
    }
    q.notACard = std::all_of(t.begin(), t.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    q.text = foldForSearch(t);
    // Only accents typed on their own: nothing left to look for.
    if (q.text.isEmpty()) return LineQuery();
    if (!q.notACard) q.cards = cardsStartingWith(q.text);
    q.card = q.cards.isEmpty() ? 0 : q.cards.first();
    q.kind = q.cards.isEmpty() ? LineQuery::Kind::Text : LineQuery::Kind::Both;
    return q;
}

int lineCards(QStringView line, std::array<int, 9>& cards) {
    return lineCards(line, line.indexOf(u'/'), cards);
}

int lineCards(QStringView line, qsizetype slash, std::array<int, 9>& cards) {
    // The same widths as laying a line out: the tail runs from the character before the first
    // "/" to the end and is 11, 17 or 29 characters long.
    if (slash < 1) return 0;
    const qsizetype t = line.size() - slash + 1;
    const int fields = t == 11 ? 3 : t == 17 ? 5 : t == 29 ? 9 : 0;
    const char16_t* tail = reinterpret_cast<const char16_t*>(line.utf16()) + (line.size() - t);
    int n = 0;
    for (int i = 1; i <= fields; ++i) {
        // What fieldNumber reads from two characters: digits, or a space and a digit. Decided
        // without branches: the fields of a journal's lines vary too much to be foreseen.
        const unsigned a = unsigned(tail[3 * i]) - u'0', b = unsigned(tail[3 * i + 1]) - u'0';
        const bool tens = a <= 9;
        const unsigned v = b + (tens ? 10 * a : 0);
        const bool card =
            (b <= 9) & (tens | (tail[3 * i] == u' ')) & (v - 1 < unsigned(kCardCount));
        cards[n] = int(v);  // kept only when it is a card; there is room, n < 9 here
        n += card;
    }
    return n;
}

QStringView lineRemark(QStringView line) {
    // One pass up to the first "/": the kind marks as filterKind tests them (" *(" before
    // " #(" before " ("), and the last ")". A remark holds no "/", so nothing of it lies behind.
    const char16_t* s = line.utf16();
    const qsizetype n = line.size();
    qsizetype slash = n, five = -1, nine = -1, three = -1, close = -1;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = s[i];
        if (c == u'/') {
            slash = i;
            break;
        }
        if (c == u')') {
            close = i;
        } else if (c == u'(' && i >= 1) {
            const char16_t b = s[i - 1];
            if (b == u' ') {
                if (three < 0) three = i;
            } else if (i >= 2 && s[i - 2] == u' ') {
                if (b == u'*' && five < 0) five = i;
                if (b == u'#' && nine < 0) nine = i;
            }
        }
    }
    const qsizetype open = five >= 0 ? five : nine >= 0 ? nine : three;
    if (open < 0) return line.first(slash);  // no kind: all the text written by hand
    const qsizetype end = close > open ? close : slash;
    return line.sliced(open + 1, end - open - 1);
}

namespace {

bool remarkHolds(QStringView line, const QString& folded, std::u16string& buffer) {
    foldInto(lineRemark(line), buffer);
    return holdsAtWordStart(buffer, folded);
}

bool holdsCard(QStringView line, const QList<int>& wanted) {
    std::array<int, 9> cards;
    const int n = lineCards(line, cards);
    for (int i = 0; i < n; ++i) {
        if (wanted.contains(cards[i])) return true;
    }
    return false;
}

bool hasCardPart(const LineQuery& q) {
    return q.kind == LineQuery::Kind::Card || q.kind == LineQuery::Kind::Both;
}
bool hasTextPart(const LineQuery& q) {
    return q.kind == LineQuery::Kind::Text || q.kind == LineQuery::Kind::Both;
}

bool datedIn(QStringView line, const LineQuery& query, const LineDateReader& dates) {
    const int key = dates.key(line);
    return key != 0 && key >= query.dateFrom && key <= query.dateTo;
}

}  // namespace

bool lineMatches(const LineQuery& query, QStringView line) {
    if (query.kind == LineQuery::Kind::None) return true;
    std::u16string buffer;
    if (query.kind == LineQuery::Kind::Date) return datedIn(line, query, LineDateReader());
    const bool both = query.kind == LineQuery::Kind::Both;
    if (hasCardPart(query) && (!both || query.byCard) && holdsCard(line, query.cards)) return true;
    return hasTextPart(query) && (!both || query.byRemark) && remarkHolds(line, query.text, buffer);
}

SearchHits findLines(const LineQuery& query, const ListLines& lines, const FoldedRemarks* remarks,
                     const LineCards* lineCardSets) {
    SearchHits hits;
    if (query.kind == LineQuery::Kind::None) {
        hits.places.resize(lines.size());
        for (qsizetype i = 0; i < lines.size(); ++i) hits.places[i] = i;
        return hits;
    }
    if (query.kind == LineQuery::Kind::Date) {
        // Today's date (for two-digit years) once for the whole list, not once a line.
        const LineDateReader dates;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (datedIn(lines.at(i), query, dates)) hits.places.append(i);
        }
        return hits;
    }
    QList<qsizetype> byCard, byRemark;
    if (hasCardPart(query) && lineCardSets) {
        byCard = lineCardSets->placesHolding(query.cards);
    } else if (hasCardPart(query)) {
        std::array<bool, kCardCount + 1> wanted{};
        for (int c : query.cards) wanted[c] = true;
        std::array<int, 9> cards;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const int n = lineCards(lines.at(i), cards);
            for (int k = 0; k < n; ++k) {
                if (wanted[cards[k]]) {
                    byCard.append(i);
                    break;
                }
            }
        }
    }
    if (hasTextPart(query)) {
        if (remarks) {
            byRemark = remarks->placesHolding(query.text);
        } else {
            std::u16string buffer;  // one folding buffer for the whole list
            for (qsizetype i = 0; i < lines.size(); ++i) {
                if (remarkHolds(lines.at(i), query.text, buffer)) byRemark.append(i);
            }
        }
    }
    hits.byCard = byCard.size();
    hits.byRemark = byRemark.size();
    const bool both = query.kind == LineQuery::Kind::Both;
    if (both && query.byCard && query.byRemark) {
        hits.places.reserve(std::max(byCard.size(), byRemark.size()));
        std::set_union(byCard.cbegin(), byCard.cend(), byRemark.cbegin(), byRemark.cend(),
                       std::back_inserter(hits.places));
    } else if (hasCardPart(query) && (!both || query.byCard)) {
        hits.places = std::move(byCard);
    } else if (hasTextPart(query) && (!both || query.byRemark)) {
        hits.places = std::move(byRemark);
    }
    return hits;
}

QList<qsizetype> matchingPlaces(const LineQuery& query, const ListLines& lines) {
    return findLines(query, lines).places;
}

QString foundText(const LineQuery& q, const SearchHits& hits, bool kindsShown) {
    const QString quoted = QStringLiteral("\u201e%1\u201d").arg(q.typed);
    auto readings = [](qsizetype n) {
        return n == 1 ? QStringLiteral("1 legging") : QStringLiteral("%1 leggingen").arg(n);
    };
    switch (q.kind) {
        case LineQuery::Kind::None:
            return {};
        case LineQuery::Kind::Card:
            if (!kindsShown) return QStringLiteral("Niets gevonden: geen soort legging aangevinkt");
            if (hits.byCard == 0) {
                return QStringLiteral("Niets gevonden: kaart %1 staat in geen van deze leggingen")
                    .arg(CardNames[q.card]);
            }
            return QStringLiteral("Kaart %1: %2").arg(CardNames[q.card], readings(hits.byCard));
        case LineQuery::Kind::Text:
            if (!kindsShown) return QStringLiteral("Niets gevonden: geen soort legging aangevinkt");
            if (q.notACard) {
                if (hits.byRemark == 0) {
                    return QStringLiteral("Niets gevonden: %1 is geen kaartnummer (1 t/m 72)")
                        .arg(q.typed);
                }
                return QStringLiteral("%1 is geen kaartnummer; in de opmerking: %2")
                    .arg(q.typed, readings(hits.byRemark));
            }
            if (hits.byRemark == 0) {
                return QStringLiteral("Niets gevonden: geen kaart en geen woord in een opmerking "
                                      "begint met %1")
                    .arg(quoted);
            }
            return QStringLiteral("In de opmerking: %1").arg(readings(hits.byRemark));
        case LineQuery::Kind::Date:
            if (!kindsShown) return QStringLiteral("Niets gevonden: geen soort legging aangevinkt");
            if (hits.places.isEmpty()) {
                return QStringLiteral("Niets gevonden: geen legging met datum %1").arg(quoted);
            }
            return QStringLiteral("Datum %1: %2").arg(quoted, readings(hits.places.size()));
        case LineQuery::Kind::Both: {
            if (!kindsShown) return QStringLiteral("Niets gevonden: geen soort legging aangevinkt");
            const QString cards = q.cards.size() == 1
                                      ? QStringLiteral("kaart %1").arg(CardNames[q.card])
                                      : QStringLiteral("%1 kaarten").arg(q.cards.size());
            if (hits.byCard == 0 && hits.byRemark == 0) {
                return QStringLiteral("Niets gevonden: %1 staat in geen van deze leggingen, en "
                                      "geen opmerking heeft een woord dat begint met %2")
                    .arg(cards, quoted);
            }
            return QStringLiteral("Met %1: %2; in de opmerking: %3")
                .arg(cards, readings(hits.byCard), readings(hits.byRemark));
        }
    }
    return {};
}

namespace {

// A character in UTF-8, a half of a surrogate pair as one of its own: equal texts give equal
// bytes, and a character's bytes never begin inside another's, so a text stands in another
// exactly when its bytes stand in the other's.
void appendUtf8(char16_t c, std::string& out) {
    if (c < 0x80) {
        out.push_back(char(c));
    } else if (c < 0x800) {
        out.push_back(char(0xC0 | c >> 6));
        out.push_back(char(0x80 | (c & 0x3F)));
    } else {
        out.push_back(char(0xE0 | c >> 12));
        out.push_back(char(0x80 | (c >> 6 & 0x3F)));
        out.push_back(char(0x80 | (c & 0x3F)));
    }
}

// The text folded as foldInto folds it, in those bytes.
void appendFoldedUtf8(QStringView text, std::string& out) {
    for (const QChar q : text) {
        const char16_t c = q.unicode();
        if (c < 0x80) {
            out.push_back(char(c >= u'A' && c <= u'Z' ? c | 0x20 : c));
        } else if (const char16_t f = foldChar(c)) {
            appendUtf8(f, out);
        }
    }
}

// The first place from from on where needle (not empty) stands in hay, or npos. Sixteen places
// are tried at once on their first and last byte; only those that agree on both are compared.
size_t findFrom(std::string_view hay, size_t from, std::string_view needle) {
    const size_t nn = needle.size();
    if (nn > hay.size()) return std::string_view::npos;
    const size_t last = hay.size() - nn;  // the last place a match can begin
    const char* h = hay.data();
    const char* n = needle.data();
    size_t i = from;
#if defined(__SSE2__)
    const __m128i first = _mm_set1_epi8(n[0]);
    const __m128i end = _mm_set1_epi8(n[nn - 1]);
    for (; i + 15 <= last; i += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(h + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(h + i + nn - 1));
        unsigned mask = unsigned(
            _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(a, first), _mm_cmpeq_epi8(b, end))));
        for (; mask != 0; mask &= mask - 1) {
            const size_t k = i + size_t(__builtin_ctz(mask));
            if (std::memcmp(h + k, n, nn) == 0) return k;
        }
    }
#endif
    for (; i <= last; ++i) {
        if (h[i] == n[0] && std::memcmp(h + i, n, nn) == 0) return i;
    }
    return std::string_view::npos;
}

// Whether the folded text in UTF-8 has a word start at at, its remark beginning at begin: at
// the remark's start, or behind a character that is no letter or digit.
bool wordStartAt(std::string_view hay, size_t begin, size_t at) {
    if (at <= begin) return true;
    const auto* h = reinterpret_cast<const unsigned char*>(hay.data());
    const unsigned char b = h[at - 1];
    if (b < 0x80) return !isWordChar(char16_t(b));
    size_t k = at - 1;
    while (k > begin && (h[k] & 0xC0) == 0x80) --k;
    char16_t c = 0;
    if ((h[k] & 0xE0) == 0xC0) {
        c = char16_t((h[k] & 0x1F) << 6 | (h[k + 1] & 0x3F));
    } else if ((h[k] & 0xF0) == 0xE0) {
        c = char16_t((h[k] & 0x0F) << 12 | (h[k + 1] & 0x3F) << 6 | (h[k + 2] & 0x3F));
    }
    return !isWordChar(c);
}

}  // namespace

FoldedRemarks::FoldedRemarks(const ListLines& lines) {
    ends_.reserve(lines.size());
    // Remarks are about half of a journal's text, nearly all of it ASCII.
    text_.reserve(size_t(lines.text().size() / 2));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        appendFoldedUtf8(lineRemark(lines.at(i)), text_);
        ends_.append(qsizetype(text_.size()));
    }
}

QList<qsizetype> FoldedRemarks::placesHolding(QStringView folded) const {
    QList<qsizetype> places;
    std::string needle;
    for (const QChar c : folded) appendUtf8(c.unicode(), needle);
    if (needle.empty()) {
        places.resize(ends_.size());
        for (qsizetype i = 0; i < places.size(); ++i) places[i] = i;
        return places;
    }
    const std::string_view hay(text_);
    const bool anywhere = !isWordChar(folded.front().unicode());
    auto line = ends_.cbegin();
    for (size_t at = findFrom(hay, 0, needle); at != std::string_view::npos;) {
        // The line whose remark the place lies in: the first that ends behind it. A match that
        // runs on into the next remark is none, and no later one in this remark can end in it.
        line = std::upper_bound(line, ends_.cend(), qsizetype(at));
        if (line == ends_.cend()) break;
        const size_t begin = line == ends_.cbegin() ? 0 : size_t(*(line - 1));
        if (qsizetype(at + needle.size()) > *line) {
            at = findFrom(hay, size_t(*line), needle);
        } else if (anywhere || wordStartAt(hay, begin, at)) {
            places.append(line - ends_.cbegin());
            at = findFrom(hay, size_t(*line), needle);
        } else {
            at = findFrom(hay, at + 1, needle);  // not at a word's start: on in this remark
        }
    }
    return places;
}

LineCards::Set LineCards::setOf(const int* cards, int n) {
    Set set;
    for (int k = 0; k < n; ++k) {
        const int c = cards[k] - 1;
        if (c < 64) {
            set.low |= quint64(1) << c;
        } else {
            set.high |= quint64(1) << (c - 64);
        }
    }
    return set;
}

LineCards::LineCards(const ListLines& lines) {
    const QList<qsizetype> slashes = firstSlashes(lines);
    sets_.resize(lines.size());
    std::array<int, 9> cards;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        sets_[i] = setOf(cards.data(), lineCards(lines.at(i), slashes[i], cards));
    }
}

QList<qsizetype> LineCards::placesHolding(const QList<int>& cards) const {
    QList<int> valid;
    for (int c : cards) {
        if (c >= 1 && c <= kCardCount) valid << c;
    }
    const Set wanted = setOf(valid.constData(), int(valid.size()));
    QList<qsizetype> places;
    const Set* sets = sets_.constData();
    for (qsizetype i = 0; i < sets_.size(); ++i) {
        if ((sets[i].low & wanted.low) | (sets[i].high & wanted.high)) places.append(i);
    }
    return places;
}
