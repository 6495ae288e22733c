// The list window's find bar and its card statistics: narrowing while typing, Escape, acting on
// the lines found, and the statistics window following the list.

#include "ui/journal/findbar.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QSpinBox>
#include <QTableWidget>
#include <QAction>
#include <QContextMenuEvent>
#include <QFocusFrame>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include "listfixture.h"
#include "ui/controls/keepingedit.h"
#include "ui/journal/cardbarchart.h"
#include "ui/journal/cardstatswindow.h"
#include "ui/journal/cardstorypanel.h"
#include "ui/journal/spanchooser.h"
#include "ui/main/mainwindow.h"

namespace {

class FindTest : public ListTest {
protected:
    void Open(const QStringList& lines) {
        writeList(lines);
        journalWindow()->showSavedList();
        ASSERT_TRUE(QTest::qWaitForWindowActive(journalWindow()));
    }
    static void Type(const QString& text) {
        QTest::keyClicks(journalWindow()->findBar()->findField(), text);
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
        if (w != journalWindow()->findBar() && !qobject_cast<QFocusFrame*>(w)) layout << w->geometry();
    }

    Ctrl(Qt::Key_F);
    EXPECT_TRUE(journalWindow()->findBar()->isVisible());
    EXPECT_EQ(journalWindow()->findBar()->findLabel()->text(), "Zoek:");
    EXPECT_TRUE(journalWindow()->findBar()->findField()->hasFocus());
    EXPECT_EQ(journalWindow()->size(), QSize(421, 546 + FindBar::kHeight));
    EXPECT_EQ(journalWindow()->findBar()->geometry().top(), 546);
    QList<QRect> layoutNow;
    for (QWidget* w : journalWindow()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (w != journalWindow()->findBar() && !qobject_cast<QFocusFrame*>(w)) layoutNow << w->geometry();
    }
    EXPECT_EQ(layoutNow, layout);  // nothing of the window's own layout moves

    // Each key narrows: "3" is card 3, "33" card 33 (never the remark "negen 33").
    Type("3");
    EXPECT_EQ(journalWindow()->lines(),
              (QStringList{Journal()[2], Journal()[5], Journal()[8], Journal()[11]}));
    Type("3");
    EXPECT_EQ(journalWindow()->lines(), (QStringList{Journal()[0], Journal()[2], Journal()[8]}));
    EXPECT_EQ(journalWindow()->countLabel()->text(), "Aantal Vragen: 3 v 12");
    EXPECT_FALSE(journalWindow()->lineLabel()->isVisible());
    EXPECT_EQ(journalWindow()->currentPlace(), 2);
    EXPECT_TRUE(journalWindow()->selectedPlaces().isEmpty());

    // Text: remarks, case and accents aside.
    journalWindow()->findBar()->findField()->clear();
    Type("CAFE");
    EXPECT_EQ(journalWindow()->lines(), QStringList{Journal()[5]});
    EXPECT_EQ(journalWindow()->countLabel()->text(), "Aantal Vragen: 1 v 12");

    // The kind boxes still narrow underneath the search.
    journalWindow()->findBar()->findField()->setText("33");
    journalWindow()->showThreeBox()->setChecked(false);
    EXPECT_EQ(journalWindow()->lines(), (QStringList{Journal()[2], Journal()[8]}));
    EXPECT_EQ(journalWindow()->countLabel()->text(), "Aantal Vragen: 2 v 12");

    // Escape in the field: the list as before the search (three-card lines left out by the
    // box), the bar closed, the window its own size, and the window still open.
    QTest::keyClick(journalWindow()->findBar()->findField(), Qt::Key_Escape);
    QStringList fiveNine = Journal();
    for (int i = 9; i >= 0; i -= 3) fiveNine.removeAt(i);
    EXPECT_EQ(journalWindow()->lines(), fiveNine);
    EXPECT_EQ(journalWindow()->countLabel()->text(), "Aantal Vragen: 8 v 12");
    EXPECT_FALSE(journalWindow()->findBar()->isVisible());
    EXPECT_EQ(journalWindow()->size(), QSize(421, 546));
    EXPECT_TRUE(journalWindow()->isVisible());
    EXPECT_FALSE(journalWindow()->searching());

    // From the whole list: back to it with its count and line number.
    journalWindow()->showSavedList();
    Ctrl(Qt::Key_F);
    Type("gezag");
    EXPECT_EQ(journalWindow()->lineCount(), 3);
    journalWindow()->findBar()->closeButton()->click();
    EXPECT_EQ(journalWindow()->lines(), Journal());
    EXPECT_EQ(journalWindow()->countLabel()->text(), "Aantal Vragen: 12");
    EXPECT_TRUE(journalWindow()->lineLabel()->isVisible());

