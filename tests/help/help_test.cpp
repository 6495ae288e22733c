// The help window and its text.

#include <QApplication>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>

#include "app/windows.h"
#include "dayspread/dagkaart.h"
#include "help/helptext.h"
#include "help/info.h"
#include "support/testsupport.h"

namespace {

// The text is checked from the general to the particular: the form of each line, then the quoted
// sentences, the position table and the history. The last two must follow one another in the text.
TEST(HelpText, ShapeAndQuotedLines) {
    const QStringList& lines = HelpTextLines();
    EXPECT_GE(lines.size(), 160);
    EXPECT_LE(lines.size(), 200);

    // Starts at 1 because empty lines separate sections: 13 of them make 14 sections.
    int sections = 1;
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        SCOPED_TRACE(testing::Message() << i << ": " << line.toStdString());
        if (line.isEmpty()) {
            ++sections;
            // The test of i comes first so that an empty line at the very top fails here instead
            // of reading lines[-1].
            EXPECT_TRUE(i > 0 && !lines[i - 1].isEmpty()) << "one empty line between sections";
            continue;
        }
        EXPECT_TRUE(line.startsWith(QLatin1Char(' ')) && !line.startsWith(QStringLiteral("  ")))
            << "content lines start with exactly one space";
        // The \b lets ".community" pass while ".com" at the end of a word fails.
        EXPECT_FALSE(line.contains(QRegularExpression(QStringLiteral("www|http|@|\\.(nl|com)\\b"))))
            << "no addresses";
        EXPECT_LE(line.size(), 64) << "fits the text box without wrapping";
    }
    EXPECT_GE(sections, 14);
    EXPECT_TRUE(lines.first().contains(QStringLiteral("4.4")));
    // An empty last line would pass the loop and count as one more section with nothing in it.
    EXPECT_FALSE(lines.last().isEmpty());

    // Quoted exactly, each on a line of its own, in this order.
    const QStringList quoted = {
        QStringLiteral(" Pijl-Up + Pijl-Down: Surf door bewaarde Leggingen in de Lijst."),
        QStringLiteral(" Pijltoetsen: spring naar volgende keuzevak in elk scherm"),
        QStringLiteral(" END toets opent het Lijst-venster"),
        QStringLiteral(" HOME toets springt naar het Basisvenster."),
        QStringLiteral(" ESC Stopt het Programman vanuit elk scherm."),
        QStringLiteral(" ENTER in Basischerm opent 5-kaart."),
        QStringLiteral(" DELETE in 5-kaart + 9-kaart is alles wissen."),
    };
    // Each search resumes behind the previous hit, which enforces the order. A missing quote
    // leaves from alone, so the quotes after it are still looked for.
    int from = 0;
    for (const QString& q : quoted) {
        const int at = lines.indexOf(q, from);
        EXPECT_GE(at, 0) << q.toStdString();
        if (at >= 0) from = at + 1;
    }
    // The position table: start order beside Zirna order, row by row.
    const QString table[][2] = {{"6-4-7", "7-2-8"}, {"1-2-3", "4-1-5"}, {"8-5-9", "6-3-9"}};
    const int head = lines.indexOf(QRegularExpression(QStringLiteral("^ Start:\\s+Zirna:$")));
    // Has to stop the test: with head at -1 the loop below would compare the first three lines of
    // the text with the table.
    ASSERT_GE(head, 0);
    for (int r = 0; r < 3; ++r) {
        // simplified() trims the row and shrinks runs of spaces to one, so the column padding is
        // free, but a third word in a row fails.
        const QStringList cells = lines[head + 1 + r].simplified().split(QLatin1Char(' '));
        EXPECT_EQ(cells, QStringList({table[r][0], table[r][1]})) << r;
    }
    // History, newest first, closed by a line of "=".
    const int v44 = lines.indexOf(QRegularExpression(QStringLiteral("^ Versie 4\\.4 .*")));
    // The pattern has to match the whole line, hence the closing ".*".
    const int v10 = lines.indexOf(QRegularExpression(QStringLiteral("^ Versie 1\\.0 .*")));
    // A version line that is not found gives -1, which fails these two comparisons as well.
    EXPECT_GT(v44, head);
    EXPECT_GT(v10, v44);
    EXPECT_TRUE(lines.last().contains(QRegularExpression(QStringLiteral("^ =+$"))));
}

class HelpWindow : public ProgramTest {};

