/*
 * Turns the union of two journals into a list of choices, and screens a file before
 * JournalStore::offerMerge builds such an offer from it.
 */
#include "core/journal/conflictmerge.h"

#include <QDir>

#include "core/journal/savedline.h"

MergeOffer makeOffer(const ListLines& list, const ListLines& other, const RemovedLines& removedHere) {
    MergeOffer offer;
    offer.plan = unionMerge(list, other);
    // Equal lines removed here: as many of them count as deleted here as were removed.
    RemovedLines left = removedHere;
    for (qsizetype i = 0; i < offer.plan.size(); ++i) {
        const MergedLine& m = offer.plan[i];
        if (m.from == MergedLine::From::Both) continue;
        OfferedLine line;
        line.side = m.from == MergedLine::From::Theirs ? OfferedLine::Side::Copy
                                                       : OfferedLine::Side::Journal;
        line.text = line.side == OfferedLine::Side::Copy ? other.line(m.theirs) : list.line(m.ours);
        auto it = left.find(line.text);
        // With a count of 1 and two such lines in the copy, the first starts unticked and uses up
        // the count; the second stays ticked.
        if (it != left.end() && it.value() > 0) {
            --it.value();
            line.deletedHere = true;
            line.keep = false;
        }
        offer.lines << line;
        // A plan of Both, Theirs, Both, Ours gives planAt 1, 3; merge drops unticked lines from
        // the plan through these places, so both lists must grow together.
        offer.planAt << i;
    }
    return offer;
}

bool looksLikeJournal(const ListText& text) {
    // Tested before emptiness, so an empty text passes only if it decoded cleanly.
    if (!text.clean || text.lines.text().contains(QChar(0))) return false;
    if (text.lines.isEmpty()) return true;
    for (qsizetype i = 0; i < text.lines.size(); ++i) {
        if (readTail(text.lines.at(i)).kind != LineKind::None) return true;
    }
    return false;
}

QString notAJournalMessage(const QString& name) {
    return QStringLiteral(
               "\"%1\" lijkt geen lijst van ZirnaCards: er staat geen bewaarde legging in.\n"
               "Er is niets samengevoegd; het bestand blijft staan zoals het is.")
        .arg(QDir::toNativeSeparators(name));
}
