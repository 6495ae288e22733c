// The list window's lines leaving the program: as CSV for a spreadsheet (read back by Python's
// csv module) and as a printed table, both as the list shows them (kinds and search applied),
// the list file never changed; and the bad places to save to: a folder that cannot be written,
// a full disk, an existing file, the journal itself.

#include <QAbstractScrollArea>
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <sys/stat.h>
#include <sys/wait.h>

#include "core/export/journalrows.h"
#include "faultkit.h"
#include "support/pdfcheck.h"
#include "support/program.h"
#include "support/testsupport.h"
#include "ui/journal/cardstatswindow.h"
#include "ui/journal/cardstorypanel.h"
#include "ui/journal/spanchooser.h"
#include "ui/journal/findbar.h"

namespace {

const QByteArray kJournal =
    "\xEF\xBB\xBF"
    "14.feb.24 (Zo\xC3\xAB; \"\xC3\xBC" "ber\" de reis) / 05 12 40\r\n"
    "15.feb.24 *(mijn vraag) / 05 12 40 17 52\r\n"
    "16.mrt.24 #(9-Kaart) / 00 04 00 01 02 03 00 05 00\r\n"
    "met de hand geschreven\r\n"
    "17.feb.24 *(caf\xC3\xA9 of thuis) / 33 01 02 03 04\r\n";

QList<QStringList> CsvRows(const QString& file) {
    QList<QStringList> rows;
    for (const QJsonValue& row : QJsonDocument::fromJson(CsvRowsByPython(file)).array()) {
        QStringList cells;
        for (const QJsonValue& cell : row.toArray()) cells << cell.toString();
        rows << cells;
    }
    return rows;
}

class JournalExportTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        setPrintDialogs(&dialogs_);
        WriteFileBytes(QStringLiteral("ZirnaCards.txt"), kJournal);
    }
    void TearDown() override {
        setPrintDialogs(nullptr);
        ProgramTest::TearDown();
    }
    void Key(int key) {
        JournalWindow* w = journalWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        QWidget* target = w->focusWidget() ? w->focusWidget() : w;
        QTest::keyClick(target, Qt::Key(key), Qt::ControlModifier);
    }
    ScriptedPrintDialogs dialogs_;
};

TEST_F(JournalExportTest, CsvOfTheLinesShown) {
    REQUIRE_TOOL("python3");
    // Opened from the line of five: five-card lines only.
    journalWindow()->openWithKinds(false, true, false);
    dialogs_.names.push_back(QStringLiteral("vijf.csv"));
    Key(Qt::Key_E);
    ASSERT_EQ(dialogs_.asked, QStringList{QStringLiteral("Exporteren als CSV")});
    const QString e;
    QList<QStringList> rows = CsvRows(QStringLiteral("vijf.csv"));
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[1], (QStringList{"2024-02-15", "5-Legging", "5", "12", "40", "17", "52", e, e,
                                    e, e, "mijn vraag"}));
    EXPECT_EQ(rows[2].last(), QStringLiteral("café of thuis"));

    // Every kind, and a search on top: only the lines found.
    journalWindow()->setKinds(true, true, true);
    journalWindow()->fillSavedList();
    dialogs_.names.push_back(QStringLiteral("alles.csv"));
    Key(Qt::Key_E);
    rows = CsvRows(QStringLiteral("alles.csv"));
    ASSERT_EQ(rows.size(), 6);
    EXPECT_EQ(rows[1], (QStringList{"2024-02-14", "3-Legging", "5", "12", "40", e, e, e, e, e, e,
                                    QStringLiteral("Zoë; \"über\" de reis")}));
    EXPECT_EQ(rows[3], (QStringList{"2024-03-16", "9-Legging", e, "4", e, "1", "2", "3", e, "5",
                                    e, "9-Kaart"}));
    EXPECT_EQ(rows[4], (QStringList{e, e, e, e, e, e, e, e, e, e, e, "met de hand geschreven"}));

    journalWindow()->openFind();
    journalWindow()->findBar()->findField()->setText(QStringLiteral("zoe"));
    dialogs_.names.push_back(QStringLiteral("gezocht.csv"));
    Key(Qt::Key_E);
    rows = CsvRows(QStringLiteral("gezocht.csv"));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1].last(), QStringLiteral("Zoë; \"über\" de reis"));

    // The journal is read, never written.
    EXPECT_EQ(ReadFileBytes(QStringLiteral("ZirnaCards.txt")), kJournal);
    EXPECT_FALSE(QFile::exists(QStringLiteral("ZirnaCards.bak")));
    EXPECT_TRUE(prompts_.messages.isEmpty()) << prompts_.messages.join(u'\n').toStdString();
}

