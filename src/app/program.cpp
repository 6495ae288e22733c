#include "app/program.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QLibraryInfo>
#include <QPixmap>
#include <QTranslator>

#include "app/iconpixels.h"
#include "app/programwindows.h"
#include "app/qtprompts.h"
#include "core/spreads/spreadstate.h"
#include "ui/main/mainwindow.h"

QIcon programIcon() {
    QIcon icon;
    for (int i = 0; i < kIconPixelsCount; ++i) {
        const IconPixels& p = kIconPixels[i];
        const QImage image(reinterpret_cast<const uchar*>(p.pixels), p.side, p.side,
                           p.side * int(sizeof(quint32)), QImage::Format_ARGB32_Premultiplied);
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

bool installQtTranslations() {
    // The whole interface is Dutch, so the toolkit's own texts are too, whatever the system's
    // language: standard buttons, the edit boxes' menus, file error reasons.
    static QTranslator translator;
    if (!translator.isEmpty()) return true;
    if (!translator.load(QStringLiteral("qtbase_nl"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    return QCoreApplication::installTranslator(&translator);
}

int runProgram(QApplication& app) {
    installQtTranslations();
    QApplication::setApplicationName(QStringLiteral("ZirnaCards"));
    // No display name: X11 would append it to every window caption.
    QApplication::setDesktopFileName(QStringLiteral("zirnacards"));
    // Title bars and task bars want small icons; the desktop takes the installed large ones.
    QApplication::setWindowIcon(programIcon());
    // The main window alone decides when the program ends; the list and help windows may
    // still be open then.
    QApplication::setQuitOnLastWindowClosed(false);
    static QtPrompts qtPrompts;
    setDefaultPrompts(&qtPrompts);
    SpreadState state;
    ProgramWindows windows(state);
    windows.main()->show();
    return app.exec();
}
