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

const QString kListFile = QStringLiteral("ZirnaCards.txt");

QPushButton* MakeButton(QWidget* parent, const QString& caption, const QString& hint,
                        const QRect& place) {
    auto* b = new QPushButton(caption, parent);
    b->setGeometry(place);
    b->setCursor(Qt::PointingHandCursor);
    b->setToolTip(hint);
    return b;
}

QToolButton* MakeSpeedButton(QWidget* parent, const QString& caption, const QString& hint,
                             const QRect& place, int pixelSize) {
    auto* b = new QToolButton(parent);
    b->setText(caption);
    b->setGeometry(place);
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setToolTip(hint);
    b->setFont(UiFont(pixelSize, true));
    SetTextColor(b, Colors::Purple);
    return b;
}

QLabel* MakeCardLabel(QWidget* parent, const QRect& place, Qt::Alignment align) {
    auto* l = new QLabel(parent);
    l->setGeometry(place);
    l->setAlignment(align | Qt::AlignVCenter);
    l->setFont(UiFont(12));
    SetTextColor(l, Colors::Blue);
    return l;
}

}  // namespace

namespace {

// Hides the main window's controls for the picture and puts them back however the copy ends.
class HiddenControls {
public:
    explicit HiddenControls(MainWindow* form)
        : form_(form), controls_{form->randomButton,     form->copyPictureButton,
                                 form->helpButton,       form->openListButton,
                                 form->saveButton,       form->copyTextButton,
                                 form->threeCardsButton, form->nineCardsButton,
                                 form->lineOfFiveButton, form->magicCardLabel} {
        for (QWidget* w : controls_) w->hide();
    }
    ~HiddenControls() {
        for (QWidget* w : controls_) w->show();
        form_->magicPicture->hide();
    }
    HiddenControls(const HiddenControls&) = delete;
    HiddenControls& operator=(const HiddenControls&) = delete;

private:
    MainWindow* form_;
    std::array<QWidget*, 10> controls_;
};

// The main window's copy: hides its controls, asks whether to show the Magic Card, copies,
// restores the window and tells the user.
void CopyMainWindowPicture(MainWindow* form) {
    if (form == nullptr) return;
    bool copied = false;
    {
        HiddenControls hidden(form);
        if (prompts().confirm(QStringLiteral("Lijst"),
                              QStringLiteral("Ook de Verborgen Kaart Tonen?"),
                              Prompts::Icon::Question)) {
            form->magicPicture->show();
            form->magicCardLabel->show();
        }
        // Let the window repaint in its present state; no clicks or keys meanwhile, so the
        // copy cannot be started a second time while this one runs.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        copied = CopyWindowPicture(form, 25, 0);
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
    setFixedSize(456, 677);
    SetBackground(this, Colors::Silver);
    setFont(UiFont(13));
    {
        QPalette pal = palette();
        pal.setColor(QPalette::WindowText, Colors::Fuchsia);
        setPalette(pal);
    }

    // Choice boxes.
    const int boxLeft[4] = {0, 3, 117, 231};
    for (int i = 1; i <= 3; ++i) {
        auto* b = new ChoiceBox(UiFont(11), this);
        b->setGeometry(boxLeft[i], 2, 112, 22);
        b->setCursor(Qt::PointingHandCursor);
        b->lineEdit()->setCursor(Qt::PointingHandCursor);
        b->setObjectName(QStringLiteral("ComboBox%1").arg(i));
        b->setAccessibleName(QStringLiteral("Kaartkeuze %1").arg(i));
        // On Linux a screen reader hears an editable box by its text, the card it holds; its
        // edit field carries which box it is.
        b->lineEdit()->setAccessibleName(QStringLiteral("Kaartkeuze %1").arg(i));
        boxes_[i] = b;
        connect(b, &ChoiceBox::choiceEdited, this, [this, i] { ShowChosenCard(i); });
        connect(b, &ChoiceBox::focusStep, this,
                [this, i](int direction) { choiceBoxKey(i, direction); });
    }

    randomButton = MakeButton(this, QStringLiteral("Rnd"), QStringLiteral("Trek de kaarten!"),
                              QRect(383, 2, 28, 25));
    randomButton->setFocusPolicy(Qt::ClickFocus);
    randomButton->setAccessibleName(QStringLiteral("Trek de kaarten"));

    // The ten positions of the spread: pictures and the labels under them.
    const QPoint picturePlace[11] = {{},         {6, 31},    {122, 30},  {234, 31},
                                     {346, 30},  {63, 196},  {177, 196}, {291, 196},
                                     {121, 360}, {234, 360}, {177, 523}};
    const QPoint labelPlace[11] = {{},         {0, 179},   {114, 179}, {228, 179},
                                   {340, 179}, {57, 344},  {170, 344}, {285, 344},
                                   {114, 508}, {228, 508}, {285, 653}};
    for (int k = 1; k <= 10; ++k) {
        auto* p = new CardPicture(this);
        p->setGeometry(QRect(picturePlace[k], QSize(103, 147)));
        p->setObjectName(QStringLiteral("Image%1").arg(k));
        pictures_[k] = p;
        // cardLabel(10) stands beside the lower right corner of its picture, not under it.
        labels_[k] = MakeCardLabel(this, QRect(labelPlace[k], QSize(116, 14)),
                                   k == 10 ? Qt::AlignLeft : Qt::AlignHCenter);
        labels_[k]->setObjectName(QStringLiteral("Label%1").arg(k));
    }

    // The Magic Card: its picture only appears in a copied window picture.
    magicPicture = new CardPicture(this);
    magicPicture->setGeometry(8, 539, 77, 110);
    magicPicture->setFixedSize(77, 110);
    magicPicture->setToolTip(QString());
    magicPicture->setAccessibleName(QStringLiteral("Magic Card"));
    magicPicture->setAccessibleDescription(QStringLiteral("De Verborgen Kaart"));
    magicPicture->hide();

    magicCardLabel = new QLabel(QStringLiteral("Magic Card"), this);
    magicCardLabel->move(8, 655);
    magicCardLabel->setFont(UiFont(12));
    SetTextColor(magicCardLabel, Colors::Fuchsia);
    magicCardLabel->setCursor(Qt::WhatsThisCursor);
    magicCardLabel->setToolTip(QStringLiteral("De Verborgen Kaart"));
    magicCardLabel->adjustSize();
    LetLabelGrow(magicCardLabel);

    openListButton = MakeButton(this, QStringLiteral("Open Lijst"),
                                QStringLiteral("Open de Bewaarlijst"), QRect(23, 531, 75, 25));
    saveButton = MakeButton(this, QStringLiteral("Bewaar"), QStringLiteral("Bewaar deze Legging"),
                            QRect(23, 558, 75, 25));
    copyTextButton =
        MakeButton(this, QStringLiteral("Kopieer"), QStringLiteral("Kopieer tekst naar klembord"),
                   QRect(23, 586, 75, 25));
    copyTextButton->setFocusPolicy(Qt::ClickFocus);
    SetTextColor(copyTextButton, Colors::Purple);
    helpButton = MakeSpeedButton(this, QStringLiteral("?"), QStringLiteral("Help"),
                                 QRect(45, 618, 30, 25), 16);
    threeCardsButton =
        MakeButton(this, QStringLiteral("3 Kaartjes"), QString(), QRect(340, 544, 75, 25));
    lineOfFiveButton = MakeButton(this, QStringLiteral("Lijn van 5"),
                                  QStringLiteral("Kies andere Legvorm"), QRect(340, 573, 75, 25));
    nineCardsButton = MakeButton(this, QStringLiteral("9 Vierkant"),
                                 QStringLiteral("Kies andere Legvorm"), QRect(340, 602, 75, 25));
    copyPictureButton = MakeSpeedButton(this, QStringLiteral("*"),
                                        QStringLiteral("Kopieer Afbeelding naar Klembord."),
                                        QRect(433, 655, 20, 20), 20);
    helpButton->setAccessibleName(QStringLiteral("Help"));
    copyPictureButton->setAccessibleName(QStringLiteral("Kopieer afbeelding naar klembord"));
    // Keys for the buttons Tab passes by, so the keyboard alone reaches every action.
    GiveKey(randomButton, QKeySequence(Qt::ALT | Qt::Key_R));
    GiveKey(copyTextButton, QKeySequence(Qt::ALT | Qt::Key_K));
    GiveKey(copyPictureButton, QKeySequence(Qt::ALT | Qt::Key_A));
    GiveKey(helpButton, QKeySequence(Qt::Key_F1));

    setTabOrder(choiceBox(1), choiceBox(2));
    setTabOrder(choiceBox(2), choiceBox(3));
    setTabOrder(choiceBox(3), openListButton);
    setTabOrder(openListButton, saveButton);
    setTabOrder(saveButton, threeCardsButton);
    setTabOrder(threeCardsButton, lineOfFiveButton);
    setTabOrder(lineOfFiveButton, nineCardsButton);

    connect(randomButton, &QPushButton::clicked, this, &MainWindow::drawRandom);
    connect(copyTextButton, &QPushButton::clicked, this, &MainWindow::copyText);
    connect(openListButton, &QPushButton::clicked, this, &MainWindow::openList);
    connect(saveButton, &QPushButton::clicked, this, &MainWindow::save);
    connect(threeCardsButton, &QPushButton::clicked, this, &MainWindow::goToThreeCards);
    connect(lineOfFiveButton, &QPushButton::clicked, this, &MainWindow::goToLineOfFive);
    connect(nineCardsButton, &QPushButton::clicked, this, &MainWindow::goToNineCards);
    connect(helpButton, &QToolButton::clicked, this, &MainWindow::showHelp);
    connect(copyPictureButton, &QToolButton::clicked, this, &MainWindow::copyPicture);

    keyPreview_ = new KeyPreview(this, [this](QKeyEvent* e) { onKey(e); });

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
    KeepOnScreen(this);
    FitCaptions(this);

    createControls();
}

void MainWindow::createControls() {
    setToolTipDuration(kHintTime);
    for (QWidget* w : findChildren<QWidget*>()) w->setToolTipDuration(kHintTime);
    state_.route = 3;
    state_.threeFromMain = false;
}

// ---- the day spread's view ----

ChoiceBox* MainWindow::box(int i) const {
    return (i >= 1 && i <= 3) ? boxes_[i] : nullptr;
}

int MainWindow::ChoiceIndex(int i) {
    ChoiceBox* b = box(i);
    return b ? b->labelIndex() : -1;
}

void MainWindow::SelectIndex(int i, int index) {
    if (ChoiceBox* b = box(i)) b->selectSilently(index);
}

void MainWindow::ShowCard(int position, CardNo n) {
    if (position < 1 || position > 10) return;
    ShowCardAt(pictures_[position], labels_[position], n);
}

void MainWindow::ShowMagicCard(const QString& labelText, CardNo n) {
    magicCardLabel->setText(labelText);
    magicCardLabel->adjustSize();
    magicPicture->setPicture(LoadCardImageOrWarn(n));
    // The Magic Card has no hint; a screen reader hears what it is and which card.
    magicPicture->setAccessibleName(QStringLiteral("Magic Card: ") +
                                    CardNames[n >= 0 && n <= kCardCount ? n : 0]);
}

void MainWindow::FocusFirstBox() {
    choiceBox(1)->setFocus(Qt::OtherFocusReason);
    // Ready to be typed over, as when the box is entered with Tab.
    boxes_[1]->selectWholeText();
}

std::array<QString, 3> MainWindow::SourceTexts(CardSource source) {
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

void MainWindow::SelectChoice(int i, CardNo n) {
    SelectIndex(i, (n >= 1 && n <= kCardCount) ? n - 1 : -1);
}

void MainWindow::ShowChosenCard(int i) {
    daySpread.ShowChosenCard(*this, i);
}

// ---- events ----

void MainWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Restoring from the task bar is no new show.
    if (!event->spontaneous()) onShow();
}

void MainWindow::onShow() {
    rng().reseed();
    daySpread.TakeBackOnShow(*this);
    state_.takeCarriedSave();
    emit listNarrowed(true, true, true);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    // Closing the main window ends the program; once is enough.
    if (ending_) return;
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
            if (!(focused && focused->isVisible()) && lineOfFiveButton->isVisible() &&
                lineOfFiveButton->isEnabled()) {
                lineOfFiveButton->click();
            }
            break;
        }
        default:
            break;
    }
}