TEST_F(JournalExportTest, PrintedTableOfTheLinesShown) {
    REQUIRE_TOOL("pdftotext");
    journalWindow()->openWithKinds(false, true, true);
    dialogs_.names.push_back(QStringLiteral("lijst.pdf"));
    Key(Qt::Key_P);
    ASSERT_EQ(dialogs_.previews, QStringList{QStringLiteral("Bewaarde leggingen")});
    const QString text = PdfText(QStringLiteral("lijst.pdf"));
    ExpectTextInOrder(text, {QStringLiteral("Getoond: 5- en 9-leggingen (3 regels)"),
                             QStringLiteral("Datum"), QStringLiteral("Soort"),
                             QStringLiteral("Kaarten"), QStringLiteral("Opmerking"),
                             QStringLiteral("15-02-2024"), QStringLiteral("mijn vraag"),
                             QStringLiteral("16-03-2024"), QStringLiteral("9-Kaart"),
                             QStringLiteral("17-02-2024"), QStringLiteral("café of thuis"),
                             QStringLiteral("Pagina 1 van 1")});
    EXPECT_TRUE(text.contains(QStringLiteral("05) Huis, 12) Tederheid")));
    EXPECT_FALSE(text.contains(QStringLiteral("Zoë")));
    ExpectFontsEmbedded(QStringLiteral("lijst.pdf"));
    EXPECT_EQ(ReadFileBytes(QStringLiteral("ZirnaCards.txt")), kJournal);
}

TEST_F(JournalExportTest, StatisticsAsShown) {
    REQUIRE_TOOL("pdftotext");
    journalWindow()->openWithKinds(false, true, false);
    journalWindow()->showStatistics();
    CardStatsWindow* stats = journalWindow()->statistics();
    ASSERT_TRUE(QTest::qWaitForWindowActive(stats));
    dialogs_.names.push_back(QStringLiteral("statistiek.pdf"));
    QTest::keyClick(stats->focusWidget() ? stats->focusWidget() : stats, Qt::Key_P,
                    Qt::ControlModifier);
    ASSERT_EQ(dialogs_.previews, QStringList{QStringLiteral("Kaartstatistiek")});
    const QString text = PdfText(QStringLiteral("statistiek.pdf"));
    // Two five-card lines: 05 12 40 17 52 and 33 01 02 03 04; card 5 only in the first.
    // What the window says it counts, then its figures, as it shows them.
    const QString scope = stats->scopeLabel()->text();
    ASSERT_TRUE(scope.contains(u'2')) << scope.toStdString();
    ExpectTextInOrder(text.simplified(),
                      {QStringLiteral("Kaartstatistiek"), scope.simplified(),
                       QStringLiteral("Alles: alle leggingen, ook die zonder datum"),
                       QStringLiteral("Data van de leggingen: 15-2-2024 t/m 17-2-2024"),
                       QStringLiteral("Leggingen: 2"), QStringLiteral("5-Legging: 2"),
                       QStringLiteral("Meest getrokken"), CardNames[1]});
    EXPECT_TRUE(text.contains(CardNames[52]));
    EXPECT_FALSE(text.contains(QStringLiteral("9-Kaart")));
    ExpectFontsEmbedded(QStringLiteral("statistiek.pdf"));
}

