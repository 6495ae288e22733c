// Journals of unusual shape: a million lines, a line of a megabyte, NUL bytes, byte-order marks
// in the middle, lines written by hand. Each opens, is drawn, lists every line, filters by
// every combination of kinds, and is written back with only the change made: a save appends
// one line and every other byte stays; deleting one line keeps every other line's bytes.

#include <QClipboard>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPixmap>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>

#include <QDir>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/journal/savespread.h"
#include "listfixture.h"
#include "core/journal/journal.h"

namespace {

enum class Kind : char { None, Three, Five, Nine };

struct OddLine {
    QString text;
    Kind kind;  // what the filter must take the line for
};

// How the lines become bytes: the encoding's mark in front, then the text.
enum class Coding { Utf8, Utf8Mark, Utf16LE, Latin1 };

QByteArray Encode(const QString& text, Coding c) {
    switch (c) {
        case Coding::Utf8: return text.toUtf8();
        case Coding::Utf8Mark: return "\xEF\xBB\xBF" + text.toUtf8();
        case Coding::Utf16LE:
            return "\xFF\xFE" +
                   QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
        case Coding::Latin1: return text.toLatin1();
    }
    return {};
}

// A list file as one text of its lines, each followed by CR LF, with where each line starts
// and its kind: a journal of a million lines needs no string per line in the test.
class OddFile {
public:
    explicit OddFile(Coding coding = Coding::Utf8) : coding_(coding) {}
    OddFile(Coding coding, const QList<OddLine>& lines, int deletePlace)
        : deletePlace(deletePlace), coding_(coding) {
        for (const OddLine& l : lines) Add(l.text, l.kind);
    }
    template <typename Text>
    void Add(const Text& line, Kind kind) {
        text_.append(line);
        text_ += QLatin1String("\r\n");
        starts_ << text_.size();
        kinds_ << kind;
    }

    int Count() const { return int(kinds_.size()); }
    // The file's bytes, the line at leaveOut left out and the text extra (whole lines) added.
    QByteArray Bytes(int leaveOut = -1, const QString& extra = {}) const {
        QString t = text_;
        if (leaveOut >= 0) t.remove(starts_[leaveOut], starts_[leaveOut + 1] - starts_[leaveOut]);
        return Encode(t + extra, coding_);
    }
    // What the list shows for these kinds (all three: every line), as "Kopieer Lijst" copies it.
    QString Shown(bool three, bool five, bool nine) const {
        if (three && five && nine) return text_;
        QString out;
        for (int i = 0; i < Count(); ++i) {
            const Kind k = kinds_[i];
            if ((k == Kind::Three && three) || (k == Kind::Five && five) || (k == Kind::Nine && nine))
                out += QStringView(text_).sliced(starts_[i], starts_[i + 1] - starts_[i]);
        }
        return out;
    }

