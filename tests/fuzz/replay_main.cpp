// Replays inputs through one fuzz target without libFuzzer: every file named (folders are read
// whole), and with --generated also the large inputs kept out of the committed corpus. A broken
// property aborts, so the test fails and names the input. --write DIR only writes the large
// inputs as files there, for a libFuzzer program to replay.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <utility>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

constexpr qsizetype kMegabyte = 1 << 20;

QByteArray Utf16LE(const QString& s) {
    return QByteArray("\xFF\xFE", 2) + QByteArray(reinterpret_cast<const char*>(s.utf16()), s.size() * 2);
}

QByteArray Repeated(const QByteArray& piece, qsizetype size) {
    QByteArray out;
    out.reserve(size + piece.size());
    while (out.size() < size) out += piece;
    return out;
}

// lines of a megabyte: a saved line with a huge remark, in UTF-8 and in UTF-16 without a final
// break; one long run of marks and brackets in Windows-1252; slashes and NUL bytes.
std::vector<std::pair<QString, QByteArray>> Generated() {
    const QByteArray remark = Repeated("abc (def) ", kMegabyte);
    return {
        {"1 MB saved line, UTF-8",
         "14.feb.24 (" + remark + ") / 01 05 72\r\n14.feb.24 *(kort) / 05 12 40 17 52\r\n"},
        {"1 MB saved line, UTF-16 LE, no final break",
         Utf16LE(QStringLiteral("14.feb.24 #(") + QString::fromLatin1(remark) +
                 QStringLiteral(") / 00 04 00 01 02 03 00 05 00"))},
        {"1 MB of marks, Windows-1252", Repeated(" *( #( ( ) / 0\x80", kMegabyte) + "\r\n"},
        {"1 MB of slashes and NUL bytes", Repeated(QByteArray("/\0 (", 4), kMegabyte)},
    };
}

bool Run(const QString& name, const QByteArray& bytes) {
    std::fprintf(stderr, "%s (%lld bytes)\n", qPrintable(name), static_cast<long long>(bytes.size()));
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()));
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    int count = 0;
    for (int a = 1; a < argc; ++a) {
        const QString arg = QString::fromLocal8Bit(argv[a]);
        if (arg == QLatin1String("--write") && a + 1 < argc) {
            const QString dir = QString::fromLocal8Bit(argv[++a]);
            int n = 0;
            for (const auto& [name, bytes] : Generated()) {
                QFile f(QDir(dir).filePath(QStringLiteral("generated-%1").arg(++n)));
                if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) {
                    std::fprintf(stderr, "cannot write %s\n", qPrintable(f.fileName()));
                    return 2;
                }
            }
            return 0;
        }
        if (arg == QLatin1String("--generated")) {
            for (const auto& [name, bytes] : Generated()) count += Run(name, bytes);
            continue;
        }
        QStringList files;
        const QFileInfo info(arg);
        if (info.isDir()) {
            for (const QFileInfo& f : QDir(arg).entryInfoList(QDir::Files, QDir::Name)) files << f.filePath();
        } else {
            files << arg;
        }
        if (files.isEmpty()) {
            std::fprintf(stderr, "no inputs in %s\n", argv[a]);
            return 2;
        }
        for (const QString& path : files) {
            QFile f(path);
            if (!f.open(QIODevice::ReadOnly)) {
                std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
                return 2;
            }
            count += Run(path, f.readAll());
        }
    }
    std::fprintf(stderr, "%d inputs replayed\n", count);
    return count > 0 ? 0 : 2;
}
