#include "core/journal/listfile.h"

#include "core/base/hugepages.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

// Room behind the bytes read, so that a saved line is added without moving the whole journal.
constexpr qsizetype kSlack = 4096;

QString nativePath(const QString& name) {
    return QDir::toNativeSeparators(QFileInfo(name).absoluteFilePath());
}

QString readFaultMessage(const QString& name, const QString& reason) {
    return QStringLiteral("Kan het bestand \"%1\" niet lezen.\n%2").arg(nativePath(name), reason);
}

QString writeFaultMessage(const QString& name, const QString& reason) {
    return QStringLiteral("Kan het bestand \"%1\" niet opslaan.\n%2\nHet bestand is niet gewijzigd.")
        .arg(nativePath(name), reason);
}

QString systemReason(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

QString kindOfFile(mode_t mode) {
    if (S_ISFIFO(mode)) return QStringLiteral("een FIFO (named pipe)");
    if (S_ISCHR(mode) || S_ISBLK(mode)) return QStringLiteral("een apparaat");
    if (S_ISSOCK(mode)) return QStringLiteral("een socket");
    return QStringLiteral("geen gewoon bestand");
}

QString notRegularMessage(const QString& name, mode_t mode) {
    return QStringLiteral(
               "Het bestand \"%1\" is %2, geen gewoon tekstbestand.\nZirnaCards leest en schrijft "
               "het niet; er is niets gewijzigd.")
        .arg(nativePath(name), kindOfFile(mode));
}

QString danglingMessage(const QString& name) {
    return QStringLiteral(
               "\"%1\" is een koppeling naar een bestand dat er niet is.\nZirnaCards maakt daar "
               "geen nieuwe lijst; er is niets gewijzigd.")
        .arg(nativePath(name));
}

QString limitText();

QString tooBigMessage(const QString& name, qint64 size) {
    return QStringLiteral(
               "Het bestand \"%1\" is te groot (%2 MB); ZirnaCards leest lijsten tot %3.\nEr "
               "is niets gewijzigd.")
        .arg(nativePath(name))
        .arg(size >> 20)
        .arg(limitText());
}

qint64 limitSet = 0;

QString limitText() {
    const qint64 limit = maxListBytes();
    return limit >= (qint64(1) << 20) ? QStringLiteral("%1 MB").arg(limit >> 20)
                                     : QStringLiteral("%1 bytes").arg(limit);
}

QString noMemoryMessage(const QString& name) {
    return QStringLiteral(
               "Er is niet genoeg geheugen vrij om \"%1\" te lezen.\nEr is niets gewijzigd.")
        .arg(nativePath(name));
}

FileStamp stampFrom(const struct stat& st) {
    FileStamp s;
    s.exists = true;
    s.device = quint64(st.st_dev);
    s.inode = quint64(st.st_ino);
    s.size = qint64(st.st_size);
    s.mtimeNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return s;
}

bool isLink(const QByteArray& path) {
    struct stat st;
    return ::lstat(path.constData(), &st) == 0 && S_ISLNK(st.st_mode);
}


// Gives the new file fd what the file old at target has: owner and group (the group alone
// where only it may be set), mode, ACL and other extended attributes. False when any of them
// could not be given, so that the new file would let fewer users read or write it.
bool giveAccessOf(const QByteArray& target, const struct stat& old, int fd) {
    bool all = true;
    // Owner and group first (a change of owner clears the set-id bits), then the mode. Only
    // root may give a file away; a member of the file's group may still give it that group.
    if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
        if (::fchown(fd, uid_t(-1), old.st_gid) != 0) all = false;
    }
    if (::fchmod(fd, old.st_mode & 07777) != 0) all = false;
    // The ACL is an extended attribute too: every one is copied.
    const ssize_t size = ::llistxattr(target.constData(), nullptr, 0);
    if (size > 0) {
        QByteArray names(size, '\0');
        const ssize_t got = ::llistxattr(target.constData(), names.data(), size_t(size));
        if (got < 0) return false;
        for (const QByteArray& attr : names.left(got).split('\0')) {
            if (attr.isEmpty()) continue;
            const ssize_t len = ::lgetxattr(target.constData(), attr.constData(), nullptr, 0);
            if (len < 0) {
                all = false;
                continue;
            }
            QByteArray value(len, '\0');
            const ssize_t n = ::lgetxattr(target.constData(), attr.constData(), value.data(), size_t(len));
            if (n < 0 || ::fsetxattr(fd, attr.constData(), value.constData(), size_t(n), 0) != 0) {
                all = false;
            }
        }
    } else if (size < 0 && errno != ENOTSUP) {
        all = false;
    }
    struct stat now;
    if (::fstat(fd, &now) != 0 || now.st_uid != old.st_uid || now.st_gid != old.st_gid ||
        (now.st_mode & 07777) != (old.st_mode & 07777)) {
        all = false;
    }
    return all;
}

}  // namespace

