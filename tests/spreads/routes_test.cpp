// The cards moving between the main window and the spread windows, the saved flag carried to
// the next window, the save preparers, and the list window opened, narrowed and laid out from
// the spread windows.

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>

#include <functional>

#include "help/info.h"
#include "spreadhelpers.h"

namespace {

using RouteTest = ProgramTest;

// Reads the chosen cards from the day spread itself rather than from labels. They sit in elements
// 1 to 3, and the texts are plain decimals without a leading zero, so they can be compared with
// what the number boxes hold.
QStringList ChosenCards() {
    const auto& d = Form1->Day.DayCards;
    return {QString::number(d[1]), QString::number(d[2]), QString::number(d[3])};
}

// The main window on screen with the chosen cards a, b, c.
void ShowMainWith(CardNo a, CardNo b, CardNo c) {
    // Shown first, because showing the main window can replace its cards, depending on
    // SpreadRoute. Cards chosen afterwards are the ones that stay.
    Form1->show();
    Form1->SelectChoice(1, a);
    Form1->SelectChoice(2, b);
    Form1->SelectChoice(3, c);
    for (int i = 1; i <= 3; ++i) Form1->ShowChosenCard(i);
    // A fatal check leaves only this helper, not the test that called it. The test would run on
    // with wrong starting cards, so the first failure reported is the one to look at.
    ASSERT_EQ(ChosenCards(), (QStringList{QString::number(a), QString::number(b),
                                          QString::number(c)}));
}

// The one card window on screen.
QWidget* Shown() {
    // Stays null when none of the four card windows is visible. If two are visible, the check
    // below fails without stopping and the later one in the list is returned. The list window and
    // the help window are not looked at.
    QWidget* shown = nullptr;
    for (QWidget* w : {static_cast<QWidget*>(Form1), static_cast<QWidget*>(Form2),
                       static_cast<QWidget*>(Form3), static_cast<QWidget*>(Form4)}) {
        if (!w->isVisible()) continue;
        EXPECT_EQ(shown, nullptr) << "two card windows on screen";
        shown = w;
    }
    return shown;
}

// One move between windows and the state it must leave behind. The function in texts picks which
// window's cards are read, normally the one just opened, and route is the value of SpreadRoute
// after the move.
struct Step {
    const char* what;
    std::function<void()> act;
    QWidget* shown;
    int route;
    std::function<QStringList()> texts;
    QStringList expected;
    std::array<bool, 3> kinds;  // the list window's filters afterwards
};

// The steps run on one shared program state, so each starts from the cards and route left by the
// one before it and their order matters. The checks don't stop the run, so one wrong step can make
// later ones fail too.
void RunSteps(const std::vector<Step>& steps) {
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        EXPECT_EQ(Shown(), s.shown);
        EXPECT_EQ(SpreadRoute, s.route);
        EXPECT_EQ(s.texts(), s.expected);
        EXPECT_EQ(Kinds(), s.kinds);
    }
}

// Each step types a card before moving on, to show which window the next one reads. The 9 typed
// into the three cards reaches the line of five and then cell 4 of the cross; the 7 typed into the
// centre comes back as position 2 of the line. The 1 typed last must not reach the main window,
// which takes the row 9, 7, 40.
TEST_F(RouteTest, MainThreeFiveNineFiveMain) {
    ShowMainWith(5, 12, 40);  // day cards 5 and 6 are 17 and 52
    RunSteps({
        {"3 Kaartjes", [] { Form1->bt3kaart->click(); }, Form4, 3, ThreeTexts,
         {"5", "12", "40"}, {true, false, false}},
        {">>5", [] { Form4->Edit1->setText("9"); Form4->btGo5->click(); }, Form2, 4, FiveTexts,
         {"9", "12", "40", "17", "52"}, {false, true, false}},
        {">9", [] { Form2->btGoNine->click(); }, Form3, 8, NineTexts,
         {"", "17", "", "9", "12", "40", "", "52", ""}, {false, false, true}},
        {"<< Lijn van 5", [] { Form3->Edit5->setText("7"); Form3->btGoLijn5->click(); }, Form2, 8,
         FiveTexts, {"9", "7", "40", "17", "52"}, {false, true, false}},
        // Route 8: the main window takes the nine-card window's middle row, not the line.
        {"Home", [] { Form2->Edit1->setText("1"); Form2->btHome->click(); }, Form1, 8,
         ChosenCards, {"9", "7", "40"}, {true, true, true}},
    });
    EXPECT_TRUE(Form1->isVisible());
}

