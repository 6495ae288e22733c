// The main window: layout, choice boxes, keys, buttons, show and close.

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFontMetrics>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "app/sharedstate.h"
#include "app/windows.h"
#include "dayspread/dagkaart.h"
#include "savedlist/history.h"
#include "spreads/dag3.h"
#include "spreads/kruis9.h"
#include "spreads/lijn5.h"
#include "support/testsupport.h"

namespace {

// Counts the hints a picture is given, and keeps them in order: one per card shown there.
class HintLog : public QObject {
public:
    // Installs itself on the picture, so hints set before the log is made are missing: create it
    // after ShowMain and before the keys under test.
    explicit HintLog(CardPicture* p) : picture_(p) { p->installEventFilter(this); }
    QStringList hints;

protected:
    // Qt sends ToolTipChange on each setToolTip call, even for an unchanged text, so a picture
    // drawn twice leaves two entries. Returning false lets the event go on to the picture.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::ToolTipChange) hints << picture_->hint();
        return false;
    }

private:
    CardPicture* picture_;
};

// Fixture for the tests below. The windows and the saved and route marks are globals, so each test
// sets the marks it depends on before showing Form1, because showing it reads them. The number
// queue and the recorded messages come from the base class.
class MainWindowTest : public ProgramTest {
protected:
    // Shows the main window as the program does at start, with cards 1, 2, 3 drawn.
    void ShowMain() {
        // Must be filled before show(), which draws the cards. Each queued number is one below its
        // card: 0, 1, 2 give cards 1, 2, 3.
        random_.queue = {0, 1, 2};
        Form1->show();
        // Focus and key checks need an active window. ASSERT_TRUE compiles only in a function
        // returning void, so this helper cannot hand back a value.
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
    }
    // DayCards is counted from 1, so element 0 is skipped. Of the ten values returned, the first
    // three are the chosen cards and the other seven are worked out from them.
    std::vector<CardNo> Cards() const {
        return {Form1->Day.DayCards.begin() + 1, Form1->Day.DayCards.end()};
    }
    // Runs the event loop until the program ends; false when it did not end within 5 s.
    static bool ProgramEnds(std::function<void()> action) {
        bool timedOut = false;
        // Queued rather than called directly: a quit asked for before exec() runs would be lost,
        // and the loop would then wait for the timeout.
        QTimer::singleShot(0, action);
        QTimer::singleShot(5000, [&] {
            timedOut = true;
            QCoreApplication::exit(1);
        });
        // A nonzero exit code also counts as failure, so an action that ends the loop with an
        // error is not taken for a normal end.
        const int rc = QCoreApplication::exec();
        return !timedOut && rc == 0;
    }
};

