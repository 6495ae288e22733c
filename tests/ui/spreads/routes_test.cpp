// The cards moving between the main window and the spread windows, the saved flag carried to
// the next window, the save preparers, and the list window opened, narrowed and laid out from
// the spread windows.

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>

#include <functional>

#include "spreadhelpers.h"
#include "ui/help/helpwindow.h"

namespace {

using RouteTest = ProgramTest;

// Moves through the program as a user would and checks after each move which window is up, what
// spreadState() holds, which cards are laid and which kinds the list lets through. The windows and
// spreadState() are shared and keep their contents while a window is hidden, so most tests start
// from known cards and later steps build on what earlier ones left. RunSteps takes the moves from
// tables, where the route number decides which cards the next window receives. The other tests
// follow the saved flag, the lines written to and laid out from ZirnaCards.txt, the copied picture
// and the help buttons.
QStringList ChosenCards() {
    const auto& d = mainWindow()->daySpread().DayCards;
    return {QString::number(d[1]), QString::number(d[2]), QString::number(d[3])};
}

// The main window on screen with the chosen cards a, b, c.
void ShowMainWith(CardNo a, CardNo b, CardNo c) {
    mainWindow()->show();
    mainWindow()->selectChoice(1, a);
    mainWindow()->selectChoice(2, b);
    mainWindow()->selectChoice(3, c);
    for (int i = 1; i <= 3; ++i) mainWindow()->showChosenCard(i);
    // Compares the day spread itself and not the choice boxes. A fatal failure leaves only this
    // helper; the calling test goes on.
    ASSERT_EQ(ChosenCards(),
              (QStringList{QString::number(a), QString::number(b), QString::number(c)}));
}

// The one card window on screen.
QWidget* Shown() {
    // Stays null when no card window is visible, which fails the caller's comparison. With two on
    // screen the failure is reported here and the later one in the list is returned.
    QWidget* shown = nullptr;
    for (QWidget* w :
         {static_cast<QWidget*>(mainWindow()), static_cast<QWidget*>(lineOfFiveWindow()),
          static_cast<QWidget*>(nineCardWindow()), static_cast<QWidget*>(threeCardWindow())}) {
        if (!w->isVisible()) continue;
        EXPECT_EQ(shown, nullptr) << "two card windows on screen";
        shown = w;
    }
    return shown;
}

// One move and the state it must leave. The window pointer and the expected texts are fixed when
// the table is built, while act and texts are functions because they must run in turn, when the
// step is reached.
struct Step {
    const char* what;
    std::function<void()> act;
    QWidget* shown;
    // The value of spreadState().route after the move. It may stay the same over several moves, as
    // 8 does on the way from the nine cards through the line to the main window.
    int route;
    // Called only after act, so it reads the boxes of the window that the move has filled.
    std::function<QStringList()> texts;
    QStringList expected;
    std::array<bool, 3> kinds;  // the list window's filters afterwards
};

// The steps share their windows, so each starts from the cards the one before left. The checks are
// not fatal: after a failure the rest still run, and may fail because of it.
void RunSteps(const std::vector<Step>& steps) {
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        EXPECT_EQ(Shown(), s.shown);
        EXPECT_EQ(spreadState().route, s.route);
        EXPECT_EQ(s.texts(), s.expected);
        EXPECT_EQ(Kinds(), s.kinds);
    }
}

