#include "ui/journal/journalwindow.h"

#include <QApplication>
#include <QHeaderView>
#include <QClipboard>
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
#include <QSignalBlocker>
#include <QAbstractListModel>
#include <QHash>
#include <QStaticText>
#include <QStyledItemDelegate>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <utility>

#include "core/base/seams.h"
#include "core/journal/savedline.h"
#include "core/journal/waitcursor.h"
#include "core/spreads/spreadstate.h"
#include "ui/journal/findbar.h"
#include "ui/journal/journalexport.h"
#include "ui/journal/cardstatswindow.h"
#include "ui/journal/cardstorypanel.h"
#include "core/journal/linedisplay.h"
#include "ui/controls/buttonkeys.h"
#include "ui/controls/fittext.h"
#include "ui/controls/keypreview.h"
#include "ui/controls/look.h"
#include "ui/controls/onscreen.h"

namespace {

constexpr int kScrollWidth = 800;  // the list scrolls sideways over this many pixels
constexpr int kLineHeight = 16;
// The most of a line the list draws: far more than its 800 pixels can show. A line of
// megabytes written into the file by hand would otherwise be laid out whole at every repaint.
constexpr qsizetype kDrawnChars = 2000;

// Draws a line of the list with its glyphs prepared once. The standard delegate lays every
// visible line out twice at every repaint (once to measure it, once to draw it), which made
// painting the list cost more than reading the whole file. Looks the same: the style still
// draws the background, the selection and the focus frame. Every line reads left to right
// with its remark isolated (DisplayedLine): a Hebrew remark or a direction control in it
// would otherwise reverse the numbers the user browses for.
class SavedLineDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QString text = std::exchange(opt.text, QString());
        const QWidget* w = opt.widget;
        QStyle* style = w ? w->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, p, w);
        if (text.isEmpty()) return;

        // Where and in which colour the style puts an item's text.
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, w) + 1;
        const QRect box = opt.rect.adjusted(margin, 0, -margin, 0);
        QPalette::ColorGroup group = opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
        if (group == QPalette::Normal && !(opt.state & QStyle::State_Active)) group = QPalette::Inactive;
        const QPalette::ColorRole role =
            opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text;

        const QStaticText& glyphs = Prepared(text, opt);
        // Centred as the style centres a line: its height cut to whole pixels.
        const int top = box.top() + (box.height() - int(QFontMetricsF(opt.font).height())) / 2;
        p->save();
        p->setClipRect(box, Qt::IntersectClip);
        p->setFont(opt.font);
        p->setPen(opt.palette.color(group, role));
        p->drawStaticText(box.left(), top, glyphs);
        p->restore();
    }

private:
    const QStaticText& Prepared(const QString& text, const QStyleOptionViewItem& opt) const {
        if (opt.font != font_ || cache_.size() > 256) {
            cache_.clear();
            font_ = opt.font;
        }
        auto it = cache_.find(text);
        if (it == cache_.end()) {
            QStaticText glyphs(DisplayedLine(text));
            glyphs.setTextFormat(Qt::PlainText);
            QTextOption layout(Qt::AlignLeft | Qt::AlignVCenter);
            layout.setTextDirection(Qt::LeftToRight);
            layout.setWrapMode(QTextOption::NoWrap);
            glyphs.setTextOption(layout);
            glyphs.prepare(QTransform(), opt.font);
            it = cache_.insert(text, glyphs);
        }
        return *it;
    }

    // The lines last drawn (a few screens of them): a reload or a scroll mostly shows the same
    // ones again.
    mutable QHash<QString, QStaticText> cache_;
    mutable QFont font_;
};

}  // namespace

// The lines of the list box, straight from the list's text: no string per line until a line
// is drawn.
class SavedLinesModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(lines_.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        // A screen reader reads a line as the list draws it.
        if (role == Qt::AccessibleTextRole)
            return DisplayedLine(data(index, Qt::DisplayRole).toString());
        if (role != Qt::DisplayRole || !index.isValid() || index.row() >= lines_.size()) return {};
        const QStringView line = lines_.at(index.row());
        if (line.size() <= kDrawnChars) return line.toString();
        // Not between the two halves of a character outside the basic plane.
        const qsizetype n = line[kDrawnChars - 1].isHighSurrogate() ? kDrawnChars - 1 : kDrawnChars;
        return line.first(n).toString();
    }
    const ListLines& lines() const { return lines_; }
    // Loading lines clears the selection and the current line, as a reload does.
    void setLines(const ListLines& lines) {
        beginResetModel();
        lines_ = lines;
        endResetModel();
    }
    // The same lines but one, changed in its place; the selection stays.
    void changeLine(const ListLines& lines, int row) {
        lines_ = lines;
        emit dataChanged(index(row), index(row));
    }

private:
    ListLines lines_;
};

