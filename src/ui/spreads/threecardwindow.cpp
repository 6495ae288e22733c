#include "ui/spreads/threecardwindow.h"

#include <QClipboard>
#include <QGuiApplication>

#include "core/base/seams.h"
#include "ui/controls/buttonkeys.h"
#include "core/journal/savespread.h"
#include "ui/controls/fittext.h"
#include "ui/controls/look.h"
#include "ui/controls/windowpicture.h"

ThreeCardWindow::ThreeCardWindow(SpreadState& state, QWidget* parent)
    : SpreadWindowBase(state, LineKind::Three, parent), cells_(this), line_(cells_, state, 3) {
    setWindowTitle(QStringLiteral("3 Dagkaartjes"));
    SetUpSpreadWindow(this, 480, 214, 740, 332);
    SetBackground(this, Colors::Cream);

    background = NewGradientPanel(this, QRect(0, 0, 481, 218), RGBColor(0, 128, 128),
                                  RGBColor(255, 251, 240), 64, GradientDirection::TopToBottom);

    const int editLeft[] = {51, 167, 281};
    const int imageLeft[] = {11, 127, 241};
    const int labelLeft[] = {5, 120, 236};
    QLineEdit** edits[] = {&cells_.edit[1], &cells_.edit[2], &cells_.edit[3]};
    CardPicture** images[] = {&cells_.picture[1], &cells_.picture[2], &cells_.picture[3]};
    QLabel** labels[] = {&cells_.label[1], &cells_.label[2], &cells_.label[3]};
    for (int i = 0; i < 3; ++i) {
        const int n = i + 1;
        *edits[i] = NewNumberBox(this, editLeft[i], 2);
        (*edits[i])->setAccessibleName(QStringLiteral("Kaartnummer %1").arg(n));
        *images[i] = NewCardPicture(this, imageLeft[i], 33);
        *labels[i] = NewLabel(this, QStringLiteral("---"), QRect(labelLeft[i], 186, 116, 14));
        (*labels[i])->setAlignment(Qt::AlignCenter);
        (*labels[i])->setFont(UiFont(12));
        SetTextColor(*labels[i], Colors::Blue);
        connect(*edits[i], &QLineEdit::textChanged, this, [this, n] { ApplyCardEdit(n); });
    }

    opgeteldLabel =
        NewOpgeteldLabel(this, QRect(354, 166, 116, 16), QStringLiteral("3 Kaarten Uitgeteld"));
    cells_.opgeteld = opgeteldLabel;

    randomButton = NewButton(this, QStringLiteral("Rnd K1+K3"), QRect(357, 4, 67, 25));
    SetHint(randomButton, QStringLiteral("Kaart 2 = Rnd k1+k3"));
    randomButton->setFocusPolicy(Qt::ClickFocus);
    randomButton->setAccessibleName(QStringLiteral("Trek kaart 2"));
    randomButton->setCursor(Qt::PointingHandCursor);

    lineOfFiveButton = NewButton(this, QStringLiteral(">>5"), QRect(430, 30, 41, 25));
    SetButtonFont(lineOfFiveButton, 12, true, Colors::Red);
    SetHint(lineOfFiveButton, QStringLiteral("Ga naar Lijn v 5"));
    lineOfFiveButton->setAccessibleName(QStringLiteral("Naar Lijn van 5"));
    lineOfFiveButton->setCursor(Qt::PointingHandCursor);

    homeButton = NewHomeButton(this, 443, 1);

    openListButton = NewButton(this, QStringLiteral("Open Lijst"), QRect(368, 71, 84, 25));
    copyTextButton = NewButton(this, QStringLiteral("Kopieer Tekst"), QRect(368, 100, 84, 25));
    copyTextButton->setCursor(Qt::PointingHandCursor);
    saveButton = NewButton(this, QStringLiteral("Bewaar"), QRect(368, 130, 84, 25));
    saveButton->setCursor(Qt::PointingHandCursor);

    clearButton = NewFlatButton(this, QStringLiteral("X"), QRect(0, 0, 22, 22));
    SetButtonFont(clearButton, 15, true, Colors::Red);
    SetHint(clearButton, QStringLiteral("Wis kaarten"));
    clearButton->setAccessibleName(QStringLiteral("Wis alle kaarten"));

    copyPictureButton = NewButton(this, QStringLiteral("*"), QRect(451, 189, 20, 20));
    SetButtonFont(copyPictureButton, 20, true, Colors::Purple);
    SetHint(copyPictureButton, QStringLiteral("Kopieer Plaatjes naar Klembord"));
    copyPictureButton->setAccessibleName(QStringLiteral("Kopieer afbeelding naar klembord"));
    copyPictureButton->setFocusPolicy(Qt::ClickFocus);
    copyPictureButton->setCursor(Qt::PointingHandCursor);
    // Keys for the buttons Tab passes by, so the keyboard alone reaches every action.
    GiveKey(randomButton, QKeySequence(Qt::ALT | Qt::Key_R));
    GiveKey(copyTextButton, QKeySequence(Qt::ALT | Qt::Key_K));
    GiveKey(copyPictureButton, QKeySequence(Qt::ALT | Qt::Key_A));
    GiveKey(clearButton, QKeySequence(Qt::ALT | Qt::Key_X));

    setTabOrder(numberBox(1), numberBox(2));
    setTabOrder(numberBox(2), numberBox(3));
    setTabOrder(numberBox(3), lineOfFiveButton);
    setTabOrder(lineOfFiveButton, openListButton);
    setTabOrder(openListButton, copyTextButton);
    setTabOrder(copyTextButton, saveButton);

    connect(randomButton, &QPushButton::clicked, this, &ThreeCardWindow::drawRandom);
    connect(lineOfFiveButton, &QPushButton::clicked, this, &ThreeCardWindow::goToLineOfFive);
    connect(homeButton, &QPushButton::clicked, this, &ThreeCardWindow::goHome);
    connect(openListButton, &QPushButton::clicked, this, &ThreeCardWindow::openList);
    connect(copyTextButton, &QPushButton::clicked, this, &ThreeCardWindow::copyText);
    connect(saveButton, &QPushButton::clicked, this, &ThreeCardWindow::save);
    connect(clearButton, &QToolButton::clicked, this, &ThreeCardWindow::clearCards);
    connect(copyPictureButton, &QPushButton::clicked, this, &ThreeCardWindow::copyPicture);

    auto* ring = new ArrowRing(
        this, [this](int box, bool right) { return cells_.edit[RingNeighbour(box, right, 3)]; });
    for (int n = 1; n <= 3; ++n) ring->add(cells_.edit[n], n);
    FitCaptions(this);

    numberBox(1)->setFocus();
}

