#include "help/info.h"

THelpInfo::THelpInfo(QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowTitle(QStringLiteral("Help Info"));
}

void THelpInfo::ShowHelp() {
    show();
    raise();
    activateWindow();
}
