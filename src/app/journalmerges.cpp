/*
 * Finds conflict copies beside the list, or takes a file the user picks, and puts one at a time
 * before the user in a single reused merge window. Both ways meet in offer(), which has the store
 * read the file and then fills the window; the window's signals lead on to the merge or to
 * remembering the refusal. File stamps tie the steps together: they tell whether a question on
 * screen is still current and whether an answered copy has changed since.
 */
#include "app/journalmerges.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QScopedValueRollback>
#include <QTimer>

#include "core/base/seams.h"
#include "core/journal/conflictcopies.h"
#include "core/journal/journal.h"
#include "ui/controls/printing.h"
#include "ui/journal/journalwindow.h"
#include "ui/journal/mergewindow.h"

JournalMerges::JournalMerges(JournalStore& store, JournalWindow* journal)
    : store_(store), journal_(journal), retry_(new QTimer(this)) {
    // Single shot, so each put-off look starts one new wait; a look that is still blocked starts
    // the timer again itself.
    retry_->setSingleShot(true);
    retry_->setInterval(500);
    connect(retry_, &QTimer::timeout, this, &JournalMerges::lookForCopies);
}

// The merge window is made without a parent, so it has to be deleted here; if none was ever made,
// this deletes null.
JournalMerges::~JournalMerges() { delete window_.data(); }

// A hidden window counts as none, though the object is kept for the next offer.
MergeWindow* JournalMerges::window() const {
    return window_ && window_->isVisible() ? window_.data() : nullptr;
}

QString JournalMerges::folder() const {
    // A linked list's copies are made beside the file the link leads to.
    return QFileInfo(resolvedFileName(kListFileName)).absolutePath();
}

void JournalMerges::lookForCopies() {
    // Not under a question of the program's own: looked at again in a moment.
    if (busy_ || QApplication::activeModalWidget()) {
        retry_->start();
        return;
    }
    // Stays set until this function returns, on every path. A look that comes in meanwhile is put
    // off by the timer instead of running inside this one.
    const QScopedValueRollback<bool> busy(busy_, true);
    const QString listName = QFileInfo(resolvedFileName(kListFileName)).fileName();
    const QString dir = folder();
    removeOwnFileConflicts(dir, listName, kBackupFileName);
    // The two folders differ when the list is a link to a file elsewhere; then both are cleared.
    if (QFileInfo(kBackupFileName).absolutePath() != dir) {
        removeOwnFileConflicts(QFileInfo(kBackupFileName).absolutePath(), listName, kBackupFileName);
    }

    if (MergeWindow* open = window()) {
        const MergeOffer& shown = open->offer();
        if (!shown.conflictCopy) return;  // a file the user picked: the user answers it
        const FileStamp copyNow = stampOf(shown.otherName);
        if (!copyNow.exists) {
            // Joined or removed elsewhere (another computer's copy of the program): no question
            // is left.
            open->hide();
        } else if (copyNow == shown.otherStamp && stampOf(kListFileName) == shown.listStamp) {
            // Neither file has changed, so the window is left as it is, with what the user has
            // chosen in it.
            return;
        } else {
            offer(shown.otherName, true);
            return;
        }
    }
    for (const ConflictCopy& copy : findConflictCopies(dir, listName, kBackupFileName)) {
        if (copy.of != ConflictCopy::Of::Journal) continue;
        const QString path = QDir(dir).filePath(copy.fileName);
        const auto answered = answered_.constFind(path);
        // The stamp is compared as well as the path: a copy written again after its answer no
        // longer matches and is offered anew.
        if (answered != answered_.constEnd() && answered.value() == stampOf(path)) continue;
        offer(path, true);
        // No window here means that the offer failed and was reported, so the loop goes on: with
        // two copies, the first unreadable, the second is still offered.
        if (window()) return;
    }
}

void JournalMerges::mergeFile() {
    const std::optional<QString> name = printDialogs().openFileName(
        journal_, QStringLiteral("Lijst samenvoegen"),
        QStringLiteral("Tekstbestanden (*.txt *.bak);;Alle bestanden (*)"));
    if (!name) return;
    // Both names are resolved first, so picking a link to the list is also recognised as picking
    // the list itself.
    if (resolvedFileName(*name) == resolvedFileName(kListFileName)) {
        prompts().message(QStringLiteral("Dat is ZirnaCards.txt zelf; kies een andere lijst om "
                                         "ermee samen te voegen."));
        return;
    }
    offer(*name, false);
}

void JournalMerges::offer(const QString& path, bool conflictCopy) {
    MergeOffer offer;
    const JournalResult r = store_.offerMerge(path, conflictCopy, &offer);
    if (!r.ok()) {
        // Named once and left alone: asked about again only when it changes.
        answered_.insert(path, stampOf(path));
        // Only a window showing this same file is closed; a question about another file stays
        // open.
        if (window_ && window_->offer().otherName == path) window_->hide();
        prompts().message(r.error);
        return;
    }
    // Made at the first offer and connected just once; connecting at each offer would run the
    // handlers several times per click.
    if (!window_) {
        window_ = new MergeWindow;
        connect(window_, &MergeWindow::mergeChosen, this, &JournalMerges::mergeChosen);
        connect(window_, &MergeWindow::cancelled, this, &JournalMerges::cancelled);
    }
    window_->setOffer(offer);
    window_->show();
    window_->raise();
    window_->activateWindow();
}

void JournalMerges::mergeChosen() {
    // A copy, because offer() below replaces the window's own offer while these values are still
    // in use.
    const MergeOffer offered = window_->offer();
    const JournalResult r = store_.merge(offered, window_->keptLines());
    switch (r.outcome) {
        case JournalResult::Outcome::Done:
            break;
        case JournalResult::Outcome::ListChanged:
            offer(offered.otherName, offered.conflictCopy);
            prompts().message(QStringLiteral(
                "ZirnaCards.txt of de andere lijst is intussen veranderd. De regels zijn "
                "bijgewerkt: kijk ze na en kies opnieuw Samenvoegen."));
            return;
        default:
            prompts().message(r.error);
            return;
    }
    // Hidden before the next look, which would otherwise find this window still open and take its
    // question as unanswered.
    window_->hide();
    journal_->followFile();
    if (!r.warning.isEmpty()) prompts().message(r.warning);
    // The next copy, if there is one.
    QTimer::singleShot(0, this, &JournalMerges::lookForCopies);
}

void JournalMerges::cancelled() {
    const MergeOffer& offered = window_->offer();
    // Keeps the stamp of the version that was shown, not of the file as it is now: a copy changed
    // while the window was open is asked about again. A file the user picked is not remembered.
    if (offered.conflictCopy) answered_.insert(offered.otherName, offered.otherStamp);
}