    // Escape outside the field closes the window as always; the search never wrote the file.
    QTest::keyClick(journalWindow()->listView(), Qt::Key_Escape);
    EXPECT_FALSE(journalWindow()->isVisible());
    EXPECT_EQ(ReadFileBytes(kListFileName), before);
}

TEST_F(FindTest, DeletingAFoundLineRemovesExactlyThatLine) {
    // Two equal lines: as in a list narrowed by kind, the one chosen goes.
    QStringList lines = Journal();
    lines.insert(4, "09.jan.24 (zoek mij) / 05 06 07");
    lines.append("09.jan.24 (zoek mij) / 05 06 07");
    lines.insert(7, "09.jan.24 (zoek ook mij) / 05 06 07");
    Open(lines);
    Ctrl(Qt::Key_F);
    Type("zoek");
    ASSERT_EQ(journalWindow()->lineCount(), 3);
    Click(1);  // "zoek ook mij"
    Click(2, Qt::ControlModifier);
    Click(1, Qt::ControlModifier);
    Click(1, Qt::ControlModifier);  // both selected, the current one the first
    ASSERT_EQ(journalWindow()->selectedPlaces().size(), 2);
    ASSERT_EQ(journalWindow()->currentPlace(), 1);
    journalWindow()->deleteSelectionButton()->click();
    QStringList expect = lines;
    expect.removeAt(7);
    EXPECT_EQ(FileLines(), expect);
    EXPECT_EQ(FileLines(kBackupFileName), lines);
    // Afterwards the whole list, as after deleting from a narrowed one.
    EXPECT_EQ(journalWindow()->lines(), expect);
    EXPECT_FALSE(journalWindow()->searching());
    EXPECT_FALSE(journalWindow()->findBar()->isVisible());

    Ctrl(Qt::Key_F);
    Type("zoek mij");
    ASSERT_EQ(journalWindow()->lineCount(), 2);
    Click(0);
    journalWindow()->deleteSelectionButton()->click();
    expect.removeAt(4);  // the first of the two equal lines, the one clicked
    EXPECT_EQ(FileLines(), expect);
}

TEST_F(FindTest, LayingOutActsOnTheLinesFound) {
    Open(Journal());
    Ctrl(Qt::Key_F);
    Type("drie");
    ASSERT_EQ(journalWindow()->lineCount(), 4);
    Click(0);
    journalWindow()->layOutButton()->click();
    EXPECT_EQ(mainWindow()->choiceBox(1)->currentIndex(), 32);  // card 33
    Click(1);
    Key(Qt::Key_Down);  // lays out the line moved to: "drie 3"
    EXPECT_EQ(journalWindow()->currentPlace(), 2);
    EXPECT_EQ(mainWindow()->choiceBox(3)->currentIndex(), 12);  // card 13
}

// After a search the keyboard alone chooses a found line and lays it out: the browsing keys in
// the field move through the lines found, Enter lays the current one out, Alt+L reaches the list.
TEST_F(FindTest, FoundLinesByKeyboard) {
    Open(Journal());
    Ctrl(Qt::Key_F);
    QLineEdit* field = journalWindow()->findBar()->findField();
    Type("drie");
    ASSERT_EQ(journalWindow()->lineCount(), 4);
    EXPECT_EQ(journalWindow()->currentPlace(), 3);
    EXPECT_TRUE(journalWindow()->selectedPlaces().isEmpty());

    const int before = mainWindow()->choiceBox(1)->currentIndex();
    // Each key, where it leaves the current line; the field keeps its text and the focus.
    const struct {
        Qt::Key key;
        int place;
    } moves[] = {{Qt::Key_Up, 2},       {Qt::Key_Up, 1},   {Qt::Key_Home, 0},
                 {Qt::Key_Up, 0},       {Qt::Key_End, 3},  {Qt::Key_Down, 3},
                 {Qt::Key_PageUp, 0},   {Qt::Key_PageDown, 3}, {Qt::Key_Up, 2}};
    for (const auto& move : moves) {
        QTest::keyClick(field, move.key);
        EXPECT_EQ(journalWindow()->currentPlace(), move.place) << QKeySequence(move.key).toString().toStdString();
        EXPECT_EQ(journalWindow()->selectedPlaces(), QList<int>{move.place});
    }
    EXPECT_EQ(field->text(), "drie");
    EXPECT_TRUE(field->hasFocus());
    // Browsing lays nothing out; Enter does, the line the list marks.
    EXPECT_EQ(mainWindow()->choiceBox(1)->currentIndex(), before);
    const QString chosen = journalWindow()->lines()[2];
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(mainWindow()->choiceBox(1)->currentIndex() + 1, chosen.right(8).left(2).toInt());
    EXPECT_EQ(mainWindow()->choiceBox(3)->currentIndex() + 1, chosen.right(2).toInt());
    EXPECT_TRUE(prompts_.messages.isEmpty());
    // Shift with Home keeps the field's own meaning: selecting its text.
    QTest::keyClick(field, Qt::Key_Home, Qt::ShiftModifier);
    EXPECT_EQ(journalWindow()->currentPlace(), 2);

    // Right after a search nothing is selected: Enter takes the line marked current.
    field->clear();
    Type("negen");
    ASSERT_TRUE(journalWindow()->selectedPlaces().isEmpty());
    const QString last = journalWindow()->lines().last();
    QTest::keyClick(field, Qt::Key_Enter);
    EXPECT_EQ(mainWindow()->choiceBox(1)->currentIndex() + 1, last.mid(last.indexOf('/') + 2, 2).toInt());

    // The window's keys work from the field: Ctrl+I (and Ctrl+E, Ctrl+P: the export tests),
    // and Alt+L gives the list the focus.
    QTest::keyClick(field, Qt::Key_L, Qt::AltModifier);
    EXPECT_TRUE(journalWindow()->listView()->hasFocus());
    field->setFocus();
    QTest::keyClick(field, Qt::Key_I, Qt::ControlModifier);
    ASSERT_NE(journalWindow()->statistics(), nullptr);
    EXPECT_TRUE(journalWindow()->statistics()->isVisible());
    journalWindow()->statistics()->close();

    // "Kies Legging" with nothing chosen, or with two lines, says so and lays nothing out.
    journalWindow()->activateWindow();
    field->clear();
    Type("zzz");
    ASSERT_EQ(journalWindow()->lineCount(), 0);
    QTest::keyClick(field, Qt::Key_Return);
    journalWindow()->layOutButton()->click();
    field->clear();
    Click(0);
    Click(1, Qt::ControlModifier);
    journalWindow()->layOutButton()->click();
    EXPECT_EQ(prompts_.messages,
              (QStringList{"Er is geen legging gekozen: kies er een in de lijst.",
                           "Er is geen legging gekozen: kies er een in de lijst.",
                           "Er zijn 2 leggingen gekozen: kies er een."}));
}

// The count of the whole file follows lines another program adds, with a search open and with
// the kinds narrowed, and so do the statistics' figures of what they count.
TEST_F(FindTest, TotalsFollowTheFileWhileSearching) {
    Open(Journal());
    Ctrl(Qt::Key_F);
    Type("negen");
    ASSERT_EQ(journalWindow()->countLabel()->text(), "Aantal Vragen: 3 v 12");
    Ctrl(Qt::Key_I);
    ASSERT_NE(journalWindow()->statistics(), nullptr);
    writeList(Journal() << "05.jan.24 #(negen 5) / 33 02 03 04 05 06 07 08 09");
    QTRY_COMPARE(journalWindow()->countLabel()->text(), QString("Aantal Vragen: 4 v 13"));
    EXPECT_EQ(journalWindow()->statisticsScope().total, 13);
    QTRY_VERIFY(journalWindow()->statistics()->scopeLabel()->text().startsWith("Telt 4 van de 13 "));

    journalWindow()->showThreeBox()->setChecked(false);
    writeList(Journal() << "05.jan.24 #(negen 5) / 33 02 03 04 05 06 07 08 09"
                        << "06.jan.24 (drie 9) / 01 02 03");
    QTRY_COMPARE(journalWindow()->countLabel()->text(), QString("Aantal Vragen: 4 v 14"));
    // Without a search too, and back to the whole list's own label.
    QTest::keyClick(journalWindow()->findBar()->findField(), Qt::Key_Escape);
    EXPECT_EQ(journalWindow()->countLabel()->text(), "Aantal Vragen: 9 v 14");
    journalWindow()->showThreeBox()->setChecked(true);
    writeList(Journal());
    QTRY_COMPARE(journalWindow()->countLabel()->text(), QString("Aantal Vragen: 12"));
}

TEST_F(FindTest, StatisticsFollowTheListShown) {
    Open(Journal());
    Ctrl(Qt::Key_I);
    CardStatsWindow* stats = journalWindow()->statistics();
    ASSERT_NE(stats, nullptr);
    ASSERT_TRUE(stats->isVisible());
    EXPECT_EQ(stats->windowTitle(), "Kaartstatistiek");
    EXPECT_EQ(stats->stats().lines, 12);
    EXPECT_EQ(stats->stats().count[33], 3);
    EXPECT_EQ(stats->barValues().size(), 72);
    EXPECT_EQ(stats->barValues()[32], 3);
    EXPECT_EQ(stats->periodLabel()->text(),
              "Alles: alle leggingen, ook die zonder datum    Data van de leggingen: 1-1-2024 t/m 4-1-2024");
    EXPECT_EQ(stats->topTenTable()->rowCount(), 11);  // two cards share the tenth place
    EXPECT_EQ(stats->topTenTable()->item(10, 0)->text(), stats->topTenTable()->item(9, 0)->text());

    // A search narrows the statistics with the list.
    QTest::keyClick(journalWindow(), Qt::Key_F, Qt::ControlModifier);
    Type("negen");
    // The figures follow once the typing pauses.
    QTRY_COMPARE(stats->stats().lines, 3);
    EXPECT_EQ(stats->stats().nine, 3);
    EXPECT_EQ(stats->stats().three, 0);
    EXPECT_EQ(stats->barValues()[32], 2);
    EXPECT_EQ(stats->topTenTable()->item(0, 0)->text(), "1 (gedeeld)");  // 1..8 three times each
    EXPECT_EQ(stats->topTenTable()->item(0, 1)->text(), "01) Begin");
    EXPECT_EQ(stats->topTenTable()->item(0, 2)->text(), "3 \u2605");  // 3 of 27 cards drawn
    EXPECT_TRUE(stats->topTenTable()->item(0, 4)->text().startsWith("Het Ei -- Begin"));
    EXPECT_EQ(stats->scopeLabel()->text(), "Telt 3 van de 12 leggingen in de lijst; soorten: "
                                           "alle; zoeken: \u201enegen\u201d");

    // Another program adds a line meanwhile, the user typing in the list window: the search
    // and its statistics take the line in, and the window's focus stays in the field.
    QLineEdit* field = journalWindow()->findBar()->findField();
    ASSERT_EQ(journalWindow()->focusWidget(), field);
    writeList(Journal() << "05.jan.24 #(negen 5) / 33 02 03 04 05 06 07 08 09");
    QTRY_COMPARE(stats->stats().lines, 4);
    EXPECT_EQ(stats->barValues()[32], 3);
    EXPECT_EQ(journalWindow()->lineCount(), 4);
    EXPECT_EQ(field->text(), "negen");
    EXPECT_EQ(journalWindow()->focusWidget(), field);

    // Kinds too, and Escape brings back the figures of the list before the search.
    journalWindow()->showNineBox()->setChecked(false);
    EXPECT_EQ(stats->stats().lines, 0);
    QTest::keyClick(journalWindow()->findBar()->findField(), Qt::Key_Escape);
    EXPECT_EQ(stats->stats().lines, 8);

    // A save brings the new line in.
    journalWindow()->showSavedList();
    prompts_.inputAnswers.push_back(QString("nog een"));
    mainWindow()->saveButton()->click();
    EXPECT_EQ(stats->stats().lines, 14);

    stats->copyTextButton()->click();
    const QString copied = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(copied.startsWith("Kaartstatistiek\r\nTelt alle 14 leggingen in de lijst; "
                                  "soorten: alle; geen zoekopdracht\r\nAlles: alle leggingen, ook die "
                                  "zonder datum\r\nData van de leggingen: "))
        << copied.toStdString();
    EXPECT_TRUE(copied.contains("\r\nLeggingen: 14 (3-Legging: 5,")) << copied.toStdString();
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
        reused.showStats(ListLines(lines));
        CardStatsWindow fresh;
        fresh.showStats(ListLines(lines));
        ASSERT_EQ(reused.topTenTable()->rowCount(), fresh.topTenTable()->rowCount())
            << lines.join('|').toStdString();
        for (int r = 0; r < fresh.topTenTable()->rowCount(); ++r) {
            for (int c = 0; c < fresh.topTenTable()->columnCount(); ++c) {
                EXPECT_EQ(reused.topTenTable()->item(r, c)->text(), fresh.topTenTable()->item(r, c)->text())
                    << lines.join('|').toStdString() << " row " << r << " column " << c;
                EXPECT_EQ(reused.topTenTable()->item(r, c)->toolTip(),
                          fresh.topTenTable()->item(r, c)->toolTip());
            }
        }
    }
}

