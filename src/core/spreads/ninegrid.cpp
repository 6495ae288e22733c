/*
 * Runs the nine-card square and its narrowing to a cross. Most operations write cell texts through
 * the window, whose change operation in CardSpread reads the card back and updates picture, label
 * and sum. Cross mode and the Zirna order are switches held by the window: setting one calls back
 * into applyKruis or applyZirnaOrder when its state changes. Hidden corners keep their cards but
 * are left out of the sum.
 */
#include "core/spreads/ninegrid.h"

#include "core/base/seams.h"

bool isCorner(int cell) { return cell == 1 || cell == 3 || cell == 7 || cell == 9; }

QString designHint(int cell) {
    // Cell 2's hint has always carried a trailing space; copy texts show it as it stands.
    return QStringLiteral("- Positie %1 -%2")
        .arg(kReadingPosition[cell])
        .arg(cell == 2 ? QStringLiteral(" ") : QString());
}

// Each text is a card number in decimal, which goes into the centre cell as if typed. Item 0 has
// no text or word, so setThemeCard deals with it before reading either.
const std::array<Theme, 15> kThemes{{
    {"-- Geen Thema --", nullptr, nullptr},
    {"PK Vrouw", "4", "[Dame]"},
    {"PK Man", "3", "[Heer]"},
    {"Thuis", "5", "[Huis]"},
    {"Kind(eren)", "6", "[Kind(eren)]"},
    {"Omgeving", "34", "[Omgeving]"},
    {"Vriendschap", "21", "[Vriendschap]"},
    {"Relaties", "43", "[Relaties]"},
    {"Gezondheid", "2", "[Gezondheid]"},
    {"Studie", "42", "[Studie]"},
    {"Werk", "9", "[Werk]"},
    {"Financiën", "15", "[Financiën]"},
    {"Reizen", "27", "[Reizen]"},
    {"Privéleven", "35", "[Privéleven]"},
    {"Complicaties", "66", "[Complicaties]"},
}};

QString themeItem(int index) { return QString::fromUtf8(kThemes[static_cast<std::size_t>(index)].item); }

// A box outside 1..9 is returned unchanged. In the cross, Right from 2 skips 3 and lands on 4, and
// Right from 8 skips both 9 and 1 and lands on 2. Where the neighbour is no corner, both entries
// are the same.
int nineArrowTarget(int box, bool right, const std::function<bool(int)>& hidden) {
    // Each box's neighbour in the ring 1..9, and the one behind it when that is a hidden corner.
    struct Step {
        int next, ifHidden;
    };
    static constexpr Step kRight[10] = {{0, 0}, {2, 2}, {3, 4}, {4, 4}, {5, 5},
                                        {6, 6}, {7, 8}, {8, 8}, {9, 2}, {1, 2}};
    static constexpr Step kLeft[10] = {{0, 0}, {9, 8}, {1, 8}, {2, 2}, {3, 2},
                                       {4, 4}, {5, 5}, {6, 6}, {7, 6}, {8, 8}};
    if (box < 1 || box > 9) return box;
    const Step s = right ? kRight[box] : kLeft[box];
    return hidden(s.next) ? s.ifHidden : s.next;
}

// The base keeps the cells as plain SpreadCells; nine_ refers to the same object for the calls
// only this grid needs. Both are references, so the window's cells must outlive the grid.
NineGrid::NineGrid(NineCells& cells, SpreadState& state)
    : CardSpread(cells, state, 9), nine_(cells) {}

bool NineGrid::countsInSum(int n) const { return !(nine_.crossMode() && isCorner(n)); }

void NineGrid::beforePicture(int n) { nine_.revealCellPicture(n); }

void NineGrid::applyKruis() {
    const bool cross = nine_.crossMode();
    for (int c : kCornerCells) nine_.setCornerVisible(c, !cross);
    // Cell 1 is hidden in the cross, so the focus goes to cell 2 there.
    nine_.focusCell(cross ? 2 : 1);
    // countsInSum depends on the mode, so the same cards can give another counted card after a
    // switch.
    updateCounted();
}

void NineGrid::drawNine() {
    const std::vector<CardNo> drawn = drawDifferentCards(9);
    // All nine cells are filled even in cross mode, so the hidden corners hold cards when the
    // square comes back.
    for (int n = 1; n <= 9; ++n)
        nine_.setCellText(n, QString::number(drawn[static_cast<std::size_t>(n - 1)]));
    applyKruis();
}

void NineGrid::countCorners() {
    if (!nine_.crossMode()) {
        prompts().message(QStringLiteral("Alleen bij Kruislegging"));
        return;
    }
    static constexpr int kCorners[4][3] = {{1, 4, 2}, {3, 2, 6}, {7, 4, 8}, {9, 6, 8}};
    for (const auto& c : kCorners) {
        // Only cross cells are added, never a corner, so the order of the four corners does not
        // matter. Corner 1 takes cells 4 and 2: cards 10 and 7 pass 17 to countOut.
        const CardNo v = countOut(cards_[c[1]] + cards_[c[2]]);
        cards_[c[0]] = v;
        nine_.setCellText(c[0], QString::number(v));
        nine_.revealCellPicture(c[0]);
    }
    nine_.setCrossMode(false);
}

