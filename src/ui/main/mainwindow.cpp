/*
 * Lays out the day spread's window at fixed pixel places and connects its controls to the spread,
 * the shared state and the other windows. The window computes no cards itself: it passes itself as
 * a DaySpreadView to daySpread_, which calls back to read the choice boxes and to show cards.
 * Other windows are reached only by signals, and what they need to know is first written to
 * state_. Keys arrive through the KeyPreview and end in onKey. The copied picture is made by
 * hiding the controls for a moment, and the printed reading is gathered from the same pictures and
 * labels.
 */
#include "ui/main/mainwindow.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QShowEvent>

#include "core/base/seams.h"
#include "core/journal/savespread.h"
#include "core/spreads/spreadstate.h"
#include "ui/controls/buttonkeys.h"
#include "ui/controls/fittext.h"
#include "ui/controls/keypreview.h"
#include "ui/controls/look.h"
#include "ui/controls/onscreen.h"
#include "ui/controls/windowpicture.h"
#include "ui/main/choicebox.h"

namespace {

constexpr int kHintTime = 15000;  // ms a hint stays visible

// A bare file name, so it is looked up in the process's current directory.
const QString kListFile = QStringLiteral("ZirnaCards.txt");

// The parent owns the button and deletes it. It keeps the focus policy of a QPushButton, so Tab
// stops at it unless the caller changes that.
QPushButton* makeButton(QWidget* parent, const QString& caption, const QString& hint,
                        const QRect& place) {
    auto* b = new QPushButton(caption, parent);
    b->setGeometry(place);
    b->setCursor(Qt::PointingHandCursor);
    b->setToolTip(hint);
    return b;
}

// Without a focus policy a click leaves the focus where it was, for instance in a choice box, and
// Tab passes the button by.
QToolButton* makeSpeedButton(QWidget* parent, const QString& caption, const QString& hint,
                             const QRect& place, int pixelSize) {
    auto* b = new QToolButton(parent);
    b->setText(caption);
    b->setGeometry(place);
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setToolTip(hint);
    b->setFont(uiFont(pixelSize, true));
    setTextColor(b, Colors::Purple);
    return b;
}

// Callers give the horizontal alignment only; the vertical one is added here.
QLabel* makeCardLabel(QWidget* parent, const QRect& place, Qt::Alignment align) {
    auto* l = new QLabel(parent);
    l->setGeometry(place);
    l->setAlignment(align | Qt::AlignVCenter);
    l->setFont(uiFont(12));
    setTextColor(l, Colors::Blue);
    return l;
}

}  // namespace

namespace {

// Hides the main window's controls for the picture and puts them back however the copy ends.
class HiddenControls {
public:
    // The choice boxes, the ten cards and their labels are not in the list, so they stay in the
    // picture.
    explicit HiddenControls(MainWindow* form)
        : form_(form), controls_{form->randomButton(),     form->copyPictureButton(),
                                 form->helpButton(),       form->openListButton(),
                                 form->saveButton(),       form->copyTextButton(),
                                 form->threeCardsButton(), form->nineCardsButton(),
                                 form->lineOfFiveButton(), form->magicCardLabel()} {
        for (QWidget* w : controls_) w->hide();
    }
    // Shows all ten controls without looking at how they were before, and hides the Magic Card's
    // picture whether or not it was shown for the copy.
    ~HiddenControls() {
        for (QWidget* w : controls_) w->show();
        form_->magicPicture()->hide();
    }
    // A copy would put the controls back when it was destroyed, while the first object still
    // needed them hidden.
    HiddenControls(const HiddenControls&) = delete;
    HiddenControls& operator=(const HiddenControls&) = delete;

private:
    MainWindow* form_;
    // The size must match the initialiser: with fewer controls listed, the rest would be null
    // pointers, which both loops would follow.
    std::array<QWidget*, 10> controls_;
};

// The main window's copy: hides its controls, asks whether to show the Magic Card, copies,
// restores the window and tells the user.
void copyMainWindowPicture(MainWindow* form) {
    if (form == nullptr) return;
    bool copied = false;
    {
        // The inner block ends this object's life before the closing message, so the user reads
        // that message over a restored window. The question below is asked while the controls are
        // already hidden.
        HiddenControls hidden(form);
        if (prompts().confirm(QStringLiteral("Lijst"),
                              QStringLiteral("Ook de Verborgen Kaart Tonen?"),
                              Prompts::Icon::Question)) {
            form->magicPicture()->show();
            form->magicCardLabel()->show();
        }
        // Let the window repaint in its present state; no clicks or keys meanwhile, so the
        // copy cannot be started a second time while this one runs.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        copied = copyWindowPicture(form, 25, 0);
    }
    if (copied) {
        prompts().message(QStringLiteral("Afbeelding is gekopieerd naar Klembord."));
    } else {
        prompts().message(
            QStringLiteral("De afbeelding kon niet naar het Klembord worden gekopieerd."));
    }
}

}  // namespace

