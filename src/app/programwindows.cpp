#include <QApplication>

#include "ui/controls/accessibility.h"
#include "app/programwindows.h"

#include "app/journalmerges.h"

#include <QLineEdit>
#include <QObject>
#include <QTimer>

#include <initializer_list>
#include <optional>

#include "core/base/seams.h"
#include "core/journal/journal.h"
#include "core/journal/savedline.h"
#include "core/spreads/spreadstate.h"
#include "ui/help/helpwindow.h"
#include "ui/journal/journalwindow.h"
#include "ui/main/mainwindow.h"
#include "ui/spreads/lineoffivewindow.h"
#include "ui/spreads/ninecardwindow.h"
#include "ui/spreads/threecardwindow.h"

ProgramWindows::ProgramWindows(SpreadState& state) : state_(state) {
    // A new run: the backup on the disk is not yet one of its own.
    store_.Start();
    installAccessibility();
    main_ = new MainWindow(state);
    journal_ = new JournalWindow(state, store_);
    help_ = new HelpWindow(main_);
    lineOfFive_ = new LineOfFiveWindow(state);
    nineCard_ = new NineCardWindow(state);
    threeCard_ = new ThreeCardWindow(state);
    merges_ = new JournalMerges(store_, journal_);
    wire();
    // Conflict copies left while the program did not run are looked for once it runs.
    QTimer::singleShot(0, merges_, &JournalMerges::lookForCopies);
}

ProgramWindows::~ProgramWindows() {
    // No focus ring follows the focus through windows being deleted.
    QObject::disconnect(qApp, nullptr, &focusMarks_, nullptr);
    state_.boxText = nullptr;
    state_.dayCard = nullptr;
    journal_->setLayOut(nullptr);
    delete merges_;
    const std::initializer_list<QObject*> windows = {threeCard_, nineCard_, lineOfFive_,
                                                     help_,      journal_,  main_};
    for (QObject* w : windows) QObject::disconnect(w, nullptr, nullptr, nullptr);
    for (QObject* w : windows) delete w;
}

void ProgramWindows::wire() {
    state_.boxText = [this](SpreadWindow window, int box) { return boxText(window, box); };
    state_.dayCard = [this](int position) { return main_->daySpread().DayCards[position]; };
    journal_->setLayOut([this](const QString& line) { return layOut(line); });
    QObject::connect(journal_, &JournalWindow::layOutStarting, nineCard_, [this] {
        if (nineCard_->isVisible()) nineCard_->zirnaOrderBox()->setChecked(false);
    });
    QObject::connect(main_, &MainWindow::wholeListRequested, journal_,
                     [this] { journal_->showSavedList(); });
    QObject::connect(main_, &MainWindow::programEnding, main_, [this] { store_.end(); });
    QObject::connect(journal_, &JournalWindow::folderChanged, merges_, &JournalMerges::lookForCopies);
    QObject::connect(journal_, &JournalWindow::mergeFileRequested, merges_, &JournalMerges::mergeFile);

    // The kinds of line each card window narrows the list to: main window all three.
    struct Kinds {
        CardWindow* window;
        bool three, five, nine;
    };
    for (const Kinds k :
         {Kinds{main_, true, true, true}, Kinds{threeCard_, true, false, false},
          Kinds{lineOfFive_, false, true, false}, Kinds{nineCard_, false, false, true}}) {
        CardWindow* w = k.window;
        QObject::connect(w, &CardWindow::windowRequested, w,
                         [this](SpreadWindow window) { show(window); });
        QObject::connect(w, &CardWindow::mainWindowReplaced, w, [this] { main_->hide(); });
        QObject::connect(w, &CardWindow::programCloseRequested, w, [this] { main_->close(); });
        QObject::connect(w, &CardWindow::helpRequested, w, [this] { help_->showHelp(); });
        QObject::connect(w, &CardWindow::listOpened, journal_, &JournalWindow::openWithKinds);
        QObject::connect(w, &CardWindow::listNarrowed, journal_, &JournalWindow::narrowToKinds);
        if (w == main_) {
            QObject::connect(w, &CardWindow::saveRequested, w, [this] { save(); });
        } else {
            // After a spread window's save, a list on screen shows that window's kind again.
            QObject::connect(w, &CardWindow::saveRequested, w, [this, k] {
                save();
                if (journal_->isVisible()) journal_->narrowToKinds(k.three, k.five, k.nine);
            });
        }
    }
}

