#pragma once
// "crash_saver serve": one copy of the program whose user is a script. It reads one command a
// line from stdin and answers each with one line on stdout, while its event loop runs (so the
// list window follows changes that other copies make). Every command runs the program's own
// code through its windows: the main window's "Bewaar", the list window's buttons.
//
//   save REMARK             "Bewaar" in the main window (cards 1, 2, 3), REMARK typed
//   show                    opens the list window (all lines)
//   view                    the lines the list shows
//   delete SEED K           selects K lines of the list as it shows them (picked with SEED)
//                           and presses "Wis Selectie"
//   edit SEED REMARK        selects a line with a remark likewise, "Bewerk Opm.", types REMARK
//   deleteat P / editat P REMARK / canceledit P
//                           the same for the line at place P of the list as it shows it
//                           (canceledit: Cancel in the input box)
//   kinds T F N             sets the kind filters (1 checked, 0 not), as a card window does
//   question                the text of the last question asked ("question TEXT")
//   close                   closes the main window: the program ends as the user ends it
//   empty                   "Wis Lijst" (answer "ok\tasked" when the list showed lines)
//   restore                 "Herstel"
//   hold write|input|confirm PATH
//                           the next change waits at that moment (between reading the file
//                           and writing it / in its input box / in its question) until the
//                           file PATH.go exists; it makes PATH.here when it gets there
//   timeout MS              how long a change waits for the lock
//   offer                   the open merge window: "offer NAME" and TAB before each offered
//                           line as FLAGS LINE (FLAGS: 1/0 ticked, c/j only in the copy / only
//                           in the list, d/- deleted here); "none" when none is open
//   merge / cancelmerge     "Samenvoegen" / "Annuleren" in it
//   messages                the messages shown since the last command (between commands the
//                           program shows them by itself, e.g. after a folder change)
//   quit
//
// Answers: "ok" or "msg TEXT" (the first message shown, line breaks as " | "), for delete and
// edit followed by TAB and the chosen lines (TAB between them); "view" answers "view" and the
// lines, TAB before each.

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QTableView>
#include <QThread>

#include <cstdio>
#include <optional>
#include <random>
#include <string>

#include <unistd.h>

#include "core/base/seams.h"
#include "core/spreads/spreadstate.h"
#include "app/journalmerges.h"
#include "core/journal/journal.h"
#include "support/program.h"
#include "ui/journal/journalwindow.h"
#include "ui/journal/mergewindow.h"
#include "ui/main/mainwindow.h"

namespace serve {

// Waits (without the event loop) until PATH.go exists, after making PATH.here.
inline void HoldAt(const QString& path) {
    QFile here(path + QStringLiteral(".here"));
    here.open(QIODevice::WriteOnly);
    here.close();
    for (int i = 0; i < 6000 && !QFile::exists(path + QStringLiteral(".go")); ++i) {
        QThread::msleep(10);
    }
}

class ScriptPrompts : public Prompts {
public:
    QStringList messages;
    QStringList between;  // shown between commands
    std::optional<QString> answer;  // the next input box's text
    QString holdInput, holdConfirm;
    QString lastQuestion;

