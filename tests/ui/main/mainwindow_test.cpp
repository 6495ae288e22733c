// The main window: layout, choice boxes, keys, buttons, show and close.

#include <QApplication>
#include <QClipboard>
#include <QCompleter>
#include <QFile>
#include <QFontMetrics>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "core/spreads/spreadstate.h"
#include "support/program.h"
#include "support/testsupport.h"
#include "ui/journal/journalwindow.h"
#include "ui/main/mainwindow.h"
#include "ui/spreads/lineoffivewindow.h"
#include "ui/spreads/ninecardwindow.h"
#include "ui/spreads/threecardwindow.h"

namespace {

// Counts the hints a picture is given, and keeps them in order: one per card shown there.
class HintLog : public QObject {
public:
    // The filter sits on the picture itself, so the log sees its events before the picture handles
    // them. The picture is only watched, not owned.
    explicit HintLog(CardPicture* p) : picture_(p) { p->installEventFilter(this); }
    // Oldest first, so a test can compare the whole sequence and catch a card that was shown only
    // for a moment.
    QStringList hints;

protected:
    // Qt sends ToolTipChange once the new tooltip is set, so reading hint() here gives the card
    // just shown. Returning false passes the event on, so watching changes nothing for the
    // picture.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::ToolTipChange) hints << picture_->hint();
        return false;
    }

private:
    CardPicture* picture_;
};

// Googletest builds a new fixture for each test, so cards, route and saved mark do not leak from
// one test to the next. Showing the main window is what draws or takes back the cards, so tests
// about cards start with ShowMain() or queue their own numbers and show the window themselves.
class MainWindowTest : public ProgramTest {
protected:
    // Shows the main window as the program does at start, with cards 1, 2, 3 drawn.
    void ShowMain() {
        // The queue holds zero-based draws: 0, 1, 2 become cards 1, 2, 3. It must be filled before
        // show(), because showing draws the cards.
        random_.queue = {0, 1, 2};
        mainWindow()->show();
        // Key and focus tests need an active window. A failed ASSERT in this helper returns from
        // the helper only, not from the calling test.
        ASSERT_TRUE(QTest::qWaitForWindowActive(mainWindow()));
    }
    // Slot 0 of DayCards is skipped, so the result starts at slot 1: the three chosen cards come
    // first, then the seven worked out from them.
    std::vector<CardNo> Cards() const {
        return {mainWindow()->daySpread().DayCards.begin() + 1,
                mainWindow()->daySpread().DayCards.end()};
    }
    // Runs the event loop until the program ends; false when it did not end within 5 s.
    static bool ProgramEnds(std::function<void()> action) {
        bool timedOut = false;
        // A zero timer queues the action, so it runs once exec() below has started. A quit asked
        // for before the loop runs would have no effect.
        QTimer::singleShot(0, action);
        QTimer::singleShot(5000, [&] {
            timedOut = true;
            QCoreApplication::exit(1);
        });
        // Blocks until something ends the loop: the action under test with code 0, or the 5 s
        // timer with code 1.
        const int rc = QCoreApplication::exec();
        return !timedOut && rc == 0;
    }
};

