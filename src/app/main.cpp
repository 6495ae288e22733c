#include <QApplication>
#include <QProcessEnvironment>
#include <cstdio>
#include <cstdlib>

#include "app/commandline.h"
#include "app/program.h"

namespace {

bool constructing = false;
QtMessageHandler previousHandler = nullptr;

// A screen that is named but cannot be reached is found only inside QApplication's
// constructor, which then ends the process with the toolkit's English advice to reinstall.
// Said in Dutch instead, with the exit status of any other start failure.
void onQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg && constructing) {
        std::fputs(kDisplayUnreachableMessage, stderr);
        std::fflush(stderr);
        std::_Exit(1);
    }
    if (previousHandler) {
        previousHandler(type, context, text);
    } else {
        std::fprintf(stderr, "%s\n", qUtf8Printable(text));
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);

    const StartRequest request = parseCommandLine(arguments, QStringLiteral(ZIRNA_VERSION));
    switch (request.action) {
        case StartRequest::Action::Help:
        case StartRequest::Action::Version:
            std::fputs(request.text.toUtf8().constData(), stdout);
            return 0;
        case StartRequest::Action::Fail:
            std::fputs(request.text.toUtf8().constData(), stderr);
            return 1;
        case StartRequest::Action::Run:
            break;
    }
    if (!hasDisplay(arguments, QProcessEnvironment::systemEnvironment())) {
        std::fputs(kNoDisplayMessage, stderr);
        return 1;
    }

    previousHandler = qInstallMessageHandler(onQtMessage);
    constructing = true;
    QApplication app(argc, argv);
    constructing = false;
    return runProgram(app);
}
