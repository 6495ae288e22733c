// Journals of unusual shape: a million lines, a line of a megabyte, NUL bytes, byte-order marks
// in the middle, lines written by hand. Each opens, is drawn, lists every line, filters by
// every combination of kinds, and is written back with only the change made: a save appends
// one line and every other byte stays; deleting one line keeps every other line's bytes.

#include <QClipboard>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPixmap>

#include <cstdio>

#include "savedlist/savespread.h"
#include "listfixture.h"

namespace {

enum class Kind { None, Three, Five, Nine };

struct OddLine {
    QString text;
    Kind kind;  // what the filter must take the line for
};

// How the lines become bytes: each line's own encoding, a CR LF behind it, a mark in front.
enum class Coding { Utf8, Utf8Mark, Utf16LE, Latin1 };

QByteArray Encode(const QString& text, Coding c) {
    switch (c) {
        case Coding::Utf8:
        case Coding::Utf8Mark: return text.toUtf8();
        case Coding::Utf16LE:
            return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
        case Coding::Latin1: return text.toLatin1();
    }
    return {};
}
QByteArray Mark(Coding c) {
    if (c == Coding::Utf8Mark) return "\xEF\xBB\xBF";
    if (c == Coding::Utf16LE) return "\xFF\xFE";
    return {};
}

struct OddFile {
    Coding coding = Coding::Utf8;
    QList<OddLine> lines;
    int deletePlace = 0;  // the line deleted once the save is made

    QByteArray Bytes(int leaveOut = -1) const {
        QByteArray b = Mark(coding);
        for (int i = 0; i < lines.size(); ++i) {
            if (i != leaveOut) b += Encode(lines[i].text + "\r\n", coding);
        }
        return b;
    }
};

QString Nul(const char* before, const char* after) {
    return QString::fromLatin1(before) + QChar(0) + QString::fromLatin1(after);
}
const QChar kBom(0xFEFF);

class OddFileTest : public ListTest {
protected:
    void SetUp() override {
        ListTest::SetUp();
        SaveNumbers = {"", "01", "05", "72"};
    }

    // Runs f; the tests of big files print how long it took.
    template <typename F>
    void Timed(const char* what, F f) {
        QElapsedTimer t;
        t.start();
        f();
        if (!reportTimes_) return;
        std::printf("[  timing  ] %s: %lld ms\n", what, static_cast<long long>(t.elapsed()));
        std::fflush(stdout);
    }
    bool reportTimes_ = false;

