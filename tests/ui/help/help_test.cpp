// The help window and its text.

#include <QApplication>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>

#include "core/help/helptext.h"
#include "support/program.h"
#include "support/testsupport.h"
#include "ui/help/helpwindow.h"
#include "ui/main/mainwindow.h"

namespace {

// Checks the help text as a list of lines and the window that shows it. The text test fixes the
// layout rules of the lines, some lines word for word, and the order of the key list, the position
// table and the version history. The window tests use the program's one help window: its fixed
// layout, where it opens relative to the main window, and that closing it only hides it. The
// window's text has to equal the lines joined by line breaks, so a change to the help text reaches
// both.
TEST(helpText, ShapeAndQuotedLines) {
    const QStringList& lines = helpTextLines();
    EXPECT_GE(lines.size(), 160);
    EXPECT_LE(lines.size(), 240);  // with the section of all keys

    int sections = 1;
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        SCOPED_TRACE(testing::Message() << i << ": " << line.toStdString());
        if (line.isEmpty()) {
            ++sections;
            EXPECT_TRUE(i > 0 && !lines[i - 1].isEmpty()) << "one empty line between sections";
            continue;
        }
        EXPECT_TRUE(line.startsWith(QLatin1Char(' ')) && !line.startsWith(QStringLiteral("  ")))
            << "content lines start with exactly one space";
        // The domain endings need a dot before them and a word boundary after them, so ".nl" is
        // refused and ".nlx" is not.
        EXPECT_FALSE(line.contains(QRegularExpression(QStringLiteral("www|http|@|\\.(nl|com)\\b"))))
            << "no addresses";
        EXPECT_LE(line.size(), 64) << "fits the text box without wrapping";
    }
    // The count starts at 1 because blank lines stand between sections: 13 of them make 14.
    EXPECT_GE(sections, 14);
    EXPECT_TRUE(lines.first().contains(QStringLiteral("4.4")));
    EXPECT_FALSE(lines.last().isEmpty());

    // quoted exactly, each on a line of its own, in this order.
    const QStringList quoted = {
        QStringLiteral(" Pijl-Up + Pijl-Down: Surf door bewaarde Leggingen in de Lijst."),
        QStringLiteral(" Pijltoetsen: spring naar volgende keuzevak in elk scherm"),
        QStringLiteral(" END toets opent het Lijst-venster"),
        QStringLiteral(" HOME toets springt naar het Basisvenster."),
        QStringLiteral(" ESC Stopt het Programman vanuit elk scherm."),
        QStringLiteral(" ENTER in Basischerm opent 5-kaart."),
        QStringLiteral(" DELETE in 5-kaart + 9-kaart is alles wissen."),
    };
    // The search goes on behind the last line found, which enforces the order. A missing line
    // leaves the start where it was, so it does not make the lines after it fail too.
    int from = 0;
    for (const QString& q : quoted) {
        const int at = lines.indexOf(q, from);
        EXPECT_GE(at, 0) << q.toStdString();
        if (at >= 0) from = at + 1;
    }
    // The position table: start order beside Zirna order, row by row.
    const QString table[][2] = {{"6-4-7", "7-2-8"}, {"1-2-3", "4-1-5"}, {"8-5-9", "6-3-9"}};
    const int head = lines.indexOf(QRegularExpression(QStringLiteral("^ Start:\\s+Zirna:$")));
    // Has to stop the test when the heading is missing, since the rows are read at fixed distances
    // below it.
    ASSERT_GE(head, 0);
    for (int r = 0; r < 3; ++r) {
        // simplified() turns a run of spaces into one, so the width of the columns may change
        // freely as long as each row holds two cells.
        const QStringList cells = lines[head + 1 + r].simplified().split(QLatin1Char(' '));
        EXPECT_EQ(cells, QStringList({table[r][0], table[r][1]})) << r;
    }
    // History, newest first, closed by a line of "=".
    const int v44 = lines.indexOf(QRegularExpression(QStringLiteral("^ Versie 4\\.4 .*")));
    const int v10 = lines.indexOf(QRegularExpression(QStringLiteral("^ Versie 1\\.0 .*")));
    // indexOf() gives -1 for a line that is not there, and head is at least 0, so these two
    // comparisons also prove that both version lines exist.
    EXPECT_GT(v44, head);
    EXPECT_GT(v10, v44);
    EXPECT_TRUE(lines.last().contains(QRegularExpression(QStringLiteral("^ =+$"))));
}

class HelpWindowTest : public ProgramTest {};

