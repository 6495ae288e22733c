#pragma once
// Copies of the program as real processes ("crash_saver serve", see serve.h), driven through
// their stdin and stdout, and what the tests look at in the folder they share.

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <chrono>
#include <cstdlib>
#include <csignal>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "core/journal/listfile.h"
#include "journal.h"
#include "support/testsupport.h"

extern char** environ;

namespace copies {

using namespace std::chrono_literals;

// One copy of the program, driven through its stdin and stdout.
class Copy {
public:
    // Started in the folder dir ("": the test's own), through the programs of wrapper first
    // (a sandbox: "unshare", "--pid", ...) when given.
    explicit Copy(const QString& dir = {}, const std::vector<std::string>& wrapper = {}) {
        std::signal(SIGPIPE, SIG_IGN);  // a copy that died is reported, not fatal to the test
        int in[2], out[2];
        if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        const QByteArray folder = QFile::encodeName(dir);
        if (!dir.isEmpty()) posix_spawn_file_actions_addchdir_np(&actions, folder.constData());
        std::vector<std::string> words = wrapper;
        words.push_back(ZIRNA_CRASH_SAVER);
        words.push_back("serve");
        std::vector<char*> argv;
        for (std::string& w : words) argv.push_back(w.data());
        argv.push_back(nullptr);
        posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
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
    pid_t Pid() const { return pid_; }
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

inline QString Saved(const QString& remark) {
    return saveDate(kJournalDay) + QStringLiteral(" (") + remark + QStringLiteral(") / 01 02 03");
}

inline QStringList FileLines() {
    return decodeListBytes(ReadFileBytes(kListFileName)).lines.toStringList();
}

// The folder holds the list and the backup, and nothing a change left behind.
inline QStringList Leftovers(const QString& dir = QStringLiteral(".")) {
    QStringList names = QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System);
    names.removeAll(kListFileName);
    names.removeAll(kBackupFileName);
    names.removeIf([](const QString& n) { return n.startsWith(QLatin1String("hold")); });
    return names;
}

inline void Go(const QString& hold) {
    QFile go(hold + QStringLiteral(".go"));
    go.open(QIODevice::WriteOnly);
}

inline bool Reached(const QString& hold) {
    for (int i = 0; i < 3000; ++i) {
        if (QFile::exists(hold + QStringLiteral(".here"))) return true;
        std::this_thread::sleep_for(10ms);
    }
    return false;
}

// The programs that start a copy in a process-number space of its own (a sandbox on this
// machine), or none where the machine does not allow it.
inline std::vector<std::string> SandboxWrapper() {
    std::vector<std::string> sandbox = {"unshare", "--pid", "--fork", "--mount-proc", "--kill-child"};
    if (geteuid() != 0) sandbox.insert(sandbox.begin() + 1, "--map-root-user");
    std::string probe;
    for (const std::string& w : sandbox) probe += w + " ";
    if (std::system((probe + "true >/dev/null 2>&1").c_str()) != 0) return {};
    return sandbox;
}

}  // namespace copies
