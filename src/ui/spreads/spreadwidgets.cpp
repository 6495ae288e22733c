/*
 * Creates the controls the spread windows share, at fixed pixel positions, and holds three pieces
 * of behaviour: the drawn home icon, arrow-key movement between number boxes, and the preparation
 * of a save. The specialised makers build on the plain ones and add colour, cursor or hint. Each
 * control gets a parent widget that owns it, so callers keep plain pointers and delete nothing.
 * Positions are 1-based throughout, with slot 0 of the arrays unused.
 */
#include "ui/spreads/spreadwidgets.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QIconEngine>
#include <QPainterPath>
#include <QPixmapCache>
#include <QRegularExpressionValidator>

#include "core/journal/savespread.h"
#include "core/spreads/spreadstate.h"
#include "ui/controls/look.h"

void setUpSpreadWindow(QWidget* window, int width, int height, int left, int top) {
    // CustomizeWindowHint drops the default title bar buttons, so only those named here appear.
    // Changing the flags hides a window that is showing, so this belongs in its construction.
    window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint);
    window->setFixedSize(width, height);
    window->move(left, top);
    window->setFont(uiFont(13));
}

QLineEdit* newNumberBox(QWidget* parent, int left, int top) {
    auto* e = new QLineEdit(parent);
    e->setGeometry(left, top, 25, 24);
    e->setMaxLength(2);
    e->setAlignment(Qt::AlignCenter);
    // The pattern also accepts an empty text, otherwise a box could not be emptied by hand. The
    // box is the validator's parent and deletes it.
    e->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,2}")), e));
    e->setFont(uiFont(13));
    return e;
}

void setHint(QWidget* w, const QString& hint) {
    w->setToolTip(hint);
    w->setToolTipDuration(15000);
}

QPushButton* newButton(QWidget* parent, const QString& caption, const QRect& geometry) {
    auto* b = new QPushButton(caption, parent);
    b->setGeometry(geometry);
    // Inside a QDialog push buttons are auto-default; switched off, Enter in a number box does not
    // press one of them.
    b->setAutoDefault(false);
    return b;
}

QToolButton* newFlatButton(QWidget* parent, const QString& caption, const QRect& geometry) {
    auto* b = new QToolButton(parent);
    b->setText(caption);
    b->setGeometry(geometry);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

QLabel* newLabel(QWidget* parent, const QString& text, const QRect& geometry) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(geometry);
    return l;
}

CardPicture* newCardPicture(QWidget* parent, int left, int top) {
    auto* p = new CardPicture(parent);
    p->setGeometry(left, top, 103, 147);
    return p;
}

QLabel* newCountedLabel(QWidget* parent, const QRect& geometry, const QString& hint) {
    QLabel* l = newLabel(parent, QStringLiteral("Opgeteld"), geometry);
    setBackground(l, Colors::Silver);
    setTextColor(l, Colors::Fuchsia);
    l->setFont(uiFont(13));
    l->setCursor(Qt::WhatsThisCursor);
    setHint(l, hint);
    return l;
}

