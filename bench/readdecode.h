#pragma once
// The floor of the list benchmarks: a file read and its text decoded once, each into one buffer
// of its final size and in huge pages as the program's own, the least any reader must do.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringDecoder>

#include <benchmark/benchmark.h>

#include <utility>

#include "core/base/hugepages.h"

// One file read and its text decoded, each into one buffer of its final size; the bytes too
// where bytesOut is given.
inline QString ReadDecodeText(const QString& name, QByteArray* bytesOut = nullptr) {
    QFile f(name);
    f.open(QIODevice::ReadOnly);
    QByteArray bytes(f.size(), Qt::Uninitialized);
    adviseHugePages(bytes.constData(), bytes.size());
    bytes.resize(qMax<qint64>(f.read(bytes.data(), bytes.size()), 0));
    QStringDecoder dec(QStringConverter::Utf8);
    QString text(dec.requiredSpace(bytes.size()), Qt::Uninitialized);
    adviseHugePages(text.constData(), text.size() * qsizetype(sizeof(QChar)));
    text.truncate(dec.appendToBuffer(text.data(), bytes) - text.constData());
    if (bytesOut) *bytesOut = std::move(bytes);
    return text;
}

// The bytes read (the decoded text is made and dropped).
inline QByteArray ReadDecodeOnce(const QString& name) {
    QByteArray bytes;
    const QString text = ReadDecodeText(name, &bytes);
    benchmark::DoNotOptimize(text.constData());
    return bytes;
}