// The window, its copied text and its printed page carry the same figures for one journal: what
// is counted (kinds, search), the span with its own days, the readings' dates, the kinds, chance
// and the cards that come back, the cards that did not come, and the chosen card's story. The
// expected texts are written out here, not taken from the program.
TEST_F(JournalExportTest, StatisticsSayTheSameInWindowCopyAndPrint) {
    REQUIRE_TOOL("pdftotext");
    WriteFileBytes(QStringLiteral("ZirnaCards.txt"),
                   "20.jan.24 (a) / 44 10 11\r\n"
                   "10.Feb.24 (b) / 12 44 13\r\n"
                   "12.feb.24 *(c) / 44 14 15 16 17\r\n"
                   "\r\n"  // an empty line: no reading, not even one without a date
                   "13.feb.24 (d) / 44 18 19\r\n"
                   "hand geschreven / 44 20 21\r\n"
                   "01.Oct.79 (oud) / 01 02 03\r\n");  // 1979, outside every recent span
    journalWindow()->showSavedList();
    journalWindow()->showStatistics();
    CardStatsWindow* stats = journalWindow()->statistics();
    ASSERT_TRUE(QTest::qWaitForWindowActive(stats));
    QTest::keyClick(journalWindow(), Qt::Key_F, Qt::ControlModifier);
    QTest::keyClicks(journalWindow()->findBar()->findField(), "44");
    stats->bringUpToDate();
    stats->spanChooser()->choose(SpanChoice::Last30Days);  // today is 14 February 2024
    stats->chooseCard(44);

    const QString scope = stats->scopeLabel()->text();
    // Six readings in the list: the empty line is none of them.
    EXPECT_TRUE(scope.startsWith(QStringLiteral("Telt 4 van de 6 leggingen in de lijst"))) << scope.toStdString();
    EXPECT_TRUE(scope.contains(QStringLiteral("zoeken: \u201e44\u201d"))) << scope.toStdString();
    const QStringList figures{
        scope,
        QStringLiteral("Laatste 30 dagen: 16-1-2024 t/m 14-2-2024"),
        QStringLiteral("Data van de leggingen: 20-1-2024 t/m 13-2-2024"),
        QStringLiteral("Leggingen: 4 (3-Legging: 3, 5-Legging: 1, 9-Legging: 0, zonder soort: 0); "
                       "zonder datum: 1 (niet in deze periode)"),
        QStringLiteral("Getrokken kaarten: 14, bij toeval 0,2 per kaart."),
        QStringLiteral("Kaarten die terugkomen: 44) Onpeilbaar (4x)"),
        QStringLiteral("Niet gekomen (61): 1, 2, 3, 4, 5, 6, 7, 8, 9, 20, 21,"),
        QStringLiteral("44) Onpeilbaar: in 4 leggingen, per week"),
    };
    const QString window = QStringList{scope, stats->periodLabel()->text(),
                                       stats->readingsLabel()->text(), stats->chanceLabel()->text(),
                                       stats->absentLabel()->text(),
                                       stats->storyPanel()->titleLabel()->text()}
                               .join(u'\n');
    stats->copyTextButton()->click();
    const QString copied = QGuiApplication::clipboard()->text();
    dialogs_.names.push_back(QStringLiteral("statistiek.pdf"));
    stats->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(stats));
    QTest::keyClick(stats->focusWidget() ? stats->focusWidget() : stats, Qt::Key_P, Qt::ControlModifier);
    const QString printed = PdfText(QStringLiteral("statistiek.pdf")).simplified();
    ASSERT_FALSE(printed.isEmpty());
    for (const QString& figure : figures) {
        EXPECT_TRUE(window.contains(figure)) << "window: " << figure.toStdString() << "\n" << window.toStdString();
        EXPECT_TRUE(copied.contains(figure)) << "copied: " << figure.toStdString();
        EXPECT_TRUE(printed.contains(figure.simplified())) << "printed: " << figure.toStdString() << "\n"
                                                           << printed.toStdString();
    }
    // The star of the card that comes back, and the story's places, on paper too.
    EXPECT_TRUE(printed.contains(QStringLiteral("4x \u2605")));
    EXPECT_TRUE(printed.contains(QStringLiteral("Laatste leggingen:")));

    // One reading: singular.
    stats->chooseCard(10);
    EXPECT_EQ(stats->storyPanel()->titleLabel()->text(), QStringLiteral("10) Voorspoed: in 1 legging, per week"));
}

TEST_F(JournalExportTest, ListActionsOfTheWindow) {
    QStringList texts;
    for (QAction* a : journalWindow()->actions()) {
        if (!a->shortcut().isEmpty() || a->text().endsWith(u'\u2026')) {
            texts << a->text() + u'|' + a->shortcut().toString();
        }
    }
    EXPECT_TRUE(texts.contains(QStringLiteral("Afdrukken\u2026|Ctrl+P"))) << texts.join(u',').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("Opslaan als PDF\u2026|")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Exporteren als CSV\u2026|Ctrl+E")));
}

// No file at the chosen name after a failed save, and no temporary file beside it.
void ExpectNothingIn(const QString& folder) {
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList())
        << folder.toStdString();
}

