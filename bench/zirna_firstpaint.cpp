// The program's own start-up, ending at the main window's first paint (with its random spread).

#include <QApplication>
#include <QTimer>

#include "app/program.h"
#include "app/windows.h"
#include "dayspread/dagkaart.h"
#include "peakmemory.h"

namespace {
class QuitOnFirstPaint : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && Form1 != nullptr && watched == Form1) {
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