    void message(const QString& text) override { messages << text; }
    bool confirm(const QString&, const QString& text, Icon) override {
        lastQuestion = text;
        if (!holdConfirm.isEmpty()) HoldAt(std::exchange(holdConfirm, QString()));
        return true;
    }
    std::optional<QString> input(const QString&, const QString&, const QString&) override {
        if (!holdInput.isEmpty()) HoldAt(std::exchange(holdInput, QString()));
        return std::exchange(answer, std::nullopt);
    }
};

class Day : public Clock {
    QDate today() override { return {2024, 2, 14}; }
};

inline QString Answer(const ScriptPrompts& p) {
    if (p.messages.isEmpty()) return QStringLiteral("ok");
    return QStringLiteral("msg ") + QString(p.messages.first()).replace(QLatin1Char('\n'), " | ");
}

// Selects the given places of the list, as Ctrl+clicks would.
inline void Select(const QList<int>& places) {
    QItemSelection selection;
    for (int p : places) {
        const QModelIndex i = journalWindow()->listView()->model()->index(p, 0);
        selection.select(i, i);
    }
    auto* model = journalWindow()->listView()->selectionModel();
    model->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    if (!places.isEmpty()) {
        model->setCurrentIndex(journalWindow()->listView()->model()->index(places.last(), 0),
                               QItemSelectionModel::NoUpdate);
    }
}

inline QString Run(const QString& line, ScriptPrompts& prompts) {
    const QString command = line.section(QLatin1Char(' '), 0, 0);
    const QString rest = line.section(QLatin1Char(' '), 1);
    prompts.between += prompts.messages;
    prompts.messages.clear();
    if (command == QLatin1String("messages")) {
        prompts.messages = std::exchange(prompts.between, {});
        return Answer(prompts);
    }
    if (command == QLatin1String("offer")) {
        MergeWindow* window = currentWindows()->merges()->window();
        if (!window) return QStringLiteral("none");
        QString out = QStringLiteral("offer\t") + QFileInfo(window->offer().otherName).fileName();
        const QList<bool> kept = window->keptLines();
        for (qsizetype i = 0; i < window->offer().lines.size(); ++i) {
            const OfferedLine& l = window->offer().lines[i];
            out += QStringLiteral("\t%1%2%3 ")
                       .arg(kept[i] ? '1' : '0')
                       .arg(l.side == OfferedLine::Side::Copy ? 'c' : 'j')
                       .arg(l.deletedHere ? 'd' : '-') +
                   l.text;
        }
        return out;
    }
    if (command == QLatin1String("merge") || command == QLatin1String("cancelmerge")) {
        MergeWindow* window = currentWindows()->merges()->window();
        if (!window) return QStringLiteral("msg no merge window");
        (command == QLatin1String("merge") ? window->mergeButton() : window->cancelButton())->click();
        return Answer(prompts);
    }
    if (command == QLatin1String("save")) {
        spreadState().spreadSaved = false;
        prompts.answer = rest;
        mainWindow()->saveButton()->click();
        return Answer(prompts);
    }
    if (command == QLatin1String("show")) {
        journalWindow()->showSavedList();
        return Answer(prompts);
    }
    if (command == QLatin1String("view")) {
        QString out = QStringLiteral("view");
        for (const QString& l : journalWindow()->lines()) out += QLatin1Char('\t') + l;
        return out;
    }
    if (command == QLatin1String("delete") || command == QLatin1String("edit")) {
        std::mt19937 pick(rest.section(QLatin1Char(' '), 0, 0).toUInt());
        const QStringList lines = journalWindow()->lines();
        QList<int> candidates;
        for (int i = 0; i < lines.size(); ++i) {
            if (command == QLatin1String("delete") || lines[i].contains(QLatin1String(" ("))) {
                candidates << i;
            }
        }
        std::shuffle(candidates.begin(), candidates.end(), pick);
        const bool del = command == QLatin1String("delete");
        const int k = del ? rest.section(QLatin1Char(' '), 1, 1).toInt() : 1;
        QList<int> chosen = candidates.mid(0, k);
        std::sort(chosen.begin(), chosen.end());
        QString picked;
        for (int p : chosen) picked += QLatin1Char('\t') + lines[p];
        if (chosen.isEmpty()) return QStringLiteral("ok");
        Select(chosen);
        if (del) {
            journalWindow()->deleteSelectionButton()->click();
        } else {
            prompts.answer = rest.section(QLatin1Char(' '), 1);
            journalWindow()->editRemarkButton()->click();
        }
        return Answer(prompts) + picked;
    }
    if (command == QLatin1String("deleteat") || command == QLatin1String("editat") ||
        command == QLatin1String("canceledit")) {
        const int place = rest.section(QLatin1Char(' '), 0, 0).toInt();
        const QString picked = journalWindow()->lines().value(place);
        Select({place});
        if (command == QLatin1String("deleteat")) {
            journalWindow()->deleteSelectionButton()->click();
        } else {
            if (command == QLatin1String("editat")) prompts.answer = rest.section(QLatin1Char(' '), 1);
            journalWindow()->editRemarkButton()->click();
        }
        return Answer(prompts) + QLatin1Char('\t') + picked;
    }
    if (command == QLatin1String("kinds")) {
        const QStringList k = rest.split(QLatin1Char(' '));
        journalWindow()->narrowToKinds(k.value(0) == QLatin1String("1"),
                                       k.value(1) == QLatin1String("1"),
                                       k.value(2) == QLatin1String("1"));
        return Answer(prompts);
    }
    if (command == QLatin1String("question")) {
        return QStringLiteral("question ") + QString(prompts.lastQuestion).replace(QLatin1Char('\n'), " | ");
    }
    if (command == QLatin1String("close")) {
        mainWindow()->close();
        return Answer(prompts);
    }
    if (command == QLatin1String("empty")) {
        const bool asked = journalWindow()->lineCount() > 0;
        journalWindow()->clearListButton()->click();
        return Answer(prompts) + (asked ? QStringLiteral("\tasked") : QString());
    }
    if (command == QLatin1String("restore")) {
        journalWindow()->restoreButton()->click();
        return Answer(prompts);
    }
    if (command == QLatin1String("hold")) {
        const QString at = rest.section(QLatin1Char(' '), 0, 0);
        const QString path = rest.section(QLatin1Char(' '), 1);
        if (at == QLatin1String("write")) {
            JournalStore::setBeforeWriteHook([path] {
                JournalStore::setBeforeWriteHook(nullptr);
                HoldAt(path);
            });
        } else if (at == QLatin1String("input")) {
            prompts.holdInput = path;
        } else {
            prompts.holdConfirm = path;
        }
        return QStringLiteral("ok");
    }
    if (command == QLatin1String("timeout")) {
        currentWindows()->journalStore().setLockTimeout(rest.toInt());
        return QStringLiteral("ok");
    }
    return QStringLiteral("msg unknown command");
}

}  // namespace serve