qint64 maxListBytes() { return limitSet > 0 ? limitSet : kMaxListBytes; }

void setMaxListBytes(qint64 bytes) { limitSet = bytes; }

bool fitsReadLimit(const QString& name, qint64 size, QString* error) {
    if (size <= maxListBytes()) return true;
    if (error) {
        *error = QStringLiteral(
                     "Deze wijziging zou \"%1\" groter maken dan ZirnaCards kan lezen (%2); "
                     "dan zou de lijst niet meer openen.\nEr is niets gewijzigd. Bewaar een deel "
                     "van de regels elders en verwijder ze uit de lijst.")
                     .arg(nativePath(name), limitText());
    }
    return false;
}

FileStamp stampOf(const QString& name, bool followLink) {
    const QByteArray path = QFile::encodeName(name);
    struct stat st;
    const int rc = followLink ? ::stat(path.constData(), &st) : ::lstat(path.constData(), &st);
    return rc == 0 ? stampFrom(st) : FileStamp{};
}

bool listFileExists(const QString& name) {
    // Only a plain "not there" counts as missing: a file that cannot be reached (a folder
    // without search permission) is reported when it is read, not taken for an empty journal.
    struct stat st;
    const QByteArray path = QFile::encodeName(name);
    if (::stat(path.constData(), &st) == 0) return true;
    if (errno != ENOENT && errno != ENOTDIR) return true;
    return isLink(path);  // a link to nothing: its target may be on a disk not mounted now
}