TEST_F(RouteTest, MainThreeFiveNineFiveMain) {
    // The sums behind them are 5+12=17 and 12+40=52.
    ShowMainWith(5, 12, 40);  // day cards 5 and 6 are 17 and 52
    RunSteps({
        {"3 Kaartjes",
         [] { mainWindow()->threeCardsButton()->click(); },
         threeCardWindow(),
         3,
         ThreeTexts,
         {"5", "12", "40"},
         {true, false, false}},
        {">>5",
         [] {
             // The 9 goes along to the line, but places 4 and 5 come from the main window's day
             // cards: 5+12=17 is expected there, not 9+12=21.
             threeCardWindow()->numberBox(1)->setText("9");
             threeCardWindow()->lineOfFiveButton()->click();
         },
         lineOfFiveWindow(),
         4,
         FiveTexts,
         {"9", "12", "40", "17", "52"},
         {false, true, false}},
        {">9",
         [] { lineOfFiveWindow()->nineCardsButton()->click(); },
         nineCardWindow(),
         8,
         NineTexts,
         {"", "17", "", "9", "12", "40", "", "52", ""},
         {false, false, true}},
        {"<< Lijn van 5",
         [] {
             nineCardWindow()->numberBox(5)->setText("7");
             nineCardWindow()->lineOfFiveButton()->click();
         },
         lineOfFiveWindow(),
         8,
         FiveTexts,
         {"9", "7", "40", "17", "52"},
         {false, true, false}},
        // Route 8: the main window takes the nine-card window's middle row, not the line.
        {"Home",
         [] {
             // The 1 is a marker that must not arrive: the main window is expected to show 9, 7,
             // 40 and not 1, 7, 40.
             lineOfFiveWindow()->numberBox(1)->setText("1");
             lineOfFiveWindow()->homeButton()->click();
         },
         mainWindow(),
         8,
         ChosenCards,
         {"9", "7", "40"},
         {true, true, true}},
    });
    EXPECT_TRUE(mainWindow()->isVisible());
}

TEST_F(RouteTest, ThreeAndFiveBackAndForthAndRouteFourKeepsTheMainCards) {
    ShowMainWith(5, 12, 40);
    RunSteps({
        {"3 Kaartjes",
         [] { mainWindow()->threeCardsButton()->click(); },
         threeCardWindow(),
         3,
         ThreeTexts,
         {"5", "12", "40"},
         {true, false, false}},
        {">>5",
         [] { threeCardWindow()->lineOfFiveButton()->click(); },
         lineOfFiveWindow(),
         4,
         FiveTexts,
         {"5", "12", "40", "17", "52"},
         {false, true, false}},
        {"<3",
         [] {
             // The 3 in place 2 goes along to the three-card window. The 33 in place 4 has no box
             // there; it stays behind in the line, where the next step looks for it.
             lineOfFiveWindow()->numberBox(2)->setText("3");
             lineOfFiveWindow()->numberBox(4)->setText("33");
             lineOfFiveWindow()->threeCardsButton()->click();
         },
         threeCardWindow(),
         4,
         ThreeTexts,
         {"5", "3", "40"},
         {true, false, false}},
        // Not opened from the main window this time: positions 4 and 5 keep their cards.
        {">>5 again",
         [] {
             // Only the first three places are taken over: the line becomes 5 3 41 and keeps 33
             // and 52, where a refill from the main window would have brought back 17.
             threeCardWindow()->numberBox(3)->setText("41");
             threeCardWindow()->lineOfFiveButton()->click();
         },
         lineOfFiveWindow(),
         4,
         FiveTexts,
         {"5", "3", "41", "33", "52"},
         {false, true, false}},
        {"Home",
         [] { lineOfFiveWindow()->homeButton()->click(); },
         mainWindow(),
         4,
         ChosenCards,
         {"5", "12", "40"},
         {true, true, true}},
    });
    // The three-card window was last opened from the line of five, and that is the case in which
    // the line kept its fourth and fifth card.
    EXPECT_FALSE(spreadState().threeFromMain);
}

