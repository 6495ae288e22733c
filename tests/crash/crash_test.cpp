// Killing the program while it saves never costs the journal: a saver program (crash_saver)
// saves spreads through the main window's "Bewaar" in a loop and is killed with SIGKILL at
// random moments, hundreds of times. After every kill:
//
// - the list file holds exactly the hand-written lines it started with and the saved lines
//   that came after them, each whole and followed by CR LF: the journal as it was before the
//   last save, or after it, byte for byte;
// - the backup is likewise a whole journal, never behind the last save the saver reported
//   and never ahead of the list file;
// - temporary files that a kill left behind (the name of the list or backup with six
//   characters added) neither replace the list nor keep the next start from reading it, and
//   the next start removes them; a lock left by the kill keeps no later start out;
// - "Herstel" at the next start restores nothing: the backup is not that run's, and may be
//   behind the list (a kill between the two writes);
// - the next start reads the whole journal and goes on from its last line.
//
// Two lanes, each with its own folder and journal, run side by side: the saver mostly waits
// for the disk, so the kills take half the time.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QString>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/journal/listfile.h"
#include "journal.h"
#include "support/testsupport.h"

extern char** environ;

namespace {

constexpr int kLanes = 2;
constexpr int kKillsPerLane = 110;

// lines the user wrote by hand, in a UTF-16 file with its mark: they must come through every
// kill unchanged, and the saved lines are appended in the same encoding.
const QStringList kHandLines = {
    QStringLiteral("Mijn dagboek \U0001F319 caf\u00E9"),
    QStringLiteral(""),
    QStringLiteral("14.feb.24 *(oud) / 05 12 40 17 52"),
};

QByteArray Encoded(const QStringList& lines) {
    return encodeListLines(lines, ListEncoding::Utf16LE).bytes;
}

// The bytes of the journal with n lines (hand-written ones included), built as they grow.
class Journal {
public:
    Journal() { versions_.push_back(Encoded(kHandLines)); }
    qsizetype first() const { return kHandLines.size(); }
    const QByteArray& bytes(qsizetype n) {
        while (qsizetype(versions_.size()) + first() <= n) {
            const qsizetype j = qsizetype(versions_.size()) - 1 + first();
            // Each saved line adds its own bytes behind the ones before (no second mark).
            versions_.push_back(versions_.back() + Encoded({JournalLine(j)}).mid(2));
        }
        return versions_[size_t(n - first())];
    }
    // The number of lines of the journal these bytes are, or -1 when they are none of its
    // versions from `from` lines on (cut off, garbled, or from somewhere else).
    qsizetype linesOf(const QByteArray& got, qsizetype from, qsizetype to) {
        for (qsizetype n = qMax(from, first()); n <= to; ++n) {
            if (bytes(n) == got) return n;
        }
        return -1;
    }

private:
    std::vector<QByteArray> versions_;
};

struct Run {
    bool killed = false;  // ended by our SIGKILL (and not on its own)
    int exitCode = -1;
    qsizetype ready = -1;  // lines the saver found at its start
    qsizetype saved = -1;  // lines after its last reported save
    std::string output, errors;
};

// Starts the saver in dir; when killAfter is set, kills it that long after it is ready (or,
// with beforeReady, that long after it starts).
Run RunSaver(const QString& dir, std::optional<std::chrono::microseconds> killAfter,
             bool beforeReady, const char* saves = nullptr) {
    Run run;
    int out[2], err[2];
    if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    const QByteArray cwd = QFile::encodeName(dir);
    posix_spawn_file_actions_addchdir_np(&actions, cwd.constData());
    const char* program = ZIRNA_CRASH_SAVER;
    std::vector<char*> argv = {const_cast<char*>(program)};
    if (saves) argv.push_back(const_cast<char*>(saves));
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, program, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    close(err[1]);
    if (spawned != 0) {
        run.errors = "cannot start the saver";
        close(out[0]);
        close(err[0]);
        return run;
    }

    auto drain = [](int fd, std::string* into) {
        char buf[4096];
        for (;;) {
            const ssize_t n = read(fd, buf, sizeof buf);
            if (n > 0) into->append(buf, size_t(n));
            else if (n < 0 && errno == EINTR) continue;
            else return n == 0;  // end of output
        }
    };
    fcntl(out[0], F_SETFL, O_NONBLOCK);
    fcntl(err[0], F_SETFL, O_NONBLOCK);
    if (killAfter && beforeReady) {
        std::this_thread::sleep_for(*killAfter);
        kill(pid, SIGKILL);
    } else if (killAfter) {
        // Wait for "ready" (a saver that ends first is reported below).
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (run.output.find('\n') == std::string::npos &&
               std::chrono::steady_clock::now() < deadline) {
            pollfd p{out[0], POLLIN, 0};
            if (poll(&p, 1, 100) > 0 && drain(out[0], &run.output)) break;
        }
        std::this_thread::sleep_for(*killAfter);
        kill(pid, SIGKILL);
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    fcntl(out[0], F_SETFL, 0);
    fcntl(err[0], F_SETFL, 0);
    drain(out[0], &run.output);
    drain(err[0], &run.errors);
    close(out[0]);
    close(err[0]);
    run.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;

    for (const QString& line : QString::fromStdString(run.output).split(QLatin1Char('\n'))) {
        const QStringList words = line.split(QLatin1Char(' '));
        if (words.size() != 2) continue;  // a line cut off by the kill
        if (words[0] == QLatin1String("ready")) run.ready = words[1].toLongLong();
        if (words[0] == QLatin1String("saved")) run.saved = words[1].toLongLong();
    }
    return run;
}

struct LaneReport {
    int kills = 0, beforeReady = 0, listAhead = 0, backupBehind = 0, strays = 0;
    qsizetype lines = 0;
    std::vector<std::string> failures;
};

void RunLane(const QString& dir, unsigned seed, LaneReport* report) {
    auto fail = [&](const std::string& what) { report->failures.push_back(what); };
    // Temporary files of a save killed between writing and putting the file in place, and
    // the lock of a change killed while it held it.
    const QRegularExpression stray(
        QStringLiteral("^ZirnaCards\\.(txt|bak)\\.zc-[a-z0-9]{12}-[0-9a-f]{8}\\.tmp$|"
                       "^ZirnaCards\\.txt\\.lock$"));
    Journal journal;
    QDir().mkpath(dir);
    const auto path = [&](const QString& name) { return QDir(dir).filePath(name); };
    QFile list(path(kListFileName));
    if (!list.open(QIODevice::WriteOnly) || list.write(journal.bytes(journal.first())) < 0) {
        return fail("cannot write the first list file");
    }
    list.close();
    // Left behind by an earlier kill: an older journal, and one cut off while written.
    QFile strayOld(path(newTempFileName(kListFileName)));
    QFile strayCut(path(newTempFileName(kBackupFileName)));
    strayOld.open(QIODevice::WriteOnly);
    strayOld.write(journal.bytes(journal.first()).left(20));
    strayOld.close();
    strayCut.open(QIODevice::WriteOnly);
    strayCut.write(QByteArray("\xFF\xFE", 2));
    strayCut.close();
    // Copies the user keeps beside the journal, named like temporary files: they stay.
    const QStringList ownCopies = {kListFileName + QStringLiteral(".backup"),
                                   kListFileName + QStringLiteral(".backup.tmp"),
                                   kBackupFileName + QStringLiteral(".oude01.tmp"),
                                   kListFileName + QStringLiteral(".zc-abcdefabcdef-01234567.tmp")};
    const QByteArray ownBytes = journal.bytes(journal.first());
    for (const QString& own : ownCopies) WriteFileBytes(path(own), ownBytes);

    std::mt19937 gen(seed);
    qsizetype lines = journal.first();  // in the list file after the last check
    qsizetype backup = -1;              // lines in the backup (-1: none yet)
    for (int round = 0; round < kKillsPerLane; ++round) {
        const std::string at = "kill " + std::to_string(round + 1) + ": ";
        // Now and then during start-up; mostly at any moment of the first few saves.
        const bool early = gen() % 10 == 0;
        const auto delay = std::chrono::microseconds(early ? gen() % 80000 : gen() % 60000);
        const Run run = RunSaver(dir, delay, early);
        if (!run.killed) {
            return fail(at + "the saver ended on its own (exit " + std::to_string(run.exitCode) +
                        "): " + run.errors);
        }
        ++report->kills;
        if (run.ready < 0) ++report->beforeReady;
        if (run.ready >= 0 && run.ready != lines) {
            return fail(at + "the saver found " + std::to_string(run.ready) + " lines, not " +
                        std::to_string(lines));
        }
        // The list: the journal before or after the save that was under way.
        const qsizetype done = run.saved >= 0 ? run.saved : lines;
        const QByteArray listBytes = ReadFileBytes(path(kListFileName));
        const qsizetype now = journal.linesOf(listBytes, done, done + 1);
        if (now < 0) {
            return fail(at + "the list file is no whole journal of " + std::to_string(done) +
                        " or " + std::to_string(done + 1) + " lines (" +
                        std::to_string(listBytes.size()) + " bytes)");
        }
        if (now == done + 1) ++report->listAhead;
        // The backup: a whole journal, from the last reported save up to the list file.
        if (QFile::exists(path(kBackupFileName))) {
            const qsizetype from = qMax(backup, run.saved >= 0 ? run.saved : qsizetype(0));
            const QByteArray backupBytes = ReadFileBytes(path(kBackupFileName));
            const qsizetype b = journal.linesOf(backupBytes, from, now);
            if (b < 0) {
                return fail(at + "the backup is no whole journal of " + std::to_string(from) +
                            " to " + std::to_string(now) + " lines (" +
                            std::to_string(backupBytes.size()) + " bytes)");
            }
            if (b < now) ++report->backupBehind;
            backup = b;
        } else if (backup >= 0 || run.saved >= 0) {
            return fail(at + "the backup is gone");
        }
        // Nothing else in the folder but temporary files of a save.
        for (const QString& name : QDir(dir).entryList(QDir::Files | QDir::Hidden)) {
            if (name == kListFileName || name == kBackupFileName || ownCopies.contains(name)) continue;
            if (!stray.match(name).hasMatch()) return fail(at + "unexpected file " + name.toStdString());
        }
        lines = now;
    }
    report->strays = int(QDir(dir).entryList(QDir::Files | QDir::Hidden).size()) - 2 -
                     int(ownCopies.size());

    // A last start that is not killed: it reads the whole journal and adds three lines.
    const Run last = RunSaver(dir, std::nullopt, false, "3");
    if (last.killed || last.exitCode != 0 || last.ready != lines || last.saved != lines + 3) {
        return fail("the start after the last kill failed (exit " + std::to_string(last.exitCode) +
                    ", ready " + std::to_string(last.ready) + ", saved " + std::to_string(last.saved) +
                    "): " + last.errors);
    }
    const QByteArray listBytes = ReadFileBytes(path(kListFileName));
    if (listBytes != journal.bytes(lines + 3) || ReadFileBytes(path(kBackupFileName)) != listBytes) {
        return fail("the list file or backup is not the journal after the last start");
    }
    // Nothing left behind: the temporary files of the kills (the planted ones too) are gone.
    const QStringList entries = QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System);
    QStringList expected = QStringList{kBackupFileName, kListFileName} + ownCopies;
    expected.sort();
    bool ownKept = true;
    for (const QString& own : ownCopies) ownKept = ownKept && ReadFileBytes(path(own)) == ownBytes;
    if (entries != expected || !ownKept) {
        return fail("left behind after the last start: " + entries.join(' ').toStdString());
    }
    report->lines = lines + 3;
}

}  // namespace

