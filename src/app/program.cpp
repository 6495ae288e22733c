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
    QIcon icon;
    for (const char* size : {"32", "64", "256"})
        icon.addFile(QStringLiteral(":/icons/zirnacards-%1.png").arg(QLatin1String(size)));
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
