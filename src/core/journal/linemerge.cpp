#include "core/journal/linemerge.h"

#include "core/base/hugepages.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <vector>

namespace {

// Stretches up to this many lines on both sides together are compared exhaustively at once.
constexpr qsizetype kSmallStretch = 64;
// The most differences the exhaustive comparison looks for before it settles for less: its
// memory grows with their square.
constexpr int kMaxEdits = 1000;
// Walking two mostly equal versions: where they part, they must agree again for this many
// lines within this many lines on both sides together.
constexpr qsizetype kAgree = 8;
constexpr qsizetype kResync = 256;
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
    void middle(qsizetype a0, qsizetype a1, qsizetype b0, qsizetype b1, bool walked = false) {
        if (a0 == a1 || b0 == b1) return;
        if ((a1 - a0) + (b1 - b0) <= kSmallStretch && exhaustive(a0, a1, b0, b1)) return;
        if (!walked) {
            walk(a0, a1, b0, b1);
            return;
        }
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

    // Two versions of one journal mostly agree: walked side by side, each place where they part
    // is passed by the fewest lines on both sides after which they agree again for a while,
    // found nearby. Only where that fails does the rest of the stretch take the anchors.
    void walk(qsizetype a0, qsizetype a1, qsizetype b0, qsizetype b1) {
        // Whether the sides agree from p and q on for kAgree lines, or both to their ends.
        const auto agree = [&](qsizetype p, qsizetype q) {
            for (qsizetype t = 0; t < kAgree; ++t) {
                if (p + t == a1 || q + t == b1) return p + t == a1 && q + t == b1;
                if (!equal(p + t, q + t)) return false;
            }
            return true;
        };
        qsizetype i = a0, j = b0;
        while (i < a1 && j < b1) {
            if (equal(i, j)) {
                out_.append({i++, j++});
                continue;
            }
            qsizetype x = -1, y = -1;
            for (qsizetype d = 1; d <= kResync && x < 0; ++d) {
                for (qsizetype k = 0; k <= d; ++k) {
                    if (i + k <= a1 && j + d - k <= b1 && agree(i + k, j + d - k)) {
                        x = k;
                        y = d - k;
                        break;
                    }
                }
            }
            if (x < 0) {
                middle(i, a1, j, b1, true);
                return;
            }
            // Lines between may still be common (two lines changed around an equal one).
            if (x > 0 && y > 0 && !exhaustive(i, i + x, j, j + y)) return middle(i, a1, j, b1, true);
            i += x;
            j += y;
        }
    }

    // The lines that occur exactly once in each side of the stretch, matched, as many of them
    // as keep the order of both (a longest increasing run of their places in b).
    std::vector<LinePair> uniqueAnchors(qsizetype a0, qsizetype a1, qsizetype b0, qsizetype b1) {
        // One slot per text; hash 0 marks a free slot. Lines of different text with one hash
        // share a slot, which then counts as occurring more than once or fails the text check
        // below: never a wrong match, at worst a missed anchor.
        struct Slot {
            quint64 hash = 0;
            qint32 a = -1;  // the place in a; -2 when more than one
            qint32 b = -1;
        };
        const qsizetype lines = (a1 - a0) + (b1 - b0);
        size_t size = 16;
        while (size < size_t(lines) + size_t(lines) / 4) size <<= 1;
        std::vector<Slot> table(size);
        const size_t mask = size - 1;
        const auto home = [mask](quint64 h) { return size_t(h ^ (h >> 32)) & mask; };
        const auto slotOf = [&](quint64 h) -> size_t {
            size_t i = home(h);
            while (table[i].hash != 0 && table[i].hash != h) i = (i + 1) & mask;
            table[i].hash = h;
            return i;
        };
        // The hashes first, in one pass over the text; then the table, its slots fetched a few
        // lines ahead (a long journal's table is larger than the processor's caches).
        constexpr qsizetype kAhead = 16;
        std::vector<quint64> hashes(static_cast<size_t>(lines));
        for (qsizetype i = a0; i < a1; ++i) hashes[size_t(i - a0)] = lineHash(a_.at(i));
        for (qsizetype j = b0; j < b1; ++j) hashes[size_t(a1 - a0 + j - b0)] = lineHash(b_.at(j));
        const auto fetchAhead = [&](qsizetype k) {
            if (k + kAhead < lines) __builtin_prefetch(&table[home(hashes[size_t(k + kAhead)])], 1);
        };
        std::vector<quint32> slotOfA(size_t(a1 - a0));
        for (qsizetype i = a0; i < a1; ++i) {
            fetchAhead(i - a0);
            const size_t k = slotOf(hashes[size_t(i - a0)]);
            slotOfA[size_t(i - a0)] = quint32(k);
            table[k].a = table[k].a == -1 ? qint32(i) : -2;
        }
        for (qsizetype j = b0; j < b1; ++j) {
            fetchAhead(a1 - a0 + j - b0);
            Slot& s = table[slotOf(hashes[size_t(a1 - a0 + j - b0)])];
            s.b = s.b == -1 ? qint32(j) : -2;
        }
        std::vector<LinePair> pairs;
        pairs.reserve(size_t(std::min(a1 - a0, b1 - b0)));
        for (qsizetype i = a0; i < a1; ++i) {
            if (i + kAhead < a1) __builtin_prefetch(&table[slotOfA[size_t(i + kAhead - a0)]]);
            const Slot& s = table[slotOfA[size_t(i - a0)]];
            if (s.a == i && s.b >= 0 && equal(i, s.b)) pairs.push_back({i, s.b});
        }
        return longestRun(pairs);
    }

    // A quick hash of a line's text, never 0: eight bytes at a time, mixed by multiplying.
    static quint64 lineHash(QStringView line) {
        const auto* p = reinterpret_cast<const uchar*>(line.data());
        size_t n = size_t(line.size()) * sizeof(QChar);
        quint64 h = 0x9E3779B97F4A7C15ull ^ n;
        const auto mix = [&h](quint64 v) {
            h = (h ^ v) * 0xBF58476D1CE4E5B9ull;
            h ^= h >> 31;
        };
        for (; n >= 8; n -= 8, p += 8) {
            quint64 v;
            std::memcpy(&v, p, 8);
            mix(v);
        }
        quint64 tail = 0;
        std::memcpy(&tail, p, n);
        mix(tail);
        h *= 0x94D049BB133111EBull;
        h ^= h >> 29;
        return h == 0 ? 1 : h;
    }

    // The longest sub-list of pairs (ascending in a) whose places in b ascend too.
    static std::vector<LinePair> longestRun(const std::vector<LinePair>& pairs) {
        std::vector<qsizetype> tails;  // tails[k]: the pair ending the best run of length k + 1
        std::vector<qsizetype> before(pairs.size(), -1);
        for (qsizetype i = 0; i < qsizetype(pairs.size()); ++i) {
            if (!tails.empty() && pairs[size_t(tails.back())].b < pairs[size_t(i)].b) {
                before[size_t(i)] = tails.back();
                tails.push_back(i);
                continue;
            }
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
    if (kept.size() == base.size() && kept.size() == changed.size()) {
        // No change: current stays as it is, whatever it holds.
        result.applied = true;
        result.plan.reserve(current.size());
        for (qsizetype c = 0; c < current.size(); ++c) result.plan.append({MergedLine::From::Ours, c, -1});
        return result;
    }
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

namespace {

// The bytes of a list's lines, asked for in ascending order. In a list whose every line ends
// in CR LF (nearly every journal) a run of lines is one stretch of its bytes, found by walking
// forward; otherwise each line's bytes come from a table of them. None for a list that has no
// bytes to keep (UTF-16 is encoded anew) or when they may not be used.
class LineBytes {
public:
    LineBytes(const ListText& list, bool usable) : raw_(list.raw) {
        if (!usable || isUtf16(list.encoding) || !list.clean || raw_.isEmpty()) return;
        const QByteArray mark = listMark(list.encoding);
        if (list.canonical && raw_.startsWith(mark)) {
            walk_ = true;
            pos_ = mark.size();
            return;
        }
        spans_ = listLineBytes(list);
    }
    bool has() const { return walk_ || !spans_.isEmpty(); }

    // Lines first .. last, each followed by CR LF.
    void append(qsizetype first, qsizetype last, QByteArray* out) {
        if (walk_) {
            const qsizetype from = start(first);
            out->append(raw_.constData() + from, start(last + 1) - from);
            return;
        }
        for (qsizetype k = first; k <= last; ++k) {
            out->append(raw_.constData() + spans_[k].start, spans_[k].length);
            out->append("\r\n", 2);
        }
    }

private:
    // line_ counts the LFs before pos_; the place a line begins is right behind its LF.
    qsizetype start(qsizetype line) {
        const char* s = raw_.constData();
#if defined(__SSE2__)
        // Far from the line, whole blocks of 64 bytes are counted past (no block holds more
        // than 64 LFs, so none passes the line's beginning).
        const __m128i lf = _mm_set1_epi8('\n');
        while (line - line_ > 64 && pos_ + 64 <= raw_.size()) {
            const auto* p = reinterpret_cast<const __m128i*>(s + pos_);
            const auto bits = [&](int k) {
                return quint64(unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(p + k), lf))));
            };
            line_ += __builtin_popcountll(bits(0) | bits(1) << 16 | bits(2) << 32 | bits(3) << 48);
            pos_ += 64;
        }
#endif
        for (; line_ < line; ++line_) {
            const void* lf = std::memchr(s + pos_, '\n', size_t(raw_.size() - pos_));
            pos_ = lf ? static_cast<const char*>(lf) - s + 1 : raw_.size();
        }
        return pos_;
    }

    const QByteArray raw_;
    bool walk_ = false;
    qsizetype pos_ = 0, line_ = 0;
    QList<ListLines::Span> spans_;
};

}  // namespace

ChangedList writeMerged(const ListText& ours, const ListText& theirs, const MergePlan& plan) {
    LineBytes ourBytes(ours, true);
    // A line of a list read line by line reads back the same in any such list, so its bytes
    // can move; into or out of UTF-16 it is encoded anew.
    LineBytes theirBytes(theirs, !isUtf16(ours.encoding));
    QByteArray bytes = listMark(ours.encoding);
    bytes.reserve(ours.raw.size() + theirs.raw.size() / 16 + 256);
    adviseHugePages(bytes.constData(), bytes.capacity());
    // The lines as reading the bytes gives them (each line reads back as its text), in one
    // text made at its final size.
    const auto textOf = [&](const MergedLine& line) {
        return line.from == MergedLine::From::Theirs ? theirs.lines.at(line.theirs) : ours.lines.at(line.ours);
    };
    qsizetype length = 0;
    for (const MergedLine& line : plan) length += textOf(line).size();
    QString text(length, Qt::Uninitialized);
    adviseHugePages(text.constData(), length * qsizetype(sizeof(QChar)));
    QList<ListLines::Span> spans;
    spans.reserve(plan.size());
    QChar* to = text.data();
    for (const MergedLine& line : plan) {
        const QStringView t = textOf(line);
        std::memcpy(static_cast<void*>(to), t.data(), size_t(t.size()) * sizeof(QChar));
        spans.append({to - text.constData(), t.size()});
        to += t.size();
    }
    // Runs of lines that follow each other in one side go out together.
    for (qsizetype k = 0; k < plan.size();) {
        const bool mine = plan[k].from != MergedLine::From::Theirs;
        const auto place = [&](qsizetype e) { return mine ? plan[e].ours : plan[e].theirs; };
        qsizetype end = k + 1;
        while (end < plan.size() && (plan[end].from != MergedLine::From::Theirs) == mine &&
               place(end) == place(end - 1) + 1) {
            ++end;
        }
        LineBytes& from = mine ? ourBytes : theirBytes;
        if (from.has()) {
            from.append(place(k), place(end - 1), &bytes);
        } else {
            const ListLines& lines = mine ? ours.lines : theirs.lines;
            for (qsizetype e = k; e < end; ++e) appendListLine(lines.at(place(e)), ours.encoding, &bytes);
        }
        k = end;
    }
    ListText list;
    list.lines = ListLines::fromSpans(std::move(text), std::move(spans));
    list.encoding = ours.encoding;
    if (!isUtf16(ours.encoding)) {
        // Without a mark the reader tells the encoding from the first bytes: a first line that
        // begins like a mark needs the UTF-8 mark before it, after which every line still
        // reads by itself.
        if (listMark(ours.encoding).isEmpty() && startsLikeMark(bytes)) bytes.prepend("\xEF\xBB\xBF");
        list.encoding = plainListEncoding(bytes).value_or(ListEncoding::Ansi);
    }
    list.raw = bytes;
    list.canonical = true;
    return {std::move(list), std::move(bytes)};
}