// Remarks that hold card names as everyday words, and numbers in a remark.
QStringList WordJournal() {
    return {
        "01.jan.24 (geld lenen) / 33 02 11",                            // 0: the word, no card 15
        "02.jan.24 *(werk) / 15 12 40 17 52",                           // 1: card 15 (Geld)
        "03.jan.24 #(Zo\u00eb belt) / 01 02 03 04 05 06 07 08 09",      // 2
        "04.jan.24 (bezoek oma) / 14 02 03",                            // 3: card 14 (Bezoek) too
        "05.jan.24 (verhuizing) / 27 05 06",                            // 4: card 27 (Verplaatsing)
        "06.jan.24 (caf\u00e9 73) / 01 02 03",                          // 5
    };
}

// A paste of a whole journal into the find field is cut at once to what the field keeps, and
// the bar says so; the window answers at once.
TEST_F(FindTest, AHugePasteIntoTheFindFieldIsCutAtOnce) {
    Open(Journal());
    QGuiApplication::clipboard()->setText(QString(5000000, QLatin1Char('k')));
    Ctrl(Qt::Key_F);
    QLineEdit* field = journalWindow()->findBar()->findField();
    ASSERT_TRUE(field->hasFocus());
    QElapsedTimer timer;
    timer.start();
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(field->text().size(), FindBar::kFindLength);
    EXPECT_TRUE(journalWindow()->findBar()->statusLabel()->isVisible());
    EXPECT_EQ(journalWindow()->findBar()->statusLabel()->text(), pasteCutNote(FindBar::kFindLength));
    QTest::keyClick(field, Qt::Key_Backspace);
    QApplication::processEvents();
    const qint64 ms = timer.elapsed();
    EXPECT_EQ(field->text().size(), FindBar::kFindLength - 1);
    EXPECT_LT(ms, 5000) << "a generous bound; it answers in milliseconds";
    QGuiApplication::clipboard()->clear();
}