MainWindow::MainWindow(SpreadState& state, QWidget* parent) : CardWindow(state, parent) {
    setWindowTitle(QStringLiteral("Zirna DagKaarten vs 4.4"));
    // The children have no layout and are placed for exactly this size. The lowest one, the
    // picture button, ends at 655 + 20 = 675 of 677 pixels.
    setFixedSize(456, 677);
    setBackground(this, Colors::Silver);
    setFont(uiFont(13));
    {
        QPalette pal = palette();
        pal.setColor(QPalette::WindowText, Colors::Fuchsia);
        setPalette(pal);
    }

    // Choice boxes.
    const int boxLeft[4] = {0, 3, 117, 231};
    // Boxes, pictures and labels count from 1, as the spread's positions do; entry 0 of each array
    // stays unused. The boxes stand 114 pixels apart and are 112 wide, which leaves a gap of 2.
    for (int i = 1; i <= 3; ++i) {
        auto* b = new ChoiceBox(uiFont(11), this);
        b->setGeometry(boxLeft[i], 2, 112, 22);
        b->setCursor(Qt::PointingHandCursor);
        b->lineEdit()->setCursor(Qt::PointingHandCursor);
        b->setObjectName(QStringLiteral("ComboBox%1").arg(i));
        b->setAccessibleName(QStringLiteral("Kaartkeuze %1").arg(i));
        // On Linux a screen reader hears an editable box by its text, the card it holds; its
        // edit field carries which box it is.
        b->lineEdit()->setAccessibleName(QStringLiteral("Kaartkeuze %1").arg(i));
        boxes_[i] = b;
        // choiceEdited comes once per key, after the completion, where editTextChanged could come
        // twice. selectSilently does not emit it, so a box filled by the spread does not start a
        // new computation.
        connect(b, &ChoiceBox::choiceEdited, this, [this, i] { showChosenCard(i); });
        connect(b, &ChoiceBox::focusStep, this,
                [this, i](int direction) { choiceBoxKey(i, direction); });
    }

    randomButton_ = makeButton(this, QStringLiteral("Rnd"), QStringLiteral("Trek de kaarten!"),
                              QRect(383, 2, 28, 25));
    randomButton_->setFocusPolicy(Qt::ClickFocus);
    randomButton_->setAccessibleName(QStringLiteral("Rnd: trek de kaarten"));

    // The ten positions of the spread: pictures and the labels under them.
    const QPoint picturePlace[11] = {{},         {6, 31},    {122, 30},  {234, 31},
                                     {346, 30},  {63, 196},  {177, 196}, {291, 196},
                                     {121, 360}, {234, 360}, {177, 523}};
    // A label starts one pixel below its picture: picture 1 ends at 31 + 147 = 178 and its label
    // is at 179. The label is wider, 116 against 103, and starts 6 pixels further left, so both
    // have nearly the same middle.
    const QPoint labelPlace[11] = {{},         {0, 179},   {114, 179}, {228, 179},
                                   {340, 179}, {57, 344},  {170, 344}, {285, 344},
                                   {114, 508}, {228, 508}, {285, 653}};
    for (int k = 1; k <= 10; ++k) {
        auto* p = new CardPicture(this);
        p->setGeometry(QRect(picturePlace[k], QSize(103, 147)));
        p->setObjectName(QStringLiteral("Image%1").arg(k));
        pictures_[k] = p;
        // cardLabel(10) stands beside the lower right corner of its picture, not under it.
        labels_[k] = makeCardLabel(this, QRect(labelPlace[k], QSize(116, 14)),
                                   k == 10 ? Qt::AlignLeft : Qt::AlignHCenter);
        labels_[k]->setObjectName(QStringLiteral("Label%1").arg(k));
    }

    // The Magic Card: its picture only appears in a copied window picture.
    magicPicture_ = new CardPicture(this);
    magicPicture_->setGeometry(8, 539, 77, 110);
    magicPicture_->setFixedSize(77, 110);
    magicPicture_->setToolTip(QString());
    magicPicture_->setAccessibleName(QStringLiteral("Magic Card"));
    magicPicture_->setAccessibleDescription(QStringLiteral("De Verborgen Kaart"));
    // Its place, x 8 to 85 and y 539 to 649, overlaps the four buttons at the lower left. It can
    // therefore only be shown while HiddenControls has hidden those.
    magicPicture_->hide();

    magicCardLabel_ = new QLabel(QStringLiteral("Magic Card"), this);
    magicCardLabel_->move(8, 655);
    magicCardLabel_->setFont(uiFont(12));
    setTextColor(magicCardLabel_, Colors::Fuchsia);
    magicCardLabel_->setCursor(Qt::WhatsThisCursor);
    magicCardLabel_->setToolTip(QStringLiteral("De Verborgen Kaart"));
    magicCardLabel_->adjustSize();
    letLabelGrow(magicCardLabel_);

    openListButton_ = makeButton(this, QStringLiteral("Open Lijst"),
                                QStringLiteral("Open de Bewaarlijst"), QRect(23, 531, 75, 25));
    saveButton_ = makeButton(this, QStringLiteral("Bewaar"), QStringLiteral("Bewaar deze Legging"),
                            QRect(23, 558, 75, 25));
    copyTextButton_ =
        makeButton(this, QStringLiteral("Kopieer"), QStringLiteral("Kopieer tekst naar klembord"),
                   QRect(23, 586, 75, 25));
    copyTextButton_->setFocusPolicy(Qt::ClickFocus);
    setTextColor(copyTextButton_, Colors::Purple);
    helpButton_ = makeSpeedButton(this, QStringLiteral("?"), QStringLiteral("Help"),
                                 QRect(45, 618, 30, 25), 16);
    threeCardsButton_ =
        makeButton(this, QStringLiteral("3 Kaartjes"), QString(), QRect(340, 544, 75, 25));
    lineOfFiveButton_ = makeButton(this, QStringLiteral("Lijn van 5"),
                                  QStringLiteral("Kies andere Legvorm"), QRect(340, 573, 75, 25));
    nineCardsButton_ = makeButton(this, QStringLiteral("9 Vierkant"),
                                 QStringLiteral("Kies andere Legvorm"), QRect(340, 602, 75, 25));
    copyPictureButton_ = makeSpeedButton(this, QStringLiteral("*"),
                                        QStringLiteral("Kopieer Afbeelding naar Klembord."),
                                        QRect(433, 655, 20, 20), 20);
    helpButton_->setAccessibleName(QStringLiteral("Help"));
    copyPictureButton_->setAccessibleName(QStringLiteral("Kopieer afbeelding naar klembord"));
    // Keys for the buttons Tab passes by, so the keyboard alone reaches every action.
    giveKey(randomButton_, QKeySequence(Qt::ALT | Qt::Key_R));
    giveKey(copyTextButton_, QKeySequence(Qt::ALT | Qt::Key_K));
    giveKey(copyPictureButton_, QKeySequence(Qt::ALT | Qt::Key_A));
    giveKey(helpButton_, QKeySequence(Qt::Key_F1));

    // Each call places its second widget after its first, so the chain has to be built from front
    // to back. The buttons left out take no focus from Tab.
    setTabOrder(choiceBox(1), choiceBox(2));
    setTabOrder(choiceBox(2), choiceBox(3));
    setTabOrder(choiceBox(3), openListButton_);
    setTabOrder(openListButton_, saveButton_);
    setTabOrder(saveButton_, threeCardsButton_);
    setTabOrder(threeCardsButton_, lineOfFiveButton_);
    setTabOrder(lineOfFiveButton_, nineCardsButton_);

    connect(randomButton_, &QPushButton::clicked, this, &MainWindow::drawRandom);
    connect(copyTextButton_, &QPushButton::clicked, this, &MainWindow::copyText);
    connect(openListButton_, &QPushButton::clicked, this, &MainWindow::openList);
    connect(saveButton_, &QPushButton::clicked, this, &MainWindow::save);
    connect(threeCardsButton_, &QPushButton::clicked, this, &MainWindow::goToThreeCards);
    connect(lineOfFiveButton_, &QPushButton::clicked, this, &MainWindow::goToLineOfFive);
    connect(nineCardsButton_, &QPushButton::clicked, this, &MainWindow::goToNineCards);
    connect(helpButton_, &QToolButton::clicked, this, &MainWindow::showHelp);
    connect(copyPictureButton_, &QToolButton::clicked, this, &MainWindow::copyPicture);

    keyPreview_ = new KeyPreview(this, [this](QKeyEvent* e) { onKey(e); });

    // Without a screen the window keeps its default place. On a free area of 1920 by 1040 at the
    // origin the centre is (959, 519), less (228, 338) gives a top left corner at (731, 181).
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
    keepOnScreen(this);
    fitCaptions(this);

    // Comes last because it goes through the children that exist at that moment; a control made
    // later would keep the default tool tip time.
    createControls();
}

