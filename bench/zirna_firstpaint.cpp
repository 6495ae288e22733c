// The program's own start-up, ending at the main window's first paint (with its random spread).
// It reads the list file of the folder it is started in, as the program does.
//
// With "--open-list": at the first paint the end key is pressed in the main window, and the
// run ends when the list window has painted its lines: the memory of a program showing its
// whole journal, and the time the user waited for it ("FirstEnd: N us", from the key event
// until the list window's first paint is done).

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstring>

#include "app/program.h"
#include "peakmemory.h"
#include "ui/journal/journalwindow.h"
#include "ui/main/mainwindow.h"

namespace {
// At start only the main window is shown: the first window to paint is that one.
class QuitOnFirstPaint : public QObject {
public:
    explicit QuitOnFirstPaint(bool openList) : openList_(openList) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint) return false;
        if (auto* main = qobject_cast<MainWindow*>(watched); main && !pressed_) {
            if (!openList_) {
                quit();
            } else {
                pressed_ = true;
                QPointer<MainWindow> target(main);
                QTimer::singleShot(0, qApp, [this, target] {
                    if (!target) return;
                    // To the control that has the focus, as the keyboard sends it.
                    QWidget* focus = target->focusWidget();
                    QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier);
                    sinceKey_.start();
                    QApplication::sendEvent(focus && focus->isVisible() ? focus : target.data(), &end);
                });
            }
        } else if (openList_ && pressed_ && !painted_ && qobject_cast<JournalWindow*>(watched)) {
            // The window paints itself and then its children in this same event; the timer
            // runs once all of it is on the screen.
            painted_ = true;
            QTimer::singleShot(0, qApp, [this] {
                std::printf("FirstEnd: %lld us\n", static_cast<long long>(sinceKey_.nsecsElapsed() / 1000));
                // The memory while the list is shown, before the windows are taken down.
                ReportPeakMemory();
                reported = true;
                quit();
            });
        }
        return false;
    }

private:
    void quit() {
        QTimer::singleShot(0, qApp, &QApplication::quit);
        qApp->removeEventFilter(this);
    }
    bool openList_;
    bool pressed_ = false;
    bool painted_ = false;
    QElapsedTimer sinceKey_;

public:
    bool reported = false;
};
}  // namespace

int main(int argc, char** argv) {
    const bool openList = argc > 1 && std::strcmp(argv[1], "--open-list") == 0;
    QApplication app(argc, argv);
    QuitOnFirstPaint quitter(openList);
    app.installEventFilter(&quitter);
    const int rc = runProgram(app);
    if (!quitter.reported) ReportPeakMemory();
    return rc;
}