namespace {

// Opens the file for reading after every check a read makes: only a regular file (links
// followed, or not with followLink false) of at most maxListBytes(), opened without waiting.
// -1 when there is nothing to read: r then says why (not ok with the message; ok but not
// exists for a missing file). Otherwise r holds the stamp of the file opened.
int openForReading(const QString& name, bool followLink, ListRead* r) {
    const QByteArray path = QFile::encodeName(name);
    auto fail = [&](const QString& message) {
        r->ok = false;
        r->error = message;
        return -1;
    };
    struct stat st;
    if (::lstat(path.constData(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return -1;
        r->exists = true;
        return fail(readFaultMessage(name, systemReason(errno)));
    }
    r->exists = true;
    if (!followLink && S_ISLNK(st.st_mode)) return fail(notRegularMessage(name, st.st_mode));
    // Never waits: a FIFO opened without O_NONBLOCK blocks until someone writes to it.
    const int fd = ::open(path.constData(),
                          O_RDONLY | O_NONBLOCK | O_CLOEXEC | (followLink ? 0 : O_NOFOLLOW));
    if (fd < 0) {
        if (errno == ENOENT && S_ISLNK(st.st_mode)) return fail(danglingMessage(name));
        return fail(readFaultMessage(name, systemReason(errno)));
    }
    QString message;
    if (::fstat(fd, &st) != 0) {
        message = readFaultMessage(name, systemReason(errno));
    } else if (S_ISDIR(st.st_mode)) {
        message = readFaultMessage(name, systemReason(EISDIR));
    } else if (!S_ISREG(st.st_mode)) {
        message = notRegularMessage(name, st.st_mode);
    } else if (st.st_size > maxListBytes()) {
        message = tooBigMessage(name, st.st_size);
    }
    if (!message.isEmpty()) {
        ::close(fd);
        return fail(message);
    }
    r->stamp = stampFrom(st);
    return fd;
}

struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
};

// Reads into bytes from have on until they are full or the file ends (eof), counting what was
// read in total. False, with the message, on a read error or when total passes the limit.
bool readInto(int fd, QByteArray* bytes, qsizetype* have, qsizetype* total, bool* eof,
              const QString& name, QString* error) {
    while (*have < bytes->size()) {
        const ssize_t n = ::read(fd, bytes->data() + *have, size_t(bytes->size() - *have));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            *error = readFaultMessage(name, systemReason(errno));
            return false;
        }
        if (n == 0) {
            *eof = true;
            return true;
        }
        *have += n;
        *total += n;
        // Grown meanwhile beyond any journal: stop before it fills the memory.
        if (*total > maxListBytes()) {
            *error = tooBigMessage(name, *total);
            return false;
        }
    }
    return true;
}

}  // namespace

ListRead readListBytes(const QString& name, QByteArray* bytes, bool followLink) {
    ListRead r;
    bytes->clear();
    const int fd = openForReading(name, followLink, &r);
    if (fd < 0) return r;
    const Closer closer{fd};
    auto fail = [&](const QString& message) {
        r.ok = false;
        r.error = message;
        bytes->clear();
        return r;
    };
    try {
        // Read with room behind, so that a saved line is added to these bytes in place.
        // Sized once for the whole file: growing it at the end would copy the whole journal.
        bytes->reserve(qsizetype(r.stamp.size) + kSlack);
        adviseHugePages(bytes->constData(), bytes->capacity());
        bytes->resize(qsizetype(r.stamp.size) + kSlack);
        qsizetype have = 0, total = 0;
        bool eof = false;
        QString error;
        while (!eof) {
            // Grown since it was measured: more room, read on.
            if (have == bytes->size()) bytes->resize(have + 65536);
            if (!readInto(fd, bytes, &have, &total, &eof, name, &error)) return fail(error);
        }
        bytes->resize(have);
    } catch (const std::bad_alloc&) {
        return fail(noMemoryMessage(name));
    }
    return r;
}

