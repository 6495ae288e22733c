// Conflict copies beside the journal, as the program meets them: looked for at start and when
// the folder changes, each journal copy offered in the merge window (never joined unasked), the
// program's own files' copies removed without a question, a copy that is no journal named once
// and left alone; and "Lijst samenvoegen…" for any journal file.

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QTest>

#include "app/journalmerges.h"
#include "core/journal/journal.h"
#include "core/journal/linedisplay.h"
#include "support/testsupport.h"
#include "ui/controls/printing.h"
#include "ui/journal/journalwindow.h"
#include "ui/journal/mergewindow.h"

namespace {

QString L(const QString& remark) { return QStringLiteral("14.Feb.24 (%1) / 01 02 03").arg(remark); }

QByteArray Bytes(const QStringList& lines) {
    QByteArray b;
    for (const QString& l : lines) b += l.toUtf8() + "\r\n";
    return b;
}

QStringList ListLinesNow() { return readListFile(kListFileName).text.lines.toStringList(); }

class MergeTest : public ProgramTest {
protected:
    JournalMerges* merges() { return currentWindows()->merges(); }
    MergeWindow* window() { return merges()->window(); }
    // The window's rows of lines (headings left out) as the user sees them, ticked or not; the
    // lines drawn as the list draws them.
    QStringList rows() {
        QStringList out;
        for (qsizetype i = 0; i < window()->offer().lines.size(); ++i) {
            QListWidgetItem* item = window()->itemOf(i);
            out << (item->checkState() == Qt::Checked ? "[x] " : "[ ] ") + item->text();
        }
        return out;
    }
};

// Every tool's name for a copy of the journal is offered in turn; the copies of the backup and
// the lock go without a question; a copy that is no journal is named once and stays.
TEST_F(MergeTest, TheFourToolsCopiesAtStart) {
    WriteFileBytes(kListFileName, Bytes({L("a")}));
    const QStringList journalCopies = {
        "ZirnaCards (Anna's conflicted copy 2026-12-15).txt",
        "ZirnaCards (conflicted copy 2026-12-15 101010).txt",
        "ZirnaCards.sync-conflict-20261215-101010-ABCDEF1.txt",
        "ZirnaCards_conflict-20261215-101010.txt",
    };
    QHash<QString, QString> remarkOf;
    for (const QString& name : journalCopies) {
        remarkOf[name] = QStringLiteral("k%1").arg(remarkOf.size());
        WriteFileBytes(name, Bytes({L("a"), L(remarkOf[name])}));
    }
    const QStringList ownCopies = {
        "ZirnaCards.sync-conflict-20261215-101010-ABCDEF1.bak",
        "ZirnaCards (conflicted copy 2026-12-15 101010).bak",
        "ZirnaCards.txt_conflict-20261215-101010.lock",
        "ZirnaCards (Laptop (1) conflicted copy 2026-12-15).bak",
    };
    for (const QString& name : ownCopies) WriteFileBytes(name, "x\r\n");
    const QString notAJournal = "ZirnaCards (Piet's conflicted copy 2026-12-16).txt";
    WriteFileBytes(notAJournal, "Boodschappen: melk\r\n");

    merges()->lookForCopies();
    for (const QString& name : ownCopies) EXPECT_FALSE(QFileInfo::exists(name)) << name.toStdString();
    QStringList offered;
    for (int i = 0; i < 6 && window(); ++i) {
        const QString name = QFileInfo(window()->offer().otherName).fileName();
        offered << name;
        EXPECT_TRUE(window()->fileLabel()->text().contains(name));
        // Its own line to add (the lines joined from earlier copies are offered as kept).
        EXPECT_TRUE(rows().contains("[x] " + displayedLine(L(remarkOf.value(name)))));
        // The first is cancelled: it stays, and is not asked about again in this run.
        if (offered.size() == 1) {
            window()->cancelButton()->click();
            merges()->lookForCopies();
        } else {
            window()->mergeButton()->click();
            QCoreApplication::processEvents();
        }
    }
    // In the order of their names; the copy that is no journal (second) is named, then the
    // next one is offered.
    EXPECT_EQ(offered, journalCopies);
    EXPECT_EQ(prompts_.messages.size(), 1);
    EXPECT_TRUE(prompts_.messages.value(0).contains(notAJournal));
    EXPECT_TRUE(QFileInfo::exists(notAJournal));
    EXPECT_TRUE(QFileInfo::exists(journalCopies[0]));
    for (const QString& name : journalCopies.mid(1)) EXPECT_FALSE(QFileInfo::exists(name));
    EXPECT_EQ(ListLinesNow().size(), 4);
    // Looked at again: nothing more is asked.
    merges()->lookForCopies();
    EXPECT_EQ(window(), nullptr);
    EXPECT_EQ(prompts_.messages.size(), 1);
}

// A copy that appears while the program runs is offered; a line this computer deleted is shown
// as such and unticked; "Samenvoegen" writes the choice and the list window shows it.
TEST_F(MergeTest, ACopyAppearingWhileRunning) {
    WriteFileBytes(kListFileName, Bytes({L("a"), L("b")}));
    journalWindow()->showSavedList();
    JournalStore& store = currentWindows()->journalStore();
    const ListRead now = readListFile(kListFileName);
    ASSERT_TRUE(store.remove(chooseLines(now.text.lines, {1})).ok());
    journalWindow()->followFile();
    ASSERT_EQ(window(), nullptr);

    const QString copy = "ZirnaCards.sync-conflict-20261215-101010-ABCDEF1.txt";
    WriteFileBytes(copy, Bytes({L("a"), L("b"), L("c")}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return window() != nullptr; }, 5000))
        << "the folder's change brings the offer";
    EXPECT_EQ(rows(), QStringList({"[ ] " + displayedLine(L("b")) + "   \u2014 hier gewist", "[x] " + displayedLine(L("c"))}));
    window()->mergeButton()->click();
    EXPECT_EQ(window(), nullptr);
    EXPECT_EQ(ListLinesNow(), QStringList({L("a"), L("c")}));
    EXPECT_EQ(journalWindow()->lines(), QStringList({L("a"), L("c")}));
    EXPECT_FALSE(QFileInfo::exists(copy));

