#include "help/info.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

#include "app/windows.h"
#include "controls/fittext.h"
#include "controls/keypreview.h"
#include "controls/look.h"
#include "controls/onscreen.h"
#include "dayspread/dagkaart.h"
#include "help/helptext.h"

THelpInfo::THelpInfo(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setWindowTitle(QStringLiteral("Help Info"));
    setFixedSize(427, 586);
    setFont(UiFont(11));

    Memo1 = new QPlainTextEdit(this);
    Memo1->setGeometry(8, 8, 417, 541);
    Memo1->setFont(UiFont(13));
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Set once: whatever the user types into it stays until the program ends.
    Memo1->setPlainText(HelpText());
    Memo1->setAccessibleName(QStringLiteral("Helptekst"));

    BitBtn1 = new QPushButton(QStringLiteral("Sluiten"), this);
    BitBtn1->setGeometry(329, 555, 75, 25);
    connect(BitBtn1, &QPushButton::clicked, this, &THelpInfo::BitBtn1Click);
    new KeyPreview(this, {});  // Enter presses the focused button, as in every window
    KeepOnScreen(this);
    FitCaptions(this);
}

// Closing only hides the window (it lives for the whole run).
void THelpInfo::BitBtn1Click() { close(); }

void THelpInfo::ShowHelp() {
    if (!isVisible()) {
        // Centre over the main window, kept on its screen.
        QRect frame = frameGeometry();
        QScreen* screen = nullptr;
        if (Form1 != nullptr) {
            frame.moveCenter(Form1->frameGeometry().center());
            screen = Form1->screen();
        }
        if (screen == nullptr) screen = QGuiApplication::primaryScreen();
        if (screen != nullptr) {
            const QRect avail = screen->availableGeometry();
            if (Form1 == nullptr) frame.moveCenter(avail.center());
            frame.moveRight(std::min(frame.right(), avail.right()));
            frame.moveBottom(std::min(frame.bottom(), avail.bottom()));
            frame.moveLeft(std::max(frame.left(), avail.left()));
            frame.moveTop(std::max(frame.top(), avail.top()));
        }
        move(frame.topLeft());
        show();
    }
    raise();
    activateWindow();
}
