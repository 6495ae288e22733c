// Faults of the disk and of the file: a read-only folder, a file-size limit, a full disk, a
// folder or an unreadable file in the list's place, a list that does not decode cleanly.
// Every one is told in Dutch with the file's name and the reason, and leaves the bytes alone.

#include <QDataStream>
#include <QDateTime>
#include <QDir>
#include <QTemporaryDir>

#include <functional>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include "core/journal/savespread.h"
#include "faultkit.h"
#include "listfixture.h"

namespace {

QString Native(const QString& name) {
    return QDir::toNativeSeparators(QDir::current().absoluteFilePath(name));
}

// What a forked child found; exit code 77 means the machine does not allow the set-up.
struct ChildResult {
    bool skipped = false;
    bool finished = false;
    QStringList messages;
    bool bytesKept = false;
    QStringList entries;  // the folder's files afterwards
    bool saved = false;
};

ChildResult RunInChild(const std::function<int(ChildResult&)>& body) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        ChildResult r;
        const int rc = body(r);
        QByteArray out;
        QDataStream ds(&out, QIODevice::WriteOnly);
        ds << r.messages << r.bytesKept << r.entries << r.saved;
        qsizetype done = 0;
        while (done < out.size()) {
            const ssize_t n = write(fds[1], out.constData() + done, size_t(out.size() - done));
            if (n <= 0) break;
            done += n;
        }
        _exit(rc);
    }
    close(fds[1]);
    QByteArray in;
    char buf[4096];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) in.append(buf, n);
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    ChildResult r;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 77) {
        r.skipped = true;
        return r;
    }
    QDataStream ds(in);
    ds >> r.messages >> r.bytesKept >> r.entries >> r.saved;
    r.finished = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return r;
}

QStringList entries() { return QDir::current().entryList(QDir::Files | QDir::NoDotAndDotDot); }

class FaultTest : public ListTest {
protected:
    void SetUp() override {
        ListTest::SetUp();
        spreadState().saveNumbers = {"", "01", "05", "72"};
        spreadState().saveRemark = "r";
    }
    static void ExpectWriteFault(const QStringList& messages, const QString& file,
                                 const QString& reason) {
        ASSERT_EQ(messages.size(), 1) << messages.join("|").toStdString();
        EXPECT_EQ(messages[0], "Kan het bestand \"" + Native(file) + "\" niet opslaan.\n" +
                                   reason + "\nHet bestand is niet gewijzigd.");
    }
};

