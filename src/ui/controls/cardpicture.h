#pragma once
// How every window shows a card: a picture area with the card's hint, and a label under it.

#include <QImage>
#include <QLabel>
#include <QWidget>

#include "core/deck/deck.h"

// A picture area that draws its picture centred and scaled in proportion to fit, smoothly
// (so it stays sharp on high-density screens), and carries the card hint.
class CardPicture : public QWidget {
    Q_OBJECT
public:
    explicit CardPicture(QWidget* parent = nullptr);

    void setPicture(const QImage& image);  // a null image shows nothing
    const QImage& picture() const { return image_; }

    // The hint as the program knows it (lines broken by a lone CR); shown as a tool tip.
    void setHint(const QString& hint);
    const QString& hint() const { return hint_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage image_;
    QString hint_;
};

// Shows card n at a position: picture, then label, then hint. A picture that cannot be loaded
// is reported with "Deze Kaart Bestaat Niet!" and leaves the area empty; label and hint are
// still set.
void showCardAt(CardPicture* picture, QLabel* label, CardNo n);

// loadCardImage with the user told when the picture cannot be loaded.
QImage loadCardImageOrWarn(CardNo n);