TEST_F(HelpWindow, Layout) {
    ASSERT_NE(HelpInfo, nullptr);
    EXPECT_FALSE(HelpInfo->isVisible());
    EXPECT_EQ(HelpInfo->windowTitle(), "Help Info");
    EXPECT_EQ(HelpInfo->size(), QSize(427, 586));
    // Equal minimum and maximum sizes keep the user from resizing the window.
    EXPECT_EQ(HelpInfo->minimumSize(), HelpInfo->maximumSize());
    EXPECT_EQ(HelpInfo->windowModality(), Qt::NonModal);
    const Qt::WindowFlags flags = HelpInfo->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));

    EXPECT_EQ(HelpInfo->Memo1->geometry(), QRect(8, 8, 417, 541));
    // pixelSize() is -1 for a font set in points, so the size must be set in pixels.
    EXPECT_EQ(HelpInfo->Memo1->font().pixelSize(), 13);
    EXPECT_EQ(HelpInfo->Memo1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_FALSE(HelpInfo->Memo1->isReadOnly());
    EXPECT_EQ(HelpInfo->Memo1->toPlainText(), HelpTextLines().join(QLatin1Char('\n')));
    EXPECT_EQ(HelpInfo->BitBtn1->geometry(), QRect(329, 555, 75, 25));
    EXPECT_EQ(HelpInfo->BitBtn1->text(), "Sluiten");
}

TEST_F(HelpWindow, OpensOnceCentredOverTheMainWindowAndWithoutBlocking) {
    Form1->show();
    const QRect avail = Form1->screen()->availableGeometry();
    QRect mainFrame = Form1->frameGeometry();
    mainFrame.moveCenter(avail.center());
    // move() takes the top left corner of the frame, so the rectangle centred above is the frame's
    // and not the client area's.
    Form1->move(mainFrame.topLeft());
    const QPoint mainCentre = Form1->frameGeometry().center();

    HelpInfo->ShowHelp();  // returns at once: the window is not modal
    ASSERT_TRUE(HelpInfo->isVisible());
    // Centred to within the width of the window frame, which is known only once shown.
    EXPECT_LE((HelpInfo->frameGeometry().center() - mainCentre).manhattanLength(), 8);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // Moved by the user and opened again: the same window, brought to the front, left where
    // it is.
    HelpInfo->move(20, 30);
    // Read back instead of assumed to be (20, 30), as the window system may place the window
    // elsewhere.
    const QPoint moved = HelpInfo->pos();
    Form1->activateWindow();
    HelpInfo->ShowHelp();
    EXPECT_EQ(HelpInfo->pos(), moved);
    EXPECT_TRUE(HelpInfo->isVisible());
    int helpWindows = 0;
    // topLevelWidgets() includes hidden windows, so a second help window would be counted even if
    // it were not shown.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<THelpInfo*>(w) != nullptr) ++helpWindows;
    EXPECT_EQ(helpWindows, 1);
    EXPECT_TRUE(Form1->isVisible());

    // Over a main window at the screen's corner it opens on the screen, not half off it.
    HelpInfo->hide();
    // The window was hidden first because a visible one keeps its place, as checked above.
    Form1->move(avail.right() - 60, avail.bottom() - 60);
    HelpInfo->ShowHelp();
    EXPECT_TRUE(avail.contains(HelpInfo->frameGeometry()));
}

TEST_F(HelpWindow, ClosingHidesAndKeepsWhatWasTyped) {
    // Becomes null if the window is deleted, which the plain pointer would not show.
    QPointer<THelpInfo> help = HelpInfo;
    HelpInfo->ShowHelp();
    // setFocus() gives the box the keyboard only once its window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(HelpInfo));
    HelpInfo->Memo1->setFocus();
    HelpInfo->Memo1->moveCursor(QTextCursor::Start);
    QTest::keyClicks(HelpInfo->Memo1, QStringLiteral("Mijn notitie "));
    const QString typed = HelpInfo->Memo1->toPlainText();
    // Two spaces: one ends the typed text, the other begins the first help line.
    ASSERT_TRUE(typed.startsWith(QStringLiteral("Mijn notitie  ZirnaCards")));

    // "Sluiten", then the title bar's close box: each only hides the window.
    for (int way = 0; way < 2; ++way) {
        SCOPED_TRACE(way);
        if (way == 0)
            QTest::mouseClick(HelpInfo->BitBtn1, Qt::LeftButton);
        else
            EXPECT_TRUE(HelpInfo->close());
        QCoreApplication::processEvents();
        // Stops here if closing deleted the window, before the lines below use it.
        ASSERT_FALSE(help.isNull());
        EXPECT_FALSE(HelpInfo->isVisible());
        HelpInfo->ShowHelp();
        EXPECT_TRUE(HelpInfo->isVisible());
        // Opening again must not refill the box from HelpTextLines(), or the note would be lost.
        EXPECT_EQ(HelpInfo->Memo1->toPlainText(), typed);
    }
}

}  // namespace
