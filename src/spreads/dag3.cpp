/*
 * Builds the window for three day cards and binds its number boxes, pictures and labels to a
 * SpreadLine of length 3. Once the constructor has stored the widgets in cells_, a changed box
 * text runs ApplyCardEdit, which passes the position on to line_. When the program shows the
 * window, FormShow fills the boxes from the line of five or from the day spread, depending on the
 * shared SpreadRoute. That value must therefore be set before show(), because FormShow runs inside
 * that call.
 */
#include "spreads/dag3.h"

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
#include "savedlist/history.h"
#include "savedlist/savespread.h"
#include "spreads/lijn5.h"

// cells_ is declared before line_ in the class and so is built first; with the declarations
// swapped, line_ would be handed an object that does not exist yet.
TForm4::TForm4(QWidget* parent) : QWidget(parent, Qt::Window), cells_(this), line_(cells_, 3) {
    setWindowTitle(QStringLiteral("3 Dagkaartjes"));
    SetUpSpreadWindow(this, 480, 214, 740, 332);
    SetBackground(this, Colors::Cream);

    GradientPanel1 = NewGradientPanel(this, QRect(0, 0, 481, 218), RGBColor(0, 128, 128),
                                      RGBColor(255, 251, 240), 64, TDirection::TopToBottom);

    const int editLeft[] = {51, 167, 281};
    const int imageLeft[] = {11, 127, 241};
    const int labelLeft[] = {5, 120, 236};
    QLineEdit** edits[] = {&Edit1, &Edit2, &Edit3};
    CardPicture** images[] = {&Image1, &Image2, &Image3};
    QLabel** labels[] = {&Label1, &Label2, &Label3};
    // cells_ counts positions from 1 and the local arrays from 0: i = 1 makes Edit2 at x 167 and
    // stores it as cells_.edit[2]. The lambda copies n because the local is gone by the time
    // textChanged fires.
    for (int i = 0; i < 3; ++i) {
        const int n = i + 1;
        *edits[i] = NewNumberBox(this, editLeft[i], 2);
        (*edits[i])->setAccessibleName(QStringLiteral("Kaartnummer %1").arg(n));
        *images[i] = NewCardPicture(this, imageLeft[i], 33);
        *labels[i] = NewLabel(this, QStringLiteral("---"), QRect(labelLeft[i], 186, 116, 14));
        (*labels[i])->setAlignment(Qt::AlignCenter);
        (*labels[i])->setFont(UiFont(12));
        SetTextColor(*labels[i], Colors::Blue);
        cells_.edit[n] = *edits[i];
        cells_.picture[n] = *images[i];
        cells_.label[n] = *labels[i];
        connect(*edits[i], &QLineEdit::textChanged, this, [this, n] { ApplyCardEdit(n); });
    }

    lbUitkomst = NewOpgeteldLabel(this, QRect(354, 166, 116, 16),
                                  QStringLiteral("3 Kaarten Uitgeteld"));
    cells_.opgeteld = lbUitkomst;

    btRandom = NewButton(this, QStringLiteral("Rnd K1+K3"), QRect(357, 4, 67, 25));
    SetHint(btRandom, QStringLiteral("Kaart 2 = Rnd k1+k3"));
    btRandom->setFocusPolicy(Qt::ClickFocus);
    btRandom->setAccessibleName(QStringLiteral("Trek kaart 2"));
    btRandom->setCursor(Qt::PointingHandCursor);

    btGo5 = NewButton(this, QStringLiteral(">>5"), QRect(430, 30, 41, 25));
    SetButtonFont(btGo5, 12, true, Colors::Red);
    SetHint(btGo5, QStringLiteral("Ga naar Lijn v 5"));
    btGo5->setAccessibleName(QStringLiteral("Naar Lijn van 5"));
    btGo5->setCursor(Qt::PointingHandCursor);

    btHome = NewHomeButton(this, 443, 1);

    btOpen = NewButton(this, QStringLiteral("Open Lijst"), QRect(368, 71, 84, 25));
    btKopie = NewButton(this, QStringLiteral("Kopieer Tekst"), QRect(368, 100, 84, 25));
    btKopie->setCursor(Qt::PointingHandCursor);
    btBewaar = NewButton(this, QStringLiteral("Bewaar"), QRect(368, 130, 84, 25));
    btBewaar->setCursor(Qt::PointingHandCursor);

    btWis3 = NewFlatButton(this, QStringLiteral("X"), QRect(0, 0, 22, 22));
    SetButtonFont(btWis3, 15, true, Colors::Red);
    SetHint(btWis3, QStringLiteral("Wis kaarten"));
    btWis3->setAccessibleName(QStringLiteral("Wis alle kaarten"));

    btScreen = NewButton(this, QStringLiteral("*"), QRect(451, 189, 20, 20));
    SetButtonFont(btScreen, 20, true, Colors::Purple);
    SetHint(btScreen, QStringLiteral("Kopieer Plaatjes naar Klembord"));
    btScreen->setAccessibleName(QStringLiteral("Kopieer afbeelding naar klembord"));
    btScreen->setFocusPolicy(Qt::ClickFocus);
    btScreen->setCursor(Qt::PointingHandCursor);

    setTabOrder(Edit1, Edit2);
    setTabOrder(Edit2, Edit3);
    setTabOrder(Edit3, btGo5);
    setTabOrder(btGo5, btOpen);
    setTabOrder(btOpen, btKopie);
    setTabOrder(btKopie, btBewaar);

    connect(btRandom, &QPushButton::clicked, this, &TForm4::btRandomClick);
    connect(btGo5, &QPushButton::clicked, this, &TForm4::btGo5Click);
    connect(btHome, &QPushButton::clicked, this, &TForm4::btHomeClick);
    connect(btOpen, &QPushButton::clicked, this, &TForm4::btOpenClick);
    connect(btKopie, &QPushButton::clicked, this, &TForm4::btKopieClick);
    connect(btBewaar, &QPushButton::clicked, this, &TForm4::btBewaarClick);
    connect(btWis3, &QToolButton::clicked, this, &TForm4::btWis3Click);
    connect(btScreen, &QPushButton::clicked, this, &TForm4::btScreenClick);

    auto* ring = new ArrowRing(this, [this](int box, bool right) {
        return cells_.edit[RingNeighbour(box, right, 3)];
    });
    for (int n = 1; n <= 3; ++n) ring->add(cells_.edit[n], n);
    new KeyPreview(this, [this](QKeyEvent* e) { FormKeyDown(e); });
    KeepOnScreen(this);
    FitCaptions(this);

    Edit1->setFocus();
}

