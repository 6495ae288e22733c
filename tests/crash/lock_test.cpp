// The lock between copies, as real processes meet it: a holder that stalls, a copy in a
// sandbox of its own (its own process numbers), a lock file that names a live process, and
// what a killed copy leaves for the next start.

#include <QDir>
#include <QFile>
#include <QSysInfo>

#include <cstdlib>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include "copies.h"
#include "core/journal/journal.h"
#include "core/journal/listfile.h"
#include "support/testsupport.h"

namespace {

using namespace std::chrono_literals;
using namespace copies;

// Continues a stopped copy when the test ends, also when it fails.
struct Continue {
    pid_t pid;
    ~Continue() { kill(pid, SIGCONT); }
};

// What the lock file says, written over it in place (as a copy that stalls before it wrote
// anything, or a guess that reads it, would see it): dated an hour ago.
void RewriteLock(const QByteArray& contents) {
    const QByteArray name = QFile::encodeName(kLockFileName);
    const int fd = open(name.constData(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, contents.constData(), size_t(contents.size())), contents.size());
    close(fd);
    const timespec old[2] = {{time(nullptr) - 3600, 0}, {time(nullptr) - 3600, 0}};
    utimensat(AT_FDCWD, name.constData(), old, 0);
}

// A holder that stalls (stopped here) keeps the lock, whatever its lock file says: empty, as
// when it stalled before writing its number, and an hour old. The other copy waits, and both
// lines are saved.
TEST(Lock, AStalledHolderKeepsItsLock) {
    Copy a, b;
    a.Send("hold write hold1");
    ASSERT_EQ(a.Reply(), "ok");
    a.Send("save a");
    ASSERT_TRUE(Reached("hold1"));
    ASSERT_EQ(kill(a.Pid(), SIGSTOP), 0);
    {
        const Continue resume{a.Pid()};
        RewriteLock({});
        b.Send("save b");
        EXPECT_FALSE(b.Answers(2500ms)) << "b took the lock of a stalled copy";
        // A number that is no copy's at all changes nothing either.
        RewriteLock("1\ncrash_saver\n" + QSysInfo::machineHostName().toLocal8Bit() + "\n");
        EXPECT_FALSE(b.Answers(500ms)) << "b took the lock of a stalled copy";
    }
    Go("hold1");
    EXPECT_EQ(a.Reply(), "ok");
    EXPECT_EQ(b.Reply(), "ok");
    EXPECT_EQ(FileLines(), (QStringList{Saved("a"), Saved("b")}));
    EXPECT_EQ(Leftovers(), QStringList{});
}

// A copy in its own process-number space (a sandbox on this machine) and an ordinary one
// exclude each other both ways, although the sandboxed one is process 1 in there.
TEST(Lock, ACopyInASandboxOfItsOwn) {
    const std::vector<std::string> sandbox = SandboxWrapper();
    if (sandbox.empty()) {
        GTEST_SKIP() << "this machine does not allow a process-number space of a test's own";
    }
    Copy inside(QString(), sandbox), outside;
    inside.Send("hold write hold1");
    ASSERT_EQ(inside.Reply(), "ok");
    inside.Send("save binnen");
    ASSERT_TRUE(Reached("hold1"));
    EXPECT_TRUE(ReadFileBytes(kLockFileName).startsWith("1\n")) << "not the sandbox's first process";
    outside.Send("save buiten");
    EXPECT_FALSE(outside.Answers(500ms)) << "the ordinary copy took the sandboxed copy's lock";
    Go("hold1");
    EXPECT_EQ(inside.Reply(), "ok");
    EXPECT_EQ(outside.Reply(), "ok");

    outside.Send("hold write hold2");
    ASSERT_EQ(outside.Reply(), "ok");
    outside.Send("save buiten2");
    ASSERT_TRUE(Reached("hold2"));
    inside.Send("save binnen2");
    EXPECT_FALSE(inside.Answers(500ms)) << "the sandboxed copy took the ordinary copy's lock";
    Go("hold2");
    EXPECT_EQ(outside.Reply(), "ok");
    EXPECT_EQ(inside.Reply(), "ok");
    EXPECT_EQ(FileLines(), (QStringList{Saved("binnen"), Saved("buiten"), Saved("buiten2"),
                                        Saved("binnen2")}));
    EXPECT_EQ(Leftovers(), QStringList{});
}

// A lock file nobody holds a lock on is free, even when it names a running copy of this very
// program: the change goes through at once, and the file is gone afterwards.
TEST(Lock, ALeftLockNamingARunningCopyIsFree) {
    Copy idle, b;
    WriteFileBytes(kLockFileName, QByteArray::number(idle.Pid()) + "\ncrash_saver\n" +
                                      QSysInfo::machineHostName().toLocal8Bit() + "\n");
    ASSERT_EQ(b.Do("timeout 200"), "ok");
    EXPECT_EQ(b.Do("save b"), "ok");
    EXPECT_EQ(FileLines(), QStringList{Saved("b")});
    EXPECT_FALSE(QFile::exists(kLockFileName));
    EXPECT_EQ(Leftovers(), QStringList{});
}

// What a killed write leaves (its lock file and a full temporary copy of the journal) is gone
// after the next start alone, before any change; a start while another copy writes leaves
// that copy's temporary file alone.
TEST(Lock, AKilledWriteLeavesNothingAfterTheNextStart) {
    const QString temp = newTempFileName(kListFileName);
    {
        Copy a;
        ASSERT_EQ(a.Do("save een"), "ok");
        a.Send("hold write hold1");
        ASSERT_EQ(a.Reply(), "ok");
        a.Send("save twee");
        ASSERT_TRUE(Reached("hold1"));
        WriteFileBytes(temp, ReadFileBytes(kListFileName) + "half");
        {
            Copy during;
            EXPECT_TRUE(QFile::exists(temp)) << "a start removed the temporary file of a write";
        }
        a.Kill();
    }
    ASSERT_TRUE(QFile::exists(kLockFileName));
    ASSERT_TRUE(QFile::exists(temp));
    Copy next;
    EXPECT_EQ(Leftovers(), QStringList{});
    EXPECT_EQ(FileLines(), QStringList{Saved("een")});
}

}  // namespace
