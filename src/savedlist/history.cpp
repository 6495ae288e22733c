#include "savedlist/history.h"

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
#include <QShortcut>
#include <QSignalBlocker>
#include <QAbstractListModel>
#include <QHash>
#include <QStaticText>
#include <QStyledItemDelegate>

#include <algorithm>
#include <optional>
#include <utility>

#include "app/seams.h"
#include "app/sharedstate.h"
#include "app/windows.h"
#include "controls/fittext.h"
#include "controls/keypreview.h"
#include "controls/look.h"
#include "controls/onscreen.h"
#include "dayspread/dagkaart.h"
#include "savedlist/linedisplay.h"
#include "savedlist/findbar.h"
#include "savedlist/kaartstat.h"
#include "savedlist/savedline.h"
#include "savedlist/waitcursor.h"
#include "spreads/dag3.h"
#include "spreads/kruis9.h"
#include "spreads/lijn5.h"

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

TVerleden::TVerleden(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    setWindowTitle(QStringLiteral("ZirnaCards.txt"));
    setFixedSize(421, 546);
    move(280, 249);
    setFont(UiFont(13));
    SetBackground(this, palette().color(QPalette::Button));

    btWisLst = MakeButton(this, QStringLiteral("Wis Lijst"), {9, 8, 65, 22}, {}, false);
    lbAantal = new QLabel(QStringLiteral("Aantal Vragen:"), this);
    lbAantal->setGeometry(81, 12, 88, 16);
    lbSel = new QLabel(QStringLiteral("Regel: 0"), this);
    lbSel->setGeometry(233, 12, 50, 16);
    btKopieLst = MakeButton(this, QStringLiteral("Kopieer Lijst"), {320, 8, 89, 22},
                            QStringLiteral("Kopieer Lijst naar Geheugen"), false);
    btKopieLst->setIcon(CopyIcon());

    model_ = new SavedLinesModel(this);
    // A table of one column with fixed row height: it lays out 100,000 lines without touching
    // each of them, where a list view walks every row.
    lbxLijst = new QTableView(this);
    lbxLijst->setGeometry(9, 41, 400, 439);
    lbxLijst->setFont(UiFont(13));
    lbxLijst->setItemDelegate(new SavedLineDelegate(lbxLijst));
    lbxLijst->horizontalHeader()->hide();
    lbxLijst->verticalHeader()->hide();
    lbxLijst->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    lbxLijst->horizontalHeader()->setDefaultSectionSize(kScrollWidth);
    lbxLijst->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    lbxLijst->verticalHeader()->setMinimumSectionSize(kLineHeight);
    lbxLijst->verticalHeader()->setDefaultSectionSize(kLineHeight);
    // The model comes last: hidden headers of fixed sizes measure nothing when it arrives.
    lbxLijst->setModel(model_);
    lbxLijst->setShowGrid(false);
    lbxLijst->setWordWrap(false);
    lbxLijst->setTabKeyNavigation(false);
    lbxLijst->setSelectionBehavior(QAbstractItemView::SelectRows);
    lbxLijst->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lbxLijst->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lbxLijst->setTextElideMode(Qt::ElideNone);
    lbxLijst->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    lbxLijst->setFocusPolicy(Qt::ClickFocus);
    lbxLijst->installEventFilter(this);
    lbxLijst->setAccessibleName(QStringLiteral("Bewaarde leggingen"));

    btWisSel = MakeButton(this, QStringLiteral("Wis Selectie"), {9, 493, 86, 22},
                          QStringLiteral("Selectie = Klik (+ Ctrl / Shift)"), false);
    btHerstel = MakeButton(this, QStringLiteral("Herstel"), {102, 493, 58, 22},
                           QStringLiteral("Herstel na Bewerken of Wissen"), true);
    btBewerk = MakeButton(this, QStringLiteral("Bewerk Opm."), {167, 493, 90, 22},
                          QStringLiteral("Bewerk geselecteerd Item"), true);
    btBewerk->setAccessibleName(QStringLiteral("Bewerk opmerking"));
    btKeuze = MakeButton(this, QStringLiteral("Kies Legging"), {263, 493, 92, 22},
                         QStringLiteral("Of Dubbelklik op een keuze"), true);
    btTerug = MakeButton(this, QStringLiteral("&Sluit"), {362, 493, 47, 22}, {}, true);

    cbDrieK = MakeKindBox(this, QStringLiteral("Toon 3-Legging"), {9, 522, 112, 17});
    cbVijfK = MakeKindBox(this, QStringLiteral("Toon 5-Legging"), {136, 522, 112, 17});
    cbNegenK = MakeKindBox(this, QStringLiteral("Toon 9-Legging"), {264, 523, 112, 17});

    connect(btWisLst, &QPushButton::clicked, this, &TVerleden::btWisLstClick);
    connect(btWisSel, &QPushButton::clicked, this, &TVerleden::btWisSelClick);
    connect(btBewerk, &QPushButton::clicked, this, &TVerleden::btBewerkClick);
    connect(btHerstel, &QPushButton::clicked, this, &TVerleden::btHerstelClick);
    connect(btKopieLst, &QPushButton::clicked, this, &TVerleden::btKopieLstClick);
    connect(btKeuze, &QPushButton::clicked, this, &TVerleden::btKeuzeClick);
    connect(btTerug, &QPushButton::clicked, this, &TVerleden::btTerugClick);
    // A box runs its operation whenever its state changes, from the user or from code.
    for (QCheckBox* box : {cbDrieK, cbVijfK, cbNegenK}) {
        connect(box, &QCheckBox::toggled, this, [this] { FillSavedList(); });
    }
    auto userSelection = [this] {
        if (!programSelect_) lbxLijstClick();
    };
    connect(lbxLijst->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            userSelection);
    connect(lbxLijst->selectionModel(), &QItemSelectionModel::currentChanged, this,
            userSelection);
    connect(lbxLijst, &QAbstractItemView::clicked, this, userSelection);
    connect(lbxLijst, &QAbstractItemView::doubleClicked, this, &TVerleden::lbxLijstDblClick);

    // The find bar and the statistics: additions below the window's own layout.
    findBar = new FindBar(this);
    findBar->setGeometry(0, height(), width(), FindBar::kHeight);
    findBar->hide();
    connect(findBar->edZoek, &QLineEdit::textChanged, this, [this] { ApplySearch(); });
    connect(findBar->btSluit, &QToolButton::clicked, this, &TVerleden::CloseFind);
    connect(new QShortcut(QKeySequence::Find, this), &QShortcut::activated, this,
            &TVerleden::OpenFind);
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_I), this), &QShortcut::activated, this,
            &TVerleden::ShowStatistics);
    connect(model_, &QAbstractItemModel::modelReset, this, &TVerleden::ShownLinesChanged);
    connect(model_, &QAbstractItemModel::dataChanged, this, &TVerleden::ShownLinesChanged);
    connect(this, &TVerleden::ShownLinesChanged, this, [this] {
        if (stats_ && stats_->isVisible()) stats_->ShowStats(ShownLines());
    });

    // Escape anywhere in the window presses "Sluit"; in the find field it ends the search.
    keys_ = new KeyPreview(this, [this](QKeyEvent* e) {
        if (e->key() != Qt::Key_Escape || !isEnabled()) return;
        if (findBar->isVisible() && findBar->isAncestorOf(QApplication::focusWidget())) {
            CloseFind();
        } else {
            btTerugClick();
        }
    });

    // Another copy of the program may change the list at any time: its changes are shown.
    watcher_ = new QFileSystemWatcher(this);
    follow_ = new QTimer(this);
    follow_->setSingleShot(true);
    follow_->setInterval(100);  // a change is a few events in a row: one reload for them
    connect(follow_, &QTimer::timeout, this, &TVerleden::FollowFile);
    connect(watcher_, &QFileSystemWatcher::fileChanged, follow_, qOverload<>(&QTimer::start));
    connect(watcher_, &QFileSystemWatcher::directoryChanged, follow_, qOverload<>(&QTimer::start));
    WatchFile();

    LetLabelGrow(lbAantal);
    LetLabelGrow(lbSel);
    FitCaptions(this);
    KeepOnScreen(this);
}