TEST_F(JournalExportTest, ExistingNamesAndTheJournalItself) {
    journalWindow()->showSavedList();
    // An existing file: replaced only when the user agrees.
    WriteFileBytes(QStringLiteral("oud.csv"), "oud");
    prompts_.confirmAnswers = {false};
    dialogs_.names.push_back(QStringLiteral("oud.csv"));
    Key(Qt::Key_E);
    ASSERT_EQ(prompts_.questions.size(), 1u);
    EXPECT_TRUE(prompts_.questions[0].text.contains(QStringLiteral("oud.csv")));
    EXPECT_TRUE(prompts_.questions[0].text.contains(QStringLiteral("bestaat al")));
    EXPECT_EQ(ReadFileBytes(QStringLiteral("oud.csv")), QByteArray("oud"));
    prompts_.confirmAnswers = {true};
    dialogs_.names.push_back(QStringLiteral("oud.csv"));
    Key(Qt::Key_E);
    EXPECT_TRUE(ReadFileBytes(QStringLiteral("oud.csv")).startsWith("\xEF\xBB\xBF" "Datum;"));

    // The list file, its backup or a link to them: refused, with no question asked.
    WriteFileBytes(QStringLiteral("ZirnaCards.bak"), kJournal);
    QFile::link(QDir::current().absoluteFilePath(QStringLiteral("ZirnaCards.txt")),
                QStringLiteral("link.csv"));
    for (const QString& name : {QStringLiteral("ZirnaCards.txt"), QStringLiteral("ZirnaCards.bak"),
                                QStringLiteral("link.csv")}) {
        prompts_.messages.clear();
        prompts_.questions.clear();
        dialogs_.names.push_back(name);
        Key(Qt::Key_E);
        ASSERT_EQ(prompts_.messages.size(), 1) << name.toStdString();
        EXPECT_TRUE(prompts_.messages[0].contains(QStringLiteral("niet overschreven")));
        EXPECT_TRUE(prompts_.questions.empty());
    }
    EXPECT_EQ(ReadFileBytes(QStringLiteral("ZirnaCards.txt")), kJournal);
    EXPECT_EQ(ReadFileBytes(QStringLiteral("ZirnaCards.bak")), kJournal);

    // Cancel in the file dialog: nothing at all.
    prompts_.messages.clear();
    Key(Qt::Key_E);
    EXPECT_TRUE(prompts_.messages.isEmpty());
}

TEST_F(JournalExportTest, FullDiskLeavesNoFile) {
    journalWindow()->showSavedList();
    QDir().mkdir(QStringLiteral("uit"));
    dialogs_.names.push_back(QStringLiteral("uit/lijst.pdf"));
    {
        const FileSizeLimit limit(200);  // the PDF is far larger
        Key(Qt::Key_P);
    }
    ASSERT_EQ(prompts_.messages.size(), 1);
    EXPECT_TRUE(prompts_.messages[0].contains(QStringLiteral("lijst.pdf")));
    EXPECT_TRUE(prompts_.messages[0].contains(QStringLiteral("niet opslaan")));
    ExpectNothingIn(QStringLiteral("uit"));

    // A folder that is not there.
    prompts_.messages.clear();
    dialogs_.names.push_back(QStringLiteral("weg/lijst.csv"));
    Key(Qt::Key_E);
    ASSERT_EQ(prompts_.messages.size(), 1);
    EXPECT_TRUE(prompts_.messages[0].contains(QStringLiteral("lijst.csv")));
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("weg")));
}

TEST_F(JournalExportTest, ReadOnlyFolderLeavesNoFile) {
    journalWindow()->showSavedList();
    // A folder nobody but its owner may write; the save runs as another user (root's
    // privileges dropped in a child process, so that the permission binds).
    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/zirna-ro-XXXXXX"));
    ASSERT_TRUE(folder.isValid());
    ::chmod(QFile::encodeName(folder.path()).constData(), 0755);
    if (geteuid() != 0) ::chmod(QFile::encodeName(folder.path()).constData(), 0555);
    const QString target = folder.path() + QStringLiteral("/lijst.csv");
    const ListLines lines = journalWindow()->shownLines();

    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        if (!DropPrivileges()) _exit(77);
        dialogs_.names = {target};
        const bool saved = saveUserFile(nullptr, QStringLiteral("Exporteren als CSV"),
                                        QStringLiteral("lijst.csv"), QString(), QStringLiteral("csv"),
                                        [&] { return journalCsv(lines); });
        const QByteArray out = (saved ? "saved\n" : "failed\n") + prompts_.messages.join(u'\n').toUtf8();
        if (write(fds[1], out.constData(), size_t(out.size())) != out.size()) _exit(2);
        _exit(0);
    }
    close(fds[1]);
    QByteArray in;
    char buf[4096];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) in.append(buf, n);
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 77) GTEST_SKIP() << "cannot drop privileges";
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const QString report = QString::fromUtf8(in);
    EXPECT_TRUE(report.startsWith(QStringLiteral("failed\n"))) << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("lijst.csv"))) << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("niet opslaan"))) << report.toStdString();
    ExpectNothingIn(folder.path());
}

}  // namespace