TEST_F(RouteTest, EachSpreadWindowFromTheMainWindowAndBack) {
    ShowMainWith(5, 12, 40);
    // The square of the day cards of 5, 6, 40: 7 5 8 / 1 2 3 / 10 6 9.
    const auto d = DayCardsOf(5, 6, 40);
    QStringList square;
    // The day card numbers in the order of the nine boxes. The middle row is day cards 1, 2, 3, so
    // boxes 4 to 6 hold the chosen cards 5, 6, 40.
    for (int k : {7, 5, 8, 1, 2, 3, 10, 6, 9}) square << QString::number(d[k]);
    RunSteps({
        {"Lijn van 5",
         [] { mainWindow()->lineOfFiveButton()->click(); },
         lineOfFiveWindow(),
         5,
         FiveTexts,
         {"5", "12", "40", "17", "52"},
         {false, true, false}},
        {"Home with route 5",
         [] {
             // With route 5 the main window takes the first three cards of the line, so the 6
             // replaces its 12. The square in the next step is built on 5, 6, 40 for that reason.
             lineOfFiveWindow()->numberBox(2)->setText("6");
             lineOfFiveWindow()->homeButton()->click();
         },
         mainWindow(),
         5,
         ChosenCards,
         {"5", "6", "40"},
         {true, true, true}},
        {"9 Vierkant",
         [] { mainWindow()->nineCardsButton()->click(); },
         nineCardWindow(),
         9,
         NineTexts,
         square,
         {false, false, true}},
        {"Home with route 9",
         [] {
             // Box 4 begins the middle row, which route 9 hands to the main window: 70 takes the
             // place of 5.
             nineCardWindow()->numberBox(4)->setText("70");
             nineCardWindow()->homeButton()->click();
         },
         mainWindow(),
         9,
         ChosenCards,
         {"70", "6", "40"},
         {true, true, true}},
    });

    // Home by button from the three-card window with an empty box: three random cards.
    mainWindow()->threeCardsButton()->click();
    threeCardWindow()->numberBox(2)->setText("");
    // The drawn values 0, 1, 2 become the cards 1, 2, 3, one higher each. All three are drawn anew
    // although only box 2 is empty; the two filled boxes are not kept.
    random_.queue = {0, 1, 2};
    threeCardWindow()->homeButton()->click();
    EXPECT_EQ(spreadState().route, 3);
    EXPECT_EQ(ChosenCards(), (QStringList{"1", "2", "3"}));
}

TEST_F(RouteTest, EveryShowReseedsAndNarrowsTheListWhetherOrNotItIsOpen) {
    const struct {
        QWidget* window;
        std::array<bool, 3> kinds;
    } windows[] = {{threeCardWindow(), {true, false, false}},
                   {lineOfFiveWindow(), {false, true, false}},
                   {nineCardWindow(), {false, false, true}}};
    for (bool listOpen : {false, true}) {
        if (listOpen) journalWindow()->show();
        for (const auto& w : windows) {
            // All kinds are switched on first, so that the narrowed filters seen below must come
            // from this show.
            journalWindow()->setKinds(true, true, true);
            // The counter runs on through the test, so only the difference made by one show is
            // checked.
            const int reseeds = random_.reseeds;
            w.window->show();
            EXPECT_EQ(Kinds(), w.kinds);
            EXPECT_EQ(random_.reseeds, reseeds + 1);
            EXPECT_EQ(journalWindow()->isVisible(), listOpen);
            // Hidden again, because show() on a window that is already visible would do nothing in
            // the next round.
            w.window->hide();
        }
    }
}

TEST_F(RouteTest, SavedFlagIsCarriedToTheNextWindowOnly) {
    ShowMainWith(5, 12, 40);
    mainWindow()->threeCardsButton()->click();
    prompts_.inputAnswers = {QStringLiteral("mijn vraag")};
    threeCardWindow()->saveButton()->click();
    // Saving sets two flags: spreadSaved for the spread on screen and carrySaved for handing that
    // state to the next window.
    EXPECT_TRUE(spreadState().spreadSaved);
    EXPECT_TRUE(spreadState().carrySaved);
    ASSERT_EQ(prompts_.inputs.size(), 1u);

    // A second save of the same spread is refused before the input box.
    threeCardWindow()->saveButton()->click();
    EXPECT_EQ(prompts_.messages, QStringList{"   Legging is al Bewaard!"});
    // Still one input box: the refusal came before the question was asked.
    EXPECT_EQ(prompts_.inputs.size(), 1u);

    // The line of five takes cards that differ, yet starts as saved.
    threeCardWindow()->lineOfFiveButton()->click();
    EXPECT_TRUE(spreadState().spreadSaved);
    // The handover is used up by this move, so the window after this one will not inherit the flag
    // unless there is a new save.
    EXPECT_FALSE(spreadState().carrySaved);
    lineOfFiveWindow()->saveButton()->click();
    EXPECT_EQ(prompts_.messages.size(), 2);
    EXPECT_EQ(prompts_.inputs.size(), 1u);

    // A changed card may be saved; the window after the next one is not saved any more.
    lineOfFiveWindow()->numberBox(5)->setText("1");
    // Changing one box is enough to clear the flag at once, which opens the way to a new save.
    EXPECT_FALSE(spreadState().spreadSaved);
    // An empty remark is still an answer and not a cancel: the save goes through, as the flag
    // carried to the nine cards shows.
    prompts_.inputAnswers = {QStringLiteral("")};
    lineOfFiveWindow()->saveButton()->click();
    EXPECT_EQ(prompts_.inputs.size(), 2u);
    lineOfFiveWindow()->nineCardsButton()->click();
    EXPECT_TRUE(spreadState().spreadSaved);
    // The change clears the flag the nine cards had inherited, and with the handover already spent
    // the line of five starts unsaved.
    nineCardWindow()->numberBox(5)->setText("2");
    nineCardWindow()->lineOfFiveButton()->click();
    EXPECT_FALSE(spreadState().spreadSaved);

    // Showing a window with the texts it already holds changes no card.
    lineOfFiveWindow()->hide();
    // The flag is set by hand while the window is hidden. It must outlive the show, so filling a
    // box with the text it already has may not count as a change.
    spreadState().spreadSaved = true;
    spreadState().route = 8;
    lineOfFiveWindow()->show();
    EXPECT_TRUE(spreadState().spreadSaved);
}

