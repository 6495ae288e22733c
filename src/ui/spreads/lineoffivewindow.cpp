/*
 * Runs a window of five card boxes, each with a picture and a label, and a label for the card
 * counted from them. The controls are made in buildControls and not in the constructor, so several
 * methods call ensureBuilt before they use them. A changed text in a box, typed or set by code,
 * runs applyCardEdit for that box. Cards pass between spreads through the shared state: its route
 * tells takeStartingCards where to read them, and the methods that go on to three or nine cards
 * set it before they leave.
 */
#include "ui/spreads/lineoffivewindow.h"

#include <QClipboard>
#include <QGuiApplication>

#include "core/base/seams.h"
#include "ui/controls/buttonkeys.h"
#include "core/journal/savespread.h"
#include "ui/controls/fittext.h"
#include "ui/controls/look.h"
#include "ui/controls/windowpicture.h"

// line_ is handed cells_ before a box exists; buildControls puts the boxes, pictures and labels in
// later.
LineOfFiveWindow::LineOfFiveWindow(SpreadState& state, QWidget* parent)
    : SpreadWindowBase(state, LineKind::Five, parent), cells_(this), line_(cells_, state, 5) {
    setWindowTitle(QStringLiteral("Lijn van 5"));
    setUpSpreadWindow(this, 678, 214, 740, 353);
    setBackground(this, Colors::White);
    buildOnFirstUse();
}