namespace {

// The house drawn for the size and pixel density a button asks for when it first paints: a
// hidden window never pays for it, and every density gets a sharp picture.
class HomeIconEngine : public QIconEngine {
public:
    // Draws on a grid of 25 by 25 units stretched to rect: at 50 by 50 pixels the scale is 2 and
    // the 24-unit disc becomes 48 pixels wide. The painter belongs to the caller, hence save and
    // restore. Mode and state are ignored, so a disabled button shows the same house.
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
        painter->save();
        painter->translate(rect.topLeft());
        painter->scale(rect.width() / 25.0, rect.height() / 25.0);
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(Colors::Purple);
        painter->drawEllipse(QRectF(0.5, 0.5, 24, 24));
        painter->setBrush(Colors::White);
        QPainterPath roof;
        roof.moveTo(12.5, 4.5);
        roof.lineTo(20.5, 12.0);
        roof.lineTo(4.5, 12.0);
        roof.closeSubpath();
        painter->drawPath(roof);
        // The walls start at 11.5, half a unit above the foot of the roof at 12, so that smoothed
        // edges leave no purple seam between them.
        painter->drawRect(QRectF(7.0, 11.5, 11.0, 8.0));
        painter->setBrush(Colors::Purple);
        painter->drawRect(QRectF(11.0, 14.5, 3.0, 5.0));  // the door
        painter->restore();
    }
    // size is in device pixels: a button on a high-density screen asks for more of them.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        // The size is part of the key, so each pixel density has its own entry and all home
        // buttons share it.
        const QString key = QStringLiteral("zirna-home-%1x%2").arg(size.width()).arg(size.height());
        QPixmap pm;
        // The cache may drop an entry at any time; the house is then simply drawn again.
        if (!QPixmapCache::find(key, &pm)) {
            pm = QPixmap(size);
            // A new pixmap has undefined contents, and the area outside the disc must let the
            // button show through.
            pm.fill(Qt::transparent);
            QPainter p(&pm);
            paint(&p, QRect(QPoint(0, 0), size), mode, state);
            // Painting has to end before the pixmap is copied into the cache.
            p.end();
            QPixmapCache::insert(key, pm);
        }
        return pm;
    }
    // The engine holds no data, so a fresh one is a full copy.
    QIconEngine* clone() const override { return new HomeIconEngine; }
};

}  // namespace

// The QIcon takes ownership of the engine.
QIcon homeIcon() { return QIcon(new HomeIconEngine); }

QPushButton* newHomeButton(QWidget* parent, int left, int top) {
    QPushButton* b = newButton(parent, QString(), QRect(left, top, 28, 28));
    b->setIcon(homeIcon());
    b->setIconSize(QSize(25, 25));
    b->setFocusPolicy(Qt::ClickFocus);
    b->setCursor(Qt::PointingHandCursor);
    // The button has no caption, so this name is all a screen reader can say about it.
    b->setAccessibleName(QStringLiteral("Basisvenster"));
    setHint(b, QStringLiteral("Basisvenster"));
    return b;
}

GradientPanel* newGradientPanel(QWidget* parent, const QRect& geometry, BgrColor from, BgrColor to,
                                int count, GradientDirection direction) {
    auto* g = new GradientPanel(parent);
    g->setGeometry(geometry);
    g->setColorFrom(from);
    g->setColorTo(to);
    g->setColorCount(count);
    g->setDirection(direction);
    // Puts the panel beneath the controls that already exist; later ones are stacked above it
    // anyway.
    g->lower();
    return g;
}

void setButtonFont(QWidget* w, int pixelSize, bool bold, const QColor& color) {
    w->setFont(uiFont(pixelSize, bold));
    setTextColor(w, color);
}

ArrowRing::ArrowRing(QObject* parent, std::function<QLineEdit*(int, bool)> target)
    : QObject(parent), target_(std::move(target)) {}

// The number is kept on the box under one fixed property name, so a box can belong to one ring
// only.
void ArrowRing::add(QLineEdit* box, int number) {
    box->setProperty("ringNumber", number);
    box->installEventFilter(this);
}

bool ArrowRing::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Left && key != Qt::Key_Right) return false;
    const int box = watched->property("ringNumber").toInt();
    // A null target leaves the focus where it is. Modifier keys are not looked at, so Shift with
    // an arrow moves as well.
    if (QLineEdit* next = target_(box, key == Qt::Key_Right)) next->setFocus(Qt::OtherFocusReason);
    return false;  // not consumed
}

// Expects box in 1 to count. With five boxes, right from 3 gives 3 % 5 + 1 = 4, right from 5 gives
// 1, and left from 1 gives 5.
int ringNeighbour(int box, bool right, int count) {
    if (right) return box % count + 1;
    return box == 1 ? count : box - 1;
}

bool prepareSave(SpreadState& state, const std::array<QLineEdit*, 10>& edit, int count,
                 const QString& remark) {
    // Checked before anything is written, so a refusal leaves the save fields as they were.
    if (refuseSavedSpread(state)) return false;
    // count may be at most 9, the last index of edit. Fields above it are not touched: with count
    // 5, numbers 6 to 9 keep their old contents.
    for (int n = 1; n <= count; ++n) state.saveNumbers[n] = saveField(edit[n]->text());
    state.saveRemark = remark;
    return true;
}