TEST_F(RouteTest, SavePreparersOfTheSpreadWindows) {
    const struct {
        const char* what;
        QWidget* window;
        // Runs after the window is shown, since showing it may lay other cards in the boxes.
        std::function<void()> fill;
        std::function<void()> save;
        // The numbers as written in the line: two digits each, with 00 for an empty box.
        QStringList numbers;
        // The text the input box offers at first. The test also gives it back as the answer, so
        // the written line holds it, cut if it is too long.
        QString remark;
        QString lineEnd;  // the mark and the tail of the line written
        std::array<bool, 3> kinds;
    } cases[] = {
        {"three cards",
         threeCardWindow(),
         [] {
             // The empty second box shows up in two forms: 00 among the numbers and --- in the
             // offered remark.
             threeCardWindow()->numberBox(1)->setText("5");
             threeCardWindow()->numberBox(2)->setText("");
             threeCardWindow()->numberBox(3)->setText("40");
         },
         [] { threeCardWindow()->saveButton()->click(); },
         {"05", "00", "40"},
         "05) Huis, ---, 40) Tevredenheid",
         " (05) Huis, ---, 40) Tevredenheid) / 05 00 40\r\n",
         {true, false, false}},
        {"five cards",
         lineOfFiveWindow(),
         [] {
             // Long names on purpose. The input box still offers all 95 characters; the written
             // line loses the last five, so "Werkzaamheden" ends as "Werkzaam".
             const char* cards[] = {"6", "18", "19", "23", "9"};
             QLineEdit* boxes[] = {
                 lineOfFiveWindow()->numberBox(1), lineOfFiveWindow()->numberBox(2),
                 lineOfFiveWindow()->numberBox(3), lineOfFiveWindow()->numberBox(4),
                 lineOfFiveWindow()->numberBox(5)};
             for (int i = 0; i < 5; ++i) boxes[i]->setText(QString::fromLatin1(cards[i]));
         },
         [] { lineOfFiveWindow()->saveButton()->click(); },
         {"06", "18", "19", "23", "09"},
         "06) Afhankelijkheid, 18) Ontevredenheid, 19) Duidelijkheid, 23) Duurzaamheid, "
         "09) Werkzaamheden",
         // the offered 95 characters are cut to 90
         " *(06) Afhankelijkheid, 18) Ontevredenheid, 19) Duidelijkheid, 23) Duurzaamheid, "
         "09) Werkzaam) / 06 18 19 23 09\r\n",
         {false, true, false}},
        {"nine cards in cross mode, hidden corners included",
         nineCardWindow(),
         [] {
             // The corners are the boxes 1, 3, 7 and 9 with 1, nothing, 3 and 4. They are written
             // as 01, 00, 03 and 04 although the cross hides them, and the remark is a fixed text
             // instead of card names.
             const char* cells[] = {"1", "17", "", "5", "12", "40", "3", "52", "4"};
             QLineEdit* boxes[] = {nineCardWindow()->numberBox(1), nineCardWindow()->numberBox(2),
                                   nineCardWindow()->numberBox(3), nineCardWindow()->numberBox(4),
                                   nineCardWindow()->numberBox(5), nineCardWindow()->numberBox(6),
                                   nineCardWindow()->numberBox(7), nineCardWindow()->numberBox(8),
                                   nineCardWindow()->numberBox(9)};
             for (int i = 0; i < 9; ++i) boxes[i]->setText(QString::fromLatin1(cells[i]));
             nineCardWindow()->kruisBox()->setChecked(true);
         },
         [] { nineCardWindow()->saveButton()->click(); },
         {"01", "17", "00", "05", "12", "40", "03", "52", "04"},
         "9-Kaart",
         " #(9-Kaart) / 01 17 00 05 12 40 03 52 04\r\n",
         {false, false, true}},
    };
    // The list stays open through all cases, so that the effect of a save on a visible list can be
    // checked.
    journalWindow()->show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.window->show();
        c.fill();
        // Cancel: nothing written, the numbers and the offered remark stay for a look.
        c.save();
        // No answer is queued at this point, which counts as cancelling. The list of inputs grows
        // over the cases, so the last entry is the one of this save.
        ASSERT_FALSE(prompts_.inputs.empty());
        EXPECT_EQ(prompts_.inputs.back().start, c.remark);
        // saveNumbers is filled from index 1, the expected list from 0.
        for (int i = 0; i < c.numbers.size(); ++i)
            EXPECT_EQ(spreadState().saveNumbers[i + 1], c.numbers[i]);
        EXPECT_EQ(ReadFileBytes("ZirnaCards.txt"), QByteArray());

        // OK: one line of the window's kind; a visible list is narrowed to that kind.
        journalWindow()->setKinds(true, true, true);
        prompts_.inputAnswers = {c.remark};
        c.save();
        const QByteArray file = ReadFileBytes("ZirnaCards.txt");
        // Only the end is compared, because the line begins with its date.
        EXPECT_TRUE(file.endsWith(c.lineEnd.toUtf8())) << file.toStdString();
        // The filters were all switched on just before the save, so the narrowing is the work of
        // the save and not of the earlier show.
        EXPECT_EQ(Kinds(), c.kinds);
        EXPECT_TRUE(journalWindow()->isVisible());
        // Removed so that the next case finds no file contents after its cancelled save.
        QFile::remove("ZirnaCards.txt");
        c.window->hide();
        // Both flags are cleared: a spread still marked as saved would be refused in the next
        // case, and a carried flag would pass to the next window.
        spreadState().spreadSaved = spreadState().carrySaved = false;
    }
}

