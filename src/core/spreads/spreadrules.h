#pragma once
// The rules that the three spread windows share: number boxes that decide the card of their
// position, the counted-out "Opgeteld" card, random draws and the copy texts. No widgets here;
// each window binds its controls through SpreadCells.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

#include "core/deck/deck.h"

struct SpreadState;

// The positions of a spread window as its rules see them, numbered from 1.
class SpreadCells {
public:
    virtual ~SpreadCells() = default;
    virtual QString cellText(int n) const = 0;
    // Like an edit box: runs the position's change operation at once, and only when the text
    // differs from the one it holds.
    virtual void setCellText(int n, const QString& text) = 0;
    virtual void showCellPicture(int n, CardNo card) = 0;
    virtual void setCellLabel(int n, const QString& text) = 0;
    virtual QString cellHint(int n) const = 0;
    virtual void setCellHint(int n, const QString& hint) = 0;
    virtual void setCountedText(const QString& text) = 0;
    // Gives the position's number box the keyboard focus (only while the window is on screen).
    virtual void focusCell(int n) = 0;
};

// The card a number box stands for: empty is 0, else the digits as a decimal number.
// Nothing when the text is not a number.
std::optional<int> readCardText(const QString& text);

// The message for a number box text that is not a number.
QString notANumberMessage(const QString& text);

// Draws count numbers 1..72 from rng(), first to last, and draws all of them again until no
// two are equal.
std::vector<CardNo> drawDifferentCards(int count);

// "Rnd K1+K3": for card 2 = k2 (0..72) draws card 1 and returns {k1, k3} so that
// countOut(k1 + k3) == k2 (or k1 + k3 == 72 for k2 == 0), the three pairwise different.
std::pair<CardNo, CardNo> drawOuterCards(CardNo k2);

// The date as copy texts write it: day-month-year without leading zeros.
QString copyDate(const QDate& date);

// One detail entry of a copy text: the number box text as it stands and the picture's hint.
struct CopyEntry {
    QString text;
    QString hint;
};

// A spread's copy text: header + date + ": ", the name lines, an empty line, the detail
// entries and "-------"; every line ends in a lone CR.
QString spreadCopyText(const QString& header, const QDate& date, const QStringList& nameLines,
                       const QList<CopyEntry>& entries);

// The cards of a spread window, kept equal to its number boxes by applyCardEdit, and its
// counted-out card.
class CardSpread {
public:
    CardSpread(SpreadCells& cells, SpreadState& state, int count);
    virtual ~CardSpread() = default;

    int count() const { return count_; }
    CardNo card(int n) const { return cards_[n]; }
    // 0 until the first change of a position.
    CardNo countedCard() const { return countedCard_; }

    // The change operation of position n's number box.
    void applyCardEdit(int n);
    // Counts out the cards that count and shows the label of the result.
    void updateCounted();

    // The labels of the given positions joined by sep.
    QString joinedNames(const QList<int>& positions, const QString& sep) const;
    // Copy entries for the given positions.
    QList<CopyEntry> entries(const QList<int>& positions) const;

protected:
    virtual bool countsInSum(int) const { return true; }
    // Runs before the picture is shown (the nine-card grid shows a hidden corner picture).
    virtual void beforePicture(int) {}

    SpreadCells& cells_;
    SpreadState& state_;
    std::array<CardNo, 10> cards_{};

private:
    int count_;
    CardNo countedCard_ = 0;
};

// The three-card window's and the line of five's rules.
class SpreadLine : public CardSpread {
public:
    using CardSpread::CardSpread;

    // Different random cards into all boxes, first to last; then the focus to box 1.
    void drawFive();
    // "Rnd K1+K3": keeps card 2, draws card 1 and sets card 3 so that card 2 is counted out
    // of the outer two. Box 2 gets "0" when empty. False (and a message) when box 2 holds no
    // number.
    bool drawK1K3();
    // Empties boxes 2..count, then box 1.
    void clearLine();
    // The copy text with the given header (names of all positions on one line).
    QString copyText(const QString& header, const QDate& date) const;
    // "01) Begin, 05) Huis, ..." as offered for a save.
    QString saveRemarkText() const;
};
