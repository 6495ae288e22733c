#include "core/journal/linemerge.h"

#include <QHashFunctions>

#include <algorithm>
#include <vector>

namespace {

// Stretches up to this many lines on both sides together are compared exhaustively at once.
constexpr qsizetype kSmallStretch = 64;
// The most differences the exhaustive comparison looks for before it settles for less: its
// memory grows with their square.
constexpr int kMaxEdits = 1000;
// How far ahead the last resort looks for a line's match.
constexpr qsizetype kLookAhead = 256;

class Differ {
public:
    Differ(const ListLines& a, const ListLines& b) : a_(a), b_(b) {}

    QList<LinePair> run() {
        out_.reserve(std::min(a_.size(), b_.size()));
        diff(0, a_.size(), 0, b_.size());
        return std::move(out_);
    }

private:
    bool equal(qsizetype i, qsizetype j) const { return a_.at(i) == b_.at(j); }

    void diff(qsizetype a0, qsizetype a1, qsizetype b0, qsizetype b1) {
        while (a0 < a1 && b0 < b1 && equal(a0, b0)) out_.append({a0++, b0++});
        qsizetype ea = a1, eb = b1;
        while (ea > a0 && eb > b0 && equal(ea - 1, eb - 1)) {
            --ea;
            --eb;
        }
        middle(a0, ea, b0, eb);
        for (qsizetype k = 0; k < a1 - ea; ++k) out_.append({ea + k, eb + k});
    }

    // A stretch that neither begins nor ends with a common line.
    void middle(qsizetype a0, qsizetype a1, qsizetype b0, qsizetype b1) {
        if (a0 == a1 || b0 == b1) return;
        if ((a1 - a0) + (b1 - b0) <= kSmallStretch && exhaustive(a0, a1, b0, b1)) return;
        const std::vector<LinePair> anchors = uniqueAnchors(a0, a1, b0, b1);
        if (anchors.empty()) {
            if (!exhaustive(a0, a1, b0, b1)) lookAhead(a0, a1, b0, b1);
            return;
        }
        qsizetype pa = a0, pb = b0;
        for (const LinePair& p : anchors) {
            diff(pa, p.a, pb, p.b);
            out_.append(p);
            pa = p.a + 1;
            pb = p.b + 1;
        }
        diff(pa, a1, pb, b1);
    }

    // The lines that occur exactly once in each side of the stretch, matched, as many of them
    // as keep the order of both (a longest increasing run of their places in b).
    std::vector<LinePair> uniqueAnchors(qsizetype a0, qsizetype a1, qsizetype b0, qsizetype b1) {
        struct Slot {
            size_t hash = 0;
            qint32 a = -1;  // the place in a; -2 when more than one
            qint32 b = -1;
            bool used = false;
        };
        const qsizetype lines = (a1 - a0) + (b1 - b0);
        size_t size = 16;
        while (size < size_t(lines) + size_t(lines) / 2) size <<= 1;
        std::vector<Slot> table(size);
        const size_t mask = size - 1;
        // Lines of different text with one hash share a slot, which then counts as occurring
        // more than once or fails the text check below: never a wrong match, at worst a missed
        // anchor.
        const auto slotOf = [&](size_t h) -> Slot& {
            size_t i = h & mask;
            while (table[i].used && table[i].hash != h) i = (i + 1) & mask;
            Slot& s = table[i];
            s.used = true;
            s.hash = h;
            return s;
        };
        std::vector<size_t> hashA(size_t(a1 - a0));
        for (qsizetype i = a0; i < a1; ++i) {
            const size_t h = qHash(a_.at(i), size_t(0));
            hashA[size_t(i - a0)] = h;
            Slot& s = slotOf(h);
            s.a = s.a == -1 ? qint32(i) : -2;
        }
        for (qsizetype j = b0; j < b1; ++j) {
            Slot& s = slotOf(qHash(b_.at(j), size_t(0)));
            s.b = s.b == -1 ? qint32(j) : -2;
        }
        std::vector<LinePair> pairs;
        for (qsizetype i = a0; i < a1; ++i) {
            const Slot& s = slotOf(hashA[size_t(i - a0)]);
            if (s.a == i && s.b >= 0 && equal(i, s.b)) pairs.push_back({i, s.b});
        }
        return longestRun(pairs);
    }