// The first move to the line of five fills positions 4 and 5 from the day spread (17 and 52). The
// second must keep the typed 33 and the old 52 while still bringing over the new 41. Route 4
// survives the trip back to three cards, so Home leaves the main window on 5, 12, 40 in spite of
// the edits.
TEST_F(RouteTest, ThreeAndFiveBackAndForthAndRouteFourKeepsTheMainCards) {
    ShowMainWith(5, 12, 40);
    RunSteps({
        {"3 Kaartjes", [] { Form1->bt3kaart->click(); }, Form4, 3, ThreeTexts,
         {"5", "12", "40"}, {true, false, false}},
        {">>5", [] { Form4->btGo5->click(); }, Form2, 4, FiveTexts,
         {"5", "12", "40", "17", "52"}, {false, true, false}},
        {"<3", [] { Form2->Edit2->setText("3"); Form2->Edit4->setText("33"); Form2->btGo3->click(); },
         Form4, 4, ThreeTexts, {"5", "3", "40"}, {true, false, false}},
        // Not opened from the main window this time: positions 4 and 5 keep their cards.
        {">>5 again", [] { Form4->Edit3->setText("41"); Form4->btGo5->click(); }, Form2, 4,
         FiveTexts, {"5", "3", "41", "33", "52"}, {false, true, false}},
        {"Home", [] { Form2->btHome->click(); }, Form1, 4, ChosenCards, {"5", "12", "40"},
         {true, true, true}},
    });
    // With this flag down, a move from three to five cards leaves positions 4 and 5 alone.
    EXPECT_FALSE(ThreeFromMain);
}

// With routes 5 and 9, unlike route 4, edits made in the spread window do come back to the main
// window. The 6 typed into the line of five therefore becomes the second chosen card, and the
// square opened next is built from 5, 6, 40.
TEST_F(RouteTest, EachSpreadWindowFromTheMainWindowAndBack) {
    ShowMainWith(5, 12, 40);
    // The square of the day cards of 5, 6, 40: 7 5 8 / 1 2 3 / 10 6 9.
    const auto d = DayCardsOf(5, 6, 40);
    QStringList square;
    // These are indexes into the day spread in cell order, 1 to 9. The chosen cards 1, 2, 3 land
    // in cells 4, 5, 6, so the 70 typed into Edit4 later returns as the first chosen card.
    for (int k : {7, 5, 8, 1, 2, 3, 10, 6, 9}) square << QString::number(d[k]);
    RunSteps({
        {"Lijn van 5", [] { Form1->btVijf->click(); }, Form2, 5, FiveTexts,
         {"5", "12", "40", "17", "52"}, {false, true, false}},
        {"Home with route 5", [] { Form2->Edit2->setText("6"); Form2->btHome->click(); }, Form1, 5,
         ChosenCards, {"5", "6", "40"}, {true, true, true}},
        {"9 Vierkant", [] { Form1->btNegen->click(); }, Form3, 9, NineTexts, square,
         {false, false, true}},
        {"Home with route 9", [] { Form3->Edit4->setText("70"); Form3->btHome->click(); }, Form1,
         9, ChosenCards, {"70", "6", "40"}, {true, true, true}},
    });

    // Home by button from the three-card window with an empty box: three random cards.
    Form1->bt3kaart->click();
    // One empty box is enough to drop the other two cards as well: all three are drawn anew.
    Form4->Edit2->setText("");
    // The queued numbers count from 0 and cards from 1, so 0, 1, 2 must give the cards 1, 2, 3.
    random_.queue = {0, 1, 2};
    Form4->btHome->click();
    EXPECT_EQ(SpreadRoute, 3);
    EXPECT_EQ(ChosenCards(), (QStringList{"1", "2", "3"}));
}

