#include "core/journal/conflictcopies.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <sys/stat.h>
#include <unistd.h>

#include "core/journal/listfile.h"

namespace {

bool realDate(const QString& yyyymmdd) {
    return QDate::fromString(yyyymmdd, QStringLiteral("yyyyMMdd")).isValid();
}
bool realTime(const QString& hhmmss) {
    return QTime::fromString(hhmmss, QStringLiteral("HHmmss")).isValid();
}

// One step: the name this conflict name was made from, if it is one.
std::optional<ConflictName> peel(const QString& fileName) {
    // The original's extension follows the mark: no dot in it, and not empty after its dot.
    static const QString ext = QStringLiteral("(\\.[^.]+)?");
    static const QRegularExpression syncthing(
        QStringLiteral("^(.+)\\.sync-conflict-(\\d{8})-(\\d{6})-[A-Z0-9]{7}") + ext + "$");
    // Nextcloud's and newer ownCloud clients' mark, with the user's name (no parentheses in it)
    // where the client knows it; older ownCloud clients' mark, also with or without a user.
    static const QRegularExpression nextcloud(QStringLiteral(
        "^(.+) \\(conflicted copy (?:[^()]+ )?(\\d{4}-\\d{2}-\\d{2}) (\\d{6})\\)") + ext + "$");
    static const QRegularExpression owncloud(
        QStringLiteral("^(.+)_conflict-(?:.+-)?(\\d{8})-(\\d{6})") + ext + "$");
    static const QRegularExpression dropbox(
        QStringLiteral("^(.+?) \\((.+) conflicted copy (\\d{4}-\\d{2}-\\d{2})\\)( \\(\\d+\\))?") + ext +
        "$");

    QRegularExpressionMatch m = syncthing.match(fileName);
    if (m.hasMatch() && realDate(m.captured(2)) && realTime(m.captured(3))) {
        return ConflictName{m.captured(1) + m.captured(4), QStringLiteral("Syncthing")};
    }
    m = nextcloud.match(fileName);
    if (m.hasMatch() && realDate(QString(m.captured(2)).remove(u'-')) && realTime(m.captured(3))) {
        return ConflictName{m.captured(1) + m.captured(4), QStringLiteral("Nextcloud")};
    }
    m = owncloud.match(fileName);
    if (m.hasMatch() && realDate(m.captured(2)) && realTime(m.captured(3))) {
        return ConflictName{m.captured(1) + m.captured(4), QStringLiteral("ownCloud")};
    }
    m = dropbox.match(fileName);
    if (m.hasMatch() && realDate(QString(m.captured(3)).remove(u'-'))) {
        return ConflictName{m.captured(1) + m.captured(5), QStringLiteral("Dropbox")};
    }
    return std::nullopt;
}

}  // namespace

std::optional<ConflictName> parseConflictName(const QString& fileName) {
    std::optional<ConflictName> found = peel(fileName);
    if (!found) return std::nullopt;
    // A conflict of a conflict copy: the tool of the outer mark, the first name.
    for (int depth = 0; depth < 8; ++depth) {
        const std::optional<ConflictName> inner = peel(found->original);
        if (!inner) break;
        found->original = inner->original;
    }
    return found;
}

std::optional<ConflictCopy> conflictCopyOf(const QString& fileName, const QString& listName,
                                           const QString& backupName) {
    const std::optional<ConflictName> name = parseConflictName(fileName);
    if (!name) return std::nullopt;
    ConflictCopy copy{fileName, ConflictCopy::Of::Journal, *name};
    const QString& original = name->original;
    if (original == listName) return copy;
    copy.of = ConflictCopy::Of::OwnFile;
    if (original == backupName || original == listName + QStringLiteral(".lock") ||
        isTempFileName(original, listName) || isTempFileName(original, backupName)) {
        return copy;
    }
    return std::nullopt;
}

QList<ConflictCopy> findConflictCopies(const QString& folder, const QString& listName,
                                       const QString& backupName) {
    QList<ConflictCopy> copies;
    const QStringList names = QDir(folder).entryList(
        QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& n : names) {
        // Every known form says "conflict": the folder may be a home folder of many files.
        if (!n.contains(QLatin1String("conflict"))) continue;
        if (std::optional<ConflictCopy> c = conflictCopyOf(n, listName, backupName)) copies << *c;
    }
    return copies;
}

QStringList removeOwnFileConflicts(const QString& folder, const QString& listName,
                                   const QString& backupName) {
    QStringList removed;
    for (const ConflictCopy& c : findConflictCopies(folder, listName, backupName)) {
        if (c.of != ConflictCopy::Of::OwnFile) continue;
        const QByteArray path = QFile::encodeName(QDir(folder).filePath(c.fileName));
        struct stat st;
        if (::lstat(path.constData(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
            continue;
        }
        if (::unlink(path.constData()) == 0) removed << c.fileName;
    }
    return removed;
}

QDateTime modifiedTime(const QString& path) {
    const QFileInfo info(path);
    return info.exists() ? info.lastModified() : QDateTime();
}