// "crash_saver start": the program's start as a user's start runs it (the windows made, the
// main window shown), then one save and the list opened. Prints "shown" once the main window
// is up, then every message shown ("msg TEXT"), then "done".
inline int StartAndSave() {
    serve::Day day;
    serve::ScriptPrompts prompts;
    setClock(&day);
    setPrompts(&prompts);
    CreateWindows();
    mainWindow()->show();
    QCoreApplication::processEvents();
    std::printf("shown\n");
    std::fflush(stdout);
    spreadState().spreadSaved = false;
    prompts.answer = QStringLiteral("start");
    mainWindow()->saveButton()->click();
    journalWindow()->showSavedList();
    QCoreApplication::processEvents();
    for (const QString& m : prompts.messages) {
        std::printf("msg %s\n", QString(m).replace(QLatin1Char('\n'), " | ").toUtf8().constData());
    }
    std::printf("done\n");
    std::fflush(stdout);
    DestroyWindows();
    setClock(nullptr);
    setPrompts(nullptr);
    return 0;
}

inline int Serve(QApplication& app) {
    serve::Day day;
    serve::ScriptPrompts prompts;
    setClock(&day);
    setPrompts(&prompts);
    CreateWindows();
    for (int i = 1; i <= 3; ++i) mainWindow()->selectChoice(i, CardNo(i));
    for (int i = 1; i <= 3; ++i) mainWindow()->showChosenCard(i);

    std::string pending;
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char buf[4096];
        const ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
        if (n <= 0) {
            QCoreApplication::exit(0);
            return;
        }
        pending.append(buf, size_t(n));
        for (size_t nl; (nl = pending.find('\n')) != std::string::npos;) {
            const QString line = QString::fromStdString(pending.substr(0, nl));
            pending.erase(0, nl + 1);
            if (line == QLatin1String("quit")) {
                QCoreApplication::exit(0);
                return;
            }
            const QString answer = serve::Run(line, prompts);
            std::printf("%s\n", answer.toUtf8().constData());
            std::fflush(stdout);
        }
    });
    std::printf("ready\n");
    std::fflush(stdout);
    const int rc = app.exec();
    DestroyWindows();
    setClock(nullptr);
    setPrompts(nullptr);
    return rc;
}
