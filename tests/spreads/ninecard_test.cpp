// The nine-card grid through the nine-card window and its real controls: counting, cross mode,
// corners, the Zirna order, themes, clearing, the draw, filling from the other windows, keys
// and the copy text.

#include <QClipboard>
#include <QGuiApplication>

#include <set>

#include "spreadhelpers.h"

namespace {

using NineCardTest = ProgramTest;

QLineEdit* Box(int n) {
    QLineEdit* boxes[] = {Form3->Edit1, Form3->Edit2, Form3->Edit3, Form3->Edit4, Form3->Edit5,
                          Form3->Edit6, Form3->Edit7, Form3->Edit8, Form3->Edit9};
    return boxes[n - 1];
}

void SetCells(const QStringList& texts) {
    for (int n = 1; n <= 9; ++n) Box(n)->setText(texts[n - 1]);
}

QStringList Split(const char* cells) {
    return QString::fromLatin1(cells).split(QLatin1Char(' ')).replaceInStrings("-", "");
}

// Whether the number box, picture and label of every corner are hidden (or all shown).
bool CornersAre(bool hidden) {
    QWidget* corners[] = {Form3->Edit1, Form3->Image1, Form3->Label1, Form3->Edit3,
                          Form3->Image3, Form3->Label3, Form3->Edit7, Form3->Image7,
                          Form3->Label7, Form3->Edit9, Form3->Image9, Form3->Label9};
    for (QWidget* w : corners)
        if (w->isHidden() != hidden) return false;
    return true;
}

TEST_F(NineCardTest, CrossCountAndCountedCorners) {
    // The corners first, in square mode (a corner written in cross mode would show).
    SetCells(Split("1 10 2 20 30 40 3 50 4"));
    EXPECT_EQ(Form3->lbUitkomst->text(), "16) Vertrek");  // 160

    Form3->cbKruis->setChecked(true);
    EXPECT_EQ(Form3->lbUitkomst->text(), "06) Afhankelijkheid");  // 150: the cross alone
    EXPECT_TRUE(CornersAre(true));
    EXPECT_EQ(NineTexts(), Split("1 10 2 20 30 40 3 50 4"));  // hidden corners keep their cards

    Form3->btHoeken->click();
    EXPECT_EQ(NineTexts(), Split("30 10 50 20 30 40 70 50 18"));
    EXPECT_EQ(Form3->Label1->text(), "30) Overzee");
    EXPECT_EQ(Form3->Label3->text(), "50) Woede");
    EXPECT_EQ(Form3->Label7->text(), "70) Tijdelijkheid");
    EXPECT_EQ(Form3->Label9->text(), "18) Ontevredenheid");
    EXPECT_FALSE(Form3->cbKruis->isChecked());
    EXPECT_TRUE(CornersAre(false));
    EXPECT_EQ(Form3->lbUitkomst->text(), "30) Overzee");  // 318

    // It left cross mode, so a second press only says so.
    Form3->btHoeken->click();
    EXPECT_EQ(prompts_.messages, QStringList{"Alleen bij Kruislegging"});
    EXPECT_EQ(NineTexts(), Split("30 10 50 20 30 40 70 50 18"));

    // Empty neighbours count 0, so every corner of an empty cross is 72.
    Form3->cbKruis->setChecked(true);
    Form3->ClearNine();
    Form3->btHoekenClick();
    EXPECT_EQ(NineTexts(), Split("72 - 72 - - - 72 - 72"));
}

TEST_F(NineCardTest, DaySpreadSquareAndTheZirnaOrder) {
    Form1->Day.DayCards = DayCardsOf(5, 12, 40);
    ASSERT_EQ(Form1->Day.DayCards, (std::array<CardNo, 11>{0, 5, 12, 40, 57, 17, 52, 25, 69, 5, 2}));
    Form3->cbKruis->setChecked(true);
    SpreadRoute = 9;
    Form3->show();
    EXPECT_FALSE(Form3->cbKruis->isChecked());
    EXPECT_EQ(NineTexts(), Split("25 17 69 5 12 40 2 52 5"));
    EXPECT_EQ(Form3->lbUitkomst->text(), "11) Verhindering");  // 227

    Form3->cbZirna->setChecked(true);
    EXPECT_EQ(NineTexts(), Split("69 12 2 17 5 52 25 40 5"));
    EXPECT_EQ(Form3->Grid().ZirnaBuffer()[1], "25");
    Box(1)->setText("7");
    Box(5)->setText("");
    Form3->cbZirna->setChecked(false);
    EXPECT_EQ(NineTexts(), Split("25 17 69 5 12 40 2 52 5"));
    EXPECT_EQ(Form3->lbUitkomst->text(), "11) Verhindering");
}

TEST_F(NineCardTest, LineOfFiveBecomesTheCross) {
    SetCells(Split("9 9 9 9 9 9 9 9 9"));
    const char* line[] = {"5", "12", "", "40", "7"};
    QLineEdit* five[] = {Form2->Edit1, Form2->Edit2, Form2->Edit3, Form2->Edit4, Form2->Edit5};
    for (int i = 0; i < 5; ++i) five[i]->setText(QString::fromLatin1(line[i]));
    NineFromFive = true;
    SpreadRoute = 8;
    Form3->show();
    EXPECT_EQ(NineTexts(), Split("- 40 - 5 12 - - 7 -"));
    EXPECT_TRUE(Form3->cbKruis->isChecked());
    EXPECT_TRUE(CornersAre(true));
    EXPECT_EQ(Form3->Label6->text(), "---");
    EXPECT_FALSE(NineFromFive);
    EXPECT_EQ(Form3->lbUitkomst->text(), CardNames[CountOut(40 + 5 + 12 + 7)]);
    EXPECT_EQ(Form3->focusWidget(), Form3->Edit2);
}

TEST_F(NineCardTest, ThemesPutTheirCardIntoTheCentre) {
    auto pick = [](int index) {  // as the user's pick in the list
        Form3->cbThema->setCurrentIndex(index);
        emit Form3->cbThema->activated(index);
    };
    Box(5)->setText("5");

    SpreadSaved = true;
    pick(11);
    EXPECT_EQ(Box(5)->text(), "15");
    EXPECT_EQ(Form3->Label5->text(), QString::fromUtf8("[Financiën]"));
    EXPECT_EQ(Form3->Image5->hint(), CardHints[15]);
    EXPECT_EQ(Form3->Image5->picture(), LoadCardImage(15));
    EXPECT_FALSE(SpreadSaved);

    // The centre already holds the theme's card: only the label changes.
    Box(5)->setText("4");
    SpreadSaved = true;
    pick(1);
    EXPECT_EQ(Form3->Label5->text(), "[Dame]");
    EXPECT_TRUE(SpreadSaved);

    pick(0);
    EXPECT_EQ(Form3->Label5->text(), "04) Begrip");
    EXPECT_EQ(Box(5)->text(), "4");

    // A selection from code runs nothing.
    Form3->cbThema->setCurrentIndex(5);
    EXPECT_EQ(Box(5)->text(), "4");

    // A click into the centre box: the theme goes back to item 0 and the card label returns,
    // even though the number stays.
    pick(2);
    EXPECT_EQ(Form3->Label5->text(), "[Heer]");
    SpreadSaved = true;
    QTest::mouseClick(Form3->Edit5, Qt::LeftButton);
    EXPECT_EQ(Form3->cbThema->currentIndex(), 0);
    EXPECT_EQ(Form3->cbThema->currentText(), "-- Geen Thema --");
    EXPECT_EQ(Form3->Label5->text(), "03) Kracht");
    EXPECT_FALSE(SpreadSaved);

    // A new centre card replaces the theme word; the draw keeps the theme list.
    pick(10);
    random_.queue = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    Form3->btRandomClick();
    EXPECT_EQ(Form3->Label5->text(), "05) Huis");
    EXPECT_EQ(Form3->cbThema->currentIndex(), 10);
}

TEST_F(NineCardTest, ClearingKeepsHiddenCorners) {
    SetCells(Split("1 2 3 4 5 6 7 8 9"));
    Form3->cbKruis->setChecked(true);
    Form3->btWissen->click();
    EXPECT_EQ(NineTexts(), Split("1 - 3 - - - 7 - 9"));
    EXPECT_EQ(Form3->Label2->text(), "---");
    EXPECT_EQ(Form3->lbUitkomst->text(), "---");
    // Setting the box to the state it has runs no click operation: the count stays "---".
    Form3->cbKruis->setChecked(true);
    EXPECT_EQ(Form3->lbUitkomst->text(), "---");

    Form3->cbKruis->setChecked(false);
    EXPECT_TRUE(CornersAre(false));
    EXPECT_EQ(Form3->lbUitkomst->text(), CardNames[1 + 3 + 7 + 9]);

    ShowActive(Form3);  // the window's Delete key, in square mode: every cell
    SetCells(Split("1 2 3 4 5 6 7 8 9"));
    PressKey(Form3, Qt::Key_Delete);
    EXPECT_EQ(NineTexts(), QStringList(9, QString()));
    EXPECT_EQ(Form3->Label9->text(), "---");
    EXPECT_EQ(QApplication::focusWidget(), Form3->Edit1);
    Box(4)->setText("0");
    EXPECT_EQ(Form3->lbUitkomst->text(), "72) Optimisme");
}

TEST_F(NineCardTest, DrawInCrossModeFillsHiddenCornersToo) {
    Form3->cbKruis->setChecked(true);
    // The first nine repeat a card: all nine are drawn again.
    random_.queue = {0, 1, 2, 3, 4, 5, 6, 7, 0, 10, 11, 12, 13, 14, 15, 16, 17, 18};
    Form3->btRandom->click();
    EXPECT_EQ(NineTexts(), Split("11 12 13 14 15 16 17 18 19"));
    EXPECT_TRUE(CornersAre(true));
    EXPECT_EQ(Form3->lbUitkomst->text(), CardNames[CountOut(12 + 14 + 15 + 16 + 18)]);
    for (int i = 0; i < 50; ++i) {
        Form3->btRandomClick();
        std::set<CardNo> cards;
        for (int n = 1; n <= 9; ++n) cards.insert(Form3->Kruis9Card(n));
        ASSERT_EQ(cards.size(), 9u);
        ASSERT_TRUE(*cards.begin() >= 1 && *cards.rbegin() <= 72);
    }
}

TEST_F(NineCardTest, LeavingSwitchesTheZirnaOrderOffFirst) {
    Form1->Day.DayCards = DayCardsOf(5, 12, 40);
    SpreadRoute = 9;
    Form3->show();
    Form3->cbZirna->setChecked(true);
    Form3->btGoLijn5->click();
    EXPECT_FALSE(Form3->isVisible());
    EXPECT_FALSE(Form3->cbZirna->isChecked());
    EXPECT_EQ(SpreadRoute, 8);
    EXPECT_EQ(NineTexts(), Split("25 17 69 5 12 40 2 52 5"));
    EXPECT_EQ(FiveTexts(), (QStringList{"5", "12", "40", "17", "52"}));
}

TEST_F(NineCardTest, HomeButtonLeavesCrossModeTheKeyDoesNot) {
    for (bool byKey : {true, false}) {
        SCOPED_TRACE(byKey ? "key" : "button");
        ShowActive(Form3);
        Form3->cbKruis->setChecked(true);
        if (byKey)
            PressKey(Form3, Qt::Key_Home);
        else
            Form3->btHome->click();
        EXPECT_FALSE(Form3->isVisible());
        EXPECT_TRUE(Form1->isVisible());
        EXPECT_EQ(Form3->cbKruis->isChecked(), byKey);
        Form1->hide();
    }
}

TEST_F(NineCardTest, ArrowKeysAndTabSkipHiddenCorners) {
    ShowActive(Form3);
    auto right = [](int from) {
        Box(from)->setFocus();
        QTest::keyClick(Box(from), Qt::Key_Right);
        return QApplication::focusWidget();
    };
    EXPECT_EQ(right(9), Box(1));
    EXPECT_EQ(right(3), Box(4));
    Form3->cbKruis->setChecked(true);
    EXPECT_EQ(QApplication::focusWidget(), Box(2));
    for (auto [from, to] : {std::pair{2, 4}, {4, 5}, {5, 6}, {6, 8}, {8, 2}}) EXPECT_EQ(right(from), Box(to)) << from;
    Box(2)->setFocus();
    QTest::keyClick(Box(2), Qt::Key_Left);
    EXPECT_EQ(QApplication::focusWidget(), Box(8));

    // Tab: the boxes in number order, then the buttons, skipping hidden boxes.
    Box(2)->setFocus();
    QTest::keyClick(Box(2), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Box(4));
    Form3->cbKruis->setChecked(false);
    QWidget* order[] = {Box(2),         Box(3),          Box(4),           Box(5),
                        Box(6),         Box(7),          Box(8),           Box(9),
                        Form3->btOpen,  Form3->btKopie,  Form3->btBewaar,  Form3->btGoLijn5,
                        Form3->cbZirna, Box(1)};
    Box(1)->setFocus();
    for (QWidget* next : order) {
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
    Form3->btKopieClick();
    QString expected = "Mijn Zirna Kaartjes voor 1-2-2024: " + cr +
                       "05) Huis - --- - ---" + cr + "--- - --- - ---" + cr +
                       "--- - --- - 72) Optimisme" + cr + cr + "5) " + CardHints[5] + cr;
    for (const char* hint : {"- Positie 3 - ", "- Positie 8 -", "- Positie 2 -",
                             "- Positie 1 -", "- Positie 4 -", "- Positie 6 -", "- Positie 5 -"})
        expected += ") " + QString::fromLatin1(hint) + cr;
    expected += "72) " + CardHints[72] + cr + "-------" + cr;
    EXPECT_EQ(QGuiApplication::clipboard()->text(), expected);

    ShowActive(Form3);
    Box(4)->setFocus();
    Form3->btKopie->click();
    EXPECT_EQ(QApplication::focusWidget(), Box(1));
    SetCells(Split("1 17 2 05 12 40 3 52 4"));
    Form3->cbKruis->setChecked(true);
    Box(8)->setFocus();
    Form3->btKopie->click();
    const QString spaces(15, QLatin1Char(' '));
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              "Mijn Zirna Kaartjes voor 1-2-2024: " + cr + spaces + "17) Overwinnen" + cr +
                  "05) Huis - 12) Tederheid - 40) Tevredenheid" + cr + spaces +
                  "52) Voldoening" + cr + cr + "17) " + CardHints[17] + cr + "05) " +
                  CardHints[5] + cr + "12) " + CardHints[12] + cr + "40) " + CardHints[40] +
                  cr + "52) " + CardHints[52] + cr + "-------" + cr);
    EXPECT_EQ(QApplication::focusWidget(), Box(2));
}

}  // namespace
