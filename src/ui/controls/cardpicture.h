#pragma once
// How every window shows a card: a picture area with the card's hint, and a label under it.

#include <QImage>
#include <QLabel>
#include <QWidget>

#include "core/deck/deck.h"

// A picture area that draws its picture centred and scaled in proportion to fit, and carries
// the card hint. On a screen with more than one device pixel per layout pixel it draws the
// card's large picture instead, brought to the exact device size once and kept until the card
// changes; at one device pixel per layout pixel (and in a window picture copied at that size)
// it draws the small picture as it stands.
class CardPicture : public QWidget {
    Q_OBJECT
public:
    explicit CardPicture(QWidget* parent = nullptr);

    // A null image shows nothing. card: whose picture this is, so that its large picture can
    // be drawn where the screen is dense; -1 for a picture that is no card's.
    void setPicture(const QImage& image, CardNo card = -1);
    const QImage& picture() const { return image_; }
    CardNo card() const { return card_; }
    // The picture as last drawn in device pixels (null until drawn at more than 1×).
    const QImage& densePicture() const { return dense_; }

    // The hint as the program knows it (lines broken by a lone CR); shown as a tool tip.
    void setHint(const QString& hint);
    const QString& hint() const { return hint_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage image_;
    CardNo card_ = -1;
    QImage dense_;  // the large picture scaled to the device pixels it was last drawn at
    QString hint_;
};

// Shows card n at a position: picture, then label, then hint. A picture that cannot be loaded
// is reported with "Deze Kaart Bestaat Niet!" and leaves the area empty; label and hint are
// still set.
void showCardAt(CardPicture* picture, QLabel* label, CardNo n);

// loadCardImage with the user told when the picture cannot be loaded.
QImage loadCardImageOrWarn(CardNo n);
