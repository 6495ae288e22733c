#pragma once
// Saving a spread as one line of the list file.

#include <QString>

// Asks for the remark and appends one line, built from SaveNumbers and SaveRemark and the kind
// of the visible spread window, to the list file; writes the backup; refreshes the list window.
void SaveSpread();

// A number text as stored in a line: "5" -> "05", "" -> "00", two characters unchanged.
QString SaveField(const QString& text);

// The first step of every save preparer: while the spread is saved, tells the user
// "   Legging is al Bewaard!" and returns true (the preparer stops).
bool RefuseSavedSpread();
