// The number boxes of the three spread windows, the three-card window's "Rnd K1+K3" and the
// line of five's draw, copy texts, arrow keys and window keys.

#include <QClipboard>
#include <QGuiApplication>

#include <functional>
#include <set>

#include "spreadhelpers.h"
#include "ui/controls/cardpicture.h"
#include "ui/controls/look.h"
#include "ui/spreads/spreadwidgets.h"

namespace {

using CardEditTest = ProgramTest;

// One position of each spread window, with what shows it.
struct Position {
    // The name goes into the failure trace, so a failing check tells which window it came from.
    const char* window;
    // The members are callables instead of stored pointers, so each use asks the window again for
    // its widget.
    std::function<QLineEdit*()> box;
    std::function<QLabel*()> label;
    std::function<CardPicture*()> picture;
    std::function<QLabel*()> countedLabel;
    std::function<CardNo()> card;
};

// One position stands for its whole window: the second of three, the fourth of five and the centre
// of nine. Each entry must name the same position in its box, label, picture and card, because the
// tests compare them with each other.
std::vector<Position> Positions() {
    return {
        {"three-card", [] { return threeCardWindow()->numberBox(2); },
         [] { return threeCardWindow()->cardLabel(2); },
         [] { return threeCardWindow()->cardPicture(2); },
         [] { return threeCardWindow()->countedLabel(); },
         [] { return threeCardWindow()->card(2); }},
        {"line of five", [] { return lineOfFiveWindow()->numberBox(4); },
         [] { return lineOfFiveWindow()->cardLabel(4); },
         [] { return lineOfFiveWindow()->cardPicture(4); },
         [] { return lineOfFiveWindow()->countedLabel(); },
         [] { return lineOfFiveWindow()->card(4); }},
        {"nine-card", [] { return nineCardWindow()->numberBox(5); },
         [] { return nineCardWindow()->cardLabel(5); },
         [] { return nineCardWindow()->cardPicture(5); },
         [] { return nineCardWindow()->countedLabel(); }, [] { return nineCardWindow()->card(5); }},
    };
}

// Runs each typed text through all three windows and follows one change through everything that
// depends on it: the box, the card number, the label, the picture with its hint, the count and the
// saved mark.
TEST_F(CardEditTest, TypedNumbersDecideTheCard) {
    const struct {
        const char* typed;
        // A number above 72 is wiped from the box and leaves card 0, the empty position. Accepted
        // text stays as typed, so "05" keeps its zero although the card is 5.
        const char* text;  // what the box holds afterwards
        CardNo card;
    } cases[] = {
        {"5", "5", 5},   {"05", "05", 5}, {"72", "72", 72}, {"0", "0", 0},
        {"00", "00", 0}, {"73", "", 0},   {"99", "", 0},    {"", "", 0},
    };
    for (const Position& p : Positions()) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(p.window) + " typed '" + c.typed + "'");
            TypeInto(p.box(), "12");  // a card to change from
            // Set after the 12 has been typed, because that change would clear the mark too. What
            // the check below sees then comes from the case's own text.
            spreadState().spreadSaved = true;
            TypeInto(p.box(), QString::fromLatin1(c.typed));
            EXPECT_EQ(p.box()->text(), c.text);
            EXPECT_EQ(p.card(), c.card);
            // Entry 0 of the tables is the empty position, so the refused and empty cases need no
            // expectations of their own.
            EXPECT_EQ(p.label()->text(), CardNames[c.card]);
            EXPECT_EQ(p.picture()->hint(), CardHints[c.card]);
            EXPECT_EQ(p.picture()->picture(), loadCardImage(c.card));
            // The other positions are empty, so the count is this card alone (0 gives 72).
            EXPECT_EQ(p.countedLabel()->text(), CardNames[countOut(c.card)]);
            // Holds for the refused numbers as well: going from "12" to an empty box is a change
            // like any other.
            EXPECT_FALSE(spreadState().spreadSaved);
        }
    }
    // Checked once after all windows and cases: 73 and 99 are dropped without a message to the
    // user.
    EXPECT_TRUE(prompts_.messages.isEmpty());
}

