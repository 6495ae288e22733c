/*
 * Builds the nine-card window and carries traffic both ways between its controls and the grid's
 * rules. A number box that changes runs applyCardEdit on grid_, which answers through cells_, the
 * binding that writes to the same boxes, pictures and labels. The check boxes hold the cross and
 * Zirna modes themselves: the grid reads them through the binding, and setting them from code runs
 * the same slots as a click. state_ links this window to the others: it supplies the starting
 * cards and receives the route and the numbers to save. Public methods that touch controls call
 * ensureBuilt() first, because buildControls creates them apart from the constructor.
 */
#include "ui/spreads/ninecardwindow.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHideEvent>
#include <QMouseEvent>
#include <QSignalBlocker>

#include <span>

#include "core/base/seams.h"
#include "ui/controls/keepingedit.h"
#include "ui/controls/buttonkeys.h"
#include "ui/controls/namedcombobox.h"
#include "core/journal/savespread.h"
#include "ui/controls/fittext.h"
#include "ui/controls/look.h"
#include "ui/controls/windowpicture.h"

// The window is stored twice: the base keeps a plain QWidget for its visibility test, form_ keeps
// the full type for the check boxes and the theme list. This runs while NineCardWindow is itself
// still being constructed, so the pointer may be stored here but not used.
NineBinding::NineBinding(NineCardWindow* form) : BoundCells<NineCells>(form), form_(form) {}

// Shows the picture alone; the number box and label of the cell keep the visibility they had.
void NineBinding::revealCellPicture(int n) {
    picture[n]->show();
}

// Hides or shows box, picture and label together, but leaves the sunken frame in place. A hidden
// box keeps its text, which is why save() can still store the corners.
void NineBinding::setCornerVisible(int n, bool visible) {
    edit[n]->setVisible(visible);
    picture[n]->setVisible(visible);
    label[n]->setVisible(visible);
}

// The check box is the only record of the mode, so there is no second flag to keep in step.
bool NineBinding::crossMode() const {
    return form_->kruisBox()->isChecked();
}
// A real change emits toggled, so applyKruis runs before this call returns. Setting the value it
// already has emits nothing, and applyKruis does not run.
void NineBinding::setCrossMode(bool on) {
    form_->kruisBox()->setChecked(on);
}
bool NineBinding::zirnaOrder() const {
    return form_->zirnaOrderBox()->isChecked();
}
// As with the cross mode, applyZirnaOrder runs inside this call, and only if the value changes.
void NineBinding::setZirnaOrder(bool on) {
    form_->zirnaOrderBox()->setChecked(on);
}
// Gives -1 while nothing is selected, which is the state buildControls leaves, so a caller must
// not use the result as an index unchecked.
int NineBinding::themeIndex() const {
    return form_->themeBox()->currentIndex();
}

void NineBinding::selectTheme(int index) {
    // A selection made by the program is no choice of the user's.
    const QSignalBlocker quiet(form_->themeBox());
    form_->themeBox()->setCurrentIndex(index);
    form_->themeBox()->lineEdit()->setCursorPosition(0);  // the start of the text in sight
}

// grid_ is built from cells_, so cells_ has to stay declared before it in the class. The widget
// pointers inside cells_ are still null here; buildControls fills them.
NineCardWindow::NineCardWindow(SpreadState& state, QWidget* parent)
    : SpreadWindowBase(state, LineKind::Nine, parent), cells_(this), grid_(cells_, state) {
    setWindowTitle(QStringLiteral("9-Kaart Kruis+Vierkant"));
    setUpSpreadWindow(this, 494, 542, 740, 249);
    buildOnFirstUse();
}

