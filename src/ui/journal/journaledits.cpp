#include "ui/journal/journalwindow.h"

// The window's changes of the list file: clear, delete, edit a remark, restore, copy.

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QScopedValueRollback>

#include <cstdlib>
#include <optional>

#include "core/base/seams.h"
#include "core/journal/savedline.h"
#include "core/journal/waitcursor.h"
#include "core/spreads/spreadstate.h"
#include "ui/journal/savedlinesmodel.h"

namespace {

// Disables the window for as long as one of its questions is open.
class DisabledWhile {
public:
    explicit DisabledWhile(QWidget* w) : w_(w) { w_->setEnabled(false); }
    ~DisabledWhile() { w_->setEnabled(true); }
    DisabledWhile(const DisabledWhile&) = delete;
    DisabledWhile& operator=(const DisabledWhile&) = delete;

private:
    QWidget* w_;
};

bool askList(const QString& text) {
    return prompts().confirm(QStringLiteral("Lijst"), text, Prompts::Icon::Warning);
}

}  // namespace

bool JournalWindow::findLineInFile() {
    ensureBuilt();
    const int current = currentPlace();
    if (current < 0 || !listFileExists(kListFileName)) return false;
    const QString text = model_->lines().line(current);
    const ListRead r = readListFile(kListFileName);
    if (!r.ok) {
        prompts().message(r.error);
        return false;
    }
    int found = 0;
    for (qsizetype i = 0; i < r.text.lines.size(); ++i) {
        if (r.text.lines.at(i) == text) found = int(i) + 1;  // the last equal line wins
    }
    if (found == 0) return false;
    lineNo_ = found;
    return true;
}

void JournalWindow::clearList() {
    ensureBuilt();
    if (lineCount() == 0) return;
    const QScopedValueRollback<bool> busy(busy_, true);
    const DisabledWhile disabled(this);
    if (!askList(QStringLiteral("Totale Lijst met alle leggingen Leegmaken?!"))) return;
    // What the file holds now is emptied, lines another copy added included: the backup
    // keeps them all.
    const JournalResult r = store_.empty();
    if (!r.ok()) {
        prompts().message(r.error);
        return;
    }
    if (allKinds()) {
        showAll(r.list);
    } else {
        showPart({});
    }
    shownStamp_ = r.stamp;
    rememberFile(r.list.lines, r.stamp);
    totalCount_ = 0;
    showCount();
}

int JournalWindow::chosenPlace() {
    const int current = currentPlace();
    const QList<int> selected = selectedPlaces();
    if (current >= 0 && selected.contains(current)) return current;
    // A current line that is not selected (Ctrl+click took it out of the selection) is not
    // what the user sees as chosen: the selected line nearest to it is.
    if (selected.isEmpty()) return -1;
    int nearest = selected.first();
    for (int p : selected) {
        if (std::abs(p - current) < std::abs(nearest - current)) nearest = p;
    }
    makeCurrent(nearest);
    return nearest;
}

bool JournalWindow::showChosenInFile(ChosenLine* chosen) {
    const int place = chosenPlace();
    if (place < 0 || !listFileExists(kListFileName)) return false;
    const QList<ChosenLine> line = chooseLines(model_->lines(), {place});
    // One read: the line is found in it by its text and occurrence, and the list shows it.
    const ListRead r = readListFile(kListFileName);
    if (!r.ok) {
        prompts().message(r.error);
        return false;
    }
    const QList<qsizetype> found = placesOf(r.text.lines, line);
    if (found.isEmpty()) return false;
    lineNo_ = int(found.first()) + 1;
    showSavedList(r.text, r.stamp);
    selectPlace(lineNo_ - 1);
    setLineLabel(lineNo_);
    *chosen = chooseLines(model_->lines(), {found.first()}).first();
    return true;
}