ListRead readListLines(const QString& name, qsizetype pieceBytes) {
    ListRead r;
    const int fd = openForReading(name, true, &r);
    if (fd < 0) return r;
    const Closer closer{fd};
    auto fail = [&](const QString& message) {
        r.ok = false;
        r.error = message;
        r.text = {};
        return r;
    };
    try {
        // At least the longest mark fits in the first piece.
        QByteArray piece(qMax<qsizetype>(pieceBytes, 4), Qt::Uninitialized);
        qsizetype have = 0, total = 0;
        bool eof = false;
        QString error;
        if (!readInto(fd, &piece, &have, &total, &eof, name, &error)) return fail(error);
        const QByteArrayView first(piece.constData(), have);
        const bool marked = first.startsWith("\xEF\xBB\xBF");
        if (!marked && (first.startsWith("\xFF\xFE") || first.startsWith("\xFE\xFF"))) {
            // UTF-16 is decoded whole by the codec: the bytes are read whole for it.
            QByteArray bytes(qMax(qsizetype(r.stamp.size), have) + kSlack, Qt::Uninitialized);
            adviseHugePages(bytes.constData(), bytes.size());
            std::memcpy(bytes.data(), piece.constData(), size_t(have));
            qsizetype more = have;
            while (!eof) {
                if (more == bytes.size()) bytes.resize(more + 65536);
                if (!readInto(fd, &bytes, &more, &total, &eof, name, &error)) return fail(error);
            }
            bytes.resize(more);
            r.text = decodeListBytes(bytes);
            r.text.raw.clear();
            r.text.canonical = false;
            return r;
        }
        qsizetype from = marked ? 3 : 0;  // the mark is no text
        ListLinesDecoder decoder(qsizetype(r.stamp.size) - from);
        for (;;) {
            if (eof) {
                decoder.feed(QByteArrayView(piece.constData() + from, have - from));
                break;
            }
            // The lines that are whole go to the decoder; the one cut off by the piece's end
            // moves to its front and is read on.
            const char* begin = piece.constData() + from;
            const auto* lf = static_cast<const char*>(::memrchr(begin, '\n', size_t(have - from)));
            const auto* cr = static_cast<const char*>(::memrchr(begin, '\r', size_t(have - from)));
            const char* last = !lf ? cr : !cr ? lf : std::max(lf, cr);  // null: no break
            if (last != nullptr) {
                const qsizetype end = last + 1 - piece.constData();
                decoder.feed(QByteArrayView(begin, end - from));
                std::memmove(piece.data(), piece.constData() + end, size_t(have - end));
                have -= end;
                from = 0;
            } else if (have == piece.size()) {
                // One line longer than the piece: room for more of it.
                piece.resize(piece.size() * 2);
            }
            if (!readInto(fd, &piece, &have, &total, &eof, name, &error)) return fail(error);
        }
        const bool allUtf8 = decoder.finish(&r.text.lines);
        r.text.encoding = marked ? ListEncoding::Utf8Bom : allUtf8 ? ListEncoding::Utf8 : ListEncoding::Ansi;
    } catch (const std::bad_alloc&) {
        return fail(noMemoryMessage(name));
    }
    return r;
}

ListRead readListFile(const QString& name, bool followLink) {
    QByteArray bytes;
    ListRead r = readListBytes(name, &bytes, followLink);
    // A missing file is a new list: UTF-8 without a mark.
    if (!r.ok) return r;
    try {
        r.text = decodeListBytes(bytes);
    } catch (const std::bad_alloc&) {
        r.ok = false;
        r.text = {};
        r.error = noMemoryMessage(name);
    }
    return r;
}

bool checkWritable(const QString& name, bool followLink, QString* error) {
    const QByteArray path = QFile::encodeName(name);
    struct stat st;
    if (::lstat(path.constData(), &st) != 0) return true;  // missing: created by the write
    if (S_ISLNK(st.st_mode)) {
        if (!followLink) return true;  // the link itself is replaced
        if (::stat(path.constData(), &st) != 0) {
            if (errno != ENOENT) return true;  // the write reports it
            if (error) *error = danglingMessage(name);
            return false;
        }
    }
    if (S_ISREG(st.st_mode) || S_ISDIR(st.st_mode)) return true;
    if (error) *error = notRegularMessage(name, st.st_mode);
    return false;
}

