// Two versions of the list compared and joined line by line, and the bytes a join is written as.

#include <random>

#include "core/journal/linemerge.h"
#include "support/testsupport.h"

namespace {

// One line per letter: "abca" is the lines a, b, c, a.
ListLines L(const char* letters) {
    ListLines out;
    for (const char* p = letters; *p; ++p) out.append(QString(QChar::fromLatin1(*p)));
    return out;
}

qsizetype LongestCommon(const ListLines& a, const ListLines& b) {
    std::vector<std::vector<qsizetype>> t(size_t(a.size() + 1), std::vector<qsizetype>(size_t(b.size() + 1), 0));
    for (qsizetype i = a.size() - 1; i >= 0; --i) {
        for (qsizetype j = b.size() - 1; j >= 0; --j) {
            t[size_t(i)][size_t(j)] = a.at(i) == b.at(j)
                                          ? t[size_t(i + 1)][size_t(j + 1)] + 1
                                          : std::max(t[size_t(i + 1)][size_t(j)], t[size_t(i)][size_t(j + 1)]);
        }
    }
    return t[0][0];
}

// The pairs are places of equal lines, ascending in both.
void ExpectValidCommon(const ListLines& a, const ListLines& b, const QList<LinePair>& common) {
    for (qsizetype k = 0; k < common.size(); ++k) {
        ASSERT_EQ(a.at(common[k].a), b.at(common[k].b));
        if (k > 0) {
            ASSERT_LT(common[k - 1].a, common[k].a);
            ASSERT_LT(common[k - 1].b, common[k].b);
        }
    }
}

// The lines of the plan, from both sides.
QString PlanLetters(const MergePlan& plan, const ListLines& ours, const ListLines& theirs) {
    QString s;
    for (const MergedLine& m : plan) s += m.from == MergedLine::From::Theirs ? theirs.at(m.theirs) : ours.at(m.ours);
    return s;
}

// Every line of ours and of theirs once, each side in its order.
void ExpectUnion(const MergePlan& plan, const ListLines& ours, const ListLines& theirs) {
    qsizetype i = 0, j = 0;
    for (const MergedLine& m : plan) {
        if (m.from != MergedLine::From::Theirs) {
            ASSERT_EQ(m.ours, i++);
        }
        if (m.from != MergedLine::From::Ours) {
            ASSERT_EQ(m.theirs, j++);
        }
        if (m.from == MergedLine::From::Both) {
            ASSERT_EQ(ours.at(m.ours), theirs.at(m.theirs));
        }
    }
    EXPECT_EQ(i, ours.size());
    EXPECT_EQ(j, theirs.size());
}

TEST(LineMerge, CommonLinesAreALongestCommonSequence) {
    const struct {
        const char* a;
        const char* b;
    } cases[] = {
        {"", ""}, {"abc", ""}, {"", "abc"}, {"abc", "abc"}, {"abcdef", "abXdef"},
        {"abcdef", "acdf"}, {"acdf", "abcdef"}, {"abcabba", "cbabac"}, {"aaaa", "aa"},
        {"aaaa", "aabaa"}, {"abab", "baba"}, {"xyzabc", "abcxyz"},
    };
    for (const auto& c : cases) {
        const ListLines a = L(c.a), b = L(c.b);
        const QList<LinePair> common = commonLines(a, b);
        ExpectValidCommon(a, b, common);
        EXPECT_EQ(common.size(), LongestCommon(a, b)) << c.a << " / " << c.b;
    }
    // Random lists over few letters (many equal lines), short and long enough to take the
    // anchors: always a valid common sequence, and the longest in the short ones.
    std::mt19937 rng(30);
    for (int round = 0; round < 400; ++round) {
        const int letters = 2 + round % 6;
        const int n = round < 300 ? round % 30 : 40 + round % 200;
        std::string sa, sb;
        for (int k = 0; k < n; ++k) sa += char('a' + rng() % letters);
        for (int k = 0; k < n + int(rng() % 7) - 3; ++k) sb += char('a' + rng() % letters);
        const ListLines a = L(sa.c_str()), b = L(sb.c_str());
        const QList<LinePair> common = commonLines(a, b);
        ExpectValidCommon(a, b, common);
        if (a.size() + b.size() <= 64) {
            EXPECT_EQ(common.size(), LongestCommon(a, b)) << sa << " / " << sb;
        }
    }
}

// A long journal of distinct lines (with repeated ones among them), the other version with
// lines deleted, added and changed at random places: exactly the untouched lines are common.
TEST(LineMerge, LongJournalsMatchEveryUntouchedLine) {
    std::mt19937 rng(7);
    for (const int n : {2000, 100000}) {
        QStringList base;
        for (int k = 0; k < n; ++k) {
            base << (k % 50 == 0 ? QStringLiteral("01.jan.24 (dezelfde) / 01 02 03")
                                 : QStringLiteral("%1.feb.24 (vraag %2) / 05 12 40").arg(10 + k % 18).arg(k));
        }
        QStringList other = base;
        qsizetype touched = 0;
        for (int e = 0; e < 100; ++e) {
            const int at = int(rng() % other.size());
            switch (e % 3) {
                case 0: other.removeAt(at); ++touched; break;
                case 1: other.insert(at, QStringLiteral("nieuw %1").arg(e)); break;
                default: other[at] = QStringLiteral("anders %1").arg(e); ++touched; break;
            }
        }
        // Both as files: the base with CR LF throughout, the other with LF.
        const ListText ours = decodeListBytes((base.join("\r\n") + "\r\n").toUtf8());
        const ListText theirs = decodeListBytes((other.join("\n") + "\n").toUtf8());
        const ListLines &a = ours.lines, &b = theirs.lines;
        const QList<LinePair> common = commonLines(a, b);
        ExpectValidCommon(a, b, common);
        // An edit of a line that an earlier edit added takes nothing from base.
        EXPECT_GE(common.size(), n - touched);
        const MergePlan plan = unionMerge(a, b);
        ExpectUnion(plan, a, b);
        // Written out, the join reads back as the plan's lines, each ending in CR LF.
        const ChangedList written = writeMerged(ours, theirs, plan);
        QString expected;
        for (const MergedLine& m : plan) {
            expected += m.from == MergedLine::From::Theirs ? b.at(m.theirs) : a.at(m.ours);
            expected += QStringLiteral("\r\n");
        }
        EXPECT_TRUE(written.bytes == expected.toUtf8());
        EXPECT_EQ(written.list.lines, decodeListBytes(written.bytes).lines);
    }
}

TEST(LineMerge, UnionKeepsEveryLineOfBothInPlace) {
    const struct {
        const char* ours;
        const char* theirs;
        const char* merged;
    } cases[] = {
        {"", "", ""},
        {"abc", "abc", "abc"},
        {"abc", "abcd", "abcd"},            // a line saved on the other side
        {"abcd", "abce", "abcde"},          // both saved one: ours first
        {"abc", "ac", "abc"},               // a line deleted on one side is kept
        {"abXc", "abYc", "abXYc"},          // one line changed on each side: both versions
        {"aXbc", "abYc", "aXbYc"},          // new lines stand where they stood
        {"aab", "aaab", "aaab"},            // equal lines counted, not merged into one
        {"", "xy", "xy"},
    };
    for (const auto& c : cases) {
        const ListLines ours = L(c.ours), theirs = L(c.theirs);
        const MergePlan plan = unionMerge(ours, theirs);
        ExpectUnion(plan, ours, theirs);
        EXPECT_EQ(PlanLetters(plan, ours, theirs), c.merged) << c.ours << " / " << c.theirs;
    }
    const MergePlan plan = unionMerge(L("abd"), L("acd"));
    EXPECT_EQ(plan, (MergePlan{{MergedLine::From::Both, 0, 0},
                               {MergedLine::From::Ours, 1, -1},
                               {MergedLine::From::Theirs, -1, 1},
                               {MergedLine::From::Both, 2, 2}}));
}

// base -> changed put onto current; "!" for a change that cannot be applied.
TEST(LineMerge, ApplyChangeOntoWhatOthersDid) {
    const struct {
        const char* what;
        const char* base;
        const char* changed;
        const char* current;
        const char* result;
    } cases[] = {
        {"nothing changed", "abc", "abc", "abc", "abc"},
        {"no change of ours, others' stays", "abc", "abc", "abcd", "abcd"},
        {"no change of ours, whatever the list holds now", "abc", "abc", "xy", "xy"},
        {"a deleted line back, nothing else changed", "ac", "abc", "ac", "abc"},
        {"a deleted line back after another's save", "ac", "abc", "acd", "abcd"},
        {"the last line back, before another's save", "ab", "abc", "abd", "abcd"},
        {"deleted lines back where another deleted too", "ad", "abcd", "d", "bcd"},
        {"the first line back", "bc", "abc", "xbc", "axbc"},
        {"an edit undone", "aXc", "abc", "aXc", "abc"},
        {"an edit undone after another's save", "aXc", "abc", "aXcd", "abcd"},
        {"an edit undone after another deleted its neighbour", "aXc", "abc", "Xc", "bc"},
        {"an emptied list back", "", "abc", "", "abc"},
        {"an emptied list back before another's save", "", "abc", "d", "abcd"},
        {"one of two equal lines back", "aa", "aaa", "aab", "aaab"},
        {"the edited line deleted meanwhile", "aXc", "abc", "ac", "!"},
        {"the edited line edited again meanwhile", "aXc", "abc", "aYc", "!"},
        {"the edited line gone with everything", "aXc", "abc", "", "!"},
    };
    for (const auto& c : cases) {
        const ListLines base = L(c.base), changed = L(c.changed), current = L(c.current);
        const AppliedChange r = applyChange(base, changed, current);
        if (QByteArray(c.result) == "!") {
            EXPECT_FALSE(r.applied) << c.what;
            EXPECT_FALSE(r.missing.isEmpty()) << c.what;
            EXPECT_TRUE(r.plan.isEmpty()) << c.what;
            continue;
        }
        ASSERT_TRUE(r.applied) << c.what;
        EXPECT_EQ(PlanLetters(r.plan, current, changed), c.result) << c.what;
        EXPECT_EQ(current.size() - r.removed.size() + r.added.size(), r.plan.size()) << c.what;
    }
    const AppliedChange edit = applyChange(L("aXc"), L("abc"), L("daXc"));
    EXPECT_EQ(edit.removed, QList<qsizetype>{2});
    EXPECT_EQ(edit.added, QList<qsizetype>{1});
    EXPECT_EQ(applyChange(L("aXYc"), L("abc"), L("aYc")).missing, QList<qsizetype>{1});
}

QByteArray Utf16LE(const QString& s) {
    return QByteArray("\xFF\xFE", 2) + QByteArray(reinterpret_cast<const char*>(s.utf16()), s.size() * 2);
}

// Lines of ours keep their bytes; a line of theirs keeps its bytes between lists read line by
// line and is encoded anew into or out of UTF-16; the result reads back as the plan's lines.
TEST(LineMerge, WrittenJoinKeepsEveryLinesBytes) {
    const struct {
        const char* what;
        QByteArray ours;
        QByteArray theirs;
        QByteArray written;
    } cases[] = {
        {"plain, theirs' Windows-1252 line moves as it is", "a\r\nc\r\n", "a\r\nZo\xEB\r\nc\r\n",
         "a\r\nZo\xEB\r\nc\r\n"},
        {"ours' Windows-1252 and LF line stay", "Zo\xEB\nc\n", "Zo\xEB\nb\nc\n",
         "Zo\xEB\r\nb\r\nc\r\n"},
        {"into a marked list", "\xEF\xBB\xBF" "a\r\n", "a\r\nZo\xC3\xAB\r\n",
         "\xEF\xBB\xBF" "a\r\nZo\xC3\xAB\r\n"},
        {"out of UTF-16 into Windows-1252", "Zo\xEB\r\n", Utf16LE("Zo\u00EB\r\n\u20AC\r\n"),
         "Zo\xEB\r\n\x80\r\n"},
        {"into UTF-16", Utf16LE("a\r\n"), "a\r\nZo\xEB\r\n", Utf16LE("a\r\nZo\u00EB\r\n")},
        {"a first line that begins like a mark gets one", "b\r\n",
         "\xEF\xBB\xBF\xEF\xBB\xBFx\xFF\r\nb\r\n",
         "\xEF\xBB\xBF\xEF\xBB\xBFx\xFF\r\nb\r\n"},
    };
    for (const auto& c : cases) {
        const ListText ours = decodeListBytes(c.ours), theirs = decodeListBytes(c.theirs);
        const MergePlan plan = unionMerge(ours.lines, theirs.lines);
        const ChangedList w = writeMerged(ours, theirs, plan);
        EXPECT_EQ(w.bytes, c.written) << c.what;
        const ListText back = decodeListBytes(w.bytes);
        QStringList expected;
        for (const MergedLine& m : plan)
            expected << (m.from == MergedLine::From::Theirs ? theirs.lines.line(m.theirs) : ours.lines.line(m.ours));
        EXPECT_EQ(back.lines.toStringList(), expected) << c.what;
        EXPECT_EQ(w.list.lines.toStringList(), expected) << c.what;
    }
    // A window that leaves a line out writes the plan without it.
    const ListText ours = decodeListBytes("a\r\nb\r\n"), theirs = decodeListBytes("a\r\nx\r\nb\r\n");
    MergePlan plan = unionMerge(ours.lines, theirs.lines);
    plan.removeIf([](const MergedLine& m) { return m.from == MergedLine::From::Theirs; });
    EXPECT_EQ(writeMerged(ours, theirs, plan).bytes, "a\r\nb\r\n");
}

}  // namespace