TEST_F(MainWindowTest, ControlsStandWhereTheLayoutPutsThem) {
    MainWindow* f = mainWindow();
    EXPECT_EQ(f->windowTitle(), "Zirna DagKaarten vs 4.4");
    EXPECT_EQ(f->size(), QSize(456, 677));
    // Equal minimum and maximum sizes mean the user cannot resize the window, which is why fixed
    // positions can be checked below.
    EXPECT_EQ(f->minimumSize(), f->maximumSize());
    EXPECT_EQ(f->palette().color(QPalette::Window), QColor(192, 192, 192));
    // The fixture builds the window without showing it, so everything checked in this test is set
    // up before any card is laid.
    EXPECT_FALSE(f->isVisible());

    // Each row is a control with its x, y, width and height, relative to its parent widget. The
    // pictures are all 103 by 147 and the card labels 116 by 14; EveryLabelFitsItsPlace relies on
    // that label width.
    const struct {
        QWidget* w;
        QRect r;
    } places[] = {
        {f->choiceBox(1), {3, 2, 112, 22}},         {f->choiceBox(2), {117, 2, 112, 22}},
        {f->choiceBox(3), {231, 2, 112, 22}},       {f->randomButton(), {383, 2, 28, 25}},
        {f->cardPicture(1), {6, 31, 103, 147}},     {f->cardPicture(2), {122, 30, 103, 147}},
        {f->cardPicture(3), {234, 31, 103, 147}},   {f->cardPicture(4), {346, 30, 103, 147}},
        {f->cardLabel(1), {0, 179, 116, 14}},       {f->cardLabel(2), {114, 179, 116, 14}},
        {f->cardLabel(3), {228, 179, 116, 14}},     {f->cardLabel(4), {340, 179, 116, 14}},
        {f->cardPicture(5), {63, 196, 103, 147}},   {f->cardPicture(6), {177, 196, 103, 147}},
        {f->cardPicture(7), {291, 196, 103, 147}},  {f->cardLabel(5), {57, 344, 116, 14}},
        {f->cardLabel(6), {170, 344, 116, 14}},     {f->cardLabel(7), {285, 344, 116, 14}},
        {f->cardPicture(8), {121, 360, 103, 147}},  {f->cardPicture(9), {234, 360, 103, 147}},
        {f->cardLabel(8), {114, 508, 116, 14}},     {f->cardLabel(9), {228, 508, 116, 14}},
        {f->cardPicture(10), {177, 523, 103, 147}}, {f->cardLabel(10), {285, 653, 116, 14}},
        {f->magicPicture(), {8, 539, 77, 110}},       {f->openListButton(), {23, 531, 75, 25}},
        {f->saveButton(), {23, 558, 75, 25}},         {f->copyTextButton(), {23, 586, 75, 25}},
        {f->helpButton(), {45, 618, 30, 25}},         {f->threeCardsButton(), {340, 544, 75, 25}},
        {f->lineOfFiveButton(), {340, 573, 75, 25}},  {f->nineCardsButton(), {340, 602, 75, 25}},
        {f->copyPictureButton(), {433, 655, 20, 20}},
    };
    // The object name is printed on failure because a bare rectangle would not tell which row of
    // the table was wrong.
    for (const auto& p : places) EXPECT_EQ(p.w->geometry(), p.r) << p.w->objectName().toStdString();
    // Only the position is checked here, not the size, since this label's width depends on the
    // card name it shows.
    EXPECT_EQ(f->magicCardLabel()->pos(), QPoint(8, 655));
    EXPECT_EQ(f->magicCardLabel()->text(), "Magic Card");
    // The picture is explicitly hidden, which isHidden() tells apart from merely being in a window
    // that is not shown yet.
    EXPECT_TRUE(f->magicPicture()->isHidden());

    // Hints, shown for 15 s; a button Tab passes by names its key.
    const struct {
        QWidget* w;
        const char* hint;
    } hints[] = {{f->randomButton(), "Trek de kaarten! (Alt+R)"},
                 {f->magicCardLabel(), "De Verborgen Kaart"},
                 {f->openListButton(), "Open de Bewaarlijst"},
                 {f->saveButton(), "Bewaar deze Legging"},
                 {f->copyTextButton(), "Kopieer tekst naar klembord (Alt+K)"},
                 {f->helpButton(), "Help (F1)"},
                 {f->lineOfFiveButton(), "Kies andere Legvorm"},
                 {f->nineCardsButton(), "Kies andere Legvorm"},
                 {f->copyPictureButton(), "Kopieer Afbeelding naar Klembord. (Alt+A)"}};
    for (const auto& h : hints) {
        EXPECT_EQ(h.w->toolTip(), h.hint);
        EXPECT_EQ(h.w->toolTipDuration(), 15000) << h.hint;
    }
    EXPECT_EQ(f->cardPicture(1)->toolTipDuration(), 15000);
    EXPECT_TRUE(f->magicPicture()->toolTip().isEmpty());

    // Cursors and keyboard focus.
    for (QWidget* w :
         {static_cast<QWidget*>(f->cardPicture(1)), static_cast<QWidget*>(f->cardPicture(10)),
          static_cast<QWidget*>(f->magicCardLabel())})
        EXPECT_EQ(w->cursor().shape(), Qt::WhatsThisCursor);
    for (QWidget* w :
         {static_cast<QWidget*>(f->choiceBox(1)), static_cast<QWidget*>(f->choiceBox(3)),
          static_cast<QWidget*>(f->randomButton()), static_cast<QWidget*>(f->lineOfFiveButton()),
          static_cast<QWidget*>(f->copyPictureButton())})
        EXPECT_EQ(w->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(f->helpButton()->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(f->copyPictureButton()->focusPolicy(), Qt::NoFocus);
    // Only the Tab bit is tested: these buttons may still take the focus in another way, unlike
    // the two above, which take none at all.
    EXPECT_FALSE(f->randomButton()->focusPolicy() & Qt::TabFocus);
    EXPECT_FALSE(f->copyTextButton()->focusPolicy() & Qt::TabFocus);

    // Tab order: the three boxes, then Open Lijst, Bewaar, 3 Kaartjes, Lijn van 5, 9 Vierkant.
    const std::vector<QWidget*> order = {
        f->choiceBox(1), f->choiceBox(2),     f->choiceBox(3),     f->openListButton(),
        f->saveButton(),   f->threeCardsButton(), f->lineOfFiveButton(), f->nineCardsButton()};
    // Collects what Tab would stop at by walking Qt's focus chain, a ring that holds child widgets
    // of every kind, so most of the work is in the filter below.
    std::vector<QWidget*> chain;
    QWidget* w = f->choiceBox(1);
    do {
        // Visibility is not part of the condition because the window is still hidden. Widgets with
        // a focus proxy are skipped: the line edit inside an editable combo box hands its focus to
        // the box and would otherwise count as a second stop.
        if (w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy())
            chain.push_back(w);
        w = w->nextInFocusChain();
    } while (w != f->choiceBox(1) && chain.size() < 20);
    EXPECT_EQ(chain, order);

    // Fonts and colours: labels blue 12 px, the Magic Card label fuchsia, boxes 11 px.
    EXPECT_EQ(f->cardLabel(4)->font().pixelSize(), 12);
    EXPECT_EQ(f->cardLabel(4)->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    // The mask drops the vertical flags, so only the horizontal part of the alignment is compared.
    // Label 10 below differs from label 1: it stands to the right of its picture and is left
    // aligned.
    EXPECT_EQ(f->cardLabel(1)->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(f->cardLabel(10)->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    EXPECT_EQ(f->magicCardLabel()->palette().color(QPalette::WindowText), QColor(255, 0, 255));
    EXPECT_EQ(f->choiceBox(1)->font().pixelSize(), 11);
    EXPECT_EQ(f->copyTextButton()->palette().color(QPalette::ButtonText), QColor(128, 0, 128));
    EXPECT_TRUE(f->helpButton()->font().bold());
    EXPECT_EQ(f->helpButton()->font().pixelSize(), 16);
    EXPECT_EQ(f->copyPictureButton()->font().pixelSize(), 20);
}

TEST_F(MainWindowTest, EveryLabelFitsItsPlace) {
    // Measures the names in the font the label really uses, so a change of font or of a name that
    // would cut off text shows up here.
    const QFontMetrics labelFont(mainWindow()->cardLabel(1)->font());
    // Starts at 0 because a slot can hold 0, for no card, and its label must fit too. The limit of
    // 116 is the label width from the layout test.
    for (int n = 0; n <= kCardCount; ++n)
        EXPECT_LE(labelFont.horizontalAdvance(CardNames[n]), 116) << CardNames[n].toStdString();
    // The Magic Card's label grows to the right but stays clear of the last card's picture.
    const QFontMetrics magicFont(mainWindow()->magicCardLabel()->font());
    // 8 is the label's left edge and 177 the left edge of picture 10, both from the layout test.
    // The text may thus be at most 168 px wide, since 8 + 168 = 176 still lies left of 177.
    for (int n = 1; n <= 44; ++n)
        EXPECT_LT(8 + magicFont.horizontalAdvance("MC: " + CardNames[n]), 177)
            << CardNames[n].toStdString();
}

// The first show draws cards although the route is already 3; the same route on a later show takes
// them back from the three card window instead.
TEST_F(MainWindowTest, StartLaysARandomSpreadAndCopiesItsText) {
    EXPECT_EQ(spreadState().route, 3);
    EXPECT_FALSE(spreadState().threeFromMain);
    // All three kinds are switched off first, so finding them checked further down proves that
    // showing the main window switched them on.
    journalWindow()->setKinds(false, false, false);
    random_.queue = {6, 6, 0, 0, 1, 2};  // 7, 7, 1 has a pair and is drawn again
    mainWindow()->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(mainWindow()));

    EXPECT_EQ(random_.reseeds, 1);
    // Slots 4 to 10 are sums: 1+2+3=6, 1+2=3, 2+3=5, then 3+6=9, 3+5=8, 5+9=14 and 8+14=22. No sum
    // passes 72 here; RndDrawsThreeDifferentCardsAndTheTextsFollow covers those that do.
    EXPECT_EQ(Cards(), (std::vector<CardNo>{1, 2, 3, 6, 3, 5, 9, 8, 14, 22}));
    EXPECT_EQ(mainWindow()->choiceBox(1)->currentText(), "01) Begin");
    EXPECT_EQ(mainWindow()->choiceBox(3)->currentText(), "03) Kracht");
    EXPECT_EQ(mainWindow()->cardLabel(10)->text(), "22) Afscheid");
    // Slot 4 holds card 6, so the hint is looked up by card number and not by slot.
    EXPECT_EQ(mainWindow()->cardPicture(4)->hint(), CardHints[6]);
    EXPECT_EQ(mainWindow()->magicCardLabel()->text(), "MC: 29) Laster");
    EXPECT_FALSE(mainWindow()->magicPicture()->picture().isNull());
    // A screen reader hears the Magic Card as such, and the cards by their labels and hints.
    EXPECT_EQ(mainWindow()->magicPicture()->accessibleName(), "Magic Card: 29) Laster");
    EXPECT_EQ(mainWindow()->cardPicture(10)->accessibleName(), "22) Afscheid");
    // The hints use a carriage return as line break; the description given to a screen reader has
    // line feeds in its place.
    EXPECT_EQ(mainWindow()->cardPicture(4)->accessibleDescription(),
              QString(CardHints[6]).replace('\r', '\n'));
    EXPECT_EQ(mainWindow()->choiceBox(2)->lineEdit()->accessibleName(), "Kaartkeuze 2");
    EXPECT_EQ(QApplication::focusWidget(), mainWindow()->choiceBox(1));
    EXPECT_TRUE(journalWindow()->showThreeBox()->isChecked() &&
                journalWindow()->showFiveBox()->isChecked() &&
                journalWindow()->showNineBox()->isChecked());
    EXPECT_FALSE(journalWindow()->isVisible());

    QTest::mouseClick(mainWindow()->copyTextButton(), Qt::LeftButton);
    // The lines end in a carriage return alone. The second line is slots 1 to 3 with their sum in
    // slot 4, the third slots 5 to 7, the fourth slots 8 to 10.
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              "Mijn Zirna kaartjes voor 14-2-2024: \r"
              " 01) Begin + 02) Gezondheid + 03) Kracht = 06) Afhankelijkheid\r"
              " 03) Kracht - 05) Huis - 09) Werkzaamheden\r"
              " 08) Geluk - 14) Bezoek - 22) Afscheid\r"
              "\r"
              "MC: 29) Laster");
}

TEST_F(MainWindowTest, RndDrawsThreeDifferentCardsAndTheTextsFollow) {
    ShowMain();
    random_.queue = {69, 70, 70, 69, 70, 71};  // 70, 71, 71 has a pair and is drawn again
    QTest::mouseClick(mainWindow()->randomButton(), Qt::LeftButton);
    // An empty queue shows that all six numbers were used: a pair throws away the whole draw of
    // three, not just the repeated card.
    EXPECT_TRUE(random_.queue.empty());
    // Sums above 72 are brought back by taking off 72 until they fit: 70+71+72=213 becomes 69
    // after two steps, 70+71=141 becomes 69, 71+72=143 becomes 71, and the last slot's 68+68=136
    // becomes 64.
    EXPECT_EQ(Cards(), (std::vector<CardNo>{70, 71, 72, 69, 69, 71, 69, 68, 68, 64}));
    EXPECT_EQ(mainWindow()->magicCardLabel()->text(), "MC: 15) Geld");
    // The copy text is already up to date after the draw, without a click on the copy button.
    EXPECT_TRUE(mainWindow()->daySpread().DayCopyText.contains(
        " 70) Tijdelijkheid + 71) Onduidelijkheid + 72) Optimisme = 69) Einde\r"));
}

TEST_F(MainWindowTest, TypingANumberChoosesItsCardAtOnce) {
    ShowMain();
    // With the Tab reason a line edit selects its whole text, so the first key typed replaces the
    // old label instead of being added to it.
    mainWindow()->choiceBox(2)->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(mainWindow()->choiceBox(2)->hasFocus());
    // Installed after the start has shown its cards, so the log holds only what the typing causes.
    HintLog log(mainWindow()->cardPicture(2));
    // Set by hand so that the check below can see a new choice clear it.
    spreadState().spreadSaved = true;

    // The first key completes to "01) Begin" and shows card 1; the 5 then replaces the completed
    // rest and gives "05) Huis". The log is expected to hold just those two hints.
    QTest::keyClicks(mainWindow()->choiceBox(2), "05");
    EXPECT_EQ(mainWindow()->choiceBox(2)->currentText(), "05) Huis");
    EXPECT_EQ(mainWindow()->cardLabel(2)->text(), "05) Huis");
    EXPECT_EQ(mainWindow()->cardPicture(2)->hint(), CardHints[5]);
    EXPECT_EQ(mainWindow()->daySpread().DayCards[2], 5);
    // Choosing a card also works out the dependent slots anew: 1+5+3 gives card 9 here.
    EXPECT_EQ(mainWindow()->daySpread().DayCards[4], countOut(1 + 5 + 3));
    EXPECT_FALSE(spreadState().spreadSaved);
    // One card per key, each the completed label's: never the card back in between.
    EXPECT_EQ(log.hints.join(" | ").toStdString(),
              QStringList({CardHints[1], CardHints[5]}).join(" | ").toStdString());

    // Up and Down step from the typed label.
    QTest::keyClick(mainWindow()->choiceBox(2), Qt::Key_Down);
    EXPECT_EQ(mainWindow()->choiceBox(2)->currentText(), "06) Afhankelijkheid");
    EXPECT_EQ(mainWindow()->daySpread().DayCards[2], 6);
    QTest::keyClick(mainWindow()->choiceBox(2), Qt::Key_Up);
    // The second Up goes from 5 to 4, so the sum checked below is 1+4+3=8.
    QTest::keyClick(mainWindow()->choiceBox(2), Qt::Key_Up);
    EXPECT_EQ(mainWindow()->cardLabel(2)->text(), "04) Begrip");
    EXPECT_EQ(mainWindow()->daySpread().DayCards[4], countOut(1 + 4 + 3));

    // Typing over the whole text again (as after Tab) completes anew.
    mainWindow()->choiceBox(2)->lineEdit()->selectAll();
    QTest::keyClicks(mainWindow()->choiceBox(2), "47");
    EXPECT_EQ(mainWindow()->cardLabel(2)->text(), "47) Ontvankelijkheid");

    // The box's completer went over to its keeping edit: one completer, the box's and the edit's
    // alike (its completion above shows the box's ties to it held).
    const auto completers = mainWindow()->choiceBox(2)->findChildren<QCompleter*>();
    ASSERT_EQ(completers.size(), 1);
    EXPECT_EQ(completers.first(), mainWindow()->choiceBox(2)->completer());
    EXPECT_EQ(completers.first(), mainWindow()->choiceBox(2)->lineEdit()->completer());
}

TEST_F(MainWindowTest, ABoxThatNamesNoCardShowsTheCardBackAndKeepsTheSpread) {
    ShowMain();
    // A copy, not a reference: the later checks compare the live spread with how it was before the
    // box was emptied.
    const DaySpread before = mainWindow()->daySpread();
    mainWindow()->choiceBox(3)->setFocus(Qt::TabFocusReason);
    mainWindow()->choiceBox(3)->lineEdit()->selectAll();
    // Delete with everything selected empties the box in one step, so no partial label comes in
    // between.
    QTest::keyClick(mainWindow()->choiceBox(3), Qt::Key_Delete);
    EXPECT_EQ(mainWindow()->choiceBox(3)->currentText(), "");
    // Only the chosen slot drops to 0. The worked-out cards, the Magic Card and the copy text stay
    // as they were for the last complete three, as the checks below show.
    EXPECT_EQ(mainWindow()->daySpread().DayCards[3], 0);
    EXPECT_EQ(mainWindow()->cardLabel(3)->text(), "---");
    EXPECT_EQ(mainWindow()->cardPicture(3)->hint(), "---");
    EXPECT_FALSE(mainWindow()->cardPicture(3)->picture().isNull());  // the card back
    EXPECT_EQ(mainWindow()->cardLabel(4)->text(), CardNames[before.DayCards[4]]);
    EXPECT_EQ(mainWindow()->magicCardLabel()->text(), "MC: 29) Laster");
    EXPECT_EQ(mainWindow()->daySpread().DayCopyText, before.DayCopyText);

    // Text that no label begins with: no completion, still no card.
    QTest::keyClicks(mainWindow()->choiceBox(3), "x9");
    EXPECT_EQ(mainWindow()->daySpread().DayCards[3], 0);
    // Backspace over a completion leaves a text that names no card.
    mainWindow()->choiceBox(3)->lineEdit()->selectAll();
    // Typing 05 completes to "05) Huis", with the added part selected.
    QTest::keyClicks(mainWindow()->choiceBox(3), "05");
    EXPECT_EQ(mainWindow()->daySpread().DayCards[3], 5);
    // Backspace removes just the selected completion and no new one is made. The "05" that is left
    // is not a whole label, so it counts as no card even though it is a valid number.
    QTest::keyClick(mainWindow()->choiceBox(3), Qt::Key_Backspace);
    EXPECT_EQ(mainWindow()->choiceBox(3)->currentText(), "05");
    EXPECT_EQ(mainWindow()->daySpread().DayCards[3], 0);
}

TEST_F(MainWindowTest, SelectingFromCodeRunsNothingUntilTheCallerShowsTheCard) {
    ShowMain();
    spreadState().spreadSaved = true;
    // selectChoice() changes the box alone. The slot still holds card 2 and the saved mark stays
    // set until showChosenCard() carries the choice into the spread.
    mainWindow()->selectChoice(2, 40);
    EXPECT_EQ(mainWindow()->choiceBox(2)->currentText(), "40) Tevredenheid");
    EXPECT_EQ(mainWindow()->daySpread().DayCards[2], 2);
    EXPECT_TRUE(spreadState().spreadSaved);
    mainWindow()->showChosenCard(2);
    EXPECT_EQ(mainWindow()->daySpread().DayCards[2], 40);
    EXPECT_FALSE(spreadState().spreadSaved);

    // 0 empties the box, and 73, one past the last card, leaves nothing selected.
    mainWindow()->selectChoice(2, 0);
    EXPECT_EQ(mainWindow()->choiceBox(2)->currentText(), "");
    mainWindow()->selectChoice(2, 73);
    EXPECT_EQ(mainWindow()->choiceBox(2)->currentIndex(), -1);
    // The box's index may already be the card asked for while its text says otherwise.
    mainWindow()->selectChoice(1, 5);
    // The bare "5" is not a label, so the next selectChoice() must restore the text even when card
    // 5 is already the selected item.
    mainWindow()->choiceBox(1)->setEditText("5");
    mainWindow()->selectChoice(1, 5);
    EXPECT_EQ(mainWindow()->choiceBox(1)->currentText(), "05) Huis");
}

TEST_F(MainWindowTest, LeftAndRightMoveBetweenTheBoxesAndWrap) {
    ShowMain();
    // The array counts from 0 while choiceBox() counts from 1, so the table below uses 0 to 2. Its
    // wrapping rows are Left from 0 to 2 and Right from 2 to 0.
    QComboBox* boxes[] = {mainWindow()->choiceBox(1), mainWindow()->choiceBox(2),
                          mainWindow()->choiceBox(3)};
    const struct {
        int from;
        Qt::Key key;
        int to;
    } moves[] = {{0, Qt::Key_Left, 2},  {2, Qt::Key_Left, 1},  {1, Qt::Key_Left, 0},
                 {0, Qt::Key_Right, 1}, {1, Qt::Key_Right, 2}, {2, Qt::Key_Right, 0}};
    for (const auto& m : moves) {
        // The focus is set anew for each row, so one failed move does not upset the rows after it.
        boxes[m.from]->setFocus();
        QTest::keyClick(boxes[m.from], m.key);
        EXPECT_TRUE(boxes[m.to]->hasFocus()) << m.from << " " << m.key;
    }
    // Moving between the boxes must not choose another card, so slots 1 to 3 still hold the cards
    // from the start.
    const std::vector<CardNo> unchanged = {1, 2, 3};
    EXPECT_EQ(std::vector<CardNo>(mainWindow()->daySpread().DayCards.begin() + 1,
                                  mainWindow()->daySpread().DayCards.begin() + 4),
              unchanged);
}

TEST_F(MainWindowTest, EnterOpensTheLineOfFiveUnlessAButtonHasTheFocus) {
    ShowMain();
    mainWindow()->choiceBox(2)->setFocus();
    // Return is the main key and Enter, used further down, the one on the keypad. Between them the
    // test covers both.
    QTest::keyClick(mainWindow()->choiceBox(2), Qt::Key_Return);
    EXPECT_EQ(spreadState().route, 5);
    EXPECT_TRUE(lineOfFiveWindow()->isVisible());
    // An editable combo box can add its text to the list on Return. The count of 72, one item for
    // each card, shows that this did not happen.
    EXPECT_EQ(mainWindow()->choiceBox(2)->count(), 72);  // nothing inserted

    lineOfFiveWindow()->hide();
    // Route 4 lets the main window keep its own cards on return. It also differs from both 3 and
    // 5, so the route checked below can only come from the key press.
    spreadState().route = 4;
    mainWindow()->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(mainWindow()));
    mainWindow()->threeCardsButton()->setFocus();
    // With the focus on a button the key presses that button: route 3 is set and not the 5 that
    // Enter gives from a box.
    QTest::keyClick(mainWindow()->threeCardsButton(), Qt::Key_Enter);
    EXPECT_EQ(spreadState().route, 3);
    EXPECT_TRUE(spreadState().threeFromMain);
    EXPECT_TRUE(threeCardWindow()->isVisible());
}

TEST_F(MainWindowTest, SpreadButtonsSetTheRouteAndOpenTheirWindow) {
    ShowMain();
    QTest::mouseClick(mainWindow()->nineCardsButton(), Qt::LeftButton);
    EXPECT_EQ(spreadState().route, 9);
    EXPECT_TRUE(nineCardWindow()->isVisible());
    // This mark belongs to the button for three cards, so opening the nine card window leaves it
    // off.
    EXPECT_FALSE(spreadState().threeFromMain);
    QTest::mouseClick(mainWindow()->lineOfFiveButton(), Qt::LeftButton);
    EXPECT_EQ(spreadState().route, 5);
    EXPECT_TRUE(lineOfFiveWindow()->isVisible());
}

TEST_F(MainWindowTest, EscapeDeletesThisRunsBackupAndEndsTheProgram) {
    ShowMain();
    // A list file must exist before the save, so that there is something to make a backup of.
    WriteFileBytes("ZirnaCards.txt", "14.feb.24 (x) / 01 02 03\r\n");
    // The answer the save gets when it asks for a remark; it is queued first because the click
    // below runs the whole save.
    prompts_.inputAnswers = {QString("r")};
    mainWindow()->saveButton()->click();
    // Without this check the missing backup at the end would prove nothing, as it might never have
    // been written.
    ASSERT_TRUE(QFile::exists("ZirnaCards.bak"));
    EXPECT_TRUE(ProgramEnds([] { QTest::keyClick(mainWindow()->choiceBox(1), Qt::Key_Escape); }));
    EXPECT_FALSE(QFile::exists("ZirnaCards.bak"));
    EXPECT_TRUE(QFile::exists("ZirnaCards.txt"));
    EXPECT_FALSE(mainWindow()->isVisible());
}

// A backup this run did not write is another copy's undo (or a crashed run's): it stays.
TEST_F(MainWindowTest, TheEndLeavesABackupThisRunDidNotWrite) {
    ShowMain();
    // The test writes this backup itself and no save runs, which is the only thing that sets it
    // apart from the case above.
    WriteFileBytes("ZirnaCards.bak", "14.feb.24 (x) / 01 02 03\r\n");
    WriteFileBytes("ZirnaCards.txt", "14.feb.24 (x) / 01 02 03\r\n");
    EXPECT_TRUE(ProgramEnds([] { QTest::keyClick(mainWindow()->choiceBox(1), Qt::Key_Escape); }));
    // Comparing the bytes shows that the file was neither deleted nor written over.
    EXPECT_EQ(ReadFileBytes("ZirnaCards.bak"), "14.feb.24 (x) / 01 02 03\r\n");
}

TEST_F(MainWindowTest, ClosingFromASpreadWindowEndsTheProgramBesideTheListWindow) {
    ShowMain();
    // The main window is hidden, as it is while a spread window is in use, and two other windows
    // are open. Qt ends a program by itself only after its last window closes, so close() on the
    // hidden main window has to end it here.
    mainWindow()->hide();
    lineOfFiveWindow()->show();
    journalWindow()->show();
    // Without a backup there is nothing to delete, and that is no failure.
    EXPECT_TRUE(ProgramEnds([] { mainWindow()->close(); }));
    EXPECT_FALSE(QFile::exists("ZirnaCards.bak"));
}

TEST_F(MainWindowTest, ReturningFromTheLineOfFiveWithAnEmptyCard) {
    ShowMain();  // 1, 2, 3
    // The window must be hidden first, because taking cards back happens on show, and show() does
    // nothing for a window already visible.
    mainWindow()->hide();
    lineOfFiveWindow()->numberBox(1)->setText("5");
    lineOfFiveWindow()->numberBox(2)->setText("0");
    lineOfFiveWindow()->numberBox(3)->setText("40");
    // Route 5 makes the main window take its three cards from the line of five's boxes when it is
    // shown.
    spreadState().route = 5;
    mainWindow()->show();

    EXPECT_EQ(mainWindow()->choiceBox(1)->currentText(), "05) Huis");
    EXPECT_EQ(mainWindow()->choiceBox(2)->currentText(), "");
    EXPECT_EQ(mainWindow()->choiceBox(3)->currentText(), "40) Tevredenheid");
    // The boxes are taken in order. Card 5 in the first gives a full spread with 5, 2, 3: 10, 7,
    // 5, 13, 12, 18, 30. The 0 in the second empties its slot, and from then on the three are
    // incomplete, so 40 in the third changes its own slot but not the sums.
    EXPECT_EQ(Cards(), (std::vector<CardNo>{5, 0, 40, 10, 7, 5, 13, 12, 18, 30}));
    EXPECT_EQ(mainWindow()->cardLabel(2)->text(), "---");
    EXPECT_EQ(mainWindow()->cardLabel(3)->text(), "40) Tevredenheid");
    EXPECT_EQ(mainWindow()->cardLabel(4)->text(), "10) Voorspoed");
    // The copy text likewise stays at the last complete three, which were 5, 2, 3, and does not
    // mention card 40.
    EXPECT_TRUE(
        mainWindow()->daySpread().DayCopyText.contains(" 05) Huis + 02) Gezondheid + 03) Kracht"));
    // The label is compared with the spread's own Magic Card number, so the two must agree
    // whatever that number is.
    EXPECT_EQ(mainWindow()->magicCardLabel()->text(),
              "MC: " + CardNames[mainWindow()->daySpread().MagicCardNo]);
}

TEST_F(MainWindowTest, ShowTakesBackOrKeepsByRouteAndCarriesTheSavedMark) {
    ShowMain();
    mainWindow()->hide();
    // Both windows get cards of their own, different from each other and from the main window's,
    // so the cards found after each show tell which source was used.
    threeCardWindow()->numberBox(1)->setText("12");
    threeCardWindow()->numberBox(2)->setText("7");
    threeCardWindow()->numberBox(3)->setText("40");
    nineCardWindow()->numberBox(4)->setText("20");
    nineCardWindow()->numberBox(5)->setText("21");
    nineCardWindow()->numberBox(6)->setText("22");

    // Route 4: the main window keeps its own cards, even with the others' boxes filled.
    spreadState().route = 4;
    // carrySaved is a one-time message: the next show copies it to spreadSaved and clears it, as
    // the two checks below show.
    spreadState().carrySaved = true;
    mainWindow()->show();
    EXPECT_EQ(Cards(), (std::vector<CardNo>{1, 2, 3, 6, 3, 5, 9, 8, 14, 22}));
    EXPECT_TRUE(spreadState().spreadSaved);
    EXPECT_FALSE(spreadState().carrySaved);
    // Once for the first show and once for this one: the random numbers are reseeded even when no
    // cards are drawn.
    EXPECT_EQ(random_.reseeds, 2);

    mainWindow()->hide();
    spreadState().route = 3;
    spreadState().carrySaved = true;
    mainWindow()->show();
    EXPECT_EQ(mainWindow()->daySpread().DayCards[1], 12);
    EXPECT_EQ(mainWindow()->daySpread().DayCards[3], 40);
    EXPECT_TRUE(
        spreadState().spreadSaved);  // the cards come back from a window where they were saved

    mainWindow()->hide();
    // Route 8 takes boxes 4, 5 and 6 of the nine card window as the three chosen cards, not its
    // boxes 1 to 3.
    spreadState().route = 8;
    mainWindow()->show();
    EXPECT_EQ(mainWindow()->daySpread().DayCards[1], 20);
    EXPECT_EQ(mainWindow()->daySpread().DayCards[3], 22);
    // carrySaved was used up by the show before and not set again, so cards taken back now count
    // as not saved.
    EXPECT_FALSE(spreadState().spreadSaved);
}

TEST_F(MainWindowTest, BewaarOffersTheThreeCardsAndIsRefusedWhileSaved) {
    ShowMain();
    QTest::mouseClick(mainWindow()->saveButton(), Qt::LeftButton);
    // The numbers are kept as text of two digits, in slots that count from 1. The remark below is
    // built from the three labels, joined by commas.
    EXPECT_EQ(spreadState().saveNumbers[1], "01");
    EXPECT_EQ(spreadState().saveNumbers[2], "02");
    EXPECT_EQ(spreadState().saveNumbers[3], "03");
    EXPECT_EQ(spreadState().saveRemark, "01) Begin, 02) Gezondheid, 03) Kracht");

    spreadState().spreadSaved = true;
    // Emptied so that finding it still empty shows the refusal came before any save data was
    // prepared.
    spreadState().saveRemark.clear();
    prompts_.messages.clear();
    QTest::mouseClick(mainWindow()->saveButton(), Qt::LeftButton);
    EXPECT_EQ(prompts_.messages, QStringList{"   Legging is al Bewaard!"});
    EXPECT_TRUE(spreadState().saveRemark.isEmpty());
}

TEST_F(MainWindowTest, OpenLijstNeedsTheListFile) {
    ShowMain();
    // No list file has been written yet, so the click gives the message and leaves the list window
    // closed.
    QTest::mouseClick(mainWindow()->openListButton(), Qt::LeftButton);
    EXPECT_EQ(prompts_.messages, QStringList{"Er zijn nog geen vragen bewaard!"});
    EXPECT_FALSE(journalWindow()->isVisible());

    // Cleared so that the check below sees only messages from the second click.
    prompts_.messages.clear();
    WriteFileBytes("ZirnaCards.txt", "14.feb.24 (x) / 01 02 03\r\n");
    QTest::mouseClick(mainWindow()->openListButton(), Qt::LeftButton);
    EXPECT_TRUE(prompts_.messages.isEmpty());
    EXPECT_TRUE(journalWindow()->isVisible());
}

TEST_F(MainWindowTest, EndOpensTheListWithAllKinds) {
    ShowMain();
    // A mixed setting to start from, so that three checked boxes below can only be the work of the
    // End key.
    journalWindow()->setKinds(false, true, false);
    QTest::keyClick(mainWindow()->choiceBox(1), Qt::Key_End);
    EXPECT_TRUE(journalWindow()->isVisible());
    EXPECT_TRUE(journalWindow()->showThreeBox()->isChecked() &&
                journalWindow()->showFiveBox()->isChecked() &&
                journalWindow()->showNineBox()->isChecked());
    // Unlike the button in OpenLijstNeedsTheListFile, the End key opens the list window without a
    // message although this test writes no list file.
    EXPECT_TRUE(prompts_.messages.isEmpty());
}

}  // namespace