void LineOfFiveWindow::buildControls() {
    background_ = newGradientPanel(this, QRect(-1, 0, 682, 218), rGBColor(192, 220, 192),
                                  rGBColor(255, 251, 240), 24, GradientDirection::TopToBottom);

    const int editLeft[] = {45, 150, 261, 369, 476};
    const int imageLeft[] = {5, 111, 221, 330, 437};
    const QRect labelRect[] = {{5, 185, 103, 13},
                               {111, 186, 103, 13},
                               {218, 185, 110, 13},
                               {330, 185, 103, 13},
                               {437, 185, 103, 13}};
    // These arrays hold the addresses of the pointers in cells_, so the loop can store each new
    // widget in its place. They count from 0 and cells_ from 1: element 2 is card 3, with its box
    // at 261 and its picture at 221.
    QLineEdit** edits[] = {&cells_.edit[1], &cells_.edit[2], &cells_.edit[3], &cells_.edit[4],
                           &cells_.edit[5]};
    CardPicture** images[] = {&cells_.picture[1], &cells_.picture[2], &cells_.picture[3],
                              &cells_.picture[4], &cells_.picture[5]};
    QLabel** labels[] = {&cells_.label[1], &cells_.label[2], &cells_.label[3], &cells_.label[4],
                         &cells_.label[5]};
    for (int i = 0; i < 5; ++i) {
        const int n = i + 1;
        *edits[i] = newNumberBox(this, editLeft[i], 2);
        (*edits[i])->setAccessibleName(QStringLiteral("Kaartnummer %1").arg(n));
        *images[i] = newCardPicture(this, imageLeft[i], 33);
        *labels[i] = newLabel(this, QStringLiteral("---"), labelRect[i]);
        (*labels[i])->setAlignment(Qt::AlignCenter);
        (*labels[i])->setFont(uiFont(11));
        setTextColor(*labels[i], n == 3 ? Colors::Purple : Colors::Blue);
        // Numbers set by code come this way too, just as typed ones do. n is captured by value, as
        // the loop's variable is gone by the time the signal comes.
        connect(*edits[i], &QLineEdit::textChanged, this, [this, n] { applyCardEdit(n); });
    }

    countedLabel_ =
        newCountedLabel(this, QRect(549, 166, 120, 16), QStringLiteral("5 Kaarten Uitgeteld"));
    // The same label is reached through cells_ as well, so both pointers must be kept alike.
    cells_.countedLabel = countedLabel_;

    randomButton_ = newButton(this, QStringLiteral("Rnd"), QRect(560, 4, 42, 25));
    setHint(randomButton_, QStringLiteral("Trek de Kaarten!"));
    // Takes the focus by a click but not by Tab, and so has no place in the order below.
    randomButton_->setFocusPolicy(Qt::ClickFocus);
    randomButton_->setAccessibleName(QStringLiteral("Rnd: trek de kaarten"));

    helpButton_ = newFlatButton(this, QStringLiteral("?"), QRect(560, 37, 25, 25));
    setButtonFont(helpButton_, 16, true, Colors::Blue);
    setHint(helpButton_, QStringLiteral("Help"));
    helpButton_->setAccessibleName(QStringLiteral("Help"));

    threeCardsButton_ = newButton(this, QStringLiteral("<3"), QRect(604, 37, 32, 25));
    setButtonFont(threeCardsButton_, 12, true, Colors::Red);
    threeCardsButton_->setAccessibleName(QStringLiteral("Naar 3 Dagkaartjes"));

    nineCardsButton_ = newButton(this, QStringLiteral(">9"), QRect(638, 37, 32, 25));
    setButtonFont(nineCardsButton_, 12, true, Colors::Red);
    setHint(nineCardsButton_, QStringLiteral("Neem mee naar Kruislegging"));
    nineCardsButton_->setAccessibleName(QStringLiteral("Naar 9-Kaart Kruislegging"));

    homeButton_ = newHomeButton(this, 642, 4);

    openListButton_ = newButton(this, QStringLiteral("Open Lijst"), QRect(560, 69, 90, 25));
    copyTextButton_ = newButton(this, QStringLiteral("Kopieer Tekst"), QRect(560, 101, 90, 25));
    saveButton_ = newButton(this, QStringLiteral("Bewaar"), QRect(560, 132, 90, 25));

    clearButton_ = newFlatButton(this, QStringLiteral("X"), QRect(-1, 0, 20, 20));
    setButtonFont(clearButton_, 15, true, Colors::Red);
    setHint(clearButton_, QStringLiteral("Wis alle kaarten"));
    clearButton_->setAccessibleName(QStringLiteral("X: wis alle kaarten"));

    copyPictureButton_ = newCopyPictureButton(QRect(650, 189, 20, 20),
                                              QStringLiteral("Kopieer Plaatjes naar het Klembord"));
    giveButtonKeys(randomButton_, copyTextButton_, clearButton_, helpButton_);

    for (QPushButton* b : {randomButton_, threeCardsButton_, nineCardsButton_, homeButton_,
                           openListButton_, copyTextButton_, saveButton_, copyPictureButton_})
        b->setCursor(Qt::PointingHandCursor);

    // The boxes come first, then the buttons for going on, the list, copying and saving. Each
    // widget is linked to the next, so ten entries take nine links; the test on i + 1 keeps the
    // second index inside the array.
    QWidget* order[] = {numberBox(1),   numberBox(2),     numberBox(3),    numberBox(4),
                        numberBox(5),   threeCardsButton_, nineCardsButton_, openListButton_,
                        copyTextButton_, saveButton_};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);

    connect(randomButton_, &QPushButton::clicked, this, &LineOfFiveWindow::drawRandom);
    connect(helpButton_, &QToolButton::clicked, this, &LineOfFiveWindow::showHelp);
    connect(threeCardsButton_, &QPushButton::clicked, this, &LineOfFiveWindow::goToThreeCards);
    connect(nineCardsButton_, &QPushButton::clicked, this, &LineOfFiveWindow::goToNineCards);
    connect(homeButton_, &QPushButton::clicked, this, &LineOfFiveWindow::goHome);
    connect(openListButton_, &QPushButton::clicked, this, &LineOfFiveWindow::openList);
    connect(copyTextButton_, &QPushButton::clicked, this, &LineOfFiveWindow::copyText);
    connect(saveButton_, &QPushButton::clicked, this, &LineOfFiveWindow::save);
    connect(clearButton_, &QToolButton::clicked, this, &LineOfFiveWindow::clearCards);
    connect(copyPictureButton_, &QPushButton::clicked, this, &LineOfFiveWindow::copyPicture);

    // The neighbour's number is used as an index into cells_.edit, so it has to lie from 1 to 5,
    // the ring's size given here.
    auto* ring = new ArrowRing(
        this, [this](int box, bool right) { return cells_.edit[ringNeighbour(box, right, 5)]; });
    for (int n = 1; n <= 5; ++n) ring->add(cells_.edit[n], n);
    fitCaptions(this);

    numberBox(1)->setFocus();
}

// ensureBuilt goes first, because the boxes that line_ works on may not have been made yet.
void LineOfFiveWindow::drawRandom() {
    ensureBuilt();
    line_.drawFive();
}

void LineOfFiveWindow::copyText() {
    ensureBuilt();
    QGuiApplication::clipboard()->setText(
        line_.copyText(QStringLiteral("MijnvZirna Kaartjes voor "), today()));
    cells_.focusCell(1);
}

void LineOfFiveWindow::copyPicture() {
    ensureBuilt();
    copyWindowPicture(this, 26, 125);
}

