#include "ui/controls/fittext.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QToolButton>

#include <algorithm>

namespace {

const char* const kBaseFont = "zirnaBaseFont";   // the font the window gave the control
const char* const kGrows = "zirnaGrows";         // a label whose width follows its text
const char* const kFittedFor = "zirnaFittedFor"; // text and room the label was last fitted to
constexpr int kMinStretch = 62;  // narrower than this is hard to read; let it be clipped then
constexpr int kGrowGap = 4;      // kept free between a growing label and its neighbour

QString caption(const QWidget* w) {
    QString text;
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) text = b->text();
    if (auto* l = qobject_cast<const QLabel*>(w)) text = l->text();
    text.remove(QLatin1Char('&'));
    return text;
}

int needWith(const QWidget* w, const QFont& font) {
    return QFontMetrics(font).horizontalAdvance(caption(w));
}

bool grows(const QWidget* w) { return w->property(kGrows).toBool(); }

int labelMargins(const QLabel* l) {
    const QMargins m = l->contentsMargins();
    return m.left() + m.right() + 2 * l->margin();
}

// The width up to the next visible control to the right on the label's row, or the window's
// edge.
int growWidth(const QLabel* l) {
    const QWidget* parent = l->parentWidget();
    if (parent == nullptr) return l->width();
    const QRect me = l->geometry();
    int limit = parent->width();
    for (const QObject* o : parent->children()) {
        const auto* s = qobject_cast<const QWidget*>(o);
        if (s == nullptr || s == l || s->isWindow() || s->isHidden()) continue;
        const QRect g = s->geometry();
        if (g.left() <= me.left()) continue;  // backgrounds and what stands to its left
        if (g.bottom() < me.top() || g.top() > me.bottom()) continue;  // another row
        limit = std::min(limit, g.left() - kGrowGap);
    }
    return std::max(limit - me.left(), 1);
}

// Sets the widget's font to its design font, narrowed just enough for its caption to fit.
void fit(QWidget* w) {
    QVariant base = w->property(kBaseFont);
    if (!base.isValid()) {
        base = w->font();
        w->setProperty(kBaseFont, base);
    }
    QFont font = base.value<QFont>();
    const int room = captionRoom(w);
    const int need = needWith(w, font);
    if (need > room && need > 0) {
        int stretch = std::clamp(room * 100 / need + 1, kMinStretch, 99);
        font.setStretch(stretch);
        while (needWith(w, font) > room && stretch > kMinStretch) font.setStretch(--stretch);
    }
    if (!(font == w->font())) w->setFont(font);
    if (auto* l = qobject_cast<QLabel*>(w); l && grows(l))
        l->resize(std::min(growWidth(l), std::max(l->sizeHint().width(), 1)), l->height());
}

// Labels change their text while the program runs: each is fitted again, before it is painted,
// when its text or its room has changed since it was last fitted.
class LabelFitter : public QObject {
public:
    using QObject::QObject;

    static void fitIfChanged(QLabel* label) {
        const QString key = label->text() + QLatin1Char('\n') +
                            QString::number(grows(label) ? growWidth(label) : label->width());
        if (label->property(kFittedFor).toString() == key) return;
        label->setProperty(kFittedFor, key);
        fit(label);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) fitIfChanged(static_cast<QLabel*>(watched));
        return false;
    }
};

}  // namespace

int captionRoom(const QWidget* w) {
    if (auto* cb = qobject_cast<const QCheckBox*>(w)) {
        QStyleOptionButton opt;
        opt.initFrom(cb);
        opt.text = cb->text();
        return cb->style()->subElementRect(QStyle::SE_CheckBoxContents, &opt, cb).width();
    }
    if (auto* b = qobject_cast<const QPushButton*>(w)) {
        QStyleOptionButton opt;
        opt.initFrom(b);
        opt.text = b->text();
        // A pixel of air on either side, so that letters never touch the frame.
        int room = b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b).width() - 2;
        if (!b->icon().isNull()) room -= b->iconSize().width() + 4;  // the style's icon spacing
        return room;
    }
    if (auto* b = qobject_cast<const QAbstractButton*>(w))
        return b->width() - 2 * b->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b);
    if (auto* l = qobject_cast<const QLabel*>(w))
        return (grows(l) ? growWidth(l) : l->width()) - labelMargins(l);
    return w->width();
}

int captionNeed(const QWidget* w) { return needWith(w, w->font()); }

void letLabelGrow(QLabel* label) { label->setProperty(kGrows, true); }

namespace {

void fitNow(QWidget* window) {
    auto* fitter = new LabelFitter(window);
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (qobject_cast<QAbstractButton*>(w)) {
            fit(w);
        } else if (auto* l = qobject_cast<QLabel*>(w)) {
            // Wrapped text and the insides of other controls look after themselves.
            if (l->wordWrap() || l->parentWidget() != window) continue;
            LabelFitter::fitIfChanged(l);
            l->installEventFilter(fitter);
        }
    }
}

// Measuring a caption loads its font; a window that stays hidden needs none of that, so its
// captions are fitted when it is first shown, before it is painted.
class FitOnFirstShow : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched == parent()) {
            auto* window = static_cast<QWidget*>(parent());
            window->removeEventFilter(this);
            deleteLater();
            fitNow(window);
        }
        return false;
    }
};

}  // namespace

void fitCaptions(QWidget* window) {
    if (window->isVisible()) {
        fitNow(window);
    } else {
        window->installEventFilter(new FitOnFirstShow(window));
    }
}
