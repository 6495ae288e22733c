/*
 * Runs the window for a line of five cards, which sits between the three-card and the nine-card
 * windows and trades cards with both. Box changes go through ApplyCardEdit to line_, a SpreadLine
 * of length 5 working on the widgets in cells_. FormShow chooses where the cards come from by
 * SpreadRoute: 8 for the nine-card window, 4 for the three-card window, any other value for the
 * day spread. The buttons that leave for those windows set the shared flags before show(), as the
 * target reads them during that call.
 */
#include "spreads/lijn5.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QShowEvent>

#include "app/seams.h"
#include "app/sharedstate.h"
#include "app/windows.h"
#include "controls/fittext.h"
#include "controls/keypreview.h"
#include "controls/look.h"
#include "controls/onscreen.h"
#include "dayspread/dagkaart.h"
#include "dayspread/windowpicture.h"
#include "help/info.h"
#include "savedlist/history.h"
#include "savedlist/savespread.h"
#include "spreads/dag3.h"
#include "spreads/kruis9.h"

TForm2::TForm2(QWidget* parent) : QWidget(parent, Qt::Window), cells_(this), line_(cells_, 5) {
    setWindowTitle(QStringLiteral("Lijn van 5"));
    SetUpSpreadWindow(this, 678, 214, 740, 353);
    SetBackground(this, Colors::White);

    GradientPanel1 = NewGradientPanel(this, QRect(-1, 0, 682, 218), RGBColor(192, 220, 192),
                                      RGBColor(255, 251, 240), 24, TDirection::TopToBottom);

    const int editLeft[] = {45, 150, 261, 369, 476};
    const int imageLeft[] = {5, 111, 221, 330, 437};
    const QRect labelRect[] = {{5, 185, 103, 13}, {111, 186, 103, 13}, {218, 185, 110, 13},
                               {330, 185, 103, 13}, {437, 185, 103, 13}};
    QLineEdit** edits[] = {&Edit1, &Edit2, &Edit3, &Edit4, &Edit5};
    CardPicture** images[] = {&Image1, &Image2, &Image3, &Image4, &Image5};
    QLabel** labels[] = {&Label1, &Label2, &Label3, &Label4, &Label5};
    // Position 3, the middle of the line, gets the purple label. The widgets go into cells_ before
    // textChanged is connected, so the box, picture and label of a position are in place when
    // ApplyCardEdit runs for it.
    for (int i = 0; i < 5; ++i) {
        const int n = i + 1;
        *edits[i] = NewNumberBox(this, editLeft[i], 2);
        (*edits[i])->setAccessibleName(QStringLiteral("Kaartnummer %1").arg(n));
        *images[i] = NewCardPicture(this, imageLeft[i], 33);
        *labels[i] = NewLabel(this, QStringLiteral("---"), labelRect[i]);
        (*labels[i])->setAlignment(Qt::AlignCenter);
        (*labels[i])->setFont(UiFont(11));
        SetTextColor(*labels[i], n == 3 ? Colors::Purple : Colors::Blue);
        cells_.edit[n] = *edits[i];
        cells_.picture[n] = *images[i];
        cells_.label[n] = *labels[i];
        connect(*edits[i], &QLineEdit::textChanged, this, [this, n] { ApplyCardEdit(n); });
    }

    lbUitkomst = NewOpgeteldLabel(this, QRect(549, 166, 120, 16),
                                  QStringLiteral("5 Kaarten Uitgeteld"));
    cells_.opgeteld = lbUitkomst;

    btRandom = NewButton(this, QStringLiteral("Rnd"), QRect(560, 4, 42, 25));
    SetHint(btRandom, QStringLiteral("Trek de Kaarten!"));
    btRandom->setFocusPolicy(Qt::ClickFocus);
    btRandom->setAccessibleName(QStringLiteral("Trek de kaarten"));

    btHelp = NewFlatButton(this, QStringLiteral("?"), QRect(560, 37, 25, 25));
    SetButtonFont(btHelp, 16, true, Colors::Blue);
    SetHint(btHelp, QStringLiteral("Help"));
    btHelp->setAccessibleName(QStringLiteral("Help"));

    btGo3 = NewButton(this, QStringLiteral("<3"), QRect(604, 37, 32, 25));
    SetButtonFont(btGo3, 12, true, Colors::Red);
    btGo3->setAccessibleName(QStringLiteral("Naar 3 Dagkaartjes"));

    btGoNine = NewButton(this, QStringLiteral(">9"), QRect(638, 37, 32, 25));
    SetButtonFont(btGoNine, 12, true, Colors::Red);
    SetHint(btGoNine, QStringLiteral("Neem mee naar Kruislegging"));
    btGoNine->setAccessibleName(QStringLiteral("Naar 9-Kaart Kruislegging"));

    btHome = NewHomeButton(this, 642, 4);

    btOpen = NewButton(this, QStringLiteral("Open Lijst"), QRect(560, 69, 90, 25));
    btKopie = NewButton(this, QStringLiteral("Kopieer Tekst"), QRect(560, 101, 90, 25));
    btBewaar = NewButton(this, QStringLiteral("Bewaar"), QRect(560, 132, 90, 25));

    btWisit = NewFlatButton(this, QStringLiteral("X"), QRect(-1, 0, 20, 20));
    SetButtonFont(btWisit, 15, true, Colors::Red);
    SetHint(btWisit, QStringLiteral("Wis alle kaarten"));
    btWisit->setAccessibleName(QStringLiteral("Wis alle kaarten"));

    btScreen = NewButton(this, QStringLiteral("*"), QRect(650, 189, 20, 20));
    SetButtonFont(btScreen, 20, true, Colors::Purple);
    SetHint(btScreen, QStringLiteral("Kopieer Plaatjes naar het Klembord"));
    btScreen->setAccessibleName(QStringLiteral("Kopieer afbeelding naar klembord"));
    btScreen->setFocusPolicy(Qt::ClickFocus);

    for (QPushButton* b : {btRandom, btGo3, btGoNine, btHome, btOpen, btKopie, btBewaar, btScreen})
        b->setCursor(Qt::PointingHandCursor);

    QWidget* order[] = {Edit1, Edit2, Edit3, Edit4, Edit5, btGo3, btGoNine, btOpen, btKopie,
                        btBewaar};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);

    connect(btRandom, &QPushButton::clicked, this, &TForm2::btRandomClick);
    connect(btHelp, &QToolButton::clicked, this, &TForm2::btHelpClick);
    connect(btGo3, &QPushButton::clicked, this, &TForm2::btGo3Click);
    connect(btGoNine, &QPushButton::clicked, this, &TForm2::btGoNineClick);
    connect(btHome, &QPushButton::clicked, this, &TForm2::btHomeClick);
    connect(btOpen, &QPushButton::clicked, this, &TForm2::btOpenClick);
    connect(btKopie, &QPushButton::clicked, this, &TForm2::btKopieClick);
    connect(btBewaar, &QPushButton::clicked, this, &TForm2::btBewaarClick);
    connect(btWisit, &QToolButton::clicked, this, &TForm2::btWisitClick);
    connect(btScreen, &QPushButton::clicked, this, &TForm2::btScreenClick);

    // RingNeighbour's result is used directly as an index into cells_.edit, so it has to stay
    // within 1 to 5; the length passed here must match the boxes added below.
    auto* ring = new ArrowRing(this, [this](int box, bool right) {
        return cells_.edit[RingNeighbour(box, right, 5)];
    });
    for (int n = 1; n <= 5; ++n) ring->add(cells_.edit[n], n);
    new KeyPreview(this, [this](QKeyEvent* e) { FormKeyDown(e); });
    KeepOnScreen(this);
    FitCaptions(this);

    Edit1->setFocus();
}