TEST_F(RouteTest, EveryShowReseedsAndNarrowsTheListWhetherOrNotItIsOpen) {
    const struct {
        QWidget* window;
        std::array<bool, 3> kinds;
    } windows[] = {{Form4, {true, false, false}}, {Form2, {false, true, false}},
                   {Form3, {false, false, true}}};
    // The closed list has to come first, since nothing closes it again once the second pass has
    // opened it.
    for (bool listOpen : {false, true}) {
        if (listOpen) Verleden->show();
        for (const auto& w : windows) {
            // All kinds are switched on before each show, so a narrowed filter afterwards can only
            // come from that show.
            Verleden->SetKinds(true, true, true);
            const int reseeds = random_.reseeds;
            w.window->show();
            EXPECT_EQ(Kinds(), w.kinds);
            EXPECT_EQ(random_.reseeds, reseeds + 1);
            // Narrowing the filters must neither open a closed list nor close an open one.
            EXPECT_EQ(Verleden->isVisible(), listOpen);
            // Showing a window that is already visible does nothing in Qt, so it must be hidden
            // before the second pass shows it again.
            w.window->hide();
        }
    }
}

// Two flags work together here. SpreadSaved says the spread on screen has been saved; CarrySaved
// hands that state to the next window and is used up there. Changing a card drops SpreadSaved.
TEST_F(RouteTest, SavedFlagIsCarriedToTheNextWindowOnly) {
    ShowMainWith(5, 12, 40);
    Form1->bt3kaart->click();
    prompts_.inputAnswers = {QStringLiteral("mijn vraag")};
    Form4->btBewaar->click();
    EXPECT_TRUE(SpreadSaved);
    EXPECT_TRUE(CarrySaved);
    ASSERT_EQ(prompts_.inputs.size(), 1u);

    // A second save of the same spread is refused before the input box.
    Form4->btBewaar->click();
    EXPECT_EQ(prompts_.messages, QStringList{"   Legging is al Bewaard!"});
    EXPECT_EQ(prompts_.inputs.size(), 1u);

    // The line of five takes cards that differ, yet starts as saved.
    Form4->btGo5->click();
    // CarrySaved is spent on this show, so saving here is refused with a second message and no new
    // input box.
    EXPECT_TRUE(SpreadSaved);
    EXPECT_FALSE(CarrySaved);
    Form2->btBewaar->click();
    EXPECT_EQ(prompts_.messages.size(), 2);
    EXPECT_EQ(prompts_.inputs.size(), 1u);

    // A changed card may be saved; the window after the next one is not saved any more.
    Form2->Edit5->setText("1");
    EXPECT_FALSE(SpreadSaved);
    // An empty remark is an answer, not a cancel: the spread is saved all the same, which is why
    // the nine-card window below starts as saved.
    prompts_.inputAnswers = {QStringLiteral("")};
    Form2->btBewaar->click();
    EXPECT_EQ(prompts_.inputs.size(), 2u);
    Form2->btGoNine->click();
    EXPECT_TRUE(SpreadSaved);
    // The change drops the flag, and the carry was already spent when this window opened, so the
    // line of five must start as unsaved.
    Form3->Edit5->setText("2");
    Form3->btGoLijn5->click();
    EXPECT_FALSE(SpreadSaved);

    // Showing a window with the texts it already holds changes no card.
    Form2->hide();
    // The flag is set by hand and route 8 makes the line of five read the nine-card window again.
    // It gets the five texts it already holds, and a line edit reports a change only when its text
    // differs, so the flag must survive.
    SpreadSaved = true;
    SpreadRoute = 8;
    Form2->show();
    EXPECT_TRUE(SpreadSaved);
}

