#include "savedlist/listfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <array>
#include <cerrno>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const QByteArray kUtf8Mark("\xEF\xBB\xBF", 3);
const QByteArray kUtf16LEMark("\xFF\xFE", 2);
const QByteArray kUtf16BEMark("\xFE\xFF", 2);

// Bytes 0x80..0x9F; the rest of Windows-1252 equals Latin-1.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QString NativePath(const QString& name) {
    return QDir::toNativeSeparators(QFileInfo(name).absoluteFilePath());
}

QString ReadFaultMessage(const QString& name, const QString& reason) {
    return QStringLiteral("Kan het bestand \"%1\" niet lezen.\n%2").arg(NativePath(name), reason);
}

QString WriteFaultMessage(const QString& name, const QString& reason) {
    return QStringLiteral("Kan het bestand \"%1\" niet opslaan.\n%2\nHet bestand is niet gewijzigd.")
        .arg(NativePath(name), reason);
}

QString SystemReason(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

// Decodes with a codec of Qt's own; the mark is stripped by the caller, so a second mark right
// behind it is text and must stay.
QString DecodeWith(QStringConverter::Encoding enc, QByteArrayView bytes, bool* error) {
    QStringDecoder dec(enc, QStringConverter::Flag::Stateless |
                                QStringConverter::Flag::ConvertInitialBom);
    QString text = dec.decode(bytes);
    *error = dec.hasError();
    return text;
}

QByteArray EncodeWith(QStringConverter::Encoding enc, QStringView text) {
    QStringEncoder encoder(enc, QStringConverter::Flag::Stateless);
    return encoder.encode(text);
}

}  // namespace

QString DecodeWindows1252(QByteArrayView bytes) {
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* dst = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        dst[i] = (b >= 0x80 && b < 0xA0) ? QChar(kCp1252High[b - 0x80]) : QChar(b);
    }
    return out;
}

bool EncodeWindows1252(QStringView text, QByteArray* out) {
    out->resize(text.size());
    char* dst = out->data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            dst[i] = static_cast<char>(c);
            continue;
        }
        int found = -1;
        for (int k = 0; k < 32; ++k) {
            if (kCp1252High[k] == c) {
                found = k;
                break;
            }
        }
        if (found < 0) return false;
        dst[i] = static_cast<char>(0x80 + found);
    }
    return true;
}

QStringList SplitListLines(QStringView text) {
    QStringList lines;
    const qsizetype n = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c != u'\r' && c != u'\n') continue;
        lines.append(text.sliced(start, i - start).toString());
        if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n') ++i;
        start = i + 1;
    }
    if (start < n) lines.append(text.sliced(start).toString());
    return lines;
}

ListText DecodeListBytes(const QByteArray& bytes) {
    ListText out;
    QString text;
    bool error = false;
    if (bytes.startsWith(kUtf8Mark)) {
        out.encoding = ListEncoding::Utf8Bom;
        text = DecodeWith(QStringConverter::Utf8, QByteArrayView(bytes).sliced(3), &error);
        if (error) out.fault = QStringLiteral("tekens die geen geldige UTF-8 zijn");
    } else if (bytes.startsWith(kUtf16LEMark) || bytes.startsWith(kUtf16BEMark)) {
        const bool le = bytes.startsWith(kUtf16LEMark);
        out.encoding = le ? ListEncoding::Utf16LE : ListEncoding::Utf16BE;
        const QByteArrayView body = QByteArrayView(bytes).sliced(2);
        text = DecodeWith(le ? QStringConverter::Utf16LE : QStringConverter::Utf16BE, body, &error);
        // Qt's decoder passes a cut-off last byte without a word.
        if (error || body.size() % 2 != 0) {
            error = true;
            out.fault = QStringLiteral("een oneven aantal bytes voor UTF-16");
        }
    } else {
        text = DecodeWith(QStringConverter::Utf8, bytes, &error);
        if (error) {
            out.encoding = ListEncoding::Ansi;
            text = DecodeWindows1252(bytes);
            error = false;
        } else {
            out.encoding = ListEncoding::Utf8;
        }
    }
    out.clean = !error;
    out.lines = SplitListLines(text);
    return out;
}

