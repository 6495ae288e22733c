/*
 * Turns saved journal lines into rows of separate fields and writes those rows out as CSV.
 * journalCsv makes one date reader, sends each line with it through readJournalRow and builds the
 * cells from what comes back. cardNumberCell simplifies the card numbers, and csvField escapes
 * each data cell before it joins the output.
 */
#include "core/export/journalrows.h"

#include "core/journal/linesearch.h"

JournalRow readJournalRow(QStringView line) { return readJournalRow(line, LineDateReader()); }

JournalRow readJournalRow(QStringView line, const LineDateReader& dates) {
    JournalRow row;
    row.kind = filterKind(line);
    // Key 0 means no readable date. A line of no kind then leaves both date members empty.
    if (const int key = dates.key(line); key != 0) {
        row.date = dateOfKey(key);
    } else if (row.kind != LineKind::None) {
        // first() needs a count within the view, hence the min for lines shorter than 9
        // characters.
        row.rawDate = line.first(std::min<qsizetype>(9, line.size())).trimmed().toString();
    }
    // Numbers only from a line of a kind: a hand-written line keeps all its text as remark.
    if (row.kind != LineKind::None) {
        // filterKind and readTail judge separately, so a row can have a kind and still no fields.
        const SavedTail tail = readTail(line);
        if (tail.kind != LineKind::None) row.fields = tail.fields;
    }
    row.remark = lineRemark(line).toString();
    if (row.kind != LineKind::None && row.remark == QStringLiteral("...")) row.remark.clear();
    return row;
}

QString cardNumberCell(const QString& field) {
    const std::optional<int> n = fieldNumber(field);
    if (!n) return field.trimmed();
    return *n == 0 ? QString() : QString::number(*n);
}

QString csvField(const QString& text) {
    QString t = text;
    // The apostrophe goes in before the quoting test, so =1;2 becomes '=1;2 and is then quoted as
    // a whole.
    if (!t.isEmpty() && QStringLiteral("=+-@\t\r").contains(t.front())) t.prepend(u'\'');
    const bool quote = t.contains(u';') || t.contains(u'"') || t.contains(u'\n') ||
                       t.contains(u'\r') || (!t.isEmpty() && (t.front().isSpace() || t.back().isSpace()));
    if (!quote) return t;
    t.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + t + u'"';
}

QByteArray journalCsv(const ListLines& lines) {
    QString out;
    out.reserve(lines.text().size() * 2 + 128);
    out += QStringLiteral("Datum;Soort");
    for (int i = 1; i <= 9; ++i) out += QStringLiteral(";Kaart %1").arg(i);
    out += QStringLiteral(";Opmerking\r\n");
    const LineDateReader dates;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const JournalRow row = readJournalRow(lines.at(i), dates);
        out += csvField(row.date.isValid() ? row.date.toString(QStringLiteral("yyyy-MM-dd"))
                                           : row.rawDate);
        out += u';';
        out += csvField(kindName(row.kind));
        for (int k = 0; k < 9; ++k) {
            out += u';';
            // Places without a field still get their separator, so a 3-card row has six empty
            // cells and its remark stays in the twelfth column.
            if (k < row.fields.size()) out += csvField(cardNumberCell(row.fields[k]));
        }
        out += u';';
        out += csvField(row.remark);
        out += QStringLiteral("\r\n");
    }
    return QByteArray("\xEF\xBB\xBF") + out.toUtf8();
}
