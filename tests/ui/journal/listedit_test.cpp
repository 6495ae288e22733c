// Editing the list: emptying, deleting, editing a remark, restoring, copying.

#include <QClipboard>
#include <QGuiApplication>

#include "core/journal/journal.h"
#include "core/journal/savespread.h"
#include "listfixture.h"

namespace {

class EditTest : public ListTest {
protected:
    // The list window's enabled state while each question is open.
    void WatchQuestions() {
        prompts_.duringPrompt = [this] { enabledDuringPrompt_ << journalWindow()->isEnabled(); };
    }
    QList<bool> enabledDuringPrompt_;
};

TEST_F(EditTest, FindLineInFileTakesTheLastEqualLine) {
    writeList({"a (x) / 01 02 03", "b *(y) / 01 02 03 04 05", "a (x) / 01 02 03", "c"});
    journalWindow()->showSavedList();
    journalWindow()->setKinds(true, false, false);
    journalWindow()->fillSavedList();
    ASSERT_EQ(journalWindow()->lineCount(), 2);
    Click(0);
    EXPECT_TRUE(journalWindow()->findLineInFile());
    EXPECT_EQ(journalWindow()->lineNo(), 3);

    // Not in the file any more: nothing found, LineNo kept.
    writeList({"z"});
    EXPECT_FALSE(journalWindow()->findLineInFile());
    EXPECT_EQ(journalWindow()->lineNo(), 3);
    QFile::remove(kListFileName);
    EXPECT_FALSE(journalWindow()->findLineInFile());

    // A line with characters beyond ASCII is found in a file with a mark, too.
    WriteFileBytes(kListFileName, "\xEF\xBB\xBF" + QString::fromUtf8("één (ë) / 01 02 03\r\n").toUtf8());
    journalWindow()->showSavedList();
    Click(0);
    EXPECT_TRUE(journalWindow()->findLineInFile());
    EXPECT_EQ(journalWindow()->lineNo(), 1);
}

TEST_F(EditTest, EmptyingKeepsEveryLineInTheBackup) {
    WriteFileBytes(kListFileName, "\xEF\xBB\xBF" + Crlf(TwelveLines()));
    journalWindow()->showSavedList();
    journalWindow()->setKinds(false, true, false);
    journalWindow()->fillSavedList();
    WatchQuestions();

    prompts_.confirmAnswers = {false};
    journalWindow()->clearListButton()->click();
    EXPECT_EQ(FileLines(), TwelveLines());
    EXPECT_EQ(journalWindow()->lineCount(), 4);

    journalWindow()->clearListButton()->click();
    ASSERT_EQ(prompts_.questions.size(), 2u);
    EXPECT_EQ(prompts_.questions[1].title, "Lijst");
    EXPECT_EQ(prompts_.questions[1].text, "Totale Lijst met alle leggingen Leegmaken?!");
    EXPECT_EQ(prompts_.questions[1].icon, Prompts::Icon::Warning);
    EXPECT_EQ(enabledDuringPrompt_, (QList<bool>{false, false}));
    EXPECT_TRUE(journalWindow()->isEnabled());
    EXPECT_EQ(ReadFileBytes(kListFileName), "\xEF\xBB\xBF");  // only its mark
    EXPECT_EQ(FileLines(kBackupFileName), TwelveLines());
    EXPECT_EQ(journalWindow()->lineCount(), 0);
    EXPECT_EQ(journalWindow()->countLabel()->text(), "Aantal Vragen: 0");
    EXPECT_TRUE(journalWindow()->showFiveBox()->isChecked() &&
                !journalWindow()->showThreeBox()->isChecked());

    // An empty list asks nothing.
    journalWindow()->clearListButton()->click();
    EXPECT_EQ(prompts_.questions.size(), 2u);

    // restore brings every line back, twice alike.
    for (int i = 0; i < 2; ++i) {
        journalWindow()->restoreButton()->click();
        EXPECT_EQ(prompts_.questions.back().text, "Lijst Herstellen naar laatst bewerkte versie?");
        EXPECT_EQ(ReadFileBytes(kListFileName), "\xEF\xBB\xBF" + Crlf(TwelveLines()));
        EXPECT_EQ(journalWindow()->lines(), TwelveLines());
        EXPECT_EQ(journalWindow()->currentPlace(), 11);
        EXPECT_EQ(journalWindow()->countLabel()->text(), "Aantal Vragen: 12");
        EXPECT_TRUE(journalWindow()->showFiveBox()->isChecked() &&
                    !journalWindow()->showThreeBox()->isChecked());
    }
}

TEST_F(EditTest, DeletingSelectedLinesFromTheFullList) {
    const QStringList lines = TwelveLines();
    writeList(lines);
    journalWindow()->showSavedList();
    WatchQuestions();
    Click(1);
    Click(4, Qt::ControlModifier);
    Click(6, Qt::ControlModifier);
    spreadState().spreadSaved = true;
    journalWindow()->deleteSelectionButton()->click();
    ASSERT_EQ(prompts_.questions.size(), 1u);
    EXPECT_EQ(prompts_.questions[0].text, "Selectie wordt verwijderd!");
    EXPECT_EQ(prompts_.questions[0].title, "Lijst");
    EXPECT_EQ(enabledDuringPrompt_, QList<bool>{false});
    QStringList expect = lines;
    expect.removeAt(6);
    expect.removeAt(4);
    expect.removeAt(1);
    EXPECT_EQ(FileLines(), expect);
    EXPECT_EQ(journalWindow()->lines(), expect);
    EXPECT_EQ(FileLines(kBackupFileName), lines);
    EXPECT_EQ(journalWindow()->countLabel()->text(), "Aantal Vragen: 9");
    EXPECT_EQ(journalWindow()->lineLabel()->text(), "Regel: 0");
    EXPECT_EQ(journalWindow()->currentPlace(), 8);
    EXPECT_TRUE(journalWindow()->selectedPlaces().isEmpty());
    EXPECT_TRUE(spreadState().spreadSaved);  // the last line was not the current one
    EXPECT_TRUE(journalWindow()->isEnabled());

    // No line selected: no question; the last line becomes current.
    journalWindow()->deleteSelectionButton()->click();
    EXPECT_EQ(prompts_.questions.size(), 1u);
    EXPECT_EQ(journalWindow()->currentPlace(), 8);
    EXPECT_EQ(journalWindow()->lineLabel()->text(), "Regel: 0");
}

// Deleting the most recent save lets the spread be saved again, even when cancelled.
TEST_F(EditTest, DeletingTheLastLineClearsTheSavedFlag) {
    for (bool ok : {false, true}) {
        SCOPED_TRACE(ok);
        writeList({"a", "b"});
        journalWindow()->showSavedList();
        Click(1);
        spreadState().spreadSaved = true;
        prompts_.confirmAnswers = {ok};
        journalWindow()->deleteSelectionButton()->click();
        EXPECT_FALSE(spreadState().spreadSaved);
        EXPECT_EQ(FileLines(), ok ? QStringList{"a"} : (QStringList{"a", "b"}));
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
}

// In a narrowed list only the current line goes, found in the file by its text and which of
// the equal lines it is; the question names it; the list then shows everything.
TEST_F(EditTest, DeletingFromANarrowedList) {
    const QString twin = "01.jan.24 #(negen) / 01 02 03 04 05 06 07 08 09";
    const QStringList lines = {twin, "02.jan.24 (drie) / 01 02 03", "03.jan.24 #(b) / 01 02 03 04 05 06 07 08 09",
                               twin, "04.jan.24 #(c) / 01 02 03 04 05 06 07 08 09", "x"};
    writeList(lines);
    journalWindow()->showSavedList();
    journalWindow()->setKinds(false, false, true);
    journalWindow()->fillSavedList();
    ASSERT_EQ(journalWindow()->lineCount(), 4);
    Click(1);
    Click(2, Qt::ControlModifier);
    Click(0, Qt::ControlModifier);  // three selected, the current one is the first twin
    WatchQuestions();
    journalWindow()->deleteSelectionButton()->click();
    ASSERT_EQ(prompts_.questions.size(), 1u);
    EXPECT_EQ(prompts_.questions[0].text, "Selectie wordt verwijderd!\n\n" + twin);
    QStringList expect = lines;
    expect.removeAt(0);
    EXPECT_EQ(FileLines(), expect);
    EXPECT_EQ(journalWindow()->lines(), expect);
    EXPECT_TRUE(journalWindow()->showThreeBox()->isChecked() &&
                journalWindow()->showFiveBox()->isChecked() &&
                journalWindow()->showNineBox()->isChecked());
    EXPECT_EQ(journalWindow()->countLabel()->text(), "Aantal Vragen: 5");
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // A current line no longer in the file: nothing happens.
    journalWindow()->setKinds(false, false, true);
    journalWindow()->fillSavedList();
    Click(0);
    writeList({"ander"});
    journalWindow()->deleteSelectionButton()->click();
    EXPECT_EQ(FileLines(), QStringList{"ander"});
    EXPECT_EQ(prompts_.questions.size(), 1u);
}

TEST_F(EditTest, EditingARemark) {
    const struct {
        const char* line;
        QString offered;
        std::optional<QString> entered;
        QString after;  // the line afterwards
        QString message;
    } cases[] = {
        {"01.jan.24 (...) / 01 02 03", "...", QString("nieuw"), "01.jan.24 (nieuw) / 01 02 03", ""},
        {"01.jan.24 (oud) / 01 02 03", "oud", QString(""), "01.jan.24 (...) / 01 02 03", ""},
        {"01.jan.24 *(a (b)) / 05 12 40 17 52", "a (b)", QString("c"),
         "01.jan.24 *(c) / 05 12 40 17 52", ""},
        {"01.jan.24 #(9-Kaart) / 00 04 00 01 02 03 00 05 00", "9-Kaart",
         QString(100, 'x'), "01.jan.24 #(" + QString(100, 'x') + ") / 00 04 00 01 02 03 00 05 00", ""},
        {"01.jan.24 (oud) / 01 02 03", "oud", QString("a#b"), "01.jan.24 (oud) / 01 02 03",
         "Niet toegestane tekens:  * , # , /"},
        {"01.jan.24 (oud) / 01 02 03", "oud", std::nullopt, "01.jan.24 (oud) / 01 02 03", ""},
        {"01.jan.24 (oud) / 01 02 03", "oud", QString("een\r\ntwee"), "01.jan.24 (een twee) / 01 02 03", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const QStringList before = {"eerste", c.line, "laatste"};
        writeList(before);
        journalWindow()->showSavedList();
        journalWindow()->setKinds(true, false, false);
        journalWindow()->fillSavedList();
        journalWindow()->setKinds(true, true, true);
        journalWindow()->fillSavedList();
        Click(1);
        prompts_.inputs.clear();
        prompts_.messages.clear();
        prompts_.inputAnswers = {c.entered};
        journalWindow()->editRemarkButton()->click();
        ASSERT_EQ(prompts_.inputs.size(), 1u);
        EXPECT_EQ(prompts_.inputs[0].title, "Bewerk Selectie:");
        EXPECT_EQ(prompts_.inputs[0].prompt, "Max. Ongeveer 90 tekens.");
        EXPECT_EQ(prompts_.inputs[0].start, c.offered);
        EXPECT_EQ(FileLines(), (QStringList{"eerste", c.after, "laatste"}));
        EXPECT_EQ(journalWindow()->lines(), FileLines());
        EXPECT_EQ(FileLines(kBackupFileName), before);  // written before the question
        EXPECT_EQ(prompts_.messages, c.message.isEmpty() ? QStringList{} : QStringList{c.message});
        EXPECT_EQ(journalWindow()->selectedPlaces(), QList<int>{1});
        EXPECT_EQ(journalWindow()->currentPlace(), 1);
        EXPECT_EQ(journalWindow()->lineLabel()->text(), "Regel: 2");
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
}

// From a narrowed list the edit acts on the line chosen (the first of two twins here); a
// refused edit leaves everything, and "Herstel" gives back the list from before the edit began.
TEST_F(EditTest, EditingFromANarrowedListAndRestoring) {
    const QString twin = "01.jan.24 *(vraag) / 05 12 40 17 52";
    const QStringList lines = {twin, "02.jan.24 (x) / 01 02 03", twin};
    writeList(lines);
    journalWindow()->showSavedList();
    journalWindow()->setKinds(false, true, false);
    journalWindow()->fillSavedList();
    Click(0);
    prompts_.inputAnswers = {QString("nieuw")};
    journalWindow()->editRemarkButton()->click();
    const QStringList edited = {"01.jan.24 *(nieuw) / 05 12 40 17 52", lines[1], twin};
    EXPECT_EQ(FileLines(), edited);
    EXPECT_TRUE(journalWindow()->showThreeBox()->isChecked() &&
                journalWindow()->showNineBox()->isChecked());
    EXPECT_EQ(journalWindow()->selectedPlaces(), QList<int>{0});

    Click(2);
    prompts_.inputAnswers = {QString("a/b")};
    journalWindow()->editRemarkButton()->click();
    EXPECT_EQ(FileLines(), edited);
    journalWindow()->restoreButton()->click();
    EXPECT_EQ(FileLines(), edited);
}

// Ctrl+click twice takes the current line out of the selection again: editing, deleting and
// laying out act on the line still selected, never on the one that has only the focus frame;
// with no line selected they do nothing.
TEST_F(EditTest, ACurrentLineTakenOutOfTheSelectionIsNotActedOn) {
    const QStringList lines = {"01.jan.24 (een) / 01 02 03", "02.jan.24 *(vijf) / 01 02 03 04 05",
                               "03.jan.24 (twee) / 04 05 06", "04.jan.24 (drie) / 07 08 09"};
    writeList(lines);
    journalWindow()->showSavedList();
    const auto chooseFirstOnly = [] {
        Click(0);
        Click(2, Qt::ControlModifier);
        Click(2, Qt::ControlModifier);
        ASSERT_EQ(journalWindow()->selectedPlaces(), QList<int>{0});
        ASSERT_EQ(journalWindow()->currentPlace(), 2);
    };
    chooseFirstOnly();
    prompts_.inputAnswers = {QString("nieuw")};
    journalWindow()->editRemarkButton()->click();
    ASSERT_EQ(prompts_.inputs.size(), 1u);
    EXPECT_EQ(prompts_.inputs[0].start, "een");
    QStringList expect = lines;
    expect[0] = "01.jan.24 (nieuw) / 01 02 03";
    EXPECT_EQ(FileLines(), expect);

    // Laying out takes the selected line.
    chooseFirstOnly();
    spreadState().spreadSaved = false;
    journalWindow()->layOutButton()->click();
    EXPECT_TRUE(spreadState().spreadSaved);
    EXPECT_EQ(journalWindow()->currentPlace(), 0);

    // A narrowed list: the question names the line deleted, the selected one.
    journalWindow()->setKinds(true, false, false);
    journalWindow()->fillSavedList();
    chooseFirstOnly();
    WatchQuestions();
    journalWindow()->deleteSelectionButton()->click();
    ASSERT_EQ(prompts_.questions.size(), 1u);
    EXPECT_EQ(prompts_.questions[0].text, "Selectie wordt verwijderd!\n\n" + expect[0]);
    expect.removeAt(0);
    EXPECT_EQ(FileLines(), expect);

    // Nothing selected (the last line is only current): nothing is edited or deleted.
    journalWindow()->showSavedList();
    prompts_.inputs.clear();
    journalWindow()->editRemarkButton()->click();
    EXPECT_TRUE(prompts_.inputs.empty());
    journalWindow()->setKinds(true, false, false);
    journalWindow()->fillSavedList();
    journalWindow()->deleteSelectionButton()->click();
    EXPECT_EQ(prompts_.questions.size(), 1u);
    EXPECT_EQ(FileLines(), expect);
}

// A line written by hand without any remark mark is left untouched, with a plain message.
TEST_F(EditTest, HandWrittenLinesStayAsTheyAre) {
    for (const char* line : {"Mijn aantekeningen", "14.sept.24 (vraag) / 01 02 03", "x (y)"}) {
        SCOPED_TRACE(line);
        writeList({line});
        journalWindow()->showSavedList();
        Click(0);
        prompts_.messages.clear();
        prompts_.inputs.clear();
        journalWindow()->editRemarkButton()->click();
        EXPECT_TRUE(prompts_.inputs.empty());
        ASSERT_EQ(prompts_.messages.size(), 1);
        EXPECT_TRUE(prompts_.messages[0].contains("blijft zoals hij is"));
        EXPECT_EQ(FileLines(), QStringList{line});
    }
}

// "Herstel" after another copy changed the list: this copy's deleted line comes back among the
// other's lines, and the window shows them all; where the other copy deleted the line this one
// edited, a message says so and the list stays.
TEST_F(EditTest, RestoreOnTopOfAnotherCopysChange) {
    const QStringList lines = {"01.jan.24 (een) / 01 02 03", "02.jan.24 (twee) / 04 05 06",
                               "03.jan.24 (drie) / 07 08 09"};
    const QString others = "04.jan.24 (ander) / 10 11 12";
    writeList(lines);
    journalWindow()->showSavedList();
    Click(1);
    journalWindow()->deleteSelectionButton()->click();
    ASSERT_EQ(FileLines(), (QStringList{lines[0], lines[2]}));
    JournalStore other;
    other.Start();
    ASSERT_TRUE(other.append(others).ok());
    journalWindow()->restoreButton()->click();
    const QStringList all = lines + QStringList{others};
    EXPECT_EQ(FileLines(), all);
    EXPECT_EQ(journalWindow()->lines(), all);
    EXPECT_EQ(journalWindow()->countLabel()->text(), "Aantal Vragen: 4");
    EXPECT_EQ(journalWindow()->currentPlace(), 3);
    EXPECT_TRUE(prompts_.messages.isEmpty());

    Click(0);
    prompts_.inputAnswers = {QString("nieuw")};
    journalWindow()->editRemarkButton()->click();
    const QString edited = "01.jan.24 (nieuw) / 01 02 03";
    ASSERT_EQ(FileLines().value(0), edited);
    ASSERT_TRUE(other.remove({ChosenLine{edited, 0, 1}}).ok());
    const QByteArray before = ReadFileBytes(kListFileName);
    journalWindow()->restoreButton()->click();
    EXPECT_EQ(prompts_.messages,
              QStringList{"Niets Hersteld. ZirnaCards.txt is na de laatste wijziging hier door een "
                          "ander programma veranderd: de regel\n\n" + edited + "\n\ndie hier het "
                          "laatst gewijzigd is, staat er niet meer in. Herstellen zou die verandering "
                          "ongedaan maken; de lijst is niet veranderd."});
    EXPECT_EQ(ReadFileBytes(kListFileName), before);
}

TEST_F(EditTest, RestoreWithoutBackup) {
    writeList({"a"});
    journalWindow()->showSavedList();
    prompts_.confirmAnswers = {false};
    journalWindow()->restoreButton()->click();
    EXPECT_TRUE(prompts_.messages.isEmpty());
    journalWindow()->restoreButton()->click();
    EXPECT_EQ(prompts_.messages, QStringList{"Niets Hersteld. ZirnaCards.bak niet gevonden!"});
    EXPECT_EQ(FileLines(), QStringList{"a"});
    EXPECT_EQ(journalWindow()->lines(), QStringList{"a"});
}

TEST_F(EditTest, CopyPutsTheShownLinesOnTheClipboard) {
    writeList(TwelveLines());
    journalWindow()->showSavedList();
    journalWindow()->setKinds(true, false, false);
    journalWindow()->fillSavedList();
    journalWindow()->copyListButton()->click();
    QString expect;
    for (int i = 0; i < 12; i += 3) expect += TwelveLines()[i] + "\r\n";
    EXPECT_EQ(QGuiApplication::clipboard()->text(), expect);
    journalWindow()->setKinds(false, false, false);
    journalWindow()->fillSavedList();
    QGuiApplication::clipboard()->setText("oud");
    journalWindow()->copyListButton()->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "");
}

// A journal that another tool wrote in Windows-1252 into a UTF-8 file: every line is shown as
// it was written, and a save, a delete, an edit and "Herstel" keep the bytes of every line
// they do not change.
TEST_F(EditTest, AJournalThatMixesEncodingsKeepsItsLines) {
    const QByteArray utf8Line = "01.jan.24 (caf\xC3\xA9) / 01 02 03";          // UTF-8
    const QByteArray ansiLine = "02.jan.24 *(caf\xE9) / 05 12 40 17 52";      // Windows-1252
    const QByteArray zoeLine = "03.jan.24 #(Zo\xC3\xAB) / 01 02 03 04 05 06 07 08 09";
    auto file = [](const QList<QByteArray>& lines) {
        QByteArray b;
        for (const QByteArray& l : lines) b += l + "\r\n";
        return b;
    };
    WriteFileBytes(kListFileName, file({utf8Line, ansiLine, zoeLine}));
    journalWindow()->showSavedList();
    EXPECT_EQ(journalWindow()->lines(),
              (QStringList{QString::fromUtf8("01.jan.24 (café) / 01 02 03"),
                           QString::fromUtf8("02.jan.24 *(café) / 05 12 40 17 52"),
                           QString::fromUtf8("03.jan.24 #(Zoë) / 01 02 03 04 05 06 07 08 09")}));

    // A save whose remark Windows-1252 cannot hold: only the new line is in UTF-8.
    spreadState().spreadSaved = false;
    prompts_.inputAnswers = {QString::fromUtf8("Łódź")};
    saveSpread();
    ASSERT_TRUE(prompts_.messages.isEmpty()) << prompts_.messages.join("|").toStdString();
    const QString saved = FileLines().last();
    EXPECT_TRUE(saved.contains(QString::fromUtf8("(Łódź)")));
    const QByteArray afterSave = file({utf8Line, ansiLine, zoeLine, saved.toUtf8()});
    EXPECT_EQ(ReadFileBytes(kListFileName), afterSave);

    // Deleting the Windows-1252 line leaves the others as they were; "Herstel" brings it back.
    journalWindow()->showSavedList();
    Click(1);
    journalWindow()->deleteSelectionButton()->click();
    EXPECT_EQ(ReadFileBytes(kListFileName), file({utf8Line, zoeLine, saved.toUtf8()}));
    journalWindow()->restoreButton()->click();
    EXPECT_EQ(ReadFileBytes(kListFileName), afterSave);
    EXPECT_EQ(journalWindow()->lineCount(), 4);

    // Editing it: the edited line is written as the program writes a line in this file, the
    // others keep their bytes; "Herstel" undoes it.
    Click(1);
    prompts_.inputAnswers = {QString::fromUtf8("thé")};
    journalWindow()->editRemarkButton()->click();
    EXPECT_EQ(ReadFileBytes(kListFileName),
              file({utf8Line, "02.jan.24 *(th\xE9) / 05 12 40 17 52", zoeLine, saved.toUtf8()}));
    EXPECT_EQ(journalWindow()->lines()[1], QString::fromUtf8("02.jan.24 *(thé) / 05 12 40 17 52"));
    journalWindow()->restoreButton()->click();
    EXPECT_EQ(ReadFileBytes(kListFileName), afterSave);

    // Editing the UTF-8 line the same way.
    Click(0);
    prompts_.inputAnswers = {QString::fromUtf8("Łódź")};
    journalWindow()->editRemarkButton()->click();
    EXPECT_EQ(ReadFileBytes(kListFileName),
              file({QString::fromUtf8("01.jan.24 (Łódź) / 01 02 03").toUtf8(), ansiLine, zoeLine,
                    saved.toUtf8()}));
}

}  // namespace

