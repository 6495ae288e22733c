#include "core/journal/savespread.h"

#include <optional>

#include "core/base/seams.h"
#include "core/journal/listfile.h"
#include "core/journal/savedline.h"
#include "core/journal/waitcursor.h"
#include "core/spreads/spreadstate.h"
#include "core/journal/journal.h"

namespace {

// Appends the line to the list file as it is now and writes the backup; false (with the
// message shown) when a step fails, which then ends the save there. *written is the result.
bool storeLine(const QString& line, JournalResult* written, SaveTarget& target) {
    JournalResult r = target.journalStore().append(line);
    if (!r.ok()) {
        prompts().message(r.error);
        return false;
    }
    target.listWritten(r);
    *written = std::move(r);
    return true;
}

}  // namespace

void saveSpread(SpreadState& state, SaveTarget& target) {
    std::optional<JournalResult> written;
    {
        const WaitCursor wait;  // also while the input box is open
        for (;;) {
            const std::optional<QString> answer =
                prompts().inputUpTo(QStringLiteral("Bewaren in ZirnaCards.txt?"),
                                    QStringLiteral("Omschrijving: Max 90 tekens."),
                                    state.saveRemark, kRemarkLength);
            if (!answer) break;
            // Cut before the check: a "/" behind the 90th character is dropped, not refused.
            state.saveRemark = cutRemark(*answer);
            if (hasForbiddenChars(state.saveRemark)) {
                prompts().message(QStringLiteral("Niet toegestane tekens:  * , # , /"));
                continue;
            }
            state.saveRemark = storedRemark(state.saveRemark);
            const LineKind kind = target.visibleKind();
            QStringList fields;
            for (int i = 1; i <= fieldCount(kind); ++i) fields << state.saveNumbers[i];
            const QString line = buildSavedLine(saveDate(today()), kind, state.saveRemark, fields);
            if (!storeLine(line, &written.emplace(), target)) return;
            state.readingLine = line;
            state.spreadSaved = true;
            state.carrySaved = true;
            // Saved, but without its backup: said as it is, and a second "Bewaar" is refused.
            if (!written->warning.isEmpty()) prompts().message(written->warning);
            break;
        }
    }
    target.saveEnded(written ? &*written : nullptr);
}

QString saveField(const QString& text) { return twoDigitField(text); }

bool refuseSavedSpread(const SpreadState& state) {
    if (!state.spreadSaved) return false;
    prompts().message(QStringLiteral("   Legging is al Bewaard!"));
    return true;
}