void ThreeCardWindow::drawRandom() {
    if (line_.DrawK1K3()) cells_.focusCell(1);
}

void ThreeCardWindow::copyText() {
    QGuiApplication::clipboard()->setText(
        line_.CopyText(QStringLiteral("Mijn Zirna Dagkaartjes voor "), Today()));
    cells_.focusCell(1);
}

void ThreeCardWindow::copyPicture() {
    CopyWindowPicture(this, 25, 118);
}

void ThreeCardWindow::save() {
    if (PrepareSave(state_, cells_.edit, 3, line_.SaveRemarkText())) emit saveRequested();
}

void ThreeCardWindow::goToLineOfFive() {
    state_.route = 4;
    leaveFor(SpreadWindow::LineOfFive);
}

void ThreeCardWindow::clearCards() {
    numberBox(2)->setText(QString());
    numberBox(3)->setText(QString());
    numberBox(1)->setText(QString());
}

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
        numberBox(1)->setText(QString::number(state_.readDayCard(1)));
        numberBox(2)->setText(QString::number(state_.readDayCard(2)));
        numberBox(3)->setText(QString::number(state_.readDayCard(3)));
    }
}

PrintedReading ThreeCardWindow::printedReading() const {
    PrintedReading r;
    r.kind = QStringLiteral("3 Dagkaartjes");
    QStringList fields;
    for (int n = 1; n <= 3; ++n) {
        r.cards << PrintedCardOf(this, cardPicture(n), cardLabel(n), n);
        fields << SaveField(numberBox(n)->text());
    }
    const ReadingQuestion q = QuestionFor(state_.readingLine, LineKind::Three, fields, Today());
    r.date = q.date;
    r.question = q.remark;
    r.notes << QStringLiteral("Opgeteld: ") + opgeteldLabel->text();
    return r;
}
