#include "ui/journal/journalwindow.h"

#include <QApplication>
#include <QHeaderView>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QTimer>
#include <QKeyEvent>
#include <QShowEvent>
#include <QFile>
#include <QPainter>
#include <QScopedValueRollback>
#include <QAction>
#include <QMenu>
#include <QShortcut>
#include <QSignalBlocker>

#include <algorithm>

#include "core/base/seams.h"
#include "core/journal/savedline.h"
#include "core/spreads/spreadstate.h"
#include "ui/journal/findbar.h"
#include "ui/journal/journalexport.h"
#include "ui/journal/cardstatswindow.h"
#include "ui/journal/cardstorypanel.h"
#include "ui/journal/savedlinesmodel.h"
#include "ui/controls/buttonkeys.h"
#include "ui/controls/fittext.h"
#include "ui/controls/keypreview.h"
#include "ui/controls/look.h"
#include "ui/controls/onscreen.h"

namespace {

constexpr int kScrollWidth = 800;  // the list scrolls sideways over this many pixels
constexpr int kLineHeight = 16;

// Two sheets, one over the other: "copy".
QIcon copyIcon() {
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(QColor(64, 64, 64));
    p.setBrush(Qt::white);
    p.drawRect(1, 1, 9, 11);
    p.drawRect(5, 4, 9, 11);
    p.setPen(QColor(0, 0, 160));
    for (int y = 7; y <= 12; y += 2) p.drawLine(7, y, 12, y);
    return QIcon(pm);
}

QPushButton* makeButton(QWidget* parent, const QString& text, const QRect& geometry,
                        const QString& hint, bool tabStop) {
    auto* b = new QPushButton(text, parent);
    b->setGeometry(geometry);
    b->setCursor(Qt::PointingHandCursor);
    if (!hint.isEmpty()) b->setToolTip(hint);
    if (!tabStop) b->setFocusPolicy(Qt::ClickFocus);
    return b;
}

QCheckBox* makeKindBox(QWidget* parent, const QString& text, const QRect& geometry) {
    auto* c = new QCheckBox(text, parent);
    c->setGeometry(geometry);
    c->setChecked(true);
    return c;
}

// The count and line labels grow with their text, from their left edge.
void setLabelText(QLabel* label, const QString& text) {
    label->setText(text);
    label->resize(std::max(label->sizeHint().width(), 1), label->height());
}

}  // namespace

