// The command line and the screen check, as rules and as the real program in a terminal.

#include "app/commandline.h"

#include <QProcess>
#include <QProcessEnvironment>

#include "support/testsupport.h"

namespace {

using Action = StartRequest::Action;

// Puts the program's name in front, as a real argument list has it. The version is fixed here, so
// the expected texts do not depend on the build.
StartRequest Parse(const QStringList& arguments) {
    return parseCommandLine(QStringList{QStringLiteral("ZirnaCards")} + arguments,
                            QStringLiteral("4.4"));
}

TEST(CommandLine, OwnOptionsAndTheToolkitsPassOthersFail) {
    // Options of the toolkit must pass together with their values, yet "-platform" without one
    // fails. With "--help" and "--version" both given, help wins.
    const struct {
        QStringList arguments;
        Action action;
        const char* inText;
    } cases[] = {
        {{}, Action::Run, ""},
        {{"-platform", "offscreen"}, Action::Run, ""},
        {{"--style=Fusion", "-session", "1234-abcd"}, Action::Run, ""},
        {{"-reverse"}, Action::Run, ""},
        {{"-h"}, Action::Help, "Gebruik: zirnacards"},
        {{"--help", "--version"}, Action::Help, "-v, --version"},
        {{"-v"}, Action::Version, "ZirnaCards 4.4\n"},
        {{"--version"}, Action::Version, "ZirnaCards 4.4\n"},
        {{"--frobnicate"}, Action::Fail, "onbekende optie \"--frobnicate\""},
        {{"-x"}, Action::Fail, "onbekende optie \"-x\""},
        {{"-hv"}, Action::Fail, "onbekende optie \"--hv\""},
        {{"ZirnaCards.txt"}, Action::Fail, "onverwacht argument \"ZirnaCards.txt\""},
        {{"-platform"}, Action::Fail, "zonder waarde"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        const StartRequest r = Parse(c.arguments);
        EXPECT_EQ(r.action, c.action);
        EXPECT_TRUE(r.text.contains(QString::fromUtf8(c.inText))) << r.text.toStdString();
        if (c.action == Action::Fail) {
            // One line break in all, and the text ends with one: so the message is a single,
            // finished line.
            EXPECT_EQ(r.text.count(QLatin1Char('\n')), 1) << "one line";
            EXPECT_TRUE(r.text.endsWith(QStringLiteral("(zie zirnacards --help)\n")));
        }
    }
}

TEST(CommandLine, ScreenFoundFromEnvironmentAndArguments) {
    // A platform that is named needs its own display: "wayland" with only DISPLAY set has none,
    // while "wayland;xcb" may fall back on the second name. What follows a colon, as in
    // "xcb:nomitshm", does not change the need. Arguments go before the environment: "--platform
    // xcb" overrules offscreen, and "-display :3" serves as a display without DISPLAY.
    const struct {
        const char* display;
        const char* wayland;
        const char* platform;
        QStringList arguments;
        bool has;
    } cases[] = {
        {"", "", "", {}, false},
        {":0", "", "", {}, true},
        {"", "wayland-0", "", {}, true},
        {"", "", "offscreen", {}, true},
        {"", "", "xcb", {}, false},
        {":0", "", "wayland", {}, false},
        {"", "wayland-0", "wayland;xcb", {}, true},
        {":1", "", "wayland;xcb", {}, true},
        {"", "", "wayland-egl;xcb", {}, false},
        {"", "", "xcb:nomitshm", {}, false},
        {"", "", "", {"-platform", "offscreen"}, true},
        {"", "", "offscreen", {"--platform", "xcb"}, false},
        {"", "", "xcb", {"-display", ":3"}, true},
    };
    for (const auto& c : cases) {
        // Starts out empty instead of copying the system's, so the screen of the machine running
        // the test has no influence. A variable whose table entry is empty is left out, not set to
        // an empty value.
        QProcessEnvironment env;
        if (*c.display) env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(c.display));
        if (*c.wayland)
            env.insert(QStringLiteral("WAYLAND_DISPLAY"), QString::fromLatin1(c.wayland));
        if (*c.platform)
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QString::fromLatin1(c.platform));
        SCOPED_TRACE(testing::Message() << "DISPLAY=" << c.display << " WAYLAND_DISPLAY="
                                        << c.wayland << " QT_QPA_PLATFORM=" << c.platform << " "
                                        << c.arguments.join(QLatin1Char(' ')).toStdString());
        EXPECT_EQ(hasDisplay(QStringList{QStringLiteral("ZirnaCards")} + c.arguments, env), c.has);
    }
}