EncodedList EncodeListLines(const QStringList& lines, ListEncoding encoding) {
    qsizetype size = 0;
    for (const QString& line : lines) size += line.size() + 2;
    QString text;
    text.reserve(size);
    for (const QString& line : lines) {
        text += line;
        text += QLatin1String("\r\n");
    }

    EncodedList out{{}, encoding};
    switch (encoding) {
        case ListEncoding::Ansi:
            if (EncodeWindows1252(text, &out.bytes)) return out;
            // A character the code page has no byte for: the whole list goes to UTF-8 with a
            // mark, which every reader of this file detects, rather than losing it.
            out.encoding = ListEncoding::Utf8Bom;
            out.bytes = kUtf8Mark + EncodeWith(QStringConverter::Utf8, text);
            return out;
        case ListEncoding::Utf8:
            out.bytes = EncodeWith(QStringConverter::Utf8, text);
            return out;
        case ListEncoding::Utf8Bom:
            out.bytes = kUtf8Mark + EncodeWith(QStringConverter::Utf8, text);
            return out;
        case ListEncoding::Utf16LE:
            out.bytes = kUtf16LEMark + EncodeWith(QStringConverter::Utf16LE, text);
            return out;
        case ListEncoding::Utf16BE:
            out.bytes = kUtf16BEMark + EncodeWith(QStringConverter::Utf16BE, text);
            return out;
    }
    return out;
}

bool ListFileExists(const QString& name) {
    // Only a plain "not there" counts as missing: a file that cannot be reached (a folder
    // without search permission) is reported when it is read, not taken for an empty journal.
    struct stat st;
    if (::stat(QFile::encodeName(name).constData(), &st) == 0) return true;
    return errno != ENOENT && errno != ENOTDIR;
}

ListRead ReadListFile(const QString& name) {
    ListRead r;
    if (!ListFileExists(name)) return r;
    r.exists = true;
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly)) {
        r.ok = false;
        // Qt words a folder in the file's place its own way; the system's words are clearer.
        const QString reason = QFileInfo(name).isDir() ? SystemReason(EISDIR) : f.errorString();
        r.error = ReadFaultMessage(name, reason);
        return r;
    }
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        r.ok = false;
        r.error = ReadFaultMessage(name, f.errorString());
        return r;
    }
    r.text = DecodeListBytes(bytes);
    return r;
}

bool WriteWholeFile(const QString& name, const QByteArray& bytes, QString* error) {
    QSaveFile f(name);
    // The system's reason: a short write leaves Qt without an error text of its own, but the
    // failing call's errno tells (file too large, disk full).
    auto fail = [&](int err) {
        const QString reason = err != 0 ? SystemReason(err) : f.errorString();
        f.cancelWriting();
        if (error) *error = WriteFaultMessage(name, reason);
        return false;
    };
    errno = 0;
    if (!f.open(QIODevice::WriteOnly)) return fail(errno);
    // commit() can report success after its last buffered write failed, leaving a cut-off
    // file in place of the user's: every step is checked before the file is put in place.
    errno = 0;
    if (f.write(bytes) != bytes.size()) return fail(errno);
    errno = 0;
    if (!f.flush()) return fail(errno);
    errno = 0;
    if (::fsync(f.handle()) != 0) return fail(errno);
    errno = 0;
    if (!f.commit()) return fail(errno);
    return true;
}

bool WriteListFile(const QString& name, const QStringList& lines, ListEncoding encoding,
                   QString* error, ListEncoding* used) {
    const EncodedList encoded = EncodeListLines(lines, encoding);
    if (!WriteWholeFile(name, encoded.bytes, error)) return false;
    if (used) *used = encoded.encoding;
    return true;
}

QString UncleanListMessage(const QString& name, const QString& fault) {
    return QStringLiteral(
               "Het bestand \"%1\" bevat %2.\nHet wordt niet overschreven, zodat er niets "
               "verloren gaat.")
        .arg(NativePath(name), fault);
}

void DeleteBackupFile() {
    if (QFileInfo(kBackupFileName).isFile()) QFile::remove(kBackupFileName);
}