void MainWindow::choiceBoxKey(int i, int direction) {
    const int target = (i - 1 + direction + 3) % 3 + 1;
    boxes_[target]->setFocus(Qt::TabFocusReason);
    boxes_[target]->selectWholeText();
}

void MainWindow::drawRandom() {
    daySpread.RandomDaySpread(*this);
}

void MainWindow::copyText() {
    if (QClipboard* clip = QGuiApplication::clipboard()) clip->setText(daySpread.DayCopyText);
}

void MainWindow::openList() {
    if (QFile::exists(kListFile)) {
        emit wholeListRequested();
    } else {
        prompts().message(QStringLiteral("Er zijn nog geen vragen bewaard!"));
    }
}

void MainWindow::save() {
    if (RefuseSavedSpread(state_)) return;
    for (int k = 1; k <= 3; ++k)
        state_.saveNumbers[k] = SaveField(QString::number(daySpread.DayCards[k]));
    auto name = [this](int k) {
        const CardNo n = daySpread.DayCards[k];
        return CardNames[(n >= 0 && n <= kCardCount) ? n : 0];
    };
    state_.saveRemark = name(1) + QStringLiteral(", ") + name(2) + QStringLiteral(", ") + name(3);
    emit saveRequested();
}

void MainWindow::goToThreeCards() {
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
    CopyMainWindowPicture(this);
}

PrintedReading MainWindow::printedReading() const {
    PrintedReading r;
    r.kind = QStringLiteral("Dagkaarten");
    for (int k = 1; k <= 10; ++k) r.cards << PrintedCardOf(this, pictures_[k], labels_[k], k);
    // The Magic Card, hidden in the window, is printed at its place with its label.
    if (daySpread.MagicCardNo > 0) {
        PrintedCard magic = PrintedCardOf(this, magicPicture, magicCardLabel, 0);
        magic.hint = CardHints[daySpread.MagicCardNo];
        r.cards << magic;
    }
    QStringList fields;
    for (int k = 1; k <= 3; ++k) fields << SaveField(QString::number(daySpread.DayCards[k]));
    const ReadingQuestion q = QuestionFor(state_.readingLine, LineKind::Three, fields, Today());
    r.date = q.date;
    r.question = q.remark;
    return r;
}
