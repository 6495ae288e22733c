// The list window's find bar and its card statistics: narrowing while typing, Escape, acting on
// the lines found, and the statistics window following the list.

#include "ui/journal/findbar.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include "listfixture.h"
#include "ui/journal/cardstatswindow.h"
#include "ui/main/mainwindow.h"

namespace {

class FindTest : public ListTest {
protected:
    void Open(const QStringList& lines) {
        WriteList(lines);
        journalWindow()->ShowSavedList();
        ASSERT_TRUE(QTest::qWaitForWindowActive(journalWindow()));
    }
    static void Type(const QString& text) {
        QTest::keyClicks(journalWindow()->findBar->edZoek, text);
    }
    static void Ctrl(Qt::Key key) { QTest::keyClick(journalWindow(), key, Qt::ControlModifier); }
};

// Twelve lines, four of each kind; card 33 in the first three-card line and in two nine-card
// lines, and a remark that names a number.
QStringList Journal() {
    QStringList lines = TwelveLines();
    lines[0] = "01.jan.24 (drie 1) / 33 02 11";
    lines[2] = "01.jan.24 #(negen 1) / 01 02 03 04 05 06 07 08 33";
    lines[8] = "03.jan.24 #(negen 33) / 01 02 03 04 05 06 07 08 33";
    lines[5] = "02.jan.24 #(Caf\u00e9 33) / 01 02 03 04 05 06 07 08 13";
    return lines;
}

TEST_F(FindTest, TypingNarrowsAndEscapeRestores) {
    Open(Journal());
    const QByteArray before = ReadFileBytes(kListFileName);
    QList<QRect> layout;
    for (QWidget* w : journalWindow()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (w != journalWindow()->findBar) layout << w->geometry();
    }

    Ctrl(Qt::Key_F);
    EXPECT_TRUE(journalWindow()->findBar->isVisible());
    EXPECT_EQ(journalWindow()->findBar->lbZoek->text(), "Zoek:");
    EXPECT_TRUE(journalWindow()->findBar->edZoek->hasFocus());
    EXPECT_EQ(journalWindow()->size(), QSize(421, 546 + FindBar::kHeight));
    EXPECT_EQ(journalWindow()->findBar->geometry().top(), 546);
    QList<QRect> layoutNow;
    for (QWidget* w : journalWindow()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (w != journalWindow()->findBar) layoutNow << w->geometry();
    }
    EXPECT_EQ(layoutNow, layout);  // nothing of the window's own layout moves

    // Each key narrows: "3" is card 3, "33" card 33 (never the remark "negen 33").
    Type("3");
    EXPECT_EQ(journalWindow()->Lines(),
              (QStringList{Journal()[2], Journal()[5], Journal()[8], Journal()[11]}));
    Type("3");
    EXPECT_EQ(journalWindow()->Lines(), (QStringList{Journal()[0], Journal()[2], Journal()[8]}));
    EXPECT_EQ(journalWindow()->countLabel->text(), "Aantal Vragen: 3 v 12");
    EXPECT_FALSE(journalWindow()->lineLabel->isVisible());
    EXPECT_EQ(journalWindow()->CurrentPlace(), 2);
    EXPECT_TRUE(journalWindow()->SelectedPlaces().isEmpty());

    // Text: remarks, case and accents aside.
    journalWindow()->findBar->edZoek->clear();
    Type("CAFE");
    EXPECT_EQ(journalWindow()->Lines(), QStringList{Journal()[5]});
    EXPECT_EQ(journalWindow()->countLabel->text(), "Aantal Vragen: 1 v 12");

    // The kind boxes still narrow underneath the search.
    journalWindow()->findBar->edZoek->setText("33");
    journalWindow()->showThreeBox->setChecked(false);
    EXPECT_EQ(journalWindow()->Lines(), (QStringList{Journal()[2], Journal()[8]}));
    EXPECT_EQ(journalWindow()->countLabel->text(), "Aantal Vragen: 2 v 12");

    // Escape in the field: the list as before the search (three-card lines left out by the
    // box), the bar closed, the window its own size, and the window still open.
    QTest::keyClick(journalWindow()->findBar->edZoek, Qt::Key_Escape);
    QStringList fiveNine = Journal();
    for (int i = 9; i >= 0; i -= 3) fiveNine.removeAt(i);
    EXPECT_EQ(journalWindow()->Lines(), fiveNine);
    EXPECT_EQ(journalWindow()->countLabel->text(), "Aantal Vragen: 8 v 12");
    EXPECT_FALSE(journalWindow()->findBar->isVisible());
    EXPECT_EQ(journalWindow()->size(), QSize(421, 546));
    EXPECT_TRUE(journalWindow()->isVisible());
    EXPECT_FALSE(journalWindow()->Searching());

    // From the whole list: back to it with its count and line number.
    journalWindow()->ShowSavedList();
    Ctrl(Qt::Key_F);
    Type("gezag");
    EXPECT_EQ(journalWindow()->LineCount(), 3);
    journalWindow()->findBar->btSluit->click();
    EXPECT_EQ(journalWindow()->Lines(), Journal());
    EXPECT_EQ(journalWindow()->countLabel->text(), "Aantal Vragen: 12");
    EXPECT_TRUE(journalWindow()->lineLabel->isVisible());

    // Escape outside the field closes the window as always; the search never wrote the file.
    QTest::keyClick(journalWindow()->listView, Qt::Key_Escape);
    EXPECT_FALSE(journalWindow()->isVisible());
    EXPECT_EQ(ReadFileBytes(kListFileName), before);
}

TEST_F(FindTest, DeletingAFoundLineRemovesExactlyThatLine) {
    // Two equal lines: as in a list narrowed by kind, the later one in the file goes.
    QStringList lines = Journal();
    lines.insert(4, "09.jan.24 (zoek mij) / 05 06 07");
    lines.append("09.jan.24 (zoek mij) / 05 06 07");
    lines.insert(7, "09.jan.24 (zoek ook mij) / 05 06 07");
    Open(lines);
    Ctrl(Qt::Key_F);
    Type("zoek");
    ASSERT_EQ(journalWindow()->LineCount(), 3);
    Click(1);  // "zoek ook mij"
    Click(2, Qt::ControlModifier);
    Click(1, Qt::ControlModifier);
    Click(1, Qt::ControlModifier);  // both selected, the current one the first
    ASSERT_EQ(journalWindow()->SelectedPlaces().size(), 2);
    ASSERT_EQ(journalWindow()->CurrentPlace(), 1);
    journalWindow()->deleteSelectionButton->click();
    QStringList expect = lines;
    expect.removeAt(7);
    EXPECT_EQ(FileLines(), expect);
    EXPECT_EQ(FileLines(kBackupFileName), lines);
    // Afterwards the whole list, as after deleting from a narrowed one.
    EXPECT_EQ(journalWindow()->Lines(), expect);
    EXPECT_FALSE(journalWindow()->Searching());
    EXPECT_FALSE(journalWindow()->findBar->isVisible());

    Ctrl(Qt::Key_F);
    Type("zoek mij");
    ASSERT_EQ(journalWindow()->LineCount(), 2);
    Click(0);
    journalWindow()->deleteSelectionButton->click();
    expect.removeLast();  // the later of the two equal lines
    EXPECT_EQ(FileLines(), expect);
}

TEST_F(FindTest, LayingOutActsOnTheLinesFound) {
    Open(Journal());
    Ctrl(Qt::Key_F);
    Type("drie");
    ASSERT_EQ(journalWindow()->LineCount(), 4);
    Click(0);
    journalWindow()->layOutButton->click();
    EXPECT_EQ(mainWindow()->choiceBox(1)->currentIndex(), 32);  // card 33
    Click(1);
    Key(Qt::Key_Down);  // lays out the line moved to: "drie 3"
    EXPECT_EQ(journalWindow()->CurrentPlace(), 2);
    EXPECT_EQ(mainWindow()->choiceBox(3)->currentIndex(), 12);  // card 13
}

TEST_F(FindTest, StatisticsFollowTheListShown) {
    Open(Journal());
    Ctrl(Qt::Key_I);
    CardStatsWindow* stats = journalWindow()->Statistics();
    ASSERT_NE(stats, nullptr);
    ASSERT_TRUE(stats->isVisible());
    EXPECT_EQ(stats->windowTitle(), "Kaartstatistiek");
    EXPECT_EQ(stats->Stats().lines, 12);
    EXPECT_EQ(stats->Stats().count[33], 3);
    EXPECT_EQ(stats->BarValues().size(), 72);
    EXPECT_EQ(stats->BarValues()[32], 3);
    EXPECT_EQ(stats->lbPeriode->text(), "Periode: 1-1-2024 t/m 4-1-2024");
    EXPECT_EQ(stats->tbTopTien->rowCount(), 10);

    // A search narrows the statistics with the list.
    QTest::keyClick(journalWindow(), Qt::Key_F, Qt::ControlModifier);
    Type("negen");
    EXPECT_EQ(stats->Stats().lines, 3);
    EXPECT_EQ(stats->Stats().nine, 3);
    EXPECT_EQ(stats->Stats().three, 0);
    EXPECT_EQ(stats->BarValues()[32], 2);
    EXPECT_EQ(stats->tbTopTien->item(0, 0)->text(), "01) Begin");  // 1..8 three times each
    EXPECT_EQ(stats->tbTopTien->item(0, 1)->text(), "3 \u2605");  // 3 of 27 cards drawn
    EXPECT_TRUE(stats->tbTopTien->item(0, 3)->text().startsWith("Het Ei -- Begin"));

    // Kinds too, and Escape brings back the figures of the list before the search.
    journalWindow()->showNineBox->setChecked(false);
    EXPECT_EQ(stats->Stats().lines, 0);
    QTest::keyClick(journalWindow()->findBar->edZoek, Qt::Key_Escape);
    EXPECT_EQ(stats->Stats().lines, 8);

    // A save brings the new line in.
    journalWindow()->ShowSavedList();
    prompts_.inputAnswers.push_back(QString("nog een"));
    mainWindow()->saveButton->click();
    EXPECT_EQ(stats->Stats().lines, 13);

    stats->copyTextButton->click();
    const QString copied = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(copied.startsWith("Kaartstatistiek\rPeriode: alles\rSoorten: 3-Legging, "
                                  "5-Legging, 9-Legging; zoekterm: geen\rLeggingen: 13 (3-Legging: 5,"))
        << copied.toStdString();
    QTest::keyClick(stats, Qt::Key_Escape);
    EXPECT_FALSE(stats->isVisible());
    EXPECT_TRUE(journalWindow()->isVisible());
}

// The statistics window keeps the rows of its table that stay the same: after each list it shows
// what a window made for that list alone shows.
TEST(KaartStatTable, ShowsTheFiguresOfEveryNewList) {
    const QStringList first = {"01.jan.24 (a) / 01 02 03", "02.jan.24 (b) / 01 02 04"};
    const QStringList lists[] = {
        first,
        first + QStringList{"03.jan.24 (c) / 02 05 06"},  // card 2 first; rows 3 and 4 stay
        {"01.jan.24 (a) / 01 01 01"},                     // fewer rows
        first,
        {},
    };
    CardStatsWindow reused;
    for (const QStringList& lines : lists) {
        reused.ShowStats(ListLines(lines));
        CardStatsWindow fresh;
        fresh.ShowStats(ListLines(lines));
        ASSERT_EQ(reused.tbTopTien->rowCount(), fresh.tbTopTien->rowCount())
            << lines.join('|').toStdString();
        for (int r = 0; r < fresh.tbTopTien->rowCount(); ++r) {
            for (int c = 0; c < 3; ++c) {
                EXPECT_EQ(reused.tbTopTien->item(r, c)->text(), fresh.tbTopTien->item(r, c)->text())
                    << lines.join('|').toStdString() << " row " << r << " column " << c;
                EXPECT_EQ(reused.tbTopTien->item(r, c)->toolTip(),
                          fresh.tbTopTien->item(r, c)->toolTip());
            }
        }
    }
}

}  // namespace
