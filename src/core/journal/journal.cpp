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
#include <cerrno>
#include <cstring>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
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
// Made with exclusive creation, so that it works on network folders too; it holds the
// holder's process id, its program name and its machine, one a line (as Qt's lock files do).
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
    if (fd < 0) return h;  // another user's, unreadable: judged by its age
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

// A lock no change holds any more: its holder on this machine is gone, its maker was killed
// before it wrote its id, or (a holder elsewhere, or one whose lock cannot be read) it is
// older than any change takes.
bool isStale(const LockHolder& h) {
    if (onThisMachine(h)) {
        // A holder that lives writes its id at once: a second is far more than enough.
        if (h.pid == 0) return ageMs(h) > 1000;
        return !holderRuns(h);
    }
    return ageMs(h) > kStaleLockMs;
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

QString busyMessage(const QByteArray& path, const LockHolder& h) {
    return QStringLiteral(
               "De lijst ZirnaCards.txt wordt op dit moment gewijzigd door %1.\nEr is niets "
               "opgeslagen; probeer het zo nog eens.\n\nHet slotbestand \"%2\" is van "
               "gebruiker %3 en staat er sinds %4. Draait er nergens meer een ZirnaCards dat "
               "deze lijst gebruikt, dan mag u het verwijderen; na %5 minuten ruimt ZirnaCards "
               "het zelf op.")
        .arg(holderText(h), displayPath(path), userName(h.owner), since(h))
        .arg(kStaleLockMs / 60000);
}

QString stuckLockMessage(const QByteArray& path, const LockHolder& h, int err) {
    return QStringLiteral(
               "De lijst ZirnaCards.txt is op slot door het slotbestand \"%1\" van gebruiker %2, "
               "dat er sinds %3 staat. Geen ZirnaCards houdt het nog vast, maar het kan niet "
               "worden verwijderd (%4).\nEr is niets opgeslagen. Vraag %2 of de beheerder van de "
               "map om \"%1\" te verwijderen; daarna werkt alles weer.")
        .arg(displayPath(path), userName(h.owner), since(h), QString::fromLocal8Bit(std::strerror(err)));
}

// A held lock: removed when it ends, if it is still the one made.
class HeldLock {
public:
    explicit HeldLock(QByteArray path) : path_(std::move(path)) {}
    ~HeldLock() {
        if (!held_) return;
        struct stat st;
        if (::lstat(path_.constData(), &st) == 0 && st.st_dev == device_ && st.st_ino == inode_) {
            ::unlink(path_.constData());
        }
    }
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;

    // One attempt: true when made; false with *err (EEXIST: someone holds it).
    bool tryMake(int* err) {
        const int fd =
            ::open(path_.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0) {
            *err = errno;
            return false;
        }
        const QByteArray info = QByteArray::number(qint64(::getpid())) + '\n' +
                                ownProgramName().toLocal8Bit() + '\n' +
                                QSysInfo::machineHostName().toLocal8Bit() + '\n';
        ssize_t n;
        do {
            n = ::write(fd, info.constData(), size_t(info.size()));
        } while (n < 0 && errno == EINTR);
        struct stat st;
        if (::fstat(fd, &st) == 0) {
            device_ = st.st_dev;
            inode_ = st.st_ino;
        }
        ::close(fd);
        held_ = true;
        return true;
    }
    bool held() const { return held_; }

private:
    QByteArray path_;
    bool held_ = false;
    dev_t device_ = 0;
    ino_t inode_ = 0;
};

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

QList<ChosenLine> chooseLines(const ListLines& shown, const QList<qsizetype>& places) {
    QSet<QStringView> texts;
    for (qsizetype p : places) texts.insert(shown.at(p));
    // One pass: how many equal lines come before each chosen one, and in all.
    QHash<QStringView, qsizetype> seen;
    QList<ChosenLine> chosen;
    chosen.reserve(places.size());
    qsizetype next = 0;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const QStringView line = shown.at(i);
        if (!texts.contains(line)) continue;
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
    for (const ChosenLine& c : chosen) occurrences.insert(c.text, {});
    for (qsizetype i = 0; i < current.size(); ++i) {
        auto it = occurrences.find(current.at(i));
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
    // Only while no other copy is changing the list: its temporary file is no leftover.
    HeldLock lock(QFile::encodeName(lockName()));
    int err = 0;
    if (lock.tryMake(&err)) removeLeftovers();
}

void JournalStore::end() {
    // A moment is enough: if another copy holds the lock that long, the backup stays.
    Locked_(
        [&] {
            if (ownBackupThere()) ::unlink(QFile::encodeName(backupName_).constData());
            backup_ = {};
            return JournalResult();
        },
        1000);
}

void JournalStore::removeLeftovers() {
    // A write killed before its rename leaves its temporary file beside the file. Under the
    // lock nobody is writing, so every one of this program's temporary files of the list's or
    // the backup's name is a leftover. Only files with the name and check of this program's
    // own, regular and of this user, are removed: never a file the user named alike.
    for (const QString& name : {resolvedFileName(listName_), QFileInfo(backupName_).absoluteFilePath()}) {
        const QFileInfo file(name);
        const QDir folder = file.absoluteDir();
        const QStringList names =
            folder.entryList({file.fileName() + QStringLiteral(".zc-*.tmp")},
                             QDir::Files | QDir::Hidden | QDir::System);
        for (const QString& entry : names) {
            if (!isTempFileName(entry, file.fileName())) continue;
            const QByteArray path = QFile::encodeName(folder.filePath(entry));
            struct stat st;
            if (::lstat(path.constData(), &st) == 0 && S_ISREG(st.st_mode) &&
                st.st_uid == ::geteuid()) {
                ::unlink(path.constData());
            }
        }
    }
}

JournalResult JournalStore::Locked_(const std::function<JournalResult()>& change) {
    return Locked_(change, lockTimeoutMs_);
}

JournalResult JournalStore::Locked_(const std::function<JournalResult()>& change, int timeoutMs) {
    const QByteArray path = QFile::encodeName(lockName());
    HeldLock lock(path);
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        int err = 0;
        if (lock.tryMake(&err)) break;
        // No lock file can be made here at all (a read-only folder, a full disk): then no copy
        // can write here either, and the change's own writes report the precise reason.
        if (err != EEXIST) break;
        const LockHolder holder = inspectLock(path);
        if (!holder.exists) continue;  // gone meanwhile
        if (!holder.regular) return failure(notRegularLockMessage(path, holder.mode));
        if (isStale(holder)) {
            if (removeStaleLock(path, holder, &err)) continue;
            return failure(stuckLockMessage(path, holder, err));
        }
        if (waited.elapsed() >= timeoutMs) return failure(busyMessage(path, holder));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (lock.held()) removeLeftovers();
    return change();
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

bool JournalStore::writeList(const QByteArray& bytes, JournalResult* result) {
    // Every change starts anew what a restore takes back.
    lastRemoved_.clear();
    removedCopy_.reset();
    QString error;
    if (!writeWholeFile(listName_, bytes, &error, true)) {
        *result = failure(error);
        return false;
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
        beforeWrite();
        backup_ = {};
        if (!writeList(changed.bytes, &result)) return result;
        noteRestored(line);
        result.list = std::move(changed.list);
        // Whether or not its backup is written, a save leaves nothing to undo.
        keepUndo(result.list, result.list);
        JournalResult backup;
        if (!writeBackup(changed.bytes, &backup)) {
            // The line is in the list: the save is done, only its backup is missing.
            result.warning = QStringLiteral(
                                 "De legging is bewaard in ZirnaCards.txt, maar de reservekopie "
                                 "kon niet worden geschreven:\n") +
                             backup.error;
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
        beforeWrite();
        // Changed since the backup was written (or the backup since): the backup must hold
        // what this edit replaces. Otherwise backUp wrote this very list, and the undo already
        // goes back to it.
        ListText backup = undoTo_;
        if (r.stamp != backedUpList_ || !ownBackupThere()) {
            ChangedList written = reencoded(r.text);
            if (!writeBackup(written.bytes, &result)) return result;
            backup = std::move(written.list);
        }
        const QString old = r.text.lines.line(place);
        ChangedList after = replaceLine(std::move(r.text), place, newLine);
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
            QString error;
            if (writeWholeFile(copy->name, copy->bytes, &error, false)) {
                result.copyRemoved = true;
            } else {
                result.warning = error;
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