// A refused paste must leave the old text, card and label standing. That differs from a typed 73,
// which empties the box.
TEST_F(CardEditTest, PastedTextThatIsNoNumberIsRefused) {
    for (const Position& p : Positions()) {
        SCOPED_TRACE(p.window);
        TypeInto(p.box(), "40");
        // A letter, a digit followed by a letter, a sign, a leading space and a decimal point. The
        // text is refused as a whole: "4a" does not leave a "4" behind.
        for (const char* pasted : {"ab", "4a", "-1", " 7", "1.5"}) {
            QGuiApplication::clipboard()->setText(QString::fromLatin1(pasted));
            // With everything selected, an accepted paste would replace the 40. Without the
            // selection, the full two-digit box could keep its text merely because there is no
            // room left.
            p.box()->selectAll();
            p.box()->paste();
            EXPECT_EQ(p.box()->text(), "40") << pasted;
            EXPECT_EQ(p.card(), 40);
            EXPECT_EQ(p.label()->text(), CardNames[40]);
        }
        // Digits are taken, two at most.
        QGuiApplication::clipboard()->setText(QStringLiteral("123"));
        p.box()->selectAll();
        p.box()->paste();
        // The first two digits are kept, so "123" becomes card 12 and not 23, and it is not
        // refused for its length.
        EXPECT_EQ(p.box()->text(), "12");
        EXPECT_EQ(p.card(), 12);
    }
}

// QLineEdit reports a change only when the text differs, so writing the same text again must not
// reach the code that clears the saved mark.
TEST_F(CardEditTest, SettingTheSameTextRunsNothing) {
    for (const Position& p : Positions()) {
        SCOPED_TRACE(p.window);
        // This first write may clear the mark, so the mark is set after it.
        p.box()->setText(QStringLiteral("7"));
        spreadState().spreadSaved = true;
        p.box()->setText(QStringLiteral("7"));
        EXPECT_TRUE(spreadState().spreadSaved);
        p.box()->setText(QStringLiteral("07"));  // a different text for the same card
        // The comparison is by text and not by card: "7" and "07" are both card 7, yet the mark is
        // cleared.
        EXPECT_FALSE(spreadState().spreadSaved);
    }
}

TEST_F(CardEditTest, OpgeteldCountsEveryPosition) {
    // Until a position changes, the count labels show their design caption. These checks therefore
    // have to come before the first setText.
    EXPECT_EQ(threeCardWindow()->countedLabel()->text(), "Opgeteld");
    EXPECT_EQ(lineOfFiveWindow()->countedLabel()->text(), "Opgeteld");
    EXPECT_EQ(nineCardWindow()->countedLabel()->text(), "Opgeteld");

    // Index 0 of the array is position 1 of the window, which counts its boxes from 1.
    QLineEdit* five[] = {lineOfFiveWindow()->numberBox(1), lineOfFiveWindow()->numberBox(2),
                         lineOfFiveWindow()->numberBox(3), lineOfFiveWindow()->numberBox(4),
                         lineOfFiveWindow()->numberBox(5)};
    // The rows build on each other, since the boxes keep their texts between them. The fourth row
    // differs from the third in one box: 222 less 70 is 152, and 152 less 144 is 8.
    const struct {
        std::array<const char*, 5> cards;
        const char* label;
    } lines[] = {
        {{"70", "71", "72", "1", "2"}, "72) Optimisme"},        // 216 is 0 mod 72
        {{"10", "20", "30", "5", "6"}, "71) Onduidelijkheid"},
        {{"40", "50", "60", "70", "2"}, "06) Afhankelijkheid"},  // 222
        {{"40", "50", "60", "", "2"}, "08) Geluk"},              // only the fourth changed
        {{"", "", "", "", ""}, "72) Optimisme"},
    };
    for (const auto& l : lines) {
        for (int i = 0; i < 5; ++i) five[i]->setText(QString::fromLatin1(l.cards[i]));
        // Read after the fifth box is written; the counts in between mix two rows and are not
        // checked.
        EXPECT_EQ(lineOfFiveWindow()->countedLabel()->text(), l.label);
    }

    // 30 + 40 + 10 is 80, and 80 less 72 is card 8.
    threeCardWindow()->numberBox(1)->setText("30");
    threeCardWindow()->numberBox(2)->setText("40");
    threeCardWindow()->numberBox(3)->setText("10");
    EXPECT_EQ(threeCardWindow()->countedLabel()->text(), CardNames[8]);  // 80
    // The number behind the label has to agree with the label's text.
    EXPECT_EQ(threeCardWindow()->countedCard(), 8);
}

