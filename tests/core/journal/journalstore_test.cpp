// "Herstel" of the journal store: this copy's last change undone on top of what another copy
// (a second store on the same files, or a tool writing the file) changed since.

#include <QFile>

#include <cstdlib>
#include <functional>
#include <vector>

#include "core/journal/journal.h"
#include "support/testsupport.h"

namespace {

QStringList Lines(const QString& name = kListFileName) {
    return decodeListBytes(ReadFileBytes(name)).lines.toStringList();
}

QList<ChosenLine> Chosen(const QString& text) { return {ChosenLine{text, 0, 1}}; }

// Two copies of the program on one journal of four lines; a changes the list, b (or a tool)
// changes it after, a presses "Herstel".
TEST(JournalStore, RestoreUndoesThisCopysChangeOnTopOfTheOthers) {
    const QStringList start{"01.jan.24 (een) / 01 02 03", "02.jan.24 (twee) / 04 05 06",
                            "03.jan.24 (drie) / 07 08 09", "04.jan.24 (vier) / 10 11 12"};
    const QString saved = "05.jan.24 (van b) / 13 14 15";
    const QString edited = "02.jan.24 (anders) / 04 05 06";
    const struct {
        const char* what;
        std::function<void(JournalStore&)> mine;
        std::function<void(JournalStore&)> others;
        QStringList expected;  // empty: "Herstel" refuses and the list stays as the others left it
    } cases[] = {
        {"a delete, then another's save: the line back in its place",
         [&](JournalStore& a) { ASSERT_TRUE(a.remove(Chosen(start[1])).ok()); },
         [&](JournalStore& b) { ASSERT_TRUE(b.append(saved).ok()); },
         {start[0], start[1], start[2], start[3], saved}},
        {"the last line deleted, then another's save: it comes back before the save",
         [&](JournalStore& a) { ASSERT_TRUE(a.remove(Chosen(start[3])).ok()); },
         [&](JournalStore& b) { ASSERT_TRUE(b.append(saved).ok()); },
         {start[0], start[1], start[2], start[3], saved}},
        {"a delete, then another's delete: only this copy's line comes back",
         [&](JournalStore& a) { ASSERT_TRUE(a.remove(Chosen(start[1])).ok()); },
         [&](JournalStore& b) { ASSERT_TRUE(b.remove(Chosen(start[2])).ok()); },
         {start[0], start[1], start[3]}},
        {"an edit, then another's save: the old remark",
         [&](JournalStore& a) {
             ASSERT_TRUE(a.backUp().ok());
             ASSERT_TRUE(a.replace(Chosen(start[1]).first(), edited).ok());
         },
         [&](JournalStore& b) { ASSERT_TRUE(b.append(saved).ok()); },
         {start[0], start[1], start[2], start[3], saved}},
        {"emptied, then another's save: every line back",
         [&](JournalStore& a) { ASSERT_TRUE(a.empty().ok()); },
         [&](JournalStore& b) { ASSERT_TRUE(b.append(saved).ok()); },
         {start[0], start[1], start[2], start[3], saved}},
        {"a save, then another's save: nothing to undo",
         [&](JournalStore& a) { ASSERT_TRUE(a.append("06.jan.24 (van a) / 16 17 18").ok()); },
         [&](JournalStore& b) { ASSERT_TRUE(b.append(saved).ok()); },
         {start[0], start[1], start[2], start[3], "06.jan.24 (van a) / 16 17 18", saved}},
        {"an edit whose line another copy deleted: refused",
         [&](JournalStore& a) {
             ASSERT_TRUE(a.backUp().ok());
             ASSERT_TRUE(a.replace(Chosen(start[1]).first(), edited).ok());
         },
         [&](JournalStore& b) { ASSERT_TRUE(b.remove(Chosen(edited)).ok()); },
         {}},
        {"an edit whose line a tool changed: refused",
         [&](JournalStore& a) {
             ASSERT_TRUE(a.backUp().ok());
             ASSERT_TRUE(a.replace(Chosen(start[1]).first(), edited).ok());
         },
         [&](JournalStore&) {
             WriteFileBytes(kListFileName,
                            ReadFileBytes(kListFileName).replace("(anders)", "(door een tool)"));
         },
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(kBackupFileName);
        WriteFileBytes(kListFileName, (start.join("\r\n") + "\r\n").toUtf8());
        JournalStore a, b;
        a.Start();
        b.Start();
        c.mine(a);
        c.others(b);
        const QByteArray before = ReadFileBytes(kListFileName);
        const QByteArray backup = ReadFileBytes(kBackupFileName);
        const JournalResult r = a.restore();
        if (c.expected.isEmpty()) {
            EXPECT_EQ(r.outcome, JournalResult::Outcome::ListChanged);
            EXPECT_TRUE(r.error.startsWith("Niets Hersteld. ZirnaCards.txt is na de laatste wijziging "
                                           "hier door een ander programma veranderd: de regel\n\n" +
                                           edited + "\n\n"))
                << r.error.toStdString();
            EXPECT_EQ(ReadFileBytes(kListFileName), before);
        } else {
            ASSERT_TRUE(r.ok()) << r.error.toStdString();
            EXPECT_EQ(Lines(), c.expected);
            EXPECT_EQ(r.list.lines.toStringList(), c.expected);
            // Undone once: a second "Herstel" gives the same list.
            EXPECT_TRUE(a.restore().ok());
            EXPECT_EQ(Lines(), c.expected);
        }
        EXPECT_EQ(ReadFileBytes(kBackupFileName), backup);  // "Herstel" leaves the backup
    }
}

// With nobody else changing the list, "Herstel" gives the backup byte for byte, as copying it
// did, lines of both encodings and any line breaks included; a tool's line added meanwhile keeps
// its bytes, and the lines that come back keep theirs.
TEST(JournalStore, RestoreKeepsEveryLinesBytes) {
    const QByteArray start = "01.jan.24 (caf\xE9) / 01 02 03\n02.jan.24 (caf\xC3\xA9) / 04 05 06\n"
                             "03.jan.24 (drie) / 07 08 09\r\n";
    for (const bool toolBetween : {false, true}) {
        SCOPED_TRACE(toolBetween ? "a tool's line between" : "nothing between");
        QFile::remove(kBackupFileName);
        WriteFileBytes(kListFileName, start);
        JournalStore a;
        a.Start();
        const ListText read = decodeListBytes(start);
        ASSERT_TRUE(a.remove({ChosenLine{read.lines.line(0), 0, 1}}).ok());
        const QByteArray backup = ReadFileBytes(kBackupFileName);
        const QByteArray tool = "04.jan.24 (Gr\xFC\xDF" "e) / 10 11 12\r\n";
        if (toolBetween) WriteFileBytes(kListFileName, ReadFileBytes(kListFileName) + tool);
        ASSERT_TRUE(a.restore().ok());
        EXPECT_EQ(ReadFileBytes(kListFileName), toolBetween ? backup + tool : backup);
    }
}

// What "Herstel" says when this run has nothing to undo: that the backup is missing, or that
// the backup there is not this run's. Either way the list stays.
TEST(JournalStore, RestoreWithNothingToUndoSaysWhy) {
    WriteFileBytes(kListFileName, "01.jan.24 (een) / 01 02 03\r\n");
    QFile::remove(kBackupFileName);
    JournalStore a, b;
    a.Start();
    b.Start();
    JournalResult r = a.restore();
    EXPECT_EQ(r.outcome, JournalResult::Outcome::NoBackup);
    EXPECT_EQ(r.error, "Niets Hersteld. ZirnaCards.bak niet gevonden!");
    ASSERT_TRUE(b.append("02.jan.24 (twee) / 04 05 06").ok());
    r = a.restore();
    EXPECT_EQ(r.outcome, JournalResult::Outcome::NoBackup);
    EXPECT_EQ(r.error,
              "Niets Hersteld. Dit venster van ZirnaCards heeft de lijst sinds het starten niet "
              "gewijzigd, dus er is niets om ongedaan te maken.\nZirnaCards.bak is door een ander "
              "venster van ZirnaCards of een eerdere keer geschreven; het blijft staan zoals het is.");
    EXPECT_EQ(Lines(), (QStringList{"01.jan.24 (een) / 01 02 03", "02.jan.24 (twee) / 04 05 06"}));
    // A new run has no undo of the last one.
    b.end();
    b.Start();
    EXPECT_EQ(b.restore().outcome, JournalResult::Outcome::NoBackup);
}

// The lines chosen in the list are found again in the file as it is: every chosen place comes
// back when nothing changed, among equal lines too, with few chosen and with many (which are
// looked up differently), lines of one length that differ at either end, and empty lines.
TEST(JournalStore, ChosenLinesAreFoundAgainInTheSameList) {
    const auto listOf = [](const QStringList& lines) {
        return decodeListBytes((lines.join("\r\n") + "\r\n").toUtf8()).lines;
    };
    const QStringList lines = {"01.jan.24 (a) / 01 02 03", "01.jan.24 (a) / 01 02 04",
                               "11.jan.24 (a) / 01 02 03", "",
                               "01.jan.24 (a) / 01 02 03", "01.jan.24 (b) / 01 02 03",
                               "",                         "01.jan.24 (a) / 01 02 04",
                               "01.jan.24 (a) / 01 02 03", "x",
                               "01.jan.24 (c) / 01 02 03", "01.jan.24 (a) / 01 02 03"};
    const ListLines list = listOf(lines);
    ASSERT_EQ(list.size(), lines.size());
    const QList<QList<qsizetype>> cases = {
        {0}, {4}, {11}, {3}, {6}, {1, 7}, {0, 4, 8, 11}, {2, 3, 9},
        {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11},  // every line
        {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
    };
    for (const QList<qsizetype>& places : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::vector<qsizetype>(places.begin(), places.end())));
        EXPECT_EQ(placesOf(list, chooseLines(list, places)), places);
    }
    // Random choices among many equal lines: a few texts chosen, and all twelve there are.
    QStringList many;
    for (int i = 0; i < 400; ++i) many << QString("0%1.jan.24 (r) / 0%2").arg(i % 3).arg(i % 4);
    const ListLines manyList = listOf(many);
    std::srand(7);
    for (int round = 0; round < 50; ++round) {
        QList<qsizetype> places;
        for (qsizetype i = 0; i < manyList.size(); ++i) {
            if (std::rand() % (round % 2 ? 4 : 100) == 0) places << i;
        }
        EXPECT_EQ(placesOf(manyList, chooseLines(manyList, places)), places) << round;
    }
}

}  // namespace