// A long list shows how far its print has come, and "Annuleren" stops it: no file, nothing
// said, the journal untouched; the next print of the same list runs to its end.
TEST_F(JournalExportTest, ALongPrintShowsProgressAndStops) {
    QByteArray many;
    for (int i = 0; i < 30000; ++i)
        many += "14.feb.24 *(vraag " + QByteArray::number(i) + ") / 05 12 40 17 52\r\n";
    WriteFileBytes(QStringLiteral("ZirnaCards.txt"), many);
    journalWindow()->showSavedList();
    dialogs_.names.push_back(QStringLiteral("lang.pdf"));

    QString title, label;
    bool clicked = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QProgressDialog* d : journalWindow()->findChildren<QProgressDialog*>()) {
            if (clicked || !d->isVisible()) continue;
            title = d->windowTitle();
            label = d->labelText();
            auto* stop = d->findChild<QPushButton*>();
            ASSERT_NE(stop, nullptr);
            EXPECT_EQ(stop->text(), QStringLiteral("Annuleren"));
            clicked = true;
            QTest::mouseClick(stop, Qt::LeftButton);
        }
    });
    poll.start();
    Key(Qt::Key_P);
    poll.stop();
    ASSERT_TRUE(clicked) << "no progress was shown";
    EXPECT_EQ(title, QStringLiteral("Afdrukken"));
    EXPECT_TRUE(label == QStringLiteral("De lijst wordt opgemaakt\u2026") ||
                label == QStringLiteral("De pagina\u2019s worden gemaakt\u2026"))
        << label.toStdString();
    EXPECT_FALSE(QFile::exists(QStringLiteral("lang.pdf")));
    EXPECT_EQ(QDir().entryList({QStringLiteral("lang*")}, QDir::Files | QDir::Hidden), QStringList());
    EXPECT_TRUE(prompts_.messages.isEmpty()) << prompts_.messages.join(u'\n').toStdString();
    EXPECT_EQ(ReadFileBytes(QStringLiteral("ZirnaCards.txt")), many);

    dialogs_.names.push_back(QStringLiteral("lang.pdf"));
    journalWindow()->activateWindow();
    Key(Qt::Key_P);
    EXPECT_TRUE(QFile::exists(QStringLiteral("lang.pdf")));
    EXPECT_TRUE(prompts_.messages.isEmpty()) << prompts_.messages.join(u'\n').toStdString();
}

