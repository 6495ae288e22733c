// The statistics window over a span of time: the span chooser, counts against chance, one
// card's story, laying a reading out from it, and the copy text; all following the list.

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

#include "listfixture.h"
#include "ui/journal/cardbarchart.h"
#include "ui/journal/cardstatswindow.h"
#include "ui/journal/cardstorypanel.h"
#include "ui/journal/findbar.h"
#include "ui/journal/spanchooser.h"
#include "ui/main/mainwindow.h"

namespace {

class SpanStatsTest : public ListTest {
protected:
    CardStatsWindow* Open(const QStringList& lines) {
        writeList(lines);
        journalWindow()->showSavedList();
        EXPECT_TRUE(QTest::qWaitForWindowActive(journalWindow()));
        QTest::keyClick(journalWindow(), Qt::Key_I, Qt::ControlModifier);
        return journalWindow()->statistics();
    }
};

// today is 14 February 2024 (the fixed clock). Card 44 comes back in the last days; one line
// has no readable date.
QStringList Journal() {
    return {
        "02.mrt.23 (oud) / 01 02 03",
        "28.dec.23 *(vorig jaar) / 05 06 07 08 09",
        "20.jan.24 (a) / 44 10 11",
        "10.Feb.24 (b) / 12 44 13",
        "12.feb.24 #(c) / 00 14 00 15 44 16 00 17 00",
        "13.feb.24 (d) / 44 18 19",
        "hand geschreven / 44 20 21",
    };
}

// The from..to dates typed as the window shows them are read as shown, key by key as the user
// types; a date that cannot be read is marked and not used.
TEST_F(SpanStatsTest, DatesTypedAsShown) {
    CardStatsWindow* stats = Open(Journal());
    ASSERT_NE(stats, nullptr);
    stats->spanChooser()->choose(SpanChoice::Range);
    DateField* from = stats->spanChooser()->fromEdit();
    DateField* to = stats->spanChooser()->toEdit();
    const struct {
        const char* from;
        const char* to;
        int lines;  // counted in the span
    } cases[] = {
        {"28-12-2023", "20-1-2024", 2},
        {"28.12.2023", "13.02.2024", 5},
        {"1-1-24", "12-2-24", 3},
        {"2-3-23", "2-3-23", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        for (DateField* field : {from, to}) {
            field->selectAll();
            QTest::keyClicks(field, field == from ? c.from : c.to);
            EXPECT_TRUE(field->readable());
        }
        EXPECT_EQ(from->date(), *readTypedDate(QString::fromLatin1(c.from), today()));
        EXPECT_EQ(to->date(), *readTypedDate(QString::fromLatin1(c.to), today()));
        EXPECT_EQ(stats->stats().lines, c.lines);
    }
    // 31 February: marked, and the figures keep the last readable span (2 March 2023).
    from->selectAll();
    QTest::keyClicks(from, "31-2-2024");
    EXPECT_FALSE(from->readable());
    EXPECT_FALSE(from->toolTip().isEmpty());
    EXPECT_EQ(from->date(), QDate(2023, 3, 2));
    EXPECT_EQ(stats->stats().lines, 1);
}

TEST_F(SpanStatsTest, SpanKindsAndSearchNarrowTheFigures) {
    CardStatsWindow* stats = Open(Journal());
    ASSERT_NE(stats, nullptr);
    EXPECT_EQ(stats->stats().lines, 7);
    EXPECT_EQ(stats->stats().count[44], 5);
    EXPECT_TRUE(stats->readingsLabel()->text().contains("zonder datum: 1 (meegeteld)"));

    // The last 7 days: 8..14 February.
    stats->spanChooser()->choose(SpanChoice::Last7Days);
    EXPECT_EQ(stats->stats().lines, 3);
    EXPECT_EQ(stats->stats().count[44], 3);
    EXPECT_TRUE(stats->readingsLabel()->text().contains("zonder datum: 1 (niet in deze periode)"));
    EXPECT_EQ(stats->figures().drawn, 3 + 5 + 3);
    EXPECT_EQ(stats->figures().recurringCards(), QList<int>{44});
    EXPECT_TRUE(stats->chanceLabel()->text().contains("Kaarten die terugkomen: 44) Onpeilbaar (3x)"));
    EXPECT_TRUE(stats->absentLabel()->text().startsWith("Niet gekomen (63): 1, 2, 3,"));
    EXPECT_EQ(stats->topTenTable()->item(0, 1)->text(), "44) Onpeilbaar");
    EXPECT_EQ(stats->topTenTable()->item(0, 2)->text(), "3 \u2605");
    EXPECT_EQ(stats->topTenTable()->item(0, 3)->text(), "0,2");  // 11 / 72

    // A chosen year, and from..to over the turn of the year.
    stats->spanChooser()->choose(SpanChoice::Year);
    stats->spanChooser()->setYear(2023);
    EXPECT_EQ(stats->stats().lines, 2);
    stats->spanChooser()->choose(SpanChoice::Range);
    stats->spanChooser()->setRange(QDate(2023, 12, 28), QDate(2024, 1, 20));
    EXPECT_EQ(stats->stats().lines, 2);

    // The span combines with the kinds and with a search, and follows the list.
    stats->spanChooser()->choose(SpanChoice::ThisYear);
    EXPECT_EQ(stats->stats().lines, 4);
    journalWindow()->showNineBox()->setChecked(false);
    EXPECT_EQ(stats->stats().lines, 3);
    QTest::keyClick(journalWindow(), Qt::Key_F, Qt::ControlModifier);
    QTest::keyClicks(journalWindow()->findBar()->findField(), "feb.24");  // a month typed as shown
    EXPECT_EQ(journalWindow()->lineCount(), 2);

    // Copied at once, before the figures would follow the typing by themselves: they are
    // counted first.
    stats->copyTextButton()->click();
    EXPECT_EQ(stats->stats().lines, 2);
    const QStringList copied = QGuiApplication::clipboard()->text().split(QStringLiteral("\r\n"));
    EXPECT_EQ(copied.value(0), "Kaartstatistiek");
    EXPECT_EQ(copied.value(1), "Telt 2 van de 7 leggingen in de lijst; soorten: 3-Legging en "
                               "5-Legging; zoeken: \u201efeb.24\u201d");
    EXPECT_EQ(copied.value(2), "Dit jaar: 1-1-2024 t/m 31-12-2024");
    EXPECT_EQ(copied.value(3), "Data van de leggingen: 10-2-2024 t/m 13-2-2024");
    EXPECT_EQ(copied.value(4), "Leggingen: 2 (3-Legging: 2, 5-Legging: 0, 9-Legging: 0, zonder soort: 0)");
}

TEST_F(SpanStatsTest, ACardsStoryAndItsLastReadingLaidOut) {
    CardStatsWindow* stats = Open(Journal());
    CardStoryPanel* story = stats->storyPanel();
    stats->spanChooser()->choose(SpanChoice::LastThreeMonths);

    // By its number, typed.
    story->cardBox()->setFocus();
    story->cardBox()->selectAll();
    QTest::keyClicks(story->cardBox(), "44");
    EXPECT_EQ(stats->chosenCard(), 44);
    EXPECT_EQ(story->story().appearances, 4);
    EXPECT_TRUE(story->story().byWeek);
    EXPECT_TRUE(story->titleLabel()->text().startsWith("44) Onpeilbaar: in 4 leggingen, per week"));
    EXPECT_EQ(story->positionsTable()->item(0, 1)->text(), "2");  // three cards, place 1
    EXPECT_EQ(story->positionsTable()->item(0, 2)->text(), "1");
    EXPECT_EQ(story->positionsTable()->item(2, 5)->text(), "1");  // nine cards, the centre
    EXPECT_EQ(story->lastTable()->rowCount(), 4);
    EXPECT_EQ(story->lastTable()->item(0, 0)->text(), "13.feb.24 (d) / 44 18 19");

    // A double-click on a last reading lays it out in the main window, as the list does.
    QTableWidget* last = story->lastTable();
    const QPoint at = last->visualItemRect(last->item(2, 0)).center();
    QTest::mouseClick(last->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(last->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_EQ(mainWindow()->choiceBox(1)->currentIndex(), 11);  // "10.Feb.24 (b) / 12 44 13"
    EXPECT_EQ(mainWindow()->choiceBox(2)->currentIndex(), 43);
    QTest::keyClick(last, Qt::Key_Down);
    QTest::keyClick(last, Qt::Key_Return);
    EXPECT_EQ(mainWindow()->choiceBox(1)->currentIndex(), 43);  // "20.jan.24 (a) / 44 10 11"

    // By a row of the table; the span changes the story with it.
    QTableWidget* table = stats->topTenTable();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier,
                      table->visualItemRect(table->item(1, 1)).center());
    const int second = table->item(1, 1)->data(Qt::UserRole).toInt();
    EXPECT_EQ(stats->chosenCard(), second);
    EXPECT_EQ(story->cardBox()->value(), second);

    // By its bar: a click, or Enter on the bar the arrow keys moved to; the bar stands out.
    CardBarChart* chart = stats->chart();
    const QRect bar = chart->barRect(44);
    QTest::mouseClick(chart, Qt::LeftButton, Qt::NoModifier, QPoint(bar.center().x(), bar.bottom() - 1));
    EXPECT_EQ(stats->chosenCard(), 44);
    EXPECT_EQ(chart->chosenCard(), 44);
    EXPECT_EQ(story->cardBox()->value(), 44);
    chart->setFocus();
    QTest::keyClick(chart, Qt::Key_Right);
    QTest::keyClick(chart, Qt::Key_Return);
    EXPECT_EQ(stats->chosenCard(), 45);
    EXPECT_EQ(chart->chosenCard(), 45);

    stats->chooseCard(44);
    stats->spanChooser()->choose(SpanChoice::All);
    EXPECT_EQ(story->story().appearances, 5);
    EXPECT_EQ(story->story().undated, 1);
    EXPECT_TRUE(story->titleLabel()->text().contains("1 zonder datum"));

    stats->copyTextButton()->click();
    const QString copied = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(copied.contains("\r\nVerhaal van 44) Onpeilbaar: in 5 leggingen, per maand (1 zonder "
                                "datum, niet in de grafiek)\r\n"))
        << copied.toStdString();
    EXPECT_TRUE(copied.contains("\r\nhand geschreven / 44 20 21\r\n"));
}

}  // namespace
