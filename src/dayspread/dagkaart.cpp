/*
 * Builds and runs the main window: three choice boxes, ten card pictures with labels, a hidden
 * eleventh picture, and the buttons that lead to the other windows. The cards are kept in Day,
 * whose operations receive this window as a DaySpreadView, so that they read the choices and show
 * cards without touching widgets. The constructor makes all widgets before FormCreate runs; after
 * that, each fresh show takes cards back and then handles a carried save. Buttons that open a card
 * window first record the route in the shared state and then show that window. Closing this window
 * ends the program.
 */
#include "dayspread/dagkaart.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QShowEvent>

#include "app/seams.h"
#include "app/sharedstate.h"
#include "app/windows.h"
#include "controls/fittext.h"
#include "controls/keypreview.h"
#include "controls/look.h"
#include "controls/onscreen.h"
#include "dayspread/choicebox.h"
#include "dayspread/windowpicture.h"
#include "help/info.h"
#include "savedlist/history.h"
#include "savedlist/savespread.h"
#include "spreads/dag3.h"
#include "spreads/kruis9.h"
#include "spreads/lijn5.h"

namespace {

constexpr int kHintTime = 15000;  // ms a hint stays visible

// Both names are relative, so they are looked up in the current directory of the process; changing
// that directory during the run would make the list seem absent.
const QString kListFile = QStringLiteral("ZirnaCards.txt");
const QString kBackupFile = QStringLiteral("ZirnaCards.bak");

// The parent owns the new button, so nothing here deletes it. An empty hint gives a button without
// a tooltip, as with "3 Kaartjes".
QPushButton* MakeButton(QWidget* parent, const QString& caption, const QString& hint,
                        const QRect& place) {
    auto* b = new QPushButton(caption, parent);
    b->setGeometry(place);
    b->setCursor(Qt::PointingHandCursor);
    b->setToolTip(hint);
    return b;
}

// With NoFocus neither a click nor Tab moves the keyboard focus here, so the focus stays on the
// control the user was working in.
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

// Callers pass the horizontal alignment only; vertical centring is added here.
QLabel* MakeCardLabel(QWidget* parent, const QRect& place, Qt::Alignment align) {
    auto* l = new QLabel(parent);
    l->setGeometry(place);
    l->setAlignment(align | Qt::AlignVCenter);
    l->setFont(UiFont(12));
    SetTextColor(l, Colors::Blue);
    return l;
}

}  // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowTitle(QStringLiteral("Zirna DagKaarten vs 4.4"));
    setFixedSize(456, 677);
    SetBackground(this, Colors::Silver);
    setFont(UiFont(13));
    {
        // Starts from the present palette so that only the text colour changes. Child widgets
        // without a text colour of their own inherit it.
        QPalette pal = palette();
        pal.setColor(QPalette::WindowText, Colors::Fuchsia);
        setPalette(pal);
    }

    // Choice boxes.
    const int boxLeft[4] = {0, 3, 117, 231};
    // Boxes are numbered from 1, like the positions in Day.DayCards, so slot 0 of these arrays is
    // filler. The lambdas take i by value because they run long after the loop has ended.
    for (int i = 1; i <= 3; ++i) {
        auto* b = new ChoiceBox(UiFont(11), this);
        b->setGeometry(boxLeft[i], 2, 112, 22);
        b->setCursor(Qt::PointingHandCursor);
        b->lineEdit()->setCursor(Qt::PointingHandCursor);
        b->setObjectName(QStringLiteral("ComboBox%1").arg(i));
        b->setAccessibleName(QStringLiteral("Kaartkeuze %1").arg(i));
        boxes_[i] = b;
        connect(b, &ChoiceBox::choiceEdited, this, [this, i] { ShowChosenCard(i); });
        connect(b, &ChoiceBox::focusStep, this,
                [this, i](int direction) { ComboBoxKeyDown(i, direction); });
    }
    ComboBox1 = boxes_[1];
    ComboBox2 = boxes_[2];
    ComboBox3 = boxes_[3];

    btGO = MakeButton(this, QStringLiteral("Rnd"), QStringLiteral("Trek de kaarten!"),
                      QRect(383, 2, 28, 25));
    // Takes the focus by mouse but not by Tab, which is why this button is missing from the tab
    // order set below; "Kopieer" is treated the same way.
    btGO->setFocusPolicy(Qt::ClickFocus);
    btGO->setAccessibleName(QStringLiteral("Trek de kaarten"));

    // The ten positions of the spread: pictures and the labels under them.
    const QPoint picturePlace[11] = {{},          {6, 31},    {122, 30},  {234, 31},
                                     {346, 30},   {63, 196},  {177, 196}, {291, 196},
                                     {121, 360},  {234, 360}, {177, 523}};
    const QPoint labelPlace[11] = {{},         {0, 179},   {114, 179}, {228, 179},
                                   {340, 179}, {57, 344},  {170, 344}, {285, 344},
                                   {114, 508}, {228, 508}, {285, 653}};
    // Each label is a little wider than its picture and starts further left to stay roughly
    // centred: picture 1 covers x 6 to 109, label 1 covers 0 to 116.
    for (int k = 1; k <= 10; ++k) {
        auto* p = new CardPicture(this);
        p->setGeometry(QRect(picturePlace[k], QSize(103, 147)));
        p->setObjectName(QStringLiteral("Image%1").arg(k));
        pictures_[k] = p;
        // Label10 stands beside the lower right corner of its picture, not under it.
        labels_[k] = MakeCardLabel(this, QRect(labelPlace[k], QSize(116, 14)),
                                   k == 10 ? Qt::AlignLeft : Qt::AlignHCenter);
        labels_[k]->setObjectName(QStringLiteral("Label%1").arg(k));
    }
    // The public names and the arrays point to the same widgets: the arrays serve access by
    // position, the names serve code that wants one particular widget. A widget replaced in one
    // must be replaced in the other.
    Image1 = pictures_[1];
    Image2 = pictures_[2];
    Image3 = pictures_[3];
    Image4 = pictures_[4];
    Image5 = pictures_[5];
    Image6 = pictures_[6];
    Image7 = pictures_[7];
    Image8 = pictures_[8];
    Image9 = pictures_[9];
    Image10 = pictures_[10];
    Label1 = labels_[1];
    Label2 = labels_[2];
    Label3 = labels_[3];
    Label4 = labels_[4];
    Label5 = labels_[5];
    Label6 = labels_[6];
    Label7 = labels_[7];
    Label8 = labels_[8];
    Label9 = labels_[9];
    Label10 = labels_[10];

    // The Magic Card: its picture only appears in a copied window picture.
    Image11 = new CardPicture(this);
    // This area lies over the buttons at the lower left, such as "Bewaar" at x 23 to 98, y 558 to
    // 583. The picture therefore belongs on screen only while those are hidden, as
    // CopyMainWindowPicture arranges.
    Image11->setGeometry(8, 539, 77, 110);
    Image11->setFixedSize(77, 110);
    Image11->setToolTip(QString());
    Image11->setAccessibleName(QStringLiteral("Magic Card"));
    Image11->setAccessibleDescription(QStringLiteral("De Verborgen Kaart"));
    Image11->hide();

    lbMagCard = new QLabel(QStringLiteral("Magic Card"), this);
    lbMagCard->move(8, 655);
    lbMagCard->setFont(UiFont(12));
    SetTextColor(lbMagCard, Colors::Fuchsia);
    lbMagCard->setCursor(Qt::WhatsThisCursor);
    lbMagCard->setToolTip(QStringLiteral("De Verborgen Kaart"));
    lbMagCard->adjustSize();
    LetLabelGrow(lbMagCard);

    btOpenen = MakeButton(this, QStringLiteral("Open Lijst"), QStringLiteral("Open de Bewaarlijst"),
                          QRect(23, 531, 75, 25));
    btBewaren = MakeButton(this, QStringLiteral("Bewaar"), QStringLiteral("Bewaar deze Legging"),
                           QRect(23, 558, 75, 25));
    bt10X = MakeButton(this, QStringLiteral("Kopieer"),
                       QStringLiteral("Kopieer tekst naar klembord"), QRect(23, 586, 75, 25));
    bt10X->setFocusPolicy(Qt::ClickFocus);
    SetTextColor(bt10X, Colors::Purple);
    btHelp = MakeSpeedButton(this, QStringLiteral("?"), QStringLiteral("Help"),
                             QRect(45, 618, 30, 25), 16);
    bt3kaart = MakeButton(this, QStringLiteral("3 Kaartjes"), QString(), QRect(340, 544, 75, 25));
    btVijf = MakeButton(this, QStringLiteral("Lijn van 5"), QStringLiteral("Kies andere Legvorm"),
                        QRect(340, 573, 75, 25));
    btNegen = MakeButton(this, QStringLiteral("9 Vierkant"),
                         QStringLiteral("Kies andere Legvorm"), QRect(340, 602, 75, 25));
    btBigImg = MakeSpeedButton(this, QStringLiteral("*"),
                               QStringLiteral("Kopieer Afbeelding naar Klembord."),
                               QRect(433, 655, 20, 20), 20);
    btHelp->setAccessibleName(QStringLiteral("Help"));
    btBigImg->setAccessibleName(QStringLiteral("Kopieer afbeelding naar klembord"));

    setTabOrder(ComboBox1, ComboBox2);
    setTabOrder(ComboBox2, ComboBox3);
    setTabOrder(ComboBox3, btOpenen);
    setTabOrder(btOpenen, btBewaren);
    setTabOrder(btBewaren, bt3kaart);
    setTabOrder(bt3kaart, btVijf);
    setTabOrder(btVijf, btNegen);

    connect(btGO, &QPushButton::clicked, this, &TForm1::btGOClick);
    connect(bt10X, &QPushButton::clicked, this, &TForm1::bt10XClick);
    connect(btOpenen, &QPushButton::clicked, this, &TForm1::btOpenenClick);
    connect(btBewaren, &QPushButton::clicked, this, &TForm1::btBewarenClick);
    connect(bt3kaart, &QPushButton::clicked, this, &TForm1::bt3kaartClick);
    connect(btVijf, &QPushButton::clicked, this, &TForm1::btVijfClick);
    connect(btNegen, &QPushButton::clicked, this, &TForm1::btNegenClick);
    connect(btHelp, &QToolButton::clicked, this, &TForm1::btHelpClick);
    connect(btBigImg, &QToolButton::clicked, this, &TForm1::btBigImgClick);

    keyPreview_ = new KeyPreview(this, [this](QKeyEvent* e) { FormKeyDown(e); });

    // Centres within the area that task bars leave free. An area of 1920 by 1040 at the origin has
    // its centre at (959, 519), which puts the window at (731, 181).
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
    KeepOnScreen(this);
    FitCaptions(this);

    // Has to come after the last widget is made, because FormCreate walks over the children that
    // exist at that moment.
    FormCreate();
}

