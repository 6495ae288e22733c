// Every fault of the disk and of the files crossed with every operation that reads or writes
// the list or its backup. One body runs each pair, in a forked child of its own (so that a
// limit, a mount or a dropped identity ends with it): the operation ends at the first step
// the fault stops, with one Dutch message that names the file and the reason; what was
// written before that step stays and nothing else changes; the flags are as that step
// leaves them; and once the fault is gone the same operation succeeds.
//
// Pairs in which the fault takes away nothing the operation needs run too and must succeed
// without a message: restore with an unwritable backup (restore only reads the backup), and
// restoring with an unreadable list (it writes the list whole from the backup, without
// reading it).

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>
#include <tuple>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>

#include "core/journal/savespread.h"
#include "faultkit.h"
#include "listfixture.h"

namespace {

// The steps an operation takes on the files, in its order.
enum class Step { ReadList, ReadBackup, writeList, writeBackup };

bool IsWrite(Step s) { return s == Step::writeList || s == Step::writeBackup; }
const QString& FileOf(Step s) {
    return s == Step::ReadList || s == Step::writeList ? kListFileName : kBackupFileName;
}

// What the two files hold at a moment.
struct Files {
    QByteArray list, backup;
    bool listIsFolder = false;
    friend bool operator==(const Files&, const Files&) = default;
};
void PrintTo(const Files& f, std::ostream* os) {
    auto text = [](const QByteArray& b) {
        return '"' + QString::fromLatin1(b).replace("\r\n", "\\r\\n").toStdString() + '"';
    };
    *os << "{list " << (f.listIsFolder ? "<folder>" : text(f.list)) << ",\n backup "
        << text(f.backup) << "}";
}

struct Flags {
    bool spreadSaved = false;
    bool carrySaved = false;
    friend bool operator==(const Flags&, const Flags&) = default;
};
void PrintTo(const Flags& f, std::ostream* os) {
    *os << "{spreadState().spreadSaved " << f.spreadSaved << ", spreadState().carrySaved "
        << f.carrySaved << "}";
}

// A file's bytes, also when a fault took its owner's read permission away.
QByteArray ReadAsOwner(const QString& name) {
    QFile f(name);
    if (f.open(QIODevice::ReadOnly)) return f.readAll();
    const QByteArray path = QFile::encodeName(name);
    struct stat st;
    if (stat(path.constData(), &st) != 0 || chmod(path.constData(), st.st_mode | S_IRUSR) != 0)
        return {};
    const QByteArray bytes = ReadFileBytes(name);
    chmod(path.constData(), st.st_mode & 07777);
    return bytes;
}

Files Snapshot() {
    Files f;
    f.listIsFolder = QFileInfo(kListFileName).isDir();
    if (!f.listIsFolder) f.list = ReadAsOwner(kListFileName);
    f.backup = ReadAsOwner(kBackupFileName);
    return f;
}

Flags CurrentFlags() {
    return {spreadState().spreadSaved, spreadState().carrySaved};
}
void SetFlags(Flags f) {
    spreadState().spreadSaved = f.spreadSaved;
    spreadState().carrySaved = f.carrySaved;
}

// The folder's entries besides the disk filler: a temporary file left behind shows here.
QStringList entries() {
    QStringList e = QDir::current().entryList(QDir::AllEntries | QDir::NoDotAndDotDot |
                                              QDir::Hidden | QDir::System);
    e.removeAll(QStringLiteral("vulling"));
    return e;
}

QString Native(const QString& name) {
    return QDir::toNativeSeparators(QDir::current().absoluteFilePath(name));
}
QString systemReason(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

QByteArray Crlf(const QStringList& lines) {
    QByteArray b;
    for (const QString& l : lines) b += l.toUtf8() + "\r\n";
    return b;
}
QStringList LinesOf(const QByteArray& bytes) {
    return decodeListBytes(bytes).lines.toStringList();
}

// The files at the start: the list, and an older backup (so that every write of the backup
// shows). Both longer than the file-size limit below.
QByteArray FirstList() { return Crlf(TwelveLines()); }
QByteArray FirstBackup() { return Crlf(TwelveLines().mid(0, 6)); }

// What a save on 14 February 2024 with the remark "nieuw" appends.
const char kSavedLine[] = "14.feb.24 (nieuw) / 01 05 72";
// The line that the edit changes (place 3), before and after.
const char kEditLine[] = "02.jan.24 (drie 2) / 01 02 12";
const char kEditedLine[] = "02.jan.24 (nieuw) / 01 02 12";

// What an operation starts from: the files and the lines shown.
struct Start {
    Files files;
    QStringList shown;
};

struct Operation {
    const char* name;
    std::vector<Step> steps;
    std::function<void()> prepare;  // on the shown list, before the fault comes
    std::function<void()> run;
    // The bytes a write step puts in its file.
    std::function<QByteArray(Step, const Start&)> writes;
    Flags before, failed, done;  // the flags set before; after a failed and a whole run
};

// What a fault needs from the machine; a child that cannot have it exits with its code.
enum class Needs { Nothing, Namespaces, OwnFiles };
constexpr int kNoNamespaces = 77;
constexpr int kNoPrivilegeDrop = 78;

struct Fault {
    const char* name;
    Needs needs;
    std::function<bool(Step)> stops;
    QString readReason, writeReason;
    std::function<bool()> setUp;  // before the files are written (false: no namespaces here)
    std::function<void()> apply;
    std::function<void()> lift;    // right after the operation, before its outcome is looked at
    std::function<void()> repair;  // then, before the operation runs once more
};

bool ChangeMode(const QString& name, mode_t mode) {
    return chmod(QFile::encodeName(name).constData(), mode) == 0;
}

const std::vector<Fault>& Faults() {
    auto writes = [](Step s) { return IsWrite(s); };
    auto none = [] { return true; };
    auto nothing = [] {};
    static std::optional<FileSizeLimit> limit;
    static const std::vector<Fault> faults = {
        // A small memory file system, filled up once the files are in it.
        {"FullDisk", Needs::Namespaces, writes, {}, systemReason(ENOSPC),
         [] {
             const QByteArray disk = QFile::encodeName(QDir::current().absoluteFilePath("disk"));
             return QDir().mkdir("disk") && EnterOwnNamespaces() &&
                    mount("tmpfs", disk.constData(), "tmpfs", 0, "size=256k") == 0 &&
                    chdir(disk.constData()) == 0;
         },
         [] {
             QFile filler("vulling");
             if (!filler.open(QIODevice::WriteOnly)) return;
             const QByteArray block(4096, 'x');
             while (filler.write(block) == block.size() && filler.flush()) {
             }
         },
         [] { QFile::remove("vulling"); }, nothing},
        {"FileSizeLimit", Needs::Nothing, writes, {}, systemReason(EFBIG), none,
         [] { limit.emplace(64); }, [] { limit.reset(); }, nothing},
        // Permission bits of the folder, which binds only a user that is not root.
        {"ReadOnlyFolder", Needs::OwnFiles, writes, {}, systemReason(EACCES), none,
         [] { ChangeMode(".", 0555); }, [] { ChangeMode(".", 0755); }, nothing},
        // The folder mounted read-only over itself, as a write-protected stick would be.
        {"ReadOnlyMount", Needs::Namespaces, writes, {}, systemReason(EROFS),
         [] { return EnterOwnNamespaces(); },
         [] {
             const QByteArray here = QFile::encodeName(QDir::currentPath());
             if (mount(here.constData(), here.constData(), nullptr, MS_BIND, nullptr) != 0 ||
                 mount(nullptr, here.constData(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY,
                       nullptr) != 0 ||
                 chdir(here.constData()) != 0)
                 ADD_FAILURE() << "cannot mount the folder read-only: " << std::strerror(errno);
         },
         [] {
             const QByteArray here = QFile::encodeName(QDir::currentPath());
             if (chdir("/") != 0 || umount(here.constData()) != 0 || chdir(here.constData()) != 0)
                 ADD_FAILURE() << "cannot lift the read-only mount: " << std::strerror(errno);
         },
         nothing},
        {"UnwritableList", Needs::OwnFiles, [](Step s) { return s == Step::writeList; }, {},
         systemReason(EACCES), none, [] { ChangeMode(kListFileName, 0444); },
         [] { ChangeMode(kListFileName, 0644); }, nothing},
        {"UnwritableBackup", Needs::OwnFiles, [](Step s) { return s == Step::writeBackup; }, {},
         systemReason(EACCES), none, [] { ChangeMode(kBackupFileName, 0444); },
         [] { ChangeMode(kBackupFileName, 0644); }, nothing},
        // Write permission only: the read is all that fails.
        {"UnreadableList", Needs::OwnFiles, [](Step s) { return s == Step::ReadList; },
         systemReason(EACCES), {}, none, [] { ChangeMode(kListFileName, 0200); },
         [] { ChangeMode(kListFileName, 0644); }, nothing},
        {"ListIsFolder", Needs::Nothing,
         [](Step s) { return s == Step::ReadList || s == Step::writeList; },
         systemReason(EISDIR), QStringLiteral("Filename refers to a directory"), none,
         [] {
             QFile::remove(kListFileName);
             QDir().mkdir(kListFileName);
         },
         nothing,
         [] {
             QDir().rmdir(kListFileName);
             WriteFileBytes(kListFileName, FirstList());  // as the user would put it back
         }},
    };
    return faults;
}

// The files and the folder become nobody's, who then drops root's privileges and owns them
// (and may change their modes); false where that cannot be had here.
bool BecomeOwnerWithoutPrivileges() {
    if (geteuid() == 0) {
        for (const QString& name : {QStringLiteral("."), kListFileName, kBackupFileName}) {
            if (chown(QFile::encodeName(name).constData(), 65534, 65534) != 0) return false;
        }
    }
    const QByteArray here = QFile::encodeName(QDir::currentPath());
    return DropPrivileges() && access(here.constData(), R_OK | W_OK | X_OK) == 0;
}

// Runs body in a forked child; the child's failed checks are printed by the child and make
// its exit code 1. Returns the exit code (or 128 + the signal that ended it).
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

class FaultTable : public ListTest, public ::testing::WithParamInterface<std::tuple<int, int>> {
public:
    static const std::vector<Operation>& Operations() {
        static const std::vector<Operation> ops = {
            {"Save",
             {Step::ReadList, Step::writeList, Step::writeBackup},
             [] {},
             [] { saveSpread(); },
             [](Step, const Start& s) { return s.files.list + kSavedLine + "\r\n"; },
             {false, false},
             {false, false},
             {true, true}},
            // The current line is the last: spreadState().spreadSaved goes before the question,
            // fault or not. The chosen lines are deleted from the file as it is then, so it is read
            // first.
            {"Delete",
             {Step::ReadList, Step::writeBackup, Step::writeList},
             [] {
                 Click(1);
                 Click(journalWindow()->lineCount() - 1, Qt::ControlModifier);
             },
             [] { journalWindow()->deleteSelectionButton()->click(); },
             [](Step step, const Start& s) {
                 if (step == Step::writeBackup) return s.files.list;
                 QStringList kept = s.shown;
                 kept.removeLast();
                 kept.removeAt(1);
                 return Crlf(kept);
             },
             {true, true},
             {false, true},
             {false, true}},
            {"Edit",
             {Step::ReadList, Step::writeBackup, Step::writeList},
             [] { Click(3); },
             [] { journalWindow()->editRemarkButton()->click(); },
             [](Step step, const Start& s) {
                 if (step == Step::writeBackup) return s.files.list;
                 QStringList lines = LinesOf(s.files.list);
                 lines[3] = kEditedLine;
                 return Crlf(lines);
             },
             {true, true},
             {true, true},
             {true, true}},
            {"Empty",
             {Step::ReadList, Step::writeBackup, Step::writeList},
             [] {},
             [] { journalWindow()->clearListButton()->click(); },
             [](Step step, const Start& s) {
                 return step == Step::writeBackup ? s.files.list : QByteArray();
             },
             {true, true},
             {true, true},
             {true, true}},
            // Only this run's undo is restored: an edit cancelled in its input box writes the
            // backup, the list as it is, where no backup of another run is. The undo is put
            // onto the list as it is now, which must be read first.
            {"Restore",
             {Step::ReadList, Step::writeList},
             [] {
                 QFile::remove(kBackupFileName);
                 Click(3);
                 ScriptedPrompts& p = static_cast<ScriptedPrompts&>(prompts());
                 p.inputAnswers = {std::nullopt};
                 journalWindow()->editRemarkButton()->click();
                 p.messages.clear();
             },
             [] { journalWindow()->restoreButton()->click(); },
             [](Step, const Start& s) { return s.files.backup; },
             {true, true},
             {true, true},
             {true, true}},
        };
        return ops;
    }

protected:
    void SetUp() override {
        ListTest::SetUp();
        spreadState().saveNumbers = {"", "01", "05", "72"};
        spreadState().saveRemark = "r";
    }
    void RunAndCheck(const Operation& op, const Fault* fault);
};

// Runs the operation from the files and window as they are, with the fault the caller applied
// (lifted right after the operation, so that its outcome can be looked at), and checks the
// outcome against the first step that the fault stops (none: the whole operation).
void FaultTable::RunAndCheck(const Operation& op, const Fault* fault) {
    prompts_.messages.clear();
    prompts_.inputAnswers = {QString("nieuw")};
    SetFlags(op.before);
    const Start start{Snapshot(), journalWindow()->lines()};
    const QString count = journalWindow()->countLabel()->text();

    op.run();
    if (fault) fault->lift();

    std::optional<Step> stopped;
    Files expect = start.files;
    for (Step s : op.steps) {
        if (fault && fault->stops(s)) {
            stopped = s;
            break;
        }
        if (s == Step::writeList) {
            expect.list = op.writes(s, start);
            expect.listIsFolder = false;
        } else if (s == Step::writeBackup) {
            expect.backup = op.writes(s, start);
        }
    }
    EXPECT_EQ(Snapshot(), expect);
    EXPECT_EQ(entries(), (QStringList{kBackupFileName, kListFileName}));
    EXPECT_TRUE(journalWindow()->isVisible() && journalWindow()->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    if (stopped) {
        const QString file = Native(FileOf(*stopped));
        const QString message =
            IsWrite(*stopped)
                ? "Kan het bestand \"" + file + "\" niet opslaan.\n" + fault->writeReason +
                      "\nHet bestand is niet gewijzigd."
                : "Kan het bestand \"" + file + "\" niet lezen.\n" + fault->readReason;
        if (QByteArray(op.name) == "Save" && *stopped == Step::writeBackup) {
            // The line is saved, only its backup is not: said so, and the spread is saved.
            EXPECT_EQ(prompts_.messages,
                      QStringList{"De legging is bewaard in ZirnaCards.txt, maar de reservekopie "
                                  "kon niet worden geschreven:\n" + message});
            EXPECT_EQ(CurrentFlags(), op.done);
            EXPECT_EQ(journalWindow()->lines(), LinesOf(expect.list));
            return;
        }
        EXPECT_EQ(prompts_.messages, QStringList{message});
        EXPECT_EQ(CurrentFlags(), op.failed);
        EXPECT_EQ(journalWindow()->lines(), start.shown);
        EXPECT_EQ(journalWindow()->countLabel()->text(), count);
    } else {
        EXPECT_EQ(prompts_.messages, QStringList{});
        EXPECT_EQ(CurrentFlags(), op.done);
        EXPECT_EQ(journalWindow()->lines(), LinesOf(expect.list));
        EXPECT_EQ(journalWindow()->countLabel()->text(),
                  QStringLiteral("Aantal Vragen: %1").arg(LinesOf(expect.list).size()));
    }
}

TEST_P(FaultTable, OperationEndsAtTheFailingStepAndWorksOnceTheFaultIsGone) {
    const Fault& fault = Faults()[std::get<0>(GetParam())];
    const Operation& op = Operations()[std::get<1>(GetParam())];
    const int rc = RunInChild([&] {
        if (!fault.setUp()) return kNoNamespaces;
        WriteFileBytes(kListFileName, FirstList());
        WriteFileBytes(kBackupFileName, FirstBackup());
        if (fault.needs == Needs::OwnFiles && !BecomeOwnerWithoutPrivileges())
            return kNoPrivilegeDrop;
        journalWindow()->showSavedList();
        if (journalWindow()->lines() != TwelveLines() || journalWindow()->lines()[3] != kEditLine) {
            ADD_FAILURE() << "the list did not open";
            return 1;
        }
        {
            SCOPED_TRACE("with the fault");
            op.prepare();
            fault.apply();
            RunAndCheck(op, &fault);
            fault.repair();
        }
        {
            SCOPED_TRACE("once the fault is gone");
            op.prepare();
            RunAndCheck(op, nullptr);
        }
        return 0;
    });
    chmod(".", 0700);  // in case the child ended with the folder read-only
    if (rc == kNoNamespaces) GTEST_SKIP() << "no user and mount namespaces here";
    if (rc == kNoPrivilegeDrop) GTEST_SKIP() << "cannot give up root's privileges here";
    EXPECT_EQ(rc, 0) << "the checks in the child process failed (above)";
}

INSTANTIATE_TEST_SUITE_P(
    Cells, FaultTable,
    ::testing::Combine(::testing::Range(0, int(Faults().size())),
                       ::testing::Range(0, int(FaultTable::Operations().size()))),
    [](const ::testing::TestParamInfo<std::tuple<int, int>>& info) {
        return std::string(Faults()[std::get<0>(info.param)].name) + "_" +
               FaultTable::Operations()[std::get<1>(info.param)].name;
    });

}  // namespace