void ProgramWindows::show(SpreadWindow window) {
    switch (window) {
        case SpreadWindow::Main:
            main_->show();
            break;
        case SpreadWindow::ThreeCard:
            threeCard_->show();
            break;
        case SpreadWindow::LineOfFive:
            lineOfFive_->show();
            break;
        case SpreadWindow::NineCard:
            nineCard_->show();
            break;
    }
}

QString ProgramWindows::boxText(SpreadWindow window, int box) const {
    // A window not built yet was never shown nor filled: its boxes are as they are made, empty.
    // The main window asks at every start; the answer needs no window built.
    const auto textOf = [box](const auto* w) {
        return w->isBuilt() ? w->numberBox(box)->text() : QString();
    };
    switch (window) {
        case SpreadWindow::ThreeCard:
            return textOf(threeCard_);
        case SpreadWindow::LineOfFive:
            return textOf(lineOfFive_);
        case SpreadWindow::NineCard:
            return textOf(nineCard_);
        case SpreadWindow::Main:
            break;
    }
    return QString::number(main_->daySpread().DayCards[box]);
}

void ProgramWindows::save() {
    saveSpread(state_, *this);
}

// The kind of line follows the visible spread window; were both the nine-card window and the
// line of five on screen, the nine-card line wins.
LineKind ProgramWindows::visibleKind() const {
    if (nineCard_->isVisible()) return LineKind::Nine;
    if (lineOfFive_->isVisible()) return LineKind::Five;
    return LineKind::Three;
}

void ProgramWindows::listWritten(const JournalResult& written) {
    journal_->reloadList(written.list, written.stamp);
}

void ProgramWindows::saveEnded(const JournalResult* written) {
    if (!journal_->isVisible()) return;
    // After a save the list just written is shown as it is, not read back from the disk; a
    // search the user typed stays.
    if (written) {
        journal_->showAfterSave(&written->list, written->stamp);
    } else {
        journal_->showAfterSave(nullptr, {});
    }
}

// Lays the numbers of one line out by its kind; false when a field is not a number (the
// message is shown, and what was laid out before it stays).
bool ProgramWindows::layOut(const QString& line) {
    const SavedTail tail = readTail(line);
    if (tail.kind == LineKind::None) return true;
    state_.readingLine = line;

    auto numberAt = [&](int i) {
        const std::optional<int> v = fieldNumber(tail.fields[i - 1]);
        if (!v) prompts().message(notANumberMessage(tail.fields[i - 1]));
        return v;
    };
    auto number = [&](int i, int* n) {
        const std::optional<int> v = numberAt(i);
        if (v) *n = *v;
        return v.has_value();
    };
    auto setChoices = [&] {
        for (int k = 1; k <= 3; ++k) {
            int n = 0;
            if (!number(k, &n)) return false;
            main_->selectChoice(k, n);
        }
        for (int k = 1; k <= 3; ++k) main_->showChosenCard(k);
        return true;
    };
    auto setEdits = [&](std::initializer_list<QLineEdit*> edits) {
        int i = 1;
        for (QLineEdit* e : edits) {
            int n = 0;
            if (!number(i++, &n)) return false;
            e->setText(QString::number(n));
        }
        return true;
    };

    const bool mainShown = main_->isVisible();
    switch (tail.kind) {
        case LineKind::Three:
            if (!setChoices()) return false;
            if (!mainShown && !setEdits({threeCard_->numberBox(1), threeCard_->numberBox(2),
                                         threeCard_->numberBox(3)}))
                return false;
            return true;
        case LineKind::Five:
            if (mainShown && !setChoices()) return false;
            if (!setEdits({lineOfFive_->numberBox(1), lineOfFive_->numberBox(2),
                           lineOfFive_->numberBox(3), lineOfFive_->numberBox(4),
                           lineOfFive_->numberBox(5)}))
                return false;
            // A nine-card window on screen shows the line as its cross.
            if (nineCard_->isVisible()) return nineCard_->layOutLine(tail.kind, numberAt);
            return true;
        case LineKind::Nine:
            if (mainShown && !setChoices()) return false;
            return nineCard_->layOutLine(tail.kind, numberAt);
        case LineKind::None:
            break;
    }
    return true;
}
