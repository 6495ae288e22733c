// A reading printed or saved as PDF from each of the four card windows, by Ctrl+P (from the
// focused box, as the user presses it) and by the context menu's "Opslaan als PDF…", and the
// PDF read from outside: the date, the question, every card's label in its row order, embedded
// fonts, and each picture where it belongs on the page.

#include <QDir>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolBar>
#include <QToolButton>
#include <QAction>
#include <QDialog>

#include "spreadhelpers.h"
#include "support/pdfcheck.h"

namespace {

// Drives printing from the card windows through scripted dialogs and judges the PDF that comes
// out. Most tests fill a window through its boxes or from a saved list line, let PrintFrom queue a
// file name in dialogs_ and press Ctrl+P, and then hold the PDF's text, pictures and fonts against
// printedReading() of the same window. The previews in dialogs_ add up within a test, so one that
// prints twice clears them in between. The two tests of the real preview set realPreview and work
// the dialog from a callback, which has to be registered before the key press.
class PrintTest : public ProgramTest {
protected:
    // The program gets the address of a member of this fixture, so it must be given back in
    // TearDown before the fixture goes.
    void SetUp() override {
        ProgramTest::SetUp();
        setPrintDialogs(&dialogs_);
    }
    // The reverse order of SetUp: the pointer to dialogs_ is withdrawn while the base fixture
    // still stands, so nothing that runs during its teardown can reach the scripted dialogs.
    void TearDown() override {
        setPrintDialogs(nullptr);
        ProgramTest::TearDown();
    }

    // Ctrl+P in the window's focused control; the preview saves the PDF under name.
    QString PrintFrom(QWidget* window, const QString& name) {
        // A shortcut of a window fires only while that window is active. A timeout here is
        // reported but does not stop the function, so the preview count below may fail as well.
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        // Queued before the key press, because the preview has already run when keyClick returns.
        dialogs_.names.push_back(name);
        QWidget* target = window->focusWidget() ? window->focusWidget() : window;
        QTest::keyClick(target, Qt::Key_P, Qt::ControlModifier);
        // Exactly one, counted over the whole test. EXPECT is used because a fatal assertion
        // cannot leave a function that returns a value; the path is therefore returned even when
        // nothing was saved.
        EXPECT_EQ(dialogs_.previews.size(), 1) << "Ctrl+P opened no preview";
        return QDir::current().absoluteFilePath(name);
    }

