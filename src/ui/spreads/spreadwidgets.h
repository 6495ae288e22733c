#pragma once
// Controls and bindings that the three spread windows share.

#include <QAbstractButton>
#include <QCheckBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>

#include <array>
#include <functional>

#include "core/spreads/spreadrules.h"

struct SpreadState;
#include "ui/controls/cardpicture.h"
#include "ui/controls/gradientpanel.h"

// A spread window: fixed client size, close box only, placed at its screen position, the
// layout's font.
void setUpSpreadWindow(QWidget* window, int width, int height, int left, int top);

// A number box: digits only (a pasted text with anything else is refused), at most two,
// centred.
QLineEdit* newNumberBox(QWidget* parent, int left, int top);

// The hint of a control, shown as its tool tip for 15 seconds.
void setHint(QWidget* w, const QString& hint);

// The spread windows' save preparer: refuses a spread that is saved (false); otherwise the
// first count boxes' texts become the state's number fields and remark its remark (true: the
// window asks for the save).
bool prepareSave(SpreadState& state, const std::array<QLineEdit*, 10>& edit, int count,
                 const QString& remark);

QPushButton* newButton(QWidget* parent, const QString& caption, const QRect& geometry);
// A flat button that takes no keyboard focus.
QToolButton* newFlatButton(QWidget* parent, const QString& caption, const QRect& geometry);
QLabel* newLabel(QWidget* parent, const QString& text, const QRect& geometry);
CardPicture* newCardPicture(QWidget* parent, int left, int top);
// The "Opgeteld" label: silver, fuchsia 13 px, help cursor.
QLabel* newCountedLabel(QWidget* parent, const QRect& geometry, const QString& hint);
// The Home button: a white house on a purple disc.
QPushButton* newHomeButton(QWidget* parent, int left, int top);
QIcon homeIcon();
GradientPanel* newGradientPanel(QWidget* parent, const QRect& geometry, BgrColor from, BgrColor to,
                                int count, GradientDirection direction);

void setButtonFont(QWidget* w, int pixelSize, bool bold, const QColor& color);

// Binds a spread's positions to number boxes, pictures and labels. Setting a box's text runs
// its change operation through the box's own textChanged, which QLineEdit emits only when
// the text differs, and at once, also from inside a change operation.
template <class Cells>
class BoundCells : public Cells {
public:
    explicit BoundCells(QWidget* window) : window_(window) {}

    std::array<QLineEdit*, 10> edit{};
    std::array<CardPicture*, 10> picture{};
    std::array<QLabel*, 10> label{};
    QLabel* countedLabel = nullptr;

    QString cellText(int n) const override { return edit[n]->text(); }
    void setCellText(int n, const QString& text) override { edit[n]->setText(text); }
    void showCellPicture(int n, CardNo card) override {
        picture[n]->setPicture(loadCardImageOrWarn(card), card);
        picture[n]->setAccessibleName(CardNames[card]);
    }
    void setCellLabel(int n, const QString& text) override { label[n]->setText(text); }
    QString cellHint(int n) const override { return picture[n]->hint(); }
    void setCellHint(int n, const QString& hint) override { picture[n]->setHint(hint); }
    void setCountedText(const QString& text) override { countedLabel->setText(text); }
    void focusCell(int n) override {
        // The focus moves only into a window that is on screen.
        if (window_->isVisible()) edit[n]->setFocus(Qt::OtherFocusReason);
    }

protected:
    QWidget* window_;
};

// Left and Right arrow in a number box move the focus to the box that target(box, right)
// names; the key goes on to the box as usual.
class ArrowRing : public QObject {
    Q_OBJECT
public:
    ArrowRing(QObject* parent, std::function<QLineEdit*(int box, bool right)> target);
    void add(QLineEdit* box, int number);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<QLineEdit*(int, bool)> target_;
};

// The box after (or before) `box` in a ring of count boxes.
int ringNeighbour(int box, bool right, int count);
