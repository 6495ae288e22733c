#pragma once
// How a saved line is drawn in the list. The list is browsed for its numbers, so they must
// stand in their saved order whatever the remark holds: right-to-left script, direction
// controls or line breaks. For display only: the file keeps its bytes.

#include <QString>
#include <QStringView>

// The line as the list draws it, left to right: date and mark, remark and numbers each isolated
// from the others (the remark takes its own direction inside), and every line or paragraph
// break shown as a space.
QString displayedLine(QStringView line);