// Focus moves to box 1 only after DrawK1K3 returns true; on false this method leaves the focus
// alone.
void TForm4::btRandomClick() {
    if (line_.DrawK1K3()) cells_.focusCell(1);
}

void TForm4::btKopieClick() {
    QGuiApplication::clipboard()->setText(
        line_.CopyText(QStringLiteral("Mijn Zirna Dagkaartjes voor "), Today()));
    cells_.focusCell(1);
}

void TForm4::btScreenClick() { CopyWindowPicture(this, 25, 118); }

// The flags mark the kind of spread in the order three, five, nine cards. OpenWithKinds and
// NarrowToKinds take the same pattern, so the three calls in this window have to change together.
void TForm4::btBewaarClick() {
    SaveSpreadOfBoxes(cells_.edit, 3, line_.SaveRemarkText(), true, false, false);
}

void TForm4::btOpenClick() {
    Verleden->OpenWithKinds(true, false, false);
}

// Route 4 makes the line of five read its first three boxes from this window. hide() keeps the
// texts, so they are still there when Form2's FormShow copies them.
void TForm4::btGo5Click() {
    SpreadRoute = 4;
    hide();
    Form2->show();
}

// Clearing a box that held text emits textChanged, so line_ hears of the change through
// ApplyCardEdit, one position at a time and position 1 last. An empty box emits nothing.
void TForm4::btWis3Click() {
    Edit2->setText(QString());
    Edit3->setText(QString());
    Edit1->setText(QString());
}

void TForm4::btHomeClick() {
    // 3 is neither 4 nor 8, the values tested in the FormShow methods, so while it stands this
    // window and the line of five fill from the day spread.
    SpreadRoute = 3;
    hide();
    Form1->show();
}

void TForm4::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimized window is
    // restored; FormShow would then overwrite cards the user typed.
    if (!event->spontaneous()) FormShow();
}

void TForm4::FormShow() {
    Form1->hide();
    if (SpreadRoute == 4) {
        Edit1->setText(Form2->Edit1->text());
        Edit2->setText(Form2->Edit2->text());
        Edit3->setText(Form2->Edit3->text());
    } else {
        Edit1->setText(QString::number(Form1->Day.DayCards[1]));
        Edit2->setText(QString::number(Form1->Day.DayCards[2]));
        Edit3->setText(QString::number(Form1->Day.DayCards[3]));
    }
    rng().reseed();
    TakeCarriedSave();
    Verleden->NarrowToKinds(true, false, false);
}

void TForm4::FormKeyDown(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Home:
            // Unlike the Home button, the key leaves the route as it is.
            hide();
            Form1->show();
            break;
        case Qt::Key_Escape:
            Form1->close();
            break;
        case Qt::Key_End:
            btOpenClick();
            break;
        default:
            break;
    }
}

// Closing this window closes the main window too, as Escape does. hide() sends no close event, so
// moving between windows does not come through here.
void TForm4::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    if (Form1) Form1->close();
}
