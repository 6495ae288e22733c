/*
 * Turns text lines into list-file bytes and back, and sends mouse and key events to the list view
 * as a user would. The static helpers look up journalWindow() at each call, so they need live
 * windows but keep working after a test recreates them. A place is a row of the view's model,
 * counted from 0.
 */
#pragma once
// The list window's tests: the program's windows in a Dutch locale, with helpers to write a
// list file, click and key in the list, and read what it shows.

#include <QTableView>
#include <QLocale>
#include <QTest>

#include <ostream>

#include "core/journal/listfile.h"
#include "core/spreads/spreadstate.h"
#include "support/program.h"
#include "support/testsupport.h"
#include "ui/journal/journalwindow.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
// Hex makes bytes visible that text would hide: a line end prints as 0d 0a.
inline void PrintTo(const QByteArray& b, std::ostream* os) { *os << b.toHex(' ').toStdString(); }
inline void PrintTo(const QStringList& l, std::ostream* os) {
    *os << "{";
    for (const QString& s : l) *os << "\n  \"" << s.toStdString() << '"';
    *os << " }";
}

class ListTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        // Must come before setDefault: QLocale() copies the default of that moment, which TearDown
        // puts back for later tests.
        locale_ = QLocale();
        QLocale::setDefault(QLocale(QLocale::Dutch));
    }
    void TearDown() override {
        QLocale::setDefault(locale_);
        ProgramTest::TearDown();
    }

    // The last line is ended too: {"a", ""} gives "a\r\n\r\n", and no lines give no bytes.
    static QByteArray Crlf(const QStringList& lines) {
        QByteArray b;
        for (const QString& l : lines) b += l.toUtf8() + "\r\n";
        return b;
    }
    static void writeList(const QStringList& lines, const QString& name = kListFileName) {
        WriteFileBytes(name, Crlf(lines));
    }
    // Reads the disk, not the window, and decodes; a check of encoding or line ends must compare
    // bytes instead.
    static QStringList FileLines(const QString& name = kListFileName) {
        return decodeListBytes(ReadFileBytes(name)).lines.toStringList();
    }

    static QModelIndex Index(int place) {
        return journalWindow()->listView()->model()->index(place, 0);
    }
    // A mouse click on a line of the shown list, with keyboard modifiers.
    static void Click(int place, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTableView* v = journalWindow()->listView();
        // Scrolling comes first, since the centre of a row out of view lies outside the viewport
        // and the click would miss it.
        v->scrollTo(Index(place));
        QTest::mouseClick(v->viewport(), Qt::LeftButton, mods, v->visualRect(Index(place)).center());
    }
    static void DoubleClick(int place) {
        QTableView* v = journalWindow()->listView();
        v->scrollTo(Index(place));
        const QPoint p = v->visualRect(Index(place)).center();
        // The view takes a double-click as one only on the index last pressed, so a plain click
        // goes before it.
        QTest::mouseClick(v->viewport(), Qt::LeftButton, Qt::NoModifier, p);
        QTest::mouseDClick(v->viewport(), Qt::LeftButton, Qt::NoModifier, p);
    }
    static void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(journalWindow()->listView(), Qt::Key(key), mods);
    }

    QLocale locale_;
};

// Twelve lines, four of each kind, in the order three, five, nine.
inline QStringList TwelveLines() {
    QStringList lines;
    for (int i = 1; i <= 4; ++i) {
        const QString d = QStringLiteral("0%1.jan.24").arg(i);
        const QString n = QStringLiteral("%1").arg(10 + i);
        // Place % 3 gives the kind, set by the mark before the bracket; i = 2 puts "02.jan.24
        // (drie 2) / 01 02 12" at place 3.
        lines << d + " (drie " + QString::number(i) + ") / 01 02 " + n
              << d + " *(vijf " + QString::number(i) + ") / 05 12 40 17 " + n
              << d + " #(negen " + QString::number(i) + ") / 01 02 03 04 05 06 07 08 " + n;
    }
    return lines;
}