// The window stores nothing itself: prepareSave gets the shared state, the five boxes and the
// remark, and the signal that asks for the saving goes out only if it returns true.
void LineOfFiveWindow::save() {
    ensureBuilt();
    if (prepareSave(state_, cells_.edit, 5, line_.saveRemarkText())) emit saveRequested();
}

// Both values are set before leaveFor, so that they stand when the other window takes over. If
// they still stand on the way back, takeStartingCards refills boxes 1 to 3 and, with threeFromMain
// off, leaves boxes 4 and 5 as they are.
void LineOfFiveWindow::goToThreeCards() {
    state_.route = 4;
    state_.threeFromMain = false;
    leaveFor(SpreadWindow::ThreeCard);
}

// Route 8 steers the way back too: while it stands, takeStartingCards reads this window's cards
// from the nine.
void LineOfFiveWindow::goToNineCards() {
    state_.nineFromFive = true;
    state_.route = 8;
    leaveFor(SpreadWindow::NineCard);
}

// Emptying a filled box runs applyCardEdit for it at once, so the cards go one by one; a box that
// is already empty emits nothing. With box 1 last, the other four are empty when its change is
// handled.
void LineOfFiveWindow::clearCards() {
    numberBox(2)->setText(QString());
    numberBox(3)->setText(QString());
    numberBox(4)->setText(QString());
    numberBox(5)->setText(QString());
    numberBox(1)->setText(QString());
}

void LineOfFiveWindow::showHelp() {
    emit helpRequested();
}

void LineOfFiveWindow::goHome() {
    leaveFor(SpreadWindow::Main);
}

// The route decides the source: 8 for the nine cards, 4 for the three, and for other values the
// day cards. The numbers go in through setText, so applyCardEdit handles them as if they were
// typed.
void LineOfFiveWindow::takeStartingCards() {
    if (state_.route == 8) {
        // The nine are not taken in order: their boxes 4, 5 and 6 fill boxes 1 to 3 here, then 2
        // and 8 fill boxes 4 and 5.
        numberBox(1)->setText(state_.readBox(SpreadWindow::NineCard, 4));
        numberBox(2)->setText(state_.readBox(SpreadWindow::NineCard, 5));
        numberBox(3)->setText(state_.readBox(SpreadWindow::NineCard, 6));
        numberBox(4)->setText(state_.readBox(SpreadWindow::NineCard, 2));
        numberBox(5)->setText(state_.readBox(SpreadWindow::NineCard, 8));
    } else if (state_.route == 4) {
        numberBox(1)->setText(state_.readBox(SpreadWindow::ThreeCard, 1));
        numberBox(2)->setText(state_.readBox(SpreadWindow::ThreeCard, 2));
        numberBox(3)->setText(state_.readBox(SpreadWindow::ThreeCard, 3));
        // Three cards leave two boxes over. If the three came from the main window, day cards 5
        // and 6 fill them; otherwise they keep what they hold.
        if (state_.threeFromMain) {
            numberBox(4)->setText(QString::number(state_.readDayCard(5)));
            numberBox(5)->setText(QString::number(state_.readDayCard(6)));
        }
    } else {
        numberBox(1)->setText(QString::number(state_.readDayCard(1)));
        numberBox(2)->setText(QString::number(state_.readDayCard(2)));
        numberBox(3)->setText(QString::number(state_.readDayCard(3)));
        // Day card 4 is passed over: boxes 4 and 5 take day cards 5 and 6, the same two as in the
        // case above.
        numberBox(4)->setText(QString::number(state_.readDayCard(5)));
        numberBox(5)->setText(QString::number(state_.readDayCard(6)));
    }
}

PrintedReading LineOfFiveWindow::printedReading() const {
    ensureBuilt();
    PrintedReading r;
    r.kind = QStringLiteral("Lijn van 5");
    QStringList fields;
    // Cards and numbers are gathered side by side in box order. The numbers go to questionFor,
    // together with the reading line and today's date, to get the date and question that are
    // printed.
    for (int n = 1; n <= 5; ++n) {
        r.cards << printedCardOf(this, cardPicture(n), cardLabel(n), n);
        fields << saveField(numberBox(n)->text());
    }
    const ReadingQuestion q = questionFor(state_.readingLine, LineKind::Five, fields, today());
    r.date = q.date;
    r.question = q.remark;
    // Worked out from the five cards already in the list, so it can be added only after the loop,
    // and it stands last.
    r.cards << countedPrintedCard(r.cards, countedCard());
    return r;
}
