// The program's own start-up, ending at the main window's first paint (with its random spread).
// It reads the list file of the folder it is started in, as the program does.

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include "app/program.h"
#include "peakmemory.h"

namespace {
// At start only the main window is shown: the first window to paint is that one.
class QuitOnFirstPaint : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && qobject_cast<MainWindow*>(watched) != nullptr) {
            QTimer::singleShot(0, qApp, &QApplication::quit);
            qApp->removeEventFilter(this);
        }
        return false;
    }
};
}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QuitOnFirstPaint quitter;
    app.installEventFilter(&quitter);
    const int rc = RunProgram(app);
    ReportPeakMemory();
    return rc;
}