// Card 1 is drawn and card 3 is worked out as card 2 less card 1, plus 72 when that falls below 1.
// With card 2 at 10 and card 1 at 25 this gives -15, so 57. Cards 1 and 3 together then make card
// 2 again, and the count comes to twice card 2.
TEST_F(CardEditTest, RndK1K3KeepsCardTwoAndDrawsTheOuterCards) {
    const struct {
        const char* card2;
        // A draw is one less than its card, so 24 gives card 25. More than one draw in a row means
        // that the earlier ones were rejected because two positions would hold the same card. For
        // an empty card 2, 36 gives 36 again and 72 gives 72 again; for card 2 at 1, 72 gives a
        // second 1.
        std::deque<int> draws;  // random(72) results
        const char* edit1;
        // An empty second box is filled with "0" by the button.
        const char* edit2;
        const char* edit3;
        const char* counted;
    } cases[] = {
        {"10", {24}, "25", "10", "57", "20) Oplossing"},
        {"50", {19}, "20", "50", "30", "28) Eigendom"},
        {"36", {40}, "41", "36", "67", "72) Optimisme"},
        {"", {35, 71, 9}, "10", "0", "62", "72) Optimisme"},
        {"1", {71, 4}, "5", "1", "68", "02) Gezondheid"},
    };
    ShowActive(threeCardWindow());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.card2);
        // Boxes 1 and 3 still hold the previous row's cards, which the button has to overwrite.
        threeCardWindow()->numberBox(2)->setText(QString::fromLatin1(c.card2));
        random_.queue = c.draws;
        QTest::mouseClick(threeCardWindow()->randomButton(), Qt::LeftButton);
        EXPECT_EQ(ThreeTexts(), (QStringList{c.edit1, c.edit2, c.edit3}));
        EXPECT_EQ(threeCardWindow()->countedLabel()->text(), c.counted);
        EXPECT_EQ(QApplication::focusWidget(), threeCardWindow()->numberBox(1));
        // An empty queue shows that every listed draw was used, the rejected ones included.
        EXPECT_TRUE(random_.queue.empty());
    }
}

TEST_F(CardEditTest, DrawFiveGivesFiveDifferentCards) {
    ShowActive(lineOfFiveWindow());
    // The first five make 5, 12, 5, 31 and 32. The repeated 5 throws away all five, and five new
    // cards are drawn. Replacing just the repeated card would give other texts than those expected
    // below.
    random_.queue = {4, 11, 4, 30, 31, /* again: */ 4, 11, 39, 16, 51};
    QTest::mouseClick(lineOfFiveWindow()->randomButton(), Qt::LeftButton);
    EXPECT_EQ(FiveTexts(), (QStringList{"5", "12", "40", "17", "52"}));
    // The sum is 126, which counts as 54.
    EXPECT_EQ(lineOfFiveWindow()->countedLabel()->text(),
              CardNames[countOut(5 + 12 + 40 + 17 + 52)]);
    EXPECT_EQ(QApplication::focusWidget(), lineOfFiveWindow()->numberBox(1));
    // The prepared draws are used up by now, so these rounds check the rule itself and not a known
    // result.
    for (int i = 0; i < 50; ++i) {
        lineOfFiveWindow()->drawRandom();
        std::set<CardNo> cards;
        for (int n = 1; n <= 5; ++n) cards.insert(lineOfFiveWindow()->card(n));
        // A repeated card would make the set smaller than five. ASSERT ends the test at the first
        // bad round, and it comes before the set's ends are read.
        ASSERT_EQ(cards.size(), 5u);
        // The set is sorted, so its first and last elements are the lowest and highest card, and
        // checking them covers the range of all five.
        ASSERT_TRUE(*cards.begin() >= 1 && *cards.rbegin() <= 72);
    }
}