TEST_F(RouteTest, OpenLijstAndTheEndKey) {
    // One line of each kind: no mark for three cards, * for five and # for nine. A list narrowed
    // to one kind therefore holds exactly one line.
    WriteFileBytes("ZirnaCards.txt",
                   "14.feb.24 (a) / 01 02 03\r\n14.feb.24 *(b) / 01 02 03 04 05\r\n"
                   "14.feb.24 #(c) / 01 02 03 04 05 06 07 08 09\r\n");
    const struct {
        QWidget* window;
        QPushButton* open;
        std::array<bool, 3> kinds;
        QString only;
    } windows[] = {
        {threeCardWindow(),
         threeCardWindow()->openListButton(),
         {true, false, false},
         "14.feb.24 (a) / 01 02 03"},
        {lineOfFiveWindow(),
         lineOfFiveWindow()->openListButton(),
         {false, true, false},
         "14.feb.24 *(b) / 01 02 03 04 05"},
        {nineCardWindow(),
         nineCardWindow()->openListButton(),
         {false, false, true},
         "14.feb.24 #(c) / 01 02 03 04 05 06 07 08 09"},
    };
    for (const auto& w : windows) {
        // The button and the End key must do the same, so each window goes through both ways.
        for (bool byKey : {false, true}) {
            SCOPED_TRACE(w.window->windowTitle().toStdString() + (byKey ? " End" : " Open Lijst"));
            ShowActive(w.window);
            // The list is still open from the round before; unless it is hidden, its being visible
            // would prove nothing.
            journalWindow()->hide();
            if (byKey)
                PressKey(w.window, Qt::Key_End);
            else
                w.open->click();
            EXPECT_TRUE(journalWindow()->isVisible());
            EXPECT_EQ(Kinds(), w.kinds);
            EXPECT_EQ(journalWindow()->lines(), QStringList{w.only});
            w.window->hide();
        }
    }
}