void TForm2::btRandomClick() { line_.DrawFive(); }

void TForm2::btKopieClick() {
    QGuiApplication::clipboard()->setText(
        line_.CopyText(QStringLiteral("MijnvZirna Kaartjes voor "), Today()));
    cells_.focusCell(1);
}

void TForm2::btScreenClick() { CopyWindowPicture(this, 26, 125); }

void TForm2::btBewaarClick() {
    // The second flag marks a spread of five, the same pattern as in OpenWithKinds and
    // NarrowToKinds below.
    SaveSpreadOfBoxes(cells_.edit, 5, line_.SaveRemarkText(), false, true, false);
}

void TForm2::btOpenClick() {
    Verleden->OpenWithKinds(false, true, false);
}

// Clearing ThreeFromMain records that the three cards left from here. On return by route 4, boxes
// 4 and 5 then keep their texts: with 3, 8, 12, 20, 31 and card 2 changed to 9 in the other
// window, the line is filled as 3, 9, 12, 20, 31.
void TForm2::btGo3Click() {
    SpreadRoute = 4;
    ThreeFromMain = false;
    hide();
    Form4->show();
}

// NineFromFive makes the nine-card window fill from these five boxes, which keep their texts while
// hidden. Route 8 makes this window read the cards back from there at its next show, unless the
// route changes first.
void TForm2::btGoNineClick() {
    hide();
    NineFromFive = true;
    SpreadRoute = 8;
    Form3->show();
}

