// Another journal joined into the list through the store: what is offered, what the user's
// choices write, that a conflict copy goes only after the joined list is on the disk, and that
// "Herstel" brings back both the list and the copy.

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>

#include <sys/stat.h>

#include "core/journal/journal.h"
#include "support/testsupport.h"

namespace {

const QString kCopy = QStringLiteral("ZirnaCards.sync-conflict-20261215-101010-ABCDEF1.txt");

QString L(const char* remark) { return QStringLiteral("14.Feb.24 (%1) / 01 02 03").arg(remark); }

QByteArray Bytes(const QStringList& lines) {
    QByteArray b;
    for (const QString& l : lines) b += l.toUtf8() + "\r\n";
    return b;
}

QStringList Lines(const QString& name) {
    const ListRead r = readListFile(name);
    return r.text.lines.toStringList();
}

// What is offered (in the joined order) and what the choices give.
TEST(JoinJournals, OffersAndWritesTheChoices) {
    const struct {
        const char* what;
        QStringList list, copy;
        QStringList deleteFirst;  // deleted through the store before the copy appears
        QStringList offered;      // "c"/"j" + "d" when deleted here + "1"/"0" ticked, + line
        QList<bool> keep;         // the user's choice (empty: as offered)
        QStringList result;
    } cases[] = {
        {"each side saved a line", {L("a"), L("b")}, {L("a"), L("c")}, {},
         {"j1 " + L("b"), "c1 " + L("c")}, {}, {L("a"), L("b"), L("c")}},
        {"a line left out of the copy", {L("a")}, {L("a"), L("c"), L("d")}, {},
         {"c1 " + L("c"), "c1 " + L("d")}, {true, false}, {L("a"), L("c")}},
        {"a line of the list unticked goes", {L("a"), L("b")}, {L("a")}, {},
         {"j1 " + L("b")}, {false}, {L("a")}},
        {"the same spread saved twice on one side", {L("a"), L("x")}, {L("a"), L("x"), L("x")}, {},
         {"c1 " + L("x")}, {}, {L("a"), L("x"), L("x")}},
        {"deleted here, still in the copy", {L("a"), L("b"), L("c")},
         {L("a"), L("b"), L("c"), L("d")}, {L("b")},
         {"cd0 " + L("b"), "c1 " + L("d")}, {}, {L("a"), L("c"), L("d")}},
        {"deleted here, ticked back", {L("a"), L("b")}, {L("a"), L("b")}, {L("b")},
         {"cd0 " + L("b")}, {true}, {L("a"), L("b")}},
        {"nothing new in the copy", {L("a"), L("b")}, {L("a"), L("b")}, {}, {}, {}, {L("a"), L("b")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(kListFileName);
        JournalStore store;
        store.Start();
        WriteFileBytes(kListFileName, Bytes(c.list));
        for (const QString& line : c.deleteFirst) {
            const ListRead now = readListFile(kListFileName);
            ASSERT_TRUE(store.remove(chooseLines(now.text.lines, {now.text.lines.toStringList().indexOf(line)})).ok());
        }
        WriteFileBytes(kCopy, Bytes(c.copy));

        MergeOffer offer;
        ASSERT_TRUE(store.offerMerge(kCopy, true, &offer).ok());
        QStringList offered;
        for (const OfferedLine& l : offer.lines) {
            offered << QStringLiteral("%1%2%3 %4")
                           .arg(l.side == OfferedLine::Side::Copy ? "c" : "j",
                                l.deletedHere ? "d" : "", l.keep ? "1" : "0", l.text);
        }
        EXPECT_EQ(offered, c.offered);
        QList<bool> keep = c.keep;
        if (keep.isEmpty()) {
            for (const OfferedLine& l : offer.lines) keep << l.keep;
        }
        const JournalResult r = store.merge(offer, keep);
        ASSERT_TRUE(r.ok()) << r.error.toStdString();
        EXPECT_TRUE(r.copyRemoved);
        EXPECT_EQ(Lines(kListFileName), c.result);
        EXPECT_EQ(r.list.lines.toStringList(), c.result);
        EXPECT_FALSE(QFileInfo::exists(kCopy));
        store.end();
    }
}

// A join writes nothing when the list or the copy changed after the offer; "Herstel" after a
// join brings back the list and the copy byte for byte; a file the user picked is never removed.
TEST(JoinJournals, ChangedMeanwhileRestoreAndPickedFiles) {
    JournalStore store;
    store.Start();
    const QByteArray list = "14.Feb.24 (a) / 01 02 03\r\n14.Feb.24 (caf\xEB) / 01 02 03\r\n";
    const QByteArray copy = Bytes({L("a"), L("z")});
    WriteFileBytes(kListFileName, list);
    WriteFileBytes(kCopy, copy);

    MergeOffer offer;
    ASSERT_TRUE(store.offerMerge(kCopy, true, &offer).ok());
    WriteFileBytes(kCopy, copy + Bytes({L("late")}));
    EXPECT_EQ(store.merge(offer, {true, true}).outcome, JournalResult::Outcome::ListChanged);
    EXPECT_EQ(ReadFileBytes(kListFileName), list);
    WriteFileBytes(kCopy, copy);

    ASSERT_TRUE(store.offerMerge(kCopy, true, &offer).ok());
    const JournalResult joined = store.merge(offer, {true, true});
    ASSERT_TRUE(joined.ok());
    // The line in Windows-1252 keeps its bytes.
    EXPECT_EQ(ReadFileBytes(kListFileName), list + Bytes({L("z")}));
    EXPECT_FALSE(QFileInfo::exists(kCopy));

    const JournalResult back = store.restore();
    ASSERT_TRUE(back.ok()) << back.error.toStdString();
    EXPECT_TRUE(back.copyRemoved);
    EXPECT_EQ(ReadFileBytes(kListFileName), list);
    EXPECT_EQ(ReadFileBytes(kCopy), copy);

    // Any journal file: joined, and left where it is.
    const QString picked = QStringLiteral("old computer.txt");
    WriteFileBytes(picked, Bytes({L("old")}));
    ASSERT_TRUE(store.offerMerge(picked, false, &offer).ok());
    ASSERT_TRUE(store.merge(offer, QList<bool>(offer.lines.size(), true)).ok());
    EXPECT_TRUE(Lines(kListFileName).contains(L("old")));
    EXPECT_EQ(ReadFileBytes(picked), Bytes({L("old")}));
    store.end();
}

// A file that is no journal, or cannot be read, is named and nothing is written.
TEST(JoinJournals, NoJournalOrUnreadableNamed) {
    JournalStore store;
    store.Start();
    WriteFileBytes(kListFileName, Bytes({L("a")}));
    const struct {
        const char* what;
        QString name;
        std::function<void()> make;
    } cases[] = {
        {"text that is no journal", "ZirnaCards (conflicted copy 2026-12-15 101010).txt",
         [] { WriteFileBytes("ZirnaCards (conflicted copy 2026-12-15 101010).txt", "Boodschappen\r\nmelk\r\n"); }},
        {"binary", "ZirnaCards_conflict-20261215-101010.txt",
         [] { WriteFileBytes("ZirnaCards_conflict-20261215-101010.txt", QByteArray("14.Feb.24 (a) / 01 02 03\0\1", 27)); }},
        {"a folder", "ZirnaCards (Anna's conflicted copy 2026-12-15).txt",
         [] { QDir().mkdir("ZirnaCards (Anna's conflicted copy 2026-12-15).txt"); }},
        // A FIFO is never opened in a way that waits: the question would hang the program.
        {"a FIFO", "ZirnaCards.sync-conflict-20261215-101010-ABCDEF1.txt",
         [] { ::mkfifo("ZirnaCards.sync-conflict-20261215-101010-ABCDEF1.txt", 0600); }},
        {"a link to nothing", "ZirnaCards.sync-conflict-20261216-101010-ABCDEF1.txt",
         [] { QFile::link("weg.txt", "ZirnaCards.sync-conflict-20261216-101010-ABCDEF1.txt"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.make();
        MergeOffer offer;
        const JournalResult r = store.offerMerge(c.name, true, &offer);
        EXPECT_EQ(r.outcome, JournalResult::Outcome::Failed);
        EXPECT_TRUE(r.error.contains(c.name)) << r.error.toStdString();
        EXPECT_TRUE(QFileInfo(c.name).exists() || QFileInfo(c.name).isSymLink());
    }
    EXPECT_EQ(Lines(kListFileName), QStringList{L("a")});
    store.end();
}

}  // namespace