    // The longest sub-list of pairs (ascending in a) whose places in b ascend too.
    static std::vector<LinePair> longestRun(const std::vector<LinePair>& pairs) {
        std::vector<qsizetype> tails;  // tails[k]: the pair ending the best run of length k + 1
        std::vector<qsizetype> before(pairs.size(), -1);
        for (qsizetype i = 0; i < qsizetype(pairs.size()); ++i) {
            const auto at = std::lower_bound(tails.begin(), tails.end(), pairs[size_t(i)].b,
                                             [&](qsizetype t, qsizetype b) { return pairs[size_t(t)].b < b; });
            if (at != tails.begin()) before[size_t(i)] = *(at - 1);
            if (at == tails.end()) {
                tails.push_back(i);
            } else {
                *at = i;
            }
        }
        std::vector<LinePair> run(tails.size());
        qsizetype k = tails.empty() ? -1 : tails.back();
        for (size_t n = run.size(); n > 0; --n) {
            run[n - 1] = pairs[size_t(k)];
            k = before[size_t(k)];
        }
        return run;
    }

    // The shortest way from one stretch to the other (the classic greedy search over
    // diagonals); false when it needs more than kMaxEdits steps.
    bool exhaustive(qsizetype a0, qsizetype a1, qsizetype b0, qsizetype b1) {
        const qsizetype n = a1 - a0, m = b1 - b0;
        const qsizetype most = std::min<qsizetype>(n + m, kMaxEdits);
        const qsizetype offset = most + 1;
        std::vector<qsizetype> v(size_t(2 * most + 3), 0);
        std::vector<std::vector<qsizetype>> trace;  // v[-d..d] after each step d
        for (qsizetype d = 0; d <= most; ++d) {
            for (qsizetype k = -d; k <= d; k += 2) {
                qsizetype x = (k == -d || (k != d && v[size_t(offset + k - 1)] < v[size_t(offset + k + 1)]))
                                  ? v[size_t(offset + k + 1)]
                                  : v[size_t(offset + k - 1)] + 1;
                qsizetype y = x - k;
                while (x < n && y < m && equal(a0 + x, b0 + y)) {
                    ++x;
                    ++y;
                }
                v[size_t(offset + k)] = x;
                if (x >= n && y >= m) {
                    trace.emplace_back(v.begin() + offset - d, v.begin() + offset + d + 1);
                    backtrack(trace, a0, b0, n, m);
                    return true;
                }
            }
            trace.emplace_back(v.begin() + offset - d, v.begin() + offset + d + 1);
        }
        return false;
    }

    void backtrack(const std::vector<std::vector<qsizetype>>& trace, qsizetype a0, qsizetype b0,
                   qsizetype n, qsizetype m) {
        std::vector<LinePair> found;
        qsizetype x = n, y = m;
        for (qsizetype d = qsizetype(trace.size()) - 1; d > 0; --d) {
            const std::vector<qsizetype>& prev = trace[size_t(d - 1)];
            const auto at = [&](qsizetype k) { return prev[size_t(k + d - 1)]; };
            const qsizetype k = x - y;
            const qsizetype pk = (k == -d || (k != d && at(k - 1) < at(k + 1))) ? k + 1 : k - 1;
            const qsizetype px = at(pk), py = px - pk;
            // The diagonal behind the step is common; the step itself is one line only in a
            // or only in b.
            while (x > px && y > py) {
                found.push_back({a0 + x - 1, b0 + y - 1});
                --x;
                --y;
            }
            x = px;
            y = py;
        }
        while (x > 0 && y > 0) {
            found.push_back({a0 + x - 1, b0 + y - 1});
            --x;
            --y;
        }
        for (auto it = found.rbegin(); it != found.rend(); ++it) out_.append(*it);
    }

    // The last resort for a long stretch with no line once in each side and many differences:
    // each line of a matched to the next equal line of b not far ahead. Common lines may be
    // missed, never matched wrongly.
    void lookAhead(qsizetype a0, qsizetype a1, qsizetype b0, qsizetype b1) {
        qsizetype j = b0;
        for (qsizetype i = a0; i < a1 && j < b1; ++i) {
            const qsizetype end = std::min(b1, j + kLookAhead);
            for (qsizetype t = j; t < end; ++t) {
                if (equal(i, t)) {
                    out_.append({i, t});
                    j = t + 1;
                    break;
                }
            }
        }
    }

    const ListLines& a_;
    const ListLines& b_;
    QList<LinePair> out_;
};

bool isUtf16(ListEncoding encoding) {
    return encoding == ListEncoding::Utf16LE || encoding == ListEncoding::Utf16BE;
}

bool startsLikeMark(QByteArrayView bytes) {
    return bytes.startsWith("\xEF\xBB\xBF") || bytes.startsWith("\xFF\xFE") ||
           bytes.startsWith("\xFE\xFF");
}

}  // namespace

QList<LinePair> commonLines(const ListLines& a, const ListLines& b) {
    return Differ(a, b).run();
}