// Each window prepares its own numbers and remark before the shared input box appears. Numbers get
// two digits and an empty box becomes 00. In the written line a star marks five cards, a hash nine
// cards, and three cards have no mark.
TEST_F(RouteTest, SavePreparersOfTheSpreadWindows) {
    const struct {
        const char* what;
        QWidget* window;
        std::function<void()> fill;
        std::function<void()> save;
        QStringList numbers;
        QString remark;
        QString lineEnd;  // the mark and the tail of the line written
        std::array<bool, 3> kinds;
    } cases[] = {
        {"three cards", Form4,
         [] { Form4->Edit1->setText("5"); Form4->Edit2->setText(""); Form4->Edit3->setText("40"); },
         [] { Form4->btBewaar->click(); }, {"05", "00", "40"}, "05) Huis, ---, 40) Tevredenheid",
         " (05) Huis, ---, 40) Tevredenheid) / 05 00 40\r\n", {true, false, false}},
        {"five cards", Form2,
         [] {
             const char* cards[] = {"6", "18", "19", "23", "9"};
             QLineEdit* boxes[] = {Form2->Edit1, Form2->Edit2, Form2->Edit3, Form2->Edit4,
                                   Form2->Edit5};
             for (int i = 0; i < 5; ++i) boxes[i]->setText(QString::fromLatin1(cards[i]));
         },
         [] { Form2->btBewaar->click(); }, {"06", "18", "19", "23", "09"},
         "06) Afhankelijkheid, 18) Ontevredenheid, 19) Duidelijkheid, 23) Duurzaamheid, "
         "09) Werkzaamheden",
         // the offered 95 characters are cut to 90
         " *(06) Afhankelijkheid, 18) Ontevredenheid, 19) Duidelijkheid, 23) Duurzaamheid, "
         "09) Werkzaam) / 06 18 19 23 09\r\n",
         {false, true, false}},
        {"nine cards in cross mode, hidden corners included", Form3,
         [] {
             const char* cells[] = {"1", "17", "", "5", "12", "40", "3", "52", "4"};
             QLineEdit* boxes[] = {Form3->Edit1, Form3->Edit2, Form3->Edit3, Form3->Edit4,
                                   Form3->Edit5, Form3->Edit6, Form3->Edit7, Form3->Edit8,
                                   Form3->Edit9};
             for (int i = 0; i < 9; ++i) boxes[i]->setText(QString::fromLatin1(cells[i]));
             // Switched on after the cells are filled, because a corner written in cross mode
             // would show. The saved numbers 01, 00, 03 and 04 prove that the hidden corners are
             // still read.
             Form3->cbKruis->setChecked(true);
         },
         [] { Form3->btBewaar->click(); },
         {"01", "17", "00", "05", "12", "40", "03", "52", "04"}, "9-Kaart",
         " #(9-Kaart) / 01 17 00 05 12 40 03 52 04\r\n", {false, false, true}},
    };
    Verleden->show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Shown before filling, so that cards laid by the show can't overwrite those of the case.
        c.window->show();
        c.fill();
        // Cancel: nothing written, the numbers and the offered remark stay for a look.
        c.save();
        ASSERT_FALSE(prompts_.inputs.empty());
        EXPECT_EQ(prompts_.inputs.back().start, c.remark);
        // SaveNumbers is filled from index 1, hence the shift by one.
        for (int i = 0; i < c.numbers.size(); ++i) EXPECT_EQ(SaveNumbers[i + 1], c.numbers[i]);
        EXPECT_EQ(ReadFileBytes("ZirnaCards.txt"), QByteArray());

        // OK: one line of the window's kind; a visible list is narrowed to that kind.
        Verleden->SetKinds(true, true, true);
        // Only now is an answer queued. The first save found none, which counts as Cancel and also
        // leaves the spread unsaved, so this second save is not refused.
        prompts_.inputAnswers = {c.remark};
        c.save();
        const QByteArray file = ReadFileBytes("ZirnaCards.txt");
        // Only the tail is compared, since the line starts with the date.
        EXPECT_TRUE(file.endsWith(c.lineEnd.toUtf8())) << file.toStdString();
        EXPECT_EQ(Kinds(), c.kinds);
        EXPECT_TRUE(Verleden->isVisible());
        // The next case expects an empty file after its Cancel, so this line must not stay behind.
        QFile::remove("ZirnaCards.txt");
        c.window->hide();
        // Left set, SpreadSaved would refuse the next case's save before the input box, and
        // CarrySaved would make the next window start as saved.
        SpreadSaved = CarrySaved = false;
    }
}