TEST_F(RouteTest, SavedLinesLaidOutWithEachWindowOnScreen) {
    // The three lines use separate numbers, 1 to 3, 4 to 8 and 9 to 17, and the main window gets
    // 20 to 22, so any card found later tells where it came from.
    WriteFileBytes("ZirnaCards.txt",
                   "14.feb.24 (a) / 01 02 03\r\n14.feb.24 *(b) / 04 05 06 07 08\r\n"
                   "14.feb.24 #(c) / 09 10 11 12 13 14 15 16 17\r\n");
    ShowMainWith(20, 21, 22);
    for (QWidget* w :
         {static_cast<QWidget*>(lineOfFiveWindow()), static_cast<QWidget*>(nineCardWindow()),
          static_cast<QWidget*>(threeCardWindow())})
        w->show();  // once each, so that every window holds cards of its own
    threeCardWindow()->hide();
    // The starting cards, read once each window has been filled. Every case is put back to them,
    // and a window that a line must leave alone is compared with them.
    const QStringList three0 = ThreeTexts(), five0 = FiveTexts(), nine0 = NineTexts();
    const QStringList main0 = ChosenCards();

    auto layOut = [](int line) {
        journalWindow()->showSavedList();
        journalWindow()->setKinds(true, true, true);
        journalWindow()->fillSavedList();
        journalWindow()->selectPlace(line);
        journalWindow()->layOutChosen();
    };
    const QStringList mainA = {"1", "2", "3"}, threeA = {"1", "2", "3"};
    const QStringList mainB = {"4", "5", "6"}, fiveB = {"4", "5", "6", "7", "8"};
    const QStringList mainC = {"9", "10", "11"};
    const QStringList nineC = {"9", "10", "11", "12", "13", "14", "15", "16", "17"};
    // A saved line of five laid in the square starts from the centre: 4 in the middle, 5 left, 6
    // above, 7 right, 8 below. This differs from the move by button, where the first three cards
    // form the middle row.
    const QStringList crossB = {"", "6", "", "5", "4", "7", "", "8", ""};
    // Each row names the window on screen, the line laid out and the cards all four windows must
    // hold afterwards. A three-card line also reaches the main window from every spread window,
    // while five and nine cards change it only when it is itself on screen.
    const struct {
        QWidget* shown;
        int line;
        QStringList main, three, five, nine;
    } cases[] = {
        {mainWindow(), 0, mainA, three0, five0, nine0},
        {mainWindow(), 1, mainB, three0, fiveB, nine0},
        {mainWindow(), 2, mainC, three0, five0, nineC},
        {threeCardWindow(), 0, mainA, threeA, five0, nine0},
        {threeCardWindow(), 1, main0, three0, fiveB, nine0},
        {threeCardWindow(), 2, main0, three0, five0, nineC},
        {lineOfFiveWindow(), 0, mainA, threeA, five0, nine0},
        {lineOfFiveWindow(), 1, main0, three0, fiveB, nine0},
        {lineOfFiveWindow(), 2, main0, three0, five0, nineC},
        {nineCardWindow(), 0, mainA, threeA, five0, nine0},
        {nineCardWindow(), 1, main0, three0, fiveB, crossB},
        {nineCardWindow(), 2, main0, three0, five0, nineC},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown->windowTitle().toStdString() + " line " + std::to_string(c.line));
        // Put every window back as it was, with the one window on screen.
        for (QWidget* w :
             {static_cast<QWidget*>(mainWindow()), static_cast<QWidget*>(lineOfFiveWindow()),
              static_cast<QWidget*>(nineCardWindow()), static_cast<QWidget*>(threeCardWindow())})
            w->hide();
        // Taken off first, because an earlier case may have left the cross on.
        nineCardWindow()->kruisBox()->setChecked(false);
        for (int i = 0; i < 3; ++i) mainWindow()->selectChoice(i + 1, main0[i].toInt());
        for (int i = 1; i <= 3; ++i) mainWindow()->showChosenCard(i);
        QLineEdit* three[] = {threeCardWindow()->numberBox(1), threeCardWindow()->numberBox(2),
                              threeCardWindow()->numberBox(3)};
        QLineEdit* five[] = {lineOfFiveWindow()->numberBox(1), lineOfFiveWindow()->numberBox(2),
                             lineOfFiveWindow()->numberBox(3), lineOfFiveWindow()->numberBox(4),
                             lineOfFiveWindow()->numberBox(5)};
        QLineEdit* nine[] = {nineCardWindow()->numberBox(1), nineCardWindow()->numberBox(2),
                             nineCardWindow()->numberBox(3), nineCardWindow()->numberBox(4),
                             nineCardWindow()->numberBox(5), nineCardWindow()->numberBox(6),
                             nineCardWindow()->numberBox(7), nineCardWindow()->numberBox(8),
                             nineCardWindow()->numberBox(9)};
        for (int i = 0; i < 3; ++i) three[i]->setText(three0[i]);
        for (int i = 0; i < 5; ++i) five[i]->setText(five0[i]);
        for (int i = 0; i < 9; ++i) nine[i]->setText(nine0[i]);
        spreadState().route = 4;  // the main window keeps its cards when shown
        // Cleared along with the route, so that showing the nine-card window does not start from a
        // state left by an earlier case.
        spreadState().nineFromFive = false;
        c.shown->show();
        if (c.shown == nineCardWindow()) {  // its show laid the day spread: put the cells back
            for (int i = 0; i < 9; ++i) nine[i]->setText(nine0[i]);
            // Ticked on purpose, so that finding it clear afterwards shows that laying out a line
            // took it off.
            nineCardWindow()->zirnaOrderBox()->setChecked(true);
        }
        // Refilling and showing may have touched the flag; from a known false, the true found
        // below must come from laying out the line.
        spreadState().spreadSaved = false;

        layOut(c.line);
        EXPECT_EQ(ChosenCards(), c.main);
        EXPECT_EQ(ThreeTexts(), c.three);
        EXPECT_EQ(FiveTexts(), c.five);
        EXPECT_EQ(NineTexts(), c.nine);
        // A line from the list is already in the file, so the spread counts as saved straight
        // away.
        EXPECT_TRUE(spreadState().spreadSaved);
        EXPECT_FALSE(nineCardWindow()->zirnaOrderBox()->isChecked());
        // Five cards in the nine-card window switch the cross on, and its corner boxes are hidden;
        // box 1 stands for them.
        if (c.line == 1 && c.shown == nineCardWindow()) {
            EXPECT_TRUE(nineCardWindow()->kruisBox()->isChecked());
            EXPECT_TRUE(nineCardWindow()->numberBox(1)->isHidden());
        }
        // A nine-card line needs the whole square, so the cross must be off whichever window was
        // on screen.
        if (c.line == 2) {
            EXPECT_FALSE(nineCardWindow()->kruisBox()->isChecked());
        }
    }
    // cardLabel(5) turned black for good once a five- or nine-card line was laid out.
    EXPECT_EQ(nineCardWindow()->cardLabel(5)->palette().color(QPalette::WindowText),
              QColor(Qt::black));
}

