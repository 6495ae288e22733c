#pragma once
// The journal the crash test's saver writes: line j of the list file (counted over every run,
// hand-written lines included) is the day spread of the cards JournalCards(j), saved from the
// main window with its offered remark on JournalDay.

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>

#include "core/deck/deck.h"
#include "core/journal/savedline.h"

inline const QDate kJournalDay{2024, 2, 14};

// Consecutive lines differ in their first card, so every save follows a change of card.
inline std::array<CardNo, 3> JournalCards(qsizetype j) {
    return {CardNo(1 + j % 72), CardNo(1 + (j / 72 + 5) % 72), CardNo(1 + (j * 31 + 7) % 72)};
}

inline QString JournalLine(qsizetype j) {
    const auto cards = JournalCards(j);
    QStringList names, fields;
    for (CardNo c : cards) {
        names << CardNames[c];
        fields << twoDigitField(QString::number(c));
    }
    return buildSavedLine(saveDate(kJournalDay), LineKind::Three,
                          storedRemark(cutRemark(names.join(QStringLiteral(", ")))), fields);
}