// The real program, started as from a terminal without any screen.
struct Outcome {
    // The defaults describe a failed run, so an Outcome returned early cannot pass for a normal
    // exit with status 0 or 1.
    int exitCode = -1;
    bool crashed = true;
    QString out, err;
};

Outcome Start(const QStringList& arguments, const QStringList& extraEnvironment = {}) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Removed before the extra pairs go in; the other way round, a DISPLAY asked for by the test
    // would be lost again.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    // Splits at the first "=" only: "DISPLAY=:917" gives "DISPLAY" and ":917", and a further "="
    // would stay in the value.
    for (const QString& pair : extraEnvironment)
        env.insert(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(ZIRNA_PROGRAM), arguments);
    Outcome run;
    // Also false when the program could not be started. After 20 seconds a hanging program is
    // killed and waited for, so that it does not outlive the test, and the defaults are returned.
    if (!p.waitForFinished(20000)) {
        p.kill();
        p.waitForFinished();
        return run;
    }
    run.exitCode = p.exitCode();
    // An abort ends by a signal and counts as a crash; the exit code means something only after a
    // normal exit.
    run.crashed = p.exitStatus() != QProcess::NormalExit;
    run.out = QString::fromUtf8(p.readAllStandardOutput());
    run.err = QString::fromUtf8(p.readAllStandardError());
    return run;
}

TEST(ProgramInTerminal, HelpAndVersionNeedNoScreen) {
    const struct {
        QStringList arguments;
        const char* outStart;
    } cases[] = {
        {{"--help"}, "Gebruik: zirnacards [optie]\n"},
        {{"-h"}, "Gebruik: zirnacards [optie]\n"},
        {{"--version"}, "ZirnaCards " ZIRNA_VERSION "\n"},
        {{"-v"}, "ZirnaCards " ZIRNA_VERSION "\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        const Outcome run = Start(c.arguments);
        EXPECT_FALSE(run.crashed);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_TRUE(run.out.startsWith(QString::fromUtf8(c.outStart))) << run.out.toStdString();
        EXPECT_EQ(run.err, QString());
    }
    // The table compares with ZIRNA_VERSION and only the start of the output; this pins the number
    // itself and the whole output, so a new version has to be entered here too.
    EXPECT_EQ(Start({QStringLiteral("-v")}).out, QStringLiteral("ZirnaCards 4.4\n"));
}

TEST(ProgramInTerminal, FailuresAreOneDutchLineAndStatusOne) {
    const Outcome unknown = Start({QStringLiteral("--frobnicate")});
    EXPECT_FALSE(unknown.crashed);
    EXPECT_EQ(unknown.exitCode, 1);
    // The complaint belongs on the error stream alone, so output piped to another program stays
    // empty.
    EXPECT_EQ(unknown.out, QString());
    EXPECT_EQ(unknown.err, QStringLiteral("zirnacards: onbekende optie \"--frobnicate\" "
                                          "(zie zirnacards --help)\n"));

    // Start has removed all three screen variables, so without arguments the program finds no
    // display at all.
    const Outcome noScreen = Start({});
    EXPECT_FALSE(noScreen.crashed);
    EXPECT_EQ(noScreen.exitCode, 1);
    EXPECT_EQ(noScreen.err, QString::fromUtf8(kNoDisplayMessage));

    // A screen named but not there: found only inside the toolkit, which would abort.
    const Outcome unreachable =
        Start({}, {QStringLiteral("DISPLAY=:917"), QStringLiteral("XAUTHORITY=/nonexistent")});
    // An abort inside the toolkit would show up here as a crash, not as exit status 1.
    EXPECT_FALSE(unreachable.crashed);
    EXPECT_EQ(unreachable.exitCode, 1);
    // Only the end is compared, which leaves room for lines written before the program's own
    // message.
    EXPECT_TRUE(unreachable.err.endsWith(QString::fromUtf8(kDisplayUnreachableMessage)))
        << unreachable.err.toStdString();
    EXPECT_FALSE(unreachable.err.contains(QStringLiteral("Reinstalling")));
}

}  // namespace