TEST_F(RouteTest, PictureAndHelpButtons) {
    // The picture leaves out the number boxes on top and the buttons on the right.
    const struct {
        QWidget* window;
        QAbstractButton* star;
        QSize picture;
    } cases[] = {
        {threeCardWindow(), threeCardWindow()->copyPictureButton(), {362, 189}},
        {lineOfFiveWindow(), lineOfFiveWindow()->copyPictureButton(), {553, 188}},
        {nineCardWindow(), nineCardWindow()->copyPictureButton(), {366, 542}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window->windowTitle().toStdString());
        c.window->show();
        // Emptied before each click, so a picture left by the window before cannot be taken for
        // the new one. If nothing is copied, the image is null and its size does not match.
        QGuiApplication::clipboard()->clear();
        c.star->click();
        EXPECT_EQ(QGuiApplication::clipboard()->image().size(), c.picture);
        EXPECT_TRUE(prompts_.messages.isEmpty());
        c.window->hide();
    }
    for (QAbstractButton* help : {static_cast<QAbstractButton*>(lineOfFiveWindow()->helpButton()),
                                  static_cast<QAbstractButton*>(nineCardWindow()->helpButton())}) {
        // Hidden before each click, so that its being visible is the work of this button and not
        // of the one before.
        helpWindow()->hide();
        help->click();
        EXPECT_TRUE(helpWindow()->isVisible());
    }
}

}  // namespace
