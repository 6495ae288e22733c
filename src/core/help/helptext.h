#pragma once
// The fixed text of the help window, one entry per line.

#include <QString>
#include <QStringList>

// Every content line starts with one space; empty entries separate the sections.
const QStringList& helpTextLines();

// The lines joined with line breaks, as the help window shows them.
QString helpText();