void TVerleden::showEvent(QShowEvent* event) {
    EnsureFilled();
    QWidget::showEvent(event);
    FocusList();
}

void TVerleden::FocusList() {
    // The list is no tab stop, yet it is what the keys browse: it has the focus whenever the
    // window opens, also after "Sluit" was pressed from the keyboard. The view makes a line
    // current as it takes the focus; that is no click of the user's (it would move LineNo
    // under an edit or delete that is finding its line).
    const QScopedValueRollback<bool> guard(programSelect_, true);
    lbxLijst->setFocus(Qt::OtherFocusReason);
}

// ---- the list as it stands ----

QStringList TVerleden::Lines() const {
    EnsureFilled();
    return model_->lines().toStringList();
}

int TVerleden::LineCount() const {
    EnsureFilled();
    return model_->rowCount();
}

int TVerleden::CurrentPlace() const {
    EnsureFilled();
    const QModelIndex i = lbxLijst->selectionModel()->currentIndex();
    return i.isValid() ? i.row() : -1;
}

QList<int> TVerleden::SelectedPlaces() const {
    EnsureFilled();
    QList<int> places;
    for (const QModelIndex& i : lbxLijst->selectionModel()->selectedRows()) places << i.row();
    std::sort(places.begin(), places.end());
    return places;
}

