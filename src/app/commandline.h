#pragma once
// What the program does with its command line, and whether it can open windows at all: both
// decided before the application object exists, because without a screen that object aborts.

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

struct StartRequest {
    enum class Action { Run, Help, Version, Fail };
    Action action = Action::Run;
    // The help or version text for standard output, or the error line for standard error.
    QString text;
};

// Reads the arguments (the first is the program itself). Only -h/--help and -v/--version are
// the program's own; the toolkit's standard options (-platform, -style, -session, ...) pass on
// to it; anything else fails with a short Dutch line.
StartRequest parseCommandLine(const QStringList& arguments, const QString& version);

// Whether a window system is named in the environment (or by a -platform or -display argument)
// for the toolkit to connect to. Platforms that need none, such as offscreen, always count.
bool hasDisplay(const QStringList& arguments, const QProcessEnvironment& environment);

// Said when no screen is named, and when the named one cannot be reached.
extern const char* const kNoDisplayMessage;
extern const char* const kDisplayUnreachableMessage;
