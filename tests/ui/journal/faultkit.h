#pragma once
// Making faults of the disk and of the files: a file-size limit, root's privileges dropped so
// that permission bits bind, and a user and mount namespace of the process's own for memory
// file systems and read-only mounts. The last two change the process for good: use them only
// in a forked child.

#include <QByteArray>

#include <csignal>

#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

// Limits the size of files this process may write, for as long as it lives. A write past the
// limit then fails with "file too large" instead of killing the process.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};

// Permission bits do not bind root: the process becomes nobody (65534). True when permission
// bits now bind (also when the process was not root to begin with).
inline bool DropPrivileges() {
    if (geteuid() != 0) return true;
    return setgroups(0, nullptr) == 0 && setresgid(65534, 65534, 65534) == 0 &&
           setresuid(65534, 65534, 65534) == 0 && geteuid() == 65534;
}

// A user namespace in which this process is root, with a mount namespace whose mounts nobody
// else sees; false where the machine does not allow it. The process must have one thread
// (a forked child has).
inline bool EnterOwnNamespaces() {
    const uid_t uid = geteuid();
    const gid_t gid = getegid();
    auto writeFile = [](const char* path, const QByteArray& text) {
        const int fd = open(path, O_WRONLY);
        if (fd < 0) return false;
        const bool ok = write(fd, text.constData(), size_t(text.size())) == text.size();
        close(fd);
        return ok;
    };
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0) {
        writeFile("/proc/self/setgroups", "deny");
        if (!writeFile("/proc/self/uid_map", "0 " + QByteArray::number(uid) + " 1") ||
            !writeFile("/proc/self/gid_map", "0 " + QByteArray::number(gid) + " 1"))
            return false;
    } else if (unshare(CLONE_NEWNS) != 0) {
        return false;
    }
    return mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}
