#pragma once
// What the fuzz targets share: a check that stops the run on the first broken property (so
// libFuzzer keeps the input as a crash, and the corpus replay fails), and the plain rules the
// fast code is held against.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdio>
#include <cstdlib>

[[noreturn]] inline void FuzzFail(const char* file, int line, const char* cond, const QString& what) {
    std::fprintf(stderr, "%s:%d: property broken: %s\n%s\n", file, line, cond,
                 what.toLocal8Bit().constData());
    std::abort();
}

#define FUZZ_CHECK(cond, what)                                  \
    do {                                                        \
        if (!(cond)) FuzzFail(__FILE__, __LINE__, #cond, what); \
    } while (0)

// Breaks and other control characters shown, so a failure names its line readably.
inline QString Shown(QStringView text) {
    QString out;
    const qsizetype n = qMin<qsizetype>(text.size(), 200);
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x20 || (c >= 0x7F && c < 0xA0) || (c >= 0xD800 && c < 0xE000))
            out += QStringLiteral("<%1>").arg(int(c), 0, 16);
        else
            out += QChar(c);
    }
    if (n < text.size()) out += QStringLiteral("... (%1 characters)").arg(text.size());
    return out;
}

inline QString shownLines(const QStringList& lines) {
    QStringList shown;
    for (const QString& l : lines.mid(0, 20)) shown << QLatin1Char('[') + Shown(l) + QLatin1Char(']');
    if (lines.size() > 20) shown << QStringLiteral("... (%1 lines)").arg(lines.size());
    return shown.join(QLatin1Char(' '));
}

inline QString ShownBytes(const QByteArray& bytes) {
    QString out = QString::fromLatin1(bytes.left(120).toHex(' '));
    if (bytes.size() > 120) out += QStringLiteral(" ... (%1 bytes)").arg(bytes.size());
    return out;
}

// A small, stable hash of a text: the targets derive their choices from the input itself, so a
// corpus file always replays the same way.
inline quint32 TextHash(QStringView text) {
    quint32 h = 2166136261u;
    for (const QChar c : text) h = (h ^ c.unicode()) * 16777619u;
    return h;
}