JournalWindow::JournalWindow(SpreadState& state, JournalStore& store, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      state_(state),
      store_(store) {
    setWindowTitle(QStringLiteral("ZirnaCards.txt"));
    setFixedSize(421, 546);
    move(280, 249);
    setFont(uiFont(13));
    setBackground(this, palette().color(QPalette::Button));

    // Another copy of the program may change the list at any time: its changes are shown.
    watcher_ = new QFileSystemWatcher(this);
    follow_ = new QTimer(this);
    follow_->setSingleShot(true);
    follow_->setInterval(100);  // a change is a few events in a row: one reload for them
    connect(follow_, &QTimer::timeout, this, &JournalWindow::followFile);
    connect(watcher_, &QFileSystemWatcher::fileChanged, follow_, qOverload<>(&QTimer::start));
    connect(watcher_, &QFileSystemWatcher::directoryChanged, follow_, qOverload<>(&QTimer::start));
    watchFile();
    // The window's actions are there from the start; what they do builds the controls.
    addListActions();
    addJournalExport(this);
    keepOnScreen(this);
    // The controls and the list wait for the first show or use: a list the user does not open
    // costs the start nothing.
    built_ = false;
}

void JournalWindow::setVisible(bool visible) {
    if (visible) ensureBuilt();
    QWidget::setVisible(visible);
}

void JournalWindow::ensureBuilt() const {
    if (built_) return;
    auto* self = const_cast<JournalWindow*>(this);
    self->built_ = true;
    self->buildControls();
}

void JournalWindow::buildControls() {
    clearListButton_ = makeButton(this, QStringLiteral("Wis Lijst"), {9, 8, 65, 22}, {}, false);
    countLabel_ = new QLabel(QStringLiteral("Aantal Vragen:"), this);
    countLabel_->setGeometry(81, 12, 88, 16);
    // Where the journal lives, for a user who looks for the file itself: the working folder,
    // which the program never changes.
    const QString journalPath = QFileInfo(kListFileName).absoluteFilePath();
    countLabel_->setToolTip(QStringLiteral("Lijst: ") + journalPath);
    lineLabel_ = new QLabel(QStringLiteral("Regel: 0"), this);
    lineLabel_->setGeometry(233, 12, 50, 16);
    copyListButton_ = makeButton(this, QStringLiteral("Kopieer Lijst"), {320, 8, 89, 22},
                                QStringLiteral("Kopieer Lijst naar Geheugen"), false);
    copyListButton_->setIcon(copyIcon());

    model_ = new SavedLinesModel(this);
    // A table of one column with fixed row height: it lays out 100,000 lines without touching
    // each of them, where a list view walks every row.
    listView_ = new QTableView(this);
    listView_->setGeometry(9, 41, 400, 439);
    listView_->setFont(uiFont(13));
    listView_->setItemDelegate(new SavedLineDelegate(listView_));
    listView_->horizontalHeader()->hide();
    listView_->verticalHeader()->hide();
    listView_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    listView_->horizontalHeader()->setDefaultSectionSize(kScrollWidth);
    listView_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    listView_->verticalHeader()->setMinimumSectionSize(kLineHeight);
    listView_->verticalHeader()->setDefaultSectionSize(kLineHeight);
    // The model comes last: hidden headers of fixed sizes measure nothing when it arrives.
    listView_->setModel(model_);
    listView_->setShowGrid(false);
    listView_->setWordWrap(false);
    listView_->setTabKeyNavigation(false);
    listView_->setSelectionBehavior(QAbstractItemView::SelectRows);
    listView_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    listView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    listView_->setTextElideMode(Qt::ElideNone);
    listView_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    listView_->setFocusPolicy(Qt::ClickFocus);
    listView_->installEventFilter(this);
    listView_->setAccessibleName(QStringLiteral("Bewaarde leggingen"));
    listView_->setAccessibleDescription(QStringLiteral("Lijst: ") + journalPath);

    deleteSelectionButton_ = makeButton(this, QStringLiteral("Wis Selectie"), {9, 493, 86, 22},
                                       QStringLiteral("Selectie = Klik (+ Ctrl / Shift)"), false);
    restoreButton_ = makeButton(this, QStringLiteral("Herstel"), {102, 493, 58, 22},
                               QStringLiteral("Herstel na Bewerken of Wissen"), true);
    editRemarkButton_ = makeButton(this, QStringLiteral("Bewerk Opm."), {167, 493, 90, 22},
                                  QStringLiteral("Bewerk geselecteerd Item"), true);
    editRemarkButton_->setAccessibleName(QStringLiteral("Bewerk Opm.: bewerk de opmerking"));
    layOutButton_ = makeButton(this, QStringLiteral("Kies Legging"), {263, 493, 92, 22},
                              QStringLiteral("Of Dubbelklik op een keuze"), true);
    closeListButton_ = makeButton(this, QStringLiteral("&Sluit"), {362, 493, 47, 22}, {}, true);

    // Keys for the buttons Tab passes by, so the keyboard alone reaches every action.
    giveKey(clearListButton_, QKeySequence(Qt::ALT | Qt::Key_W));
    giveKey(copyListButton_, QKeySequence(Qt::ALT | Qt::Key_K));
    giveKey(deleteSelectionButton_, QKeySequence(Qt::ALT | Qt::Key_E));
    // The list is no tab stop (Tab goes round the buttons and the find field): a key of its own
    // brings the focus back to it from anywhere in the window.
    auto* toList = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_L), this);
    toList->setContext(Qt::WindowShortcut);
    connect(toList, &QShortcut::activated, this, [this] {
        if (isEnabled()) focusList();
    });

    showThreeBox_ = makeKindBox(this, QStringLiteral("Toon 3-Legging"), {9, 522, 112, 17});
    showFiveBox_ = makeKindBox(this, QStringLiteral("Toon 5-Legging"), {136, 522, 112, 17});
    showNineBox_ = makeKindBox(this, QStringLiteral("Toon 9-Legging"), {264, 523, 112, 17});
    showThreeBox_->setChecked(kindsBeforeBuilt_[0]);
    showFiveBox_->setChecked(kindsBeforeBuilt_[1]);
    showNineBox_->setChecked(kindsBeforeBuilt_[2]);

    connect(clearListButton_, &QPushButton::clicked, this, &JournalWindow::clearList);
    connect(deleteSelectionButton_, &QPushButton::clicked, this, &JournalWindow::deleteSelection);
    connect(editRemarkButton_, &QPushButton::clicked, this, &JournalWindow::editRemark);
    connect(restoreButton_, &QPushButton::clicked, this, &JournalWindow::restoreBackup);
    connect(copyListButton_, &QPushButton::clicked, this, &JournalWindow::copyList);
    connect(layOutButton_, &QPushButton::clicked, this, &JournalWindow::layOutChosen);
    connect(closeListButton_, &QPushButton::clicked, this, &JournalWindow::closeList);
    // A box runs its operation whenever its state changes, from the user or from code.
    for (QCheckBox* box : {showThreeBox_, showFiveBox_, showNineBox_}) {
        connect(box, &QCheckBox::toggled, this, [this] { fillSavedList(); });
    }
    auto userSelection = [this] {
        if (!programSelect_) listClicked();
    };
    connect(listView_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            userSelection);
    connect(listView_->selectionModel(), &QItemSelectionModel::currentChanged, this, userSelection);
    connect(listView_, &QAbstractItemView::clicked, this, userSelection);
    connect(listView_, &QAbstractItemView::doubleClicked, this, &JournalWindow::listDoubleClicked);

    // The find bar and the statistics: additions below the window's own layout.
    findBar_ = new FindBar(this);
    findBar_->setGeometry(0, height(), width(), FindBar::kHeight);
    findBar_->hide();
    connect(findBar_->findField(), &QLineEdit::textChanged, this, [this] {
        const QScopedValueRollback<bool> typing(typingSearch_, true);
        applySearch();
    });
    connect(findBar_->closeButton(), &QToolButton::clicked, this, &JournalWindow::closeFind);
    findBar_->findField()->installEventFilter(this);
    connect(findBar_, &FindBar::partsChosen, this, [this] { applySearch(); });
    addListMenu();
    connect(model_, &QAbstractItemModel::modelReset, this, &JournalWindow::shownLinesChanged);
    connect(model_, &QAbstractItemModel::dataChanged, this, [this] { searchPlaces_.reset(); });
    connect(model_, &QAbstractItemModel::dataChanged, this, &JournalWindow::shownLinesChanged);
    // While a search is typed, the open statistics follow when the typing pauses: the list
    // answers every keystroke at once, and counting the figures need not hold it up.
    statsFollow_ = new QTimer(this);
    statsFollow_->setSingleShot(true);
    statsFollow_->setInterval(150);
    connect(statsFollow_, &QTimer::timeout, this, [this] {
        if (stats_ && stats_->isVisible()) updateStatistics();
    });
    connect(this, &JournalWindow::shownLinesChanged, this, [this] {
        if (!stats_ || !stats_->isVisible()) return;
        if (typingSearch_) {
            statsFollow_->start();
        } else {
            updateStatistics();
        }
    });

    // Escape anywhere in the window presses "Sluit"; in the find field it ends the search. The
    // field is known by the window's own focus, which is where its keys go.
    keys_ = new KeyPreview(this, [this](QKeyEvent* e) {
        if (e->key() != Qt::Key_Escape || !isEnabled()) return;
        if (findBar_->isVisible() && findBar_->isAncestorOf(focusWidget())) {
            closeFind();
        } else {
            closeList();
        }
    });

    letLabelGrow(countLabel_);
    letLabelGrow(lineLabel_);
    fitCaptions(this);
}