// Covers the Clear buttons of both windows and the Delete key, which clears the line of five but
// not the three cards.
TEST_F(CardEditTest, ClearingEmptiesEveryPosition) {
    ShowActive(lineOfFiveWindow());
    lineOfFiveWindow()->numberBox(1)->setText("5");
    lineOfFiveWindow()->numberBox(4)->setText("6");
    QTest::mouseClick(lineOfFiveWindow()->clearButton(), Qt::LeftButton);
    EXPECT_EQ(FiveTexts(), QStringList(5, QString()));
    EXPECT_EQ(lineOfFiveWindow()->cardLabel(4)->text(), "---");
    // After clearing, this window counts a sum of 0, which is shown as card 72.
    EXPECT_EQ(lineOfFiveWindow()->countedLabel()->text(), "72) Optimisme");

    // A new card is needed first, otherwise the key would find nothing to clear.
    lineOfFiveWindow()->numberBox(2)->setText("9");
    PressKey(lineOfFiveWindow(), Qt::Key_Delete);
    EXPECT_EQ(FiveTexts(), QStringList(5, QString()));

    ShowActive(threeCardWindow());
    threeCardWindow()->numberBox(1)->setText("5");
    threeCardWindow()->numberBox(3)->setText("7");
    QTest::mouseClick(threeCardWindow()->clearButton(), Qt::LeftButton);
    EXPECT_EQ(ThreeTexts(), QStringList(3, QString()));
    EXPECT_EQ(threeCardWindow()->cardLabel(1)->text(), "---");
    // The three-card window has no Delete key of its own.
    threeCardWindow()->numberBox(1)->setText("5");
    PressKey(threeCardWindow(), Qt::Key_Delete);
    EXPECT_EQ(threeCardWindow()->numberBox(1)->text(), "5");
}

TEST_F(CardEditTest, CopyTexts) {
    // A fixed date, chosen with a one-digit day and month: the copy text writes them without
    // leading zeros, day first.
    clock_.date = QDate(2024, 2, 1);
    // The copied lines end in a lone carriage return, with no line feed.
    const QString cr = QStringLiteral("\r");

    ShowActive(lineOfFiveWindow());
    // Mixes plain numbers with a typed 0, the highest card and a leading zero, because the copy
    // text treats the typed text and the card's name differently.
    const char* five[] = {"5", "12", "0", "72", "01"};
    QLineEdit* fiveBoxes[] = {lineOfFiveWindow()->numberBox(1), lineOfFiveWindow()->numberBox(2),
                              lineOfFiveWindow()->numberBox(3), lineOfFiveWindow()->numberBox(4),
                              lineOfFiveWindow()->numberBox(5)};
    for (int i = 0; i < 5; ++i) fiveBoxes[i]->setText(QString::fromLatin1(five[i]));
    // Focus starts away from box 1, so the check after the copy proves that the button moved it.
    lineOfFiveWindow()->numberBox(4)->setFocus();
    QTest::mouseClick(lineOfFiveWindow()->copyTextButton(), Qt::LeftButton);
    // The first part lists the card names, the second the hints. The hint lines begin with the
    // box's own text, so card 5 reads "05) Huis" above but "5) " below, while the typed "01" keeps
    // its zero.
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              "MijnvZirna Kaartjes voor 1-2-2024: " + cr +
                  "05) Huis - 12) Tederheid - --- - 72) Optimisme - 01) Begin" + cr + cr +
                  "5) " + CardHints[5] + cr + "12) " + CardHints[12] + cr + "0) ---" + cr +
                  "72) " + CardHints[72] + cr + "01) " + CardHints[1] + cr + "-------" + cr);
    EXPECT_EQ(QApplication::focusWidget(), lineOfFiveWindow()->numberBox(1));

    // Positions that never changed have no hint yet (the window has never been shown).
    threeCardWindow()->numberBox(1)->setText("5");
    threeCardWindow()->numberBox(3)->setText("40");
    // Called directly, because a click would need the window to be shown first. Box 2 was never
    // written, so its line has neither a number nor a hint.
    threeCardWindow()->copyText();
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              "Mijn Zirna Dagkaartjes voor 1-2-2024: " + cr +
                  "05) Huis - --- - 40) Tevredenheid" + cr + cr + "5) " + CardHints[5] + cr +
                  ") " + cr + "40) " + CardHints[40] + cr + "-------" + cr);
}