// Creation order is also stacking order: the frames come before the pictures, so they lie
// underneath. numberBox() calls ensureBuilt() even from in here, so the build relies on that
// nested call returning without starting a second one.
void NineCardWindow::buildControls() {
    background_ = newGradientPanel(this, QRect(-1, 0, 501, 553), rGBColor(166, 202, 240),
                                  rGBColor(255, 251, 240), 64, GradientDirection::LeftToRight);

    const int column[] = {10, 127, 240};
    const int row[] = {11, 186, 361};
    // Written out in full because the offsets are uneven: the first picture of each row sits 4
    // pixels below the top of its frame, the other two 6 pixels.
    const QPoint imagePos[] = {{16, 15},   {133, 17}, {246, 17},  {16, 190}, {133, 192},
                               {246, 192}, {16, 365}, {133, 367}, {246, 367}};
    const QPoint labelPos[] = {{16, 171},  {133, 171}, {246, 171}, {21, 349}, {134, 347},
                               {247, 347}, {16, 522},  {133, 522}, {246, 522}};
    const int editColumn[] = {383, 412, 442};
    const int editRow[] = {77, 102, 127};
    // These tables hold the addresses of the 1-based slots, so the 0-based loops below can fill
    // them: entry 0 is cell 1. Slot 0 of each member array stays null.
    QFrame** bevels[] = {&cellFrames_[1], &cellFrames_[2], &cellFrames_[3],
                         &cellFrames_[4], &cellFrames_[5], &cellFrames_[6],
                         &cellFrames_[7], &cellFrames_[8], &cellFrames_[9]};
    CardPicture** images[] = {&cells_.picture[1], &cells_.picture[2], &cells_.picture[3],
                              &cells_.picture[4], &cells_.picture[5], &cells_.picture[6],
                              &cells_.picture[7], &cells_.picture[8], &cells_.picture[9]};
    QLabel** labels[] = {&cells_.label[1], &cells_.label[2], &cells_.label[3],
                         &cells_.label[4], &cells_.label[5], &cells_.label[6],
                         &cells_.label[7], &cells_.label[8], &cells_.label[9]};
    QLineEdit** edits[] = {&cells_.edit[1], &cells_.edit[2], &cells_.edit[3],
                           &cells_.edit[4], &cells_.edit[5], &cells_.edit[6],
                           &cells_.edit[7], &cells_.edit[8], &cells_.edit[9]};
    for (int i = 0; i < 9; ++i) {
        auto* bevel = new QFrame(this);
        bevel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        // i % 3 picks the column and i / 3 the row: i = 5, cell 6, gives column[2] = 240 and
        // row[1] = 186, the right end of the middle row.
        bevel->setGeometry(column[i % 3], row[i / 3], 115, 160);
        // Only a sunken edge around a cell, yet a screen reader lists it: it says which.
        bevel->setAccessibleName(QStringLiteral("Rand van vak %1").arg(i + 1));
        *bevels[i] = bevel;
    }
    for (int i = 0; i < 9; ++i) {
        const int n = i + 1;
        *images[i] = newCardPicture(this, imagePos[i].x(), imagePos[i].y());
        (*images[i])->setHint(designHint(n));
        *labels[i] = newLabel(this, QStringLiteral("---"), QRect(labelPos[i], QSize(103, 14)));
        (*labels[i])->setAlignment(Qt::AlignCenter);
        (*labels[i])->setFont(uiFont(11));
        // The centre starts out purple; layOutLine later turns it black.
        setTextColor(*labels[i], n == 5 ? Colors::Purple : Colors::Blue);
    }
    for (int i = 0; i < 9; ++i) {
        const int n = i + 1;
        *edits[i] = newNumberBox(this, editColumn[i % 3], editRow[i / 3]);
        (*edits[i])->setAccessibleName(QStringLiteral("Vak %1").arg(n));
        // Typed text and text set by the program both arrive here, so filling a box is enough to
        // update its card. n is captured by value because it ends with each pass of the loop.
        connect(*edits[i], &QLineEdit::textChanged, this, [this, n] { applyCardEdit(n); });
    }
    // Box 5 gets a second filter from the ArrowRing below. Both let the event pass, so neither
    // hides it from the other.
    numberBox(5)->installEventFilter(this);

    randomButton_ = newButton(this, QStringLiteral("Rnd"), QRect(375, 11, 35, 25));
    setHint(randomButton_, QStringLiteral("Trek de Kaarten!"));
    randomButton_->setFocusPolicy(Qt::ClickFocus);
    randomButton_->setAccessibleName(QStringLiteral("Rnd: trek de kaarten"));

    zirnaOrderBox_ = new QCheckBox(QStringLiteral("Zirna"), this);
    zirnaOrderBox_->setGeometry(375, 50, 65, 20);
    setHint(zirnaOrderBox_, QStringLiteral("Volgorde vlgs Zirna"));
    zirnaOrderBox_->setAccessibleName(QStringLiteral("Zirna: volgorde volgens Zirna"));

    clearButton_ = newFlatButton(this, QStringLiteral("X"), QRect(448, 48, 22, 22));
    setButtonFont(clearButton_, 13, true, Colors::Red);
    setHint(clearButton_, QStringLiteral("Maak alle vakjes leeg"));
    clearButton_->setAccessibleName(QStringLiteral("X: wis alle kaarten"));

    homeButton_ = newHomeButton(this, 460, 5);

    kruisBox_ = new QCheckBox(QStringLiteral("Kruislegging"), this);
    kruisBox_->setGeometry(375, 154, 94, 20);
    setHint(kruisBox_, QStringLiteral("Verberg Hoeken in het Vierkant"));
    kruisBox_->setFocusPolicy(Qt::ClickFocus);
    kruisBox_->setCursor(Qt::PointingHandCursor);

    countCornersButton_ =
        newButton(this, QStringLiteral("Hoeken uittellen"), QRect(375, 186, 100, 25));
    setHint(countCornersButton_, QStringLiteral("Hoek = 2 aangrenzende kaarten  uitgeteld."));
    countCornersButton_->setFocusPolicy(Qt::ClickFocus);

    themeLabel_ = newLabel(this, QStringLiteral("Thema Kaart"), QRect(383, 241, 82, 16));
    setButtonFont(themeLabel_, 13, true, Colors::Blue);

    themeBox_ = new NamedComboBox(this);
    themeBox_->setGeometry(374, 263, 103, 24);
    themeBox_->setEditable(true);
    setKeepingEdit(themeBox_, 200);
    // The field is editable, but text typed into it must not become a new entry, as the indexes
    // have to keep matching kThemes.
    themeBox_->setInsertPolicy(QComboBox::NoInsert);
    for (int i = 0; i < static_cast<int>(kThemes.size()); ++i) themeBox_->addItem(themeItem(i));
    themeBox_->setMaxVisibleItems(static_cast<int>(kThemes.size()));
    // Selecting -1 also empties the edit field, so the text of item 0 has to be put in afterwards.
    // The box then shows that text while no theme is selected.
    themeBox_->setCurrentIndex(-1);
    themeBox_->setEditText(themeItem(0));
    themeBox_->lineEdit()->setCursorPosition(0);
    themeBox_->setFocusPolicy(Qt::ClickFocus);
    themeBox_->setCursor(Qt::PointingHandCursor);
    themeBox_->setAccessibleName(QStringLiteral("Thema Kaart"));
    // On Linux a screen reader hears an editable box by its text; its edit field says which.
    themeBox_->lineEdit()->setAccessibleName(QStringLiteral("Thema Kaart"));

    helpButton_ = newFlatButton(this, QStringLiteral("?"), QRect(411, 307, 30, 30));
    setButtonFont(helpButton_, 16, true, Colors::Blue);
    setHint(helpButton_, QStringLiteral("Help"));
    helpButton_->setAccessibleName(QStringLiteral("Help"));

    lineOfFiveButton_ = newButton(this, QStringLiteral("<< Lijn van 5"), QRect(375, 365, 100, 25));
    setButtonFont(lineOfFiveButton_, 13, true, Colors::Red);
    setHint(lineOfFiveButton_, QStringLiteral("Neem mee naar Lijn van 5"));
    lineOfFiveButton_->setAccessibleName(QStringLiteral("<< Lijn van 5: terug naar de Lijn van 5"));

    copyTextButton_ = newButton(this, QStringLiteral("Kopieer Tekst"), QRect(375, 396, 100, 25));
    setHint(copyTextButton_, QStringLiteral("Kopieer naar Klembord"));
    openListButton_ = newButton(this, QStringLiteral("Open Lijst"), QRect(375, 427, 100, 25));
    setHint(openListButton_, QStringLiteral("Open de opgeslagen lijst"));
    saveButton_ = newButton(this, QStringLiteral("Bewaar"), QRect(375, 458, 100, 25));
    setHint(saveButton_, QStringLiteral("Bewaar de legging in de Lijst"));

    countedLabel_ =
        newCountedLabel(this, QRect(374, 494, 106, 16), QStringLiteral("Kaarten Uitgeteld"));
    countedLabel_->setAlignment(Qt::AlignCenter);
    // The binding needs its own pointer to this label; without it setCountedText would go through
    // null.
    cells_.countedLabel = countedLabel_;

    copyPictureButton_ = newCopyPictureButton(QRect(469, 515, 20, 20),
                                              QStringLiteral("Kopieer Plaatjes naar het Klembor"));
    giveButtonKeys(randomButton_, copyTextButton_, clearButton_, helpButton_);
    giveKey(kruisBox_, QKeySequence(Qt::ALT | Qt::Key_L));
    giveKey(countCornersButton_, QKeySequence(Qt::ALT | Qt::Key_H));
    // The key opens the list instead of only moving the focus to the box.
    giveKey(themeBox_, QKeySequence(Qt::ALT | Qt::Key_T),
            [](QWidget* box) { static_cast<QComboBox*>(box)->showPopup(); });

    for (QPushButton* b : {randomButton_, homeButton_, countCornersButton_, lineOfFiveButton_,
                           copyTextButton_, openListButton_, saveButton_, copyPictureButton_})
        b->setCursor(Qt::PointingHandCursor);

    QWidget* order[] = {numberBox(1),     numberBox(2),   numberBox(3),   numberBox(4),
                        numberBox(5),     numberBox(6),   numberBox(7),   numberBox(8),
                        numberBox(9),     openListButton_, copyTextButton_, saveButton_,
                        lineOfFiveButton_, zirnaOrderBox_};
    // Links each control to the next, so 14 entries take 13 calls. The bound i + 1 keeps order[i +
    // 1] inside the array.
    for (std::size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);

    connect(randomButton_, &QPushButton::clicked, this, &NineCardWindow::drawRandom);
    connect(zirnaOrderBox_, &QCheckBox::toggled, this, &NineCardWindow::applyZirnaOrder);
    connect(clearButton_, &QToolButton::clicked, this, &NineCardWindow::clearCards);
    connect(homeButton_, &QPushButton::clicked, this, &NineCardWindow::goHome);
    connect(kruisBox_, &QCheckBox::toggled, this, &NineCardWindow::applyKruis);
    connect(countCornersButton_, &QPushButton::clicked, this, &NineCardWindow::countCorners);
    // Only the user's pick runs the theme; a selection from code runs nothing.
    connect(themeBox_, &QComboBox::activated, this, &NineCardWindow::applyTheme);
    connect(helpButton_, &QToolButton::clicked, this, &NineCardWindow::showHelp);
    connect(lineOfFiveButton_, &QPushButton::clicked, this, &NineCardWindow::goToLineOfFive);
    connect(copyTextButton_, &QPushButton::clicked, this, &NineCardWindow::copyText);
    connect(openListButton_, &QPushButton::clicked, this, &NineCardWindow::openList);
    connect(saveButton_, &QPushButton::clicked, this, &NineCardWindow::save);
    connect(copyPictureButton_, &QPushButton::clicked, this, &NineCardWindow::copyPicture);

    // Passes over hidden boxes, such as the corners in cross mode. isHidden() asks whether the box
    // itself was hidden, so the answer does not depend on the window being on screen.
    auto* ring = new ArrowRing(this, [this](int box, bool right) {
        return cells_.edit[nineArrowTarget(box, right,
                                           [this](int n) { return cells_.edit[n]->isHidden(); })];
    });
    for (int n = 1; n <= 9; ++n) ring->add(cells_.edit[n], n);
    fitCaptions(this);

    numberBox(1)->setFocus();
}

