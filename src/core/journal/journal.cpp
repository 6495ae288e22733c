#include "core/journal/journal.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <utility>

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

void BeforeWrite() {
    // A copy: the hook may replace itself while it runs.
    if (const std::function<void()> hook = BeforeWriteHook()) hook();
}

QString BusyMessage() {
    return QStringLiteral(
        "De lijst ZirnaCards.txt wordt op dit moment gewijzigd door een ander venster van "
        "ZirnaCards.\nEr is niets opgeslagen; probeer het zo nog eens.");
}

QString ListChangedMessage() {
    return QStringLiteral(
        "Niets Hersteld. ZirnaCards.txt is na de laatste wijziging hier nog door een ander "
        "programma veranderd; herstellen zou die verandering ongedaan maken.");
}

bool IsRegularFile(const QString& name) {
    struct stat st;
    return ::stat(QFile::encodeName(name).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

JournalResult Failure(const QString& message) {
    JournalResult r;
    r.outcome = JournalResult::Outcome::Failed;
    r.error = message;
    return r;
}

}  // namespace

QList<ChosenLine> ChooseLines(const ListLines& shown, const QList<qsizetype>& places) {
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

QList<qsizetype> PlacesOf(const ListLines& current, const QList<ChosenLine>& chosen) {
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

JournalStore::JournalStore(QString listName, QString backupName, QString lockName)
    : listName_(std::move(listName)),
      backupName_(std::move(backupName)),
      lockName_(std::move(lockName)) {}

void JournalStore::SetBeforeWriteHook(std::function<void()> hook) {
    BeforeWriteHook() = std::move(hook);
}

void JournalStore::Start() {
    backup_ = list_ = backedUpList_ = {};
    QLockFile lock(lockName_);
    lock.setStaleLockTime(kStaleLockMs);
    // Only while no other copy is changing the list: its temporary file is no leftover.
    if (lock.tryLock(0)) RemoveLeftovers();
}

void JournalStore::RemoveLeftovers() {
    // A write killed before its rename leaves "NAME.XXXXXX.tmp" beside the file. Under the lock
    // nobody is writing, so every such file of the list's or the backup's name is a leftover.
    // A plain "NAME.XXXXXX" could be a copy the user keeps ("ZirnaCards.txt.backup") and stays.
    const QFileInfo list(listName_), backup(backupName_);
    const QDir folder = list.absoluteDir();
    const QRegularExpression leftover(
        QStringLiteral("^(%1|%2)\\.[A-Za-z0-9]{6}\\.tmp$")
            .arg(QRegularExpression::escape(list.fileName()),
                 QRegularExpression::escape(backup.fileName())));
    const QStringList names = folder.entryList({list.fileName() + QStringLiteral(".??????.tmp"),
                                                backup.fileName() + QStringLiteral(".??????.tmp")},
                                               QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        if (!leftover.match(name).hasMatch()) continue;
        const QByteArray path = QFile::encodeName(folder.filePath(name));
        struct stat st;
        if (::lstat(path.constData(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(path.constData());
    }
}

// A lock file without its holder's process id: its maker was killed between making it and
// writing it. Qt would take it for stale only after the whole stale time; a holder that lives
// writes its id at once, so a second is far more than enough.
static bool LockFileIsBroken(const QString& name) {
    struct stat st;
    if (::lstat(QFile::encodeName(name).constData(), &st) != 0 || !S_ISREG(st.st_mode)) {
        return false;
    }
    if (QFileInfo(name).lastModified().msecsTo(QDateTime::currentDateTime()) < 1000) return false;
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly)) return false;
    bool number = false;
    f.readLine(64).trimmed().toLongLong(&number);
    return !number;
}

JournalResult JournalStore::Locked_(const std::function<JournalResult()>& change) {
    QLockFile lock(lockName_);
    lock.setStaleLockTime(kStaleLockMs);
    QElapsedTimer waited;
    waited.start();
    bool held = false;
    for (;;) {
        const qint64 left = lockTimeoutMs_ - waited.elapsed();
        held = lock.tryLock(int(std::clamp<qint64>(left, 0, 200)));
        if (held || lock.error() != QLockFile::LockFailedError) break;
        if (LockFileIsBroken(lockName_)) {
            lock.removeStaleLockFile();
            continue;
        }
        if (left <= 0) return Failure(BusyMessage());
    }
    if (held) RemoveLeftovers();
    // Otherwise no lock file can be made here at all (a read-only folder, a full disk): then
    // no copy can write here either, and the change's own writes report the precise reason.
    return change();
}

bool JournalStore::ReadCurrent(ListRead* read, JournalResult* result) {
    QString error;
    if (!CheckWritable(listName_, true, &error) || !CheckWritable(backupName_, false, &error)) {
        *result = Failure(error);
        return false;
    }
    *read = ReadListFile(listName_);
    if (!read->ok) {
        *result = Failure(read->error);
        return false;
    }
    if (!read->text.clean) {
        *result = Failure(UncleanListMessage(listName_, read->text.fault));
        return false;
    }
    return true;
}

bool JournalStore::WriteList(const QByteArray& bytes, JournalResult* result) {
    QString error;
    if (!WriteWholeFile(listName_, bytes, &error, true)) {
        *result = Failure(error);
        return false;
    }
    list_ = StampOf(listName_);
    result->stamp = list_;
    return true;
}

bool JournalStore::WriteBackup(const QByteArray& bytes, JournalResult* result) {
    // Until it is written again the backup is no undo of the list.
    backup_ = {};
    QString error;
    // The backup is the program's own file: a link in its place is replaced, never written
    // through.
    if (!WriteWholeFile(backupName_, bytes, &error, false)) {
        *result = Failure(error);
        return false;
    }
    backup_ = StampOf(backupName_, false);
    return true;
}

JournalResult JournalStore::Append(const QString& line) {
    return Locked_([&] {
        ListRead r;
        JournalResult result;
        if (!ReadCurrent(&r, &result)) return result;
        ChangedList changed = AppendLine(std::move(r.text), line);
        BeforeWrite();
        backup_ = {};
        if (!WriteList(changed.bytes, &result)) return result;
        if (!WriteBackup(changed.bytes, &result)) return result;
        result.list = std::move(changed.list);
        return result;
    });
}

JournalResult JournalStore::Remove(const QList<ChosenLine>& chosen) {
    return Locked_([&] {
        ListRead r;
        JournalResult result;
        if (!ReadCurrent(&r, &result)) return result;
        const QList<qsizetype> places = PlacesOf(r.text.lines, chosen);
        if (places.isEmpty()) {
            // Gone already (another copy deleted them): nothing to write.
            result.stamp = r.stamp;
            result.list = std::move(r.text);
            return result;
        }
        BeforeWrite();
        if (!WriteBackup(Reencoded(r.text).bytes, &result)) return result;
        ChangedList after = RemoveLines(std::move(r.text), places);
        if (!WriteList(after.bytes, &result)) return result;
        result.list = std::move(after.list);
        return result;
    });
}

JournalResult JournalStore::BackUp() {
    return Locked_([&] {
        ListRead r;
        JournalResult result;
        if (!ReadCurrent(&r, &result)) return result;
        BeforeWrite();
        if (!WriteBackup(Reencoded(r.text).bytes, &result)) return result;
        backedUpList_ = list_ = result.stamp = r.stamp;
        result.list = std::move(r.text);
        return result;
    });
}

JournalResult JournalStore::ReplaceLast(const QString& oldLine, const QString& newLine) {
    return Locked_([&] {
        ListRead r;
        JournalResult result;
        if (!ReadCurrent(&r, &result)) return result;
        qsizetype place = -1;
        for (qsizetype i = r.text.lines.size() - 1; i >= 0 && place < 0; --i) {
            if (r.text.lines.at(i) == oldLine) place = i;
        }
        if (place < 0) {
            result.outcome = JournalResult::Outcome::LineChanged;
            result.stamp = r.stamp;
            result.list = std::move(r.text);
            return result;
        }
        BeforeWrite();
        // Changed since the backup was written (or the backup since): the backup must hold
        // what this edit replaces.
        if (r.stamp != backedUpList_ || !backup_.exists ||
            StampOf(backupName_, false) != backup_) {
            if (!WriteBackup(Reencoded(r.text).bytes, &result)) return result;
        }
        ChangedList after = ReplaceLine(std::move(r.text), place, newLine);
        if (!WriteList(after.bytes, &result)) return result;
        result.list = std::move(after.list);
        return result;
    });
}

JournalResult JournalStore::Empty() {
    return Locked_([&] {
        ListRead r;
        JournalResult result;
        if (!ReadCurrent(&r, &result)) return result;
        BeforeWrite();
        // Every line of every kind goes to the backup. Without a list file there is nothing
        // to keep, and the backup of an earlier change stays.
        if (r.exists && !WriteBackup(Reencoded(r.text).bytes, &result)) return result;
        ListText empty;
        empty.encoding = r.text.encoding;  // an empty file keeps its mark
        ChangedList emptied = Reencoded(empty);
        if (!WriteList(emptied.bytes, &result)) return result;
        result.list = std::move(emptied.list);
        return result;
    });
}

JournalResult JournalStore::Restore() {
    return Locked_([&] {
        JournalResult result;
        // Only the backup this run wrote is the undo of its last change: one left by a killed
        // run, or written since by another copy, would drop lines saved after it.
        if (!backup_.exists || StampOf(backupName_, false) != backup_) {
            result.outcome = JournalResult::Outcome::NoBackup;
            return result;
        }
        const FileStamp now = StampOf(listName_);
        if (now.exists && now != list_ && IsRegularFile(listName_)) {
            result.outcome = JournalResult::Outcome::ListChanged;
            result.error = ListChangedMessage();
            return result;
        }
        QString error;
        if (!CheckWritable(listName_, true, &error)) return Failure(error);
        ListRead r = ReadListFile(backupName_, false);
        if (!r.ok) return Failure(r.error);
        if (!r.text.clean) return Failure(UncleanListMessage(backupName_, r.text.fault));
        ChangedList restored = Reencoded(std::move(r.text));
        BeforeWrite();
        if (!WriteList(restored.bytes, &result)) return result;
        result.list = std::move(restored.list);
        return result;
    });
}