TEST_F(FindTest, WhatASearchFindsAndWhatTheBarSays) {
    const QStringList lines = WordJournal();
    Open(lines);
    Ctrl(Qt::Key_F);
    FindBar* bar = journalWindow()->findBar();
    const struct {
        const char* typed;
        QList<int> found;
        const char* said;  // the bar's line; "" where the two boxes stand instead
    } cases[] = {
        {"geld", {0, 1}, ""},             // the card and the word
        {"Verplaats", {4}, ""},           // a partial name already finds the card...
        {"Verplaatsing", {4}, ""},        // ...so typing on does not jump
        {"zoe", {2}, "In de opmerking: 1 legging"},  // never "bezoek"
        {"ZO\u00cb", {2}, "In de opmerking: 1 legging"},
        {"bezoek", {3}, ""},
        {"14", {3}, "Kaart 14) Bezoek: 1 legging"},
        {"73", {5}, "73 is geen kaartnummer; in de opmerking: 1 legging"},
        {"74", {}, "Niets gevonden: 74 is geen kaartnummer (1 t/m 72)"},
        {"0", {}, "Niets gevonden: 0 is geen kaartnummer (1 t/m 72)"},
        {"72", {}, "Niets gevonden: kaart 72) Optimisme staat in geen van deze leggingen"},
        {"xyz", {}, "Niets gevonden: geen kaart en geen woord in een opmerking begint met \u201exyz\u201d"},
        {"caf", {5}, "In de opmerking: 1 legging"},
        // A day, a month or a year as the list shows it: the readings of that date.
        {"02.jan.24", {1}, "Datum \u201e02.jan.24\u201d: 1 legging"},
        {"JAN.24", {0, 1, 2, 3, 4, 5}, "Datum \u201eJAN.24\u201d: 6 leggingen"},
        {"2023", {}, "Niets gevonden: geen legging met datum \u201e2023\u201d"},
    };
    for (const auto& c : cases) {
        bar->findField()->setText(QString::fromUtf8(c.typed));
        QStringList expect;
        for (int i : c.found) expect << lines[i];
        EXPECT_EQ(journalWindow()->lines(), expect) << c.typed;
        const bool boxes = QString::fromUtf8(c.said).isEmpty();
        EXPECT_EQ(bar->cardBox()->isVisible(), boxes) << c.typed;
        EXPECT_EQ(bar->remarkBox()->isVisible(), boxes) << c.typed;
        EXPECT_EQ(bar->statusLabel()->isVisible(), !boxes) << c.typed;
        if (!boxes) {
            EXPECT_EQ(bar->statusLabel()->text(), QString::fromUtf8(c.said)) << c.typed;
        }
    }

    // "geld": how many of each, and either part alone in one keystroke (Alt+O, Alt+A).
    bar->findField()->setText("geld");
    EXPECT_EQ(bar->cardBox()->text(), "K&aart Geld: 1");
    EXPECT_EQ(bar->remarkBox()->text(), "In &opmerking: 1");
    // A button's Alt key clicks it a moment later, as it shows the click.
    auto alt = [&](Qt::Key key) {
        QCheckBox* box = key == Qt::Key_A ? bar->cardBox() : bar->remarkBox();
        const bool was = box->isChecked();
        QTest::keyClick(bar->findField(), key, Qt::AltModifier);
        for (int i = 0; i < 100 && box->isChecked() == was; ++i) QTest::qWait(10);
    };
    alt(Qt::Key_O);
    EXPECT_EQ(journalWindow()->lines(), QStringList{lines[1]});
    alt(Qt::Key_O);
    alt(Qt::Key_A);
    EXPECT_EQ(journalWindow()->lines(), QStringList{lines[0]});
    EXPECT_TRUE(bar->findField()->hasFocus());
    // A new search shows both parts again.
    QTest::keyClick(bar->findField(), Qt::Key_Escape);
    Ctrl(Qt::Key_F);
    Type("geld");
    EXPECT_EQ(journalWindow()->lineCount(), 2);

    // No kind ticked: nothing can be found, and the bar says why.
    journalWindow()->setKinds(false, false, false);
    EXPECT_EQ(bar->statusLabel()->text(), "Niets gevonden: geen soort legging aangevinkt");
}