bool writeWholeFile(const QString& name, const QByteArray& bytes, QString* error,
                    bool followLink, bool* inPlace) {
    if (inPlace) *inPlace = false;
    auto fail = [&](const QString& reason) {
        if (error) *error = writeFaultMessage(name, reason);
        return false;
    };
    if (!checkWritable(name, followLink, error)) return false;
    QByteArray target = QFile::encodeName(name);
    if (followLink && isLink(target)) {
        // The link stays and leads to the new file: the target is replaced in its own folder.
        char resolved[PATH_MAX];
        if (!::realpath(target.constData(), resolved)) return fail(systemReason(errno));
        target = resolved;
    }
    struct stat old;
    const bool exists = ::lstat(target.constData(), &old) == 0 && !S_ISLNK(old.st_mode);
    if (exists && S_ISDIR(old.st_mode)) {
        return fail(QCoreApplication::translate("QSaveFile", "Filename refers to a directory"));
    }
    // A file the user made read-only is not replaced behind their back. The backup of another
    // user who shares the journal is the program's own file, replaced whatever its mode.
    const bool othersBackup = !followLink && exists && old.st_uid != ::geteuid();
    if (exists && !othersBackup && ::access(target.constData(), W_OK) != 0) {
        return fail(systemReason(errno));
    }

    // The new bytes go to a file beside the old one, which is put in its place only once they
    // are all on the disk.
    const QFileInfo targetInfo(QFile::decodeName(target));
    QByteArray temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        // A name no user gives a file of their own, so that the clean-up after a kill can
        // never take a copy the user kept beside the journal.
        temp = QFile::encodeName(
            targetInfo.dir().filePath(newTempFileName(targetInfo.fileName())));
        fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd < 0 && errno != EEXIST) return fail(systemReason(errno));
    }
    if (fd < 0) return fail(systemReason(EEXIST));
    auto abandon = [&](int err) {
        ::close(fd);
        ::unlink(temp.constData());
        return fail(systemReason(err));
    };
    if (exists && !giveAccessOf(target, old, fd) && inPlace) {
        // The new file would narrow who may use the journal: it is written in place instead.
        ::close(fd);
        ::unlink(temp.constData());
        *inPlace = true;
        return false;
    }
    const char* p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, size_t(left));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return abandon(n < 0 ? errno : EIO);
        p += n;
        left -= n;
    }
    if (::fsync(fd) != 0) return abandon(errno);
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(temp.constData());
        return fail(systemReason(err));
    }
    if (::rename(temp.constData(), target.constData()) != 0) {
        const int err = errno;
        ::unlink(temp.constData());
        return fail(systemReason(err));
    }
    // The rename is an entry of the folder: without syncing the folder a power cut can undo it.
    const QByteArray folder = QFile::encodeName(QFileInfo(QFile::decodeName(target)).absolutePath());
    const int dir = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);  // the new file is in place; a folder that cannot be synced changes nothing
        ::close(dir);
    }
    return true;
}

