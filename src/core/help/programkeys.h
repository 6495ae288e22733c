#pragma once
// Every key of the program, in one table: the help window's key section, the buttons' tool tips
// and the keys a screen reader announces are made from it, and a test holds the man pages to it.

#include <QList>
#include <QString>

struct ProgramKey {
    QString keys;    // as QKeySequence writes them ("Alt+R", "Ctrl+F", "PgDown"); several: ", "
    QString where;   // the window or windows, in Dutch
    QString action;  // what the key does, in Dutch
};

const QList<ProgramKey>& programKeys();

// The key of one action in one window, "" when the table has none. window and action are
// matched as the table spells them.
QString keyFor(const QString& where, const QString& action);

// The help window's key section: a heading, then one line per key.
QStringList keyHelpLines();

// Every single key the table names ("Up, Down" gives two).
QStringList allKeyNames();
