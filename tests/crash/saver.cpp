// Saves spreads through the main window's "Bewaar" in a loop, changing a card before each save,
// for the crash test to kill at random moments. It reads the list file first, as the program
// does on every save, and continues the journal from its last line.
//
//   crash_saver            save until killed
//   crash_saver N          save N times, then end normally
//   crash_saver serve      run the list's operations as commands from stdin (serve.h)
//   crash_saver start      start, save once, open the list, and end (serve.h)
//
// Presses "Herstel" first, as a user starting anew might: a backup left by an earlier (killed)
// run is not this run's, so nothing may be restored. Prints "ready N" then (N = lines in the
// list file) and "saved N" after every save (N = lines now in the file). A message box means a failed save: it is printed and the saver ends
// with exit code 3.

#include <QAbstractButton>
#include <QApplication>
#include <QDate>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "core/base/seams.h"
#include "core/journal/listfile.h"
#include "core/spreads/spreadstate.h"
#include "journal.h"
#include "serve.h"
#include "support/program.h"
#include "ui/journal/journalwindow.h"
#include "ui/main/mainwindow.h"

namespace {

class Day : public Clock {
    QDate today() override { return kJournalDay; }
};

// The user accepts the offered remark and every question; any message ends the run, but the
// one expected while restore is tried.
class Accepting : public Prompts {
public:
    QString expected;  // how it begins
    bool seen = false;

private:
    void message(const QString& text) override {
        if (!expected.isEmpty() && text.startsWith(expected)) {
            seen = true;
            return;
        }
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
        std::_Exit(3);
    }
    bool confirm(const QString&, const QString&, Icon) override { return true; }
    std::optional<QString> input(const QString&, const QString&, const QString& start) override {
        return start;
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "serve") == 0) return Serve(app);
    if (argc > 1 && std::strcmp(argv[1], "start") == 0) return StartAndSave();
    const long saves = argc > 1 ? std::strtol(argv[1], nullptr, 10) : -1;
    Day day;
    Accepting accepting;
    setClock(&day);
    setPrompts(&accepting);
    CreateWindows();

    const ListRead start = readListFile(kListFileName);
    if (!start.ok) {
        std::fprintf(stderr, "cannot read the list: %s\n", qPrintable(start.error));
        return 4;
    }
    qsizetype lines = start.text.lines.size();

    // Whatever backup an earlier run left, it is not this run's to restore; the message says
    // which of the two it is.
    journalWindow()->showSavedList();
    accepting.expected = QFile::exists(kBackupFileName)
                             ? QStringLiteral("Niets Hersteld. Dit venster van ZirnaCards heeft de "
                                              "lijst sinds het starten niet gewijzigd")
                             : QStringLiteral("Niets Hersteld. ZirnaCards.bak niet gevonden!");
    journalWindow()->restoreButton()->click();
    const ListRead after = readListFile(kListFileName);
    if (!accepting.seen || !after.ok || !(after.text.lines == start.text.lines)) {
        std::fprintf(stderr, "restore at the start changed the list\n");
        return 6;
    }
    accepting.expected.clear();
    std::printf("ready %lld\n", static_cast<long long>(lines));
    std::fflush(stdout);

    for (long k = 0; saves < 0 || k < saves; ++k) {
        const auto cards = JournalCards(lines);
        for (int i = 1; i <= 3; ++i) mainWindow()->selectChoice(i, cards[i - 1]);
        for (int i = 1; i <= 3; ++i) mainWindow()->showChosenCard(i);
        mainWindow()->saveButton()->click();
        if (!spreadState().spreadSaved) {
            std::fprintf(stderr, "the save did not happen\n");
            return 5;
        }
        ++lines;
        std::printf("saved %lld\n", static_cast<long long>(lines));
        std::fflush(stdout);
    }
    DestroyWindows();
    setClock(nullptr);
    setPrompts(nullptr);
    return 0;
}