    ScriptedPrintDialogs dialogs_;
};

// Keeps the order of r.cards, so that a slice of the result can be compared with an expected row.
QStringList LabelsOf(const PrintedReading& r) {
    QStringList labels;
    for (const PrintedCard& c : r.cards) labels << c.label;
    return labels;
}

TEST_F(PrintTest, DaySpreadSavedThenPrinted) {
    REQUIRE_TOOL("pdftotext");
    mainWindow()->show();
    // The choices 1, 2, 3 also settle the other day cards: 1+2=3 and 2+3=5 are among them, which
    // is why card 3 is expected twice in the printed order.
    for (int k = 1; k <= 3; ++k) mainWindow()->selectChoice(k, k);
    for (int k = 1; k <= 3; ++k) mainWindow()->showChosenCard(k);
    // The question holds a letter outside ASCII, a semicolon and double quotes, and has to reach
    // the page unchanged. It is queued first because the save button asks for it during the click.
    prompts_.inputAnswers.push_back(QStringLiteral("Zoë; \"werk\" of niet?"));
    mainWindow()->saveButton()->click();
    mainWindow()->choiceBox(1)->setFocus();

    const QString file = PrintFrom(mainWindow(), QStringLiteral("dag.pdf"));
    // Fatal, since everything after it reads the file; the messages shown so far are added because
    // they may tell why no PDF was written.
    ASSERT_TRUE(QFile::exists(file)) << prompts_.messages.join(u'\n').toStdString();
    const PrintedReading r = mainWindow()->printedReading();
    ASSERT_EQ(r.cards.size(), 11);  // ten day cards and the Magic Card
    const QString text = PdfText(file);
    // Day cards 1, 2, 3, 6, 3, 5, 9, 8, 14, 22 row by row; the Magic Card 29 beside card 10.
    ExpectTextInOrder(text, {QStringLiteral("ZirnaCards"), QStringLiteral("14 februari 2024"),
                             QStringLiteral("Dagkaarten"),
                             QStringLiteral("Vraag: Zoë; \"werk\" of niet?"), CardNames[1],
                             CardNames[2], CardNames[3], CardNames[6], CardNames[3], CardNames[5],
                             CardNames[9], CardNames[8], CardNames[14]});
    // Checked apart from the list above, starting again at card 14: the Magic Card's text has to
    // come between the names of cards 14 and 22.
    ExpectTextInOrder(text, {CardNames[14], QStringLiteral("MC: 29) Laster"), CardNames[22]});
    EXPECT_TRUE(text.contains(QStringLiteral("Het Ei -- Begin")));
    ExpectSharpPictures(file, 11);
    ExpectFontsEmbedded(file);
    ExpectNoWordsOverlap(file);
    ExpectPicturesInPlace(file, r);
}

TEST_F(PrintTest, ThreeCardsWithoutAQuestionOnceChanged) {
    REQUIRE_TOOL("pdftotext");
    mainWindow()->show();
    mainWindow()->threeCardsButton()->click();
    ASSERT_TRUE(threeCardWindow()->isVisible());
    // The three numbers add up to 25+10+57=92, and the counted card expected on the page is 20,
    // which is 92 less 72.
    TypeInto(threeCardWindow()->numberBox(1), QStringLiteral("25"));
    TypeInto(threeCardWindow()->numberBox(2), QStringLiteral("10"));
    TypeInto(threeCardWindow()->numberBox(3), QStringLiteral("57"));
    prompts_.inputAnswers.push_back(QStringLiteral("de reis"));
    threeCardWindow()->saveButton()->click();

    const QString file = PrintFrom(threeCardWindow(), QStringLiteral("drie.pdf"));
    const QString text = PdfText(file);
    ExpectTextInOrder(text, {QStringLiteral("14 februari 2024"), QStringLiteral("3 Dagkaartjes"),
                             QStringLiteral("Vraag: de reis"), CardNames[25], CardNames[10],
                             CardNames[57], QStringLiteral("Opgeteld:"), CardNames[20]});
    // The counted card is printed as a card: picture, label and hint.
    EXPECT_TRUE(text.contains(CardHints[20].section(u'\r', 0, 0))) << text.toStdString();
    // Four pictures: the three chosen cards and the counted one.
    ExpectSharpPictures(file, 4);
    ExpectFontsEmbedded(file);
    ExpectNoWordsOverlap(file);
    ExpectPicturesInPlace(file, threeCardWindow()->printedReading());

    // Another card: no longer the saved reading, so no question.
    TypeInto(threeCardWindow()->numberBox(3), QStringLiteral("58"));
    // PrintFrom expects one preview in all, and the one from the first print is still in the list.
    dialogs_.previews.clear();
    // A file name of its own, so that the checks below cannot be met by the PDF of the first
    // print.
    const QString second = PrintFrom(threeCardWindow(), QStringLiteral("drie2.pdf"));
    EXPECT_FALSE(PdfText(second).contains(QStringLiteral("Vraag:")));
    // Backs up the check before it: an empty text would lack "Vraag:" too, so the new card has to
    // be found.
    EXPECT_TRUE(PdfText(second).contains(CardNames[58]));
}

TEST_F(PrintTest, LineOfFiveLaidOutFromTheList) {
    REQUIRE_TOOL("pdftotext");
    // One five-card line, marked by the * before the bracket. Its date differs from the 14
    // February 2024 printed for readings saved during a test, so the page shows whether the date
    // of the line itself was used.
    WriteFileBytes(QStringLiteral("ZirnaCards.txt"),
                   "09.jan.24 *(baan; \"nieuw\") / 05 12 40 17 52\r\n");
    mainWindow()->show();
    mainWindow()->lineOfFiveButton()->click();
    ASSERT_TRUE(lineOfFiveWindow()->isVisible());
    // The list is shown first, then its first line is picked (places count from 0) and laid out in
    // the line-of-five window that is already on screen.
    journalWindow()->showSavedList();
    journalWindow()->selectPlace(0);
    journalWindow()->layOutChosen();
    // Ctrl+P needs this window active again after the work in the list window.
    lineOfFiveWindow()->activateWindow();
    lineOfFiveWindow()->numberBox(2)->setFocus();

    const QString file = PrintFrom(lineOfFiveWindow(), QStringLiteral("vijf.pdf"));
    const QString text = PdfText(file);
    // The mark and the outer brackets are gone from the question. The cards add up to 126, and
    // countOut turns that sum into the number of the counted card.
    ExpectTextInOrder(text, {QStringLiteral("9 januari 2024"), QStringLiteral("Lijn van 5"),
                             QStringLiteral("Vraag: baan; \"nieuw\""), CardNames[5], CardNames[12],
                             CardNames[40], CardNames[17], CardNames[52], QStringLiteral("Opgeteld:"),
                             CardNames[countOut(5 + 12 + 40 + 17 + 52)]});
    ExpectSharpPictures(file, 6);
    ExpectFontsEmbedded(file);
    ExpectNoWordsOverlap(file);
    ExpectPicturesInPlace(file, lineOfFiveWindow()->printedReading());
}

TEST_F(PrintTest, NineCardSquareAndCross) {
    REQUIRE_TOOL("pdftotext");
    // A nine-card line, marked by #. Its numbers run from 61 to 69 without a gap, so place n holds
    // card 60+n and a missing or swapped card is easy to tell.
    WriteFileBytes(QStringLiteral("ZirnaCards.txt"),
                   "10.mrt.24 #(negen) / 61 62 63 64 65 66 67 68 69\r\n");
    mainWindow()->show();
    mainWindow()->nineCardsButton()->click();
    ASSERT_TRUE(nineCardWindow()->isVisible());
    journalWindow()->showSavedList();
    journalWindow()->selectPlace(0);
    journalWindow()->layOutChosen();
    nineCardWindow()->activateWindow();
    nineCardWindow()->numberBox(1)->setFocus();

    const QString file = PrintFrom(nineCardWindow(), QStringLiteral("negen.pdf"));
    const QString text = PdfText(file);
    QStringList order{QStringLiteral("10 maart 2024"), QStringLiteral("9 Vierkant"),
                      QStringLiteral("Vraag: negen")};
    // Row by row, the places 1 to 9 give the numbers in rising order.
    for (int n = 61; n <= 69; ++n) order << CardNames[n];
    ExpectTextInOrder(text, order);
    ExpectFontsEmbedded(file);
    const PrintedReading square = nineCardWindow()->printedReading();
    EXPECT_EQ(square.cards.size(), 10);  // nine and the counted card
    // The counted card comes last in cards, and its label has "Opgeteld:" on a line above the
    // name.
    EXPECT_EQ(square.cards.back().label,
              QStringLiteral("Opgeteld:\n") + CardNames[nineCardWindow()->countedCard()]);
    ExpectSharpPictures(file, 10);
    ExpectNoWordsOverlap(file);
    ExpectPicturesInPlace(file, square);

    // The cross prints its five cards only, by the context menu's "Opslaan als PDF…".
    nineCardWindow()->kruisBox()->setChecked(true);
    // Read anew, because square was taken before the cross was switched on and still holds ten
    // cards.
    const PrintedReading cross = nineCardWindow()->printedReading();
    // The cross is places 2, 4, 5, 6 and 8 of the square, so the corners 61, 63, 67 and 69 drop
    // out. Only the first five labels are compared; a sixth entry follows them.
    EXPECT_EQ(LabelsOf(cross).mid(0, 5), (QStringList{CardNames[62], CardNames[64], CardNames[65],
                                                    CardNames[66], CardNames[68]}));
    EXPECT_EQ(cross.cards.size(), 6);
    QAction* save = nullptr;
    // Found by its visible text, which ends in the single character U+2026; three separate dots
    // would not match.
    for (QAction* a : nineCardWindow()->actions()) {
        if (a->text() == QStringLiteral("Opslaan als PDF\u2026")) save = a;
    }
    ASSERT_NE(save, nullptr);
    // With this policy Qt builds the context menu from actions(), so triggering the action stands
    // for choosing it in the menu.
    EXPECT_EQ(nineCardWindow()->contextMenuPolicy(), Qt::ActionsContextMenu);
    dialogs_.names.push_back(QStringLiteral("kruis.pdf"));
    save->trigger();
    const QString crossText = PdfText(QStringLiteral("kruis.pdf"));
    ExpectTextInOrder(crossText, {QStringLiteral("Kruislegging"), CardNames[62], CardNames[64],
                                  CardNames[65], CardNames[66], CardNames[68]});
    EXPECT_FALSE(crossText.contains(CardNames[61]));
}

// The real print preview: its "Opslaan als PDF…" writes the page and closes it.
TEST_F(PrintTest, PreviewSavesAsPdf) {
    mainWindow()->show();
    mainWindow()->threeCardsButton()->click();
    dialogs_.realPreview = true;
    QString title;
    bool hadAction = false;
    // Registered before Ctrl+P, because the key press does not return until the modal dialog is
    // closed. The callback fills the locals above by reference, and they are checked once
    // PrintFrom is back.
    AnswerNextModal([&](QWidget* dialog) {
        title = dialog->windowTitle();
        QAction* save = dialog->findChild<QAction*>(QStringLiteral("savePdfAction"));
        hadAction = save != nullptr;
        if (save) {
            EXPECT_EQ(save->text(), QStringLiteral("Opslaan als PDF…"));
            save->trigger();
        }
        // Closes the dialog when saving has not done so; left open, it would keep the key press
        // waiting.
        if (dialog->isVisible()) static_cast<QDialog*>(dialog)->reject();
    });
    const QString file = PrintFrom(threeCardWindow(), QStringLiteral("voorbeeld.pdf"));
    EXPECT_EQ(title, QStringLiteral("Afdrukvoorbeeld – 3 Dagkaartjes"));
    EXPECT_TRUE(hadAction);
    EXPECT_TRUE(QFile::exists(file));
    // The signature tells a real PDF from an empty file or one of another kind.
    EXPECT_TRUE(ReadFileBytes(file).startsWith("%PDF"));
}

// The real preview by keyboard alone: every button of its bar a named Tab stop, the fields and
// the page view named, and "Afdrukken" reached from the page view by Tab and pressed with
// Enter, into a printer that writes a PDF file.
TEST_F(PrintTest, PreviewByKeyboard) {
    mainWindow()->show();
    dialogs_.realPreview = true;
    const QString printed = QDir::current().absoluteFilePath(QStringLiteral("afgedrukt.pdf"));
    QStringList unnamed;
    int stops = 0;
    bool reached = false;
    QString fields;
    AnswerNextModal([&](QWidget* dialog) {
        auto* bar = dialog->findChild<QToolBar*>();
        ASSERT_NE(bar, nullptr);
        QToolButton* print = nullptr;
        // Fields and separators in the bar are not QToolButtons, so the cast gives null for them
        // and they are passed over.
        for (QAction* action : bar->actions()) {
            auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
            if (button == nullptr) continue;
            ++stops;
            // A test on the bit: a StrongFocus button passes because it includes TabFocus, while
            // one that takes focus by click only is listed as unnamed.
            if (!(button->focusPolicy() & Qt::TabFocus) || button->accessibleName().isEmpty()) {
                unnamed << action->text();
            }
            // The text is looked up in the context of Qt's own dialog, so the button is found in
            // whatever language is loaded.
            if (action->text() == QCoreApplication::translate("QPrintPreviewDialog", "Print")) {
                print = button;
                EXPECT_EQ(action->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
                EXPECT_TRUE(action->toolTip().contains(QStringLiteral("Ctrl+P")));
            }
        }
        for (QLineEdit* field : bar->findChildren<QLineEdit*>()) fields += field->accessibleName() + u' ';
        auto* view = dialog->findChild<QPrintPreviewWidget*>();
        ASSERT_NE(view, nullptr);
        ASSERT_NE(print, nullptr);
        EXPECT_EQ(view->accessibleName(), QStringLiteral("Paginavoorbeeld"));
        // Focus must start on the widget that really takes the keys. The view or its proxy is the
        // fallback, and the last inner widget with a Tab stop replaces it.
        QWidget* pages = view->focusProxy() ? view->focusProxy() : view;
        for (QWidget* inner : view->findChildren<QWidget*>()) {
            if (inner->focusPolicy() & Qt::TabFocus) pages = inner;
        }
        dialog->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
        pages->setFocus(Qt::TabFocusReason);
        QStringList visited;
        // Each Tab goes to the control that has the focus at that moment. The limit of 40 ends the
        // walk if the button is never reached, and visited then shows the path taken.
        for (int i = 0; i < 40 && dialog->focusWidget() != print; ++i) {
            QWidget* at = dialog->focusWidget() ? dialog->focusWidget() : dialog;
            visited << QString::fromLatin1(at->metaObject()->className()) + u':' + at->accessibleName();
            QTest::keyClick(at, Qt::Key_Tab);
        }
        reached = dialog->focusWidget() == print;
        EXPECT_TRUE(reached) << visited.join(u' ').toStdString();
        // Without the button there is no print dialog to answer, so the preview is closed here to
        // let the key press return.
        if (!reached) {
            static_cast<QDialog*>(dialog)->reject();
            return;
        }
        // The print dialog that Enter opens: to a PDF file.
        PrintNextDialogTo(printed);
        QTest::keyClick(dialog->focusWidget(), Qt::Key_Return);
        if (dialog->isVisible()) static_cast<QDialog*>(dialog)->reject();
    });
    // The key is sent by hand and not by PrintFrom, which would queue a name for a PDF saved from
    // the preview; here the printer writes the file.
    ASSERT_TRUE(QTest::qWaitForWindowActive(mainWindow()));
    QWidget* target = mainWindow()->focusWidget() ? mainWindow()->focusWidget() : mainWindow();
    QTest::keyClick(target, Qt::Key_P, Qt::ControlModifier);
    // Guards the check after it: if no buttons had been found, unnamed would be empty as well.
    EXPECT_GT(stops, 10);
    EXPECT_TRUE(unnamed.isEmpty()) << unnamed.join(u',').toStdString();
    EXPECT_EQ(fields, QStringLiteral("Zoomfactor Paginanummer "));
    EXPECT_TRUE(reached);
    EXPECT_TRUE(ReadFileBytes(printed).startsWith("%PDF"));
}

// Every card window offers the same two actions, Ctrl+P bound to printing.
TEST_F(PrintTest, EveryCardWindowHasPrintActions) {
    for (CardWindow* w : {static_cast<CardWindow*>(mainWindow()),
                          static_cast<CardWindow*>(threeCardWindow()),
                          static_cast<CardWindow*>(lineOfFiveWindow()),
                          static_cast<CardWindow*>(nineCardWindow())}) {
        QStringList texts;
        // Stays empty when no action has the expected text, and the comparison with Ctrl+P then
        // fails.
        QKeySequence printKey;
        for (QAction* a : w->actions()) {
            texts << a->text();
            if (a->text() == QStringLiteral("Afdrukken\u2026")) printKey = a->shortcut();
        }
        // The whole list is compared, so an extra action or another order fails too.
        EXPECT_EQ(texts, (QStringList{QStringLiteral("Afdrukken\u2026"),
                                      QStringLiteral("Opslaan als PDF\u2026")}))
            << w->windowTitle().toStdString();
        EXPECT_EQ(printKey, QKeySequence(Qt::CTRL | Qt::Key_P));
    }
}

}  // namespace