// The button and the End key must do the same in all three windows: open the list and leave only
// lines of that window's kind. The file holds one line of each kind, so exactly one may remain.
TEST_F(RouteTest, OpenLijstAndTheEndKey) {
    WriteFileBytes("ZirnaCards.txt", "14.feb.24 (a) / 01 02 03\r\n14.feb.24 *(b) / 01 02 03 04 05\r\n"
                                     "14.feb.24 #(c) / 01 02 03 04 05 06 07 08 09\r\n");
    const struct {
        QWidget* window;
        QPushButton* open;
        std::array<bool, 3> kinds;
        QString only;
    } windows[] = {
        {Form4, Form4->btOpen, {true, false, false}, "14.feb.24 (a) / 01 02 03"},
        {Form2, Form2->btOpen, {false, true, false}, "14.feb.24 *(b) / 01 02 03 04 05"},
        {Form3, Form3->btOpen, {false, false, true},
         "14.feb.24 #(c) / 01 02 03 04 05 06 07 08 09"},
    };
    for (const auto& w : windows) {
        for (bool byKey : {false, true}) {
            SCOPED_TRACE(w.window->windowTitle().toStdString() + (byKey ? " End" : " Open Lijst"));
            ShowActive(w.window);
            // Hidden after the window is shown, so that only the click or key can bring the list
            // back.
            Verleden->hide();
            if (byKey)
                PressKey(w.window, Qt::Key_End);
            else
                w.open->click();
            EXPECT_TRUE(Verleden->isVisible());
            EXPECT_EQ(Kinds(), w.kinds);
            EXPECT_EQ(Verleden->Lines(), QStringList{w.only});
            w.window->hide();
        }
    }
}

// Lays out each kind of saved line with each card window on screen, and compares all four windows
// every time, so a line that reaches a wrong window is caught too.
TEST_F(RouteTest, SavedLinesLaidOutWithEachWindowOnScreen) {
    WriteFileBytes("ZirnaCards.txt", "14.feb.24 (a) / 01 02 03\r\n14.feb.24 *(b) / 04 05 06 07 08\r\n"
                                     "14.feb.24 #(c) / 09 10 11 12 13 14 15 16 17\r\n");
    ShowMainWith(20, 21, 22);
    for (QWidget* w : {static_cast<QWidget*>(Form2), static_cast<QWidget*>(Form3),
                       static_cast<QWidget*>(Form4)})
        w->show();  // once each, so that every window holds cards of its own
    Form4->hide();
    // Taken before anything is laid out. The cases below use these texts both to restore the
    // windows and as the expected value where a window must stay untouched.
    const QStringList three0 = ThreeTexts(), five0 = FiveTexts(), nine0 = NineTexts();
    const QStringList main0 = ChosenCards();

    // All kinds are switched on before the list is filled, so places 0, 1 and 2 are the file's
    // lines with three, five and nine cards, whichever window is on screen.
    auto layOut = [](int line) {
        Verleden->ShowSavedList();
        Verleden->SetKinds(true, true, true);
        Verleden->FillSavedList();
        Verleden->SelectPlace(line);
        Verleden->btKeuzeClick();
    };
    const QStringList mainA = {"1", "2", "3"}, threeA = {"1", "2", "3"};
    const QStringList mainB = {"4", "5", "6"}, fiveB = {"4", "5", "6", "7", "8"};
    const QStringList mainC = {"9", "10", "11"};
    const QStringList nineC = {"9", "10", "11", "12", "13", "14", "15", "16", "17"};
    // A saved line of five goes into the cross as centre, left, top, right, bottom: 4 to cell 5, 5
    // to cell 4, 6 to cell 2, 7 to cell 6 and 8 to cell 8. This differs from the move out of the
    // five-card window, where the first card goes to cell 4.
    const QStringList crossB = {"", "6", "", "5", "4", "7", "", "8", ""};
    // With the main window on screen it takes the first three numbers of each line, and a
    // three-card line goes nowhere else. With a spread window on screen, only a three-card line
    // changes the main cards. A five-card line fills the cross as well as the line of five only
    // when the nine-card window is showing.
    const struct {
        QWidget* shown;
        int line;
        QStringList main, three, five, nine;
    } cases[] = {
        {Form1, 0, mainA, three0, five0, nine0},
        {Form1, 1, mainB, three0, fiveB, nine0},
        {Form1, 2, mainC, three0, five0, nineC},
        {Form4, 0, mainA, threeA, five0, nine0},
        {Form4, 1, main0, three0, fiveB, nine0},
        {Form4, 2, main0, three0, five0, nineC},
        {Form2, 0, mainA, threeA, five0, nine0},
        {Form2, 1, main0, three0, fiveB, nine0},
        {Form2, 2, main0, three0, five0, nineC},
        {Form3, 0, mainA, threeA, five0, nine0},
        {Form3, 1, main0, three0, fiveB, crossB},
        {Form3, 2, main0, three0, five0, nineC},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown->windowTitle().toStdString() + " line " + std::to_string(c.line));
        // Put every window back as it was, with the one window on screen.
        for (QWidget* w : {static_cast<QWidget*>(Form1), static_cast<QWidget*>(Form2),
                           static_cast<QWidget*>(Form3), static_cast<QWidget*>(Form4)})
            w->hide();
        // An earlier case may have left cross mode on, and corners written in that mode would
        // show.
        Form3->cbKruis->setChecked(false);
        for (int i = 0; i < 3; ++i) Form1->SelectChoice(i + 1, main0[i].toInt());
        for (int i = 1; i <= 3; ++i) Form1->ShowChosenCard(i);
        QLineEdit* three[] = {Form4->Edit1, Form4->Edit2, Form4->Edit3};
        QLineEdit* five[] = {Form2->Edit1, Form2->Edit2, Form2->Edit3, Form2->Edit4, Form2->Edit5};
        QLineEdit* nine[] = {Form3->Edit1, Form3->Edit2, Form3->Edit3, Form3->Edit4, Form3->Edit5,
                             Form3->Edit6, Form3->Edit7, Form3->Edit8, Form3->Edit9};
        for (int i = 0; i < 3; ++i) three[i]->setText(three0[i]);
        for (int i = 0; i < 5; ++i) five[i]->setText(five0[i]);
        for (int i = 0; i < 9; ++i) nine[i]->setText(nine0[i]);
        SpreadRoute = 4;          // the main window keeps its cards when shown
        // If this were set, showing the nine-card window could lay the line of five as a cross.
        NineFromFive = false;
        c.shown->show();
        if (c.shown == Form3) {   // its show laid the day spread: put the cells back
            for (int i = 0; i < 9; ++i) nine[i]->setText(nine0[i]);
            // Switched on so that the check after laying out means something. For a line that
            // leaves the nine cells alone, switching it off must also bring back the square order,
            // which is why nine0 is expected there.
            Form3->cbZirna->setChecked(true);
        }
        // Cleared last, since restoring the cards touches it, so that a true value below comes
        // from laying out the line.
        SpreadSaved = false;

        layOut(c.line);
        EXPECT_EQ(ChosenCards(), c.main);
        EXPECT_EQ(ThreeTexts(), c.three);
        EXPECT_EQ(FiveTexts(), c.five);
        EXPECT_EQ(NineTexts(), c.nine);
        EXPECT_TRUE(SpreadSaved);
        EXPECT_FALSE(Form3->cbZirna->isChecked());
        if (c.line == 1 && c.shown == Form3) {
            EXPECT_TRUE(Form3->cbKruis->isChecked());
            EXPECT_TRUE(Form3->Edit1->isHidden());
        }
        if (c.line == 2) {
            EXPECT_FALSE(Form3->cbKruis->isChecked());
        }
    }
    // Label5 turned black for good once a five- or nine-card line was laid out.
    EXPECT_EQ(Form3->Label5->palette().color(QPalette::WindowText), QColor(Qt::black));
}