// findChildren also goes into the children's children, such as the edit fields of the choice
// boxes. The route starts at 3, the same value goToThreeCards sets; threeFromMain tells the two
// cases apart.
void MainWindow::createControls() {
    setToolTipDuration(kHintTime);
    for (QWidget* w : findChildren<QWidget*>()) w->setToolTipDuration(kHintTime);
    state_.route = 3;
    state_.threeFromMain = false;
}

// ---- the day spread's view ----

ChoiceBox* MainWindow::box(int i) const {
    // Any other number gives null, which choiceIndex turns into -1 and selectIndex into doing
    // nothing.
    return (i >= 1 && i <= 3) ? boxes_[i] : nullptr;
}

int MainWindow::choiceIndex(int i) {
    ChoiceBox* b = box(i);
    return b ? b->labelIndex() : -1;
}

void MainWindow::selectIndex(int i, int index) {
    if (ChoiceBox* b = box(i)) b->selectSilently(index);
}

// The bounds matter: entry 0 of both arrays is null and 11 lies past their end.
void MainWindow::showCard(int position, CardNo n) {
    if (position < 1 || position > 10) return;
    showCardAt(pictures_[position], labels_[position], n);
}

// The picture is loaded although it is hidden, so that a copy of the window can show it at once.
// No layout resizes the label, so it is fitted to each new text here. A number outside 0 to
// kCardCount takes the name at entry 0.
void MainWindow::showMagicCard(const QString& labelText, CardNo n) {
    magicCardLabel_->setText(labelText);
    magicCardLabel_->adjustSize();
    magicPicture_->setPicture(loadCardImageOrWarn(n), n);
    // The Magic Card has no hint; a screen reader hears what it is and which card.
    magicPicture_->setAccessibleName(QStringLiteral("Magic Card: ") +
                                    CardNames[n >= 0 && n <= kCardCount ? n : 0]);
}