void JournalWindow::showEvent(QShowEvent* event) {
    ensureFilled();
    QWidget::showEvent(event);
    focusList();
}

void JournalWindow::focusList() {
    // The list is no tab stop, yet it is what the keys browse: it has the focus whenever the
    // window opens, also after "Sluit" was pressed from the keyboard. The view makes a line
    // current as it takes the focus; that is no click of the user's (it would move lineNo_
    // under an edit or delete that is finding its line).
    const QScopedValueRollback<bool> guard(programSelect_, true);
    listView_->setFocus(Qt::OtherFocusReason);
}

// ---- the list as it stands ----

QStringList JournalWindow::lines() const {
    ensureBuilt();
    ensureFilled();
    return model_->lines().toStringList();
}

int JournalWindow::lineCount() const {
    ensureBuilt();
    ensureFilled();
    return model_->rowCount();
}

int JournalWindow::currentPlace() const {
    ensureBuilt();
    ensureFilled();
    const QModelIndex i = listView_->selectionModel()->currentIndex();
    return i.isValid() ? i.row() : -1;
}

QList<int> JournalWindow::selectedPlaces() const {
    ensureBuilt();
    ensureFilled();
    QList<int> places;
    for (const QModelIndex& i : listView_->selectionModel()->selectedRows()) places << i.row();
    std::sort(places.begin(), places.end());
    return places;
}

void JournalWindow::selectPlace(int place) {
    ensureBuilt();
    if (place < 0 || place >= lineCount()) return;
    const QScopedValueRollback<bool> guard(programSelect_, true);
    const QModelIndex i = model_->index(place);
    listView_->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect);
    listView_->scrollTo(i);
}

