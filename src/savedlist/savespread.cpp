#include "savedlist/savespread.h"

#include <optional>

#include "app/seams.h"
#include "app/sharedstate.h"
#include "app/windows.h"
#include "savedlist/history.h"
#include "savedlist/journal.h"
#include "savedlist/listfile.h"
#include "savedlist/savedline.h"
#include "savedlist/waitcursor.h"
#include "spreads/kruis9.h"
#include "spreads/lijn5.h"

namespace {

// The kind of line follows the visible spread window; were both the nine-card window and the
// line of five on screen, the nine-card line wins.
LineKind VisibleKind() {
    if (Form3 && Form3->isVisible()) return LineKind::Nine;
    if (Form2 && Form2->isVisible()) return LineKind::Five;
    return LineKind::Three;
}

// Appends the line to the list file as it is now and writes the backup; false (with the
// message shown) when a step fails, which then ends the save there. *written is the result.
bool StoreLine(const QString& line, JournalResult* written) {
    JournalResult r = Journal().Append(line);
    if (!r.ok()) {
        prompts().message(r.error);
        return false;
    }
    if (Verleden) Verleden->ReloadList(r.list, r.stamp);
    *written = std::move(r);
    return true;
}

}  // namespace

void SaveSpread() {
    std::optional<JournalResult> written;
    {
        const WaitCursor wait;  // also while the input box is open
        for (;;) {
            const std::optional<QString> answer =
                prompts().input(QStringLiteral("Bewaren in ZirnaCards.txt?"),
                                QStringLiteral("Omschrijving: Max 90 tekens."), SaveRemark);
            if (!answer) break;
            // Cut before the check: a "/" behind the 90th character is dropped, not refused.
            SaveRemark = CutRemark(*answer);
            if (HasForbiddenChars(SaveRemark)) {
                prompts().message(QStringLiteral("Niet toegestane tekens:  * , # , /"));
                continue;
            }
            SaveRemark = StoredRemark(SaveRemark);
            const LineKind kind = VisibleKind();
            QStringList fields;
            for (int i = 1; i <= FieldCount(kind); ++i) fields << SaveNumbers[i];
            const QString line = BuildSavedLine(SaveDate(Today()), kind, SaveRemark, fields);
            if (!StoreLine(line, &written.emplace())) return;
            SpreadSaved = true;
            CarrySaved = true;
            break;
        }
    }
    if (Verleden && Verleden->isVisible()) {
        // After a save the list just written is shown as it is, not read back from the disk.
        if (written) {
            Verleden->ShowSavedList(written->list, written->stamp);
        } else {
            Verleden->ShowSavedList();
        }
    }
}

QString SaveField(const QString& text) { return TwoDigitField(text); }

bool RefuseSavedSpread() {
    if (!SpreadSaved) return false;
    prompts().message(QStringLiteral("   Legging is al Bewaard!"));
    return true;
}
