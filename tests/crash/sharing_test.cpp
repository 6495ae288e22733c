// Two or three copies of the program on one folder, each a real process that runs the list's
// own operations through its windows ("crash_saver serve"): scripted interleavings, held
// between reading and writing the file, and a random run of many operations. Afterwards the
// file holds exactly the lines that were saved and not deleted, and no copy reported a change
// that is not in the file.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include <chrono>
#include <csignal>
#include <functional>
#include <map>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/journal/listfile.h"
#include "journal.h"
#include "core/journal/journal.h"
#include "support/testsupport.h"

extern char** environ;

namespace {

using namespace std::chrono_literals;

// One copy of the program, driven through its stdin and stdout.
class Copy {
public:
    // Started in the folder dir ("": the test's own).
    explicit Copy(const QString& dir = {}) {
        std::signal(SIGPIPE, SIG_IGN);  // a copy that died is reported, not fatal to the test
        int in[2], out[2];
        if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        const QByteArray folder = QFile::encodeName(dir);
        if (!dir.isEmpty()) posix_spawn_file_actions_addchdir_np(&actions, folder.constData());
        const char* program = ZIRNA_CRASH_SAVER;
        char* argv[] = {const_cast<char*>(program), const_cast<char*>("serve"), nullptr};
        posix_spawn(&pid_, program, &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        close(in[0]);
        close(out[1]);
        to_ = in[1];
        from_ = out[0];
        if (Reply(60s) != "ready") ADD_FAILURE() << "a copy did not start";
    }
    ~Copy() {
        if (pid_ > 0) {
            Send("quit");
            close(to_);
            int status = 0;
            for (int i = 0; i < 500 && waitpid(pid_, &status, WNOHANG) == 0; ++i) {
                std::this_thread::sleep_for(10ms);
            }
            if (waitpid(pid_, &status, WNOHANG) == 0) {
                kill(pid_, SIGKILL);
                waitpid(pid_, &status, 0);
            }
        }
        close(from_);
    }
    Copy(const Copy&) = delete;
    Copy& operator=(const Copy&) = delete;

    void Send(const QString& command) {
        const QByteArray line = command.toUtf8() + '\n';
        if (write(to_, line.constData(), size_t(line.size())) != line.size()) {
            ADD_FAILURE() << "cannot write to a copy";
        }
    }
    // The next answer; "" after the time (the test fails: a copy hangs).
    QString Reply(std::chrono::milliseconds wait = 30s) {
        const auto deadline = std::chrono::steady_clock::now() + wait;
        for (;;) {
            const auto nl = buffer_.find('\n');
            if (nl != std::string::npos) {
                const QString line = QString::fromStdString(buffer_.substr(0, nl));
                buffer_.erase(0, nl + 1);
                return line;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            pollfd p{from_, POLLIN, 0};
            if (left.count() <= 0 || poll(&p, 1, int(left.count())) <= 0) return {};
            char buf[4096];
            const ssize_t n = read(from_, buf, sizeof buf);
            if (n <= 0) return {};
            buffer_.append(buf, size_t(n));
        }
    }
    // Whether an answer is there within the time (without taking it).
    bool Answers(std::chrono::milliseconds wait) {
        if (buffer_.find('\n') != std::string::npos) return true;
        pollfd p{from_, POLLIN, 0};
        return poll(&p, 1, int(wait.count())) > 0;
    }
    QString Do(const QString& command) {
        Send(command);
        const QString r = Reply();
        if (r.isEmpty()) ADD_FAILURE() << "no answer to " << command.toStdString();
        return r;
    }
    void Kill() {
        kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    int to_ = -1, from_ = -1;
    std::string buffer_;
};

QString Saved(const QString& remark) {
    return saveDate(kJournalDay) + QStringLiteral(" (") + remark + QStringLiteral(") / 01 02 03");
}

QStringList FileLines() {
    return decodeListBytes(ReadFileBytes(kListFileName)).lines.toStringList();
}

// The folder holds the list and the backup, and nothing a change left behind.
QStringList Leftovers(const QString& dir = QStringLiteral(".")) {
    QStringList names = QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System);
    names.removeAll(kListFileName);
    names.removeAll(kBackupFileName);
    names.removeIf([](const QString& n) { return n.startsWith(QLatin1String("hold")); });
    return names;
}

void Go(const QString& hold) {
    QFile go(hold + QStringLiteral(".go"));
    go.open(QIODevice::WriteOnly);
}

bool Reached(const QString& hold) {
    for (int i = 0; i < 3000; ++i) {
        if (QFile::exists(hold + QStringLiteral(".here"))) return true;
        std::this_thread::sleep_for(10ms);
    }
    return false;
}

QStringList Chosen(const QString& answer) { return answer.split(QLatin1Char('\t')).mid(1); }

// Each copy's own view is out of date when it acts: it acts on the file as it is.
TEST(Sharing, ChangesFromAnOutOfDateListKeepTheOtherCopysLines) {
    Copy a, b;
    ASSERT_EQ(a.Do("save a1"), "ok");
    ASSERT_EQ(a.Do("save a2"), "ok");
    ASSERT_EQ(a.Do("show"), "ok");
    // Held in the question of "Wis Selectie" while the other copy saves.
    a.Send("hold confirm hold1");
    ASSERT_EQ(a.Reply(), "ok");
    a.Send("delete 1 1");
    ASSERT_TRUE(Reached("hold1"));
    ASSERT_EQ(b.Do("save b1"), "ok");
    Go("hold1");
    const QString deleted = a.Reply();
    ASSERT_TRUE(deleted.startsWith("ok\t")) << deleted.toStdString();
    QStringList expect = {Saved("a1"), Saved("a2"), Saved("b1")};
    expect.removeOne(Chosen(deleted).value(0));
    EXPECT_EQ(FileLines(), expect);

    // An edit whose input box is open while the other copy saves.
    a.Send("hold input hold2");
    ASSERT_EQ(a.Reply(), "ok");
    a.Send("edit 7 nieuw");
    ASSERT_TRUE(Reached("hold2"));
    ASSERT_EQ(b.Do("save b2"), "ok");
    Go("hold2");
    const QString edited = a.Reply();
    ASSERT_TRUE(edited.startsWith("ok\t")) << edited.toStdString();
    const qsizetype place = expect.indexOf(Chosen(edited).value(0));
    ASSERT_GE(place, 0);
    expect[place] = Saved("nieuw");
    expect << Saved("b2");
    EXPECT_EQ(FileLines(), expect);

    EXPECT_EQ(Leftovers(), QStringList{});
}

// The edit's line is deleted by the other copy while its input box is open.
TEST(Sharing, AnEditOfALineDeletedMeanwhileWritesNothing) {
    Copy a, b;
    ASSERT_EQ(a.Do("save een"), "ok");
    ASSERT_EQ(a.Do("save twee"), "ok");
    ASSERT_EQ(a.Do("show"), "ok");
    ASSERT_EQ(b.Do("show"), "ok");
    a.Send("hold input hold");
    ASSERT_EQ(a.Reply(), "ok");
    a.Send("edit 5 nieuw");
    ASSERT_TRUE(Reached("hold"));
    // b deletes both lines, and saves another.
    ASSERT_TRUE(b.Do("delete 1 2").startsWith("ok\t"));
    ASSERT_EQ(b.Do("save drie"), "ok");
    const QByteArray before = ReadFileBytes(kListFileName);
    Go("hold");
    const QString r = a.Reply();
    EXPECT_TRUE(r.startsWith("msg Deze regel is intussen veranderd of gewist")) << r.toStdString();
    EXPECT_EQ(ReadFileBytes(kListFileName), before);
    EXPECT_EQ(FileLines(), QStringList{Saved("drie")});
}

// Two saves at nearly the same moment: the second waits for the first to end, and both lines
// are in the file. A copy that cannot get the lock in time says so and writes nothing; a copy
// killed while it holds the lock does not keep the others out.
TEST(Sharing, SavesAtTheSameMomentAndTheLock) {
    Copy a, b, c;
    a.Send("hold write hold1");
    ASSERT_EQ(a.Reply(), "ok");
    a.Send("save a");
    ASSERT_TRUE(Reached("hold1"));
    b.Send("save b");
    EXPECT_FALSE(b.Answers(300ms)) << "b wrote while a held the lock";
    ASSERT_EQ(c.Do("timeout 200"), "ok");
    const QString busy = c.Do("save c");
    EXPECT_TRUE(busy.startsWith("msg De lijst ZirnaCards.txt wordt op dit moment gewijzigd"))
        << busy.toStdString();
    Go("hold1");
    EXPECT_EQ(a.Reply(), "ok");
    EXPECT_EQ(b.Reply(), "ok");
    EXPECT_EQ(FileLines(), (QStringList{Saved("a"), Saved("b")}));

    // Killed while holding the lock (between reading and writing).
    a.Send("hold write hold2");
    ASSERT_EQ(a.Reply(), "ok");
    a.Send("save weg");
    ASSERT_TRUE(Reached("hold2"));
    a.Kill();
    ASSERT_TRUE(QFile::exists(kLockFileName));
    EXPECT_EQ(c.Do("save c"), "ok");
    EXPECT_EQ(FileLines(), (QStringList{Saved("a"), Saved("b"), Saved("c")}));
    EXPECT_EQ(Leftovers(), QStringList{});
}

// "Herstel" undoes this copy's last change on top of what another copy did since: a deleted
// line comes back in its place and the other's save stays; an edited remark goes back. Where
// the other copy deleted the line this one edited, nothing is restored, and the message says
// why. A copy whose last change was a save has nothing to undo.
TEST(Sharing, RestoreUndoesThisCopysChangeOnTopOfTheOthers) {
    Copy a, b;
    for (const char* r : {"een", "twee", "drie"}) ASSERT_EQ(a.Do(QString("save ") + r), "ok");
    ASSERT_EQ(a.Do("show"), "ok");
    ASSERT_EQ(a.Do("deleteat 1"), "ok\t" + Saved("twee"));
    ASSERT_EQ(b.Do("save vier"), "ok");
    ASSERT_FALSE(ReadFileBytes(kBackupFileName).contains("twee"));  // b's backup replaced a's
    EXPECT_EQ(a.Do("restore"), "ok");
    const QStringList four{Saved("een"), Saved("twee"), Saved("drie"), Saved("vier")};
    EXPECT_EQ(FileLines(), four);
    // b's last change was a save: nothing to undo, and a's restore stays.
    EXPECT_EQ(b.Do("restore"), "ok");
    EXPECT_EQ(FileLines(), four);
    // A second "Herstel" of a gives the same list.
    EXPECT_EQ(a.Do("restore"), "ok");
    EXPECT_EQ(FileLines(), four);

    // An edit undone after the other's save.
    ASSERT_EQ(a.Do("editat 0 anders"), "ok\t" + Saved("een"));
    ASSERT_EQ(b.Do("save vijf"), "ok");
    EXPECT_EQ(a.Do("restore"), "ok");
    EXPECT_EQ(FileLines(), four + QStringList{Saved("vijf")});

    // The edited line deleted by the other copy: nothing restored, and why.
    ASSERT_EQ(a.Do("editat 1 weer anders"), "ok\t" + Saved("twee"));
    const QString edited = Saved("weer anders");
    ASSERT_EQ(b.Do("show"), "ok");
    ASSERT_EQ(b.Do("deleteat 1"), "ok\t" + edited);
    const QByteArray before = ReadFileBytes(kListFileName);
    EXPECT_EQ(a.Do("restore"),
              "msg Niets Hersteld. ZirnaCards.txt is na de laatste wijziging hier door een ander "
              "programma veranderd: de regel |  | " + edited + " |  | die hier het laatst gewijzigd "
              "is, staat er niet meer in. Herstellen zou die verandering ongedaan maken; de lijst "
              "is niet veranderd.");
    EXPECT_EQ(ReadFileBytes(kListFileName), before);
}

// The program's start in dir ("crash_saver start"), given 20 s: its output, or "" when it
// hung (it is killed then).
QString StartIn(const QString& dir) {
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    const QByteArray folder = QFile::encodeName(dir);
    posix_spawn_file_actions_addchdir_np(&actions, folder.constData());
    const char* program = ZIRNA_CRASH_SAVER;
    char* argv[] = {const_cast<char*>(program), const_cast<char*>("start"), nullptr};
    pid_t pid = -1;
    posix_spawn(&pid, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string text;
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    bool ended = false;
    while (!ended) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd p{out[0], POLLIN, 0};
        if (left.count() <= 0 || poll(&p, 1, int(left.count())) <= 0) break;
        char buf[4096];
        const ssize_t n = read(out[0], buf, sizeof buf);
        if (n <= 0) ended = true;
        else text.append(buf, size_t(n));
    }
    close(out[0]);
    int status = 0;
    if (!ended) kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    if (!ended || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
    return QString::fromStdString(text);
}

// Names the program opens that are no regular files: the start never waits on them, the
// window comes up, and a change says in Dutch what is wrong with which file.
TEST(Sharing, OddFilesInTheJournalsPlacesDoNotHangTheStart) {
    const QString here = QDir::currentPath();
    const auto native = [&](const QString& name) {
        return QDir::toNativeSeparators(QDir(here).filePath(name));
    };
    const struct {
        const char* what;
        std::function<bool()> make;
        QString message;  // the first message the save shows
    } cases[] = {
        {"a FIFO as the list", [] { return mkfifo("ZirnaCards.txt", 0644) == 0; },
         "msg Het bestand \"" + native(kListFileName) + "\" is een FIFO (named pipe), geen gewoon tekstbestand."},
        {"a FIFO as the lock", [] { return mkfifo("ZirnaCards.txt.lock", 0644) == 0; },
         "msg Het slotbestand \"" + native(kLockFileName) + "\" is een FIFO (named pipe), geen gewoon bestand."},
        {"the lock a link to /dev/zero", [] { return symlink("/dev/zero", "ZirnaCards.txt.lock") == 0; },
         "msg Het slotbestand \"" + native(kLockFileName) + "\" is een koppeling (symbolic link), geen gewoon bestand."},
        {"a FIFO as the backup", [] { return mkfifo("ZirnaCards.bak", 0644) == 0; },
         "msg Het bestand \"" + native(kBackupFileName) + "\" is een FIFO (named pipe), geen gewoon tekstbestand."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const QString& name : QDir(here).entryList(QDir::Files | QDir::System | QDir::Hidden)) {
            QFile::remove(name);
        }
        ASSERT_TRUE(c.make());
        const QString out = StartIn(here);
        ASSERT_FALSE(out.isEmpty()) << "the start hung or failed";
        const QStringList lines = out.split('\n', Qt::SkipEmptyParts);
        ASSERT_GE(lines.size(), 3) << out.toStdString();
        EXPECT_EQ(lines.first(), "shown");
        EXPECT_TRUE(lines[1].startsWith(c.message)) << lines[1].toStdString();
        EXPECT_EQ(lines.last(), "done");
    }
}

// A second folder whose ZirnaCards.txt is a link to the journal of this one.
QString LinkedFolder() {
    QDir().mkdir(QStringLiteral("linked"));
    QFile::link(QStringLiteral("../") + kListFileName, QStringLiteral("linked/") + kListFileName);
    return QDir::current().filePath(QStringLiteral("linked"));
}

// Copies that reach one journal through a link take one lock, beside the file itself: a save
// from the other folder waits, and no save overwrites another.
TEST(Sharing, ALinkedJournalIsLockedBesideItsFile) {
    WriteFileBytes(kListFileName, {});
    const QString linked = LinkedFolder();
    Copy here, there(linked);
    here.Send("hold write hold1");
    ASSERT_EQ(here.Reply(), "ok");
    here.Send("save hier");
    ASSERT_TRUE(Reached("hold1"));
    EXPECT_TRUE(QFile::exists(kLockFileName));
    there.Send("save daar");
    EXPECT_FALSE(there.Answers(300ms)) << "the copy in the linked folder wrote meanwhile";
    EXPECT_FALSE(QFile::exists(linked + QStringLiteral("/") + kLockFileName));
    Go("hold1");
    EXPECT_EQ(here.Reply(), "ok");
    EXPECT_EQ(there.Reply(), "ok");
    EXPECT_EQ(FileLines(), (QStringList{Saved("hier"), Saved("daar")}));
    // The other way round: held in the linked folder.
    // Its hold files are found here: the copy runs in the other folder.
    there.Send("hold write " + QDir::current().filePath("hold2"));
    ASSERT_EQ(there.Reply(), "ok");
    there.Send("save daar2");
    ASSERT_TRUE(Reached("hold2"));
    here.Send("save hier2");
    EXPECT_FALSE(here.Answers(300ms)) << "the copy here wrote meanwhile";
    Go("hold2");
    EXPECT_EQ(there.Reply(), "ok");
    EXPECT_EQ(here.Reply(), "ok");
    EXPECT_EQ(FileLines(),
              (QStringList{Saved("hier"), Saved("daar"), Saved("daar2"), Saved("hier2")}));
    EXPECT_TRUE(QFileInfo(linked + QStringLiteral("/") + kListFileName).isSymLink());
    EXPECT_EQ(Leftovers(), QStringList{});
    EXPECT_EQ(Leftovers(linked), QStringList{});
}

// Deleting and editing from a narrowed list act on the line the user chose, found by its text
// and its place among equal lines in the file as it is when the change is made, while another
// copy deletes and adds lines before it.
TEST(Sharing, NarrowedDeleteAndEditActOnTheChosenLine) {
    const QString five = QStringLiteral("14.feb.24 *(vijf) / 01 02 03 04 05");
    const QString nine = QStringLiteral("14.feb.24 #(negen) / 01 02 03 04 05 06 07 08 09");
    const QStringList start = {Saved("t1"), five, Saved("t2"), five, Saved("t3"), nine};
    WriteFileBytes(kListFileName, start.join("\r\n").toUtf8() + "\r\n");
    Copy a, b;
    ASSERT_EQ(a.Do("show"), "ok");
    ASSERT_EQ(b.Do("show"), "ok");
    ASSERT_EQ(a.Do("kinds 0 1 0"), "ok");
    ASSERT_EQ(a.Do("view"), "view\t" + five + "\t" + five);

    // The first of the two equal five-card lines, while b deletes the line before it.
    a.Send("hold confirm hold1");
    ASSERT_EQ(a.Reply(), "ok");
    a.Send("deleteat 0");
    ASSERT_TRUE(Reached("hold1"));
    ASSERT_EQ(b.Do("deleteat 0"), "ok\t" + Saved("t1"));
    ASSERT_EQ(b.Do("save nieuw"), "ok");
    Go("hold1");
    EXPECT_EQ(a.Reply(), "ok\t" + five);
    EXPECT_EQ(a.Do("question"), "question Selectie wordt verwijderd! |  | " + five);
    EXPECT_EQ(FileLines(), (QStringList{Saved("t2"), five, Saved("t3"), nine, Saved("nieuw")}));

    // An edit of the nine-card line, while b deletes two lines before it.
    ASSERT_EQ(a.Do("kinds 0 0 1"), "ok");
    a.Send("hold input hold2");
    ASSERT_EQ(a.Reply(), "ok");
    a.Send("editat 0 bewerkt");
    ASSERT_TRUE(Reached("hold2"));
    ASSERT_EQ(b.Do("show"), "ok");
    ASSERT_EQ(b.Do("deleteat 0"), "ok\t" + Saved("t2"));
    ASSERT_EQ(b.Do("deleteat 0"), "ok\t" + five);
    Go("hold2");
    EXPECT_EQ(a.Reply(), "ok\t" + nine);
    EXPECT_EQ(FileLines(),
              (QStringList{Saved("t3"), QStringLiteral("14.feb.24 #(bewerkt) / 01 02 03 04 05 06 07 08 09"),
                           Saved("nieuw")}));
    EXPECT_EQ(Leftovers(), QStringList{});
}

// One copy never takes another's undo away: not by ending, nor by an edit it cancels.
TEST(Sharing, AnotherCopyLeavesThisCopysUndo) {
    Copy a;
    for (const char* r : {"een", "twee", "drie"}) ASSERT_EQ(a.Do(QString("save ") + r), "ok");
    ASSERT_EQ(a.Do("show"), "ok");
    ASSERT_EQ(a.Do("deleteat 1"), "ok\t" + Saved("twee"));
    {
        Copy b;
        ASSERT_EQ(b.Do("show"), "ok");
        ASSERT_EQ(b.Do("canceledit 0"), "ok\t" + Saved("een"));
        // b's "Herstel" has no undo of its own, and says that a's backup is not b's.
        EXPECT_EQ(b.Do("restore"),
                  "msg Niets Hersteld. Dit venster van ZirnaCards heeft de lijst sinds het starten "
                  "niet gewijzigd, dus er is niets om ongedaan te maken. | ZirnaCards.bak is door "
                  "een ander venster van ZirnaCards of een eerdere keer geschreven; het blijft "
                  "staan zoals het is.");
        EXPECT_EQ(b.Do("close"), "ok");
    }
    ASSERT_TRUE(QFile::exists(kBackupFileName));
    EXPECT_EQ(a.Do("restore"), "ok");
    EXPECT_EQ(FileLines(), (QStringList{Saved("een"), Saved("twee"), Saved("drie")}));
    // a's own end deletes the backup it wrote.
    EXPECT_EQ(a.Do("close"), "ok");
    for (int i = 0; i < 500 && QFile::exists(kBackupFileName); ++i) std::this_thread::sleep_for(10ms);
    EXPECT_FALSE(QFile::exists(kBackupFileName));
}

// The model of the journal that the random run keeps: the lines in order, and what "Herstel"
// of each copy would do: take out the lines its last change put in, bring back those it took
// out, and leave what the others did. Copies in another folder keep their backup there.
struct Model {
    QStringList lines;
    // Per copy: its undo; undo[c] is 1 when known, 0 before the copy wrote any backup, -1 when
    // not known (an edit refused when saves at the same moment left it open whose backup is
    // there, and so whether the edit's backup was written).
    std::vector<QStringList> out, back;
    std::vector<int> undo;
    // Per copy: whether the backup in its folder is its own (1), another's or none (0), or not
    // known (-1, after saves at the same moment); per folder: whether it has a backup.
    std::vector<int> backupThere;
    std::vector<int> folder;
    bool folderHasBackup[2] = {false, false};

    void add(int f) {
        folder.push_back(f);
        out.emplace_back();
        back.emplace_back();
        undo.push_back(0);
        backupThere.push_back(0);
    }
    void wroteBackup(int who) {
        for (size_t v = 0; v < folder.size(); ++v) {
            if (folder[v] == folder[size_t(who)]) backupThere[v] = 0;
        }
        backupThere[size_t(who)] = 1;
        folderHasBackup[folder[size_t(who)]] = true;
    }
    void changed(int who, const QStringList& takeOut, const QStringList& bringBack) {
        wroteBackup(who);
        out[size_t(who)] = takeOut;
        back[size_t(who)] = bringBack;
        undo[size_t(who)] = 1;
    }
};

// Two copies in this folder and one in a folder that reaches the journal through a link, on a
// journal that holds lines in two encodings.
TEST(Sharing, RandomOperationsOfThreeCopies) {
    unsigned seed = 20240214;
    if (const char* s = std::getenv("ZIRNA_SHARING_SEED")) seed = unsigned(std::strtoul(s, nullptr, 10));
    std::mt19937 gen(seed);
    constexpr int kCopies = 3;
    constexpr int kOperations = 1000;
    // A journal that other tools added to in two encodings: Windows-1252 and UTF-8 lines side by
    // side. Whatever the copies do, a line that no operation touched keeps its very bytes.
    const QList<QByteArray> foreign = {
        "01.jan.24 (caf\xE9 in Windows-1252) / 01 02 03",
        "02.jan.24 (caf\xC3\xA9 in UTF-8) / 04 05 06",
        "03.jan.24 *(\x93" "aanhalingstekens\x94) / 07 08 09 10 11",
        "04.jan.24 (\xC5\x81\xC3\xB3" "d\xC5\xBA) / 12 13 14",
        "05.jan.24 #(Gr\xFC\xDF" "e) / 00 15 00 16 17 18 00 19 00",
    };
    std::map<QString, QByteArray> foreignBytes;  // by the text each line reads as
    QByteArray start;
    for (const QByteArray& line : foreign) {
        foreignBytes[decodeListBytes(line + "\r\n").lines.line(0)] = line;
        start += line + "\r\n";
    }
    ASSERT_EQ(foreignBytes.size(), size_t(foreign.size()));
    WriteFileBytes(kListFileName, start);
    const auto untouchedKeepTheirBytes = [&foreignBytes] {
        const QByteArray bytes = ReadFileBytes(kListFileName);
        for (const QByteArray& raw : bytes.split('\n')) {
            const QByteArray line = raw.endsWith('\r') ? raw.chopped(1) : raw;
            if (line.isEmpty()) continue;
            const auto it = foreignBytes.find(decodeListBytes(line + "\r\n").lines.line(0));
            if (it != foreignBytes.end()) {
                ASSERT_EQ(line, it->second);
            }
        }
    };
    const QString linked = LinkedFolder();
    Model m;
    m.lines = FileLines();
    ASSERT_EQ(m.lines.size(), foreign.size());
    std::vector<std::unique_ptr<Copy>> copies;
    for (int i = 0; i < kCopies; ++i) {
        m.add(i == kCopies - 1 ? 1 : 0);
        copies.push_back(std::make_unique<Copy>(m.folder.back() == 1 ? linked : QString()));
        ASSERT_EQ(copies.back()->Do("show"), "ok");
    }
    const QString nothing = QStringLiteral("msg Niets Hersteld. ");
    const QString gone = QStringLiteral("msg Niets Hersteld. ZirnaCards.txt is na de laatste wijziging hier");
    int counter = 0, bursts = 0, refusedEdits = 0, restored = 0;
    for (int op = 0; op < kOperations; ++op) {
        const int who = int(gen() % kCopies);
        Copy& c = *copies[size_t(who)];
        const std::string at = "operation " + std::to_string(op + 1) + " (seed " +
                               std::to_string(seed) + ")";
        SCOPED_TRACE(at);
        const unsigned roll = gen() % 100;
        if (roll < 8) {
            // All copies save at once.
            ++bursts;
            QStringList saved;
            for (auto& other : copies) {
                saved << Saved(QString("s%1").arg(++counter));
                other->Send("save " + saved.back().section('(', 1).section(')', 0, 0));
            }
            for (auto& other : copies) ASSERT_EQ(other->Reply(), "ok");
            const QStringList now = FileLines();
            ASSERT_EQ(now.mid(0, m.lines.size()), m.lines);
            QStringList tail = now.mid(m.lines.size());
            std::sort(tail.begin(), tail.end());
            std::sort(saved.begin(), saved.end());
            ASSERT_EQ(tail, saved);
            m.lines = now;
            for (int who2 = 0; who2 < kCopies; ++who2) m.changed(who2, {}, {});
            for (int& there : m.backupThere) there = -1;
        } else if (roll < 50) {
            // Now and then a remark that Windows-1252 cannot hold.
            ++counter;
            const QString remark = counter % 7 == 0 ? QString("s%1 \u0141\u00F3d\u017A").arg(counter)
                                                    : QString("s%1").arg(counter);
            ASSERT_EQ(c.Do("save " + remark), "ok");
            m.lines << Saved(remark);
            m.changed(who, {}, {});
        } else if (roll < 70) {
            const QString r = c.Do(QString("delete %1 %2").arg(gen()).arg(1 + gen() % 3));
            ASSERT_TRUE(r.startsWith("ok")) << r.toStdString();
            const QStringList before = m.lines;
            for (const QString& line : Chosen(r)) m.lines.removeOne(line);
            if (m.lines != before) {
                QStringList removed = before;
                for (const QString& line : m.lines) removed.removeOne(line);
                m.changed(who, {}, removed);
            }
        } else if (roll < 85) {
            const QString remark = QString("e%1").arg(++counter);
            const QString r = c.Do(QString("edit %1 %2").arg(gen()).arg(remark));
            const QStringList chosen = Chosen(r);
            const qsizetype place = chosen.isEmpty() ? -1 : m.lines.lastIndexOf(chosen[0]);
            if (place >= 0) {
                ASSERT_TRUE(r.startsWith("ok\t")) << r.toStdString();
                // The edit changes the remark alone; date, kind and cards stay.
                QString edited = chosen[0];
                const qsizetype open = edited.indexOf(QLatin1Char('('));
                const qsizetype close = edited.lastIndexOf(QStringLiteral(") / "));
                m.lines[place] = edited.left(open + 1) + remark + edited.mid(close);
                m.changed(who, {m.lines[place]}, {chosen[0]});
            } else if (!r.startsWith("ok")) {
                ASSERT_TRUE(r.startsWith("msg Deze regel is intussen")) << r.toStdString();
                ++refusedEdits;
                // Before it asked, the edit wrote the backup (the list as it was, so nothing
                // to undo) unless another copy's backup was there.
                const int there = m.backupThere[size_t(who)];
                if (there == 1 || !m.folderHasBackup[m.folder[size_t(who)]]) {
                    m.changed(who, {}, {});
                } else if (there == -1) {
                    m.undo[size_t(who)] = -1;
                }
            }
        } else if (roll < 88) {
            // A copy whose list shows no lines asks nothing and empties nothing.
            const QString r = c.Do("empty");
            if (r == "ok\tasked") {
                m.changed(who, {}, m.lines);
                m.lines.clear();
            } else {
                ASSERT_EQ(r, "ok");
            }
        } else {
            // This copy's last change undone on top of what the others did since.
            const QString r = c.Do("restore");
            const size_t w = size_t(who);
            QStringList kept = m.lines;
            bool applies = true;
            for (const QString& line : m.out[w]) applies = kept.removeOne(line) && applies;
            if (m.undo[w] == 0) {
                ASSERT_TRUE(r.startsWith(nothing)) << r.toStdString();
            } else if (m.undo[w] == 1 && !applies) {
                ASSERT_TRUE(r.startsWith(gone)) << r.toStdString();
            } else if (m.undo[w] == 1) {
                ASSERT_EQ(r, "ok");
                // Exactly the undo's lines came back; every other line stayed, in its order.
                const QStringList now = FileLines();
                QStringList expect = kept + m.back[w], got = now;
                std::sort(expect.begin(), expect.end());
                std::sort(got.begin(), got.end());
                ASSERT_EQ(got, expect);
                qsizetype k = 0;
                for (const QString& line : now) {
                    if (k < kept.size() && line == kept[k]) ++k;
                }
                ASSERT_EQ(k, kept.size());
                m.lines = now;
                restored += m.back[w].isEmpty() && m.out[w].isEmpty() ? 0 : 1;
                m.out[w].clear();
                m.back[w].clear();
            } else {
                ASSERT_TRUE(r == "ok" || r.startsWith(nothing)) << r.toStdString();
                if (r == "ok") {
                    m.lines = FileLines();
                    m.out[w].clear();
                    m.back[w].clear();
                    m.undo[w] = 1;
                }
            }
        }
        ASSERT_EQ(FileLines(), m.lines);
        untouchedKeepTheirBytes();
        ASSERT_EQ(Leftovers(), QStringList{});
        ASSERT_EQ(Leftovers(linked), QStringList{});
    }
    std::printf("%d operations of %d copies, one through a link (seed %u): %d bursts of saves, "
                "%d edits of a line gone meanwhile, %d restores; %lld lines at the end\n",
                kOperations, kCopies, seed, bursts, refusedEdits, restored,
                static_cast<long long>(m.lines.size()));
}

}  // namespace