TEST_F(FindTest, ASaveKeepsTheSearch) {
    Open(Journal());
    Ctrl(Qt::Key_I);
    CardStatsWindow* stats = journalWindow()->statistics();
    Ctrl(Qt::Key_F);
    Type("33");
    ASSERT_EQ(journalWindow()->lineCount(), 3);
    QTRY_COMPARE(stats->stats().lines, 3);

    prompts_.inputAnswers.push_back(QString("nog een"));
    mainWindow()->saveButton()->click();
    EXPECT_EQ(FileLines().size(), 13);
    EXPECT_TRUE(journalWindow()->searching());
    EXPECT_TRUE(journalWindow()->findBar()->isVisible());
    EXPECT_EQ(journalWindow()->findBar()->findField()->text(), "33");
    // The new line shows only if it holds card 33; the count and the statistics say so.
    const QStringList shown = journalWindow()->lines();
    for (const QString& line : shown) EXPECT_TRUE(line.contains(" 33")) << line.toStdString();
    EXPECT_GE(shown.size(), 3);
    EXPECT_EQ(journalWindow()->countLabel()->text(),
              QStringLiteral("Aantal Vragen: %1 v 13").arg(shown.size()));
    EXPECT_EQ(stats->stats().lines, shown.size());
    EXPECT_TRUE(stats->scopeLabel()->text().endsWith("zoeken: \u201e33\u201d"));
    EXPECT_TRUE(stats->scopeLabel()->text().contains(" van de 13 leggingen"));
}