TEST(CrashSafety, KilledWhileSavingTheJournalStaysWhole) {
    unsigned seed = 20240214;
    if (const char* s = std::getenv("ZIRNA_CRASH_SEED")) seed = unsigned(std::strtoul(s, nullptr, 10));
    std::vector<LaneReport> reports(kLanes);
    std::vector<std::thread> lanes;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kLanes; ++i) {
        const QString dir = QDir::current().filePath(QStringLiteral("lane%1").arg(i + 1));
        lanes.emplace_back(RunLane, dir, seed + unsigned(i), &reports[size_t(i)]);
    }
    for (std::thread& t : lanes) t.join();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    int kills = 0;
    for (int i = 0; i < kLanes; ++i) {
        const LaneReport& r = reports[size_t(i)];
        for (const std::string& f : r.failures) ADD_FAILURE() << "lane " << i + 1 << ", " << f;
        kills += r.kills;
        std::printf("lane %d (seed %u): %d kills (%d during start-up, %d after a save had written "
                    "the list, %d with the backup behind the list); %lld lines; %d temporary "
                    "files left\n",
                    i + 1, seed + unsigned(i), r.kills, r.beforeReady, r.listAhead, r.backupBehind,
                    static_cast<long long>(r.lines), r.strays);
    }
    std::printf("%d kills in %.1f s\n", kills, seconds);
    EXPECT_GE(kills, 200);
}
