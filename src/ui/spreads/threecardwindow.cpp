/*
 * Shows three card positions with number boxes, and passes each change of a box through
 * applyCardEdit to the line that works on the cells. The cells are numbered from 1 and shared by
 * the window and line_, so text set by code takes the same path as typing. drawRandom, copyText,
 * copyPicture, save and printedReading call ensureBuilt first, because buildControls makes the
 * controls apart from the constructor's own steps. state_.route carries between windows where the
 * user came from: the buttons set it on leaving and takeStartingCards reads it on the next show.
 */
#include "ui/spreads/threecardwindow.h"

#include <QClipboard>
#include <QGuiApplication>

#include "core/base/seams.h"
#include "ui/controls/buttonkeys.h"
#include "core/journal/savespread.h"
#include "ui/controls/fittext.h"
#include "ui/controls/look.h"
#include "ui/controls/windowpicture.h"

// line_ is handed cells_, so cells_ has to stay declared before line_ in the class: members are
// constructed in that order, whatever the order written here.
ThreeCardWindow::ThreeCardWindow(SpreadState& state, QWidget* parent)
    : SpreadWindowBase(state, LineKind::Three, parent), cells_(this), line_(cells_, state, 3) {
    setWindowTitle(QStringLiteral("3 Dagkaartjes"));
    setUpSpreadWindow(this, 480, 214, 740, 332);
    setBackground(this, Colors::Cream);
    buildOnFirstUse();
}

void ThreeCardWindow::buildControls() {
    background_ = newGradientPanel(this, QRect(0, 0, 481, 218), rGBColor(0, 128, 128),
                                  rGBColor(255, 251, 240), 64, GradientDirection::TopToBottom);

    const int editLeft[] = {51, 167, 281};
    const int imageLeft[] = {11, 127, 241};
    const int labelLeft[] = {5, 120, 236};
    // Addresses of the cells' pointers, so that the loop can store each new control in its cell.
    // The arrays count from 0 and the cells from 1: i = 2 fills edit[3] at x 281, picture[3] at
    // 241 and label[3] at 236, which ends at 352, just left of the counted label at 354.
    QLineEdit** edits[] = {&cells_.edit[1], &cells_.edit[2], &cells_.edit[3]};
    CardPicture** images[] = {&cells_.picture[1], &cells_.picture[2], &cells_.picture[3]};
    QLabel** labels[] = {&cells_.label[1], &cells_.label[2], &cells_.label[3]};
    for (int i = 0; i < 3; ++i) {
        const int n = i + 1;
        *edits[i] = newNumberBox(this, editLeft[i], 2);
        (*edits[i])->setAccessibleName(QStringLiteral("Kaartnummer %1").arg(n));
        *images[i] = newCardPicture(this, imageLeft[i], 33);
        *labels[i] = newLabel(this, QStringLiteral("---"), QRect(labelLeft[i], 186, 116, 14));
        (*labels[i])->setAlignment(Qt::AlignCenter);
        (*labels[i])->setFont(uiFont(12));
        setTextColor(*labels[i], Colors::Blue);
        // textChanged, unlike textEdited, also fires for setText, so starting cards and clearing
        // update the line too. n is captured by value because it is gone when the loop's turn
        // ends.
        connect(*edits[i], &QLineEdit::textChanged, this, [this, n] { applyCardEdit(n); });
    }

    countedLabel_ =
        newCountedLabel(this, QRect(354, 166, 116, 16), QStringLiteral("3 Kaarten Uitgeteld"));
    cells_.countedLabel = countedLabel_;

    randomButton_ = newButton(this, QStringLiteral("Rnd K1+K3"), QRect(357, 4, 67, 25));
    setHint(randomButton_, QStringLiteral("Kaart 2 = Rnd k1+k3"));
    randomButton_->setFocusPolicy(Qt::ClickFocus);
    randomButton_->setAccessibleName(QStringLiteral("Rnd K1+K3: trek kaart 1 en bereken kaart 3"));
    randomButton_->setCursor(Qt::PointingHandCursor);

    lineOfFiveButton_ = newButton(this, QStringLiteral(">>5"), QRect(430, 30, 41, 25));
    setButtonFont(lineOfFiveButton_, 12, true, Colors::Red);
    setHint(lineOfFiveButton_, QStringLiteral("Ga naar Lijn v 5"));
    lineOfFiveButton_->setAccessibleName(QStringLiteral("Naar Lijn van 5"));
    lineOfFiveButton_->setCursor(Qt::PointingHandCursor);

    homeButton_ = newHomeButton(this, 443, 1);

    openListButton_ = newButton(this, QStringLiteral("Open Lijst"), QRect(368, 71, 84, 25));
    copyTextButton_ = newButton(this, QStringLiteral("Kopieer Tekst"), QRect(368, 100, 84, 25));
    copyTextButton_->setCursor(Qt::PointingHandCursor);
    saveButton_ = newButton(this, QStringLiteral("Bewaar"), QRect(368, 130, 84, 25));
    saveButton_->setCursor(Qt::PointingHandCursor);

    clearButton_ = newFlatButton(this, QStringLiteral("X"), QRect(0, 0, 22, 22));
    setButtonFont(clearButton_, 15, true, Colors::Red);
    setHint(clearButton_, QStringLiteral("Wis kaarten"));
    clearButton_->setAccessibleName(QStringLiteral("X: wis alle kaarten"));

    copyPictureButton_ = newCopyPictureButton(QRect(451, 189, 20, 20),
                                              QStringLiteral("Kopieer Plaatjes naar Klembord"));
    copyPictureButton_->setCursor(Qt::PointingHandCursor);
    // No help button is passed, so F1 is not assigned here.
    giveButtonKeys(randomButton_, copyTextButton_, clearButton_);

    // Each call places its second widget after its first, so the pairs must form one chain from
    // front to back; a call moved out of turn would break the order made so far.
    setTabOrder(numberBox(1), numberBox(2));
    setTabOrder(numberBox(2), numberBox(3));
    setTabOrder(numberBox(3), lineOfFiveButton_);
    setTabOrder(lineOfFiveButton_, openListButton_);
    setTabOrder(openListButton_, copyTextButton_);
    setTabOrder(copyTextButton_, saveButton_);

    connect(randomButton_, &QPushButton::clicked, this, &ThreeCardWindow::drawRandom);
    connect(lineOfFiveButton_, &QPushButton::clicked, this, &ThreeCardWindow::goToLineOfFive);
    connect(homeButton_, &QPushButton::clicked, this, &ThreeCardWindow::goHome);
    connect(openListButton_, &QPushButton::clicked, this, &ThreeCardWindow::openList);
    connect(copyTextButton_, &QPushButton::clicked, this, &ThreeCardWindow::copyText);
    connect(saveButton_, &QPushButton::clicked, this, &ThreeCardWindow::save);
    connect(clearButton_, &QToolButton::clicked, this, &ThreeCardWindow::clearCards);
    connect(copyPictureButton_, &QPushButton::clicked, this, &ThreeCardWindow::copyPicture);

    // The ring works with box numbers 1 to 3; the lambda turns the number ringNeighbour gives into
    // the box itself.
    auto* ring = new ArrowRing(
        this, [this](int box, bool right) { return cells_.edit[ringNeighbour(box, right, 3)]; });
    for (int n = 1; n <= 3; ++n) ring->add(cells_.edit[n], n);
    // Gets only the window, so it comes after the captions have been made.
    fitCaptions(this);

    numberBox(1)->setFocus();
}