// Each operation ends at its first write, which the limit stops: nothing changes on disk or in
// the list, and no temporary file stays behind.
TEST_F(FaultTest, FileSizeLimitStopsEveryWrite) {
    const QStringList lines = TwelveLines();
    const QStringList older = lines.mid(0, 6);  // more than the limit, unlike the list
    // restore puts back only a backup this run wrote: an edit cancelled in its input box
    // writes one (the list as it is) without changing the list, where no other backup is.
    const auto cancelledEdit = [this] {
        QFile::remove(kBackupFileName);
        Click(3);
        prompts_.inputAnswers = {std::nullopt};
        journalWindow()->editRemarkButton()->click();
    };
    const struct {
        const char* what;
        std::function<void()> run;
        QString firstFile;
        std::function<void()> prepare;
    } cases[] = {
        {"save", [] { saveSpread(); }, kListFileName, [] {}},
        {"delete",
         [] {
             Click(3);
             journalWindow()->deleteSelectionButton()->click();
         },
         kBackupFileName, [] {}},
        {"edit",
         [] {
             Click(3);
             journalWindow()->editRemarkButton()->click();
         },
         kBackupFileName, [] {}},
        {"restore", [] { journalWindow()->restoreButton()->click(); }, kListFileName, cancelledEdit},
        {"empty", [] { journalWindow()->clearListButton()->click(); }, kBackupFileName, [] {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeList(lines);
        writeList(older, kBackupFileName);
        journalWindow()->showSavedList();
        c.prepare();
        const QByteArray listBytes = ReadFileBytes(kListFileName);
        const QByteArray backupBytes = ReadFileBytes(kBackupFileName);
        journalWindow()->showSavedList();
        prompts_.messages.clear();
        prompts_.inputAnswers = {QString("nieuw")};
        spreadState().spreadSaved = false;
        {
            const FileSizeLimit limit(64);
            c.run();
        }
        ExpectWriteFault(prompts_.messages, c.firstFile, QStringLiteral("File too large"));
        EXPECT_EQ(ReadFileBytes(kListFileName), listBytes);
        EXPECT_EQ(ReadFileBytes(kBackupFileName), backupBytes);
        EXPECT_EQ(entries(), (QStringList{kBackupFileName, kListFileName}));
        EXPECT_EQ(journalWindow()->lines(), lines);
        EXPECT_FALSE(spreadState().spreadSaved && QString(c.what) == "save");
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_TRUE(journalWindow()->isEnabled());
    }
}

// A list a few bytes short of the size the program reads: a save, and an edit that makes a
// line longer, would make it unreadable from then on. Both are refused before anything is
// written, with a message naming the file and the limit; a change that fits goes through.
TEST_F(FaultTest, NoChangeMakesTheListTooLargeToRead) {
    struct Limit {
        explicit Limit(qint64 bytes) { setMaxListBytes(bytes); }
        ~Limit() { setMaxListBytes(0); }
    };
    const QStringList lines = TwelveLines();
    const qint64 size = Crlf(lines).size();
    const Limit limit(size + 10);  // a saved line is longer than 10 bytes
    const QString refused = "Deze wijziging zou \"" + Native(kListFileName) +
                            "\" groter maken dan ZirnaCards kan lezen (" +
                            QString::number(size + 10) + " bytes)";
    const struct {
        const char* what;
        std::function<void()> run;
    } cases[] = {
        {"save", [] { saveSpread(); }},
        {"edit",
         [] {
             Click(3);
             journalWindow()->editRemarkButton()->click();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeList(lines);
        QFile::remove(kBackupFileName);
        journalWindow()->showSavedList();
        prompts_.messages.clear();
        prompts_.inputAnswers = {QString("een opmerking die langer is dan de oude")};
        spreadState().spreadSaved = false;
        c.run();
        ASSERT_EQ(prompts_.messages.size(), 1);
        EXPECT_TRUE(prompts_.messages[0].startsWith(refused)) << prompts_.messages[0].toStdString();
        EXPECT_EQ(ReadFileBytes(kListFileName), Crlf(lines));
        EXPECT_FALSE(spreadState().spreadSaved);
        // The list still opens.
        prompts_.messages.clear();
        journalWindow()->showSavedList();
        EXPECT_EQ(prompts_.messages, QStringList{});
        EXPECT_EQ(journalWindow()->lines(), lines);
    }
    // Deleting makes it smaller, and goes through.
    Click(3);
    journalWindow()->deleteSelectionButton()->click();
    EXPECT_EQ(prompts_.messages, QStringList{});
    EXPECT_EQ(FileLines().size(), lines.size() - 1);
}

// A folder the user may not write in (the child drops root's privileges first).
TEST_F(FaultTest, ReadOnlyFolder) {
    QTemporaryDir dir(QDir::tempPath() + "/zirnalistXXXXXX");
    ASSERT_TRUE(dir.isValid());
    const QString list = dir.filePath(kListFileName);
    WriteFileBytes(list, Crlf(TwelveLines()));
    const QByteArray before = ReadFileBytes(list);
    chmod(QFile::encodeName(list).constData(), 0666);  // the file itself is writable
    chmod(QFile::encodeName(dir.path()).constData(), 0555);
    const ChildResult r = RunInChild([&](ChildResult& out) {
        if (chdir(QFile::encodeName(dir.path()).constData()) != 0 || !DropPrivileges()) return 77;
        prompts_.inputAnswers = {QString("nieuw")};
        saveSpread();
        out.messages = prompts_.messages;
        out.bytesKept = ReadFileBytes(kListFileName) == before;
        out.entries = entries();
        out.saved = spreadState().spreadSaved;
        return 0;
    });
    chmod(QFile::encodeName(dir.path()).constData(), 0755);
    if (r.skipped) GTEST_SKIP() << "cannot drop privileges here";
    ASSERT_TRUE(r.finished);
    ASSERT_EQ(r.messages.size(), 1) << r.messages.join("|").toStdString();
    EXPECT_EQ(r.messages[0], "Kan het bestand \"" + QDir::toNativeSeparators(list) +
                                 "\" niet opslaan.\nPermission denied\nHet bestand is niet gewijzigd.");
    EXPECT_TRUE(r.bytesKept);
    EXPECT_EQ(r.entries, QStringList{kListFileName});
    EXPECT_FALSE(r.saved);
    EXPECT_EQ(ReadFileBytes(list), before);
}

// A full disk: a small memory file system in a namespace of the child's own.
TEST_F(FaultTest, FullDisk) {
    ASSERT_TRUE(QDir().mkdir("disk"));
    const QByteArray mountPoint = QFile::encodeName(QDir::current().absoluteFilePath("disk"));
    const ChildResult r = RunInChild([&](ChildResult& out) {
        if (!EnterOwnNamespaces()) return 77;
        if (mount("tmpfs", mountPoint.constData(), "tmpfs", 0, "size=64k") != 0) return 77;
        if (chdir(mountPoint.constData()) != 0) return 77;
        // About 40 KB: a second copy beside it does not fit in 64 KB.
        QStringList lines;
        while (Crlf(lines).size() < 40000) lines << TwelveLines();
        writeList(lines);
        const QByteArray before = ReadFileBytes(kListFileName);
        if (before.size() < 40000) return 1;
        prompts_.inputAnswers = {QString("nieuw")};
        saveSpread();
        out.messages = prompts_.messages;
        out.bytesKept = ReadFileBytes(kListFileName) == before;
        out.entries = entries();
        out.saved = spreadState().spreadSaved;
        return 0;
    });
    if (r.skipped) GTEST_SKIP() << "no user or mount namespaces here";
    ASSERT_TRUE(r.finished);
    ASSERT_EQ(r.messages.size(), 1) << r.messages.join("|").toStdString();
    EXPECT_TRUE(r.messages[0].startsWith("Kan het bestand \"" + QString::fromLocal8Bit(mountPoint) +
                                         "/" + kListFileName + "\" niet opslaan.\n"));
    EXPECT_TRUE(r.messages[0].contains("No space left on device")) << r.messages[0].toStdString();
    EXPECT_TRUE(r.bytesKept);
    EXPECT_EQ(r.entries, QStringList{kListFileName});
    EXPECT_FALSE(r.saved);
}

// Reading faults: a folder in the list's place, a file the user may not read.
TEST_F(FaultTest, FolderInPlaceOfTheList) {
    ASSERT_TRUE(QDir().mkdir(kListFileName));
    const QString expect = "Kan het bestand \"" + Native(kListFileName) + "\" niet lezen.\nIs a directory";
    journalWindow()->showSavedList();
    EXPECT_EQ(prompts_.messages, QStringList{expect});
    EXPECT_FALSE(journalWindow()->isVisible());

    // A window being shown narrows the list: one message, not one for every box.
    prompts_.messages.clear();
    journalWindow()->setKinds(false, true, false);
    journalWindow()->fillSavedList();
    EXPECT_EQ(prompts_.messages, QStringList{expect});

    prompts_.messages.clear();
    prompts_.inputAnswers = {QString("nieuw")};
    saveSpread();
    EXPECT_EQ(prompts_.messages, QStringList{expect});
    EXPECT_FALSE(spreadState().spreadSaved || spreadState().carrySaved);
    EXPECT_FALSE(QFile::exists(kBackupFileName));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(FaultTest, UnreadableList) {
    writeList(TwelveLines());
    const QByteArray here = QFile::encodeName(QDir::currentPath());
    chmod(here.constData(), 0755);
    chmod(QFile::encodeName(kListFileName).constData(), 0000);
    const ChildResult r = RunInChild([&](ChildResult& out) {
        if (!DropPrivileges()) return 77;
        journalWindow()->showSavedList();
        out.messages = prompts_.messages;
        return 0;
    });
    chmod(QFile::encodeName(kListFileName).constData(), 0644);
    chmod(here.constData(), 0700);
    if (r.skipped) GTEST_SKIP() << "cannot drop privileges here";
    ASSERT_TRUE(r.finished);
    ASSERT_EQ(r.messages.size(), 1);
    EXPECT_EQ(r.messages[0],
              "Kan het bestand \"" + Native(kListFileName) + "\" niet lezen.\nPermission denied");
}

// A list that does not decode cleanly is shown, but never written back over itself.
TEST_F(FaultTest, ListThatDoesNotDecodeCleanlyIsNotOverwritten) {
    // UTF-16 with a byte too many: every line of any other file reads back as it was.
    const QString text = "01.jan.24 (caf) / 01 02 03\r\nb (x) / 04 05 06\r\n";
    const QByteArray bytes = QByteArray("\xFF\xFE") +
                             QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2) + "x";
    const struct {
        const char* what;
        std::function<void()> run;
    } cases[] = {
        {"save", [] { saveSpread(); }},
        {"delete",
         [] {
             Click(1);
             journalWindow()->deleteSelectionButton()->click();
         }},
        {"edit",
         [] {
             Click(1);
             journalWindow()->editRemarkButton()->click();
         }},
        {"empty", [] { journalWindow()->clearListButton()->click(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFileBytes(kListFileName, bytes);
        QFile::remove(kBackupFileName);
        journalWindow()->showSavedList();
        EXPECT_GE(journalWindow()->lineCount(), 2);
        prompts_.messages.clear();
        prompts_.inputAnswers = {QString("nieuw")};
        c.run();
        ASSERT_EQ(prompts_.messages.size(), 1);
        EXPECT_EQ(prompts_.messages[0], "Het bestand \"" + Native(kListFileName) +
                                            "\" bevat een oneven aantal bytes voor UTF-16.\nHet "
                                            "wordt niet overschreven, zodat er niets verloren gaat.");
        EXPECT_EQ(ReadFileBytes(kListFileName), bytes);
        EXPECT_FALSE(QFile::exists(kBackupFileName));
    }
}

// A lock left by another user, unreadable to this one: judged by its age. An old one is
// removed where the folder allows it; where it cannot be (a shared folder with the sticky
// bit), and while a young one stands, the message names the file, its owner and since when,
// and says what to do.
TEST_F(FaultTest, ALockOfAnotherUser) {
    const struct {
        const char* what;
        mode_t folderMode;
        qint64 ageSeconds;
        QString startsWith;  // the message; empty: the save goes through
    } cases[] = {
        {"old, removable", 0777, 3 * 3600, {}},
        {"old, in a sticky folder", 01777, 3 * 3600,
         "De lijst ZirnaCards.txt is op slot door het slotbestand \"" + Native(kLockFileName) +
             "\" van gebruiker root, dat er sinds "},
        {"young", 01777, 0,
         "De lijst ZirnaCards.txt wordt op dit moment gewijzigd door ZirnaCards van gebruiker "
         "root.\nEr is niets opgeslagen; probeer het zo nog eens.\n\nHet slotbestand \"" +
             Native(kLockFileName) + "\" is van gebruiker root en staat er sinds "},
    };
    const QByteArray here = QFile::encodeName(QDir::currentPath());
    const QByteArray lock = QFile::encodeName(kLockFileName);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeList({"a"});
        chmod(QFile::encodeName(kListFileName).constData(), 0666);
        QFile::remove(kBackupFileName);
        WriteFileBytes(kLockFileName, "12345\nzirnacards\nelders\n");
        chmod(lock.constData(), 0600);
        const qint64 made = QDateTime::currentSecsSinceEpoch() - c.ageSeconds;
        const timespec times[2] = {{time_t(made), 0}, {time_t(made), 0}};
        utimensat(AT_FDCWD, lock.constData(), times, 0);
        const QString since = QDateTime::fromSecsSinceEpoch(made).toString("d-M-yyyy HH:mm:ss");
        chmod(here.constData(), c.folderMode);
        const ChildResult r = RunInChild([&](ChildResult& out) {
            if (geteuid() != 0 || !DropPrivileges()) return 77;
            currentWindows()->journalStore().setLockTimeout(200);
            prompts_.inputAnswers = {QString("r")};
            saveSpread();
            out.messages = prompts_.messages;
            out.saved = spreadState().spreadSaved;
            out.entries = entries();
            return 0;
        });
        chmod(here.constData(), 0700);
        if (r.skipped) GTEST_SKIP() << "needs root to play another user";
        ASSERT_TRUE(r.finished);
        if (c.startsWith.isEmpty()) {
            EXPECT_EQ(r.messages, QStringList{});
            EXPECT_TRUE(r.saved);
            EXPECT_EQ(r.entries, (QStringList{kBackupFileName, kListFileName}));
            EXPECT_EQ(FileLines().size(), 2);
        } else {
            ASSERT_EQ(r.messages.size(), 1);
            EXPECT_TRUE(r.messages[0].startsWith(c.startsWith + since)) << r.messages[0].toStdString();
            EXPECT_FALSE(r.saved);
            EXPECT_EQ(FileLines(), QStringList{"a"});
            EXPECT_TRUE(QFile::exists(kLockFileName));
        }
        QFile::remove(kLockFileName);
    }
}

}  // namespace
