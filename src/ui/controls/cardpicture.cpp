#include "ui/controls/cardpicture.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>

#include "core/base/seams.h"

namespace {

// Screen readers announce a card picture as a picture, with its label and hint.
QAccessibleInterface* cardPictureAccessible(const QString& className, QObject* object) {
    if (className == QLatin1String("CardPicture") && object != nullptr && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Graphic);
    return nullptr;
}

}  // namespace

CardPicture::CardPicture(QWidget* parent) : QWidget(parent) {
    static const bool accessible = [] {
        QAccessible::installFactory(cardPictureAccessible);
        return true;
    }();
    Q_UNUSED(accessible)
    setCursor(Qt::WhatsThisCursor);
    setToolTipDuration(15000);
}

void CardPicture::setPicture(const QImage& image) {
    image_ = image;
    update();
}

void CardPicture::setHint(const QString& hint) {
    hint_ = hint;
    QString shown = hint;
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    setToolTip(shown);
    setAccessibleDescription(shown);
}

void CardPicture::paintEvent(QPaintEvent*) {
    if (image_.isNull()) return;
    QPainter p(this);
    QSize target = image_.size();
    if (target.width() > width() || target.height() > height())
        target.scale(size(), Qt::KeepAspectRatio);
    const QRect r(QPoint((width() - target.width()) / 2, (height() - target.height()) / 2),
                  target);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(r, image_);
}

QImage loadCardImageOrWarn(CardNo n) {
    QImage img = loadCardImage(n);
    if (img.isNull()) prompts().message(QStringLiteral("Deze Kaart Bestaat Niet!"));
    return img;
}

void showCardAt(CardPicture* picture, QLabel* label, CardNo n) {
    if (n < 0 || n > kCardCount) n = 0;
    picture->setPicture(loadCardImageOrWarn(n));
    label->setText(CardNames[n]);
    picture->setAccessibleName(CardNames[n]);
    picture->setHint(CardHints[n]);
}