TEST_F(RouteTest, PictureAndHelpButtons) {
    // The picture leaves out the number boxes on top and the buttons on the right.
    const struct {
        QWidget* window;
        QAbstractButton* star;
        QSize picture;
    } cases[] = {
        {Form4, Form4->btScreen, {362, 189}},
        {Form2, Form2->btScreen, {553, 188}},
        {Form3, Form3->btScherm, {366, 542}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window->windowTitle().toStdString());
        c.window->show();
        // Emptied first, so that a picture from the previous window can't pass for this one.
        QGuiApplication::clipboard()->clear();
        c.star->click();
        // Only the size is compared, not what the picture shows.
        EXPECT_EQ(QGuiApplication::clipboard()->image().size(), c.picture);
        EXPECT_TRUE(prompts_.messages.isEmpty());
        c.window->hide();
    }
    for (QAbstractButton* help : {static_cast<QAbstractButton*>(Form2->btHelp),
                                  static_cast<QAbstractButton*>(Form3->btHelp)}) {
        // Hidden before each click, so the second button has to open the help itself. The buttons
        // work although their own windows are hidden, because click() needs only an enabled
        // button.
        HelpInfo->hide();
        help->click();
        EXPECT_TRUE(HelpInfo->isVisible());
    }
}

}  // namespace