    int deletePlace = 0;  // the line deleted once the save is made

private:
    Coding coding_;
    QString text_;
    QList<qsizetype> starts_{0};
    QList<Kind> kinds_;
};

QString Nul(const char* before, const char* after) {
    return QString::fromLatin1(before) + QChar(0) + QString::fromLatin1(after);
}
const QChar kBom(0xFEFF);

// Equal texts; otherwise where they first differ (not the whole of a megabyte text).
::testing::AssertionResult SameText(const QString& actual, const QString& expected) {
    if (actual == expected) return ::testing::AssertionSuccess();
    qsizetype i = 0;
    while (i < actual.size() && i < expected.size() && actual[i] == expected[i]) ++i;
    auto around = [i](const QString& t) {
        return t.mid(std::max<qsizetype>(0, i - 20), 60).toHtmlEscaped().toStdString();
    };
    return ::testing::AssertionFailure()
           << "texts of " << actual.size() << " and " << expected.size()
           << " characters differ at " << i << ":\n  shown    \"" << around(actual)
           << "\"\n  expected \"" << around(expected) << '"';
}

// Runs body in a forked child; its failed checks make the exit code 1. Returns the exit code
// (or 128 + the signal that ended it, an alarm for a hang).
int RunInChild(const std::function<int()>& body) {
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        int rc = body();
        if (rc == 0 && ::testing::Test::HasFailure()) rc = 1;
        std::fflush(nullptr);
        _exit(rc);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

class OddFileTest : public ListTest {
protected:
    void SetUp() override {
        ListTest::SetUp();
        spreadState().saveNumbers = {"", "01", "05", "72"};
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

    // The lines the list shows, each followed by CR LF, as one text.
    static QString ShownText() {
        journalWindow()->copyListButton()->click();
        return QGuiApplication::clipboard()->text();
    }

    // The whole round: open, draw, filter, save, delete.
    void CheckRound(const OddFile& file) {
        const QByteArray bytes = file.Bytes();
        WriteFileBytes(kListFileName, bytes);

        Timed("ShowSavedList", [] { journalWindow()->showSavedList(); });
        EXPECT_EQ(prompts_.messages, QStringList{});
        EXPECT_EQ(journalWindow()->lineCount(), file.Count());
        EXPECT_TRUE(SameText(ShownText(), file.Shown(true, true, true)));
        EXPECT_EQ(journalWindow()->currentPlace(), file.Count() - 1);
        EXPECT_EQ(journalWindow()->countLabel()->text(),
                  QStringLiteral("Aantal Vragen: %1").arg(file.Count()));
        Timed("drawing the window", [] { EXPECT_FALSE(journalWindow()->grab().isNull()); });

        // Every combination of kinds, one box changed at a time (each change reads the file).
        for (int mask : {7, 6, 4, 5, 1, 0, 2, 3}) {
            const bool three = mask & 1, five = mask & 2, nine = mask & 4;
            SCOPED_TRACE(testing::Message() << "kinds " << three << five << nine);
            Timed("SetKinds + FillSavedList", [&] {
                journalWindow()->setKinds(three, five, nine);
                journalWindow()->fillSavedList();
            });
            EXPECT_TRUE(SameText(ShownText(), file.Shown(three, five, nine)));
            EXPECT_EQ(prompts_.messages, QStringList{});
        }
        EXPECT_TRUE(ReadFileBytes(kListFileName) == bytes) << "reading changed the file";

        // A save appends its line and leaves every other byte.
        const QString saved = QStringLiteral("14.feb.24 (nieuw) / 01 05 72\r\n");
        prompts_.inputAnswers = {QString("nieuw")};
        spreadState().spreadSaved = false;
        Timed("SaveSpread", [] { saveSpread(); });
        const QByteArray afterSave = file.Bytes(-1, saved);
        EXPECT_EQ(prompts_.messages, QStringList{});
        EXPECT_TRUE(spreadState().spreadSaved);
        EXPECT_TRUE(ReadFileBytes(kListFileName) == afterSave) << "the save changed other bytes";
        EXPECT_TRUE(ReadFileBytes(kBackupFileName) == afterSave);

        // Deleting one line from the full list keeps every other line's bytes.
        journalWindow()->showSavedList();
        Click(file.deletePlace);
        ASSERT_EQ(journalWindow()->selectedPlaces(), QList<int>{file.deletePlace});
        Timed("deleting one line", [] { journalWindow()->deleteSelectionButton()->click(); });
        EXPECT_EQ(prompts_.messages, QStringList{});
        EXPECT_TRUE(ReadFileBytes(kListFileName) == file.Bytes(file.deletePlace, saved))
            << "deleting changed other bytes";
        EXPECT_TRUE(ReadFileBytes(kBackupFileName) == afterSave);
        EXPECT_EQ(journalWindow()->lineCount(), file.Count());
    }
};

TEST_F(OddFileTest, AMillionLines) {
    OddFile file;
    const char* numbers[] = {" / 01 02 03", " / 05 12 40 17 52", " / 01 02 03 04 05 06 07 08 09"};
    const char* marks[] = {" (", " *(", " #("};
    const Kind kinds[] = {Kind::Three, Kind::Five, Kind::Nine};
    char line[80];
    for (int i = 0; i < 1000000; ++i) {
        // Nine saved lines of the three kinds in turn, then one written by hand.
        if (i % 10 == 9) {
            std::snprintf(line, sizeof line, "met de hand %d", i);
            file.Add(QLatin1String(line), Kind::None);
            continue;
        }
        const int k = i % 3;
        std::snprintf(line, sizeof line, "%02d.jan.24%s%d)%s", 1 + i % 28, marks[k], i, numbers[k]);
        file.Add(QLatin1String(line), kinds[k]);
    }
    file.deletePlace = 500000;
    reportTimes_ = true;
    CheckRound(file);
}

TEST_F(OddFileTest, AMegabyteLine) {
    const OddFile file(Coding::Utf8, {
        {"01.jan.24 (a) / 01 02 03", Kind::Three},
        {"02.jan.24 (" + QString(1 << 20, QChar('m')) + ") / 01 02 03", Kind::Three},
        {QString(1 << 20, QChar('x')), Kind::None},
        {"03.jan.24 *(b) / 05 12 40 17 52", Kind::Five},
        // A megabyte of characters outside the basic plane, each two halves, one place off.
        {"x" + QString::fromUtf8("\xF0\x9F\x98\x80").repeated(1 << 19), Kind::None},
    }, 0);
    reportTimes_ = true;
    CheckRound(file);

    // The list draws the start of a long line, as much as its width shows, instead of laying
    // the whole line out at every repaint; the line itself stays whole (checked above: listed,
    // written back) and is copied whole.
    journalWindow()->showSavedList();
    const QFontMetrics metrics(journalWindow()->listView()->font());
    const QStringList lines = journalWindow()->lines();
    int longLines = 0;
    for (int place = 0; place < lines.size(); ++place) {
        SCOPED_TRACE(place);
        const QString drawn = journalWindow()->listView()->model()->data(Index(place)).toString();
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
    EXPECT_TRUE(SameText(ShownText(), lines.join("\r\n") + "\r\n"));
}

// Every line begins with a second mark, in files long enough to be read in many pieces.
TEST_F(OddFileTest, MarksAtTheStartOfEveryLine) {
    for (Coding coding : {Coding::Utf8, Coding::Utf8Mark, Coding::Utf16LE}) {
        SCOPED_TRACE(int(coding));
        OddFile file(coding);
        file.Add(u"01.jan.24 (zonder teken) / 01 02 03", Kind::Three);
        for (int i = 0; i < 20000; ++i) {
            file.Add(kBom + QStringLiteral("01.jan.24 *(%1) / 05 12 40 17 52").arg(i), Kind::Five);
        }
        file.deletePlace = 12345;
        CheckRound(file);
    }
}

// Deleting the first line, when the next begins with the bytes of a mark: every line left keeps
// its bytes, a Windows-1252 line and the mark-like one included. (The list was written anew in
// UTF-8, which turned "Zo\xEB" into "Zo\xC3\xAB".) A mark in front keeps the second line from
// being read as the file's mark; a new line goes in behind them.
TEST_F(OddFileTest, DeletingTheFirstLineKeepsTheBytesOfTheOthers) {
    const QByteArray first = "01.jan.24 (eerste) / 01 02 03";
    const QByteArray marked = "\xEF\xBB\xBF" "02.jan.24 (met teken) / 04 05 06";
    const QByteArray ansi = "03.jan.24 (Zo\xEB) / 07 08 09";
    for (const QByteArray& second : {marked, QByteArray("\xFF\xFE" "02.jan.24 (\xFF\xFE) / 04 05 06")}) {
        SCOPED_TRACE(second.toHex().toStdString());
        WriteFileBytes(kListFileName, first + "\r\n" + second + "\r\n" + ansi + "\r\n");
        journalWindow()->showSavedList();
        const QStringList shown = journalWindow()->lines();
        Click(0);
        journalWindow()->deleteSelectionButton()->click();
        EXPECT_EQ(prompts_.messages, QStringList{});
        const QByteArray kept = second + "\r\n" + ansi + "\r\n";
        EXPECT_EQ(ReadFileBytes(kListFileName), "\xEF\xBB\xBF" + kept);
        EXPECT_EQ(FileLines(), shown.mid(1));
        prompts_.inputAnswers = {QString("nieuw")};
        spreadState().spreadSaved = false;
        saveSpread();
        EXPECT_TRUE(ReadFileBytes(kListFileName).startsWith("\xEF\xBB\xBF" + kept));
        EXPECT_EQ(FileLines().mid(0, 2), shown.mid(1));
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

// Files in the list's or the backup's place that are no journal: a FIFO, a device, a link to
// /dev/zero or to nothing, a huge sparse file, a backup that is a link to another file of the
// user. Each operation ends in time (a hang is killed and fails), with a message naming the
// file where it cannot go on, and writes nothing it should not. Each case runs in a child
// process of its own, with an alarm.
namespace oddplaces {

QString Native(const QString& name) {
    return QDir::toNativeSeparators(QDir::current().absoluteFilePath(name));
}

QStringList entries() {
    return QDir::current().entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                                     QDir::System);
}

// The kind of thing at a name, without following a link, and where a link leads.
QString What(const QString& name) {
    struct stat st;
    const QByteArray path = QFile::encodeName(name);
    if (lstat(path.constData(), &st) != 0) return "none";
    if (S_ISLNK(st.st_mode)) return "link to " + QFileInfo(name).symLinkTarget();
    if (S_ISFIFO(st.st_mode)) return "fifo";
    if (S_ISCHR(st.st_mode)) return "device";
    return QString("file of %1 bytes").arg(qint64(st.st_size));
}

// The start and every change remove what a killed write left behind, and nothing else: files
// of the user's named like temporary files keep every byte, as does a file with the program's
// pattern but not its check, and a FIFO with the program's very name.
TEST_F(OddFileTest, OnlyTheProgramsOwnTemporaryFilesAreRemoved) {
    const QByteArray mine = "mijn eigen kopie\r\n";
    const QString fifo = newTempFileName(kListFileName);
    const QStringList users = {kListFileName + ".backup.tmp", kBackupFileName + ".oude01.tmp",
                               kListFileName + ".ABC123.tmp",
                               kListFileName + ".zc-abcdefabcdef-01234567.tmp"};
    const auto plant = [&] {
        for (const QString& name : users) WriteFileBytes(name, mine);
        const QStringList left = {newTempFileName(kListFileName), newTempFileName(kBackupFileName)};
        for (const QString& name : left) WriteFileBytes(name, "halve lijst");
        return left;
    };
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    writeList({"a"});
    const QStringList atStart = plant();
    DestroyWindows();
    CreateWindows();  // a new start
    for (const QString& name : atStart) EXPECT_FALSE(QFileInfo::exists(name)) << name.toStdString();
    const QStringList atSave = plant();
    prompts_.inputAnswers = {QString("r")};
    saveSpread();
    EXPECT_EQ(FileLines().size(), 2);
    for (const QString& name : atSave) EXPECT_FALSE(QFileInfo::exists(name)) << name.toStdString();
    for (const QString& name : users) EXPECT_EQ(ReadFileBytes(name), mine) << name.toStdString();
    struct stat st;
    EXPECT_TRUE(::lstat(QFile::encodeName(fifo).constData(), &st) == 0 && S_ISFIFO(st.st_mode));
}

// A start and an end that change nothing make no file and remove none: no lock file comes and
// goes (a synced folder would hand that on to every other computer), and another copy's backup
// stays. A lock file a killed copy left is still taken away by the next start.
TEST_F(OddFileTest, AStartAndAnEndThatChangeNothingTouchNoFile) {
    writeList({"a"});
    const QByteArray others = "01.jan.24 (van een ander venster) / 01 02 03\r\n";
    WriteFileBytes(kBackupFileName, others);
    DestroyWindows();
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(inotify_add_watch(watch, ".", IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO |
                                                IN_CLOSE_WRITE),
              0);
    CreateWindows();
    mainWindow()->show();
    QCoreApplication::processEvents();
    mainWindow()->close();  // the program ends
    QCoreApplication::processEvents();
    DestroyWindows();
    QStringList touched;
    alignas(inotify_event) char buffer[8192];
    for (ssize_t n; (n = read(watch, buffer, sizeof buffer)) > 0;) {
        for (ssize_t at = 0; at < n;) {
            const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
            touched << QString::fromLocal8Bit(e->len ? e->name : "");
            at += ssize_t(sizeof(inotify_event) + e->len);
        }
    }
    close(watch);
    EXPECT_EQ(touched, QStringList{});
    EXPECT_EQ(ReadFileBytes(kBackupFileName), others);

    WriteFileBytes(kLockFileName, "4194305\ngedood\nelders\n");
    CreateWindows();
    EXPECT_FALSE(QFileInfo::exists(kLockFileName));
}

}  // namespace oddplaces

TEST_F(OddFileTest, PlacesThatAreNoJournal) {
    using namespace oddplaces;
    const QByteArray journal = "14.feb.24 (oud) / 01 02 03\r\n";
    const QByteArray saved = journal + "14.feb.24 (nieuw) / 01 05 72\r\n";
    const struct {
        const char* what;
        std::function<bool()> make;  // false: cannot be made here (skipped)
        QString named;               // the file the messages name ("" : no message)
        QString messagePart;
        bool restoreToo;  // "Herstel" must also end in time without restoring
        std::function<void()> check;  // after the save, beyond "named file unchanged"
    } cases[] = {
        {"FIFO as list", [] { return mkfifo("ZirnaCards.txt", 0644) == 0; }, kListFileName,
         "FIFO", false, [] {}},
        {"FIFO as backup",
         [&] {
             WriteFileBytes(kListFileName, journal);
             return mkfifo("ZirnaCards.bak", 0644) == 0;
         },
         kBackupFileName, "FIFO", true,
         [&] { EXPECT_EQ(ReadFileBytes(kListFileName), journal); }},
        {"list is a link to /dev/zero",
         [] { return QFile::link("/dev/zero", kListFileName); }, kListFileName, "apparaat",
         false, [] {}},
        {"list is a device node (as root)",
         [] { return geteuid() == 0 && mknod("ZirnaCards.txt", S_IFCHR | 0666, makedev(1, 3)) == 0; },
         kListFileName, "apparaat", false, [] {}},
        {"list is a link to a device node (as root)",
         [] {
             return geteuid() == 0 && mknod("apparaat", S_IFCHR | 0666, makedev(1, 3)) == 0 &&
                    QFile::link("apparaat", kListFileName);
         },
         kListFileName, "apparaat", false, [] { EXPECT_EQ(What("apparaat"), "device"); }},
        {"huge sparse list",
         [] {
             const int fd = open("ZirnaCards.txt", O_WRONLY | O_CREAT, 0644);
             const bool ok = fd >= 0 && (ftruncate(fd, qint64(40) << 30) == 0 ||
                                         ftruncate(fd, kMaxListBytes + 1) == 0);
             if (fd >= 0) close(fd);
             return ok;
         },
         kListFileName, "te groot", false, [] {}},
        {"list is a link to nothing",
         [] { return QFile::link("weg/ZirnaCards.txt", kListFileName); }, kListFileName,
         "koppeling naar een bestand dat er niet is", false,
         [] { EXPECT_FALSE(QFileInfo::exists("weg")); }},
        // The backup is the program's own: a link in its place is replaced, not written
        // through, and a link to nothing does not make its target.
        {"backup is a link to another file",
         [&] {
             WriteFileBytes(kListFileName, journal);
             WriteFileBytes("brief.txt", "Lieve Ans,\n");
             return QFile::link("brief.txt", kBackupFileName);
         },
         "", "", true,
         [&] {
             EXPECT_EQ(ReadFileBytes("brief.txt"), "Lieve Ans,\n");
             EXPECT_EQ(What(kBackupFileName), QString("file of %1 bytes").arg(saved.size()));
             EXPECT_EQ(ReadFileBytes(kBackupFileName), saved);
             EXPECT_EQ(ReadFileBytes(kListFileName), saved);
         }},
        {"backup is a link to nothing",
         [&] {
             WriteFileBytes(kListFileName, journal);
             return QFile::link("weg.txt", kBackupFileName);
         },
         "", "", false,
         [&] {
             EXPECT_FALSE(QFileInfo::exists("weg.txt"));
             EXPECT_EQ(ReadFileBytes(kBackupFileName), saved);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int rc = RunInChild([&] {
            alarm(20);  // a hang ends the child and fails the case
            if (!c.make()) return 77;
            const QStringList entriesBefore = entries();
            const QString listWas = What(kListFileName), backupWas = What(kBackupFileName);

            // Opening the list: a message naming the file, or the list.
            journalWindow()->showSavedList();
            if (c.named == kListFileName) {
                EXPECT_EQ(prompts_.messages.size(), 1);
                if (prompts_.messages.size() != 1) return 1;
                EXPECT_TRUE(prompts_.messages[0].contains(Native(c.named)));
                EXPECT_TRUE(prompts_.messages[0].contains(c.messagePart)) << prompts_.messages[0].toStdString();
            } else {
                EXPECT_EQ(prompts_.messages, QStringList{});
            }

            prompts_.messages.clear();
            prompts_.inputAnswers = {QString("nieuw")};
            spreadState().spreadSaved = false;
            saveSpread();
            if (!c.named.isEmpty()) {
                EXPECT_EQ(prompts_.messages.size(), 1);
                if (prompts_.messages.size() != 1) return 1;
                EXPECT_TRUE(prompts_.messages[0].contains(Native(c.named)))
                    << prompts_.messages[0].toStdString();
                EXPECT_TRUE(prompts_.messages[0].contains(c.messagePart));
                EXPECT_FALSE(spreadState().spreadSaved);
                // Nothing written: the same entries, each the same thing.
                EXPECT_EQ(entries(), entriesBefore);
                EXPECT_EQ(What(kListFileName), listWas);
                EXPECT_EQ(What(kBackupFileName), backupWas);
            } else {
                EXPECT_EQ(prompts_.messages, QStringList{});
                EXPECT_TRUE(spreadState().spreadSaved);
            }
            c.check();

            if (c.restoreToo) {
                // A fresh run: the backup in place is none of its own, and the message says
                // whether there is one (a regular file by that name) or none.
                currentWindows()->journalStore().Start();
                const QByteArray list = ReadFileBytes(kListFileName);
                const QFileInfo backup(kBackupFileName);
                prompts_.messages.clear();
                journalWindow()->restoreButton()->click();
                EXPECT_EQ(prompts_.messages,
                          QStringList{backup.isFile() && !backup.isSymLink()
                                          ? "Niets Hersteld. Dit venster van ZirnaCards heeft de "
                                            "lijst sinds het starten niet gewijzigd, dus er is "
                                            "niets om ongedaan te maken.\nZirnaCards.bak is door "
                                            "een ander venster van ZirnaCards of een eerdere keer "
                                            "geschreven; het blijft staan zoals het is."
                                          : "Niets Hersteld. ZirnaCards.bak niet gevonden!"});
                EXPECT_EQ(ReadFileBytes(kListFileName), list);
            }
            return 0;
        });
        if (rc == 77) {
            std::printf("[  SKIPPED ] %s: cannot be made here\n", c.what);
            continue;
        }
        EXPECT_EQ(rc, 0) << "the child failed its checks or hung (exit " << rc << ")";
        // The next case starts in an empty folder.
        for (const QString& e : entries()) {
            if (QFileInfo(e).isDir() && !QFileInfo(e).isSymLink()) QDir(e).removeRecursively();
            else QFile::remove(e);
        }
    }
}

// Two of the program's files that are one file, by a link or a second name: the list, the
// backup, the lock, a temporary file. A save and the end of the run write nothing through
// either and delete nothing of it; the save's message names both. (The list as a link to its
// backup was written over at the save and deleted at the end, as the run's own backup.)
TEST_F(OddFileTest, OneFileInTwoRoles) {
    using namespace oddplaces;
    const QByteArray journal = "14.feb.24 (oud) / 01 02 03\r\n";
    const QByteArray older = "13.feb.24 (ouder) / 04 05 06\r\n";
    const auto link = [](const QString& to, const QString& name) {
        return ::link(QFile::encodeName(to).constData(), QFile::encodeName(name).constData()) == 0;
    };
    const struct {
        const char* what;
        std::function<bool()> make;
        QString one, other;  // the names the message gives
    } cases[] = {
        {"the list a link to the backup",
         [&] {
             WriteFileBytes(kBackupFileName, journal);
             return QFile::link(kBackupFileName, kListFileName);
         },
         kListFileName, kBackupFileName},
        {"the backup a link to the list",
         [&] {
             WriteFileBytes(kListFileName, journal);
             return QFile::link(kListFileName, kBackupFileName);
         },
         kListFileName, kBackupFileName},
        {"the list and the backup one file by two names",
         [&] {
             WriteFileBytes(kListFileName, journal);
             return link(kListFileName, kBackupFileName);
         },
         kListFileName, kBackupFileName},
        {"the lock a second name of the list",
         [&] {
             WriteFileBytes(kListFileName, journal);
             return link(kListFileName, kLockFileName);
         },
         kLockFileName, kListFileName},
        {"the lock a second name of the backup",
         [&] {
             WriteFileBytes(kListFileName, journal);
             WriteFileBytes(kBackupFileName, older);
             return link(kBackupFileName, kLockFileName);
         },
         kLockFileName, kBackupFileName},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DestroyWindows();
        for (const QString& e : entries()) QFile::remove(e);
        ASSERT_TRUE(c.make());
        CreateWindows();
        const QStringList before = entries();
        std::map<QString, QString> was;
        std::map<QString, QByteArray> bytes;
        for (const QString& e : before) {
            was[e] = What(e);
            bytes[e] = ReadFileBytes(e);
        }
        const auto unchanged = [&] {
            EXPECT_EQ(entries(), before);
            for (const QString& e : before) {
                EXPECT_EQ(What(e), was[e]) << e.toStdString();
                EXPECT_EQ(ReadFileBytes(e), bytes[e]) << e.toStdString();
            }
        };
        prompts_.messages.clear();
        prompts_.inputAnswers = {QString("nieuw")};
        spreadState().spreadSaved = false;
        saveSpread();
        ASSERT_EQ(prompts_.messages.size(), 1);
        EXPECT_TRUE(prompts_.messages[0].startsWith("\"" + Native(c.one) + "\" en \"" +
                                                     Native(c.other) + "\" zijn hetzelfde bestand"))
            << prompts_.messages[0].toStdString();
        EXPECT_FALSE(spreadState().spreadSaved);
        unchanged();
        DestroyWindows();  // the run ends
        unchanged();
        CreateWindows();  // and a new one starts
        unchanged();
    }
    // A file of the program's temporary name that is a second name of the list is no leftover
    // of a killed write: a start leaves it, and a save goes through beside it.
    DestroyWindows();
    for (const QString& e : entries()) QFile::remove(e);
    WriteFileBytes(kListFileName, journal);
    const QString temp = newTempFileName(kListFileName);
    ASSERT_TRUE(link(kListFileName, temp));
    CreateWindows();
    EXPECT_EQ(ReadFileBytes(temp), journal);
    prompts_.messages.clear();
    prompts_.inputAnswers = {QString("nieuw")};
    spreadState().spreadSaved = false;
    saveSpread();
    EXPECT_EQ(prompts_.messages, QStringList{});
    EXPECT_TRUE(spreadState().spreadSaved);
}

// Run as root in a user's folder, a save keeps the journal the user's, with its mode.
TEST_F(OddFileTest, SaveKeepsOwnerGroupAndMode) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
    WriteFileBytes(kListFileName, "14.feb.24 (oud) / 01 02 03\r\n");
    ASSERT_EQ(chown(QFile::encodeName(kListFileName).constData(), 65534, 65534), 0);
    ASSERT_EQ(chmod(QFile::encodeName(kListFileName).constData(), 0640), 0);
    prompts_.inputAnswers = {QString("nieuw")};
    saveSpread();
    ASSERT_EQ(prompts_.messages, QStringList{});
    struct stat st;
    ASSERT_EQ(stat(QFile::encodeName(kListFileName).constData(), &st), 0);
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_EQ(st.st_gid, 65534u);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(FileLines().size(), 2);
}