void TVerleden::SelectPlace(int place) {
    if (place < 0 || place >= LineCount()) return;
    const QScopedValueRollback<bool> guard(programSelect_, true);
    const QModelIndex i = model_->index(place);
    lbxLijst->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect);
    lbxLijst->scrollTo(i);
}

void TVerleden::MakeCurrent(int place) {
    const QScopedValueRollback<bool> guard(programSelect_, true);
    if (place < 0 || place >= LineCount()) {
        lbxLijst->selectionModel()->clearCurrentIndex();
        return;
    }
    const QModelIndex i = model_->index(place);
    lbxLijst->selectionModel()->setCurrentIndex(i, QItemSelectionModel::NoUpdate);
    lbxLijst->scrollTo(i);
}

bool TVerleden::AllKinds() const {
    // A search narrows the list as the kinds do: places are then no line numbers of the file.
    return cbDrieK->isChecked() && cbVijfK->isChecked() && cbNegenK->isChecked() && !Searching();
}

void TVerleden::ShowAll(const ListText& source) {
    EnsureFilled();  // what a postponed fill shows comes first, as it came first
    // One reset for the whole list: a journal of 100,000 lines loads without a stall.
    SetShown(source.lines);
}

void TVerleden::ShowPart(const ListLines& shown) {
    EnsureFilled();
    SetShown(shown);
}

void TVerleden::SetShown(const ListLines& lines) {
    const QScopedValueRollback<bool> guard(programSelect_, true);
    if (Searching()) {
        base_ = lines;
        model_->setLines(base_.only(MatchingPlaces(query_, base_)));
    } else {
        model_->setLines(lines);
    }
}

const ListLines& TVerleden::ShownLines() const { return model_->lines(); }

void TVerleden::ReloadList(const ListText& list, const FileStamp& stamp) {
    ShowAll(list);
    shownStamp_ = stamp;
}

void TVerleden::WatchFile() {
    const QString folder = QFileInfo(kListFileName).absolutePath();
    if (!watcher_->directories().contains(folder)) watcher_->addPath(folder);
    // A replace makes a new file, which the watcher of the old one does not see: the file is
    // added again after every change.
    const QString file = QFileInfo(kListFileName).absoluteFilePath();
    if (!watcher_->files().contains(file) && QFileInfo::exists(file)) watcher_->addPath(file);
}

