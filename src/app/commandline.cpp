/*
 * Turns the arguments and the environment into the two answers needed before any window exists:
 * what to do, and whether there is a screen to do it on. Parsing accepts the toolkit's options
 * without acting on them, answers help and version with a ready text, and refuses whatever is left
 * over. The screen check walks the same arguments again for the platform and display options,
 * since parsing hands nothing of them on. The two share no state; main asks about the screen only
 * after parsing has answered Run.
 */
#include "app/commandline.h"

#include <QCommandLineParser>

// Constants like these stay private to their own file unless an extern declaration comes first, so
// the header included above is what lets main link to them.
const char* const kNoDisplayMessage =
    "ZirnaCards heeft een grafisch scherm nodig (X11 of Wayland), maar DISPLAY en "
    "WAYLAND_DISPLAY zijn leeg.\n";
const char* const kDisplayUnreachableMessage =
    "ZirnaCards heeft een grafisch scherm nodig (X11 of Wayland), maar kan het genoemde scherm "
    "niet bereiken.\n";

namespace {

// The toolkit's own options that QApplication takes out of the arguments itself.
const char* const kToolkitValueOptions[] = {"platform",        "platformpluginpath",
                                            "platformtheme",   "plugin",
                                            "display",         "geometry",
                                            "qwindowgeometry", "title",
                                            "qwindowtitle",    "icon",
                                            "qwindowicon",     "name",
                                            "style",           "stylesheet",
                                            "session",         "qmljsdebugger"};
const char* const kToolkitFlags[] = {"reverse", "widgetcount", "nograb",
                                     "dograb",  "sync",        "qwindowalwaysontop"};

QString helpText() {
    return QStringLiteral(
        "Gebruik: zirnacards [optie]\n"
        "\n"
        "ZirnaCards legt en leest de 72 orakelkaarten in vier leggingen. Het opent vensters\n"
        "en heeft dus een grafisch scherm nodig (X11 of Wayland).\n"
        "Bewaarde leggingen staan in ZirnaCards.txt in uw persoonlijke map: zirnacards start\n"
        "het programma altijd daar, ook vanuit het menu of vanuit een andere map.\n"
        "\n"
        "Opties:\n"
        "  -h, --help      deze hulp tonen en stoppen\n"
        "  -v, --version   naam en versie tonen en stoppen\n"
        "\n"
        "Meer in de handleiding: man zirnacards\n");
}

QString failure(const QString& what) {
    return QStringLiteral("zirnacards: %1 (zie zirnacards --help)\n").arg(what);
}

}  // namespace

StartRequest parseCommandLine(const QStringList& arguments, const QString& version) {
    QCommandLineParser parser;
    // "-platform" is one option, as the toolkit reads it, not eight one-letter ones.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption versionOption(
        QStringList{QStringLiteral("v"), QStringLiteral("version")});
    parser.addOption(help);
    parser.addOption(versionOption);
    // The value name makes the parser take the next argument as the option's value. Without it
    // "-style fusion" would leave "fusion" as a stray argument, and the start would be refused.
    for (const char* name : kToolkitValueOptions)
        parser.addOption(
            QCommandLineOption(QString::fromLatin1(name), QString(), QStringLiteral("x")));
    for (const char* name : kToolkitFlags)
        parser.addOption(QCommandLineOption(QString::fromLatin1(name)));

    // parse() only reports a failure, where process() would print its own message and end the
    // program.
    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty()) {
            const QString dashes =
                unknown.first().size() == 1 ? QStringLiteral("-") : QStringLiteral("--");
            // Both markers are filled in one call, so a "%2" typed as part of the option's name is
            // not taken for a marker.
            return {
                StartRequest::Action::Fail,
                failure(QStringLiteral("onbekende optie \"%1%2\"").arg(dashes, unknown.first()))};
        }
        // The only other failure: a toolkit option given without its value.
        return {StartRequest::Action::Fail, failure(QStringLiteral("optie zonder waarde"))};
    }
    // Tested after the parse errors but before stray arguments: "--help --version" and "--help
    // extra" both show the help, while "--help --foo" fails.
    if (parser.isSet(help)) return {StartRequest::Action::Help, helpText()};
    if (parser.isSet(versionOption))
        return {StartRequest::Action::Version, QStringLiteral("ZirnaCards %1\n").arg(version)};
    if (!parser.positionalArguments().isEmpty()) {
        return {StartRequest::Action::Fail,
                failure(QStringLiteral("onverwacht argument \"%1\"")
                            .arg(parser.positionalArguments().first()))};
    }
    return {};
}

bool hasDisplay(const QStringList& arguments, const QProcessEnvironment& environment) {
    QString platform = environment.value(QStringLiteral("QT_QPA_PLATFORM"));
    bool displayArgument = false;
    // The arguments win over the environment, as they do in the toolkit; the last one counts.
    for (qsizetype i = 1; i + 1 < arguments.size(); ++i) {
        // An option in last place is not looked at: it has no value, and parseCommandLine has
        // already refused it.
        QString option = arguments[i];
        if (option.startsWith(QStringLiteral("--"))) option.remove(0, 1);
        if (option == QStringLiteral("-platform")) platform = arguments[i + 1];
        if (option == QStringLiteral("-display")) displayArgument = true;
    }
    // A variable that is set but empty counts as no screen. A -display argument speaks for X11
    // only.
    const bool x11 = displayArgument || !environment.value(QStringLiteral("DISPLAY")).isEmpty();
    const bool wayland = !environment.value(QStringLiteral("WAYLAND_DISPLAY")).isEmpty();
    if (platform.isEmpty()) return x11 || wayland;
    // A list such as "wayland;xcb" is tried in order: one that can start is enough.
    for (const QString& candidate : platform.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // Parameters after the colon are dropped: "xcb:a=b" is compared as "xcb".
        const QString name = candidate.section(QLatin1Char(':'), 0, 0).trimmed();
        if (name == QStringLiteral("xcb")) {
            if (x11) return true;
        } else if (name.startsWith(QStringLiteral("wayland"))) {
            // With only DISPLAY set, "wayland;xcb" passes over its first candidate and succeeds at
            // the second; "wayland" alone ends in false.
            if (wayland) return true;
        } else {
            return true;  // offscreen, minimal, vnc, eglfs...: no window system to find
        }
    }
    return false;
}