namespace {

// Two sheets, one over the other: "copy".
QIcon CopyIcon() {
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

QPushButton* MakeButton(QWidget* parent, const QString& text, const QRect& geometry,
                        const QString& hint, bool tabStop) {
    auto* b = new QPushButton(text, parent);
    b->setGeometry(geometry);
    b->setCursor(Qt::PointingHandCursor);
    if (!hint.isEmpty()) b->setToolTip(hint);
    if (!tabStop) b->setFocusPolicy(Qt::ClickFocus);
    return b;
}

QCheckBox* MakeKindBox(QWidget* parent, const QString& text, const QRect& geometry) {
    auto* c = new QCheckBox(text, parent);
    c->setGeometry(geometry);
    c->setChecked(true);
    return c;
}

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

// The count and line labels grow with their text, from their left edge.
void SetLabelText(QLabel* label, const QString& text) {
    label->setText(text);
    label->resize(std::max(label->sizeHint().width(), 1), label->height());
}

bool AskList(const QString& text) {
    return prompts().confirm(QStringLiteral("Lijst"), text, Prompts::Icon::Warning);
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
    setFont(UiFont(13));
    SetBackground(this, palette().color(QPalette::Button));

    clearListButton = MakeButton(this, QStringLiteral("Wis Lijst"), {9, 8, 65, 22}, {}, false);
    countLabel = new QLabel(QStringLiteral("Aantal Vragen:"), this);
    countLabel->setGeometry(81, 12, 88, 16);
    // Where the journal lives, for a user who looks for the file itself: the working folder,
    // which the program never changes.
    const QString journalPath = QFileInfo(kListFileName).absoluteFilePath();
    countLabel->setToolTip(QStringLiteral("Lijst: ") + journalPath);
    lineLabel = new QLabel(QStringLiteral("Regel: 0"), this);
    lineLabel->setGeometry(233, 12, 50, 16);
    copyListButton = MakeButton(this, QStringLiteral("Kopieer Lijst"), {320, 8, 89, 22},
                                QStringLiteral("Kopieer Lijst naar Geheugen"), false);
    copyListButton->setIcon(CopyIcon());

    model_ = new SavedLinesModel(this);
    // A table of one column with fixed row height: it lays out 100,000 lines without touching
    // each of them, where a list view walks every row.
    listView = new QTableView(this);
    listView->setGeometry(9, 41, 400, 439);
    listView->setFont(UiFont(13));
    listView->setItemDelegate(new SavedLineDelegate(listView));
    listView->horizontalHeader()->hide();
    listView->verticalHeader()->hide();
    listView->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    listView->horizontalHeader()->setDefaultSectionSize(kScrollWidth);
    listView->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    listView->verticalHeader()->setMinimumSectionSize(kLineHeight);
    listView->verticalHeader()->setDefaultSectionSize(kLineHeight);
    // The model comes last: hidden headers of fixed sizes measure nothing when it arrives.
    listView->setModel(model_);
    listView->setShowGrid(false);
    listView->setWordWrap(false);
    listView->setTabKeyNavigation(false);
    listView->setSelectionBehavior(QAbstractItemView::SelectRows);
    listView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    listView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    listView->setTextElideMode(Qt::ElideNone);
    listView->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    listView->setFocusPolicy(Qt::ClickFocus);
    listView->installEventFilter(this);
    listView->setAccessibleName(QStringLiteral("Bewaarde leggingen"));
    listView->setAccessibleDescription(QStringLiteral("Lijst: ") + journalPath);

    deleteSelectionButton = MakeButton(this, QStringLiteral("Wis Selectie"), {9, 493, 86, 22},
                                       QStringLiteral("Selectie = Klik (+ Ctrl / Shift)"), false);
    restoreButton = MakeButton(this, QStringLiteral("Herstel"), {102, 493, 58, 22},
                               QStringLiteral("Herstel na Bewerken of Wissen"), true);
    editRemarkButton = MakeButton(this, QStringLiteral("Bewerk Opm."), {167, 493, 90, 22},
                                  QStringLiteral("Bewerk geselecteerd Item"), true);
    editRemarkButton->setAccessibleName(QStringLiteral("Bewerk opmerking"));
    layOutButton = MakeButton(this, QStringLiteral("Kies Legging"), {263, 493, 92, 22},
                              QStringLiteral("Of Dubbelklik op een keuze"), true);
    closeListButton = MakeButton(this, QStringLiteral("&Sluit"), {362, 493, 47, 22}, {}, true);

    // Keys for the buttons Tab passes by, so the keyboard alone reaches every action.
    GiveKey(clearListButton, QKeySequence(Qt::ALT | Qt::Key_W));
    GiveKey(copyListButton, QKeySequence(Qt::ALT | Qt::Key_K));
    GiveKey(deleteSelectionButton, QKeySequence(Qt::ALT | Qt::Key_E));

    showThreeBox = MakeKindBox(this, QStringLiteral("Toon 3-Legging"), {9, 522, 112, 17});
    showFiveBox = MakeKindBox(this, QStringLiteral("Toon 5-Legging"), {136, 522, 112, 17});
    showNineBox = MakeKindBox(this, QStringLiteral("Toon 9-Legging"), {264, 523, 112, 17});

    connect(clearListButton, &QPushButton::clicked, this, &JournalWindow::clearList);
    connect(deleteSelectionButton, &QPushButton::clicked, this, &JournalWindow::deleteSelection);
    connect(editRemarkButton, &QPushButton::clicked, this, &JournalWindow::editRemark);
    connect(restoreButton, &QPushButton::clicked, this, &JournalWindow::restoreBackup);
    connect(copyListButton, &QPushButton::clicked, this, &JournalWindow::copyList);
    connect(layOutButton, &QPushButton::clicked, this, &JournalWindow::layOutChosen);
    connect(closeListButton, &QPushButton::clicked, this, &JournalWindow::closeList);
    // A box runs its operation whenever its state changes, from the user or from code.
    for (QCheckBox* box : {showThreeBox, showFiveBox, showNineBox}) {
        connect(box, &QCheckBox::toggled, this, [this] { FillSavedList(); });
    }
    auto userSelection = [this] {
        if (!programSelect_) listClicked();
    };
    connect(listView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            userSelection);
    connect(listView->selectionModel(), &QItemSelectionModel::currentChanged, this, userSelection);
    connect(listView, &QAbstractItemView::clicked, this, userSelection);
    connect(listView, &QAbstractItemView::doubleClicked, this, &JournalWindow::listDoubleClicked);

    // The find bar and the statistics: additions below the window's own layout.
    findBar = new FindBar(this);
    findBar->setGeometry(0, height(), width(), FindBar::kHeight);
    findBar->hide();
    connect(findBar->edZoek, &QLineEdit::textChanged, this, [this] { ApplySearch(); });
    connect(findBar->btSluit, &QToolButton::clicked, this, &JournalWindow::CloseFind);
    connect(findBar, &FindBar::partsChosen, this, [this] { ApplySearch(); });
    addListActions();
    AddJournalExport(this);
    connect(model_, &QAbstractItemModel::modelReset, this, &JournalWindow::ShownLinesChanged);
    connect(model_, &QAbstractItemModel::dataChanged, this, &JournalWindow::ShownLinesChanged);
    connect(this, &JournalWindow::ShownLinesChanged, this, [this] {
        if (stats_ && stats_->isVisible()) stats_->ShowStats(ShownLines(), statisticsScope());
    });

    // Escape anywhere in the window presses "Sluit"; in the find field it ends the search.
    keys_ = new KeyPreview(this, [this](QKeyEvent* e) {
        if (e->key() != Qt::Key_Escape || !isEnabled()) return;
        if (findBar->isVisible() && findBar->isAncestorOf(QApplication::focusWidget())) {
            CloseFind();
        } else {
            closeList();
        }
    });

    // Another copy of the program may change the list at any time: its changes are shown.
    watcher_ = new QFileSystemWatcher(this);
    follow_ = new QTimer(this);
    follow_->setSingleShot(true);
    follow_->setInterval(100);  // a change is a few events in a row: one reload for them
    connect(follow_, &QTimer::timeout, this, &JournalWindow::FollowFile);
    connect(watcher_, &QFileSystemWatcher::fileChanged, follow_, qOverload<>(&QTimer::start));
    connect(watcher_, &QFileSystemWatcher::directoryChanged, follow_, qOverload<>(&QTimer::start));
    WatchFile();

    LetLabelGrow(countLabel);
    LetLabelGrow(lineLabel);
    FitCaptions(this);
    KeepOnScreen(this);
}

void JournalWindow::showEvent(QShowEvent* event) {
    EnsureFilled();
    QWidget::showEvent(event);
    FocusList();
}

void JournalWindow::FocusList() {
    // The list is no tab stop, yet it is what the keys browse: it has the focus whenever the
    // window opens, also after "Sluit" was pressed from the keyboard. The view makes a line
    // current as it takes the focus; that is no click of the user's (it would move LineNo
    // under an edit or delete that is finding its line).
    const QScopedValueRollback<bool> guard(programSelect_, true);
    listView->setFocus(Qt::OtherFocusReason);
}

// ---- the list as it stands ----

QStringList JournalWindow::Lines() const {
    EnsureFilled();
    return model_->lines().toStringList();
}

int JournalWindow::LineCount() const {
    EnsureFilled();
    return model_->rowCount();
}

int JournalWindow::CurrentPlace() const {
    EnsureFilled();
    const QModelIndex i = listView->selectionModel()->currentIndex();
    return i.isValid() ? i.row() : -1;
}

QList<int> JournalWindow::SelectedPlaces() const {
    EnsureFilled();
    QList<int> places;
    for (const QModelIndex& i : listView->selectionModel()->selectedRows()) places << i.row();
    std::sort(places.begin(), places.end());
    return places;
}

void JournalWindow::SelectPlace(int place) {
    if (place < 0 || place >= LineCount()) return;
    const QScopedValueRollback<bool> guard(programSelect_, true);
    const QModelIndex i = model_->index(place);
    listView->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect);
    listView->scrollTo(i);
}

void JournalWindow::MakeCurrent(int place) {
    const QScopedValueRollback<bool> guard(programSelect_, true);
    if (place < 0 || place >= LineCount()) {
        listView->selectionModel()->clearCurrentIndex();
        return;
    }
    const QModelIndex i = model_->index(place);
    listView->selectionModel()->setCurrentIndex(i, QItemSelectionModel::NoUpdate);
    listView->scrollTo(i);
}

bool JournalWindow::AllKinds() const {
    // A search narrows the list as the kinds do: places are then no line numbers of the file.
    return showThreeBox->isChecked() && showFiveBox->isChecked() && showNineBox->isChecked() &&
           !Searching();
}

void JournalWindow::ShowAll(const ListText& source) {
    EnsureFilled();  // what a postponed fill shows comes first, as it came first
    // One reset for the whole list: a journal of 100,000 lines loads without a stall.
    SetShown(source.lines);
}

void JournalWindow::ShowPart(const ListLines& shown) {
    EnsureFilled();
    SetShown(shown);
}

void JournalWindow::SetShown(const ListLines& lines) {
    const QScopedValueRollback<bool> guard(programSelect_, true);
    if (Searching()) {
        if (&lines != &base_) {
            base_ = lines;
            remarks_.reset();
        }
        // Folding the remarks once serves every keystroke of the search.
        if (query_.kind == LineQuery::Kind::Text || query_.kind == LineQuery::Kind::Both) {
            if (!remarks_) remarks_.emplace(base_);
        }
        const SearchHits hits = FindLines(query_, base_, remarks_ ? &*remarks_ : nullptr);
        model_->setLines(base_.only(hits.places));
        findBar->showFound(query_, hits,
                           showThreeBox->isChecked() || showFiveBox->isChecked() ||
                               showNineBox->isChecked());
    } else {
        model_->setLines(lines);
    }
}

const ListLines& JournalWindow::ShownLines() const {
    return model_->lines();
}

void JournalWindow::ReloadList(const ListText& list, const FileStamp& stamp) {
    ShowAll(list);
    shownStamp_ = stamp;
    RememberFile(list.lines, stamp);
}

void JournalWindow::WatchFile() {
    const QString folder = QFileInfo(kListFileName).absolutePath();
    if (!watcher_->directories().contains(folder)) watcher_->addPath(folder);
    // A replace makes a new file, which the watcher of the old one does not see: the file is
    // added again after every change.
    const QString file = QFileInfo(kListFileName).absoluteFilePath();
    if (!watcher_->files().contains(file) && QFileInfo::exists(file)) watcher_->addPath(file);
    // A linked list is replaced in the folder of the file it leads to.
    const QString target = QFileInfo(ResolvedFileName(kListFileName)).absolutePath();
    if (!watcher_->directories().contains(target) && QFileInfo(target).isDir()) {
        watcher_->addPath(target);
    }
}

void JournalWindow::SelectPlaces(const QList<qsizetype>& places) {
    const QScopedValueRollback<bool> guard(programSelect_, true);
    QItemSelection selection;
    for (qsizetype p : places) {
        const QModelIndex i = model_->index(int(p));
        selection.select(i, i);
    }
    listView->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

void JournalWindow::FollowFile() {
    WatchFile();
    // The next show reads the file anyway; and no list changes under a question or an input
    // box of the window's own (those act on the file as it is when they end).
    if (!isVisible()) return;
    if (busy_ || !isEnabled() || QApplication::activeModalWidget()) {
        follow_->start();
        return;
    }
    if (StampOf(kListFileName) == shownStamp_) return;
    const ListLines shown = model_->lines();
    QList<qsizetype> selected;
    for (int p : SelectedPlaces()) selected << p;
    const QList<ChosenLine> chosen = ChooseLines(shown, selected);
    const int current = CurrentPlace();
    const QList<ChosenLine> currentLine =
        current >= 0 ? ChooseLines(shown, {current}) : QList<ChosenLine>{};
    const bool all = AllKinds();
    {
        const QScopedValueRollback<bool> quiet(quietFill_, true);
        FillSavedList();
    }
    if (all) {
        TotalCount = LineCount();
        ShowCount();
    }
    SelectPlaces(PlacesOf(model_->lines(), chosen));
    const QList<qsizetype> now = PlacesOf(model_->lines(), currentLine);
    if (!now.isEmpty()) MakeCurrent(int(now.first()));
}

void JournalWindow::ShowChanged(const ListText& list, const FileStamp& stamp) {
    ShowAll(list);
    shownStamp_ = stamp;
    RememberFile(list.lines, stamp);
}

void JournalWindow::RememberFile(const ListLines& lines, const FileStamp& stamp) {
    fileLines_ = lines;
    fileLinesStamp_ = stamp;
}

void JournalWindow::ShowCount() {
    SetCountLabel(QStringLiteral("Aantal Vragen: %1").arg(TotalCount));
}

void JournalWindow::SetCountLabel(const QString& unsearched) {
    baseLabel_ = unsearched;
    const bool hidden =
        !showThreeBox->isChecked() && !showFiveBox->isChecked() && !showNineBox->isChecked();
    SetLabelText(countLabel,
                 Searching() && !hidden
                     ? QStringLiteral("Aantal Vragen: %1 v %2").arg(LineCount()).arg(TotalCount)
                     : unsearched);
    // The whole list's count may have changed after the lines shown did.
    if (stats_ && stats_->isVisible()) stats_->setScope(statisticsScope());
}

// ---- showing and filtering ----

void JournalWindow::SetKinds(bool three, bool five, bool nine) {
    // The caller runs FillSavedList once more; only that run tells of a file it cannot read.
    const QScopedValueRollback<bool> quiet(quietFill_, true);
    showThreeBox->setChecked(three);
    showFiveBox->setChecked(five);
    showNineBox->setChecked(nine);
}

void JournalWindow::NarrowToKinds(bool three, bool five, bool nine) {
    SetKinds(three, five, nine);
    FillSavedList();
}

void JournalWindow::OpenWithKinds(bool three, bool five, bool nine) {
    ShowSavedList();
    NarrowToKinds(three, five, nine);
}

void JournalWindow::ShowSavedList() {
    ShowSavedListOf(nullptr, {});
}

void JournalWindow::ShowSavedList(const ListText& written, const FileStamp& stamp) {
    ShowSavedListOf(&written, stamp);
}

void JournalWindow::showAfterSave(const ListText* written, const FileStamp& stamp) {
    ShowSavedListOf(written, stamp, true);
}

void JournalWindow::ShowSavedListOf(const ListText* written, const FileStamp& stamp,
                                    bool keepSearch) {
    if (!keepSearch) CloseFind();
    SetKinds(true, true, true);
    SetLabelText(lineLabel, QStringLiteral("Regel: 0"));
    lineLabel->setVisible(!Searching());
    // The whole list, the labels and the current line replace all that a postponed fill
    // would set: it need not run.
    if (written) {
        fillPending_ = false;
        ShowAll(*written);
        shownStamp_ = stamp;
        RememberFile(written->lines, stamp);
    } else if (const FileStamp now = StampOf(kListFileName); now.exists && now == fileLinesStamp_) {
        fillPending_ = false;
        ShowPart(fileLines_);
        shownStamp_ = now;
    } else if (ListFileExists(kListFileName)) {
        const ListRead r = ReadListFile(kListFileName);
        if (!r.ok) {
            prompts().message(r.error);
            return;
        }
        fillPending_ = false;
        ShowAll(r.text);
        shownStamp_ = r.stamp;
        RememberFile(r.text.lines, r.stamp);
    }
    show();
    raise();
    activateWindow();
    FocusList();  // also when the window was open already
    TotalCount = Searching() ? int(base_.size()) : LineCount();
    ShowCount();
    MakeCurrent(LineCount() - 1);
}

void JournalWindow::FillSavedList() {
    // Every card window narrows the list when it appears, also while the list is hidden. A
    // journal of years read and decoded each time slowed the start and every change of
    // window; a hidden list is filled when it is shown or used instead. A file that cannot be
    // opened is still reported now.
    if (!isVisible() && (quietFill_ || CanReadListFile(kListFileName, nullptr))) {
        fillPending_ = true;
        return;
    }
    fillPending_ = false;
    FillNow();
}

void JournalWindow::EnsureFilled() const {
    if (!fillPending_) return;
    auto* self = const_cast<JournalWindow*>(this);
    self->fillPending_ = false;
    // A file that could not be opened was told of when the fill was asked for; anything
    // else that fails now is told when the list is opened, which reads the file again.
    const QScopedValueRollback<bool> quiet(self->quietFill_, true);
    self->FillNow();
}

void JournalWindow::FillNow() {
    lineLabel->setVisible(false);
    const bool three = showThreeBox->isChecked();
    const bool five = showFiveBox->isChecked();
    const bool nine = showNineBox->isChecked();
    if (const FileStamp now = StampOf(kListFileName); now.exists && now == fileLinesStamp_) {
        // The file as it was last read: its lines are at hand.
        shownStamp_ = now;
        if (three && five && nine) {
            ShowPart(fileLines_);
            lineLabel->setVisible(!Searching());
        } else {
            const QList<LineKind> kinds = FilterKinds(fileLines_);
            QList<qsizetype> places;
            for (qsizetype i = 0; i < kinds.size(); ++i) {
                const LineKind k = kinds[i];
                if ((k == LineKind::Three && three) || (k == LineKind::Five && five) ||
                    (k == LineKind::Nine && nine)) {
                    places.append(i);
                }
            }
            ShowPart(fileLines_.only(places));
            if (!three && !five && !nine) {
                SetCountLabel(QStringLiteral("Aantal Vragen: %1 (Verborgen)").arg(TotalCount));
                return;
            }
        }
        const qsizetype allowed = Searching() ? base_.size() : LineCount();
        SetCountLabel(QStringLiteral("Aantal Vragen: %1 v %2").arg(allowed).arg(TotalCount));
        MakeCurrent(LineCount() - 1);
        return;
    }
    QByteArray bytes;
    const ListRead r = ReadListBytes(kListFileName, &bytes);
    if (!r.ok) {
        if (!quietFill_) prompts().message(r.error);
        return;
    }
    shownStamp_ = r.stamp;
    if (three && five && nine) {
        const ListText whole = DecodeListBytes(bytes);
        bytes.clear();  // a journal of a million lines is 50 MB: not held twice
        ShowAll(whole);
        if (r.exists) RememberFile(whole.lines, r.stamp);
        lineLabel->setVisible(!Searching());
    } else {
        // Only the lines shown are decoded: narrowing a long journal stays quick. The lines
        // of an older version of the file are no use any more.
        RememberFile({}, {});
        const ListPart part = DecodeListPart(bytes, three, five, nine);
        ShowPart(part.shown);
        if (!three && !five && !nine) {
            SetCountLabel(QStringLiteral("Aantal Vragen: %1 (Verborgen)").arg(TotalCount));
            return;
        }
    }
    const qsizetype allowed = Searching() ? base_.size() : LineCount();
    SetCountLabel(QStringLiteral("Aantal Vragen: %1 v %2").arg(allowed).arg(TotalCount));
    MakeCurrent(LineCount() - 1);
}

// ---- laying a line out ----

void JournalWindow::ApplySavedSpread(int offset) {
    emit layOutStarting();
    if (SelectedPlaces().size() != 1) return;
    // The keys move on from the current line; a button or a double-click takes the chosen one.
    const int place = (offset == 0 ? ChosenPlace() : CurrentPlace()) + offset;
    if (CurrentPlace() < 0 || place < 0 || place >= LineCount()) return;
    if (layOut_ && !layOut_(model_->lines().line(place))) return;
    state_.spreadSaved = true;
    if (isVisible()) activateWindow();
}

void JournalWindow::layOutChosen() {
    ApplySavedSpread(0);
}
void JournalWindow::listDoubleClicked() {
    ApplySavedSpread(0);
}
void JournalWindow::closeList() {
    hide();
}

void JournalWindow::listClicked() {
    if (!AllKinds()) {
        lineLabel->setVisible(false);
        return;
    }
    lineLabel->setVisible(true);
    LineNo = CurrentPlace() + 1;
    SetLabelText(lineLabel, QStringLiteral("Regel: %1").arg(LineNo));
}

void JournalWindow::listKeyPressed(int key) {
    if (key == Qt::Key_Up) {
        LineNo = CurrentPlace() + 1;
        if (LineNo > 1) ApplySavedSpread(-1);
    } else if (key == Qt::Key_Down) {
        LineNo = CurrentPlace() + 1;
        if (LineNo < LineCount()) ApplySavedSpread(+1);
    } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        ApplySavedSpread(0);  // as a double-click
    }
}

bool JournalWindow::eventFilter(QObject* watched, QEvent* event) {
    // The list's own key handling runs after this and moves the current line.
    if (watched == listView && event->type() == QEvent::KeyPress) {
        listKeyPressed(static_cast<QKeyEvent*>(event)->key());
    }
    return QWidget::eventFilter(watched, event);
}

// ---- editing and restore ----

bool JournalWindow::FindLineInFile() {
    const int current = CurrentPlace();
    if (current < 0 || !ListFileExists(kListFileName)) return false;
    const QString text = model_->lines().line(current);
    const ListRead r = ReadListFile(kListFileName);
    if (!r.ok) {
        prompts().message(r.error);
        return false;
    }
    int found = 0;
    for (qsizetype i = 0; i < r.text.lines.size(); ++i) {
        if (r.text.lines.at(i) == text) found = int(i) + 1;  // the last equal line wins
    }
    if (found == 0) return false;
    LineNo = found;
    return true;
}

void JournalWindow::clearList() {
    if (LineCount() == 0) return;
    const QScopedValueRollback<bool> busy(busy_, true);
    const DisabledWhile disabled(this);
    if (!AskList(QStringLiteral("Totale Lijst met alle leggingen Leegmaken?!"))) return;
    // What the file holds now is emptied, lines another copy added included: the backup
    // keeps them all.
    const JournalResult r = store_.Empty();
    if (!r.ok()) {
        prompts().message(r.error);
        return;
    }
    if (AllKinds()) {
        ShowAll(r.list);
    } else {
        ShowPart({});
    }
    shownStamp_ = r.stamp;
    RememberFile(r.list.lines, r.stamp);
    TotalCount = 0;
    ShowCount();
}

int JournalWindow::ChosenPlace() {
    const int current = CurrentPlace();
    const QList<int> selected = SelectedPlaces();
    if (current >= 0 && selected.contains(current)) return current;
    // A current line that is not selected (Ctrl+click took it out of the selection) is not
    // what the user sees as chosen: the selected line nearest to it is.
    if (selected.isEmpty()) return -1;
    int nearest = selected.first();
    for (int p : selected) {
        if (std::abs(p - current) < std::abs(nearest - current)) nearest = p;
    }
    MakeCurrent(nearest);
    return nearest;
}

bool JournalWindow::ShowChosenInFile(ChosenLine* chosen) {
    const int place = ChosenPlace();
    if (place < 0 || !ListFileExists(kListFileName)) return false;
    const QList<ChosenLine> line = ChooseLines(model_->lines(), {place});
    // One read: the line is found in it by its text and occurrence, and the list shows it.
    const ListRead r = ReadListFile(kListFileName);
    if (!r.ok) {
        prompts().message(r.error);
        return false;
    }
    const QList<qsizetype> found = PlacesOf(r.text.lines, line);
    if (found.isEmpty()) return false;
    LineNo = int(found.first()) + 1;
    ShowSavedList(r.text, r.stamp);
    SelectPlace(LineNo - 1);
    SetLabelText(lineLabel, QStringLiteral("Regel: %1").arg(LineNo));
    *chosen = ChooseLines(model_->lines(), {found.first()}).first();
    return true;
}

void JournalWindow::deleteSelection() {
    const QScopedValueRollback<bool> busy(busy_, true);
    std::optional<WaitCursor> wait;
    QString question = QStringLiteral("Selectie wordt verwijderd!");
    if (!AllKinds()) {
        // In a narrowed list only the chosen line is deleted: find it in the whole file, and
        // name it in the question, since the list the user chose it in is gone by then.
        ChosenLine line;
        if (!ShowChosenInFile(&line)) return;
        question += QStringLiteral("\n\n") + line.text;
        wait.emplace();
    }
    const DisabledWhile disabled(this);
    const int current = ChosenPlace();
    const QList<int> selected = SelectedPlaces();
    if (!selected.isEmpty()) {
        // Deleting the most recent save lets the spread on screen be saved again, also when
        // the user then cancels.
        if (current == LineCount() - 1) state_.spreadSaved = false;
        // The lines the user chose, taken before the question: while it is open another copy
        // may change the file, and the choice is made in the file as it is then.
        const QList<ChosenLine> chosen =
            ChooseLines(model_->lines(), QList<qsizetype>(selected.begin(), selected.end()));
        if (AskList(question)) {
            const JournalResult r = store_.Remove(chosen);
            if (!r.ok()) {
                prompts().message(r.error);
                return;
            }
            // What was just written is what the file now holds.
            ShowChanged(r.list, r.stamp);
            TotalCount = LineCount();
            ShowCount();
        }
    }
    MakeCurrent(LineCount() - 1);
    SetLabelText(lineLabel, QStringLiteral("Regel: 0"));
}

void JournalWindow::editRemark() {
    const QScopedValueRollback<bool> busy(busy_, true);
    ChosenLine chosen;
    if (!ShowChosenInFile(&chosen)) return;
    if (SelectedPlaces().size() != 1) return;
    const QString old = chosen.text;
    const JournalResult backup = store_.BackUp();
    if (!backup.ok()) {
        prompts().message(backup.error);
        return;
    }
    const RemarkSplit split = SplitRemark(old);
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
    QString text = FlattenLineBreaks(*answer);
    if (text.isEmpty()) text = QStringLiteral("...");
    if (HasForbiddenChars(text)) {
        prompts().message(QStringLiteral("Niet toegestane tekens:  * , # , /"));
        return;
    }
    const QString edited = split.head + text + split.tail;
    JournalResult r;
    {
        const WaitCursor wait;
        // The line as it is in the file now: another copy may have changed or deleted it while
        // the input box was open.
        r = store_.Replace(chosen, edited);
    }
    if (r.outcome == JournalResult::Outcome::LineChanged) {
        prompts().message(QStringLiteral(
            "Deze regel is intussen veranderd of gewist, door een ander venster van ZirnaCards "
            "of een ander programma.\nDe opmerking is niet opgeslagen; de lijst toont nu wat er "
            "in het bestand staat."));
        ShowChanged(r.list, r.stamp);
        TotalCount = LineCount();
        ShowCount();
        MakeCurrent(LineCount() - 1);
        return;
    }
    if (!r.ok()) {
        prompts().message(r.error);
        return;
    }
    ShowChanged(r.list, r.stamp);
    TotalCount = LineCount();
    ShowCount();
    SelectPlace(int(r.place));
}

void JournalWindow::restoreBackup() {
    const QScopedValueRollback<bool> busy(busy_, true);
    {
        const DisabledWhile disabled(this);
        if (!AskList(QStringLiteral("Lijst Herstellen naar laatst bewerkte versie?"))) return;
    }
    const JournalResult r = store_.Restore();
    switch (r.outcome) {
        case JournalResult::Outcome::NoBackup:
            prompts().message(QStringLiteral("Niets Hersteld. ZirnaCards.bak niet gevonden!"));
            return;
        case JournalResult::Outcome::Done: break;
        default: prompts().message(r.error); return;
    }
    ShowChanged(r.list, r.stamp);  // the kind filters stay as they are
    MakeCurrent(LineCount() - 1);
    TotalCount = LineCount();
    ShowCount();
}

void JournalWindow::copyList() {
    EnsureFilled();
    QGuiApplication::clipboard()->setText(model_->lines().joined());
}

// ---- searching and statistics ----

void JournalWindow::OpenFind() {
    if (!findBar->isVisible()) {
        // The window grows by the bar; nothing of its own layout moves.
        setFixedSize(421, 546 + FindBar::kHeight);
        findBar->setGeometry(0, 546, 421, FindBar::kHeight);
        findBar->show();
    }
    findBar->edZoek->setFocus();
    findBar->edZoek->selectAll();
}

void JournalWindow::CloseFind() {
    if (!findBar->isVisible() && !Searching()) return;
    {
        const QSignalBlocker quiet(findBar->edZoek);
        findBar->edZoek->clear();
        // The next search shows both its parts again.
        for (QCheckBox* box : {findBar->cardBox(), findBar->remarkBox()}) {
            const QSignalBlocker quietBox(box);
            box->setChecked(true);
        }
    }
    if (Searching()) {
        query_ = LineQuery();
        ShowSearched();
    }
    findBar->hide();
    setFixedSize(421, 546);
    listView->setFocus();
}

void JournalWindow::ApplySearch() {
    LineQuery query = ParseQuery(findBar->edZoek->text());
    query.byCard = findBar->cardBox()->isChecked();
    query.byRemark = findBar->remarkBox()->isChecked();
    if (!Searching()) {
        if (query.kind == LineQuery::Kind::None) {
            findBar->showFound(query, {}, true);
            return;
        }
        // The list as it is before the search, to narrow while typing and to come back to.
        base_ = model_->lines();
        remarks_.reset();
        baseLabel_ = countLabel->text();
    }
    query_ = query;
    ShowSearched();
}

void JournalWindow::ShowSearched() {
    if (Searching()) {
        SetShown(base_);
        SetLabelText(countLabel,
                     QStringLiteral("Aantal Vragen: %1 v %2").arg(LineCount()).arg(TotalCount));
        lineLabel->setVisible(false);
    } else {
        {
            const QScopedValueRollback<bool> guard(programSelect_, true);
            model_->setLines(base_);
        }
        base_ = ListLines();
        remarks_.reset();
        findBar->showFound(query_, {}, true);
        SetLabelText(countLabel, baseLabel_);
        lineLabel->setVisible(AllKinds());
    }
    MakeCurrent(LineCount() - 1);
}

void JournalWindow::ShowStatistics() {
    if (!stats_) {
        stats_ = new CardStatsWindow(this);
        AddStatsPrint(stats_, this);
        connect(stats_->storyPanel(), &CardStoryPanel::layOutRequested, this,
                &JournalWindow::layOutLine);
    }
    stats_->ShowStats(ShownLines(), statisticsScope());
    stats_->show();
    stats_->raise();
    stats_->activateWindow();
}

CardStatsWindow* JournalWindow::Statistics() const {
    return stats_;
}

StatsScope JournalWindow::statisticsScope() const {
    StatsScope scope;
    scope.total = TotalCount;
    scope.three = showThreeBox->isChecked();
    scope.five = showFiveBox->isChecked();
    scope.nine = showNineBox->isChecked();
    if (Searching()) scope.search = findBar->edZoek->text();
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
    findAction_ = add(QStringLiteral("Zoeken\u2026"), QKeySequence::Find, &JournalWindow::OpenFind);
    statisticsAction_ = add(QStringLiteral("Kaartstatistiek\u2026"),
                            QKeySequence(Qt::CTRL | Qt::Key_I), &JournalWindow::ShowStatistics);
    separator();
    add(QStringLiteral("Kies Legging"), {}, &JournalWindow::layOutChosen);
    add(QStringLiteral("Bewerk Opm."), {}, &JournalWindow::editRemark);
    add(QStringLiteral("Wis Selectie"), {}, &JournalWindow::deleteSelection);
    add(QStringLiteral("Herstel"), {}, &JournalWindow::restoreBackup);
    add(QStringLiteral("Kopieer Lijst"), {}, &JournalWindow::copyList);
    add(QStringLiteral("Wis Lijst"), {}, &JournalWindow::clearList);
    separator();

    // Right click in the list, and the Menu key while it has the focus.
    listView->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(listView, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        showListMenu(listView->viewport()->mapToGlobal(pos));
    });
    const QString hint =
        QStringLiteral("Zoeken: Ctrl+F \u00b7 Kaartstatistiek: Ctrl+I \u00b7 "
                       "meer onder de rechtermuisknop in de lijst");
    countLabel->setToolTip(hint);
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
    emit layOutStarting();
    if (layOut_ && !layOut_(line)) return;
    state_.spreadSaved = true;
}