// Each box is tried on its own in both directions, so the wrap at either end is checked along with
// the steps between.
TEST_F(CardEditTest, ArrowKeysWrapRoundTheBoxes) {
    const struct {
        QWidget* window;
        std::vector<QLineEdit*> boxes;
    } windows[] = {
        {threeCardWindow(),
         {threeCardWindow()->numberBox(1), threeCardWindow()->numberBox(2),
          threeCardWindow()->numberBox(3)}},
        {lineOfFiveWindow(),
         {lineOfFiveWindow()->numberBox(1), lineOfFiveWindow()->numberBox(2),
          lineOfFiveWindow()->numberBox(3), lineOfFiveWindow()->numberBox(4),
          lineOfFiveWindow()->numberBox(5)}},
    };
    for (const auto& w : windows) {
        ShowActive(w.window);
        const std::size_t n = w.boxes.size();
        for (std::size_t i = 0; i < n; ++i) {
            // Focus is set anew before each key, so a wrong step does not carry over into the next
            // check.
            w.boxes[i]->setFocus();
            QTest::keyClick(w.boxes[i], Qt::Key_Right);
            EXPECT_EQ(QApplication::focusWidget(), w.boxes[(i + 1) % n]) << i;
            w.boxes[i]->setFocus();
            QTest::keyClick(w.boxes[i], Qt::Key_Left, Qt::ShiftModifier);  // modifiers ignored
            // The n is added before the 1 is taken off because i is unsigned: for i = 0 and n = 3
            // this gives 2, the last box, where 0 - 1 would wrap to a huge number.
            EXPECT_EQ(QApplication::focusWidget(), w.boxes[(i + n - 1) % n]) << i;
        }
        w.window->hide();
    }
}

TEST_F(CardEditTest, HomeKeyAndButtonOfTheThreeCardWindow) {
    // Any value other than 3 would do, since 3 is what the button writes.
    spreadState().route = 4;
    ShowActive(threeCardWindow());
    PressKey(threeCardWindow(), Qt::Key_Home);
    EXPECT_FALSE(threeCardWindow()->isVisible());
    EXPECT_TRUE(mainWindow()->isVisible());
    EXPECT_EQ(spreadState().route, 4);  // the key leaves the route alone

    // Hidden again, otherwise the main window would still be visible from the key and the button's
    // check would prove nothing.
    mainWindow()->hide();
    ShowActive(threeCardWindow());
    QTest::mouseClick(threeCardWindow()->homeButton(), Qt::LeftButton);
    EXPECT_FALSE(threeCardWindow()->isVisible());
    EXPECT_TRUE(mainWindow()->isVisible());
    // Unlike the key, the button sets the route.
    EXPECT_EQ(spreadState().route, 3);
}

// Here the key and the button behave alike, in contrast to the three-card window, where the button
// changes the route.
TEST_F(CardEditTest, HomeOfTheLineOfFiveKeepsTheRoute) {
    for (bool byKey : {true, false}) {
        spreadState().route = 8;
        ShowActive(lineOfFiveWindow());
        if (byKey)
            PressKey(lineOfFiveWindow(), Qt::Key_Home);
        else
            QTest::mouseClick(lineOfFiveWindow()->homeButton(), Qt::LeftButton);
        EXPECT_FALSE(lineOfFiveWindow()->isVisible());
        EXPECT_TRUE(mainWindow()->isVisible());
        EXPECT_EQ(spreadState().route, 8);
        // Without this the second round would find the main window already visible.
        mainWindow()->hide();
    }
}

TEST_F(CardEditTest, EscapeAndTheCloseBoxCloseTheMainWindow) {
    CloseCatcher mainClose(mainWindow());
    // Raised before each comparison, so each Escape and each close must reach the main window
    // exactly once. A double or missing close fails at that step.
    int expected = 0;
    // The casts give the list one element type, as the three windows are of different classes.
    for (QWidget* w :
         {static_cast<QWidget*>(threeCardWindow()), static_cast<QWidget*>(lineOfFiveWindow()),
          static_cast<QWidget*>(nineCardWindow())}) {
        ShowActive(w);
        PressKey(w, Qt::Key_Escape);
        EXPECT_EQ(mainClose.closes, ++expected);
        w->close();
        EXPECT_EQ(mainClose.closes, ++expected);
    }
}