TEST_F(MainWindowTest, ControlsStandWhereTheLayoutPutsThem) {
    TForm1* f = Form1;
    EXPECT_EQ(f->windowTitle(), "Zirna DagKaarten vs 4.4");
    EXPECT_EQ(f->size(), QSize(456, 677));
    // Equal minimum and maximum sizes mean the window cannot be resized, so the fixed positions
    // below hold.
    EXPECT_EQ(f->minimumSize(), f->maximumSize());
    EXPECT_EQ(f->palette().color(QPalette::Window), QColor(192, 192, 192));
    EXPECT_FALSE(f->isVisible());

    // The ten large pictures form a triangle of rows of 4, 3, 2 and 1, each lower card under the
    // gap between two others: Image5 at x 63 lies between Image1 at 6 and Image2 at 122. The top
    // row's y alternates between 31 and 30, and the comparison is exact, so evening it out breaks
    // the test.
    const struct {
        QWidget* w;
        QRect r;
    } places[] = {
        {f->ComboBox1, {3, 2, 112, 22}},    {f->ComboBox2, {117, 2, 112, 22}},
        {f->ComboBox3, {231, 2, 112, 22}},  {f->btGO, {383, 2, 28, 25}},
        {f->Image1, {6, 31, 103, 147}},     {f->Image2, {122, 30, 103, 147}},
        {f->Image3, {234, 31, 103, 147}},   {f->Image4, {346, 30, 103, 147}},
        {f->Label1, {0, 179, 116, 14}},     {f->Label2, {114, 179, 116, 14}},
        {f->Label3, {228, 179, 116, 14}},   {f->Label4, {340, 179, 116, 14}},
        {f->Image5, {63, 196, 103, 147}},   {f->Image6, {177, 196, 103, 147}},
        {f->Image7, {291, 196, 103, 147}},  {f->Label5, {57, 344, 116, 14}},
        {f->Label6, {170, 344, 116, 14}},   {f->Label7, {285, 344, 116, 14}},
        {f->Image8, {121, 360, 103, 147}},  {f->Image9, {234, 360, 103, 147}},
        {f->Label8, {114, 508, 116, 14}},   {f->Label9, {228, 508, 116, 14}},
        {f->Image10, {177, 523, 103, 147}}, {f->Label10, {285, 653, 116, 14}},
        {f->Image11, {8, 539, 77, 110}},    {f->btOpenen, {23, 531, 75, 25}},
        {f->btBewaren, {23, 558, 75, 25}},  {f->bt10X, {23, 586, 75, 25}},
        {f->btHelp, {45, 618, 30, 25}},     {f->bt3kaart, {340, 544, 75, 25}},
        {f->btVijf, {340, 573, 75, 25}},    {f->btNegen, {340, 602, 75, 25}},
        {f->btBigImg, {433, 655, 20, 20}},
    };
    for (const auto& p : places) EXPECT_EQ(p.w->geometry(), p.r) << p.w->objectName().toStdString();
    // Only the position is compared, since this label's width follows its text.
    EXPECT_EQ(f->lbMagCard->pos(), QPoint(8, 655));
    EXPECT_EQ(f->lbMagCard->text(), "Magic Card");
    // isHidden() and not isVisible(): the window itself is not shown yet, so isVisible() would be
    // false for every control in it.
    EXPECT_TRUE(f->Image11->isHidden());

    // Hints, shown for 15 s.
    const struct {
        QWidget* w;
        const char* hint;
    } hints[] = {{f->btGO, "Trek de kaarten!"},           {f->lbMagCard, "De Verborgen Kaart"},
                 {f->btOpenen, "Open de Bewaarlijst"},    {f->btBewaren, "Bewaar deze Legging"},
                 {f->bt10X, "Kopieer tekst naar klembord"}, {f->btHelp, "Help"},
                 {f->btVijf, "Kies andere Legvorm"},     {f->btNegen, "Kies andere Legvorm"},
                 {f->btBigImg, "Kopieer Afbeelding naar Klembord."}};
    for (const auto& h : hints) {
        EXPECT_EQ(h.w->toolTip(), h.hint);
        EXPECT_EQ(h.w->toolTipDuration(), 15000) << h.hint;
    }
    EXPECT_EQ(f->Image1->toolTipDuration(), 15000);
    EXPECT_TRUE(f->Image11->toolTip().isEmpty());

    // Cursors and keyboard focus.
    for (QWidget* w : {static_cast<QWidget*>(f->Image1), static_cast<QWidget*>(f->Image10),
                       static_cast<QWidget*>(f->lbMagCard)})
        EXPECT_EQ(w->cursor().shape(), Qt::WhatsThisCursor);
    for (QWidget* w : {static_cast<QWidget*>(f->ComboBox1), static_cast<QWidget*>(f->ComboBox3),
                       static_cast<QWidget*>(f->btGO), static_cast<QWidget*>(f->btVijf),
                       static_cast<QWidget*>(f->btBigImg)})
        EXPECT_EQ(w->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(f->btHelp->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(f->btBigImg->focusPolicy(), Qt::NoFocus);
    // Only the Tab bit is tested, so these two buttons may still take the focus by a click, unlike
    // the two above.
    EXPECT_FALSE(f->btGO->focusPolicy() & Qt::TabFocus);
    EXPECT_FALSE(f->bt10X->focusPolicy() & Qt::TabFocus);

    // Tab order: the three boxes, then Open Lijst, Bewaar, 3 Kaartjes, Lijn van 5, 9 Vierkant.
    const std::vector<QWidget*> order = {f->ComboBox1, f->ComboBox2, f->ComboBox3, f->btOpenen,
                                         f->btBewaren, f->bt3kaart,  f->btVijf,    f->btNegen};
    std::vector<QWidget*> chain;
    QWidget* w = f->ComboBox1;
    // The focus chain is a ring through all the window's widgets, so those Tab cannot reach are
    // filtered out, as are the boxes' inner line edits, which pass their focus on by proxy. The
    // walk ends back at ComboBox1. Should it collect 20 entries first, it stops and the comparison
    // with the eight expected ones fails.
    do {
        if (w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy())
            chain.push_back(w);
        w = w->nextInFocusChain();
    } while (w != f->ComboBox1 && chain.size() < 20);
    EXPECT_EQ(chain, order);

    // Fonts and colours: labels blue 12 px, the Magic Card label fuchsia, boxes 11 px.
    EXPECT_EQ(f->Label4->font().pixelSize(), 12);
    EXPECT_EQ(f->Label4->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    // The mask drops the vertical flags, so only the horizontal part is compared.
    EXPECT_EQ(f->Label1->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(f->Label10->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    EXPECT_EQ(f->lbMagCard->palette().color(QPalette::WindowText), QColor(255, 0, 255));
    EXPECT_EQ(f->ComboBox1->font().pixelSize(), 11);
    EXPECT_EQ(f->bt10X->palette().color(QPalette::ButtonText), QColor(128, 0, 128));
    EXPECT_TRUE(f->btHelp->font().bold());
    EXPECT_EQ(f->btHelp->font().pixelSize(), 16);
    EXPECT_EQ(f->btBigImg->font().pixelSize(), 20);
}

TEST_F(MainWindowTest, EveryLabelFitsItsPlace) {
    const QFontMetrics labelFont(Form1->Label1->font());
    // Starts at 0 to measure the text for no card too. 116 is the width the layout gives Label1 to
    // Label10.
    for (int n = 0; n <= kCardCount; ++n)
        EXPECT_LE(labelFont.horizontalAdvance(CardNames[n]), 116) << CardNames[n].toStdString();
    // The Magic Card's label grows to the right but stays clear of the last card's picture.
    const QFontMetrics magicFont(Form1->lbMagCard->font());
    // The label starts at x 8 and Image10 at x 177, so the text must stay under 169 pixels. Only
    // names up to 44 are measured; a Magic Card with a higher number would need a longer loop.
    for (int n = 1; n <= 44; ++n)
        EXPECT_LT(8 + magicFont.horizontalAdvance("MC: " + CardNames[n]), 177)
            << CardNames[n].toStdString();
}

TEST_F(MainWindowTest, StartLaysARandomSpreadAndCopiesItsText) {
    EXPECT_EQ(SpreadRoute, 3);
    EXPECT_FALSE(ThreeFromMain);
    // Cleared first, so that the three checked boxes found further down can only come from showing
    // the main window.
    Verleden->SetKinds(false, false, false);
    random_.queue = {6, 6, 0, 0, 1, 2};  // 7, 7, 1 has a pair and is drawn again
    Form1->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));

    EXPECT_EQ(random_.reseeds, 1);
    // Card 4 is the sum of the three chosen ones, 1 + 2 + 3 = 6. Each later card adds the two
    // above it in the triangle: 1 + 2 = 3, 2 + 3 = 5, 3 + 6 = 9, then 3 + 5 = 8, 5 + 9 = 14, and
    // last 8 + 14 = 22.
    EXPECT_EQ(Cards(), (std::vector<CardNo>{1, 2, 3, 6, 3, 5, 9, 8, 14, 22}));
    EXPECT_EQ(Form1->ComboBox1->currentText(), "01) Begin");
    EXPECT_EQ(Form1->ComboBox3->currentText(), "03) Kracht");
    EXPECT_EQ(Form1->Label10->text(), "22) Afscheid");
    EXPECT_EQ(Form1->Image4->hint(), CardHints[6]);
    EXPECT_EQ(Form1->lbMagCard->text(), "MC: 29) Laster");
    EXPECT_FALSE(Form1->Image11->picture().isNull());
    EXPECT_EQ(QApplication::focusWidget(), Form1->ComboBox1);
    EXPECT_TRUE(Verleden->cbDrieK->isChecked() && Verleden->cbVijfK->isChecked() &&
                Verleden->cbNegenK->isChecked());
    EXPECT_FALSE(Verleden->isVisible());

    QTest::mouseClick(Form1->bt10X, Qt::LeftButton);
    // The text follows the triangle's rows: cards 1 to 4, 5 to 7, 8 to 10, then the Magic Card
    // after an empty line. Lines end in a bare CR, so a change to LF or CR LF fails here.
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
    QTest::mouseClick(Form1->btGO, Qt::LeftButton);
    // All six numbers are used up: a pair makes all three cards be drawn again, not just the
    // double one.
    EXPECT_TRUE(random_.queue.empty());
    // Sums above 72 come down by 72 until they name a card: 70 + 71 + 72 = 213, less 144 is 69; 70
    // + 71 = 141, less 72 is 69; 68 + 68 = 136, less 72 is 64.
    EXPECT_EQ(Cards(), (std::vector<CardNo>{70, 71, 72, 69, 69, 71, 69, 68, 68, 64}));
    EXPECT_EQ(Form1->lbMagCard->text(), "MC: 15) Geld");
    EXPECT_TRUE(Form1->Day.DayCopyText.contains(
        " 70) Tijdelijkheid + 71) Onduidelijkheid + 72) Optimisme = 69) Einde\r"));
}

TEST_F(MainWindowTest, TypingANumberChoosesItsCardAtOnce) {
    ShowMain();
    // With the Tab reason the box selects its whole text, so the first digit replaces the old
    // label instead of being added to it.
    Form1->ComboBox2->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(Form1->ComboBox2->hasFocus());
    HintLog log(Form1->Image2);
    // Set by hand to show that choosing another card clears the mark.
    SpreadSaved = true;

    // "0" completes to the first label that begins with it, card 1, and "05" to card 5. That is
    // why two hints are expected in the log.
    QTest::keyClicks(Form1->ComboBox2, "05");
    EXPECT_EQ(Form1->ComboBox2->currentText(), "05) Huis");
    EXPECT_EQ(Form1->Label2->text(), "05) Huis");
    EXPECT_EQ(Form1->Image2->hint(), CardHints[5]);
    EXPECT_EQ(Form1->Day.DayCards[2], 5);
    EXPECT_EQ(Form1->Day.DayCards[4], CountOut(1 + 5 + 3));
    EXPECT_FALSE(SpreadSaved);
    // One card per key, each the completed label's: never the card back in between.
    EXPECT_EQ(log.hints.join(" | ").toStdString(),
              QStringList({CardHints[1], CardHints[5]}).join(" | ").toStdString());

    // Up and Down step from the typed label.
    QTest::keyClick(Form1->ComboBox2, Qt::Key_Down);
    EXPECT_EQ(Form1->ComboBox2->currentText(), "06) Afhankelijkheid");
    EXPECT_EQ(Form1->Day.DayCards[2], 6);
    QTest::keyClick(Form1->ComboBox2, Qt::Key_Up);
    QTest::keyClick(Form1->ComboBox2, Qt::Key_Up);
    EXPECT_EQ(Form1->Label2->text(), "04) Begrip");
    EXPECT_EQ(Form1->Day.DayCards[4], CountOut(1 + 4 + 3));

    // Typing over the whole text again (as after Tab) completes anew.
    Form1->ComboBox2->lineEdit()->selectAll();
    QTest::keyClicks(Form1->ComboBox2, "47");
    EXPECT_EQ(Form1->Label2->text(), "47) Ontvankelijkheid");
}

TEST_F(MainWindowTest, ABoxThatNamesNoCardShowsTheCardBackAndKeepsTheSpread) {
    ShowMain();
    // A copy by value, since the window goes on changing its own spread.
    const DaySpread before = Form1->Day;
    Form1->ComboBox3->setFocus(Qt::TabFocusReason);
    Form1->ComboBox3->lineEdit()->selectAll();
    QTest::keyClick(Form1->ComboBox3, Qt::Key_Delete);
    EXPECT_EQ(Form1->ComboBox3->currentText(), "");
    EXPECT_EQ(Form1->Day.DayCards[3], 0);
    EXPECT_EQ(Form1->Label3->text(), "---");
    EXPECT_EQ(Form1->Image3->hint(), "---");
    EXPECT_FALSE(Form1->Image3->picture().isNull());  // the card back
    // Only the emptied place changes. The sums, the Magic Card and the copy text stay as they were
    // for the last three cards, 1, 2 and 3.
    EXPECT_EQ(Form1->Label4->text(), CardNames[before.DayCards[4]]);
    EXPECT_EQ(Form1->lbMagCard->text(), "MC: 29) Laster");
    EXPECT_EQ(Form1->Day.DayCopyText, before.DayCopyText);

    // Text that no label begins with: no completion, still no card.
    QTest::keyClicks(Form1->ComboBox3, "x9");
    EXPECT_EQ(Form1->Day.DayCards[3], 0);
    // Backspace over a completion leaves a text that names no card.
    Form1->ComboBox3->lineEdit()->selectAll();
    QTest::keyClicks(Form1->ComboBox3, "05");
    EXPECT_EQ(Form1->Day.DayCards[3], 5);
    // The completed part is selected, so one Backspace removes all of it and keeps the typed "05".
    // A bare number is not a whole label, so the place becomes 0.
    QTest::keyClick(Form1->ComboBox3, Qt::Key_Backspace);
    EXPECT_EQ(Form1->ComboBox3->currentText(), "05");
    EXPECT_EQ(Form1->Day.DayCards[3], 0);
}

TEST_F(MainWindowTest, SelectingFromCodeRunsNothingUntilTheCallerShowsTheCard) {
    ShowMain();
    SpreadSaved = true;
    // Changes the box alone: the spread still holds card 2 and the saved mark stands.
    // ShowChosenCard then has to follow, or box and spread disagree.
    Form1->SelectChoice(2, 40);
    EXPECT_EQ(Form1->ComboBox2->currentText(), "40) Tevredenheid");
    EXPECT_EQ(Form1->Day.DayCards[2], 2);
    EXPECT_TRUE(SpreadSaved);
    Form1->ShowChosenCard(2);
    EXPECT_EQ(Form1->Day.DayCards[2], 40);
    EXPECT_FALSE(SpreadSaved);

    Form1->SelectChoice(2, 0);
    EXPECT_EQ(Form1->ComboBox2->currentText(), "");
    // 73 is one past the last card; like 0 it leaves the box without a choice.
    Form1->SelectChoice(2, 73);
    EXPECT_EQ(Form1->ComboBox2->currentIndex(), -1);
    // The box's index may already be the card asked for while its text says otherwise.
    Form1->SelectChoice(1, 5);
    Form1->ComboBox1->setEditText("5");
    // A SelectChoice that did nothing for an equal index would leave "5" standing, which names no
    // card.
    Form1->SelectChoice(1, 5);
    EXPECT_EQ(Form1->ComboBox1->currentText(), "05) Huis");
}

TEST_F(MainWindowTest, LeftAndRightMoveBetweenTheBoxesAndWrap) {
    ShowMain();
    QComboBox* boxes[] = {Form1->ComboBox1, Form1->ComboBox2, Form1->ComboBox3};
    const struct {
        int from;
        Qt::Key key;
        int to;
    } moves[] = {{0, Qt::Key_Left, 2},  {2, Qt::Key_Left, 1}, {1, Qt::Key_Left, 0},
                 {0, Qt::Key_Right, 1}, {1, Qt::Key_Right, 2}, {2, Qt::Key_Right, 0}};
    for (const auto& m : moves) {
        boxes[m.from]->setFocus();
        QTest::keyClick(boxes[m.from], m.key);
        EXPECT_TRUE(boxes[m.to]->hasFocus()) << m.from << " " << m.key;
    }
    const std::vector<CardNo> unchanged = {1, 2, 3};
    // The end is exclusive, so this compares places 1 to 3: moving between boxes must not alter a
    // choice.
    EXPECT_EQ(std::vector<CardNo>(Form1->Day.DayCards.begin() + 1, Form1->Day.DayCards.begin() + 4),
              unchanged);
}

TEST_F(MainWindowTest, EnterOpensTheLineOfFiveUnlessAButtonHasTheFocus) {
    ShowMain();
    Form1->ComboBox2->setFocus();
    QTest::keyClick(Form1->ComboBox2, Qt::Key_Return);
    EXPECT_EQ(SpreadRoute, 5);
    EXPECT_TRUE(Form2->isVisible());
    // By default an editable combo box adds its text as a new item on Enter; the count of 72 shows
    // that this is off.
    EXPECT_EQ(Form1->ComboBox2->count(), 72);  // nothing inserted

    Form2->hide();
    // Route 4 makes the main window keep its own cards. It also differs from 3, so the value
    // checked after the key press must come from the button.
    SpreadRoute = 4;
    Form1->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
    Form1->bt3kaart->setFocus();
    QTest::keyClick(Form1->bt3kaart, Qt::Key_Enter);
    EXPECT_EQ(SpreadRoute, 3);
    EXPECT_TRUE(ThreeFromMain);
    EXPECT_TRUE(Form4->isVisible());
}

TEST_F(MainWindowTest, SpreadButtonsSetTheRouteAndOpenTheirWindow) {
    ShowMain();
    QTest::mouseClick(Form1->btNegen, Qt::LeftButton);
    EXPECT_EQ(SpreadRoute, 9);
    EXPECT_TRUE(Form3->isVisible());
    EXPECT_FALSE(ThreeFromMain);
    QTest::mouseClick(Form1->btVijf, Qt::LeftButton);
    EXPECT_EQ(SpreadRoute, 5);
    EXPECT_TRUE(Form2->isVisible());
}

TEST_F(MainWindowTest, EscapeDeletesTheBackupAndEndsTheProgram) {
    ShowMain();
    WriteFileBytes("ZirnaCards.bak", "14.feb.24 (x) / 01 02 03\r\n");
    // Same content as the backup, so only the file name decides which of the two is deleted.
    WriteFileBytes("ZirnaCards.txt", "14.feb.24 (x) / 01 02 03\r\n");
    EXPECT_TRUE(ProgramEnds([] { QTest::keyClick(Form1->ComboBox1, Qt::Key_Escape); }));
    EXPECT_FALSE(QFile::exists("ZirnaCards.bak"));
    EXPECT_TRUE(QFile::exists("ZirnaCards.txt"));
    EXPECT_FALSE(Form1->isVisible());
}

TEST_F(MainWindowTest, ClosingFromASpreadWindowEndsTheProgramBesideTheListWindow) {
    ShowMain();
    Form1->hide();
    Form2->show();
    // Two windows are still visible when the already hidden main window is closed, and the loop
    // must end in spite of them.
    Verleden->show();
    // Without a backup there is nothing to delete, and that is no failure.
    EXPECT_TRUE(ProgramEnds([] { Form1->close(); }));
    EXPECT_FALSE(QFile::exists("ZirnaCards.bak"));
}

TEST_F(MainWindowTest, ReturningFromTheLineOfFiveWithAnEmptyCard) {
    ShowMain();  // 1, 2, 3
    Form1->hide();
    // Filled before show(), which reads these boxes when the route is 5.
    Form2->Edit1->setText("5");
    Form2->Edit2->setText("0");
    Form2->Edit3->setText("40");
    SpreadRoute = 5;
    Form1->show();

    EXPECT_EQ(Form1->ComboBox1->currentText(), "05) Huis");
    EXPECT_EQ(Form1->ComboBox2->currentText(), "");
    EXPECT_EQ(Form1->ComboBox3->currentText(), "40) Tevredenheid");
    // The places show 5, 0 and 40, but the sums come from 5, 2 and 3: 5 + 2 + 3 = 10, 5 + 2 = 7, 2
    // + 3 = 5. The 5 was counted while 2 and 3 still stood; once the second place was empty, the
    // sums stayed, so 40 is shown but not added in. The copy text keeps the same three cards.
    EXPECT_EQ(Cards(), (std::vector<CardNo>{5, 0, 40, 10, 7, 5, 13, 12, 18, 30}));
    EXPECT_EQ(Form1->Label2->text(), "---");
    EXPECT_EQ(Form1->Label3->text(), "40) Tevredenheid");
    EXPECT_EQ(Form1->Label4->text(), "10) Voorspoed");
    EXPECT_TRUE(Form1->Day.DayCopyText.contains(" 05) Huis + 02) Gezondheid + 03) Kracht"));
    EXPECT_EQ(Form1->lbMagCard->text(), "MC: " + CardNames[Form1->Day.MagicCardNo]);
}

TEST_F(MainWindowTest, ShowTakesBackOrKeepsByRouteAndCarriesTheSavedMark) {
    ShowMain();
    Form1->hide();
    Form4->Edit1->setText("12");
    Form4->Edit2->setText("7");
    Form4->Edit3->setText("40");
    Form3->Edit4->setText("20");
    Form3->Edit5->setText("21");
    Form3->Edit6->setText("22");

    // Route 4: the main window keeps its own cards, even with the others' boxes filled.
    SpreadRoute = 4;
    CarrySaved = true;
    Form1->show();
    EXPECT_EQ(Cards(), (std::vector<CardNo>{1, 2, 3, 6, 3, 5, 9, 8, 14, 22}));
    EXPECT_TRUE(SpreadSaved);
    // The carried mark works once: showing the window moves it to SpreadSaved and clears it.
    EXPECT_FALSE(CarrySaved);
    // Each show reseeds, even on a route that draws no cards.
    EXPECT_EQ(random_.reseeds, 2);

    Form1->hide();
    SpreadRoute = 3;
    CarrySaved = true;
    Form1->show();
    EXPECT_EQ(Form1->Day.DayCards[1], 12);
    EXPECT_EQ(Form1->Day.DayCards[3], 40);
    // Choosing a card clears the mark, so the carried one must outlast the taking over of the
    // cards.
    EXPECT_TRUE(SpreadSaved);  // the cards come back from a window where they were saved

    Form1->hide();
    // Route 8 takes boxes 4 to 6 of Form3. CarrySaved is not set again, so the unsaved state below
    // also shows that the show before used it up.
    SpreadRoute = 8;
    Form1->show();
    EXPECT_EQ(Form1->Day.DayCards[1], 20);
    EXPECT_EQ(Form1->Day.DayCards[3], 22);
    EXPECT_FALSE(SpreadSaved);
}

TEST_F(MainWindowTest, BewaarOffersTheThreeCardsAndIsRefusedWhileSaved) {
    ShowMain();
    QTest::mouseClick(Form1->btBewaren, Qt::LeftButton);
    // Numbers are handed over as two digits with a leading zero, counted from 1 like the places.
    EXPECT_EQ(SaveNumbers[1], "01");
    EXPECT_EQ(SaveNumbers[2], "02");
    EXPECT_EQ(SaveNumbers[3], "03");
    EXPECT_EQ(SaveRemark, "01) Begin, 02) Gezondheid, 03) Kracht");

    SpreadSaved = true;
    // Emptied so that what the first click left cannot pass for a result of the second.
    SaveRemark.clear();
    prompts_.messages.clear();
    QTest::mouseClick(Form1->btBewaren, Qt::LeftButton);
    EXPECT_EQ(prompts_.messages, QStringList{"   Legging is al Bewaard!"});
    EXPECT_TRUE(SaveRemark.isEmpty());
}

TEST_F(MainWindowTest, OpenLijstNeedsTheListFile) {
    ShowMain();
    QTest::mouseClick(Form1->btOpenen, Qt::LeftButton);
    EXPECT_EQ(prompts_.messages, QStringList{"Er zijn nog geen vragen bewaard!"});
    EXPECT_FALSE(Verleden->isVisible());

    prompts_.messages.clear();
    // The file appears between two clicks in the same window, so the button must look for it on
    // each click.
    WriteFileBytes("ZirnaCards.txt", "14.feb.24 (x) / 01 02 03\r\n");
    QTest::mouseClick(Form1->btOpenen, Qt::LeftButton);
    EXPECT_TRUE(prompts_.messages.isEmpty());
    EXPECT_TRUE(Verleden->isVisible());
}

TEST_F(MainWindowTest, EndOpensTheListWithAllKinds) {
    ShowMain();
    // Starts from one kind only, so all three being checked afterwards proves that the key sets
    // them.
    Verleden->SetKinds(false, true, false);
    QTest::keyClick(Form1->ComboBox1, Qt::Key_End);
    EXPECT_TRUE(Verleden->isVisible());
    EXPECT_TRUE(Verleden->cbDrieK->isChecked() && Verleden->cbVijfK->isChecked() &&
                Verleden->cbNegenK->isChecked());
    // No list file is written in this test: unlike the button, the End key opens the list without
    // one and gives no message.
    EXPECT_TRUE(prompts_.messages.isEmpty());
}

}  // namespace