void JournalWindow::makeCurrent(int place) {
    ensureBuilt();
    const QScopedValueRollback<bool> guard(programSelect_, true);
    if (place < 0 || place >= lineCount()) {
        listView_->selectionModel()->clearCurrentIndex();
        return;
    }
    const QModelIndex i = model_->index(place);
    listView_->selectionModel()->setCurrentIndex(i, QItemSelectionModel::NoUpdate);
    listView_->scrollTo(i);
}

bool JournalWindow::allKinds() const {
    // A search narrows the list as the kinds do: places are then no line numbers of the file.
    return showThreeBox_->isChecked() && showFiveBox_->isChecked() && showNineBox_->isChecked() &&
           !searching();
}

void JournalWindow::dropSearchTables() {
    remarks_.reset();
    lineCards_.reset();
}

void JournalWindow::showAll(const ListText& source) {
    ensureFilled();  // what a postponed fill shows comes first, as it came first
    // One reset for the whole list: a journal of 100,000 lines loads without a stall.
    setShown(source.lines);
}

void JournalWindow::showPart(const ListLines& shown) {
    ensureFilled();
    setShown(shown);
}

void JournalWindow::setShown(const ListLines& lines) {
    const QScopedValueRollback<bool> guard(programSelect_, true);
    if (searching()) {
        if (&lines != &base_) {
            base_ = lines;
            dropSearchTables();
        }
        // Folding the remarks and reading the cards once serves every keystroke of the search.
        const bool text = query_.kind == LineQuery::Kind::Text || query_.kind == LineQuery::Kind::Both;
        const bool card = query_.kind == LineQuery::Kind::Card || query_.kind == LineQuery::Kind::Both;
        if (text && !remarks_) remarks_.emplace(base_);
        if (card && !lineCards_) lineCards_.emplace(base_);
        const SearchHits hits = findLines(query_, base_, remarks_ ? &*remarks_ : nullptr,
                                          lineCards_ ? &*lineCards_ : nullptr);
        searchPlaces_ = hits.places;
        model_->setLines(base_.only(hits.places));
        findBar_->showFound(query_, hits,
                           showThreeBox_->isChecked() || showFiveBox_->isChecked() ||
                               showNineBox_->isChecked());
    } else {
        searchPlaces_.reset();
        model_->setLines(lines);
    }
}

const ListLines& JournalWindow::shownLines() const {
    ensureBuilt();
    return model_->lines();
}

void JournalWindow::reloadList(const ListText& list, const FileStamp& stamp) {
    ensureBuilt();
    showAll(list);
    shownStamp_ = stamp;
    rememberFile(list.lines, stamp);
}

void JournalWindow::watchFile() {
    const QString folder = QFileInfo(kListFileName).absolutePath();
    if (!watcher_->directories().contains(folder)) watcher_->addPath(folder);
    // A replace makes a new file, which the watcher of the old one does not see: the file is
    // added again after every change.
    const QString file = QFileInfo(kListFileName).absoluteFilePath();
    if (!watcher_->files().contains(file) && QFileInfo::exists(file)) watcher_->addPath(file);
    // A linked list is replaced in the folder of the file it leads to.
    const QString target = QFileInfo(resolvedFileName(kListFileName)).absolutePath();
    if (!watcher_->directories().contains(target) && QFileInfo(target).isDir()) {
        watcher_->addPath(target);
    }
}