void MainWindow::focusFirstBox() {
    choiceBox(1)->setFocus(Qt::OtherFocusReason);
    // Ready to be typed over, as when the box is entered with Tab.
    boxes_[1]->selectWholeText();
}

// Reads three boxes in a row from the window the cards come from: 1, 2 and 3 of the three-card and
// line-of-five windows, but 4, 5 and 6 of the nine-card window. CardSource::None gives three empty
// texts.
std::array<QString, 3> MainWindow::sourceTexts(CardSource source) {
    auto boxes = [this](SpreadWindow window, int first) {
        return std::array<QString, 3>{state_.readBox(window, first),
                                      state_.readBox(window, first + 1),
                                      state_.readBox(window, first + 2)};
    };
    switch (source) {
        case CardSource::ThreeCard:
            return boxes(SpreadWindow::ThreeCard, 1);
        case CardSource::LineOfFive:
            return boxes(SpreadWindow::LineOfFive, 1);
        case CardSource::NineCard:
            return boxes(SpreadWindow::NineCard, 4);
        case CardSource::None:
            break;
    }
    return {};
}

// ---- contract ----

void MainWindow::selectChoice(int i, CardNo n) {
    // Cards count from 1 and the list from 0: card 5 is at index 4 and card 72 at index 71. Card 0
    // or 73 becomes -1, which clears the box.
    selectIndex(i, (n >= 1 && n <= kCardCount) ? n - 1 : -1);
}

void MainWindow::showChosenCard(int i) {
    // DaySpreadView is a private base, so only the class's own code can pass the window as a view.
    // That is why the calls to the spread go through methods here.
    daySpread_.showChosenCard(*this, i);
}

// ---- events ----

void MainWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Restoring from the task bar is no new show.
    if (!event->spontaneous()) onShow();
}

// Runs each time the program shows the window, not only at the start, so the steps must bear
// repeating. The signal goes last, when the spread and state_ have both been dealt with.
void MainWindow::onShow() {
    rng().reseed();
    daySpread_.takeBackOnShow(*this);
    state_.takeCarriedSave();
    emit listNarrowed(true, true, true);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    // Closing the main window ends the program; once is enough.
    if (ending_) return;
    // Set before onClose, so that a close caused by a receiver of programEnding returns at the
    // check above and does not announce the end twice.
    ending_ = true;
    onClose();
    // exit(), not quit(): quit() would first close every other window and run their close
    // operations, which close this window again.
    QCoreApplication::exit(0);
}

void MainWindow::onClose() {
    emit programEnding();
}

