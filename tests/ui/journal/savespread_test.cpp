// Saving a spread: the remark dialogue, the line built, the bytes written, the flags.

#include <QDir>

#include "core/deck/deck.h"
#include "core/journal/savespread.h"
#include "listfixture.h"
#include "ui/main/mainwindow.h"
#include "ui/spreads/lineoffivewindow.h"
#include "ui/spreads/ninecardwindow.h"

namespace {

// Runs saveSpread() against real files and compares what it leaves on disk, in the shared spread
// state and in the list window. Each test queues the answers for the remark box in
// prompts_.inputAnswers, calls the save, and then reads back the recorded prompts and messages.
// The card numbers and the start remark come from spreadState(), and so do the flags spreadSaved
// and carrySaved, so loops that check those set them again for each case. The later tests go
// through the list window and the main window's buttons, where a second save of the same spread
// has to be refused.
class SaveTest : public ListTest {
protected:
    void SetUp() override {
        ListTest::SetUp();
        // Index 0 is an empty filler, so card k of the spread stands at index k. All nine places
        // are filled, but a plain spread writes only the first three (01 05 72), a line of five
        // the first five, and a nine-card spread all of them.
        spreadState().saveNumbers = {"", "01", "05", "72", "17", "52", "06", "07", "08", "09"};
        spreadState().saveRemark = "01) Begin, 05) Huis, 72) Optimisme";
    }
};

// Copies the string's code units as they lie in memory, so the result is little-endian only on a
// little-endian machine. Two bytes per unit; neither a byte order mark nor the closing zero is
// included, so callers put the mark in front themselves.
QByteArray Utf16LE(const QString& s) {
    return QByteArray(reinterpret_cast<const char*>(s.utf16()), s.size() * 2);
}
QByteArray Utf16BE(const QString& s) {
    QByteArray b = Utf16LE(s);
    // Swaps the two bytes of each unit: 41 00 becomes 00 41. The test on i + 1 keeps an empty
    // array from being touched.
    for (qsizetype i = 0; i + 1 < b.size(); i += 2) std::swap(b[i], b[i + 1]);
    return b;
}

// Each kind of file is read, saved once more and compared byte for byte with what it must be.
TEST_F(SaveTest, EveryKindOfFileKeepsItsBytes) {
    // The lengths are given explicitly so that each mark is exactly its three or two bytes.
    const QByteArray mark8("\xEF\xBB\xBF", 3), le("\xFF\xFE", 2), be("\xFE\xFF", 2);
    // The date is the fixture's fixed clock, 14 February 2024; the remark is the answer given in
    // the box, with brackets added by the save.
    const QString line = "14.feb.24 (mijn vraag) / 01 05 72";
    const QByteArray crlf = line.toUtf8() + "\r\n";
    const QString hand = QString::fromUtf8("Notities van oma: ë, € en \xE2\x80\x9C!\x22");
    const struct {
        const char* what;
        // No value means the file does not exist, which is a different case from a file of zero
        // bytes.
        std::optional<QByteArray> before;
        QString remark;
        // Expected for the list and the backup alike: the backup is a copy of the list with the
        // new line in it, not of the list before the save.
        QByteArray after;
    } cases[] = {
        {"no file yet", std::nullopt, "mijn vraag", crlf},
        {"empty file", QByteArray(""), "mijn vraag", crlf},
        {"UTF-8 mark and a line by hand", mark8 + hand.toUtf8() + "\r\n", "mijn vraag",
         mark8 + hand.toUtf8() + "\r\n" + crlf},
        {"only a UTF-8 mark", mark8, "mijn vraag", mark8 + crlf},
        {"UTF-16 LE", le + Utf16LE(hand + "\r\n"), "mijn vraag",
         le + Utf16LE(hand + "\r\n" + line + "\r\n")},
        {"UTF-16 BE", be + Utf16BE(hand + "\r\n"), "mijn vraag",
         be + Utf16BE(hand + "\r\n" + line + "\r\n")},
        {"UTF-8 without mark", hand.toUtf8() + "\r\n", "mijn vraag",
         hand.toUtf8() + "\r\n" + crlf},
        {"Windows-1252 with e-trema and 0x80-0x9F", QByteArray("Caf\xEB \x80\x81\x8D\x8F\x90\x9D\x85\r\n"),
         "mijn vraag", QByteArray("Caf\xEB \x80\x81\x8D\x8F\x90\x9D\x85\r\n") + crlf},
        {"Windows-1252 and a remark it can hold", QByteArray("Caf\xEB\r\n"), QString::fromUtf8("één €"),
         QByteArray("Caf\xEB\r\n14.feb.24 (\xE9\xE9n \x80) / 01 05 72\r\n")},
        {"Windows-1252 and a remark it cannot hold: that line alone in UTF-8", QByteArray("Caf\xEB\r\n"),
         QString::fromUtf8("Łódź"),
         QByteArray("Caf\xEB\r\n") + QString::fromUtf8("14.feb.24 (Łódź) / 01 05 72\r\n").toUtf8()},
        {"mixed breaks, no final break", QByteArray("a\nb\rc\r\nd"), "mijn vraag",
         "a\r\nb\r\nc\r\nd\r\n" + crlf},
        {"empty lines inside and at the end", QByteArray("a\r\n\r\nb\r\n\r\n"), "mijn vraag",
         "a\r\n\r\nb\r\n\r\n" + crlf},
        {"lines of other shapes", QByteArray("abc / 01 02 03\r\n  \t (x) \r\n#(\r\n"), "mijn vraag",
         "abc / 01 02 03\r\n  \t (x) \r\n#(\r\n" + crlf},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(kListFileName);
        QFile::remove(kBackupFileName);
        if (c.before) WriteFileBytes(kListFileName, *c.before);
        // The case before left this true; without the reset the check at the end of the loop would
        // pass even if this save never set it.
        spreadState().spreadSaved = false;
        prompts_.inputAnswers = {c.remark};
        saveSpread();
        EXPECT_TRUE(prompts_.messages.isEmpty()) << prompts_.messages.join("|").toStdString();
        // Compared as hex text, so that a failure shows marks, line breaks and bytes that are not
        // valid text.
        EXPECT_EQ(ReadFileBytes(kListFileName).toHex(' ').toStdString(), c.after.toHex(' ').toStdString());
        EXPECT_EQ(ReadFileBytes(kBackupFileName).toHex(' ').toStdString(), c.after.toHex(' ').toStdString());
        EXPECT_TRUE(spreadState().spreadSaved);
    }
}

TEST_F(SaveTest, FirstSaveCreatesBothFilesAndSetsTheFlags) {
    // A day below ten, to show that it is written with two digits: 09.jan.24.
    clock_.date = QDate(2024, 1, 9);
    prompts_.inputAnswers = {QString("mijn vraag")};
    saveSpread();
    ASSERT_EQ(prompts_.inputs.size(), 1u);
    EXPECT_EQ(prompts_.inputs[0].title, "Bewaren in ZirnaCards.txt?");
    EXPECT_EQ(prompts_.inputs[0].prompt, "Omschrijving: Max 90 tekens.");
    // The box starts with the remark prepared in the spread state, not with an empty field.
    EXPECT_EQ(prompts_.inputs[0].start, "01) Begin, 05) Huis, 72) Optimisme");
    EXPECT_EQ(ReadFileBytes(kListFileName), "09.jan.24 (mijn vraag) / 01 05 72\r\n");
    EXPECT_EQ(ReadFileBytes(kBackupFileName), ReadFileBytes(kListFileName));
    EXPECT_TRUE(spreadState().spreadSaved);
    EXPECT_TRUE(spreadState().carrySaved);
    // The state keeps the remark as it stands in the line, brackets included, and no longer the
    // text that was offered.
    EXPECT_EQ(spreadState().saveRemark, "(mijn vraag)");
}

// The remark: cut to 90 before the check, refused and offered again, "(...)" when empty.
TEST_F(SaveTest, RemarkDialogue) {
    // Exactly the longest remark allowed, so anything put behind it falls off. That is why "bc/de"
    // after it is accepted: the '/' is cut away before the marks are checked.
    const QString a90(90, 'a');
    const struct {
        const char* what;
        // Used up in order, one for each time the box opens; an answer without a value is Cancel.
        std::deque<std::optional<QString>> answers;
        std::optional<QString> stored;  // the remark in the line; nothing when not saved
        // A refused answer comes back as the next start text, already cut. "#", 90 times a and
        // "zz" are 93 characters; the first 90 are "#" and 89 times a.
        QStringList offered;            // start texts of the input boxes, after the first
        int refusals;
        QString remarkAfter;  // spreadState().saveRemark afterwards
    } cases[] = {
        {"empty", {QString("")}, "(...)", {}, 0, "(...)"},
        {"only spaces", {QString("   ")}, "(   )", {}, 0, "(   )"},
        {"95 characters, '/' behind the 90th", {a90 + "bc/de"}, "(" + a90 + ")", {}, 0,
         "(" + a90 + ")"},
        {"refused, then fine", {QString("a/b"), QString("a of b")}, "(a of b)", {"a/b"}, 1,
         "(a of b)"},
        {"each mark refused", {QString("*"), QString("#"), QString("/"), QString("ok")}, "(ok)",
         {"*", "#", "/"}, 3, "(ok)"},
        {"refused long text offered cut", {"#" + a90 + "zz", std::nullopt}, std::nullopt,
         {"#" + a90.left(89)}, 1, "#" + a90.left(89)},
        {"cancel", {std::nullopt}, std::nullopt, {}, 0, "01) Begin, 05) Huis, 72) Optimisme"},
        {"line break in a pasted remark", {QString("een\ntwee")}, "(een twee)", {}, 0,
         "(een twee)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(kListFileName);
        QFile::remove(kBackupFileName);
        spreadState().spreadSaved = spreadState().carrySaved = false;
        // Every case but Cancel changes this text, and the cancel case expects to find it
        // untouched.
        spreadState().saveRemark = "01) Begin, 05) Huis, 72) Optimisme";
        prompts_.inputs.clear();
        prompts_.messages.clear();
        prompts_.inputAnswers = c.answers;
        saveSpread();
        QStringList offered;
        // Starts at 1 because the first box offers the prepared remark, not a refused answer.
        for (size_t i = 1; i < prompts_.inputs.size(); ++i) offered << prompts_.inputs[i].start;
        EXPECT_EQ(offered, c.offered);
        EXPECT_EQ(prompts_.messages.size(), c.refusals);
        for (const QString& m : prompts_.messages) EXPECT_EQ(m, "Niet toegestane tekens:  * , # , /");
        EXPECT_EQ(spreadState().saveRemark, c.remarkAfter);
        if (c.stored) {
            EXPECT_EQ(FileLines(), QStringList{"14.feb.24 " + *c.stored + " / 01 05 72"});
            EXPECT_TRUE(spreadState().spreadSaved && spreadState().carrySaved);
        } else {
            // Cancel leaves no trace, even after a refusal: neither file is created and neither
            // flag is set.
            EXPECT_FALSE(QFile::exists(kListFileName));
            EXPECT_FALSE(QFile::exists(kBackupFileName));
            EXPECT_FALSE(spreadState().spreadSaved || spreadState().carrySaved);
        }
    }
}

TEST_F(SaveTest, KindFollowsTheVisibleSpreadWindow) {
    const struct {
        // With both windows visible the nine-card spread wins, as the last case shows. The kind
        // decides both the mark before the bracket (none, * or #) and how many numbers follow.
        bool five, nine;
        const char* line;
    } cases[] = {
        {false, false, "14.feb.24 (r) / 01 05 72"},
        {true, false, "14.feb.24 *(r) / 01 05 72 17 52"},
        {false, true, "14.feb.24 #(r) / 01 05 72 17 52 06 07 08 09"},
        {true, true, "14.feb.24 #(r) / 01 05 72 17 52 06 07 08 09"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        QFile::remove(kListFileName);
        lineOfFiveWindow()->setVisible(c.five);
        nineCardWindow()->setVisible(c.nine);
        spreadState().saveNumbers = {"", "01", "05", "72", "17", "52", "06", "07", "08", "09"};
        prompts_.inputAnswers = {QString("r")};
        // spreadSaved is not reset in this loop, yet every case expects its line: saveSpread()
        // does not itself refuse a saved spread. That is left to refuseSavedSpread(), which has to
        // be asked first.
        saveSpread();
        EXPECT_EQ(FileLines(), QStringList{c.line});
    }
}

// The wait cursor is up while the input box is open and gone afterwards, on every path.
TEST_F(SaveTest, WaitCursorOnEveryPath) {
    const struct {
        const char* what;
        std::deque<std::optional<QString>> answers;
        bool backupIsFolder;
    } cases[] = {
        {"saved", {QString("ok")}, false},
        {"cancelled", {std::nullopt}, false},
        {"refused, then cancelled", {QString("/"), std::nullopt}, false},
        {"backup cannot be written", {QString("ok")}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A folder under the backup's name makes writing the backup fail while the list itself can
        // still be written.
        if (c.backupIsFolder) QDir().mkdir(kBackupFileName);
        int prompts = 0, waiting = 0;
        prompts_.duringPrompt = [&] {
            ++prompts;
            const QCursor* cur = QApplication::overrideCursor();
            if (cur && cur->shape() == Qt::WaitCursor) ++waiting;
        };
        prompts_.inputAnswers = c.answers;
        spreadState().spreadSaved = false;
        saveSpread();
        // Without this, a save that never opened a prompt would pass the next check as 0 == 0.
        EXPECT_GT(prompts, 0);
        EXPECT_EQ(waiting, prompts);
        // Qt keeps override cursors on a stack; a null pointer means that every cursor set was
        // also restored.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        if (c.backupIsFolder) QDir().rmdir(kBackupFileName);
    }
}

// A save that wrote its line but not the backup is a save: the message says so, the spread
// counts as saved (a second "Bewaar" would add the line twice), the list shows the line.
TEST_F(SaveTest, BackupFailureAfterTheLineIsSavedSaysSo) {
    writeList({"a"});
    QDir().mkdir(kBackupFileName);
    // The window is opened before the save, with only "a" in it, so the check on its lines further
    // down proves that it was reloaded.
    journalWindow()->showSavedList();
    prompts_.inputAnswers = {QString("ok")};
    saveSpread();
    ASSERT_EQ(prompts_.messages.size(), 1);
    EXPECT_TRUE(prompts_.messages[0].startsWith(
        "De legging is bewaard: de regel staat in ZirnaCards.txt.\nAlleen de reservekopie kon "
        "niet worden geschreven:\nKan het bestand \"" +
        QDir::toNativeSeparators(QDir::current().absoluteFilePath(kBackupFileName)) +
        "\" niet opslaan."))
        << prompts_.messages[0].toStdString();
    // An ordinary write failure ends with "Het bestand is niet gewijzigd.", which would be untrue
    // here, as the line is in the list.
    EXPECT_FALSE(prompts_.messages[0].contains("niet gewijzigd")) << "reads as if nothing was saved";
    const QStringList saved = {"a", "14.feb.24 (ok) / 01 05 72"};
    EXPECT_EQ(FileLines(), saved);
    EXPECT_TRUE(spreadState().spreadSaved && spreadState().carrySaved);
    EXPECT_EQ(journalWindow()->lines(), saved);
    prompts_.messages.clear();
    EXPECT_TRUE(refuseSavedSpread(spreadState()));
    EXPECT_EQ(prompts_.messages, QStringList{"   Legging is al Bewaard!"});
    EXPECT_EQ(FileLines(), saved);
}

// Step 8 reloads the list whatever its filters show; a visible list window is shown anew,
// after Cancel too.
TEST_F(SaveTest, ListWindowFollowsTheSave) {
    writeList(TwelveLines());
    // Narrows the window to one kind, 4 of the 12 lines. The save has to bring back the whole
    // list: 12 old lines and the new one make 13.
    journalWindow()->setKinds(false, true, false);
    journalWindow()->fillSavedList();
    ASSERT_EQ(journalWindow()->lineCount(), 4);
    prompts_.inputAnswers = {QString("ok")};
    saveSpread();
    // The list is reloaded in the hidden window, but the save does not bring that window up.
    EXPECT_FALSE(journalWindow()->isVisible());
    EXPECT_EQ(journalWindow()->lines(), FileLines());
    EXPECT_EQ(journalWindow()->lineCount(), 13);

    journalWindow()->showSavedList();
    // Written behind the window's back, so the window is out of date. The cancelled save adds
    // nothing, yet the window must show these two lines afterwards.
    writeList({"x", "y"});  // changed by hand meanwhile
    spreadState().spreadSaved = false;
    prompts_.inputAnswers = {std::nullopt};
    saveSpread();
    EXPECT_TRUE(journalWindow()->isVisible());
    EXPECT_EQ(journalWindow()->lines(), (QStringList{"x", "y"}));
    EXPECT_EQ(journalWindow()->countLabel()->text(), "Aantal Vragen: 2");
    EXPECT_EQ(journalWindow()->currentPlace(), 1);
    EXPECT_TRUE(journalWindow()->selectedPlaces().isEmpty());
}

TEST_F(SaveTest, RefusedWhileSaved) {
    // While the spread is unsaved the answer is false and no message appears; once saved, the same
    // call returns true and tells the user.
    EXPECT_FALSE(refuseSavedSpread(spreadState()));
    EXPECT_TRUE(prompts_.messages.isEmpty());
    spreadState().spreadSaved = true;
    EXPECT_TRUE(refuseSavedSpread(spreadState()));
    EXPECT_EQ(prompts_.messages, QStringList{"   Legging is al Bewaard!"});
    // Fields are brought to two digits: one digit gets a leading zero, an empty field becomes
    // "00", and two digits stay as they are.
    EXPECT_EQ(saveField("5"), "05");
    EXPECT_EQ(saveField(""), "00");
    EXPECT_EQ(saveField("00"), "00");
    EXPECT_EQ(saveField("72"), "72");
}

// From the main window: "Bewaar" saves the day spread's three cards once, "Open Lijst" shows
// the line, and "Herstel" right after a save changes nothing.
TEST_F(SaveTest, FromTheMainWindow) {
    mainWindow()->show();
    // Choices 5, 12 and 40 have to replace the numbers and remark that SetUp put in the state; the
    // saved line then reads 05 12 40.
    mainWindow()->selectChoice(1, 5);
    mainWindow()->selectChoice(2, 12);
    mainWindow()->selectChoice(3, 40);
    for (int k = 1; k <= 3; ++k) mainWindow()->showChosenCard(k);
    prompts_.messages.clear();
    // No list file exists yet, so the button gives a message.
    mainWindow()->openListButton()->click();
    EXPECT_EQ(prompts_.messages, QStringList{"Er zijn nog geen vragen bewaard!"});

    prompts_.inputAnswers = {QString("mijn vraag")};
    mainWindow()->saveButton()->click();
    ASSERT_FALSE(prompts_.inputs.empty());
    // The start text is built from the names of the chosen cards, joined by commas, in the order
    // of their places.
    EXPECT_EQ(prompts_.inputs.back().start, QString("%1, %2, %3").arg(CardNames[5], CardNames[12], CardNames[40]));
    EXPECT_EQ(FileLines(), QStringList{"14.feb.24 (mijn vraag) / 05 12 40"});
    mainWindow()->saveButton()->click();
    EXPECT_EQ(prompts_.messages.last(), "   Legging is al Bewaard!");
    EXPECT_EQ(FileLines().size(), 1);

    mainWindow()->openListButton()->click();
    EXPECT_TRUE(journalWindow()->isVisible());
    EXPECT_EQ(journalWindow()->lines(), FileLines());
    const QByteArray saved = ReadFileBytes(kListFileName);
    // The save wrote the same bytes to the list and the backup, so putting the backup back leaves
    // the list as it was.
    journalWindow()->restoreButton()->click();
    EXPECT_EQ(ReadFileBytes(kListFileName), saved);
}

}  // namespace