// The list's menu holds the window's actions: the same ones the keys trigger.
TEST_F(FindTest, TheListMenuDoesWhatTheKeysDo) {
    Open(Journal());
    JournalWindow* w = journalWindow();
    EXPECT_EQ(w->findAction()->text(), "Zoeken\u2026");
    EXPECT_EQ(w->findAction()->shortcut(), QKeySequence(QKeySequence::Find));
    EXPECT_EQ(w->statisticsAction()->text(), "Kaartstatistiek\u2026");
    EXPECT_EQ(w->statisticsAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_I));
    EXPECT_TRUE(w->actions().contains(w->findAction()));

    // An action the window gains later is in the menu too.
    auto* later = new QAction("Later\u2026", w);
    w->addAction(later);
    QMenu* menu = w->listMenu();
    QStringList entries;
    for (QAction* a : menu->actions()) {
        if (!a->isSeparator()) entries << a->text();
    }
    EXPECT_EQ(entries, (QStringList{"Zoeken\u2026", "Kaartstatistiek\u2026", "Kies Legging",
                                    "Bewerk Opm.", "Wis Selectie", "Herstel", "Kopieer Lijst",
                                    "Wis Lijst", "Lijst samenvoegen\u2026", "Afdrukken\u2026",
                                    "Opslaan als PDF\u2026", "Exporteren als CSV\u2026",
                                    "Later\u2026"}));
    auto entry = [&](const QString& text) {
        for (QAction* a : menu->actions()) {
            if (a->text() == text) return a;
        }
        return static_cast<QAction*>(nullptr);
    };
    entry("Zoeken\u2026")->trigger();
    EXPECT_TRUE(w->findBar()->isVisible());
    EXPECT_TRUE(w->findBar()->findField()->hasFocus());
    QTest::keyClick(w->findBar()->findField(), Qt::Key_Escape);
    entry("Kaartstatistiek\u2026")->trigger();
    ASSERT_NE(w->statistics(), nullptr);
    EXPECT_TRUE(w->statistics()->isVisible());
    w->statistics()->hide();
    Click(0);
    entry("Kies Legging")->trigger();
    EXPECT_EQ(mainWindow()->choiceBox(1)->currentIndex(), 32);  // card 33, as the button
    entry("Kopieer Lijst")->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8(Crlf(Journal())));
    delete menu;
    delete later;

    // Right click, and the Menu key, open it.
    for (int how = 0; how < 2; ++how) {
        QString first;  // the first entry of the menu that popped up
        QTimer::singleShot(0, [&] {
            if (auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                first = popup->actions().value(0)->text();
                popup->close();
            }
        });
        if (how == 0) {
            const QPoint at = w->listView()->visualRect(Index(1)).center();
            QContextMenuEvent click(QContextMenuEvent::Mouse, at, w->listView()->viewport()->mapToGlobal(at));
            QApplication::sendEvent(w->listView()->viewport(), &click);
        } else {
            // What the Menu key sends to the widget with the focus.
            QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(10, 10),
                                  w->listView()->mapToGlobal(QPoint(10, 10)));
            QApplication::sendEvent(w->listView(), &key);
        }
        QTest::qWait(20);
        EXPECT_EQ(first, "Zoeken\u2026") << how;
    }
    // The menu says what the keys are.
    EXPECT_TRUE(w->countLabel()->toolTip().contains("Ctrl+F"));
}