void JournalWindow::deleteSelection() {
    ensureBuilt();
    const QScopedValueRollback<bool> busy(busy_, true);
    std::optional<WaitCursor> wait;
    QString question = QStringLiteral("Selectie wordt verwijderd!");
    if (!allKinds()) {
        // In a narrowed list only the chosen line is deleted: find it in the whole file, and
        // name it in the question, since the list the user chose it in is gone by then.
        ChosenLine line;
        if (!showChosenInFile(&line)) return;
        question += QStringLiteral("\n\n") + line.text;
        wait.emplace();
    }
    const DisabledWhile disabled(this);
    const int current = chosenPlace();
    const QList<int> selected = selectedPlaces();
    if (!selected.isEmpty()) {
        // Deleting the most recent save lets the spread on screen be saved again, also when
        // the user then cancels.
        if (current == lineCount() - 1) state_.spreadSaved = false;
        // The lines the user chose, taken before the question: while it is open another copy
        // may change the file, and the choice is made in the file as it is then.
        const QList<ChosenLine> chosen =
            chooseLines(model_->lines(), QList<qsizetype>(selected.begin(), selected.end()));
        if (askList(question)) {
            const JournalResult r = store_.remove(chosen);
            if (!r.ok()) {
                prompts().message(r.error);
                return;
            }
            // What was just written is what the file now holds.
            showChanged(r.list, r.stamp);
            totalCount_ = lineCount();
            showCount();
        }
    }
    makeCurrent(lineCount() - 1);
    setLineLabel(0);
}

void JournalWindow::editRemark() {
    ensureBuilt();
    const QScopedValueRollback<bool> busy(busy_, true);
    ChosenLine chosen;
    if (!showChosenInFile(&chosen)) return;
    if (selectedPlaces().size() != 1) return;
    const QString old = chosen.text;
    const JournalResult backup = store_.backUp();
    if (!backup.ok()) {
        prompts().message(backup.error);
        return;
    }
    const RemarkSplit split = splitRemark(old);
    if (!split.ok) {
        prompts().message(
            QStringLiteral("Deze regel heeft geen opmerking tussen haakjes op de gewone plaats "
                           "en kan hier niet bewerkt worden. De regel blijft zoals hij is."));
        return;
    }
    const std::optional<QString> answer =
        prompts().input(QStringLiteral("Bewerk Selectie:"),
                        QStringLiteral("Max. Ongeveer 90 tekens."), split.remark);
    if (!answer) return;
    QString text = flattenLineBreaks(*answer);
    if (text.isEmpty()) text = QStringLiteral("...");
    if (hasForbiddenChars(text)) {
        prompts().message(QStringLiteral("Niet toegestane tekens:  * , # , /"));
        return;
    }
    const QString edited = split.head + text + split.tail;
    JournalResult r;
    {
        const WaitCursor wait;
        // The line as it is in the file now: another copy may have changed or deleted it while
        // the input box was open.
        r = store_.replace(chosen, edited);
    }
    if (r.outcome == JournalResult::Outcome::LineChanged) {
        prompts().message(QStringLiteral(
            "Deze regel is intussen veranderd of gewist, door een ander venster van ZirnaCards "
            "of een ander programma.\nDe opmerking is niet opgeslagen; de lijst toont nu wat er "
            "in het bestand staat."));
        showChanged(r.list, r.stamp);
        totalCount_ = lineCount();
        showCount();
        makeCurrent(lineCount() - 1);
        return;
    }
    if (!r.ok()) {
        prompts().message(r.error);
        return;
    }
    showChanged(r.list, r.stamp);
    totalCount_ = lineCount();
    showCount();
    selectPlace(int(r.place));
}

void JournalWindow::restoreBackup() {
    ensureBuilt();
    const QScopedValueRollback<bool> busy(busy_, true);
    {
        const DisabledWhile disabled(this);
        if (!askList(QStringLiteral("Lijst Herstellen naar laatst bewerkte versie?"))) return;
    }
    const JournalResult r = store_.restore();
    if (!r.ok()) {
        // Why nothing was restored, in the store's words (no undo of this run, or another
        // copy changed what the undo needs).
        prompts().message(r.error);
        return;
    }
    showChanged(r.list, r.stamp);  // the kind filters stay as they are
    makeCurrent(lineCount() - 1);
    totalCount_ = lineCount();
    showCount();
}

void JournalWindow::copyList() {
    ensureBuilt();
    ensureFilled();
    QGuiApplication::clipboard()->setText(model_->lines().joined());
}