void TForm1::FormCreate() {
    setToolTipDuration(kHintTime);
    // Child widgets do not inherit the tooltip duration, so each gets it separately. The search
    // also reaches nested widgets, such as the edit fields inside the choice boxes.
    for (QWidget* w : findChildren<QWidget*>()) w->setToolTipDuration(kHintTime);
    SpreadRoute = 3;
    ThreeFromMain = false;
}

// ---- the day spread's view ----

ChoiceBox* TForm1::box(int i) const { return (i >= 1 && i <= 3) ? boxes_[i] : nullptr; }

// A box number outside 1..3 gives -1, the same value that SelectChoice uses for no selection.
int TForm1::ChoiceIndex(int i) {
    ChoiceBox* b = box(i);
    return b ? b->labelIndex() : -1;
}

void TForm1::SelectIndex(int i, int index) {
    if (ChoiceBox* b = box(i)) b->selectSilently(index);
}

// Positions outside 1..10 are ignored; slot 0 of both arrays holds null pointers.
void TForm1::ShowCard(int position, CardNo n) {
    if (position < 1 || position > 10) return;
    ShowCardAt(pictures_[position], labels_[position], n);
}

// Fills the picture without showing it. The label is resized because its text can change in
// length.
void TForm1::ShowMagicCard(const QString& labelText, CardNo n) {
    lbMagCard->setText(labelText);
    lbMagCard->adjustSize();
    Image11->setPicture(LoadCardImageOrWarn(n));
    // The Magic Card has no hint; a screen reader gets its label and what it is.
    Image11->setAccessibleName(labelText);
}