// A left press in the centre box runs the grid's action before the box handles the press. The
// event is not consumed, so the box still takes the click as usual.
bool NineCardWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == numberBox(5) && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        clickCentreBox();
    return QWidget::eventFilter(watched, event);
}

// Filling works through the boxes: each setText updates its card at once, before the next field is
// asked for.
bool NineCardWindow::layOutLine(LineKind kind,
                                const std::function<std::optional<int>(int field)>& number) {
    ensureBuilt();
    static constexpr int kCross[] = {5, 4, 2, 6, 8};
    static constexpr int kSquare[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    std::span<const int> cells;
    if (kind == LineKind::Five) {
        // Cleared before the cross is switched on: in square mode this empties the corners too,
        // while after the switch it would reach only the cross cells.
        clearNine();
        kruisBox_->setChecked(true);
        cells = kCross;
    } else if (kind == LineKind::Nine) {
        // Unchecking brings the corners back before they are filled. Nothing is cleared, since a
        // complete line writes all nine boxes; if field 4 is no number, cells 4 to 9 get no new
        // text.
        kruisBox_->setChecked(false);
        cells = kSquare;
    } else {
        // True here says that no field was bad, not that cards were laid out.
        return true;
    }
    // A spread laid out from the list shows its centre label in black.
    setTextColor(cardLabel(5), Colors::Black);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const std::optional<int> n = number(static_cast<int>(i) + 1);
        if (!n) return false;
        numberBox(cells[i])->setText(QString::number(*n));
    }
    return true;
}

