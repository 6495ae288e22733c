// The floor for start-up: a bare Qt window with 20 labels that quits from its first paint.

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QWidget>

#include "peakmemory.h"

namespace {
class Window : public QWidget {
protected:
    void paintEvent(QPaintEvent* e) override {
        QWidget::paintEvent(e);
        QTimer::singleShot(0, qApp, &QApplication::quit);
    }
};
}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Window w;
    w.resize(456, 677);
    for (int i = 0; i < 20; ++i) {
        auto* l = new QLabel(QStringLiteral("%1) Label").arg(i + 1), &w);
        l->setGeometry(10 + (i % 4) * 110, 10 + (i / 4) * 40, 100, 20);
    }
    w.show();
    const int rc = app.exec();
    ReportPeakMemory();
    return rc;
}