void ThreeCardWindow::drawRandom() {
    ensureBuilt();
    // The focus moves to card 1 only if drawK1K3 reports success; otherwise it stays where it was.
    if (line_.drawK1K3()) cells_.focusCell(1);
}

void ThreeCardWindow::copyText() {
    ensureBuilt();
    QGuiApplication::clipboard()->setText(
        line_.copyText(QStringLiteral("Mijn Zirna Dagkaartjes voor "), today()));
    cells_.focusCell(1);
}

void ThreeCardWindow::copyPicture() {
    ensureBuilt();
    copyWindowPicture(this, 25, 118);
}

void ThreeCardWindow::save() {
    ensureBuilt();
    // When prepareSave returns false, no saveRequested goes out and the save ends here.
    if (prepareSave(state_, cells_.edit, 3, line_.saveRemarkText())) emit saveRequested();
}

void ThreeCardWindow::goToLineOfFive() {
    // Set before leaving, since a window reads the route while it is being shown. If the route is
    // still 4 at this window's next show, takeStartingCards fills it from the line of five.
    state_.route = 4;
    leaveFor(SpreadWindow::LineOfFive);
}

// A box that held text fires textChanged as it empties, so the line follows box by box in the
// order 2, 3, 1; a box already empty fires nothing.
void ThreeCardWindow::clearCards() {
    numberBox(2)->setText(QString());
    numberBox(3)->setText(QString());
    numberBox(1)->setText(QString());
}

// Unlike the Home key, which leaves the route as it is: after a route of 4 this button makes it 3,
// the key keeps 4.
void ThreeCardWindow::goHome() {
    state_.route = 3;
    leaveFor(SpreadWindow::Main);
}

void ThreeCardWindow::takeStartingCards() {
    if (state_.route == 4) {
        numberBox(1)->setText(state_.readBox(SpreadWindow::LineOfFive, 1));
        numberBox(2)->setText(state_.readBox(SpreadWindow::LineOfFive, 2));
        numberBox(3)->setText(state_.readBox(SpreadWindow::LineOfFive, 3));
    } else {
        // A day card of 0 would be written as the text "0", not as an empty box.
        numberBox(1)->setText(QString::number(state_.readDayCard(1)));
        numberBox(2)->setText(QString::number(state_.readDayCard(2)));
        numberBox(3)->setText(QString::number(state_.readDayCard(3)));
    }
}

PrintedReading ThreeCardWindow::printedReading() const {
    ensureBuilt();
    PrintedReading r;
    r.kind = QStringLiteral("3 Dagkaartjes");
    QStringList fields;
    for (int n = 1; n <= 3; ++n) {
        r.cards << printedCardOf(this, cardPicture(n), cardLabel(n), n);
        fields << saveField(numberBox(n)->text());
    }
    const ReadingQuestion q = questionFor(state_.readingLine, LineKind::Three, fields, today());
    r.date = q.date;
    r.question = q.remark;
    // The argument is evaluated before the append, so countedPrintedCard sees just the three cards
    // of the loop and its result goes behind them.
    r.cards << countedPrintedCard(r.cards, countedCard());
    return r;
}