void MainWindow::onKey(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Escape:
            // Goes through closeEvent, so Escape ends the whole program and not just this window.
            close();
            break;
        case Qt::Key_End:
            emit listOpened(true, true, true);
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter: {
            // A focused button takes Enter itself (KeyPreview presses it); anywhere else Enter
            // presses "Lijn van 5".
            auto* focused = qobject_cast<QPushButton*>(focusWidget());
            // The cast gives null when a choice box has the focus, so Enter there opens the line
            // of five. The button's own state is checked too: while it is hidden for a picture,
            // Enter does nothing here.
            if (!(focused && focused->isVisible()) && lineOfFiveButton_->isVisible() &&
                lineOfFiveButton_->isEnabled()) {
                lineOfFiveButton_->click();
            }
            break;
        }
        default:
            break;
    }
}

// Steps around the three boxes in a ring. Left from box 1 gives (0 - 1 + 3) % 3 + 1 = 3, and right
// from box 3 gives (2 + 1 + 3) % 3 + 1 = 1. The + 3 is needed because % of a negative number is
// not positive in C++.
void MainWindow::choiceBoxKey(int i, int direction) {
    const int target = (i - 1 + direction + 3) % 3 + 1;
    boxes_[target]->setFocus(Qt::TabFocusReason);
    boxes_[target]->selectWholeText();
}

void MainWindow::drawRandom() {
    daySpread_.randomDaySpread(*this);
}

void MainWindow::copyText() {
    // Copies the text the spread holds at this moment; nothing is computed here.
    if (QClipboard* clip = QGuiApplication::clipboard()) clip->setText(daySpread_.DayCopyText);
}

void MainWindow::openList() {
    if (QFile::exists(kListFile)) {
        emit wholeListRequested();
    } else {
        prompts().message(QStringLiteral("Er zijn nog geen vragen bewaard!"));
    }
}

void MainWindow::save() {
    // A refusal returns before anything in state_ is changed.
    if (refuseSavedSpread(state_)) return;
    for (int k = 1; k <= 3; ++k)
        state_.saveNumbers[k] = saveField(QString::number(daySpread_.DayCards[k]));
    auto name = [this](int k) {
        const CardNo n = daySpread_.DayCards[k];
        return CardNames[(n >= 0 && n <= kCardCount) ? n : 0];
    };
    // saveRequested carries no data: the numbers and this remark travel in state_, so both must be
    // filled in before it is emitted. The remark is the three card names with commas between them.
    state_.saveRemark = name(1) + QStringLiteral(", ") + name(2) + QStringLiteral(", ") + name(3);
    emit saveRequested();
}

void MainWindow::goToThreeCards() {
    // The route is written before the signal, as a directly connected receiver runs inside the
    // emit and would otherwise find the old one.
    state_.route = 3;
    state_.threeFromMain = true;
    emit windowRequested(SpreadWindow::ThreeCard);
}

void MainWindow::goToLineOfFive() {
    state_.route = 5;
    emit windowRequested(SpreadWindow::LineOfFive);
}

void MainWindow::goToNineCards() {
    state_.route = 9;
    emit windowRequested(SpreadWindow::NineCard);
}

void MainWindow::showHelp() {
    emit helpRequested();
}

void MainWindow::copyPicture() {
    copyMainWindowPicture(this);
}

PrintedReading MainWindow::printedReading() const {
    PrintedReading r;
    r.kind = QStringLiteral("Dagkaarten");
    // Position k goes along with each card; the Magic Card below uses 0, which none of the ten
    // has.
    for (int k = 1; k <= 10; ++k) r.cards << printedCardOf(this, pictures_[k], labels_[k], k);
    // The Magic Card, hidden in the window, is printed at its place with its label.
    if (daySpread_.MagicCardNo > 0) {
        // The number above 0 means there is a Magic Card and keeps entry 0 of CardHints out of
        // use. The hint is filled in by hand because the picture's own tool tip was left empty.
        PrintedCard magic = printedCardOf(this, magicPicture_, magicCardLabel_, 0);
        magic.hint = CardHints[daySpread_.MagicCardNo];
        r.cards << magic;
    }
    QStringList fields;
    // Written the same way as in save(), so the numbers have the same form as those handed over
    // for saving. A change to one belongs in the other.
    for (int k = 1; k <= 3; ++k) fields << saveField(QString::number(daySpread_.DayCards[k]));
    // The date and the question come from what questionFor finds for the reading line and these
    // three cards, not from the window.
    const ReadingQuestion q = questionFor(state_.readingLine, LineKind::Three, fields, today());
    r.date = q.date;
    r.question = q.remark;
    return r;
}
