#include "app/program.h"

#include <QApplication>
#include <QIcon>

#include "app/qtprompts.h"
#include "app/windows.h"
#include "dayspread/dagkaart.h"

int RunProgram(QApplication& app) {
    QApplication::setApplicationName(QStringLiteral("ZirnaCards"));
    // No display name: X11 would append it to every window caption.
    QApplication::setDesktopFileName(QStringLiteral("zirnacards"));
    // Title bars and task bars want small icons; the desktop takes the installed large ones.
    QIcon icon;
    icon.addFile(QStringLiteral(":/icons/zirnacards-32.png"), QSize(32, 32));
    icon.addFile(QStringLiteral(":/icons/zirnacards-64.png"), QSize(64, 64));
    QApplication::setWindowIcon(icon);
    // The main window alone decides when the program ends; the list and help windows may
    // still be open then.
    QApplication::setQuitOnLastWindowClosed(false);
    static QtPrompts qtPrompts;
    setDefaultPrompts(&qtPrompts);
    CreateWindows();
    Form1->show();
    const int rc = app.exec();
    DestroyWindows();
    return rc;
}