// Positions 2 to 5 are cleared before position 1, so ApplyCardEdit for position 1 runs last when
// the boxes held text.
void TForm2::btWisitClick() {
    Edit2->setText(QString());
    Edit3->setText(QString());
    Edit4->setText(QString());
    Edit5->setText(QString());
    Edit1->setText(QString());
}

void TForm2::btHelpClick() { HelpInfo->ShowHelp(); }

// SpreadRoute is left alone here, unlike in the three-card window's Home button, so a route of 4
// or 8 still stands after going home.
void TForm2::btHomeClick() {
    hide();
    Form1->show();
}

void TForm2::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Restoring a minimized window is spontaneous and must not refill the boxes.
    if (!event->spontaneous()) FormShow();
}

void TForm2::FormShow() {
    rng().reseed();
    Form1->hide();
    const auto& day = Form1->Day.DayCards;
    // The cross is flattened: the middle row 4, 5, 6 becomes positions 1 to 3, then the top card 2
    // and the bottom card 8 follow as 4 and 5. The centre of the cross thus lands in box 2. Form3
    // has to be hidden by now, since hiding it undoes the Zirna order.
    if (SpreadRoute == 8) {
        Edit1->setText(Form3->Edit4->text());
        Edit2->setText(Form3->Edit5->text());
        Edit3->setText(Form3->Edit6->text());
        Edit4->setText(Form3->Edit2->text());
        Edit5->setText(Form3->Edit8->text());
    } else if (SpreadRoute == 4) {
        Edit1->setText(Form4->Edit1->text());
        Edit2->setText(Form4->Edit2->text());
        Edit3->setText(Form4->Edit3->text());
        // With ThreeFromMain set, the last two boxes are taken from the day spread instead of
        // keeping the texts they had; btGo3Click clears the flag to prevent that.
        if (ThreeFromMain) {
            Edit4->setText(QString::number(day[5]));
            Edit5->setText(QString::number(day[6]));
        }
    } else {
        // DayCards[4] is skipped: boxes 4 and 5 take entries 5 and 6.
        Edit1->setText(QString::number(day[1]));
        Edit2->setText(QString::number(day[2]));
        Edit3->setText(QString::number(day[3]));
        Edit4->setText(QString::number(day[5]));
        Edit5->setText(QString::number(day[6]));
    }
    TakeCarriedSave();
    Verleden->NarrowToKinds(false, true, false);
}

void TForm2::FormKeyDown(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Home:
            btHomeClick();
            break;
        case Qt::Key_Escape:
            Form1->close();
            break;
        case Qt::Key_End:
            btOpenClick();
            break;
        case Qt::Key_Delete:
            btWisitClick();
            break;
        default:
            break;
    }
}

// Form1 is tested first, so closing with a null main window pointer makes no call.
void TForm2::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    if (Form1) Form1->close();
}
