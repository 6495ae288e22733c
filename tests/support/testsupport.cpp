/*
 * Stands in for the clock, the random source and the user while a test runs. The fixtures install
 * their own scripted objects as the seams, and prompts and random draws are then served from
 * queues the test fills. Real modal dialogs are answered by a polling timer instead. ProgramTest
 * creates and destroys its windows while the seams are installed.
 */
#include "support/testsupport.h"

#include <QApplication>
#include <QFile>
#include <QTimer>
#include <QWidget>

#include "core/spreads/spreadstate.h"
#include "support/program.h"
#include "ui/help/helpwindow.h"
#include "ui/journal/journalwindow.h"
#include "ui/main/mainwindow.h"
#include "ui/spreads/lineoffivewindow.h"
#include "ui/spreads/ninecardwindow.h"
#include "ui/spreads/threecardwindow.h"

int ScriptedRandom::random(int n) {
    // A queued number is returned as it stands, without a check against n: a queued 7 comes back
    // even for random(5).
    if (!queue.empty()) {
        const int v = queue.front();
        queue.pop_front();
        return v;
    }
    // Both bounds are inclusive, so random(5) gives 0 to 4; n must be at least 1.
    return std::uniform_int_distribution<int>(0, n - 1)(engine_);
}

void ScriptedPrompts::message(const QString& text) {
    messages << text;
    if (duringPrompt) duringPrompt();
}

bool ScriptedPrompts::confirm(const QString& title, const QString& text, Icon icon) {
    questions.push_back({title, text, icon});
    // Runs after the question is recorded and before the answer is taken, so the callback can see
    // the question and still queue its answer.
    if (duringPrompt) duringPrompt();
    if (confirmAnswers.empty()) return true;
    const bool a = confirmAnswers.front();
    confirmAnswers.pop_front();
    return a;
}

std::optional<QString> ScriptedPrompts::input(const QString& title, const QString& prompt,
                                              const QString& start) {
    inputs.push_back({title, prompt, start});
    if (duringPrompt) duringPrompt();
    if (inputAnswers.empty()) return std::nullopt;
    auto a = inputAnswers.front();
    inputAnswers.pop_front();
    return a;
}

void SeamsTest::SetUp() {
    setClock(&clock_);
    setRandomSource(&random_);
    setPrompts(&prompts_);
}

void SeamsTest::TearDown() {
    // The seams point at members of this fixture, so they must be cleared before it is destroyed.
    setClock(nullptr);
    setRandomSource(nullptr);
    setPrompts(nullptr);
}

void ProgramTest::SetUp() {
    SeamsTest::SetUp();
    ResetSpreadState();
    CreateWindows();
}

void ProgramTest::TearDown() {
    DestroyWindows();
    ResetSpreadState();
    SeamsTest::TearDown();
}

namespace {

// Looks for the modal dialog until it is open. Each try hands a copy of itself to the next one:
// a poll that held on to itself would never be freed.
struct ModalAnswer {
    std::function<void(QWidget*)> answer;
    void operator()() const {
        if (QWidget* w = QApplication::activeModalWidget()) {
            answer(w);
        } else {
            QTimer::singleShot(10, *this);
        }
    }
};

}  // namespace

void AnswerNextModal(std::function<void(QWidget*)> answer) {
    // Returns at once, so call it before opening the dialog, whose own event loop then runs the
    // timer.
    QTimer::singleShot(0, ModalAnswer{std::move(answer)});
}

QByteArray ReadFileBytes(const QString& name) {
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

void WriteFileBytes(const QString& name, const QByteArray& bytes) {
    QFile f(name);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        ADD_FAILURE() << "cannot write " << name.toStdString();
        return;
    }
    f.write(bytes);
}

void ShowEveryWindow() {
    mainWindow()->show();
    threeCardWindow()->show();
    lineOfFiveWindow()->show();
    nineCardWindow()->show();
    journalWindow()->showSavedList();
    helpWindow()->showHelp();
}