void TForm1::FocusFirstBox() {
    ComboBox1->setFocus(Qt::OtherFocusReason);
    // Ready to be typed over, as when the box is entered with Tab.
    boxes_[1]->selectWholeText();
}

// Returns the raw box texts, not parsed numbers. The nine-card window supplies its boxes 4 to 6,
// the others their boxes 1 to 3. A window that does not exist, or source None, gives three empty
// strings.
std::array<QString, 3> TForm1::SourceTexts(CardSource source) {
    switch (source) {
    case CardSource::ThreeCard:
        if (Form4) return {Form4->Edit1->text(), Form4->Edit2->text(), Form4->Edit3->text()};
        break;
    case CardSource::LineOfFive:
        if (Form2) return {Form2->Edit1->text(), Form2->Edit2->text(), Form2->Edit3->text()};
        break;
    case CardSource::NineCard:
        if (Form3) return {Form3->Edit4->text(), Form3->Edit5->text(), Form3->Edit6->text()};
        break;
    case CardSource::None:
        break;
    }
    return {};
}

// ---- contract ----

void TForm1::SelectChoice(int i, CardNo n) {
    // Card numbers start at 1 and list indexes at 0: card 72 becomes index 71, while 0 or 73
    // becomes -1 and clears the selection.
    SelectIndex(i, (n >= 1 && n <= kCardCount) ? n - 1 : -1);
}