bool writeInPlace(const QString& name, const QByteArray& bytes, QString* error) {
    auto fail = [&](int err) {
        if (error) {
            *error = QStringLiteral(
                         "Kan het bestand \"%1\" niet opslaan.\n%2\nHet is in zijn eigen plaats "
                         "geschreven (een nieuw bestand zou anderen die het delen buitensluiten) "
                         "en kan half geschreven zijn; de reservekopie ernaast bevat de volledige "
                         "lijst.")
                         .arg(nativePath(name), systemReason(err));
        }
        return false;
    };
    const QByteArray path = QFile::encodeName(name);
    // Never waits, never truncates first: the old bytes stay until the new ones are there.
    const int fd = ::open(path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return fail(errno);
    struct Closer {
        int fd;
        ~Closer() {
            if (fd >= 0) ::close(fd);
        }
    } closer{fd};
    struct stat st;
    if (::fstat(fd, &st) != 0) return fail(errno);
    if (!S_ISREG(st.st_mode)) {
        if (error) *error = notRegularMessage(name, st.st_mode);
        return false;
    }
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(fd, bytes.constData() + done, size_t(bytes.size() - done), done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return fail(n < 0 ? errno : EIO);
        done += n;
    }
    if (::ftruncate(fd, bytes.size()) != 0) return fail(errno);
    if (::fsync(fd) != 0) return fail(errno);
    closer.fd = -1;
    if (::close(fd) != 0) return fail(errno);
    return true;
}

QString uncleanListMessage(const QString& name, const QString& fault) {
    return QStringLiteral(
               "Het bestand \"%1\" bevat %2.\nHet wordt niet overschreven, zodat er niets "
               "verloren gaat.")
        .arg(nativePath(name), fault);
}

QString resolvedFileName(const QString& name) {
    QByteArray path = QFile::encodeName(QFileInfo(name).absoluteFilePath());
    for (int hops = 0; hops < 40; ++hops) {
        char resolved[PATH_MAX];
        if (::realpath(path.constData(), resolved)) return QFile::decodeName(resolved);
        struct stat st;
        if (::lstat(path.constData(), &st) == 0 && S_ISLNK(st.st_mode)) {
            // A link to nothing: where the file would be is where its target points.
            char target[PATH_MAX];
            const ssize_t n = ::readlink(path.constData(), target, sizeof target - 1);
            if (n <= 0) break;
            const QString to = QFile::decodeName(QByteArray(target, n));
            const QString from = QFileInfo(QFile::decodeName(path)).absolutePath();
            path = QFile::encodeName(QDir::cleanPath(QDir(from).absoluteFilePath(to)));
            continue;
        }
        break;
    }
    // Missing: the folder resolved, the name as it is.
    const QFileInfo info(QFile::decodeName(path));
    char folder[PATH_MAX];
    if (::realpath(QFile::encodeName(info.absolutePath()).constData(), folder)) {
        return QDir(QFile::decodeName(folder)).filePath(info.fileName());
    }
    return info.absoluteFilePath();
}

namespace {

constexpr qsizetype kTempRandomChars = 12;

QString tempCheck(const QString& baseName, QStringView random) {
    const QByteArray key = baseName.toUtf8() + '\0' + random.toUtf8() + "\0zirnacards";
    return QString::fromLatin1(
        QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex().left(8));
}

}  // namespace

QString newTempFileName(const QString& baseName) {
    static const char kChars[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QString random;
    for (qsizetype i = 0; i < kTempRandomChars; ++i) {
        random += QLatin1Char(kChars[QRandomGenerator::global()->bounded(36)]);
    }
    return baseName + QStringLiteral(".zc-") + random + QLatin1Char('-') +
           tempCheck(baseName, random) + QStringLiteral(".tmp");
}

bool isTempFileName(const QString& fileName, const QString& baseName) {
    const QString prefix = baseName + QStringLiteral(".zc-");
    // prefix, random part, "-", eight digits of the check, ".tmp"
    if (fileName.size() != prefix.size() + kTempRandomChars + 1 + 8 + 4 ||
        !fileName.startsWith(prefix) || !fileName.endsWith(QLatin1String(".tmp"))) {
        return false;
    }
    const QStringView random = QStringView(fileName).sliced(prefix.size(), kTempRandomChars);
    for (QChar c : random) {
        if (!((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9'))) return false;
    }
    if (fileName[prefix.size() + kTempRandomChars] != u'-') return false;
    return QStringView(fileName).sliced(prefix.size() + kTempRandomChars + 1, 8) ==
           tempCheck(baseName, random);
}

bool canReadListFile(const QString& name, QString* error) {
    const QByteArray path = QFile::encodeName(name);
    auto fail = [&](const QString& message) {
        if (error) *error = message;
        return false;
    };
    struct stat st;
    if (::stat(path.constData(), &st) != 0) {
        if (errno != ENOENT && errno != ENOTDIR) return fail(readFaultMessage(name, systemReason(errno)));
        return isLink(path) ? fail(danglingMessage(name)) : true;
    }
    if (S_ISDIR(st.st_mode)) return fail(readFaultMessage(name, systemReason(EISDIR)));
    if (!S_ISREG(st.st_mode)) return fail(notRegularMessage(name, st.st_mode));
    if (st.st_size > maxListBytes()) return fail(tooBigMessage(name, st.st_size));
    // Opened without waiting: the name may have become a FIFO since it was looked at.
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return fail(readFaultMessage(name, systemReason(errno)));
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    ::close(fd);
    return regular ? true : fail(notRegularMessage(name, st.st_mode));
}