void JournalWindow::selectPlaces(const QList<qsizetype>& places) {
    const QScopedValueRollback<bool> guard(programSelect_, true);
    QItemSelection selection;
    for (qsizetype p : places) {
        const QModelIndex i = model_->index(int(p));
        selection.select(i, i);
    }
    listView_->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

void JournalWindow::followFile() {
    watchFile();
    emit folderChanged();
    // The next show reads the file anyway; and no list changes under a question or an input
    // box of the window's own (those act on the file as it is when they end).
    if (!isVisible()) return;
    if (busy_ || !isEnabled() || QApplication::activeModalWidget()) {
        follow_->start();
        return;
    }
    if (stampOf(kListFileName) == shownStamp_) return;
    const ListLines shown = model_->lines();
    QList<qsizetype> selected;
    for (int p : selectedPlaces()) selected << p;
    const QList<ChosenLine> chosen = chooseLines(shown, selected);
    const int current = currentPlace();
    const QList<ChosenLine> currentLine =
        current >= 0 ? chooseLines(shown, {current}) : QList<ChosenLine>{};
    {
        const QScopedValueRollback<bool> quiet(quietFill_, true);
        fillSavedList();
    }
    // The whole file's count follows too, whatever the kinds and the search narrow it to.
    if (!fillPending_) {
        totalCount_ = fileTotal_;
        const bool hidden = !showThreeBox_->isChecked() && !showFiveBox_->isChecked() &&
                            !showNineBox_->isChecked();
        const qsizetype allowed = searching() ? base_.size() : lineCount();
        if (hidden) {
            setCountLabel(QStringLiteral("Aantal Vragen: %1 (Verborgen)").arg(totalCount_));
        } else if (showThreeBox_->isChecked() && showFiveBox_->isChecked() &&
                   showNineBox_->isChecked()) {
            showCount();
        } else {
            setCountLabel(QStringLiteral("Aantal Vragen: %1 v %2").arg(allowed).arg(totalCount_));
        }
    }
    selectPlaces(placesOf(model_->lines(), chosen));
    const QList<qsizetype> now = placesOf(model_->lines(), currentLine);
    if (!now.isEmpty()) makeCurrent(int(now.first()));
}

void JournalWindow::showChanged(const ListText& list, const FileStamp& stamp) {
    showAll(list);
    shownStamp_ = stamp;
    rememberFile(list.lines, stamp);
}

void JournalWindow::rememberFile(const ListLines& lines, const FileStamp& stamp) {
    fileLines_ = lines;
    fileLinesStamp_ = stamp;
}

void JournalWindow::showCount() {
    setCountLabel(QStringLiteral("Aantal Vragen: %1").arg(totalCount_));
}

void JournalWindow::setCountLabel(const QString& unsearched) {
    baseLabel_ = unsearched;
    const bool hidden =
        !showThreeBox_->isChecked() && !showFiveBox_->isChecked() && !showNineBox_->isChecked();
    setLabelText(countLabel_,
                 searching() && !hidden
                     ? QStringLiteral("Aantal Vragen: %1 v %2").arg(lineCount()).arg(totalCount_)
                     : unsearched);
    // The whole list's count may have changed after the lines shown did.
    if (stats_ && stats_->isVisible()) stats_->setScope(statisticsScope());
}

void JournalWindow::setLineLabel(int lineNo) {
    setLabelText(lineLabel_, QStringLiteral("Regel: %1").arg(lineNo));
}

// ---- showing and filtering ----

void JournalWindow::setKinds(bool three, bool five, bool nine) {
    if (!built_) {
        // Every card window narrows the list as it appears: that alone builds nothing. The
        // boxes take these states when they are made; a change is a fill still to run, as a
        // box's toggle makes it.
        const std::array<bool, 3> kinds = {three, five, nine};
        if (kinds != kindsBeforeBuilt_) fillPending_ = true;
        kindsBeforeBuilt_ = kinds;
        return;
    }
    // The caller runs fillSavedList once more; only that run tells of a file it cannot read.
    const QScopedValueRollback<bool> quiet(quietFill_, true);
    showThreeBox_->setChecked(three);
    showFiveBox_->setChecked(five);
    showNineBox_->setChecked(nine);
}

void JournalWindow::narrowToKinds(bool three, bool five, bool nine) {
    setKinds(three, five, nine);
    fillSavedList();
}

void JournalWindow::openWithKinds(bool three, bool five, bool nine) {
    ensureBuilt();
    showSavedList();
    narrowToKinds(three, five, nine);
}

void JournalWindow::showSavedList() {
    ensureBuilt();
    showSavedListOf(nullptr, {});
}

void JournalWindow::showSavedList(const ListText& written, const FileStamp& stamp) {
    ensureBuilt();
    showSavedListOf(&written, stamp);
}

void JournalWindow::showAfterSave(const ListText* written, const FileStamp& stamp) {
    ensureBuilt();
    showSavedListOf(written, stamp, true);
}

void JournalWindow::showSavedListOf(const ListText* written, const FileStamp& stamp,
                                    bool keepSearch) {
    if (!keepSearch) closeFind();
    setKinds(true, true, true);
    setLineLabel(0);
    lineLabel_->setVisible(!searching());
    // The whole list, the labels and the current line replace all that a postponed fill
    // would set: it need not run.
    if (written) {
        fillPending_ = false;
        showAll(*written);
        shownStamp_ = stamp;
        rememberFile(written->lines, stamp);
    } else if (const FileStamp now = stampOf(kListFileName); now.exists && now == fileLinesStamp_) {
        fillPending_ = false;
        showPart(fileLines_);
        shownStamp_ = now;
    } else if (listFileExists(kListFileName)) {
        // The lines only: a journal of a million lines is never held whole as bytes as well.
        const ListRead r = readListLines(kListFileName);
        if (!r.ok) {
            prompts().message(r.error);
            return;
        }
        fillPending_ = false;
        showAll(r.text);
        shownStamp_ = r.stamp;
        rememberFile(r.text.lines, r.stamp);
    }
    show();
    raise();
    activateWindow();
    focusList();  // also when the window was open already
    totalCount_ = searching() ? int(base_.size()) : lineCount();
    showCount();
    makeCurrent(lineCount() - 1);
}

void JournalWindow::fillSavedList() {
    // Every card window narrows the list when it appears, also while the list is hidden. A
    // journal of years read and decoded each time slowed the start and every change of
    // window; a hidden list is filled when it is shown or used instead. A file that cannot be
    // opened is still reported now.
    if (!isVisible() && (quietFill_ || canReadListFile(kListFileName, nullptr))) {
        fillPending_ = true;
        return;
    }
    ensureBuilt();
    fillPending_ = false;
    fillNow();
}

void JournalWindow::ensureFilled() const {
    if (!fillPending_) return;
    auto* self = const_cast<JournalWindow*>(this);
    self->fillPending_ = false;
    // A file that could not be opened was told of when the fill was asked for; anything
    // else that fails now is told when the list is opened, which reads the file again.
    const QScopedValueRollback<bool> quiet(self->quietFill_, true);
    self->fillNow();
}

void JournalWindow::fillNow() {
    lineLabel_->setVisible(false);
    const bool three = showThreeBox_->isChecked();
    const bool five = showFiveBox_->isChecked();
    const bool nine = showNineBox_->isChecked();
    const bool all = three && five && nine;
    if (const FileStamp now = stampOf(kListFileName); now.exists && now == fileLinesStamp_) {
        // The file as it was last read: its lines are at hand.
        shownStamp_ = now;
        fileTotal_ = int(fileLines_.size());
        if (all) {
            showPart(fileLines_);
        } else {
            const QList<LineKind> kinds = filterKinds(fileLines_);
            QList<qsizetype> places;
            for (qsizetype i = 0; i < kinds.size(); ++i) {
                const LineKind k = kinds[i];
                if ((k == LineKind::Three && three) || (k == LineKind::Five && five) ||
                    (k == LineKind::Nine && nine)) {
                    places.append(i);
                }
            }
            showPart(fileLines_.only(places));
        }
    } else if (all) {
        // Read a piece at a time: a journal of a million lines is 50 MB, not held twice.
        const ListRead r = readListLines(kListFileName);
        if (!r.ok) {
            if (!quietFill_) prompts().message(r.error);
            return;
        }
        shownStamp_ = r.stamp;
        fileTotal_ = int(r.text.lines.size());
        showAll(r.text);
        if (r.exists) rememberFile(r.text.lines, r.stamp);
    } else {
        QByteArray bytes;
        const ListRead r = readListBytes(kListFileName, &bytes);
        if (!r.ok) {
            if (!quietFill_) prompts().message(r.error);
            return;
        }
        shownStamp_ = r.stamp;
        // Only the lines shown are decoded: narrowing a long journal stays quick. The lines
        // of an older version of the file are no use any more.
        rememberFile({}, {});
        const ListPart part = decodeListPart(bytes, three, five, nine);
        fileTotal_ = int(part.total);
        showPart(part.shown);
    }
    if (!three && !five && !nine) {
        setCountLabel(QStringLiteral("Aantal Vragen: %1 (Verborgen)").arg(totalCount_));
        return;
    }
    lineLabel_->setVisible(all && !searching());
    const qsizetype allowed = searching() ? base_.size() : lineCount();
    setCountLabel(QStringLiteral("Aantal Vragen: %1 v %2").arg(allowed).arg(totalCount_));
    makeCurrent(lineCount() - 1);
}

// ---- laying a line out ----

void JournalWindow::applySavedSpread(int offset) {
    ensureBuilt();
    emit layOutStarting();
    if (selectedPlaces().size() != 1) return;
    // The keys move on from the current line; a button or a double-click takes the chosen one.
    const int place = (offset == 0 ? chosenPlace() : currentPlace()) + offset;
    if (currentPlace() < 0 || place < 0 || place >= lineCount()) return;
    if (layOut_ && !layOut_(model_->lines().line(place))) return;
    state_.spreadSaved = true;
    if (isVisible()) activateWindow();
}

void JournalWindow::layOutChosen() {
    ensureBuilt();
    // Nothing to lay out is said, not passed over in silence.
    const int chosen = selectedPlaces().size();
    if (chosen != 1) {
        emit layOutStarting();
        prompts().message(chosen == 0
                              ? QStringLiteral("Er is geen legging gekozen: kies er een in de lijst.")
                              : QStringLiteral("Er zijn %1 leggingen gekozen: kies er een.").arg(chosen));
        return;
    }
    applySavedSpread(0);
}

bool JournalWindow::findFieldKey(QKeyEvent* key) {
    // The field keeps its own editing keys (with Shift: selecting text); the keys that browse a
    // list choose among the lines found, and Enter lays the chosen one out.
    if (key->modifiers() & ~(Qt::KeypadModifier)) return false;
    const int count = lineCount();
    int place = currentPlace();
    const int page = std::max(1, listView_->viewport()->height() / kLineHeight - 1);
    switch (key->key()) {
    case Qt::Key_Down: place = place < 0 ? 0 : place + 1; break;
    case Qt::Key_Up: place = place < 0 ? count - 1 : place - 1; break;
    case Qt::Key_PageDown: place = place < 0 ? 0 : place + page; break;
    case Qt::Key_PageUp: place = place < 0 ? 0 : place - page; break;
    case Qt::Key_Home: place = 0; break;
    case Qt::Key_End: place = count - 1; break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The line the list marks as current is the one meant, also before a key chose it.
        if (selectedPlaces().isEmpty() && currentPlace() >= 0) selectPlace(currentPlace());
        layOutChosen();
        return true;
    default: return false;
    }
    if (count > 0) {
        selectPlace(std::clamp(place, 0, count - 1));
        listClicked();
    }
    return true;
}
void JournalWindow::listDoubleClicked() {
    ensureBuilt();
    applySavedSpread(0);
}
void JournalWindow::closeList() {
    hide();
}

void JournalWindow::listClicked() {
    ensureBuilt();
    if (!allKinds()) {
        lineLabel_->setVisible(false);
        return;
    }
    lineLabel_->setVisible(true);
    lineNo_ = currentPlace() + 1;
    setLineLabel(lineNo_);
}

void JournalWindow::listKeyPressed(int key) {
    ensureBuilt();
    if (key == Qt::Key_Up) {
        lineNo_ = currentPlace() + 1;
        if (lineNo_ > 1) applySavedSpread(-1);
    } else if (key == Qt::Key_Down) {
        lineNo_ = currentPlace() + 1;
        if (lineNo_ < lineCount()) applySavedSpread(+1);
    } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        applySavedSpread(0);  // as a double-click
    }
}