void TForm1::ShowChosenCard(int i) { Day.ShowChosenCard(*this, i); }

// ---- events ----

void TForm1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Restoring from the task bar is no new show.
    if (!event->spontaneous()) FormShow();
}

void TForm1::FormShow() {
    rng().reseed();
    // The cards come first, then the carried save, because that save marks the spread now on
    // screen as saved.
    Day.TakeBackOnShow(*this);
    TakeCarriedSave();
    if (Verleden) {
        Verleden->NarrowToKinds(true, true, true);
    }
}

void TForm1::closeEvent(QCloseEvent* event) {
    event->accept();
    // Closing the main window ends the program; once is enough.
    if (ending_) return;
    // Set before the remaining steps so that another close event is accepted but does not repeat
    // them.
    ending_ = true;
    FormClose();
    // exit(), not quit(): quit() would first close every other window and run their close
    // operations, which close this window again.
    QCoreApplication::exit(0);
}

void TForm1::FormClose() {
    if (QFile::exists(kBackupFile)) QFile::remove(kBackupFile);  // a failure is no matter
}

void TForm1::FormKeyDown(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Escape:
        // Runs closeEvent, so Escape in this window ends the whole program.
        close();
        break;
    case Qt::Key_End:
        if (Verleden) {
            Verleden->OpenWithKinds(true, true, true);
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        // A focused button takes Enter itself (KeyPreview presses it); anywhere else Enter
        // presses "Lijn van 5".
        auto* focused = qobject_cast<QPushButton*>(focusWidget());
        // The cast gives null for a choice box or for no focus at all, so Enter then opens the
        // line of five. While a window picture is being made "Lijn van 5" is hidden, and Enter
        // does nothing here.
        if (!(focused && focused->isVisible()) && btVijf->isVisible() && btVijf->isEnabled()) {
            btVijf->click();
        }
        break;
    }
    default:
        break;
    }
}

void TForm1::ComboBoxKeyDown(int i, int direction) {
    // Steps round the three boxes, with direction -1 or 1. Adding 3 keeps the left side of % from
    // going negative: box 1 with -1 gives 2 % 3 + 1 = 3, and box 3 with 1 gives 6... 3 % 3 + 1 = 1
    // after the wrap.
    const int target = (i - 1 + direction + 3) % 3 + 1;
    boxes_[target]->setFocus(Qt::TabFocusReason);
    boxes_[target]->selectWholeText();
}

void TForm1::btGOClick() { Day.RandomDaySpread(*this); }

void TForm1::bt10XClick() {
    if (QClipboard* clip = QGuiApplication::clipboard()) clip->setText(Day.DayCopyText);
}

void TForm1::btOpenenClick() {
    if (QFile::exists(kListFile)) {
        if (Verleden) Verleden->ShowSavedList();
    } else {
        prompts().message(QStringLiteral("Er zijn nog geen vragen bewaard!"));
    }
}

void TForm1::btBewarenClick() {
    if (RefuseSavedSpread()) return;
    // Only the three chosen cards go into the saved line; cards 4 to 10 are counted out and need
    // no field.
    for (int k = 1; k <= 3; ++k) SaveNumbers[k] = SaveField(QString::number(Day.DayCards[k]));
    auto name = [this](int k) {
        const CardNo n = Day.DayCards[k];
        // A number outside 0..kCardCount falls back to entry 0, which keeps the index inside the
        // table.
        return CardNames[(n >= 0 && n <= kCardCount) ? n : 0];
    };
    SaveRemark = name(1) + QStringLiteral(", ") + name(2) + QStringLiteral(", ") + name(3);
    // SaveSpread takes no arguments, so the number fields and the remark must be filled in before
    // this call.
    SaveSpread();
}

void TForm1::bt3kaartClick() {
    // Set before show(), which delivers the other window's show event before it returns; a route
    // set afterwards would come too late for that event.
    SpreadRoute = 3;
    ThreeFromMain = true;
    if (Form4) Form4->show();
}

void TForm1::btVijfClick() {
    SpreadRoute = 5;
    if (Form2) Form2->show();
}

void TForm1::btNegenClick() {
    SpreadRoute = 9;
    if (Form3) Form3->show();
}

void TForm1::btHelpClick() {
    if (HelpInfo) HelpInfo->ShowHelp();
}

void TForm1::btBigImgClick() { CopyMainWindowPicture(this); }
