/*
 * Grows three chosen cards into a spread of ten and a Magic Card. A choice passes through
 * showChosenCard, which stores the card and recounts; computeDaySpread fills DayCards and
 * MagicTerms, and the Magic Card and then the texts build on those, in that order. The random draw
 * and the take-back first select all three boxes and then run showChosenCard for each, because
 * selecting runs no change operation.
 */
#include "core/spreads/dayspread.h"

#include <QChar>

#include "core/base/seams.h"
#include "core/spreads/spreadstate.h"

namespace {

const QChar CR(u'\r');

// The card of a number box text: its decimal value when that is a card, else 0 (no card).
CardNo cardOfText(const QString& text) {
    bool ok = false;
    const int n = text.trimmed().toInt(&ok, 10);
    // With 72 cards, " 12 " gives 12, while "0", "73" and "x" give 0; takeBackCards subtracts 1,
    // so 0 becomes -1, which selects nothing.
    return (ok && n >= 1 && n <= kCardCount) ? n : 0;
}

}  // namespace

CardSource takeBackSource(int route) {
    switch (route) {
    case 3: return CardSource::ThreeCard;
    case 5: return CardSource::LineOfFive;
    case 8:
    case 9: return CardSource::NineCard;
    default: return CardSource::None;
    }
}

void DaySpread::showChosenCard(DaySpreadView& view, int i) {
    if (i < 1 || i > 3) return;
    const int index = view.choiceIndex(i);
    // Index 0 is card 1 and index 71 is card 72; -1 becomes 0, which makes computeDaySpread stop
    // before it recounts.
    const CardNo n = (index >= 0 && index < kCardCount) ? index + 1 : 0;
    view.showCard(i, n);
    DayCards[i] = n;
    MagicTerms[i] = n;
    computeDaySpread(view);
    view.state().spreadSaved = false;
}

void DaySpread::computeDaySpread(DaySpreadView& view) {
    if (DayCards[1] <= 0 || DayCards[2] <= 0 || DayCards[3] <= 0) return;

    // Each position k = 4..9 counts out the two (for 4: three) cards named here.
    static constexpr int operands[10][3] = {
        {}, {}, {}, {},
        {1, 2, 3},  // 4
        {1, 2, 0},  // 5
        {2, 3, 0},  // 6
        {3, 4, 0},  // 7
        {5, 6, 0},  // 8
        {6, 7, 0},  // 9
    };
    // k must run upwards: position 7 needs 4, position 8 needs 5 and 6, and position 9 needs 6 and
    // 7, each already counted out.
    for (int k = 4; k <= 9; ++k) {
        int s = 0;
        for (int op : operands[k])
            if (op > 0) s += DayCards[op];
        DayCards[k] = countOut(s);
        MagicTerms[k] = DayCards[k];
        view.showCard(k, DayCards[k]);
    }
    // The tenth Magic term is the sum itself, taken before it is counted out.
    const int s = DayCards[8] + DayCards[9];
    MagicTerms[10] = s;
    DayCards[10] = countOut(s);
    view.showCard(10, DayCards[10]);

    // The Magic Card comes before the texts, since DayCopyText ends with magicCardText, which
    // reads MagicCardNo.
    computeMagicCard(view);
    buildDayTexts();
}

void DaySpread::computeMagicCard(DaySpreadView& view) {
    long long s = 0;
    for (int k = 1; k <= 10; ++k) s += MagicTerms[k];
    MagicCardNo = countOutMagic(s);
    view.showMagicCard(magicCardText(), MagicCardNo);
}

QString DaySpread::magicCardText() const {
    const CardNo n = (MagicCardNo >= 0 && MagicCardNo <= kCardCount) ? MagicCardNo : 0;
    return QStringLiteral("MC: ") + CardNames[n];
}

void DaySpread::buildDayTexts() {
    auto L = [this](int k) {
        const CardNo n = DayCards[k];
        return CardNames[(n >= 0 && n <= kCardCount) ? n : 0];
    };
    DaySummary = QLatin1Char(' ') + L(1) + QStringLiteral(" + ") + L(2) + QStringLiteral(" + ") +
                 L(3) + QStringLiteral(" = ") + L(4) + CR +
                 QLatin1Char(' ') + L(5) + QStringLiteral(" - ") + L(6) + QStringLiteral(" - ") +
                 L(7) + CR +
                 QLatin1Char(' ') + L(8) + QStringLiteral(" - ") + L(9) + QStringLiteral(" - ") +
                 L(10) + CR;
    const QDate d = today();
    DayCopyText = QStringLiteral("Mijn Zirna kaartjes voor ") + QString::number(d.day()) +
                  QLatin1Char('-') + QString::number(d.month()) + QLatin1Char('-') +
                  QString::number(d.year()) + QStringLiteral(": ") + CR + DaySummary + CR +
                  magicCardText();
}

void DaySpread::randomDaySpread(DaySpreadView& view) {
    int a, b, c;
    do {
        a = 1 + rng().random(kCardCount);
        b = 1 + rng().random(kCardCount);
        c = 1 + rng().random(kCardCount);
    } while (a == b || a == c || b == c);
    view.selectIndex(1, a - 1);
    view.selectIndex(2, b - 1);
    view.selectIndex(3, c - 1);
    // Until the third call the recount may still mix new cards with earlier ones; only that last
    // call leaves the spread that belongs to the three boxes.
    showChosenCard(view, 1);
    showChosenCard(view, 2);
    showChosenCard(view, 3);
    view.focusFirstBox();
}

void DaySpread::takeBackCards(DaySpreadView& view, const std::array<QString, 3>& texts) {
    for (int k = 1; k <= 3; ++k) view.selectIndex(k, cardOfText(texts[k - 1]) - 1);
    showChosenCard(view, 1);
    showChosenCard(view, 2);
    showChosenCard(view, 3);
    view.focusFirstBox();
}

void DaySpread::takeBackOnShow(DaySpreadView& view) {
    const CardSource source = takeBackSource(view.state().route);
    if (source == CardSource::None) return;
    const std::array<QString, 3> texts = view.sourceTexts(source);
    for (const QString& t : texts) {
        // Only a blank text leads to a random draw; "0" is not blank and goes on to takeBackCards,
        // where it leaves its box without a card.
        if (t.trimmed().isEmpty()) {
            randomDaySpread(view);
            return;
        }
    }
    takeBackCards(view, texts);
}