void NineCardWindow::copyText() {
    ensureBuilt();
    QGuiApplication::clipboard()->setText(grid_.copyText(today()));
    // Box 1 is a hidden corner in cross mode, so the focus goes to box 2, the first cross cell.
    cells_.focusCell(kruisBox_->isChecked() ? 2 : 1);
}

void NineCardWindow::copyPicture() {
    ensureBuilt();
    copyWindowPicture(this, 0, 128);
}

// prepareSave fills state_ before the signal goes out, so a slot on saveRequested finds the
// numbers and the remark ready. On a refusal nothing is emitted.
void NineCardWindow::save() {
    ensureBuilt();
    // All nine cells, hidden corners included.
    if (prepareSave(state_, cells_.edit, 9, QStringLiteral("9-Kaart"))) emit saveRequested();
}

void NineCardWindow::goToLineOfFive() {
    // Set before leaving, so that whatever leaveFor starts already sees the new route.
    state_.route = 8;
    leaveFor(SpreadWindow::LineOfFive);
}

void NineCardWindow::showHelp() {
    emit helpRequested();
}

void NineCardWindow::goHome() {
    ensureBuilt();
    // If the cross was on, this runs applyKruis, so the square is restored before the window is
    // left.
    kruisBox_->setChecked(false);
    leaveFor(SpreadWindow::Main);
}

