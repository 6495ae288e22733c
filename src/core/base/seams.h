#pragma once
// The three seams that keep the program testable: today's date, the random generator and the
// prompts (message box, OK/Cancel question, input box). Production uses the real ones; tests
// install scripted ones.

#include <QDate>
#include <QString>

#include <optional>

class Clock {
public:
    virtual ~Clock() = default;
    virtual QDate today() = 0;
};

class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void reseed() = 0;        // seed anew from the clock
    virtual int random(int n) = 0;    // uniform whole number 0..n-1
};

class Prompts {
public:
    enum class Icon { None, Information, Warning, Question };
    virtual ~Prompts() = default;
    // A plain message box with one OK button, titled with the program's name.
    virtual void message(const QString& text) = 0;
    // An OK/Cancel question; true for OK.
    virtual bool confirm(const QString& title, const QString& text, Icon icon) = 0;
    // An input box with OK and Cancel; the entered text on OK, nothing on Cancel.
    virtual std::optional<QString> input(const QString& title, const QString& prompt,
                                         const QString& start) = 0;
    // An input box that keeps at most keep characters: a longer paste is cut at once, and the
    // box says so. Scripted prompts answer it as input.
    virtual std::optional<QString> inputUpTo(const QString& title, const QString& prompt,
                                             const QString& start, int keep) {
        (void)keep;
        return input(title, prompt, start);
    }
};

Clock& appClock();
// today's date, through the clock seam.
inline QDate today() { return appClock().today(); }
RandomSource& rng();
Prompts& prompts();

// Installing nullptr puts the production implementation back. The caller keeps ownership.
void setClock(Clock* c);
void setRandomSource(RandomSource* r);
void setPrompts(Prompts* p);

// The production prompts live with the widgets; the window layer registers them at start.
void setDefaultPrompts(Prompts* p);