// A long list's preview draws only the pages in sight, counts its pages as the PDF does, and is
// used by keyboard alone: Page Down and Ctrl+End through the pages, every button of its bar a
// named Tab stop, "Afdrukken…" pressed with Enter into a printer that writes a PDF, and Ctrl+S.
TEST_F(JournalExportTest, ALongListsPreviewDrawsOnlyThePagesInSight) {
    REQUIRE_TOOL("pdfinfo");
    QByteArray many;
    for (int i = 0; i < 3000; ++i) {
        // Nine cards take more lines on a narrow page than on a wide one.
        many += "14.feb.24 #(vraag " + QByteArray::number(i) +
                (i % 7 == 0 ? " over het werk, de reis, het huis en alles wat de komende maand voor"
                              " mij in petto heeft" : "") +
                ") / 05 12 40 17 52 61 66 70 71\r\n";
    }
    WriteFileBytes(QStringLiteral("ZirnaCards.txt"), many);
    journalWindow()->showSavedList();
    dialogs_.realPreview = true;
    const QString printed = QDir::current().absoluteFilePath(QStringLiteral("afgedrukt.pdf"));

    QString title, second, lastPage;
    int count = 0, painted = -1, inked = 0, landscapeCount = 0, portraitCount = 0;
    QStringList unnamed, keys;
    AnswerNextModal([&](QWidget* dialog) {
        title = dialog->windowTitle();
        auto* view = dialog->findChild<QAbstractScrollArea*>(QStringLiteral("pageView"));
        auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("pageField"));
        auto* label = dialog->findChild<QLabel*>(QStringLiteral("pageCountLabel"));
        auto* bar = dialog->findChild<QToolBar*>();
        ASSERT_TRUE(view && field && label && bar);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
        QCoreApplication::processEvents();
        EXPECT_EQ(view->accessibleName(), QStringLiteral("Paginavoorbeeld"));
        EXPECT_EQ(field->accessibleName(), QStringLiteral("Paginanummer"));
        painted = view->property("paintedPages").toInt();
        count = label->text().remove(u'/').trimmed().toInt();
        // The first page has its text on it.
        const QImage shot = view->viewport()->grab().toImage();
        for (int y = 0; y < shot.height(); y += 2)
            for (int x = 0; x < shot.width(); x += 2) inked += qGray(shot.pixel(x, y)) < 60;

        dialog->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
        view->setFocus();
        QTest::keyClick(view, Qt::Key_PageDown);
        second = field->text();
        QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
        lastPage = field->text();
        // Landscape lays the pages out anew; portrait gives the first pages back.
        const auto shownCount = [label] { return label->text().remove(u'/').trimmed().toInt(); };
        const auto press = [bar](const QString& text) {
            for (QAction* action : bar->actions())
                if (action->text() == text) action->trigger();
        };
        press(QStringLiteral("Liggend"));
        landscapeCount = shownCount();
        press(QStringLiteral("Staand"));
        portraitCount = shownCount();
        for (QAction* action : bar->actions()) keys << action->shortcut().toString();

        QToolButton* print = nullptr;
        for (QAction* action : bar->actions()) {
            auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
            if (button == nullptr) continue;
            if (!(button->focusPolicy() & Qt::TabFocus) || button->accessibleName().isEmpty())
                unnamed << action->text();
            if (action->objectName() == QStringLiteral("printAction")) print = button;
        }
        ASSERT_NE(print, nullptr);
        PrintNextDialogTo(printed);
        print->setFocus(Qt::TabFocusReason);
        QTest::keyClick(print, Qt::Key_Return);
        if (dialog->isVisible()) static_cast<QDialog*>(dialog)->reject();
    });
    Key(Qt::Key_P);
    EXPECT_EQ(title, QStringLiteral("Afdrukvoorbeeld \u2013 Bewaarde leggingen"));
    EXPECT_GT(count, 50);
    EXPECT_GE(painted, 1);
    EXPECT_LE(painted, 3) << "pages drawn before any was in sight";
    EXPECT_GT(inked, 200);
    EXPECT_EQ(second, QStringLiteral("2"));
    EXPECT_EQ(lastPage, QString::number(count));
    EXPECT_GT(landscapeCount, 0);
    EXPECT_NE(landscapeCount, count);
    EXPECT_EQ(portraitCount, count);
    // The keys the help gives for the preview.
    for (const char* key : {"Ctrl+P", "Ctrl+U", "Ctrl+S", "PgUp", "PgDown", "Ctrl+Home", "Ctrl+End",
                            "Ctrl++", "Ctrl+-", "Ctrl+Shift+P", "Ctrl+Shift+L"}) {
        EXPECT_TRUE(keys.contains(QLatin1String(key))) << key << " " << keys.join(u',').toStdString();
    }
    EXPECT_TRUE(unnamed.isEmpty()) << unnamed.join(u',').toStdString();
    EXPECT_EQ(PdfPageCount(printed), count);

    // Ctrl+S in the preview: the PDF, with as many pages.
    dialogs_.names.push_back(QStringLiteral("lijst.pdf"));
    AnswerNextModal([&](QWidget* dialog) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
        QWidget* at = dialog->focusWidget() ? dialog->focusWidget() : dialog;
        QTest::keyClick(at, Qt::Key_S, Qt::ControlModifier);
        if (dialog->isVisible()) static_cast<QDialog*>(dialog)->reject();
    });
    journalWindow()->activateWindow();
    Key(Qt::Key_P);
    EXPECT_EQ(PdfPageCount(QStringLiteral("lijst.pdf")), count);
    EXPECT_TRUE(prompts_.messages.isEmpty()) << prompts_.messages.join(u'\n').toStdString();
}
