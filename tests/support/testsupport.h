#pragma once
// Scripted seams and fixtures shared by the tests.

#include <QDate>
#include <QStringList>

#include <deque>
#include <functional>
#include <optional>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "core/base/seams.h"
#include "support/program.h"

class FixedClock : public Clock {
public:
    QDate date{2024, 2, 14};
    QDate today() override { return date; }
};

// Hands out the queued numbers first, then a fixed-seed sequence.
class ScriptedRandom : public RandomSource {
public:
    std::deque<int> queue;
    int reseeds = 0;
    void reseed() override { ++reseeds; }
    int random(int n) override;

private:
    std::mt19937 engine_{12345};
};

// Answers the prompts from queues and records every call.
class ScriptedPrompts : public Prompts {
public:
    struct Question {
        QString title, text;
        Icon icon;
    };
    struct InputCall {
        QString title, prompt, start;
    };

    QStringList messages;
    std::vector<Question> questions;
    std::vector<InputCall> inputs;

    std::deque<bool> confirmAnswers;                  // empty queue answers OK
    std::deque<std::optional<QString>> inputAnswers;  // empty queue answers Cancel
    // Runs inside a prompt, while it is "open" (to look at the windows at that moment).
    std::function<void()> duringPrompt;

    void message(const QString& text) override;
    bool confirm(const QString& title, const QString& text, Icon icon) override;
    std::optional<QString> input(const QString& title, const QString& prompt,
                                 const QString& start) override;
};

// Installs the scripted seams for one test and removes them afterwards.
class SeamsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    FixedClock clock_;
    ScriptedRandom random_;
    ScriptedPrompts prompts_;
};

// The whole program's windows, created as at start (all hidden), with scripted seams and the
// shared state reset.
class ProgramTest : public SeamsTest {
protected:
    void SetUp() override;
    void TearDown() override;
};

// Shows every window of the program, the list window with the list file as it is.
void ShowEveryWindow();

// Runs answer(dialog) on the next modal dialog that opens (a real QMessageBox or QInputDialog).
void AnswerNextModal(std::function<void(QWidget*)> answer);

// Bytes of a file in the working directory ("" when missing).
QByteArray ReadFileBytes(const QString& name);
void WriteFileBytes(const QString& name, const QByteArray& bytes);
