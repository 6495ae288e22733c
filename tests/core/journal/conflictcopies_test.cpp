// Conflict copies beside the journal: which names the sync tools give them, which file each is
// a copy of, and which are cleaned up without a question.

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/journal/conflictcopies.h"
#include "core/journal/listfile.h"
#include "support/testsupport.h"

namespace {

const QString kList = QStringLiteral("ZirnaCards.txt");
const QString kBak = QStringLiteral("ZirnaCards.bak");

void Touch(const QString& name, const QByteArray& bytes = "x\r\n") {
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << name.toStdString();
    f.write(bytes);
}

// Name in; what it is a copy of (or none), and by which tool's form.
TEST(ConflictCopies, NamesOfTheFourTools) {
    const QString temp = newTempFileName(kList);
    const QString tempBase = temp.chopped(4);  // the name before ".tmp"
    const struct {
        QString name;
        const char* of;  // "journal", "own", or nullptr: no conflict copy of ours
        const char* tool;
    } cases[] = {
        {"ZirnaCards.sync-conflict-20261215-101010-ABCDEF1.txt", "journal", "Syncthing"},
        {"ZirnaCards.sync-conflict-20261215-101010-ABCDEF1.bak", "own", "Syncthing"},
        {"ZirnaCards.txt.sync-conflict-20261215-101010-7XQ2ZZ4.lock", "own", "Syncthing"},
        {tempBase + ".sync-conflict-20261215-101010-ABCDEF1.tmp", "own", "Syncthing"},
        // A copy of a copy: still the journal's.
        {"ZirnaCards.sync-conflict-20261215-101010-ABCDEF1.sync-conflict-20261216-090000-QQQQQQQ.txt",
         "journal", "Syncthing"},
        {"ZirnaCards (conflicted copy 2026-12-15 101010).txt", "journal", "Nextcloud"},
        {"ZirnaCards (conflicted copy 2026-12-15 101010).bak", "own", "Nextcloud"},
        {"ZirnaCards (conflicted copy Anna Jansen 2026-12-15 101010).txt", "journal", "Nextcloud"},
        {"ZirnaCards_conflict-20261215-101010.txt", "journal", "ownCloud"},
        {"ZirnaCards_conflict-anna-jansen-20261215-101010.txt", "journal", "ownCloud"},
        {"ZirnaCards.txt_conflict-20261215-101010.lock", "own", "ownCloud"},
        {"ZirnaCards (Anna's conflicted copy 2026-12-15).txt", "journal", "Dropbox"},
        {"ZirnaCards (Laptop (1) conflicted copy 2026-12-15).txt", "journal", "Dropbox"},
        {"ZirnaCards (Anna's conflicted copy 2026-12-15) (1).txt", "journal", "Dropbox"},
        {"ZirnaCards (Anna's conflicted copy 2026-12-15).bak", "own", "Dropbox"},
        // Not a conflict copy, or not of ours.
        {"ZirnaCards.txt", nullptr, ""},
        {"ZirnaCards.bak", nullptr, ""},
        {"ZirnaCards.txt.backup", nullptr, ""},
        {"Notes.sync-conflict-20261215-101010-ABCDEF1.txt", nullptr, "Syncthing"},
        {"ZirnaCards.sync-conflict-20261315-101010-ABCDEF1.txt", nullptr, ""},  // month 13
        {"ZirnaCards.sync-conflict-20261215-106010-ABCDEF1.txt", nullptr, ""},  // minute 60
        {"ZirnaCards.sync-conflict-20261215-101010-abcdef1.txt", nullptr, ""},
        {"ZirnaCards.sync-conflict-20261215-101010-ABCDEF.txt", nullptr, ""},
        {"ZirnaCards (conflicted copy 2026-12-15).txt", nullptr, ""},
        {"ZirnaCards_conflict-2026-12-15-101010.txt", nullptr, ""},
        {"ZirnaCards (conflicted copy 2026-12-15 101010).txt.old", nullptr, ""},
        // A temporary name whose check does not hold is the user's own file.
        {"ZirnaCards.txt.zc-abcdefghijkl-00000000.sync-conflict-20261215-101010-ABCDEF1.tmp",
         nullptr, "Syncthing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const std::optional<ConflictCopy> copy = conflictCopyOf(c.name, kList, kBak);
        if (!c.of) {
            EXPECT_FALSE(copy.has_value());
            continue;
        }
        ASSERT_TRUE(copy.has_value());
        EXPECT_EQ(copy->of == ConflictCopy::Of::Journal ? "journal" : "own", std::string(c.of));
        EXPECT_EQ(copy->name.tool.toStdString(), c.tool);
    }
    EXPECT_EQ(parseConflictName("ZirnaCards.txt.sync-conflict-20261215-101010-7XQ2ZZ4.lock")->original,
              "ZirnaCards.txt.lock");
    EXPECT_EQ(parseConflictName("Notes (Anna's conflicted copy 2026-12-15) (2)")->original, "Notes");
}

// In a folder: the journal's copies are found (never removed by the clean-up), the program's
// own files' copies removed, anything else left alone.
TEST(ConflictCopies, OwnFilesCleanedUpJournalCopiesKept) {
    const QString journalCopy = "ZirnaCards.sync-conflict-20261215-101010-ABCDEF1.txt";
    const QString backupCopy = "ZirnaCards.sync-conflict-20261215-101011-ABCDEF1.bak";
    const QString lockCopy = "ZirnaCards.txt_conflict-20261215-101010.lock";
    const QString userFile = "ZirnaCards.txt.backup";
    const QString otherCopy = "Notes.sync-conflict-20261215-101010-ABCDEF1.txt";
    for (const QString& n : {kList, kBak, journalCopy, backupCopy, lockCopy, userFile, otherCopy}) {
        Touch(n);
    }
    // A link named as a backup's copy is not certainly one: it stays.
    const QString linkCopy = "ZirnaCards (conflicted copy 2026-12-15 101010).bak";
    ASSERT_TRUE(QFile::link(userFile, linkCopy));

    const QList<ConflictCopy> found = findConflictCopies(".", kList, kBak);
    QStringList names;
    for (const ConflictCopy& c : found) names << c.fileName;
    EXPECT_EQ(names, QStringList({linkCopy, journalCopy, backupCopy, lockCopy}));

    const QStringList removed = removeOwnFileConflicts(".", kList, kBak);
    EXPECT_EQ(removed, QStringList({backupCopy, lockCopy}));
    for (const QString& n : {kList, kBak, journalCopy, userFile, otherCopy}) {
        EXPECT_TRUE(QFileInfo::exists(n)) << n.toStdString();
    }
    EXPECT_TRUE(QFileInfo(linkCopy).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(backupCopy));
    EXPECT_FALSE(QFileInfo::exists(lockCopy));
}

}  // namespace