    // The whole round: open, draw, filter, save, delete.
    void CheckRound(const OddFile& file) {
        const QByteArray bytes = file.Bytes();
        WriteFileBytes(kListFileName, bytes);
        QStringList all;
        for (const OddLine& l : file.lines) all << l.text;

        Timed("ShowSavedList", [] { Verleden->ShowSavedList(); });
        EXPECT_EQ(prompts_.messages, QStringList{});
        EXPECT_EQ(Verleden->LineCount(), all.size());
        EXPECT_TRUE(Verleden->Lines() == all);
        EXPECT_EQ(Verleden->CurrentPlace(), all.size() - 1);
        EXPECT_EQ(Verleden->lbAantal->text(), QStringLiteral("Aantal Vragen: %1").arg(all.size()));
        Timed("drawing the window", [] { EXPECT_FALSE(Verleden->grab().isNull()); });

        for (int mask = 0; mask < 8; ++mask) {
            const bool three = mask & 1, five = mask & 2, nine = mask & 4;
            SCOPED_TRACE(testing::Message() << "kinds " << three << five << nine);
            Timed("SetKinds + FillSavedList", [&] {
                Verleden->SetKinds(three, five, nine);
                Verleden->FillSavedList();
            });
            QStringList expect;
            if (mask == 7) {
                expect = all;
            } else {
                for (const OddLine& l : file.lines) {
                    if ((l.kind == Kind::Three && three) || (l.kind == Kind::Five && five) ||
                        (l.kind == Kind::Nine && nine))
                        expect << l.text;
                }
            }
            EXPECT_TRUE(Verleden->Lines() == expect)
                << Verleden->LineCount() << " lines shown, " << expect.size() << " expected";
            EXPECT_EQ(prompts_.messages, QStringList{});
        }
        EXPECT_TRUE(ReadFileBytes(kListFileName) == bytes) << "reading changed the file";

        // A save appends its line and leaves every other byte.
        prompts_.inputAnswers = {QString("nieuw")};
        SpreadSaved = false;
        Timed("SaveSpread", [] { SaveSpread(); });
        OddFile saved = file;
        saved.lines << OddLine{"14.feb.24 (nieuw) / 01 05 72", Kind::Three};
        const QByteArray afterSave = saved.Bytes();
        EXPECT_EQ(prompts_.messages, QStringList{});
        EXPECT_TRUE(SpreadSaved);
        EXPECT_TRUE(ReadFileBytes(kListFileName) == afterSave) << "the save changed other bytes";
        EXPECT_TRUE(ReadFileBytes(kBackupFileName) == afterSave);

        // Deleting one line from the full list keeps every other line's bytes.
        Verleden->ShowSavedList();
        Click(file.deletePlace);
        ASSERT_EQ(Verleden->SelectedPlaces(), QList<int>{file.deletePlace});
        Timed("deleting one line", [] { Verleden->btWisSel->click(); });
        EXPECT_EQ(prompts_.messages, QStringList{});
        EXPECT_TRUE(ReadFileBytes(kListFileName) == saved.Bytes(file.deletePlace))
            << "deleting changed other bytes";
        EXPECT_TRUE(ReadFileBytes(kBackupFileName) == afterSave);
        EXPECT_EQ(Verleden->LineCount(), all.size());
    }
};

TEST_F(OddFileTest, AMillionLines) {
    OddFile file;
    file.lines.reserve(1000000);
    const QString numbers[] = {" / 01 02 03", " / 05 12 40 17 52", " / 01 02 03 04 05 06 07 08 09"};
    const Kind kinds[] = {Kind::Three, Kind::Five, Kind::Nine};
    const char* marks[] = {" (", " *(", " #("};
    for (int i = 0; i < 1000000; ++i) {
        if (i % 10 == 9) {
            file.lines << OddLine{QStringLiteral("met de hand %1").arg(i), Kind::None};
            continue;
        }
        const int k = i % 3;
        file.lines << OddLine{QStringLiteral("%1.jan.24").arg(1 + i % 28, 2, 10, QChar('0')) +
                                  marks[k] + QString::number(i) + ")" + numbers[k],
                              kinds[k]};
    }
    file.deletePlace = 500000;
    reportTimes_ = true;
    CheckRound(file);
}

TEST_F(OddFileTest, AMegabyteLine) {
    OddFile file;
    file.lines = {
        {"01.jan.24 (a) / 01 02 03", Kind::Three},
        {"02.jan.24 (" + QString(1 << 20, QChar('m')) + ") / 01 02 03", Kind::Three},
        {QString(1 << 20, QChar('x')), Kind::None},
        {"03.jan.24 *(b) / 05 12 40 17 52", Kind::Five},
        // A megabyte of characters outside the basic plane, each two halves, one place off.
        {"x" + QString::fromUtf8("\xF0\x9F\x98\x80").repeated(1 << 19), Kind::None},
    };
    file.deletePlace = 0;
    reportTimes_ = true;
    CheckRound(file);

    // The list draws the start of a long line, as much as its width shows, instead of laying
    // the whole line out at every repaint; the line itself stays whole (checked above: listed,
    // written back) and is copied whole.
    Verleden->ShowSavedList();
    const QFontMetrics metrics(Verleden->lbxLijst->font());
    const QStringList lines = Verleden->Lines();
    int longLines = 0;
    for (int place = 0; place < lines.size(); ++place) {
        SCOPED_TRACE(place);
        const QString drawn = Verleden->lbxLijst->model()->data(Index(place)).toString();
        EXPECT_TRUE(lines[place].startsWith(drawn));
        if (lines[place].size() < 10000) {
            EXPECT_EQ(drawn.size(), lines[place].size());
            continue;
        }
        ++longLines;
        EXPECT_LT(drawn.size(), 10000);
        EXPECT_GT(metrics.horizontalAdvance(drawn), 800);
        EXPECT_FALSE(drawn.back().isHighSurrogate());
    }
    EXPECT_EQ(longLines, 3);
    Verleden->btKopieLst->click();
    EXPECT_TRUE(QGuiApplication::clipboard()->text() == lines.join("\r\n") + "\r\n");
}

// Every line begins with a second mark, in files long enough to be read in many pieces.
TEST_F(OddFileTest, MarksAtTheStartOfEveryLine) {
    for (Coding coding : {Coding::Utf8, Coding::Utf8Mark, Coding::Utf16LE}) {
        SCOPED_TRACE(int(coding));
        OddFile file;
        file.coding = coding;
        file.lines << OddLine{"01.jan.24 (zonder teken) / 01 02 03", Kind::Three};
        for (int i = 0; i < 20000; ++i) {
            file.lines << OddLine{kBom + QStringLiteral("01.jan.24 *(%1) / 05 12 40 17 52").arg(i),
                                  Kind::Five};
        }
        file.deletePlace = 12345;
        CheckRound(file);
    }
}

// Small files of odd shapes, each through the whole round.
TEST_F(OddFileTest, OddShapes) {
    const QString longRemark = QString("lange opmerking ").repeated(300);
    const struct {
        const char* what;
        OddFile file;
    } cases[] = {
        {"written by hand",
         {Coding::Utf8,
          {{"abc", Kind::None},
           {"", Kind::None},
           {"     ", Kind::None},
           {"abc / 01 02 03", Kind::None},
           {"*(#(", Kind::None},
           {"01.jan.24 (" + longRemark + ") / 01 02 03", Kind::Three},
           {"01.jan.24 *(a (b) c) / 05 12 40 17 52", Kind::Five},
           {"01.jan.24 #(x (y)) / 01 02 03 04 05 06 07 08 09", Kind::Nine},
           {"een (twee) drie", Kind::Three},
           {"\t01.jan.24 (tab) / 01 02 03", Kind::Three},
           {"01.jan.24 (x) / 01 02 03 / 04", Kind::Three},
           {"x *(", Kind::Five},
           {"x #(", Kind::Nine},
           {"x (", Kind::Three},
           {QString::fromUtf8("\xC3\xA9\xC3\xA9n (\xC3\xAB) / 01 02 03"), Kind::Three},
           {QString::fromUtf8("\xF0\x9F\x98\x80 (emoji) / 01 02 03"), Kind::Three}},
          1}},
        {"NUL bytes",
         {Coding::Utf8,
          {{Nul("01.jan.24 (a", "b) / 01 02 03"), Kind::Three},
           {QString(3, QChar(0)), Kind::None},
           {Nul("x", " *(y) / 05 12 40 17 52"), Kind::Five},
           {Nul("", " #(z) / 01 02 03 04 05 06 07 08 09"), Kind::Nine},
           {"gewoon (x) / 01 02 03", Kind::Three}},
          1}},
        {"NUL bytes in Windows-1252",
         {Coding::Latin1,
          {{Nul("caf\xEB (x", "y) / 01 02 03"), Kind::Three},
           {QString(QChar(0)), Kind::None},
           {Nul("\xEB *(", ") / 05 12 40 17 52"), Kind::Five}},
          0}},
        {"marks in the middle",
         {Coding::Utf8Mark,
          {{kBom + QString("01.jan.24 (x) / 01 02 03"), Kind::Three},
           {"a" + QString(kBom) + " *(b) / 05 12 40 17 52", Kind::Five},
           {QString(kBom), Kind::None},
           {QString(kBom) + kBom, Kind::None},
           {"gewoon #(x) / 01 02 03 04 05 06 07 08 09", Kind::Nine}},
          2}},
        {"a mark in the middle of a file without one",
         {Coding::Utf8,
          {{"01.jan.24 (x) / 01 02 03", Kind::Three},
           {kBom + QString("02.jan.24 (y) / 01 02 03"), Kind::Three},
           {"z", Kind::None}},
          1}},
        {"marks in the middle of UTF-16",
         {Coding::Utf16LE,
          {{"a (b) / 01 02 03", Kind::Three},
           {kBom + QString("c *(d) / 05 12 40 17 52"), Kind::Five},
           {QString(QChar(0xFFFE)) + "x", Kind::None},
           {Nul("n", "ul (x) / 01 02 03"), Kind::Three}},
          3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CheckRound(c.file);
    }
}

}  // namespace
