// The list window: filters and counts, selection and browsing, laying lines out again.

#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTest>

#include "core/spreads/spreadstate.h"
#include "listfixture.h"
#include "ui/main/mainwindow.h"
#include "ui/spreads/lineoffivewindow.h"
#include "ui/spreads/ninecardwindow.h"
#include "ui/spreads/threecardwindow.h"

namespace {

class JournalWindowTest : public ListTest {};

TEST_F(JournalWindowTest, LayoutOfTheWindow) {
    JournalWindow* w = journalWindow();
    EXPECT_EQ(w->windowTitle(), "ZirnaCards.txt");
    EXPECT_EQ(w->size(), QSize(421, 546));
    EXPECT_EQ(w->minimumSize(), w->maximumSize());
    EXPECT_EQ(w->pos(), QPoint(280, 249));
    const struct {
        QWidget* control;
        QRect geometry;
        QString text;
    } controls[] = {
        {w->clearListButton(), {9, 8, 65, 22}, "Wis Lijst"},
        {w->copyListButton(), {320, 8, 89, 22}, "Kopieer Lijst"},
        {w->listView(), {9, 41, 400, 439}, ""},
        {w->deleteSelectionButton(), {9, 493, 86, 22}, "Wis Selectie"},
        {w->restoreButton(), {102, 493, 58, 22}, "Herstel"},
        {w->editRemarkButton(), {167, 493, 90, 22}, "Bewerk Opm."},
        {w->layOutButton(), {263, 493, 92, 22}, "Kies Legging"},
        {w->closeListButton(), {362, 493, 47, 22}, "&Sluit"},
        {w->showThreeBox(), {9, 522, 112, 17}, "Toon 3-Legging"},
        {w->showFiveBox(), {136, 522, 112, 17}, "Toon 5-Legging"},
        {w->showNineBox(), {264, 523, 112, 17}, "Toon 9-Legging"},
    };
    for (const auto& c : controls) {
        EXPECT_EQ(c.control->geometry(), c.geometry) << c.text.toStdString();
        if (auto* b = qobject_cast<QAbstractButton*>(c.control)) {
            EXPECT_EQ(b->text(), c.text);
        }
    }
    EXPECT_TRUE(w->showThreeBox()->isChecked() && w->showFiveBox()->isChecked() &&
                w->showNineBox()->isChecked());
    EXPECT_EQ(w->listView()->selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_EQ(w->deleteSelectionButton()->toolTip(), "Selectie = Klik (+ Ctrl / Shift) (Alt+E)");
    EXPECT_EQ(w->copyListButton()->toolTip(), "Kopieer Lijst naar Geheugen (Alt+K)");
    EXPECT_EQ(w->lineLabel()->text(), "Regel: 0");
}

TEST_F(JournalWindowTest, ShowSavedListShowsEveryLineWithTheLastCurrent) {
    writeList(TwelveLines());
    journalWindow()->setKinds(false, true, false);
    journalWindow()->showSavedList();
    EXPECT_TRUE(journalWindow()->isVisible());
    EXPECT_TRUE(journalWindow()->showThreeBox()->isChecked() &&
                journalWindow()->showFiveBox()->isChecked() &&
                journalWindow()->showNineBox()->isChecked());
    EXPECT_EQ(journalWindow()->lines(), TwelveLines());
    EXPECT_EQ(journalWindow()->totalCount(), 12);
    EXPECT_EQ(journalWindow()->countLabel()->text(), "Aantal Vragen: 12");
    EXPECT_EQ(journalWindow()->lineLabel()->text(), "Regel: 0");
    EXPECT_TRUE(journalWindow()->lineLabel()->isVisible());
    EXPECT_EQ(journalWindow()->currentPlace(), 11);
    EXPECT_TRUE(journalWindow()->selectedPlaces().isEmpty());
    // The list scrolls sideways over 800 pixels.
    QTableView* v = journalWindow()->listView();
    EXPECT_EQ(v->horizontalScrollBar()->maximum() + v->viewport()->width(), 800);

    // Without a list file the list keeps what it holds.
    QFile::remove(kListFileName);
    journalWindow()->showSavedList();
    EXPECT_EQ(journalWindow()->lineCount(), 12);
    EXPECT_TRUE(prompts_.messages.isEmpty());
    // Closing only hides; Escape presses "Sluit".
    journalWindow()->close();
    EXPECT_FALSE(journalWindow()->isVisible());
    journalWindow()->showSavedList();
    QTest::keyClick(journalWindow()->listView(), Qt::Key_Escape);
    EXPECT_FALSE(journalWindow()->isVisible());
}

TEST_F(JournalWindowTest, FillSavedListByKind) {
    const QStringList twelve = TwelveLines();
    QStringList lines = twelve;
    lines << "Geschreven met de hand" << "abc / 01 02 03"
          << "05.jan.24 *(vraag (met haakjes)) / 05 12 40 17 52";
    writeList(lines);
    journalWindow()->showSavedList();
    auto kind = [&](int k) {  // lines of the twelve with index % 3 == k
        QStringList out;
        for (int i = 0; i < twelve.size(); ++i) if (i % 3 == k) out << twelve[i];
        return out;
    };
    const QStringList three = kind(0), nine = kind(2);
    const QStringList five = kind(1) + QStringList{lines.last()};
    auto merge = [&](bool t, bool f, bool n) {
        QStringList out;
        for (const QString& l : lines) {
            if ((t && three.contains(l)) || (f && five.contains(l)) || (n && nine.contains(l)))
                out << l;
        }
        return out;
    };
    const struct {
        bool t, f, n;
        QStringList shown;
        QString count;
        bool lineNoShown;
    } cases[] = {
        {true, false, false, three, "Aantal Vragen: 4 v 15", false},
        {false, true, false, five, "Aantal Vragen: 5 v 15", false},
        {false, false, true, nine, "Aantal Vragen: 4 v 15", false},
        {false, true, true, merge(false, true, true), "Aantal Vragen: 9 v 15", false},
        {true, true, false, merge(true, true, false), "Aantal Vragen: 9 v 15", false},
        {true, false, true, merge(true, false, true), "Aantal Vragen: 8 v 15", false},
        {true, true, true, lines, "Aantal Vragen: 15 v 15", true},
        {false, false, false, {}, "Aantal Vragen: 15 (Verborgen)", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count.toStdString());
        journalWindow()->setKinds(c.t, c.f, c.n);
        journalWindow()->fillSavedList();
        EXPECT_EQ(journalWindow()->lines(), c.shown);
        EXPECT_EQ(journalWindow()->countLabel()->text(), c.count);
        EXPECT_EQ(journalWindow()->lineLabel()->isVisible(), c.lineNoShown);
        EXPECT_EQ(journalWindow()->currentPlace(), c.shown.size() - 1);
        EXPECT_TRUE(journalWindow()->selectedPlaces().isEmpty());
    }
    // A user's click on a box runs fillSavedList as well.
    journalWindow()->setKinds(true, true, true);
    journalWindow()->showNineBox()->click();
    EXPECT_EQ(journalWindow()->lines(), merge(true, true, false));
    // No list file: the filter empties the list.
    QFile::remove(kListFileName);
    journalWindow()->fillSavedList();
    EXPECT_EQ(journalWindow()->lineCount(), 0);
}

// A card window narrows the list also while the list is hidden. Whatever comes next (the list
// shown, a save reloading it, the whole list opened) finds it as if the narrowing had run
// at once, and what came later wins.
TEST_F(JournalWindowTest, HiddenListNarrowedThenShownReloadedOrOpened) {
    const QStringList twelve = TwelveLines();
    writeList(twelve);
    journalWindow()->showSavedList();
    QStringList five;
    for (int i = 1; i < twelve.size(); i += 3) five << twelve[i];
    const QStringList saved = twelve + QStringList{"14.feb.24 (nieuw) / 01 02 03"};
    const ListText written = decodeListBytes(Crlf(saved));
    const struct {
        const char* what;
        std::function<void()> then;
        QStringList shown;
        QString count;
        bool lineNoShown;
    } cases[] = {
        {"shown", [] { journalWindow()->show(); }, five, "Aantal Vragen: 4 v 12", false},
        {"reloaded by a save, then shown",
         [&] {
             journalWindow()->reloadList(written, {});
             journalWindow()->show();
         },
         saved, "Aantal Vragen: 4 v 12", false},
        {"opened whole", [] { journalWindow()->showSavedList(); }, twelve, "Aantal Vragen: 12",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        journalWindow()->hide();
        journalWindow()->setKinds(true, true, true);
        journalWindow()->narrowToKinds(false, true, false);
        c.then();
        ASSERT_TRUE(journalWindow()->isVisible());
        EXPECT_EQ(journalWindow()->lines(), c.shown);
        EXPECT_EQ(journalWindow()->countLabel()->text(), c.count);
        EXPECT_EQ(journalWindow()->lineLabel()->isVisible(), c.lineNoShown);
    }
    EXPECT_TRUE(prompts_.messages.isEmpty());
}

// A list the user has not opened yet builds its controls on first use: a card window that
// appears before that narrows it all the same, and its "Open Lijst" finds it as it would
// have had the list been built from the start.
TEST_F(JournalWindowTest, ListNarrowedBeforeItsFirstShowOpensNarrowed) {
    const QStringList twelve = TwelveLines();
    writeList(twelve);
    ASSERT_TRUE(journalWindow()->findChildren<QTableView*>().isEmpty());  // not yet built
    mainWindow()->show();
    mainWindow()->threeCardsButton()->click();
    ASSERT_TRUE(threeCardWindow()->isVisible());
    EXPECT_TRUE(journalWindow()->findChildren<QTableView*>().isEmpty());
    EXPECT_EQ(journalWindow()->totalCount(), 0);  // nor was the list read for it

    threeCardWindow()->openListButton()->click();
    ASSERT_TRUE(journalWindow()->isVisible());
    QStringList three;
    for (int i = 0; i < twelve.size(); i += 3) three << twelve[i];
    EXPECT_EQ(journalWindow()->lines(), three);
    EXPECT_TRUE(journalWindow()->showThreeBox()->isChecked());
    EXPECT_FALSE(journalWindow()->showFiveBox()->isChecked());
    EXPECT_FALSE(journalWindow()->showNineBox()->isChecked());
    EXPECT_EQ(journalWindow()->countLabel()->text(), "Aantal Vragen: 4 v 12");
    EXPECT_TRUE(prompts_.messages.isEmpty());
}

// Opening from the line of five: its own kind only, the line number hidden.
TEST_F(JournalWindowTest, OpenedFromTheLineOfFive) {
    writeList(TwelveLines());
    journalWindow()->showSavedList();
    journalWindow()->setKinds(false, true, false);
    journalWindow()->fillSavedList();
    EXPECT_EQ(journalWindow()->lineCount(), 4);
    EXPECT_FALSE(journalWindow()->lineLabel()->isVisible());
    EXPECT_EQ(journalWindow()->countLabel()->text(), "Aantal Vragen: 4 v 12");
}

TEST_F(JournalWindowTest, SelectionWithMouseAndKeys) {
    writeList(TwelveLines());
    journalWindow()->showSavedList();
    const struct {
        const char* what;
        std::function<void()> act;
        QList<int> selected;
        int current;
    } steps[] = {
        {"click", [] { Click(2); }, {2}, 2},
        {"ctrl+click adds", [] { Click(5, Qt::ControlModifier); }, {2, 5}, 5},
        {"ctrl+click adds", [] { Click(7, Qt::ControlModifier); }, {2, 5, 7}, 7},
        {"ctrl+click removes", [] { Click(5, Qt::ControlModifier); }, {2, 7}, 5},
        {"click selects one", [] { Click(3); }, {3}, 3},
        {"shift+click selects a range", [] { Click(6, Qt::ShiftModifier); }, {3, 4, 5, 6}, 6},
        {"down: the only selected", [] { Key(Qt::Key_Down); }, {7}, 7},
        {"up", [] { Key(Qt::Key_Up); }, {6}, 6},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        EXPECT_EQ(journalWindow()->selectedPlaces(), s.selected);
        EXPECT_EQ(journalWindow()->currentPlace(), s.current);
        EXPECT_EQ(journalWindow()->lineNo(), s.current + 1);
        EXPECT_EQ(journalWindow()->lineLabel()->text(), QString("Regel: %1").arg(s.current + 1));
    }
    // In a narrowed list a click hides the line number.
    journalWindow()->setKinds(true, false, false);
    journalWindow()->fillSavedList();
    Click(1);
    EXPECT_FALSE(journalWindow()->lineLabel()->isVisible());
}

// The list draws its lines itself (glyphs prepared once per line): the text must sit where the
// standard item drawing puts it, in the colour of the line's state, and a reloaded list must
// never show a line it no longer holds.
TEST_F(JournalWindowTest, LinesAreDrawnAsTheStyleDrawsThem) {
    QStringList lines = TwelveLines();
    lines[4] = QString::fromUtf8("05.jan.24 *(caf\xC3\xA9 \xE2\x82\xAC \xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D) / 05 12 40 17 15");
    writeList(lines);
    journalWindow()->showSavedList();
    QTableView* v = journalWindow()->listView();
    Click(2);
    Click(4, Qt::ControlModifier);
    Click(8, Qt::ControlModifier);  // the current line, with its focus frame: left out below
    auto row = [v](int place) { return v->viewport()->grab(v->visualRect(Index(place))).toImage(); };
    // Where the text's pixels are, and how light they are at their darkest.
    struct Ink {
        QRect box;
        int extreme = -1;
    };
    auto ink = [](const QImage& img) {
        const QRgb background = img.pixel(img.width() - 2, img.height() / 2);
        Ink out;
        const int bgLight = qGray(background);
        for (int y = 1; y < img.height() - 1; ++y) {
            for (int x = 1; x < img.width() - 1; ++x) {
                const int light = qGray(img.pixel(x, y));
                if (std::abs(light - bgLight) < 60) continue;
                out.box |= QRect(x, y, 1, 1);
                if (out.extreme < 0 || std::abs(light - bgLight) > std::abs(out.extreme - bgLight)) out.extreme = light;
            }
        }
        return out;
    };

    const QList<int> places = {0, 2, 3, 4};  // plain, selected, plain, selected with other scripts
    QList<Ink> ours;
    for (int p : places) ours << ink(row(p));
    QAbstractItemDelegate* own = v->itemDelegate();
    QStyledItemDelegate standard;
    v->setItemDelegate(&standard);
    for (qsizetype i = 0; i < places.size(); ++i) {
        SCOPED_TRACE(places[i]);
        const Ink want = ink(row(places[i]));
        ASSERT_FALSE(want.box.isEmpty());
        EXPECT_LE(std::abs(ours[i].box.left() - want.box.left()), 1);
        EXPECT_LE(std::abs(ours[i].box.top() - want.box.top()), 1);
        EXPECT_LE(std::abs(ours[i].box.right() - want.box.right()), 2);
        EXPECT_LE(std::abs(ours[i].box.bottom() - want.box.bottom()), 1);
        EXPECT_LE(std::abs(ours[i].extreme - want.extreme), 40);  // light on the selection, dark on white
    }
    v->setItemDelegate(own);

    // The same place with another line after a reload shows that line.
    const QImage before = row(0);
    lines[0] = "01.jan.24 (een andere vraag) / 01 02 11";
    writeList(lines);
    journalWindow()->showSavedList();
    const QImage after = row(0);
    EXPECT_NE(before, after);
    EXPECT_GT(ink(after).box.width(), ink(before).box.width());
}

// A lay-out leaves its trace in the three-card window's boxes while the main window is hidden.
TEST_F(JournalWindowTest, BrowsingWithUpAndDownLaysOutTheLineMovedTo) {
    QStringList lines;
    for (int i = 1; i <= 4; ++i) lines << QString("0%1.jan.24 (r) / 0%1 1%1 2%1").arg(i);
    writeList(lines);
    journalWindow()->showSavedList();

    // Right after opening nothing is selected: Up lays nothing out, then selects line 3.
    Key(Qt::Key_Up);
    EXPECT_EQ(threeCardWindow()->numberBox(1)->text(), "");
    EXPECT_FALSE(spreadState().spreadSaved);
    EXPECT_EQ(journalWindow()->selectedPlaces(), QList<int>{2});

    Key(Qt::Key_Up);  // to line 2, which is laid out
    EXPECT_EQ(journalWindow()->selectedPlaces(), QList<int>{1});
    EXPECT_EQ(threeCardWindow()->numberBox(1)->text(), "2");
    EXPECT_EQ(threeCardWindow()->numberBox(2)->text(), "12");
    EXPECT_TRUE(spreadState().spreadSaved);

    Key(Qt::Key_Up);
    threeCardWindow()->numberBox(1)->setText("");
    Key(Qt::Key_Up);  // on the first line: nothing laid out, no move
    EXPECT_EQ(threeCardWindow()->numberBox(1)->text(), "");
    EXPECT_EQ(journalWindow()->currentPlace(), 0);

    Key(Qt::Key_Down);
    EXPECT_EQ(threeCardWindow()->numberBox(1)->text(), "2");
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    EXPECT_EQ(threeCardWindow()->numberBox(1)->text(), "4");
    threeCardWindow()->numberBox(1)->setText("");
    Key(Qt::Key_Down);  // on the last line
    EXPECT_EQ(threeCardWindow()->numberBox(1)->text(), "");
    EXPECT_EQ(journalWindow()->currentPlace(), 3);

    // "Kies Legging" after the keys lays out the current line; so does a double-click.
    Key(Qt::Key_Up);
    threeCardWindow()->numberBox(1)->setText("");
    journalWindow()->layOutButton()->click();
    EXPECT_EQ(threeCardWindow()->numberBox(1)->text(), "3");
    DoubleClick(0);
    EXPECT_EQ(threeCardWindow()->numberBox(1)->text(), "1");
}

TEST_F(JournalWindowTest, NothingLaidOutWithoutExactlyOneSelectedLine) {
    writeList({"01.jan.24 (a) / 01 02 03", "02.jan.24 (b) / 04 05 06"});
    journalWindow()->showSavedList();
    journalWindow()->layOutButton()->click();  // none selected
    Click(0);
    Click(1, Qt::ControlModifier);
    journalWindow()->layOutButton()->click();  // two selected
    EXPECT_EQ(threeCardWindow()->numberBox(1)->text(), "");
    EXPECT_FALSE(spreadState().spreadSaved);
}

// Which windows a line reaches, by its kind and the spread window on screen.
TEST_F(JournalWindowTest, LayingOutByKindAndVisibleWindow) {
    const QString three = "01.jan.24 (r) / 07 08 09";
    const QString five = "01.jan.24 *(r) / 05 12 40 17 52";
    const QString nine = "01.jan.24 #(r) / 00 04 00 01 02 03 00 05 00";
    enum Win { Main, Three, Five, Nine };
    struct Expect {
        QList<int> choices;    // main choice box indexes; empty: unchanged
        QStringList three;     // three-card number boxes; empty: unchanged
        QStringList five;      // line-of-five number boxes
        QStringList nine;      // nine-card number boxes 1..9
        int cross;             // nine-card Kruis box: -1 unchanged, 0 off, 1 on
    };
    const QStringList crossCells = {"", "40", "", "12", "5", "17", "", "52", ""};
    const QStringList nineCells = {"0", "4", "0", "1", "2", "3", "0", "5", "0"};
    const struct {
        const char* what;
        QString line;
        Win shown;
        Expect e;
    } cases[] = {
        {"three, main", three, Main, {{6, 7, 8}, {}, {}, {}, -1}},
        {"three, three-card", three, Three, {{6, 7, 8}, {"7", "8", "9"}, {}, {}, -1}},
        {"three, line of five", three, Five, {{6, 7, 8}, {"7", "8", "9"}, {}, {}, -1}},
        {"three, nine-card", three, Nine, {{6, 7, 8}, {"7", "8", "9"}, {}, {}, -1}},
        {"five, main", five, Main, {{4, 11, 39}, {}, {"5", "12", "40", "17", "52"}, {}, -1}},
        {"five, three-card", five, Three, {{}, {}, {"5", "12", "40", "17", "52"}, {}, -1}},
        {"five, line of five", five, Five, {{}, {}, {"5", "12", "40", "17", "52"}, {}, -1}},
        {"five, nine-card", five, Nine, {{}, {}, {"5", "12", "40", "17", "52"}, crossCells, 1}},
        {"nine, main", nine, Main, {{-1, 3, -1}, {}, {}, nineCells, 0}},
        {"nine, three-card", nine, Three, {{}, {}, {}, nineCells, 0}},
        {"nine, line of five", nine, Five, {{}, {}, {}, nineCells, 0}},
        {"nine, nine-card", nine, Nine, {{}, {}, {}, nineCells, 0}},
    };
    auto edits3 = [] {
        return QStringList{threeCardWindow()->numberBox(1)->text(),
                           threeCardWindow()->numberBox(2)->text(),
                           threeCardWindow()->numberBox(3)->text()};
    };
    auto edits5 = [] {
        return QStringList{
            lineOfFiveWindow()->numberBox(1)->text(), lineOfFiveWindow()->numberBox(2)->text(),
            lineOfFiveWindow()->numberBox(3)->text(), lineOfFiveWindow()->numberBox(4)->text(),
            lineOfFiveWindow()->numberBox(5)->text()};
    };
    auto edits9 = [] {
        QStringList out;
        for (QLineEdit* e : {nineCardWindow()->numberBox(1), nineCardWindow()->numberBox(2),
                             nineCardWindow()->numberBox(3), nineCardWindow()->numberBox(4),
                             nineCardWindow()->numberBox(5), nineCardWindow()->numberBox(6),
                             nineCardWindow()->numberBox(7), nineCardWindow()->numberBox(8),
                             nineCardWindow()->numberBox(9)})
            out << e->text();
        return out;
    };
    auto choices = [] {
        return QList<int>{mainWindow()->choiceBox(1)->currentIndex(),
                          mainWindow()->choiceBox(2)->currentIndex(),
                          mainWindow()->choiceBox(3)->currentIndex()};
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (QWidget* w : std::initializer_list<QWidget*>{mainWindow(), lineOfFiveWindow(),
                                                          nineCardWindow(), threeCardWindow()})
            w->hide();
        QWidget* shown = c.shown == Main    ? static_cast<QWidget*>(mainWindow())
                         : c.shown == Three ? static_cast<QWidget*>(threeCardWindow())
                         : c.shown == Five  ? static_cast<QWidget*>(lineOfFiveWindow())
                                            : static_cast<QWidget*>(nineCardWindow());
        shown->show();
        const QList<int> choicesBefore = choices();
        const QStringList three3 = edits3(), five5 = edits5(), nine9 = edits9();
        const bool crossBefore = nineCardWindow()->kruisBox()->isChecked();
        // The Zirna order is switched off first, which puts the cells back as they were.
        if (c.shown == Nine) nineCardWindow()->zirnaOrderBox()->setChecked(true);
        writeList({c.line});
        journalWindow()->showSavedList();
        Click(0);
        spreadState().spreadSaved = false;
        journalWindow()->layOutButton()->click();

        EXPECT_TRUE(spreadState().spreadSaved);
        EXPECT_TRUE(prompts_.messages.isEmpty()) << prompts_.messages.join("|").toStdString();
        EXPECT_EQ(choices(), c.e.choices.isEmpty() ? choicesBefore : c.e.choices);
        EXPECT_EQ(edits3(), c.e.three.isEmpty() ? three3 : c.e.three);
        EXPECT_EQ(edits5(), c.e.five.isEmpty() ? five5 : c.e.five);
        EXPECT_EQ(edits9(), c.e.nine.isEmpty() ? nine9 : c.e.nine);
        EXPECT_EQ(nineCardWindow()->kruisBox()->isChecked(),
                  c.e.cross < 0 ? crossBefore : c.e.cross == 1);
        if (c.shown == Nine) {
            EXPECT_FALSE(nineCardWindow()->zirnaOrderBox()->isChecked());
        }
        if (c.e.cross >= 0) {
            EXPECT_EQ(nineCardWindow()->cardLabel(5)->palette().color(QPalette::WindowText),
                      QColor(Qt::black));
        }
        EXPECT_TRUE(shown->isVisible());
    }
}

TEST_F(JournalWindowTest, LinesThatAreNotLaidOut) {
    const struct {
        const char* line;
        QString message;   // shown by the platform's conversion
        QString edit1;     // threeCardWindow()->numberBox(1) afterwards (main window hidden)
        bool saved;
    } cases[] = {
        {"abc", "", "", true},  // no kind: nothing laid out, still counts as saved
        {"abc / 01 02 03", "", "1", true},
        {"01.jan.24 (r) / 01 x1 03", "'x1' is geen geldig getal.", "", false},
        {"01.jan.24 (r) / 01 02 -3", "'-3' is geen geldig getal.", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        prompts_.messages.clear();
        threeCardWindow()->numberBox(1)->setText("");
        writeList({c.line});
        journalWindow()->showSavedList();
        Click(0);
        spreadState().spreadSaved = false;
        journalWindow()->layOutButton()->click();
        EXPECT_EQ(prompts_.messages, c.message.isEmpty() ? QStringList{} : QStringList{c.message});
        EXPECT_EQ(threeCardWindow()->numberBox(1)->text(), c.edit1);
        EXPECT_EQ(spreadState().spreadSaved, c.saved);
    }
    // A bad field ends the lay-out there: choice 1 was set, the three-card boxes were not.
    EXPECT_EQ(mainWindow()->choiceBox(1)->currentIndex(), 0);
}

}  // namespace