    // "Herstel": the list and the copy as they were.
    journalWindow()->restoreButton()->click();
    EXPECT_EQ(ListLinesNow(), QStringList({L("a")}));
    EXPECT_TRUE(QFileInfo::exists(copy));
    EXPECT_TRUE(prompts_.messages.isEmpty()) << prompts_.messages.join("\n").toStdString();
}

// Joined or removed elsewhere while the question is open: the question goes.
TEST_F(MergeTest, OfferWithdrawnWhenTheCopyGoes) {
    WriteFileBytes(kListFileName, Bytes({L("a")}));
    const QString copy = "ZirnaCards_conflict-20261215-101010.txt";
    WriteFileBytes(copy, Bytes({L("a"), L("b")}));
    merges()->lookForCopies();
    ASSERT_NE(window(), nullptr);
    ASSERT_TRUE(QFile::remove(copy));
    merges()->lookForCopies();
    EXPECT_EQ(window(), nullptr);
    EXPECT_EQ(ListLinesNow(), QStringList{L("a")});
}

class PickedFile : public PrintDialogs {
public:
    std::optional<QString> name;
    std::optional<QString> openFileName(QWidget*, const QString&, const QString&) override {
        return name;
    }
};

// "Lijst samenvoegen…" in the list's menu: any journal file, through the same window, and the
// file stays where it is.
TEST_F(MergeTest, MergeAnotherJournalFromTheMenu) {
    PickedFile dialogs;
    setPrintDialogs(&dialogs);
    WriteFileBytes(kListFileName, Bytes({L("a")}));
    QDir().mkdir("usb");
    dialogs.name = QDir("usb").absoluteFilePath("ZirnaCards.txt");
    WriteFileBytes("usb/ZirnaCards.txt", Bytes({L("old"), L("a")}));
    journalWindow()->showSavedList();
    QAction* action = nullptr;
    for (QAction* a : journalWindow()->actions()) {
        if (a->text() == QStringLiteral("Lijst samenvoegen\u2026")) action = a;
    }
    ASSERT_NE(action, nullptr);
    action->trigger();
    ASSERT_NE(window(), nullptr);
    EXPECT_TRUE(window()->fileLabel()->text().startsWith("Bestand: "));
    EXPECT_EQ(rows(), QStringList{"[x] " + displayedLine(L("old"))});
    window()->mergeButton()->click();
    EXPECT_EQ(ListLinesNow(), QStringList({L("old"), L("a")}));
    EXPECT_TRUE(QFileInfo::exists("usb/ZirnaCards.txt"));

    // The list itself is refused.
    dialogs.name = QFileInfo(kListFileName).absoluteFilePath();
    action->trigger();
    EXPECT_EQ(window(), nullptr);
    ASSERT_EQ(prompts_.messages.size(), 1);
    setPrintDialogs(nullptr);
}

}  // namespace