void NineCardWindow::takeStartingCards() {
    if (state_.nineFromFive) {
        // The empty first string fills slot 0, so that box n of the line of five lands at index n.
        grid_.fillFromLineOfFive({QString(), state_.readBox(SpreadWindow::LineOfFive, 1),
                                  state_.readBox(SpreadWindow::LineOfFive, 2),
                                  state_.readBox(SpreadWindow::LineOfFive, 3),
                                  state_.readBox(SpreadWindow::LineOfFive, 4),
                                  state_.readBox(SpreadWindow::LineOfFive, 5)});
    } else {
        grid_.fillFromDaySpread(state_.dayCards());
    }
    // The request holds for one start only; the next one uses the day's cards unless the flag is
    // set again.
    state_.nineFromFive = false;
    // Called directly because toggled fires only on a change: the corners must match the check box
    // even when it was not touched.
    grid_.applyKruis();
}

void NineCardWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // A spontaneous hide comes from the window system, for example on minimising, and leaves the
    // Zirna order as it is. Only a hide by the program resets it.
    if (!event->spontaneous()) onHide();
}

void NineCardWindow::onHide() {
    // The other windows read the cells in their start order.
    zirnaOrderBox_->setChecked(false);
}

// Collects two sets: the texts of all nine boxes for finding the question, and the cards whose
// pictures are shown for printing.
PrintedReading NineCardWindow::printedReading() const {
    ensureBuilt();
    PrintedReading r;
    const bool cross = kruisBox_->isChecked();
    r.kind = cross ? QStringLiteral("9 Vierkant, Kruislegging") : QStringLiteral("9 Vierkant");
    // The reading position of each cell: the centre is read first.
    static const int reading[] = {0, 7, 3, 8, 2, 1, 4, 6, 5, 9};
    QStringList fields;
    for (int n = 1; n <= 9; ++n) {
        fields << saveField(numberBox(n)->text());
        // isVisibleTo(this) ignores whether the window itself is on screen, so a reading can be
        // made from a hidden window and still leaves out the corners of a cross.
        if (cardPicture(n)->isVisibleTo(this)) {
            // The cross cells 5, 4, 2, 6, 8 have reading positions 1 to 5 and the corners 7, 1, 3,
            // 9 have 6 to 9, so a cross is numbered without gaps. The cards are added in cell
            // order, each with its position.
            r.cards << printedCardOf(this, cardPicture(n), cardLabel(n), reading[n]);
        }
    }
    // The fields pass through saveField just as in prepareSave, so they have the same form as the
    // saved numbers.
    const ReadingQuestion q = questionFor(state_.readingLine, LineKind::Nine, fields, today());
    r.date = q.date;
    r.question = q.remark;
    // Above 0 leaves out both -1, no selection, and the first item.
    if (themeBox_->currentIndex() > 0) r.notes << QStringLiteral("Thema: ") + themeBox_->currentText();
    // Made from the cards gathered so far, so it must come after the loop and stands last.
    r.cards << countedPrintedCard(r.cards, countedCard());
    return r;
}
