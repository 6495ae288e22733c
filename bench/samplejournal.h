#pragma once
// The journal the list benchmarks read: lines of all three kinds in turn, remarks of ten words
// and now and then a letter outside ASCII, about 52 bytes a line.

#include <QByteArray>

inline QByteArray SampleJournal(int lines) {
    static const char* words[] = {"liefde", "werk", "gezondheid", "reis", "familie", "geld",
                                  "verhuizing", "vriendschap", "studie", "tuin"};
    QByteArray out;
    out.reserve(qsizetype(lines) * 52);
    for (int i = 0; i < lines; ++i) {
        const QByteArray date = QByteArray::number(10 + i % 18) + ".feb.24";
        const QByteArray remark = QByteArray("vraag ") + QByteArray::number(i) + " over " +
                                  words[i % 10] + (i % 7 == 0 ? " \xC3\xAB" : "");
        switch (i % 3) {
            case 0: out += date + " (" + remark + ") / 01 05 72\r\n"; break;
            case 1: out += date + " *(" + remark + ") / 05 12 40 17 52\r\n"; break;
            default: out += date + " #(" + remark + ") / 00 04 00 01 02 03 00 05 00\r\n"; break;
        }
    }
    return out;
}