void NineGrid::applyZirnaOrder() {
    if (nine_.zirnaOrder()) {
        // All nine texts are saved before one is written: cell 7 takes the text of cell 1, which
        // by then already holds that of cell 3.
        for (int n = 1; n <= 9; ++n) zirnaBuffer_[n] = nine_.cellText(n);
        // The square 1 2 3 / 4 5 6 / 7 8 9 reads 3 5 7 / 2 4 8 / 1 6 9.
        static constexpr int kFrom[10] = {0, 3, 5, 7, 2, 4, 8, 1, 6, 9};
        for (int n = 1; n <= 9; ++n) nine_.setCellText(n, zirnaBuffer_[kFrom[n]]);
    } else {
        // Puts back the texts from before the rearranging, over whatever was entered in the cells
        // since.
        for (int n = 1; n <= 9; ++n) nine_.setCellText(n, zirnaBuffer_[n]);
    }
    applyKruis();
}

void NineGrid::setThemeCard() {
    const int index = nine_.themeIndex();
    if (index < 0 || index >= static_cast<int>(kThemes.size())) return;
    if (index == 0) {
        // Back to no theme: the card stays and its own name replaces the theme word.
        nine_.setCellLabel(5, CardNames[cards_[5]]);
        return;
    }
    const Theme& t = kThemes[static_cast<std::size_t>(index)];
    nine_.setCellText(5, QString::fromUtf8(t.text));
    // The word is set after the text, because the cell's change operation writes the card name
    // into the label.
    nine_.setCellLabel(5, QString::fromUtf8(t.word));
}

void NineGrid::clearNine() {
    const bool cross = nine_.crossMode();
    auto clear = [this](int c) {
        nine_.setCellText(c, QString());
        nine_.setCellLabel(c, CardNames[0]);
        cards_[c] = 0;
    };
    for (int c : kCrossCells) clear(c);
    // In cross mode the hidden corners keep their texts and cards.
    if (!cross)
        for (int c : kCornerCells) clear(c);
    nine_.setCountedText(CardNames[0]);
    nine_.focusCell(cross ? 2 : 1);
}

void NineGrid::fillFromDaySpread(const std::array<CardNo, 11>& dayCards) {
    // 7 5 8 / 1 2 3 / 10 6 9: the chosen cards in the middle row, day card 4 left out.
    static constexpr int kDayCard[10] = {0, 7, 5, 8, 1, 2, 3, 10, 6, 9};
    // Cell 1 gets day card 7 and the centre gets day card 2.
    for (int n = 1; n <= 9; ++n) nine_.setCellText(n, QString::number(dayCards[kDayCard[n]]));
    nine_.setCrossMode(false);
}

void NineGrid::fillFromLineOfFive(const std::array<QString, 6>& line) {
    auto emptyCorner = [this](int c) {
        nine_.setCellText(c, QString());
        cards_[c] = 0;
    };
    emptyCorner(1);
    // The line's cards 1, 2 and 3 form the middle row, with 4 above the centre and 5 below it.
    nine_.setCellText(2, line[4]);
    emptyCorner(3);
    nine_.setCellText(4, line[1]);
    nine_.setCellText(5, line[2]);
    nine_.setCellText(6, line[3]);
    emptyCorner(7);
    nine_.setCellText(8, line[5]);
    emptyCorner(9);
    nine_.setCrossMode(true);
}

void NineGrid::clickCentreBox() {
    nine_.selectTheme(0);
    // selectTheme runs nothing by itself, so this call is what puts the card's own name back in
    // the label.
    applyCardEdit(5);
}

QString NineGrid::copyText(const QDate& date) const {
    const QString sep = QStringLiteral(" - ");
    if (nine_.crossMode()) {
        // The indent sets the single names of cells 2 and 8 in from the start of the middle row.
        const QString indent(15, QLatin1Char(' '));
        return spreadCopyText(QStringLiteral("Mijn Zirna Kaartjes voor "), date,
                              {indent + CardNames[cards_[2]], joinedNames({4, 5, 6}, sep),
                               indent + CardNames[cards_[8]]},
                              entries({2, 4, 5, 6, 8}));
    }
    return spreadCopyText(QStringLiteral("Mijn Zirna Kaartjes voor "), date,
                          {joinedNames({1, 2, 3}, sep), joinedNames({4, 5, 6}, sep),
                           joinedNames({7, 8, 9}, sep)},
                          entries({1, 2, 3, 4, 5, 6, 7, 8, 9}));
}
