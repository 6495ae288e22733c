#include "ui/controls/focusmark.h"

#include <QApplication>
#include <QFocusFrame>
#include <QPainter>
#include <QSplitter>
#include <QStyleOption>

namespace {

class FocusRing : public QFocusFrame {
public:
    using QFocusFrame::QFocusFrame;

protected:
    void paintEvent(QPaintEvent*) override {
        // The frame stands kFocusMarkWidth pixels outside the control on each side (the
        // style's focus frame margins, which it lays the frame out by).
        QPainter p(this);
        const QRect outer = rect();
        const int h = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this);
        const int v = style()->pixelMetric(QStyle::PM_FocusFrameVMargin, nullptr, this);
        p.setClipRegion(QRegion(outer) - QRegion(outer.adjusted(h, v, -h, -v)));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0));
        p.drawRect(outer);
        p.setBrush(QColor(255, 255, 255));
        p.drawRect(outer.adjusted(1, 1, -1, -1));
    }
};

}  // namespace

FocusMarks::FocusMarks(QObject* parent) : QObject(parent) {
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { follow(now); });
    follow(QApplication::focusWidget());
}

void FocusMarks::follow(QWidget* now) {
    // A window of its own (a menu, a dialog's list) and a control that fills its window have
    // no room around them.
    // A splitter would take the ring for a pane of its own.
    if (now == nullptr || now->isWindow() || qobject_cast<QSplitter*>(now->parentWidget())) {
        if (mark_) mark_->setWidget(nullptr);
        return;
    }
    if (!mark_) {
        mark_ = new FocusRing(now->parentWidget());
        mark_->setObjectName(QStringLiteral("focusMark"));
    }
    mark_->setWidget(now);
}