TEST_F(FindTest, StatisticsWindowFromTheKeyboard) {
    Open(Journal());
    Ctrl(Qt::Key_I);
    CardStatsWindow* stats = journalWindow()->statistics();
    ASSERT_TRUE(QTest::qWaitForWindowActive(stats));

    // Tab in reading order: the chart, the card's story beside it, the table (one stop),
    // "Kopieer", "Sluit", the span above the chart, and round.
    EXPECT_EQ(stats->focusWidget(), stats->chart());
    EXPECT_FALSE(stats->topTenTable()->tabKeyNavigation());
    CardStoryPanel* story = stats->storyPanel();
    const QList<QWidget*> order = {story->cardBox(),         story->positionsTable(),
                                   story->companionsTable(), story->lastTable(),
                                   stats->topTenTable(),         stats->copyTextButton(),
                                   stats->closeButton(),           stats->spanChooser()->choiceBox(),
                                   stats->chart()};
    for (QWidget* next : order) {
        QTest::keyClick(stats->focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(stats->focusWidget(), next)
            << next->metaObject()->className() << " wanted, "
            << stats->focusWidget()->metaObject()->className() << " has the focus";
    }
    QTest::keyClick(stats->focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(stats->focusWidget(), stats->spanChooser()->choiceBox());
    QTest::keyClick(stats->focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(stats->focusWidget(), stats->closeButton());

    // The same through the window, as a desktop sends the keys.
    stats->chart()->setFocus();
    QTest::keyClick(stats->windowHandle(), Qt::Key_Tab);
    EXPECT_EQ(stats->focusWidget(), story->cardBox());

    // The chart: the arrows move between bars, each telling its card and count.
    stats->chart()->setFocus();
    QTest::keyClick(stats->chart(), Qt::Key_End);
    EXPECT_EQ(stats->chart()->currentCard(), 72);
    QTest::keyClick(stats->chart(), Qt::Key_Home);
    QTest::keyClick(stats->chart(), Qt::Key_Right);
    EXPECT_EQ(stats->chart()->currentCard(), 2);
    EXPECT_EQ(stats->chart()->barText(2), "02) Gezondheid: 8 keer");
    EXPECT_TRUE(stats->chart()->accessibleName().endsWith("02) Gezondheid: 8 keer"));
    EXPECT_TRUE(stats->chart()->accessibleDescription().contains("33) Gezag: 3 keer"));
    for (int c = 1; c <= 72; ++c) {
        EXPECT_EQ(stats->chart()->cardAt(stats->chart()->barRect(c).center().x()), c);
        EXPECT_EQ(stats->chart()->count(c), stats->stats().count[c]);
    }
    EXPECT_GT(stats->chart()->barRect(2).height(), stats->chart()->barRect(33).height());
    EXPECT_FALSE(stats->grab().isNull());

    // "&Kopieer" has its Alt key; the figures' lines end as in "Kopieer Lijst".
    EXPECT_EQ(stats->copyTextButton()->shortcut(), QKeySequence(Qt::ALT | Qt::Key_K));
    stats->copyTextButton()->click();
    const QString copied = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(copied.startsWith("Kaartstatistiek\r\nTelt alle 12 leggingen")) << copied.toStdString();
    EXPECT_EQ(copied.count('\r'), copied.count("\r\n"));
    EXPECT_EQ(copied.count('\n'), copied.count("\r\n"));
    journalWindow()->copyList();
    EXPECT_TRUE(QGuiApplication::clipboard()->text().endsWith("\r\n"));
}

// Kaartstatistiek on a small screen (1280 x 720 layout pixels less a title bar and a panel, and
// its own smallest size): "Kopieer" and "Sluit" stay in the window and work, every control
// Tab reaches scrolls into view, and the card's story keeps rows to read.
TEST(KaartStatLayout, FitsASmallScreenWithEveryControlInReach) {
    QStringList lines;
    for (int i = 0; i < 40; ++i) {
        lines << QStringLiteral("%1.jan.24 (r) / %2 15 %3")
                     .arg(i % 28 + 1, 2, 10, QChar('0'))
                     .arg(i % 72 + 1, 2, 10, QChar('0'))
                     .arg((i * 7) % 72 + 1, 2, 10, QChar('0'));
    }
    CardStatsWindow w;
    w.showStats(ListLines(lines));
    EXPECT_LE(w.minimumSize().width(), 1280);
    EXPECT_LE(w.minimumSize().height(), 640);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.chart()->setFocus();
    QTest::keyClick(w.chart(), Qt::Key_Home);
    QTest::keyClick(w.chart(), Qt::Key_Return);  // card 1: its story
    for (const QSize size : {QSize(1280, 640), QSize(1024, 560), w.minimumSize()}) {
        SCOPED_TRACE(size.width());
        w.resize(size);
        QApplication::processEvents();
        ASSERT_EQ(w.size(), size);
        for (QWidget* button : {static_cast<QWidget*>(w.copyTextButton()),
                                static_cast<QWidget*>(w.closeButton())}) {
            const QRect at(button->mapTo(&w, QPoint(0, 0)), button->size());
            EXPECT_TRUE(w.rect().contains(at)) << at.x() << "," << at.y();
        }
        // Tab round the window: each control it reaches is shown whole or at least in part.
        QWidget* start = w.focusWidget();
        for (int i = 0; i < 14; ++i) {
            QTest::keyClick(w.focusWidget(), Qt::Key_Tab);
            QWidget* f = w.focusWidget();
            const QRect at(f->mapTo(&w, QPoint(0, 0)), f->size());
            EXPECT_TRUE(w.rect().intersects(at)) << f->metaObject()->className();
            if (f == start) break;
        }
        if (size.height() >= 560) {
            const QTableWidget* last = w.storyPanel()->lastTable();
            EXPECT_GE(last->viewport()->height(), 4 * last->verticalHeader()->defaultSectionSize())
                << last->viewport()->height();
        }
    }
    w.copyTextButton()->click();
    EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith("Kaartstatistiek"));
    w.closeButton()->click();
    EXPECT_FALSE(w.isVisible());
}

// Cards sharing the tenth place are all shown, and the table says the place is shared.
TEST(KaartStatTable, ShowsEveryCardSharingTheLastPlace) {
    QStringList lines;
    // Cards 1..9 twice and more, then 10, 11, 12 once each.
    for (int i = 1; i <= 9; ++i) {
        lines << QStringLiteral("01.jan.24 (a) / %1 %1 %1").arg(i, 2, 10, QChar('0'));
    }
    lines << "01.jan.24 (b) / 10 11 12";
    CardStatsWindow w;
    w.showStats(ListLines(lines));
    ASSERT_EQ(w.topTenTable()->rowCount(), 12);
    EXPECT_EQ(w.topTenTable()->item(11, 1)->text(), "12) Tederheid");
    EXPECT_EQ(w.topTenTable()->item(9, 0)->text(), "10 (gedeeld)");
    EXPECT_EQ(w.topTenTable()->item(11, 0)->text(), "10 (gedeeld)");
    EXPECT_TRUE(w.mostFrequentLabel()->text().contains("gedeeld"));
}

}  // namespace