TEST_F(CardEditTest, LayoutOfTheWindows) {
    const struct {
        QWidget* window;
        const char* caption;
        QSize client;
        QPoint place;
    } windows[] = {
        {threeCardWindow(), "3 Dagkaartjes", {480, 214}, {740, 332}},
        {lineOfFiveWindow(), "Lijn van 5", {678, 214}, {740, 353}},
        {nineCardWindow(), "9-Kaart Kruis+Vierkant", {494, 542}, {740, 249}},
    };
    for (const auto& w : windows) {
        SCOPED_TRACE(w.caption);
        EXPECT_EQ(w.window->windowTitle(), w.caption);
        // Equal minimum and maximum sizes are what keep a window from being resized.
        EXPECT_EQ(w.window->minimumSize(), w.client);
        EXPECT_EQ(w.window->maximumSize(), w.client);
        EXPECT_EQ(w.window->pos(), w.place);
        EXPECT_FALSE(w.window->windowFlags() & Qt::WindowMinimizeButtonHint);
        EXPECT_FALSE(w.window->windowFlags() & Qt::WindowMaximizeButtonHint);
    }
    // A few places and captions the user sees first.
    EXPECT_EQ(threeCardWindow()->numberBox(3)->geometry(), QRect(281, 2, 25, 24));
    EXPECT_EQ(threeCardWindow()->randomButton()->text(), "Rnd K1+K3");
    EXPECT_EQ(lineOfFiveWindow()->cardPicture(5)->geometry(), QRect(437, 33, 103, 147));
    EXPECT_EQ(lineOfFiveWindow()->cardLabel(3)->geometry(), QRect(218, 185, 110, 13));
    EXPECT_EQ(nineCardWindow()->numberBox(9)->geometry(), QRect(442, 127, 25, 24));
    EXPECT_EQ(nineCardWindow()->themeBox()->currentText(), "-- Geen Thema --");
    // Nothing is selected at first, although the text shown reads like an item. A click into the
    // centre box selects item 0, which carries the same text.
    EXPECT_EQ(nineCardWindow()->themeBox()->currentIndex(), -1);
    EXPECT_EQ(nineCardWindow()->themeBox()->count(), 15);
    // Hints only where the layout gives them, and the keys of the buttons Tab passes by.
    EXPECT_EQ(threeCardWindow()->copyTextButton()->toolTip(), "Alt+K");
    EXPECT_TRUE(lineOfFiveWindow()->threeCardsButton()->toolTip().isEmpty());
    EXPECT_EQ(nineCardWindow()->copyTextButton()->toolTip(), "Kopieer naar Klembord (Alt+K)");
    EXPECT_EQ(threeCardWindow()->cardPicture(1)->hint(), "");
    // The number in a design hint is not the box number: box 2 carries position 3. The trailing
    // space belongs to the text.
    EXPECT_EQ(nineCardWindow()->cardPicture(2)->hint(), "- Positie 3 - ");
}

// The Home button's house is drawn at the density it is shown at: sharp on every screen.
TEST(HomeButton, TheHouseIsDrawnAtEveryDensity) {
    const QIcon icon = homeIcon();
    for (const qreal scale : {1.0, 2.0, 3.0}) {
        // The size is in logical pixels and the scale multiplies it, so the image is 25, 50 or 75
        // pixels wide.
        const QImage image = icon.pixmap(QSize(25, 25), scale).toImage();
        const int n = int(25 * scale);
        // ASSERT, because the pixels read below would lie outside an image of a smaller size.
        ASSERT_EQ(image.size(), QSize(n, n)) << scale;
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << "the corner outside the disc";
        // The sample points are given in 25ths of the icon, so they hit the same spot at each
        // density: the roof is read at row 8 of 25, row 16 of 50 and row 24 of 75. Multiplying
        // before dividing keeps the integers exact.
        EXPECT_EQ(QColor(image.pixel(n / 2, n * 8 / 25)), QColor(Colors::White)) << "the roof";
        EXPECT_EQ(QColor(image.pixel(n / 2, n * 17 / 25)), QColor(Colors::Purple)) << "the door";
        EXPECT_EQ(QColor(image.pixel(n / 2, n * 22 / 25)), QColor(Colors::Purple)) << "the disc";
    }
}

}  // namespace
