#pragma once
// The nine-card grid: nine cells in a square of three rows, row by row 1..9, which narrows to a
// cross of five (cells 2, 4, 5, 6, 8) by hiding the corners. The nine-card window binds each
// cell to its number box, picture and label.

#include <QDate>
#include <QString>

#include <array>
#include <functional>

#include "core/spreads/spreadrules.h"

// What the grid needs of its window besides the cells.
class NineCells : public SpreadCells {
public:
    // Step 4 of a cell change: the cell's picture is made visible.
    virtual void revealCellPicture(int n) = 0;
    // Shows or hides a corner's number box, picture and label.
    virtual void setCornerVisible(int n, bool visible) = 0;

    // "Kruislegging": setting it runs applyKruis exactly when the state changes.
    virtual bool crossMode() const = 0;
    virtual void setCrossMode(bool on) = 0;
    // "Zirna": setting it runs applyZirnaOrder exactly when the state changes.
    virtual bool zirnaOrder() const = 0;
    virtual void setZirnaOrder(bool on) = 0;
    // The theme list: -1 for no selected item. Selecting from code runs nothing.
    virtual int themeIndex() const = 0;
    virtual void selectTheme(int index) = 0;
};

inline constexpr std::array<int, 5> kCrossCells{2, 4, 5, 6, 8};
inline constexpr std::array<int, 4> kCornerCells{1, 3, 7, 9};
bool isCorner(int cell);

// The reading position of each cell (index 1..9); a cell's picture shows it as its hint until
// the cell first changes.
inline constexpr std::array<int, 10> kReadingPosition{0, 7, 3, 8, 2, 1, 4, 6, 5, 9};
QString designHint(int cell);

// The theme list: items 0..14 ("-- Geen Thema --" first), the card put into the centre and the
// word shown in its label.
struct Theme {
    const char* item;     // UTF-8
    const char* text;     // the centre cell's text; nullptr for item 0
    const char* word;     // the centre label, with its brackets
};
extern const std::array<Theme, 15> kThemes;
QString themeItem(int index);

// The box that the Left or Right arrow in box `box` moves the focus to; hidden(n) tells
// whether box n is hidden.
int nineArrowTarget(int box, bool right, const std::function<bool(int)>& hidden);

class NineGrid : public CardSpread {
public:
    NineGrid(NineCells& cells, SpreadState& state);

    const std::array<QString, 10>& zirnaBuffer() const { return zirnaBuffer_; }

    // A change of cross mode: hides or shows the corners, moves the focus, recounts.
    void applyKruis();
    // Nine different random cards into cells 1..9, then applyKruis.
    void drawNine();
    // Each corner := the counted-out sum of its two cross neighbours, then cross mode off.
    // Outside cross mode only the message "Alleen bij Kruislegging".
    void countCorners();
    // A change of the Zirna order: rearranges the cells, or puts the saved texts back.
    void applyZirnaOrder();
    // A change of the theme list.
    void setThemeCard();
    // Empties the cross cells, and in square mode the corners too.
    void clearNine();
    // Nine of the ten day cards (index 1..10) as the square; cross mode off.
    void fillFromDaySpread(const std::array<CardNo, 11>& dayCards);
    // The line of five's texts (index 1..5) as the cross, corners emptied; cross mode on.
    void fillFromLineOfFive(const std::array<QString, 6>& line);
    // A click into the centre box: the theme back to item 0, and the centre cell's change
    // operation runs whether or not its text changed.
    void clickCentreBox();

    // The copy text: the square, or in cross mode the cross and its five cells.
    QString copyText(const QDate& date) const;

protected:
    bool countsInSum(int n) const override;
    void beforePicture(int n) override;

private:
    NineCells& nine_;
    std::array<QString, 10> zirnaBuffer_;
};