MergePlan unionMerge(const ListLines& ours, const ListLines& theirs) {
    const QList<LinePair> common = commonLines(ours, theirs);
    MergePlan plan;
    plan.reserve(ours.size() + theirs.size() - common.size());
    qsizetype i = 0, j = 0;
    const auto upTo = [&](qsizetype a, qsizetype b) {
        for (; i < a; ++i) plan.append({MergedLine::From::Ours, i, -1});
        for (; j < b; ++j) plan.append({MergedLine::From::Theirs, -1, j});
    };
    for (const LinePair& p : common) {
        upTo(p.a, p.b);
        plan.append({MergedLine::From::Both, p.a, p.b});
        i = p.a + 1;
        j = p.b + 1;
    }
    upTo(ours.size(), theirs.size());
    return plan;
}

AppliedChange applyChange(const ListLines& base, const ListLines& changed, const ListLines& current) {
    AppliedChange result;
    const QList<LinePair> kept = commonLines(base, changed);
    // Where each line of base is in current, -1 where current no longer has it.
    std::vector<qsizetype> inCurrent(size_t(base.size()), -1);
    for (const LinePair& p : commonLines(base, current)) inCurrent[size_t(p.a)] = p.b;

    // The lines the change brings, each with the place in current it goes before.
    struct Insert {
        qsizetype before;
        qsizetype line;
    };
    std::vector<Insert> inserts;
    std::vector<bool> removed(size_t(current.size()), false);
    qsizetype pa = -1, pb = -1;  // the last common line of base and changed
    const auto hunk = [&](qsizetype ca, qsizetype cb) {
        // Base lines pa+1 .. ca-1 are taken out, changed lines pb+1 .. cb-1 come in their place.
        qsizetype at = -1;
        for (qsizetype i = pa + 1; i < ca; ++i) {
            const qsizetype c = inCurrent[size_t(i)];
            if (c < 0) {
                result.missing.append(i);
                continue;
            }
            if (at < 0) at = c;
            removed[size_t(c)] = true;
        }
        if (pb + 1 >= cb) return;
        if (at < 0) {
            // Right behind the nearest earlier line of base that current still has.
            qsizetype p = pa;
            while (p >= 0 && inCurrent[size_t(p)] < 0) --p;
            at = p < 0 ? 0 : inCurrent[size_t(p)] + 1;
        }
        for (qsizetype j = pb + 1; j < cb; ++j) inserts.push_back({at, j});
    };
    for (const LinePair& p : kept) {
        hunk(p.a, p.b);
        pa = p.a;
        pb = p.b;
    }
    hunk(base.size(), changed.size());
    if (!result.missing.isEmpty()) return result;

    result.applied = true;
    result.plan.reserve(current.size() + qsizetype(inserts.size()));
    size_t next = 0;
    for (qsizetype c = 0; c <= current.size(); ++c) {
        for (; next < inserts.size() && inserts[next].before == c; ++next) {
            result.plan.append({MergedLine::From::Theirs, -1, inserts[next].line});
            result.added.append(inserts[next].line);
        }
        if (c == current.size()) break;
        if (removed[size_t(c)]) {
            result.removed.append(c);
        } else {
            result.plan.append({MergedLine::From::Ours, c, -1});
        }
    }
    return result;
}

ChangedList writeMerged(const ListText& ours, const ListText& theirs, const MergePlan& plan) {
    const QList<ListLines::Span> ourBytes = listLineBytes(ours);
    // A line of a list read line by line reads back the same in any such list, so its bytes
    // can move; into or out of UTF-16 it is encoded anew.
    const QList<ListLines::Span> theirBytes =
        isUtf16(ours.encoding) || isUtf16(theirs.encoding) ? QList<ListLines::Span>() : listLineBytes(theirs);
    QByteArray bytes = listMark(ours.encoding);
    bytes.reserve(ours.raw.size() + theirs.raw.size() / 16 + 256);
    for (const MergedLine& line : plan) {
        if (line.from != MergedLine::From::Theirs) {
            if (ourBytes.isEmpty()) {
                appendListLine(ours.lines.at(line.ours), ours.encoding, &bytes);
            } else {
                const ListLines::Span s = ourBytes[line.ours];
                bytes.append(ours.raw.constData() + s.start, s.length);
                bytes.append("\r\n", 2);
            }
        } else if (theirBytes.isEmpty()) {
            appendListLine(theirs.lines.at(line.theirs), ours.encoding, &bytes);
        } else {
            const ListLines::Span s = theirBytes[line.theirs];
            bytes.append(theirs.raw.constData() + s.start, s.length);
            bytes.append("\r\n", 2);
        }
    }
    // Without a mark the reader tells the encoding from the first bytes: a first line that
    // begins like a mark needs the UTF-8 mark before it, after which every line still reads
    // by itself.
    if (listMark(ours.encoding).isEmpty() && startsLikeMark(bytes)) bytes.prepend("\xEF\xBB\xBF");
    ListText list = decodeListBytes(bytes);
    return {std::move(list), std::move(bytes)};
}
