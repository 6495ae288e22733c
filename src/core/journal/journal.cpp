#include "core/journal/journal.h"

#include "core/journal/conflictcopies.h"
#include "core/journal/linemerge.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QSysInfo>

#include <algorithm>
#include <vector>
#include <optional>
#include <cerrno>
#include <cstring>
#include <thread>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/sysmacros.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A change holds the lock for a moment; one whose holder still runs after this long is taken
// for left behind (a holder on another machine, whose process cannot be asked). A holder on
// this machine that was killed is recognised at once.
constexpr int kStaleLockMs = 10 * 60 * 1000;

std::function<void()>& BeforeWriteHook() {
    static std::function<void()> hook;
    return hook;
}

void beforeWrite() {
    // A copy: the hook may replace itself while it runs.
    if (const std::function<void()> hook = BeforeWriteHook()) hook();
}

QString backupFailedMessage(const QString& reason) {
    return QStringLiteral(
               "De legging is bewaard: de regel staat in ZirnaCards.txt.\nAlleen de reservekopie "
               "kon niet worden geschreven:\n%1\nDe lijst is in orde; \"Herstel\" kan deze "
               "bewaring alleen niet ongedaan maken.")
        .arg(reason);
}

QString shownName(const QString& name) { return QDir::toNativeSeparators(name); }