TEST_F(HelpWindowTest, Layout) {
    ASSERT_NE(helpWindow(), nullptr);
    EXPECT_FALSE(helpWindow()->isVisible());
    EXPECT_EQ(helpWindow()->windowTitle(), "Help Info");
    EXPECT_EQ(helpWindow()->size(), QSize(427, 586));
    // Equal limits are what keep the user from resizing the window.
    EXPECT_EQ(helpWindow()->minimumSize(), helpWindow()->maximumSize());
    EXPECT_EQ(helpWindow()->windowModality(), Qt::NonModal);
    const Qt::WindowFlags flags = helpWindow()->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));

    EXPECT_EQ(helpWindow()->helpText()->geometry(), QRect(8, 8, 417, 541));
    EXPECT_EQ(helpWindow()->helpText()->font().pixelSize(), 13);
    EXPECT_EQ(helpWindow()->helpText()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // The text box accepts typing on purpose: the last test types into it and expects the words to
    // survive closing.
    EXPECT_FALSE(helpWindow()->helpText()->isReadOnly());
    EXPECT_EQ(helpWindow()->helpText()->toPlainText(), helpTextLines().join(QLatin1Char('\n')));
    EXPECT_EQ(helpWindow()->closeButton()->geometry(), QRect(329, 555, 75, 25));
    EXPECT_EQ(helpWindow()->closeButton()->text(), "Sluiten");
}

TEST_F(HelpWindowTest, OpensOnceCentredOverTheMainWindowAndWithoutBlocking) {
    mainWindow()->show();
    const QRect avail = mainWindow()->screen()->availableGeometry();
    QRect mainFrame = mainWindow()->frameGeometry();
    // Puts the main window in the middle of the screen, so that the help window can be centred
    // over it without being pushed back by a screen edge.
    mainFrame.moveCenter(avail.center());
    mainWindow()->move(mainFrame.topLeft());
    const QPoint mainCentre = mainWindow()->frameGeometry().center();

    helpWindow()->showHelp();  // returns at once: the window is not modal
    ASSERT_TRUE(helpWindow()->isVisible());
    // Centred to within the width of the window frame, which is known only once shown.
    EXPECT_LE((helpWindow()->frameGeometry().center() - mainCentre).manhattanLength(), 8);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // Moved by the user and opened again: the same window, brought to the front, left where
    // it is.
    helpWindow()->move(20, 30);
    // Reads the position back rather than trusting 20, 30, as the platform may place the window a
    // little differently.
    const QPoint moved = helpWindow()->pos();
    mainWindow()->activateWindow();
    helpWindow()->showHelp();
    EXPECT_EQ(helpWindow()->pos(), moved);
    EXPECT_TRUE(helpWindow()->isVisible());
    int helpWindows = 0;
    // Counts help windows among the top-level widgets, hidden ones included, so a second one made
    // by showHelp() would be found even when not visible.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<HelpWindow*>(w) != nullptr) ++helpWindows;
    EXPECT_EQ(helpWindows, 1);
    EXPECT_TRUE(mainWindow()->isVisible());

    // Over a main window at the screen's corner it opens on the screen, not half off it.
    helpWindow()->hide();
    // Only about 60 pixels of the main window's corner remain on the screen here, so plain
    // centring would put the help window largely outside it.
    mainWindow()->move(avail.right() - 60, avail.bottom() - 60);
    helpWindow()->showHelp();
    EXPECT_TRUE(avail.contains(helpWindow()->frameGeometry()));
}

TEST_F(HelpWindowTest, ClosingHidesAndKeepsWhatWasTyped) {
    // A QPointer becomes null when its object is deleted, which tells a window that was hidden
    // from one that was destroyed and made again.
    QPointer<HelpWindow> help = helpWindow();
    helpWindow()->showHelp();
    // Typed keys need the focus in an active window, so the test waits for activation before it
    // sets the focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(helpWindow()));
    helpWindow()->helpText()->setFocus();
    helpWindow()->helpText()->moveCursor(QTextCursor::Start);
    QTest::keyClicks(helpWindow()->helpText(), QStringLiteral("Mijn notitie "));
    const QString typed = helpWindow()->helpText()->toPlainText();
    // Two spaces: one ends the typed words and the other begins the first help line, as it does
    // each content line.
    ASSERT_TRUE(typed.startsWith(QStringLiteral("Mijn notitie  ZirnaCards")));

    // "Sluiten", then the title bar's close box: each only hides the window.
    for (int way = 0; way < 2; ++way) {
        SCOPED_TRACE(way);
        if (way == 0)
            QTest::mouseClick(helpWindow()->closeButton(), Qt::LeftButton);
        else
            EXPECT_TRUE(helpWindow()->close());
        QCoreApplication::processEvents();
        // Has to stop the test if the window is gone, because the lines below use it again.
        ASSERT_FALSE(help.isNull());
        EXPECT_FALSE(helpWindow()->isVisible());
        helpWindow()->showHelp();
        EXPECT_TRUE(helpWindow()->isVisible());
        // The text is compared after reopening, so showHelp() must not load the help lines afresh
        // over the user's notes.
        EXPECT_EQ(helpWindow()->helpText()->toPlainText(), typed);
    }
}

}  // namespace
