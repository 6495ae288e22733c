/*
 * Draws a card centred in its area, sharper on dense screens, and supplies its label, hint and
 * accessible text. showCardAt loads the small picture and hands it to setPicture, which clears the
 * dense copy and asks for a repaint; paintEvent then builds that copy when the device needs it.
 */
#include "ui/controls/cardpicture.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPaintEngine>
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
    // The static initialiser runs once per process, so the factory is installed with the first
    // picture and not again for later ones.
    static const bool accessible = [] {
        QAccessible::installFactory(cardPictureAccessible);
        return true;
    }();
    Q_UNUSED(accessible)
    setCursor(Qt::WhatsThisCursor);
    setToolTipDuration(15000);
}

void CardPicture::setPicture(const QImage& image, CardNo card) {
    image_ = image;
    // An empty area belongs to no card, so printedCardOf does not look for a large picture either.
    card_ = image.isNull() ? -1 : card;
    dense_ = QImage();
    update();
}

void CardPicture::setHint(const QString& hint) {
    hint_ = hint;
    QString shown = hint;
    // Only the shown copy gets line feeds; hint_ keeps its lone CRs for callers of hint().
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    setToolTip(shown);
    setAccessibleDescription(shown);
}

void CardPicture::paintEvent(QPaintEvent*) {
    if (image_.isNull()) return;
    QPainter p(this);
    QSize target = image_.size();
    // Only shrinks, never enlarges: a 100x200 picture in a 100x100 area becomes 50x100, drawn from
    // x = 25.
    if (target.width() > width() || target.height() > height())
        target.scale(size(), Qt::KeepAspectRatio);
    const QRect r(QPoint((width() - target.width()) / 2, (height() - target.height()) / 2),
                  target);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The device actually painted on: the window's backing store, or the picture of a grab.
    const QPaintDevice* device = p.paintEngine() != nullptr ? p.paintEngine()->paintDevice() : nullptr;
    const qreal ratio = device != nullptr ? device->devicePixelRatioF() : devicePixelRatioF();
    if (ratio > 1.0 && card_ >= 0) {
        const QSize pixels = (QSizeF(r.size()) * ratio).toSize();
        // Rebuilt only when the card or the device size changes: a 100x150 area at ratio 1.5 needs
        // 150x225 pixels. If the large picture fails to load, dense_ stays null and the small one
        // is drawn below.
        if (dense_.isNull() || dense_.size() != pixels) {
            const QImage large = loadCardImage(card_, PictureSize::Large);
            dense_ = large.isNull() ? QImage()
                                    : large.scaled(pixels, Qt::IgnoreAspectRatio,
                                                   Qt::SmoothTransformation);
            dense_.setDevicePixelRatio(ratio);
        }
        if (!dense_.isNull()) {
            p.drawImage(QRectF(r), dense_);
            return;
        }
    }
    p.drawImage(r, image_);
}

QImage loadCardImageOrWarn(CardNo n) {
    QImage img = loadCardImage(n);
    if (img.isNull()) prompts().message(QStringLiteral("Deze Kaart Bestaat Niet!"));
    return img;
}

void showCardAt(CardPicture* picture, QLabel* label, CardNo n) {
    // An out-of-range number becomes card 0 before it indexes CardNames and CardHints.
    if (n < 0 || n > kCardCount) n = 0;
    picture->setPicture(loadCardImageOrWarn(n), n);
    label->setText(CardNames[n]);
    picture->setAccessibleName(CardNames[n]);
    picture->setHint(CardHints[n]);
}