// Whether a file of the program's own is there: a regular file by that very name (the program
// never writes its backup through a link, nor into a FIFO or a folder).
bool ownKindOfFileThere(const QString& name) {
    struct stat st;
    return ::lstat(QFile::encodeName(name).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

// "Herstel" with nothing of this run's to undo: no backup at all, or only one that another
// copy (or an earlier run) left.
QString nothingToUndoMessage(const QString& backupName, bool backupThere) {
    if (!backupThere) return QStringLiteral("Niets Hersteld. %1 niet gevonden!").arg(shownName(backupName));
    return QStringLiteral(
               "Niets Hersteld. Dit venster van ZirnaCards heeft de lijst sinds het starten niet "
               "gewijzigd, dus er is niets om ongedaan te maken.\n%1 is door een ander venster "
               "van ZirnaCards of een eerdere keer geschreven; het blijft staan zoals het is.")
        .arg(shownName(backupName));
}

// "Herstel" whose undo needs a line that another copy deleted or changed meanwhile.
QString undoGoneMessage(const QString& listName, const QString& line) {
    return QStringLiteral(
               "Niets Hersteld. %1 is na de laatste wijziging hier door een ander programma "
               "veranderd: de regel\n\n%2\n\ndie hier het laatst gewijzigd is, staat er niet "
               "meer in. Herstellen zou die verandering ongedaan maken; de lijst is niet "
               "veranderd.")
        .arg(shownName(listName), line);
}

JournalResult failure(const QString& message) {
    JournalResult r;
    r.outcome = JournalResult::Outcome::Failed;
    r.error = message;
    return r;
}

// ---- the lock file ----
//
// Copies exclude each other by an advisory lock the kernel keeps on the lock file (an open
// file description lock over the whole file): it goes with its holder when that process ends
// or is killed, it holds between sandboxes of one machine, and network file systems pass it
// to their server. Nothing in the file decides who holds the lock; its contents (process,
// program, machine) are for the messages only. The file is removed by its holder alone, while
// it holds the lock, and a copy that gets the lock checks that the name still leads to the file
// it locked. Where the file system keeps no locks, the lock is the file itself, made with
// exclusive creation, and a lock whose holder cannot be asked is judged by its age as before.
// Every name is looked at before it is opened, and opened without waiting: a FIFO, a device
// or a link in the lock's place is reported, never read.

// What is known of a lock file that is there.
struct LockHolder {
    bool exists = false;
    bool regular = false;
    mode_t mode = 0;
    dev_t device = 0;
    ino_t inode = 0;
    uid_t owner = 0;
    qint64 mtimeMs = 0;
    bool infoRead = false;  // its contents could be read
    qint64 pid = 0;         // 0: none written (its maker was killed before writing it)
    QString program, host;
};

QString displayPath(const QByteArray& path) { return QDir::toNativeSeparators(QFile::decodeName(path)); }

QString ownProgramName() {
    QFile comm(QStringLiteral("/proc/self/comm"));
    // /proc files are no FIFOs; their size is 0, so read what comes.
    if (comm.open(QIODevice::ReadOnly)) return QString::fromLocal8Bit(comm.readLine(64)).trimmed();
    return QStringLiteral("ZirnaCards");
}

LockHolder inspectLock(const QByteArray& path) {
    LockHolder h;
    struct stat st;
    if (::lstat(path.constData(), &st) != 0) return h;
    h.exists = true;
    h.mode = st.st_mode;
    h.regular = S_ISREG(st.st_mode);
    h.device = st.st_dev;
    h.inode = st.st_ino;
    h.owner = st.st_uid;
    h.mtimeMs = qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000;
    if (!h.regular) return h;
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return h;  // another user's, unreadable
    char buf[1024];
    ssize_t n;
    do {
        n = ::read(fd, buf, sizeof buf);
    } while (n < 0 && errno == EINTR);
    struct stat now;
    const bool same = ::fstat(fd, &now) == 0 && S_ISREG(now.st_mode) && now.st_ino == st.st_ino;
    ::close(fd);
    if (n < 0 || !same) return h;
    h.infoRead = true;
    const QList<QByteArray> lines = QByteArray(buf, n).split('\n');
    bool number = false;
    const qint64 pid = lines.value(0).trimmed().toLongLong(&number);
    h.pid = number && pid > 0 ? pid : 0;
    h.program = QString::fromLocal8Bit(lines.value(1).trimmed());
    h.host = QString::fromLocal8Bit(lines.value(2).trimmed());
    return h;
}

qint64 ageMs(const LockHolder& h) { return QDateTime::currentMSecsSinceEpoch() - h.mtimeMs; }

bool onThisMachine(const LockHolder& h) {
    return h.infoRead && (h.host.isEmpty() || h.host == QSysInfo::machineHostName());
}

// Whether the process that made the lock still runs (only askable on this machine).
bool holderRuns(const LockHolder& h) {
    if (h.pid <= 0) return false;
    if (::kill(pid_t(h.pid), 0) != 0 && errno == ESRCH) return false;
    // A process id is used again after its process ended: only the same program counts.
    QFile comm(QStringLiteral("/proc/%1/comm").arg(h.pid));
    if (!h.program.isEmpty() && comm.open(QIODevice::ReadOnly)) {
        // Case aside: a lock of an older version names the program as "ZirnaCards".
        return QString::fromLocal8Bit(comm.readLine(64)).trimmed().compare(
                   h.program, Qt::CaseInsensitive) == 0;
    }
    return true;
}

// Only where the kernel cannot be asked (a file system without locks, a lock file this user
// may not open): a lock no change holds any more. Its holder on this machine is gone, its
// maker was killed before it wrote its id, or (a holder elsewhere, or one whose lock cannot be
// read) it is older than any change takes.
bool isStale(const LockHolder& h) {
    if (onThisMachine(h)) {
        // A holder that lives writes its id at once: a second is far more than enough.
        if (h.pid == 0) return ageMs(h) > 1000;
        return !holderRuns(h);
    }
    return ageMs(h) > kStaleLockMs;
}

// Whether a process of this machine holds a lock on the file (told by the kernel's list of
// locks, which needs no access to the file itself).
bool lockedOnThisMachine(dev_t device, ino_t inode) {
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
    const QByteArray want = QByteArray::number(major(device), 16).rightJustified(2, '0') + ':' +
                            QByteArray::number(minor(device), 16).rightJustified(2, '0') + ':' +
                            QByteArray::number(quint64(inode));
    for (const QByteArray& line : locks.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        for (const QByteArray& f : fields) {
            if (f == want) return true;
        }
    }
    return false;
}

QString userName(uid_t uid) {
    if (const passwd* pw = ::getpwuid(uid)) return QString::fromLocal8Bit(pw->pw_name);
    return QStringLiteral("nummer %1").arg(uid);
}

QString since(const LockHolder& h) {
    return QDateTime::fromMSecsSinceEpoch(h.mtimeMs).toString(QStringLiteral("d-M-yyyy HH:mm:ss"));
}

QString kindOfName(mode_t mode) {
    if (S_ISLNK(mode)) return QStringLiteral("een koppeling (symbolic link)");
    if (S_ISFIFO(mode)) return QStringLiteral("een FIFO (named pipe)");
    if (S_ISCHR(mode) || S_ISBLK(mode)) return QStringLiteral("een apparaat");
    if (S_ISDIR(mode)) return QStringLiteral("een map");
    if (S_ISSOCK(mode)) return QStringLiteral("een socket");
    return QStringLiteral("geen gewoon bestand");
}

QString notRegularLockMessage(const QByteArray& path, mode_t mode) {
    return QStringLiteral(
               "Het slotbestand \"%1\" is %2, geen gewoon bestand.\nZirnaCards kan de lijst zo "
               "niet veilig wijzigen en heeft niets opgeslagen. Verwijder of hernoem \"%1\"; "
               "ZirnaCards maakt het zelf opnieuw als het nodig is.")
        .arg(displayPath(path), kindOfName(mode));
}

// Who holds the lock, as far as can be told: for the messages.
QString holderText(const LockHolder& h) {
    if (h.owner == ::geteuid() && onThisMachine(h)) {
        return QStringLiteral("een ander venster van ZirnaCards");
    }
    QString who = QStringLiteral("ZirnaCards van gebruiker %1").arg(userName(h.owner));
    if (h.infoRead && !onThisMachine(h)) who += QStringLiteral(" op computer %1").arg(h.host);
    return who;
}

// held: the kernel says a live copy holds the lock (it ends when that copy's change ends, or
// that copy ends); otherwise the lock is judged by its age.
QString busyMessage(const QByteArray& path, const LockHolder& h, bool held) {
    QString text = QStringLiteral(
                       "De lijst ZirnaCards.txt wordt op dit moment gewijzigd door %1.\nEr is "
                       "niets opgeslagen; probeer het zo nog eens.\n\nHet slotbestand \"%2\" is "
                       "van gebruiker %3 en staat er sinds %4.")
                       .arg(holderText(h), displayPath(path), userName(h.owner), since(h));
    if (held) {
        text += QStringLiteral(
            " Het programma dat het vasthoudt draait nog; het slot gaat vanzelf open zodra dat "
            "programma klaar is of stopt.");
    } else {
        text += QStringLiteral(
                    " Draait er nergens meer een ZirnaCards dat deze lijst gebruikt, dan mag u het "
                    "verwijderen; na %1 minuten ruimt ZirnaCards het zelf op.")
                    .arg(kStaleLockMs / 60000);
    }
    return text;
}

QString stuckLockMessage(const QByteArray& path, const LockHolder& h, int err) {
    return QStringLiteral(
               "De lijst ZirnaCards.txt is op slot door het slotbestand \"%1\" van gebruiker %2, "
               "dat er sinds %3 staat. Geen ZirnaCards houdt het nog vast, maar het kan niet "
               "worden verwijderd (%4).\nEr is niets opgeslagen. Vraag %2 of de beheerder van de "
               "map om \"%1\" te verwijderen; daarna werkt alles weer.")
        .arg(displayPath(path), userName(h.owner), since(h), QString::fromLocal8Bit(std::strerror(err)));
}

// The mode of a new lock file: everyone who may write the list may take its lock.
mode_t lockModeFor(const struct stat* list) {
    return list ? ((list->st_mode & 0666) | 0600) : 0644;
}

// A held lock: released when it ends, its file removed while it is still held.
class HeldLock {
public:
    enum class Attempt {
        Held,         // this copy holds it
        Busy,         // another copy holds it (the kernel says so)
        Judge,        // no kernel lock here: the lock file's holder must be judged
        Retry,        // the name changed meanwhile: look again
        NotRegular,   // the name is no regular file: reported, nothing written
        SameFile,     // the lock file is the list or the backup: reported, nothing written
        CannotMake,   // no lock file can be made here (a read-only folder, a full disk)
    };

    // sameAs: the names of files the lock must not be (the list and the backup); list: the
    // list's stat, for the mode of a new lock file (none: no list).
    HeldLock(QByteArray path, QList<QString> sameAs, std::optional<struct stat> list)
        : path_(std::move(path)), sameAs_(std::move(sameAs)), list_(list) {}
    ~HeldLock() { release(); }
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;

    Attempt attempt(int* err) {
        struct stat st;
        if (::lstat(path_.constData(), &st) == 0 && !S_ISREG(st.st_mode)) return notRegular(st.st_mode);
        bool created = true;
        int fd = ::open(path_.constData(),
                        O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, lockModeFor(listStat()));
        // The list's permissions, whatever the umask: whoever may write the list may lock it.
        if (fd >= 0) ::fchmod(fd, lockModeFor(listStat()));
        if (fd < 0) {
            if (errno != EEXIST) {
                *err = errno;
                return Attempt::CannotMake;
            }
            created = false;
            fd = ::open(path_.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
            if (fd < 0) {
                const int e = errno;
                if (e == ENOENT) return Attempt::Retry;  // removed meanwhile
                if (::lstat(path_.constData(), &st) == 0 && !S_ISREG(st.st_mode)) {
                    return notRegular(st.st_mode);
                }
                // Another user's lock file that this user may not write: what holds it is
                // judged from outside.
                return Attempt::Judge;
            }
        }
        struct stat mine;
        if (::fstat(fd, &mine) != 0 || !S_ISREG(mine.st_mode)) {
            ::close(fd);
            return notRegular(mine.st_mode);
        }
        // Nothing is written into the list or the backup through a lock name that leads to it.
        // Looked at now, while the lock file is open: a file that is there cannot share its
        // number with another.
        for (const QString& name : sameAs_) {
            const FileStamp other = stampOf(name);
            if (other.exists && other.device == quint64(mine.st_dev) &&
                other.inode == quint64(mine.st_ino)) {
                ::close(fd);
                return Attempt::SameFile;
            }
        }
        struct flock whole {};
        whole.l_type = F_WRLCK;
        whole.l_whence = SEEK_SET;
        if (::fcntl(fd, F_OFD_SETLK, &whole) != 0) {
            const int e = errno;
            if (e == EAGAIN || e == EACCES) {
                ::close(fd);
                return Attempt::Busy;
            }
            // A file system that keeps no locks: the file made by exclusive creation is the lock.
            if (created) return take(fd, mine);
            ::close(fd);
            return Attempt::Judge;
        }
        // The holder before may have removed the name while this copy waited: a lock on a
        // file without that name excludes nobody.
        if (::lstat(path_.constData(), &st) != 0 || st.st_dev != mine.st_dev ||
            st.st_ino != mine.st_ino) {
            ::close(fd);
            return Attempt::Retry;
        }
        return take(fd, mine);
    }
    bool held() const { return fd_ >= 0; }
    // What the name is, after NotRegular.
    mode_t notRegularMode() const { return mode_; }

private:
    Attempt notRegular(mode_t mode) {
        mode_ = mode;
        return Attempt::NotRegular;
    }
    const struct stat* listStat() const { return list_ ? &*list_ : nullptr; }

    Attempt take(int fd, const struct stat& st) {
        fd_ = fd;
        device_ = st.st_dev;
        inode_ = st.st_ino;
        // A shared journal's lock is shared as well: its group is the list's where it can be.
        if (list_ && st.st_uid == ::geteuid() && st.st_gid != list_->st_gid) {
            if (::fchown(fd, uid_t(-1), list_->st_gid) == 0) ::fchmod(fd, lockModeFor(listStat()));
        }
        const QByteArray info = QByteArray::number(qint64(::getpid())) + '\n' +
                                ownProgramName().toLocal8Bit() + '\n' +
                                QSysInfo::machineHostName().toLocal8Bit() + '\n';
        if (::ftruncate(fd, 0) == 0) {
            ssize_t n;
            do {
                n = ::pwrite(fd, info.constData(), size_t(info.size()), 0);
            } while (n < 0 && errno == EINTR);
        }
        return Attempt::Held;
    }

    void release() {
        if (fd_ < 0) return;
        // Removed while still held: a copy that waits on this file finds its name gone once it
        // gets the lock, and tries again on the new one.
        struct stat st;
        if (::lstat(path_.constData(), &st) == 0 && st.st_dev == device_ && st.st_ino == inode_) {
            ::unlink(path_.constData());
        }
        ::close(fd_);
        fd_ = -1;
    }

    QByteArray path_;
    QList<QString> sameAs_;
    std::optional<struct stat> list_;
    int fd_ = -1;
    mode_t mode_ = 0;
    dev_t device_ = 0;
    ino_t inode_ = 0;
};

// The lock beside the list, which must be neither the list nor the backup.
HeldLock lockFor(const QString& listName, const QString& backupName, const QByteArray& path) {
    std::optional<struct stat> list;
    struct stat st;
    if (::stat(QFile::encodeName(listName).constData(), &st) == 0 && S_ISREG(st.st_mode)) list = st;
    return HeldLock(path, {listName, backupName}, list);
}

QString sameFileMessage(const QString& one, const QString& other) {
    const auto native = [](const QString& name) {
        return QDir::toNativeSeparators(QFileInfo(name).absoluteFilePath());
    };
    return QStringLiteral(
               "\"%1\" en \"%2\" zijn hetzelfde bestand (een koppeling of een tweede naam van "
               "hetzelfde bestand).\nZirnaCards houdt de lijst, de reservekopie en het slotbestand "
               "elk in een eigen bestand; zo zou het het ene met het andere overschrijven of "
               "wissen. Er is niets geschreven of verwijderd. Maak van elk weer een eigen bestand.")
        .arg(native(one), native(other));
}

// Removes a stale lock, if it is still the one looked at; false with *err when it cannot be.
bool removeStaleLock(const QByteArray& path, const LockHolder& h, int* err) {
    struct stat st;
    if (::lstat(path.constData(), &st) != 0) return true;  // gone already
    if (st.st_dev != h.device || st.st_ino != h.inode) return true;  // a new one: looked at anew
    if (::unlink(path.constData()) == 0 || errno == ENOENT) return true;
    *err = errno;
    return false;
}

}  // namespace

namespace {

constexpr qsizetype kFewLines = 8;

// The lengths of a few lines: most lines of a long list differ in length from every chosen one
// and are passed by without being hashed.
class LineLengths {
public:
    void add(qsizetype length) { lengths_.push_back(length); }
    bool mayHold(QStringView line) {
        if (!sorted_) {
            std::sort(lengths_.begin(), lengths_.end());
            lengths_.erase(std::unique(lengths_.begin(), lengths_.end()), lengths_.end());
            sorted_ = true;
        }
        return std::binary_search(lengths_.begin(), lengths_.end(), line.size());
    }

private:
    std::vector<qsizetype> lengths_;
    bool sorted_ = false;
};

// Equal texts; most lines of a journal differ in their last characters (the cards), so those
// are looked at before the whole text is.
bool sameText(QStringView a, QStringView b) {
    return a.size() == b.size() && (a.isEmpty() || (a.back() == b.back() && a == b));
}

}  // namespace

QList<ChosenLine> chooseLines(const ListLines& shown, const QList<qsizetype>& places) {
    QSet<QStringView> texts;
    LineLengths lengths;
    for (qsizetype p : places) {
        texts.insert(shown.at(p));
        lengths.add(shown.at(p).size());
    }
    // A few chosen texts are compared outright, from a plain array: cheaper than hashing every
    // candidate, and than walking the set's buckets for each.
    const std::vector<QStringView> few = texts.size() <= kFewLines
                                             ? std::vector<QStringView>(texts.cbegin(), texts.cend())
                                             : std::vector<QStringView>();
    // One pass: how many equal lines come before each chosen one, and in all.
    QHash<QStringView, qsizetype> seen;
    QList<ChosenLine> chosen;
    chosen.reserve(places.size());
    qsizetype next = 0;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const QStringView line = shown.at(i);
        if (!lengths.mayHold(line)) continue;
        if (few.empty() ? !texts.contains(line)
                        : std::none_of(few.begin(), few.end(),
                                       [line](QStringView t) { return sameText(t, line); })) {
            continue;
        }
        qsizetype& n = seen[line];
        if (next < places.size() && places[next] == i) {
            chosen.append({line.toString(), n, 0});
            ++next;
        }
        ++n;
    }
    for (ChosenLine& c : chosen) c.shownCount = seen.value(c.text);
    return chosen;
}

QList<qsizetype> placesOf(const ListLines& current, const QList<ChosenLine>& chosen) {
    QHash<QStringView, QList<qsizetype>> occurrences;  // chosen text -> its places now
    LineLengths lengths;
    for (const ChosenLine& c : chosen) {
        occurrences.insert(c.text, {});
        lengths.add(c.text.size());
    }
    // A few chosen lines are compared outright, from a plain array: cheaper than hashing every
    // candidate, and than walking the hash's buckets for each. (No key is added from here on, so
    // the places lists stay where they are.)
    std::vector<std::pair<QStringView, QList<qsizetype>*>> few;
    if (occurrences.size() <= kFewLines) {
        for (auto it = occurrences.begin(); it != occurrences.end(); ++it) few.emplace_back(it.key(), &*it);
    }
    for (qsizetype i = 0; i < current.size(); ++i) {
        const QStringView line = current.at(i);
        if (!lengths.mayHold(line)) continue;
        if (!few.empty()) {
            for (auto& [text, at] : few) {
                if (sameText(text, line)) {
                    at->append(i);
                    break;
                }
            }
            continue;
        }
        auto it = occurrences.find(line);
        if (it != occurrences.end()) it->append(i);
    }
    QHash<QStringView, QList<qsizetype>> wanted;  // chosen text -> chosen occurrences
    QHash<QStringView, qsizetype> shownCount;
    for (const ChosenLine& c : chosen) {
        wanted[c.text].append(c.occurrence);
        shownCount[c.text] = c.shownCount;
    }
    QList<qsizetype> places;
    for (auto it = wanted.begin(); it != wanted.end(); ++it) {
        const QList<qsizetype>& now = occurrences.value(it.key());
        QList<qsizetype> picks = it.value();
        std::sort(picks.begin(), picks.end());
        const qsizetype have = now.size();
        const qsizetype gone = std::max<qsizetype>(0, shownCount.value(it.key()) - have);
        const qsizetype take = std::clamp<qsizetype>(picks.size() - gone, 0, have);
        QList<bool> used(have, false);
        qsizetype taken = 0;
        for (qsizetype k : picks) {
            if (taken == take) break;
            if (k < have && !used[k]) {
                used[k] = true;
                ++taken;
            }
        }
        for (qsizetype k = have - 1; k >= 0 && taken < take; --k) {
            if (!used[k]) {
                used[k] = true;
                ++taken;
            }
        }
        for (qsizetype k = 0; k < have; ++k) {
            if (used[k]) places.append(now[k]);
        }
    }
    std::sort(places.begin(), places.end());
    return places;
}

JournalStore::JournalStore(QString listName, QString backupName)
    : listName_(std::move(listName)), backupName_(std::move(backupName)) {}

void JournalStore::setBeforeWriteHook(std::function<void()> hook) {
    BeforeWriteHook() = std::move(hook);
}

QString JournalStore::lockName() const {
    return resolvedFileName(listName_) + QStringLiteral(".lock");
}

bool JournalStore::ownBackupThere() const {
    return backup_.exists && stampOf(backupName_, false) == backup_;
}

void JournalStore::keepUndo(const ListText& left, const ListText& backup) {
    lastLeft_ = left;
    undoTo_ = backup;
    hasUndo_ = true;
}

void JournalStore::Start() {
    backup_ = list_ = backedUpList_ = {};
    hasUndo_ = false;
    lastLeft_ = undoTo_ = {};
    // Most starts find nothing to remove, and then take no lock: making and removing the lock
    // file would be the costliest part of the start's own file work.
    if (!leftoversMayBeThere()) return;
    // Without waiting, and only while no other copy is changing the list: its temporary file
    // is no leftover. A lock file a killed copy left is free, and is taken and removed here.
    HeldLock lock = lockFor(listName_, backupName_, QFile::encodeName(lockName()));
    for (int tries = 0; tries < 10; ++tries) {
        int err = 0;
        const HeldLock::Attempt a = lock.attempt(&err);
        QString error;
        if (a == HeldLock::Attempt::Held && rolesApart(&error)) removeLeftovers();
        if (a != HeldLock::Attempt::Retry) break;
    }
}

void JournalStore::end() {
    // No backup of this run is there (it wrote none, or another copy's replaced it): nothing
    // to remove, and no lock to take. Whether it is still there is asked again under the lock.
    if (!ownBackupThere()) {
        backup_ = {};
        return;
    }
    // A moment is enough: if another copy holds the lock that long, the backup stays.
    Locked_(
        [&] {
            if (ownBackupThere()) ::unlink(QFile::encodeName(backupName_).constData());
            backup_ = {};
            return JournalResult();
        },
        1000);
}

bool JournalStore::leftoversMayBeThere() const {
    // By name alone, without the lock: what is found is looked at again under it.
    struct stat st;
    if (::lstat(QFile::encodeName(lockName()).constData(), &st) == 0) return true;
    bool found = false;
    forEachTempFile([&](const QByteArray&) {
        found = true;
        return false;
    });
    return found;
}

void JournalStore::removeLeftovers() {
    // A write killed before its rename leaves its temporary file beside the file. Under the
    // lock nobody is writing, so every one of this program's temporary files of the list's or
    // the backup's name is a leftover. Only files with the name and check of this program's
    // own, regular and of this user, are removed: never a file the user named alike, nor a
    // second name of the list or the backup.
    const FileStamp list = stampOf(listName_), backup = stampOf(backupName_);
    const auto isOneOf = [&](const struct stat& st) {
        for (const FileStamp& s : {list, backup}) {
            if (s.exists && s.device == quint64(st.st_dev) && s.inode == quint64(st.st_ino)) return true;
        }
        return false;
    };
    forEachTempFile([&](const QByteArray& path) {
        struct stat st;
        if (::lstat(path.constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
            !isOneOf(st)) {
            ::unlink(path.constData());
        }
        return true;
    });
}

void JournalStore::forEachTempFile(const std::function<bool(const QByteArray&)>& visit) const {
    // One read of each folder, by name bytes alone: this runs at every start, and a folder may
    // hold thousands of files.
    struct Owner {
        QByteArray folder;
        QString fileName;
        QByteArray prefix;  // the file's name and ".zc-", as the folder stores it
    };
    std::vector<Owner> owners;
    for (const QString& name : {resolvedFileName(listName_), QFileInfo(backupName_).absoluteFilePath()}) {
        const QFileInfo file(name);
        owners.push_back({QFile::encodeName(file.absolutePath()), file.fileName(),
                          QFile::encodeName(file.fileName() + QStringLiteral(".zc-"))});
    }
    for (std::size_t i = 0; i < owners.size(); ++i) {
        const QByteArray& folder = owners[i].folder;
        bool seen = false;
        for (std::size_t j = 0; j < i; ++j) seen = seen || owners[j].folder == folder;
        if (seen) continue;
        DIR* dir = ::opendir(folder.constData());
        if (dir == nullptr) continue;
        bool more = true;
        while (more) {
            const dirent* e = ::readdir(dir);
            if (e == nullptr) break;
            const QByteArray entry =
                QByteArray::fromRawData(e->d_name, qsizetype(std::strlen(e->d_name)));
            if (!entry.endsWith(".tmp")) continue;
            for (const Owner& o : owners) {
                if (o.folder != folder || !entry.startsWith(o.prefix)) continue;
                if (!isTempFileName(QFile::decodeName(entry), o.fileName)) continue;
                more = visit(folder + '/' + entry);
                break;
            }
        }
        ::closedir(dir);
        if (!more) return;
    }
}

JournalResult JournalStore::Locked_(const std::function<JournalResult()>& change) {
    return Locked_(change, lockTimeoutMs_);
}

JournalResult JournalStore::Locked_(const std::function<JournalResult()>& change, int timeoutMs) {
    const QByteArray path = QFile::encodeName(lockName());
    HeldLock lock = lockFor(listName_, backupName_, QFile::encodeName(lockName()));
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        int err = 0;
        const HeldLock::Attempt a = lock.attempt(&err);
        // No lock file can be made here at all (a read-only folder, a full disk): then no copy
        // can write here either, and the change's own writes report the precise reason.
        if (a == HeldLock::Attempt::Held || a == HeldLock::Attempt::CannotMake) break;
        if (a == HeldLock::Attempt::Retry) continue;
        if (a == HeldLock::Attempt::NotRegular) {
            return failure(notRegularLockMessage(path, lock.notRegularMode()));
        }
        if (a == HeldLock::Attempt::SameFile) {
            const bool list = stampOf(lockName()) == stampOf(listName_);
            return failure(sameFileMessage(QFile::decodeName(path), list ? listName_ : backupName_));
        }
        const LockHolder holder = inspectLock(path);
        if (!holder.exists) continue;  // gone meanwhile
        bool held = a == HeldLock::Attempt::Busy;
        if (a == HeldLock::Attempt::Judge) {
            // The kernel cannot be asked through this file: a lock of this machine is still
            // seen in its list of locks; any other is judged by its holder and its age.
            held = lockedOnThisMachine(holder.device, holder.inode);
            if (!held && isStale(holder)) {
                if (removeStaleLock(path, holder, &err)) continue;
                return failure(stuckLockMessage(path, holder, err));
            }
        }
        if (waited.elapsed() >= timeoutMs) return failure(busyMessage(path, holder, held));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Under the lock, where no other copy replaces or removes any of them.
    QString error;
    if (!rolesApart(&error)) return failure(error);
    if (lock.held()) removeLeftovers();
    return change();
}

bool JournalStore::rolesApart(QString* error) const {
    // After following links: a list that leads to its backup would be written over by the
    // backup, and deleted with it at the end.
    const struct {
        QString name;
        FileStamp stamp;
    } roles[] = {
        {listName_, stampOf(listName_)},
        {backupName_, stampOf(backupName_)},
        {lockName(), stampOf(lockName())},
    };
    for (size_t i = 0; i < std::size(roles); ++i) {
        for (size_t j = i + 1; j < std::size(roles); ++j) {
            if (roles[i].stamp.exists && roles[j].stamp.exists &&
                roles[i].stamp.device == roles[j].stamp.device &&
                roles[i].stamp.inode == roles[j].stamp.inode) {
                *error = sameFileMessage(roles[i].name, roles[j].name);
                return false;
            }
        }
    }
    return true;
}

bool JournalStore::readCurrent(ListRead* read, JournalResult* result) {
    QString error;
    if (!checkWritable(listName_, true, &error) || !checkWritable(backupName_, false, &error)) {
        *result = failure(error);
        return false;
    }
    *read = readListFile(listName_);
    if (!read->ok) {
        *result = failure(read->error);
        return false;
    }
    if (!read->text.clean) {
        *result = failure(uncleanListMessage(listName_, read->text.fault));
        return false;
    }
    return true;
}

bool JournalStore::writeList(const QByteArray& bytes, JournalResult* result,
                             const QByteArray* backupFirst) {
    // Every change starts anew what a restore takes back.
    lastRemoved_.clear();
    removedCopy_.reset();
    QString error;
    bool inPlace = false;
    if (!writeWholeFile(listName_, bytes, &error, true, &inPlace)) {
        if (!inPlace) {
            *result = failure(error);
            return false;
        }
        // A journal shared with other users: a new file would shut them out, so it is written
        // in its own place, and only once a backup of it is safe on the disk.
        if (backupFirst && !writeBackup(*backupFirst, result)) return false;
        if (!writeInPlace(listName_, bytes, &error)) {
            *result = failure(error);
            return false;
        }
    }
    list_ = stampOf(listName_);
    result->stamp = list_;
    return true;
}

bool JournalStore::writeBackup(const QByteArray& bytes, JournalResult* result) {
    // Until it is written again the backup is no undo of the list.
    backup_ = {};
    QString error;
    // The backup is the program's own file: a link in its place is replaced, never written
    // through.
    if (!writeWholeFile(backupName_, bytes, &error, false)) {
        *result = failure(error);
        return false;
    }
    backup_ = stampOf(backupName_, false);
    return true;
}

JournalResult JournalStore::append(const QString& line) {
    return Locked_([&] {
        ListRead r;
        JournalResult result;
        if (!readCurrent(&r, &result)) return result;
        ChangedList changed = appendLine(std::move(r.text), line);
        QString error;
        if (!fitsReadLimit(listName_, changed.bytes.size(), &error)) return failure(error);
        beforeWrite();
        backup_ = {};
        if (!writeList(changed.bytes, &result, &changed.bytes)) return result;
        noteRestored(line);
        result.list = std::move(changed.list);
        // Whether or not its backup is written, a save leaves nothing to undo.
        keepUndo(result.list, result.list);
        JournalResult backup;
        if (!ownBackupThere() && !writeBackup(changed.bytes, &backup)) {
            // The line is in the list: the save is done, only its backup is missing. The
            // write's own "not changed" would read as if the line were not saved.
            QString reason = backup.error;
            const QString unchanged = QStringLiteral("\nHet bestand is niet gewijzigd.");
            if (reason.endsWith(unchanged)) reason.chop(unchanged.size());
            result.warning = backupFailedMessage(reason);
        }
        return result;
    });
}

JournalResult JournalStore::remove(const QList<ChosenLine>& chosen) {
    return Locked_([&] {
        ListRead r;
        JournalResult result;
        if (!readCurrent(&r, &result)) return result;
        const QList<qsizetype> places = placesOf(r.text.lines, chosen);
        if (places.isEmpty()) {
            // Gone already (another copy deleted them): nothing to write.
            result.stamp = r.stamp;
            result.list = std::move(r.text);
            return result;
        }
        beforeWrite();
        const ChangedList backup = reencoded(r.text);
        if (!writeBackup(backup.bytes, &result)) return result;
        QStringList removed;
        for (qsizetype p : places) removed << r.text.lines.line(p);
        ChangedList after = removeLines(std::move(r.text), places);
        if (!writeList(after.bytes, &result)) return result;
        for (const QString& line : removed) noteRemoved(line);
        result.list = std::move(after.list);
        keepUndo(result.list, backup.list);
        return result;
    });
}

JournalResult JournalStore::backUp() {
    return Locked_([&] {
        ListRead r;
        JournalResult result;
        if (!readCurrent(&r, &result)) return result;
        beforeWrite();
        // A backup there that this run did not write may be another copy's only way back from
        // its last change; the edit writes the backup when it changes the list.
        const bool others = !ownBackupThere() && stampOf(backupName_, false).exists;
        if (!others) {
            const ChangedList backup = reencoded(r.text);
            if (!writeBackup(backup.bytes, &result)) return result;
            // As on disk: the backup is the list, and an undo has nothing left to do.
            keepUndo(backup.list, backup.list);
        }
        backedUpList_ = list_ = result.stamp = r.stamp;
        result.list = std::move(r.text);
        return result;
    });
}

JournalResult JournalStore::replace(const ChosenLine& chosen, const QString& newLine) {
    return Locked_([&] {
        ListRead r;
        JournalResult result;
        if (!readCurrent(&r, &result)) return result;
        // Found in this very read, by text and occurrence: never by a number from another.
        const QList<qsizetype> places = placesOf(r.text.lines, {chosen});
        const qsizetype place = places.isEmpty() ? -1 : places.first();
        if (place < 0) {
            result.outcome = JournalResult::Outcome::LineChanged;
            result.stamp = r.stamp;
            result.list = std::move(r.text);
            return result;
        }
        // Changed since the backup was written (or the backup since): the backup must hold
        // what this edit replaces. Otherwise backUp wrote this very list, and the undo already
        // goes back to it.
        const bool backUpNow = r.stamp != backedUpList_ || !ownBackupThere();
        ListText backup = undoTo_;
        QByteArray before;
        if (backUpNow) {
            ChangedList written = reencoded(r.text);
            before = std::move(written.bytes);
            backup = std::move(written.list);
        }
        const QString old = r.text.lines.line(place);
        ChangedList after = replaceLine(std::move(r.text), place, newLine);
        QString error;
        if (!fitsReadLimit(listName_, after.bytes.size(), &error)) return failure(error);
        beforeWrite();
        if (backUpNow && !writeBackup(before, &result)) return result;
        if (!writeList(after.bytes, &result)) return result;
        noteRemoved(old);
        noteRestored(newLine);
        result.place = place;
        result.list = std::move(after.list);
        keepUndo(result.list, backup);
        return result;
    });
}

JournalResult JournalStore::empty() {
    return Locked_([&] {
        ListRead r;
        JournalResult result;
        if (!readCurrent(&r, &result)) return result;
        beforeWrite();
        // Every line of every kind goes to the backup. Without a list file there is nothing
        // to keep, and the backup of an earlier change stays.
        ChangedList backup;
        if (r.exists) {
            backup = reencoded(r.text);
            if (!writeBackup(backup.bytes, &result)) return result;
        }
        ListText empty;
        empty.encoding = r.text.encoding;  // an empty file keeps its mark
        ChangedList emptied = reencoded(empty);
        if (!writeList(emptied.bytes, &result)) return result;
        for (qsizetype i = 0; i < r.text.lines.size(); ++i) noteRemoved(r.text.lines.line(i));
        result.list = std::move(emptied.list);
        if (r.exists) {
            keepUndo(result.list, backup.list);
        } else {
            lastLeft_ = result.list;  // the undo of the earlier change brings its lines back
        }
        return result;
    });
}

JournalResult JournalStore::restore() {
    return Locked_([&] {
        JournalResult result;
        if (!hasUndo_) {
            result.outcome = JournalResult::Outcome::NoBackup;
            result.error = nothingToUndoMessage(backupName_, ownKindOfFileThere(backupName_));
            return result;
        }
        ListRead r;
        if (!readCurrent(&r, &result)) return result;
        QByteArray bytes;
        ListText restored;
        if (r.exists && r.text.raw == lastLeft_.raw) {
            // Nobody changed the list since this run: it becomes the backup, byte for byte.
            bytes = undoTo_.raw;
            restored = undoTo_;
        } else {
            const AppliedChange undo = applyChange(lastLeft_.lines, undoTo_.lines, r.text.lines);
            if (!undo.applied) {
                result.outcome = JournalResult::Outcome::ListChanged;
                result.error = undoGoneMessage(listName_, lastLeft_.lines.line(undo.missing.first()));
                return result;
            }
            if (undo.added.isEmpty() && undo.removed.isEmpty()) {
                // Nothing of this run's to undo: the list stays as others left it.
                result.stamp = r.stamp;
                result.list = std::move(r.text);
                keepUndo(result.list, result.list);
                return result;
            }
            ChangedList merged = writeMerged(r.text, undoTo_, undo.plan);
            bytes = std::move(merged.bytes);
            restored = std::move(merged.list);
        }
        QString error;
        if (!fitsReadLimit(listName_, bytes.size(), &error)) return failure(error);
        beforeWrite();
        const RemovedLines takenBack = lastRemoved_;
        std::optional<RemovedCopy> copy = removedCopy_;
        if (!writeList(bytes, &result)) return result;
        for (auto it = takenBack.begin(); it != takenBack.end(); ++it) {
            for (qsizetype n = 0; n < it.value(); ++n) noteRestored(it.key());
        }
        // The undo of a join: the conflict copy it removed comes back too (unless a file of
        // that name is there again).
        if (copy && !QFileInfo::exists(copy->name) && !QFileInfo(copy->name).isSymLink()) {
            QString copyError;
            if (writeWholeFile(copy->name, copy->bytes, &copyError, false)) {
                result.copyRemoved = true;
            } else {
                result.warning = copyError;
            }
        }
        result.list = std::move(restored);
        // Undone: a second "Herstel" gives the same list.
        keepUndo(result.list, result.list);
        return result;
    });
}

void JournalStore::noteRemoved(const QString& line) {
    ++removedHere_[line];
    ++lastRemoved_[line];
}

void JournalStore::noteRestored(const QString& line) {
    auto it = removedHere_.find(line);
    if (it == removedHere_.end()) return;
    if (--it.value() <= 0) removedHere_.erase(it);
}

JournalResult JournalStore::offerMerge(const QString& otherName, bool conflictCopy,
                                       MergeOffer* offer) {
    return Locked_([&] {
        ListRead r;
        JournalResult result;
        if (!readCurrent(&r, &result)) return result;
        const ListRead other = readListFile(otherName, true);
        if (!other.ok) return failure(other.error);
        if (!other.exists) {
            return failure(QStringLiteral("\"%1\" is er niet meer; er is niets samengevoegd.")
                               .arg(QDir::toNativeSeparators(otherName)));
        }
        if (!looksLikeJournal(other.text)) return failure(notAJournalMessage(otherName));
        *offer = makeOffer(r.text.lines, other.text.lines, removedHere_);
        offer->otherName = otherName;
        offer->conflictCopy = conflictCopy;
        offer->otherTime = modifiedTime(otherName);
        offer->listStamp = r.stamp;
        offer->otherStamp = other.stamp;
        result.stamp = r.stamp;
        result.list = std::move(r.text);
        return result;
    });
}

JournalResult JournalStore::merge(const MergeOffer& offer, const QList<bool>& keep) {
    return Locked_([&] {
        ListRead r;
        JournalResult result;
        if (!readCurrent(&r, &result)) return result;
        QByteArray otherBytes;
        ListRead other = readListBytes(offer.otherName, &otherBytes, true);
        if (!other.ok) return failure(other.error);
        if (r.stamp != offer.listStamp || other.stamp != offer.otherStamp) {
            result.outcome = JournalResult::Outcome::ListChanged;
            result.stamp = r.stamp;
            return result;
        }
        other.text = decodeListBytes(otherBytes);
        // The plan as offered, less the lines the user left out.
        QList<bool> dropped(offer.plan.size(), false);
        for (qsizetype i = 0; i < offer.lines.size() && i < keep.size(); ++i) {
            if (!keep[i]) dropped[offer.planAt[i]] = true;
        }
        MergePlan plan;
        plan.reserve(offer.plan.size());
        for (qsizetype i = 0; i < offer.plan.size(); ++i) {
            if (!dropped[i]) plan << offer.plan[i];
        }
        ChangedList joined = writeMerged(r.text, other.text, plan);
        QString error;
        if (!fitsReadLimit(listName_, joined.bytes.size(), &error)) return failure(error);
        beforeWrite();
        const ChangedList backup = reencoded(r.text);
        if (!writeBackup(backup.bytes, &result)) return result;
        if (!writeList(joined.bytes, &result)) return result;
        keepUndo(joined.list, backup.list);
        for (qsizetype i = 0; i < offer.lines.size() && i < keep.size(); ++i) {
            const OfferedLine& line = offer.lines[i];
            if (!keep[i] && line.side == OfferedLine::Side::Journal) noteRemoved(line.text);
            if (!keep[i] && line.side == OfferedLine::Side::Copy && !line.deletedHere) {
                noteRemoved(line.text);
            }
            if (keep[i] && line.deletedHere) noteRestored(line.text);
        }
        result.list = std::move(joined.list);
        if (!offer.conflictCopy) return result;
        // The copy goes only once the joined list is certainly on the disk as written.
        QByteArray back;
        const ListRead check = readListBytes(listName_, &back, true);
        if (!check.ok || back != joined.bytes) {
            result.warning = QStringLiteral(
                                 "De lijst is samengevoegd, maar ZirnaCards.txt las niet terug "
                                 "zoals geschreven; de kopie \"%1\" blijft daarom staan.")
                                 .arg(QDir::toNativeSeparators(offer.otherName));
            return result;
        }
        // Changed since the offer, or a link (whose file is not the copy's to remove): stays.
        if (QFileInfo(offer.otherName).isSymLink() || stampOf(offer.otherName) != offer.otherStamp) {
            return result;
        }
        if (::unlink(QFile::encodeName(offer.otherName).constData()) == 0) {
            removedCopy_ = RemovedCopy{offer.otherName, otherBytes};
            result.copyRemoved = true;
            const QByteArray folder = QFile::encodeName(QFileInfo(offer.otherName).absolutePath());
            const int dir = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (dir >= 0) {
                ::fsync(dir);
                ::close(dir);
            }
        }
        return result;
    });
}