bool JournalWindow::eventFilter(QObject* watched, QEvent* event) {
    // The list's own key handling runs after this and moves the current line.
    if (watched == listView_ && event->type() == QEvent::KeyPress) {
        listKeyPressed(static_cast<QKeyEvent*>(event)->key());
    }
    if (watched == findBar_->findField() && event->type() == QEvent::KeyPress && isEnabled() &&
        findFieldKey(static_cast<QKeyEvent*>(event))) {
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// ---- searching and statistics ----

void JournalWindow::openFind() {
    ensureBuilt();
    if (!findBar_->isVisible()) {
        // The window grows by the bar; nothing of its own layout moves.
        setFixedSize(421, 546 + FindBar::kHeight);
        findBar_->setGeometry(0, 546, 421, FindBar::kHeight);
        findBar_->show();
    }
    findBar_->findField()->setFocus();
    findBar_->findField()->selectAll();
}

void JournalWindow::closeFind() {
    ensureBuilt();
    if (!findBar_->isVisible() && !searching()) return;
    {
        const QSignalBlocker quiet(findBar_->findField());
        findBar_->findField()->clear();
        // The next search shows both its parts again.
        for (QCheckBox* box : {findBar_->cardBox(), findBar_->remarkBox()}) {
            const QSignalBlocker quietBox(box);
            box->setChecked(true);
        }
    }
    if (searching()) {
        query_ = LineQuery();
        showSearched();
    }
    findBar_->hide();
    setFixedSize(421, 546);
    listView_->setFocus();
}

void JournalWindow::applySearch() {
    LineQuery query = parseQuery(findBar_->findField()->text());
    query.byCard = findBar_->cardBox()->isChecked();
    query.byRemark = findBar_->remarkBox()->isChecked();
    if (!searching()) {
        if (query.kind == LineQuery::Kind::None) {
            findBar_->showFound(query, {}, true);
            return;
        }
        // The list as it is before the search, to narrow while typing and to come back to.
        base_ = model_->lines();
        dropSearchTables();
        baseLabel_ = countLabel_->text();
    }
    query_ = query;
    showSearched();
}

void JournalWindow::showSearched() {
    if (searching()) {
        setShown(base_);
        setLabelText(countLabel_,
                     QStringLiteral("Aantal Vragen: %1 v %2").arg(lineCount()).arg(totalCount_));
        lineLabel_->setVisible(false);
    } else {
        {
            const QScopedValueRollback<bool> guard(programSelect_, true);
            searchPlaces_.reset();
            model_->setLines(base_);
        }
        base_ = ListLines();
        dropSearchTables();
        findBar_->showFound(query_, {}, true);
        setLabelText(countLabel_, baseLabel_);
        lineLabel_->setVisible(allKinds());
    }
    makeCurrent(lineCount() - 1);
}

void JournalWindow::showStatistics() {
    ensureBuilt();
    if (!stats_) {
        stats_ = new CardStatsWindow(this);
        addStatsPrint(stats_, this);
        connect(stats_, &CardStatsWindow::figuresWanted, this, [this] {
            if (statsFollow_->isActive()) updateStatistics();
        });
        connect(stats_->storyPanel(), &CardStoryPanel::layOutRequested, this,
                &JournalWindow::layOutLine);
    }
    updateStatistics();
    stats_->show();
    stats_->raise();
    stats_->activateWindow();
}

void JournalWindow::updateStatistics() {
    statsFollow_->stop();
    if (searchPlaces_) {
        stats_->showSearchedStats(base_, *searchPlaces_, statisticsScope());
    } else {
        stats_->showStats(shownLines(), statisticsScope());
    }
}

CardStatsWindow* JournalWindow::statistics() const {
    return stats_;
}

StatsScope JournalWindow::statisticsScope() const {
    ensureBuilt();
    StatsScope scope;
    // An empty line is no reading: the statistics' "van de …" leaves it out as their counts do.
    qsizetype blank = 0;
    if (fileLines_.size() == totalCount_) {
        for (qsizetype i = 0; i < fileLines_.size(); ++i) blank += fileLines_.at(i).trimmed().isEmpty();
    }
    scope.total = totalCount_ - blank;
    scope.three = showThreeBox_->isChecked();
    scope.five = showFiveBox_->isChecked();
    scope.nine = showNineBox_->isChecked();
    if (searching()) scope.search = findBar_->findField()->text();
    return scope;
}

// ---- the list's menu ----

void JournalWindow::addListActions() {
    // Actions of the window itself: a shortcut and its menu entry are one action.
    auto add = [this](const QString& text, const QKeySequence& keys, auto operation) {
        auto* action = new QAction(text, this);
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, operation);
        addAction(action);
        return action;
    };
    auto separator = [this] {
        auto* s = new QAction(this);
        s->setSeparator(true);
        addAction(s);
    };
    findAction_ = add(QStringLiteral("Zoeken\u2026"), QKeySequence::Find, &JournalWindow::openFind);
    statisticsAction_ = add(QStringLiteral("Kaartstatistiek\u2026"),
                            QKeySequence(Qt::CTRL | Qt::Key_I), &JournalWindow::showStatistics);
    separator();
    add(QStringLiteral("Kies Legging"), {}, &JournalWindow::layOutChosen);
    add(QStringLiteral("Bewerk Opm."), {}, &JournalWindow::editRemark);
    add(QStringLiteral("Wis Selectie"), {}, &JournalWindow::deleteSelection);
    add(QStringLiteral("Herstel"), {}, &JournalWindow::restoreBackup);
    add(QStringLiteral("Kopieer Lijst"), {}, &JournalWindow::copyList);
    add(QStringLiteral("Wis Lijst"), {}, &JournalWindow::clearList);
    add(QStringLiteral("Lijst samenvoegen\u2026"), {}, &JournalWindow::mergeFileRequested);
    separator();
}

void JournalWindow::addListMenu() {
    // Right click in the list, and the Menu key while it has the focus.
    listView_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(listView_, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        showListMenu(listView_->viewport()->mapToGlobal(pos));
    });
    const QString hint =
        QStringLiteral("Zoeken: Ctrl+F \u00b7 Kaartstatistiek: Ctrl+I \u00b7 "
                       "meer onder de rechtermuisknop in de lijst");
    countLabel_->setToolTip(hint);
}

QMenu* JournalWindow::listMenu() {
    // Made from the window's actions as they are when it opens: actions added later appear.
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QList<QAction*> entries = actions();
    while (!entries.isEmpty() && entries.last()->isSeparator()) entries.removeLast();
    menu->addActions(entries);
    return menu;
}

void JournalWindow::showListMenu(const QPoint& globalPos) {
    if (!isEnabled()) return;
    listMenu()->popup(globalPos);
}

void JournalWindow::layOutLine(const QString& line) {
    ensureBuilt();
    emit layOutStarting();
    if (layOut_ && !layOut_(line)) return;
    state_.spreadSaved = true;
}
