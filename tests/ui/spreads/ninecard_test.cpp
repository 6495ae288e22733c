// The nine-card grid through the nine-card window and its real controls: counting, cross mode,
// corners, the Zirna order, themes, clearing, the draw, filling from the other windows, keys
// and the copy text.

#include <QClipboard>
#include <QGuiApplication>

#include <set>

#include "spreadhelpers.h"

namespace {

using NineCardTest = ProgramTest;

// The cells are numbered row by row from 1, with 5 in the centre, 1, 3, 7 and 9 as corners and the
// rest as the arms of the cross. n is not checked, so it must lie between 1 and 9.
QLineEdit* Box(int n) {
    QLineEdit* boxes[] = {nineCardWindow()->numberBox(1), nineCardWindow()->numberBox(2),
                          nineCardWindow()->numberBox(3), nineCardWindow()->numberBox(4),
                          nineCardWindow()->numberBox(5), nineCardWindow()->numberBox(6),
                          nineCardWindow()->numberBox(7), nineCardWindow()->numberBox(8),
                          nineCardWindow()->numberBox(9)};
    return boxes[n - 1];
}

// Writes cell 1 first and cell 9 last, each write running the window's change handling. It needs
// nine texts. Call it in square mode, since a corner written in cross mode would show itself.
void SetCells(const QStringList& texts) {
    for (int n = 1; n <= 9; ++n) Box(n)->setText(texts[n - 1]);
}

// Turns a row such as "72 - 72" into texts with "-" as an empty cell. Single spaces matter,
// because a double one would add an extra empty text.
QStringList split(const char* cells) {
    return QString::fromLatin1(cells).split(QLatin1Char(' ')).replaceInStrings("-", "");
}

// Whether the number box, picture and label of every corner are hidden (or all shown).
bool CornersAre(bool hidden) {
    // Box, picture and label of a corner have to be hidden together, so all twelve widgets are
    // looked at.
    QWidget* corners[] = {nineCardWindow()->numberBox(1),   nineCardWindow()->cardPicture(1),
                          nineCardWindow()->cardLabel(1),   nineCardWindow()->numberBox(3),
                          nineCardWindow()->cardPicture(3), nineCardWindow()->cardLabel(3),
                          nineCardWindow()->numberBox(7),   nineCardWindow()->cardPicture(7),
                          nineCardWindow()->cardLabel(7),   nineCardWindow()->numberBox(9),
                          nineCardWindow()->cardPicture(9), nineCardWindow()->cardLabel(9)};
    // isHidden tells whether the widget itself was hidden, so this works while the window is not
    // shown; isVisible would be false for all of them then. If the corners are mixed, both
    // CornersAre(true) and CornersAre(false) are false.
    for (QWidget* w : corners)
        if (w->isHidden() != hidden) return false;
    return true;
}

TEST_F(NineCardTest, CrossCountAndCountedCorners) {
    // The corners first, in square mode (a corner written in cross mode would show).
    SetCells(split("1 10 2 20 30 40 3 50 4"));
    // Square mode counts all nine cells: 160 less 144 is 16.
    EXPECT_EQ(nineCardWindow()->countedLabel()->text(), "16) Vertrek");  // 160

    // Ticking the box hides the corners and counts again without them: 150 less 144 is 6.
    nineCardWindow()->kruisBox()->setChecked(true);
    EXPECT_EQ(nineCardWindow()->countedLabel()->text(),
              "06) Afhankelijkheid");  // 150: the cross alone
    EXPECT_TRUE(CornersAre(true));
    EXPECT_EQ(NineTexts(), split("1 10 2 20 30 40 3 50 4"));  // hidden corners keep their cards

    nineCardWindow()->countCornersButton()->click();
    // Each corner becomes the sum of its two neighbours in the cross: 10 + 20 is 30, 10 + 40 is
    // 50, 20 + 50 is 70, and 40 + 50 is 90, which counts as 18. The old corner cards are
    // overwritten.
    EXPECT_EQ(NineTexts(), split("30 10 50 20 30 40 70 50 18"));
    EXPECT_EQ(nineCardWindow()->cardLabel(1)->text(), "30) Overzee");
    EXPECT_EQ(nineCardWindow()->cardLabel(3)->text(), "50) Woede");
    EXPECT_EQ(nineCardWindow()->cardLabel(7)->text(), "70) Tijdelijkheid");
    EXPECT_EQ(nineCardWindow()->cardLabel(9)->text(), "18) Ontevredenheid");
    EXPECT_FALSE(nineCardWindow()->kruisBox()->isChecked());
    EXPECT_TRUE(CornersAre(false));
    // All nine count again after the corners are filled: 318 less 288 is 30.
    EXPECT_EQ(nineCardWindow()->countedLabel()->text(), "30) Overzee");  // 318

    // It left cross mode, so a second press only says so.
    nineCardWindow()->countCornersButton()->click();
    EXPECT_EQ(prompts_.messages, QStringList{"Alleen bij Kruislegging"});
    // The refused press must not have touched the cells.
    EXPECT_EQ(NineTexts(), split("30 10 50 20 30 40 70 50 18"));

    // empty neighbours count 0, so every corner of an empty cross is 72.
    nineCardWindow()->kruisBox()->setChecked(true);
    // Empties the five cells of the cross; the hidden corners keep their cards until countCorners
    // overwrites them.
    nineCardWindow()->clearNine();
    nineCardWindow()->countCorners();
    EXPECT_EQ(NineTexts(), split("72 - 72 - - - 72 - 72"));
}

TEST_F(NineCardTest, DaySpreadSquareAndTheZirnaOrder) {
    // The window takes its cards from here when it is shown, so they have to be in place before
    // show.
    mainWindow()->daySpread().DayCards = DayCardsOf(5, 12, 40);
    // Pins the input, so that a failure further down points to the grid and not to the day cards.
    // Entry 0 is not a card.
    ASSERT_EQ(mainWindow()->daySpread().DayCards,
              (std::array<CardNo, 11>{0, 5, 12, 40, 57, 17, 52, 25, 69, 5, 2}));
    // Switched on so that the check after show proves the day spread turns it off.
    nineCardWindow()->kruisBox()->setChecked(true);
    // Route 9 makes show fill the grid from the day spread.
    spreadState().route = 9;
    nineCardWindow()->show();
    EXPECT_FALSE(nineCardWindow()->kruisBox()->isChecked());
    // The middle row holds day cards 1, 2 and 3. Day card 4, the 57, gets no cell.
    EXPECT_EQ(NineTexts(), split("25 17 69 5 12 40 2 52 5"));
    EXPECT_EQ(nineCardWindow()->countedLabel()->text(), "11) Verhindering");  // 227

    nineCardWindow()->zirnaOrderBox()->setChecked(true);
    // The same nine cards in other cells: the third card, 69, moves to the first cell and the
    // first, 25, to the seventh. Card 5 occurs twice, so the check cannot tell those two apart.
    EXPECT_EQ(NineTexts(), split("69 12 2 17 5 52 25 40 5"));
    // The buffer keeps the texts from before the switch and is indexed by cell number, so entry 1
    // is the first cell's old 25.
    EXPECT_EQ(nineCardWindow()->grid().zirnaBuffer()[1], "25");
    // These edits are made while the other order is showing, to see what becomes of them.
    Box(1)->setText("7");
    Box(5)->setText("");
    // Switching back restores the buffered texts instead of moving the cells back, so the 7 and
    // the emptied centre are lost.
    nineCardWindow()->zirnaOrderBox()->setChecked(false);
    EXPECT_EQ(NineTexts(), split("25 17 69 5 12 40 2 52 5"));
    EXPECT_EQ(nineCardWindow()->countedLabel()->text(), "11) Verhindering");
}

TEST_F(NineCardTest, LineOfFiveBecomesTheCross) {
    // Fills every cell beforehand, so each one that ends up empty was really emptied.
    SetCells(split("9 9 9 9 9 9 9 9 9"));
    // The gap in the third place checks that an empty position is carried over too.
    const char* line[] = {"5", "12", "", "40", "7"};
    QLineEdit* five[] = {lineOfFiveWindow()->numberBox(1), lineOfFiveWindow()->numberBox(2),
                         lineOfFiveWindow()->numberBox(3), lineOfFiveWindow()->numberBox(4),
                         lineOfFiveWindow()->numberBox(5)};
    for (int i = 0; i < 5; ++i) five[i]->setText(QString::fromLatin1(line[i]));
    // The flag and the route have to be set before show, because the filling happens there.
    spreadState().nineFromFive = true;
    spreadState().route = 8;
    nineCardWindow()->show();
    // Positions 1, 2 and 3 become the middle row, 4 the top and 5 the bottom of the cross. The
    // corners are emptied as well as hidden.
    EXPECT_EQ(NineTexts(), split("- 40 - 5 12 - - 7 -"));
    EXPECT_TRUE(nineCardWindow()->kruisBox()->isChecked());
    EXPECT_TRUE(CornersAre(true));
    EXPECT_EQ(nineCardWindow()->cardLabel(6)->text(), "---");
    // The request is used up by the show that served it.
    EXPECT_FALSE(spreadState().nineFromFive);
    EXPECT_EQ(nineCardWindow()->countedLabel()->text(), CardNames[countOut(40 + 5 + 12 + 7)]);
    // Asks the window for its own focus widget, which does not need the window to be active. Box 2
    // is the first box still showing in cross mode.
    EXPECT_EQ(nineCardWindow()->focusWidget(), nineCardWindow()->numberBox(2));
}

TEST_F(NineCardTest, ThemesPutTheirCardIntoTheCentre) {
    // QComboBox sends activated for a choice by the user and not for setCurrentIndex, so the
    // signal is sent by hand after the index is set.
    auto pick = [](int index) {  // as the user's pick in the list
        nineCardWindow()->themeBox()->setCurrentIndex(index);
        emit nineCardWindow()->themeBox()->activated(index);
    };
    Box(5)->setText("5");

    spreadState().spreadSaved = true;
    pick(11);
    // Item 11 carries card 15, so the centre changes from 5 to 15 like a typed number.
    EXPECT_EQ(Box(5)->text(), "15");
    // The theme word in brackets stands in place of the card's name, while the hint and picture
    // below remain those of card 15.
    EXPECT_EQ(nineCardWindow()->cardLabel(5)->text(), QString::fromUtf8("[Financiën]"));
    EXPECT_EQ(nineCardWindow()->cardPicture(5)->hint(), CardHints[15]);
    EXPECT_EQ(nineCardWindow()->cardPicture(5)->picture(), loadCardImage(15));
    EXPECT_FALSE(spreadState().spreadSaved);

    // The centre already holds the theme's card: only the label changes.
    Box(5)->setText("4");
    spreadState().spreadSaved = true;
    // Item 1 carries card 4, the one just typed, so the box text does not change and the saved
    // mark stays.
    pick(1);
    EXPECT_EQ(nineCardWindow()->cardLabel(5)->text(), "[Dame]");
    EXPECT_TRUE(spreadState().spreadSaved);

    // Item 0 has no card of its own: the centre keeps its 4 and gets its ordinary name back.
    pick(0);
    EXPECT_EQ(nineCardWindow()->cardLabel(5)->text(), "04) Begrip");
    EXPECT_EQ(Box(5)->text(), "4");

    // A selection from code runs nothing.
    nineCardWindow()->themeBox()->setCurrentIndex(5);
    EXPECT_EQ(Box(5)->text(), "4");

    // A click into the centre box: the theme goes back to item 0 and the card label returns,
    // even though the number stays.
    pick(2);
    EXPECT_EQ(nineCardWindow()->cardLabel(5)->text(), "[Heer]");
    // Set after the pick, because item 2 changed the centre from 4 to 3 and cleared the mark.
    spreadState().spreadSaved = true;
    QTest::mouseClick(nineCardWindow()->numberBox(5), Qt::LeftButton);
    EXPECT_EQ(nineCardWindow()->themeBox()->currentIndex(), 0);
    EXPECT_EQ(nineCardWindow()->themeBox()->currentText(), "-- Geen Thema --");
    EXPECT_EQ(nineCardWindow()->cardLabel(5)->text(), "03) Kracht");
    // The click clears the mark although the number stayed at 3.
    EXPECT_FALSE(spreadState().spreadSaved);

    // A new centre card replaces the theme word; the draw keeps the theme list.
    pick(10);
    // These draws make cards 1 to 9 in cell order, so the centre gets card 5.
    random_.queue = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    nineCardWindow()->drawRandom();
    EXPECT_EQ(nineCardWindow()->cardLabel(5)->text(), "05) Huis");
    EXPECT_EQ(nineCardWindow()->themeBox()->currentIndex(), 10);
}

// What Clear empties depends on the mode: the five cells of the cross in cross mode, all nine in
// square mode.
TEST_F(NineCardTest, ClearingKeepsHiddenCorners) {
    SetCells(split("1 2 3 4 5 6 7 8 9"));
    nineCardWindow()->kruisBox()->setChecked(true);
    nineCardWindow()->clearButton()->click();
    EXPECT_EQ(NineTexts(), split("1 - 3 - - - 7 - 9"));
    EXPECT_EQ(nineCardWindow()->cardLabel(2)->text(), "---");
    // Clearing writes "---" here and not card 72, unlike the line of five.
    EXPECT_EQ(nineCardWindow()->countedLabel()->text(), "---");
    // Setting the box to the state it has runs no click operation: the count stays "---".
    nineCardWindow()->kruisBox()->setChecked(true);
    EXPECT_EQ(nineCardWindow()->countedLabel()->text(), "---");

    nineCardWindow()->kruisBox()->setChecked(false);
    EXPECT_TRUE(CornersAre(false));
    // Leaving cross mode counts again with the corners included: 1 + 3 + 7 + 9 is 20, which needs
    // no reduction.
    EXPECT_EQ(nineCardWindow()->countedLabel()->text(), CardNames[1 + 3 + 7 + 9]);

    ShowActive(nineCardWindow());  // the window's Delete key, in square mode: every cell
    SetCells(split("1 2 3 4 5 6 7 8 9"));
    PressKey(nineCardWindow(), Qt::Key_Delete);
    EXPECT_EQ(NineTexts(), QStringList(9, QString()));
    EXPECT_EQ(nineCardWindow()->cardLabel(9)->text(), "---");
    EXPECT_EQ(QApplication::focusWidget(), nineCardWindow()->numberBox(1));
    // Typing a 0 changes the text, so the count runs again, and a sum of 0 comes out as 72.
    Box(4)->setText("0");
    EXPECT_EQ(nineCardWindow()->countedLabel()->text(), "72) Optimisme");
}

TEST_F(NineCardTest, DrawInCrossModeFillsHiddenCornersToo) {
    nineCardWindow()->kruisBox()->setChecked(true);
    // The first nine repeat a card: all nine are drawn again.
    random_.queue = {0, 1, 2, 3, 4, 5, 6, 7, 0, 10, 11, 12, 13, 14, 15, 16, 17, 18};
    nineCardWindow()->randomButton()->click();
    EXPECT_EQ(NineTexts(), split("11 12 13 14 15 16 17 18 19"));
    // The draw writes the corners without showing them, unlike a number written into a corner box
    // in this mode.
    EXPECT_TRUE(CornersAre(true));
    // The cross alone counts: 12 + 14 + 15 + 16 + 18 is 75, which gives card 3.
    EXPECT_EQ(nineCardWindow()->countedLabel()->text(), CardNames[countOut(12 + 14 + 15 + 16 + 18)]);
    for (int i = 0; i < 50; ++i) {
        nineCardWindow()->drawRandom();
        std::set<CardNo> cards;
        // Reads the hidden corners as well, so the nine cards must differ across the whole grid.
        for (int n = 1; n <= 9; ++n) cards.insert(nineCardWindow()->card(n));
        ASSERT_EQ(cards.size(), 9u);
        ASSERT_TRUE(*cards.begin() >= 1 && *cards.rbegin() <= 72);
    }
}

// The window must be back in its normal order by the time the line of five is showing.
TEST_F(NineCardTest, LeavingSwitchesTheZirnaOrderOffFirst) {
    mainWindow()->daySpread().DayCards = DayCardsOf(5, 12, 40);
    spreadState().route = 9;
    nineCardWindow()->show();
    nineCardWindow()->zirnaOrderBox()->setChecked(true);
    nineCardWindow()->lineOfFiveButton()->click();
    EXPECT_FALSE(nineCardWindow()->isVisible());
    EXPECT_FALSE(nineCardWindow()->zirnaOrderBox()->isChecked());
    EXPECT_EQ(spreadState().route, 8);
    EXPECT_EQ(NineTexts(), split("25 17 69 5 12 40 2 52 5"));
    // In normal order these are cells 4, 5, 6, 2 and 8. In the Zirna order the same cells hold 17,
    // 5, 52, 12 and 40, so a wrong order would show here.
    EXPECT_EQ(FiveTexts(), (QStringList{"5", "12", "40", "17", "52"}));
}

TEST_F(NineCardTest, HomeButtonLeavesCrossModeTheKeyDoesNot) {
    for (bool byKey : {true, false}) {
        SCOPED_TRACE(byKey ? "key" : "button");
        ShowActive(nineCardWindow());
        // After the round with the key the box is still ticked, so this matters for the first
        // round and changes nothing in the second.
        nineCardWindow()->kruisBox()->setChecked(true);
        if (byKey)
            PressKey(nineCardWindow(), Qt::Key_Home);
        else
            nineCardWindow()->homeButton()->click();
        EXPECT_FALSE(nineCardWindow()->isVisible());
        EXPECT_TRUE(mainWindow()->isVisible());
        // Still ticked after the key, unticked after the button.
        EXPECT_EQ(nineCardWindow()->kruisBox()->isChecked(), byKey);
        mainWindow()->hide();
    }
}

TEST_F(NineCardTest, ArrowKeysAndTabSkipHiddenCorners) {
    ShowActive(nineCardWindow());
    // Puts the focus into one box, presses Right there and returns the widget that has the focus
    // afterwards.
    auto right = [](int from) {
        Box(from)->setFocus();
        QTest::keyClick(Box(from), Qt::Key_Right);
        return QApplication::focusWidget();
    };
    EXPECT_EQ(right(9), Box(1));
    EXPECT_EQ(right(3), Box(4));
    nineCardWindow()->kruisBox()->setChecked(true);
    // Ticking the box moves the focus to box 2, as box 1 has just been hidden.
    EXPECT_EQ(QApplication::focusWidget(), Box(2));
    // The whole ring of the cross, with the step from 8 back to 2. The first pair names its type
    // so that the other braces can be read as pairs.
    for (auto [from, to] : {std::pair{2, 4}, {4, 5}, {5, 6}, {6, 8}, {8, 2}})
        EXPECT_EQ(right(from), Box(to)) << from;
    Box(2)->setFocus();
    QTest::keyClick(Box(2), Qt::Key_Left);
    EXPECT_EQ(QApplication::focusWidget(), Box(8));

    // Tab: the boxes in number order, then the buttons, skipping hidden boxes.
    Box(2)->setFocus();
    // Box 3 is hidden, so Tab goes from 2 to 4.
    QTest::keyClick(Box(2), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Box(4));
    nineCardWindow()->kruisBox()->setChecked(false);
    // The stops expected after box 1, ending at box 1 again, so the list closes the ring. The
    // draw, Clear and Home buttons, the cross box and the theme list are not among them.
    QWidget* order[] = {Box(2),
                        Box(3),
                        Box(4),
                        Box(5),
                        Box(6),
                        Box(7),
                        Box(8),
                        Box(9),
                        nineCardWindow()->openListButton(),
                        nineCardWindow()->copyTextButton(),
                        nineCardWindow()->saveButton(),
                        nineCardWindow()->lineOfFiveButton(),
                        nineCardWindow()->zirnaOrderBox(),
                        Box(1)};
    Box(1)->setFocus();
    for (QWidget* next : order) {
        // The key goes to whatever has the focus, so after one wrong stop the later ones are
        // likely to fail too. Look at the first failure.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
    }
}

TEST_F(NineCardTest, CopyTextAsSquareAndAsCross) {
    clock_.date = QDate(2024, 2, 1);
    const QString cr = QStringLiteral("\r");

    // Square, with cells that never changed keeping their design hints (the window has never
    // been shown, which fills every cell).
    Box(1)->setText("5");
    Box(9)->setText("72");
    // Must run before the window is first shown, while the untouched cells still have their design
    // hints.
    nineCardWindow()->copyText();
    // Three rows of names, a blank line and then one hint line per cell in cell order.
    QString expected = "Mijn Zirna Kaartjes voor 1-2-2024: " + cr + "05) Huis - --- - ---" + cr +
                       "--- - --- - ---" + cr + "--- - --- - 72) Optimisme" + cr + cr + "5) " +
                       CardHints[5] + cr;
    // The hints of cells 2 to 8. Their numbers do not follow the cells: the centre is position 1.
    // An empty box puts nothing before the bracket.
    for (const char* hint : {"- Positie 3 - ", "- Positie 8 -", "- Positie 2 -", "- Positie 1 -",
                             "- Positie 4 -", "- Positie 6 -", "- Positie 5 -"})
        expected += ") " + QString::fromLatin1(hint) + cr;
    expected += "72) " + CardHints[72] + cr + "-------" + cr;
    EXPECT_EQ(QGuiApplication::clipboard()->text(), expected);

    ShowActive(nineCardWindow());
    Box(4)->setFocus();
    nineCardWindow()->copyTextButton()->click();
    EXPECT_EQ(QApplication::focusWidget(), Box(1));
    // Written before the cross is switched on, so the corners hold cards that the cross text must
    // leave out.
    SetCells(split("1 17 2 05 12 40 3 52 4"));
    nineCardWindow()->kruisBox()->setChecked(true);
    Box(8)->setFocus();
    nineCardWindow()->copyTextButton()->click();
    // The indent that sets the single names of the top and bottom rows towards the middle.
    const QString spaces(15, QLatin1Char(' '));
    // The five cells of the cross appear in the order 2, 4, 5, 6, 8, in the names as in the hints.
    // The hint line repeats the box's text, so the typed "05" keeps its zero.
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              "Mijn Zirna Kaartjes voor 1-2-2024: " + cr + spaces + "17) Overwinnen" + cr +
                  "05) Huis - 12) Tederheid - 40) Tevredenheid" + cr + spaces + "52) Voldoening" +
                  cr + cr + "17) " + CardHints[17] + cr + "05) " + CardHints[5] + cr + "12) " +
                  CardHints[12] + cr + "40) " + CardHints[40] + cr + "52) " + CardHints[52] + cr +
                  "-------" + cr);
    // The copy returns the focus to the first box that is showing, which is box 1 in square mode
    // and box 2 here.
    EXPECT_EQ(QApplication::focusWidget(), Box(2));
}

}  // namespace