void TVerleden::SelectPlaces(const QList<qsizetype>& places) {
    const QScopedValueRollback<bool> guard(programSelect_, true);
    QItemSelection selection;
    for (qsizetype p : places) {
        const QModelIndex i = model_->index(int(p));
        selection.select(i, i);
    }
    lbxLijst->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

void TVerleden::FollowFile() {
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

void TVerleden::ShowChanged(const ListText& list, const FileStamp& stamp) {
    ShowAll(list);
    shownStamp_ = stamp;
}

void TVerleden::ShowCount() { SetCountLabel(QStringLiteral("Aantal Vragen: %1").arg(TotalCount)); }

void TVerleden::SetCountLabel(const QString& unsearched) {
    baseLabel_ = unsearched;
    const bool hidden = !cbDrieK->isChecked() && !cbVijfK->isChecked() && !cbNegenK->isChecked();
    SetLabelText(lbAantal, Searching() && !hidden ? QStringLiteral("Aantal Vragen: %1 v %2")
                                                        .arg(LineCount())
                                                        .arg(TotalCount)
                                                  : unsearched);
}

// ---- showing and filtering ----

void TVerleden::SetKinds(bool three, bool five, bool nine) {
    // The caller runs FillSavedList once more; only that run tells of a file it cannot read.
    const QScopedValueRollback<bool> quiet(quietFill_, true);
    cbDrieK->setChecked(three);
    cbVijfK->setChecked(five);
    cbNegenK->setChecked(nine);
}

void TVerleden::NarrowToKinds(bool three, bool five, bool nine) {
    SetKinds(three, five, nine);
    FillSavedList();
}

void TVerleden::OpenWithKinds(bool three, bool five, bool nine) {
    ShowSavedList();
    NarrowToKinds(three, five, nine);
}

void TVerleden::ShowSavedList() { ShowSavedListOf(nullptr, {}); }

void TVerleden::ShowSavedList(const ListText& written, const FileStamp& stamp) {
    ShowSavedListOf(&written, stamp);
}

void TVerleden::ShowSavedListOf(const ListText* written, const FileStamp& stamp) {
    CloseFind();
    SetKinds(true, true, true);
    SetLabelText(lbSel, QStringLiteral("Regel: 0"));
    lbSel->setVisible(true);
    // The whole list, the labels and the current line replace all that a postponed fill
    // would set: it need not run.
    if (written) {
        fillPending_ = false;
        ShowAll(*written);
        shownStamp_ = stamp;
    } else if (ListFileExists(kListFileName)) {
        const ListRead r = ReadListFile(kListFileName);
        if (!r.ok) {
            prompts().message(r.error);
            return;
        }
        fillPending_ = false;
        ShowAll(r.text);
        shownStamp_ = r.stamp;
    }
    show();
    raise();
    activateWindow();
    FocusList();  // also when the window was open already
    TotalCount = LineCount();
    ShowCount();
    MakeCurrent(LineCount() - 1);
}

void TVerleden::FillSavedList() {
    // Every card window narrows the list when it appears, also while the list is hidden. A
    // journal of years read and decoded each time slowed the start and every change of
    // window; a hidden list is filled when it is shown or used instead. A file that cannot be
    // opened is still reported now.
    if (!isVisible() && (quietFill_ || !ListFileExists(kListFileName) ||
                         QFile(kListFileName).open(QIODevice::ReadOnly))) {
        fillPending_ = true;
        return;
    }
    fillPending_ = false;
    FillNow();
}

void TVerleden::EnsureFilled() const {
    if (!fillPending_) return;
    auto* self = const_cast<TVerleden*>(this);
    self->fillPending_ = false;
    // A file that could not be opened was told of when the fill was asked for; anything
    // else that fails now is told when the list is opened, which reads the file again.
    const QScopedValueRollback<bool> quiet(self->quietFill_, true);
    self->FillNow();
}

void TVerleden::FillNow() {
    lbSel->setVisible(false);
    QByteArray bytes;
    const ListRead r = ReadListBytes(kListFileName, &bytes);
    if (!r.ok) {
        if (!quietFill_) prompts().message(r.error);
        return;
    }
    const bool three = cbDrieK->isChecked();
    const bool five = cbVijfK->isChecked();
    const bool nine = cbNegenK->isChecked();
    shownStamp_ = r.stamp;
    if (three && five && nine) {
        ShowAll(DecodeListBytes(bytes));
        lbSel->setVisible(!Searching());
    } else {
        // Only the lines shown are decoded: narrowing a long journal stays quick.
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

void TVerleden::ApplySavedSpread(int offset) {
    if (Form3 && Form3->isVisible()) Form3->cbZirna->setChecked(false);
    if (SelectedPlaces().size() != 1) return;
    const int place = CurrentPlace() + offset;
    if (CurrentPlace() < 0 || place < 0 || place >= LineCount()) return;
    if (!LayOutLine(model_->lines().line(place))) return;
    SpreadSaved = true;
    if (isVisible()) activateWindow();
}

// Lays the numbers of one line out by its kind; false when a field is not a number (the
// message is shown, and what was laid out before it stays).
bool TVerleden::LayOutLine(const QString& line) {
    const SavedTail tail = ReadTail(line);
    if (tail.kind == LineKind::None) return true;
    if (!Form1 || !Form2 || !Form3 || !Form4) return true;

    auto number = [&](int i, int* n) {
        const std::optional<int> v = FieldNumber(tail.fields[i - 1]);
        if (!v) {
            prompts().message(NotANumberMessage(tail.fields[i - 1]));
            return false;
        }
        *n = *v;
        return true;
    };
    auto setChoices = [&] {
        for (int k = 1; k <= 3; ++k) {
            int n = 0;
            if (!number(k, &n)) return false;
            Form1->SelectChoice(k, n);
        }
        for (int k = 1; k <= 3; ++k) Form1->ShowChosenCard(k);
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

    const bool mainShown = Form1->isVisible();
    switch (tail.kind) {
        case LineKind::Three:
            if (!setChoices()) return false;
            if (!mainShown && !setEdits({Form4->Edit1, Form4->Edit2, Form4->Edit3})) return false;
            return true;
        case LineKind::Five:
            if (mainShown && !setChoices()) return false;
            if (!setEdits({Form2->Edit1, Form2->Edit2, Form2->Edit3, Form2->Edit4, Form2->Edit5}))
                return false;
            if (Form3->isVisible()) {
                Form3->ClearNine();
                Form3->cbKruis->setChecked(true);
                SetTextColor(Form3->Label5, Colors::Black);
                // Reading order of the cross: centre, left, top, right, bottom.
                if (!setEdits({Form3->Edit5, Form3->Edit4, Form3->Edit2, Form3->Edit6,
                               Form3->Edit8}))
                    return false;
            }
            return true;
        case LineKind::Nine:
            if (mainShown && !setChoices()) return false;
            Form3->cbKruis->setChecked(false);
            SetTextColor(Form3->Label5, Colors::Black);
            return setEdits({Form3->Edit1, Form3->Edit2, Form3->Edit3, Form3->Edit4, Form3->Edit5,
                             Form3->Edit6, Form3->Edit7, Form3->Edit8, Form3->Edit9});
        case LineKind::None: break;
    }
    return true;
}

void TVerleden::btKeuzeClick() { ApplySavedSpread(0); }
void TVerleden::lbxLijstDblClick() { ApplySavedSpread(0); }
void TVerleden::btTerugClick() { hide(); }

void TVerleden::lbxLijstClick() {
    if (!AllKinds()) {
        lbSel->setVisible(false);
        return;
    }
    lbSel->setVisible(true);
    LineNo = CurrentPlace() + 1;
    SetLabelText(lbSel, QStringLiteral("Regel: %1").arg(LineNo));
}

void TVerleden::lbxLijstKeyDown(int key) {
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

bool TVerleden::eventFilter(QObject* watched, QEvent* event) {
    // The list's own key handling runs after this and moves the current line.
    if (watched == lbxLijst && event->type() == QEvent::KeyPress) {
        lbxLijstKeyDown(static_cast<QKeyEvent*>(event)->key());
    }
    return QWidget::eventFilter(watched, event);
}

// ---- editing and restore ----

bool TVerleden::FindLineInFile() {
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

void TVerleden::btWisLstClick() {
    if (LineCount() == 0) return;
    const QScopedValueRollback<bool> busy(busy_, true);
    const DisabledWhile disabled(this);
    if (!AskList(QStringLiteral("Totale Lijst met alle leggingen Leegmaken?!"))) return;
    // What the file holds now is emptied, lines another copy added included: the backup
    // keeps them all.
    const JournalResult r = Journal().Empty();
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
    TotalCount = 0;
    ShowCount();
}

void TVerleden::btWisSelClick() {
    const QScopedValueRollback<bool> busy(busy_, true);
    std::optional<WaitCursor> wait;
    if (!AllKinds()) {
        // In a narrowed list only the current line is deleted: find it in the whole file.
        if (!FindLineInFile()) return;
        ShowSavedList();
        SelectPlace(LineNo - 1);
        SetLabelText(lbSel, QStringLiteral("Regel: %1").arg(LineNo));
        wait.emplace();
    }
    const DisabledWhile disabled(this);
    const QList<int> selected = SelectedPlaces();
    if (!selected.isEmpty()) {
        // Deleting the most recent save lets the spread on screen be saved again, also when
        // the user then cancels.
        if (CurrentPlace() == LineCount() - 1) SpreadSaved = false;
        // The lines the user chose, taken before the question: while it is open another copy
        // may change the file, and the choice is made in the file as it is then.
        const QList<ChosenLine> chosen =
            ChooseLines(model_->lines(), QList<qsizetype>(selected.begin(), selected.end()));
        if (AskList(QStringLiteral("Selectie wordt verwijderd!"))) {
            const JournalResult r = Journal().Remove(chosen);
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
    SetLabelText(lbSel, QStringLiteral("Regel: 0"));
}

void TVerleden::btBewerkClick() {
    const QScopedValueRollback<bool> busy(busy_, true);
    if (!FindLineInFile()) return;
    ShowSavedList();
    SelectPlace(LineNo - 1);
    SetLabelText(lbSel, QStringLiteral("Regel: %1").arg(LineNo));
    if (SelectedPlaces().size() != 1) return;
    const QString old = model_->lines().line(CurrentPlace());
    const JournalResult backup = Journal().BackUp();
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
        r = Journal().ReplaceLast(old, edited);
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
    int place = -1;
    for (int i = LineCount() - 1; i >= 0 && place < 0; --i) {
        if (r.list.lines.at(i) == edited) place = i;
    }
    SelectPlace(place);
}

void TVerleden::btHerstelClick() {
    const QScopedValueRollback<bool> busy(busy_, true);
    {
        const DisabledWhile disabled(this);
        if (!AskList(QStringLiteral("Lijst Herstellen naar laatst bewerkte versie?"))) return;
    }
    const JournalResult r = Journal().Restore();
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

void TVerleden::btKopieLstClick() {
    EnsureFilled();
    QGuiApplication::clipboard()->setText(model_->lines().joined());
}

// ---- searching and statistics ----

void TVerleden::OpenFind() {
    if (!findBar->isVisible()) {
        // The window grows by the bar; nothing of its own layout moves.
        setFixedSize(421, 546 + FindBar::kHeight);
        findBar->setGeometry(0, 546, 421, FindBar::kHeight);
        findBar->show();
    }
    findBar->edZoek->setFocus();
    findBar->edZoek->selectAll();
}

void TVerleden::CloseFind() {
    if (!findBar->isVisible() && !Searching()) return;
    {
        const QSignalBlocker quiet(findBar->edZoek);
        findBar->edZoek->clear();
    }
    if (Searching()) {
        query_ = LineQuery();
        ShowSearched();
    }
    findBar->hide();
    setFixedSize(421, 546);
    lbxLijst->setFocus();
}

void TVerleden::ApplySearch() {
    const LineQuery query = ParseQuery(findBar->edZoek->text());
    if (!Searching()) {
        if (query.kind == LineQuery::Kind::None) return;
        // The list as it is before the search, to narrow while typing and to come back to.
        base_ = model_->lines();
        baseLabel_ = lbAantal->text();
    }
    query_ = query;
    ShowSearched();
}

void TVerleden::ShowSearched() {
    if (Searching()) {
        SetShown(base_);
        SetLabelText(lbAantal,
                     QStringLiteral("Aantal Vragen: %1 v %2").arg(LineCount()).arg(TotalCount));
        lbSel->setVisible(false);
    } else {
        {
            const QScopedValueRollback<bool> guard(programSelect_, true);
            model_->setLines(base_);
        }
        base_ = ListLines();
        SetLabelText(lbAantal, baseLabel_);
        lbSel->setVisible(AllKinds());
    }
    MakeCurrent(LineCount() - 1);
}

void TVerleden::ShowStatistics() {
    if (!stats_) stats_ = new TKaartStat(this);
    stats_->ShowStats(ShownLines());
    stats_->show();
    stats_->raise();
    stats_->activateWindow();
}
