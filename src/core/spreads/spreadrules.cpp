/*
 * Holds the rules the card windows share: reading a card number, drawing cards, copy texts and the
 * change of a cell. CardSpread::applyCardEdit is the centre: it turns a box's text into a card,
 * stores it in cards_, and refreshes picture, counted card, label and hint. The draws and
 * clearLine only write box texts and leave the rest to that operation. Subclasses steer it through
 * countsInSum and beforePicture.
 */
#include "core/spreads/spreadrules.h"

#include "core/base/seams.h"
#include "core/spreads/spreadstate.h"

// An empty text is card 0, and "007" reads as 7. A number too large for int gives nothing, but one
// above kCardCount is returned as it is; applyCardEdit handles that.
std::optional<int> readCardText(const QString& text) {
    if (text.isEmpty()) return 0;
    // Digits only: a sign or blanks would be read as a number by toInt.
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
    bool ok = false;
    const int v = text.toInt(&ok);
    if (!ok) return std::nullopt;
    return v;
}

QString notANumberMessage(const QString& text) {
    return QStringLiteral("'%1' is geen geldig getal.").arg(text);
}

// A single duplicate redraws the whole set. count must not exceed kCardCount, or no set could ever
// differ throughout and the loop would not end.
std::vector<CardNo> drawDifferentCards(int count) {
    std::vector<CardNo> cards(static_cast<std::size_t>(count));
    for (;;) {
        for (auto& c : cards) c = rng().random(kCardCount) + 1;
        bool different = true;
        for (std::size_t i = 0; i < cards.size() && different; ++i)
            for (std::size_t j = i + 1; j < cards.size(); ++j)
                if (cards[i] == cards[j]) {
                    different = false;
                    break;
                }
        if (different) return cards;
    }
}

std::pair<CardNo, CardNo> drawOuterCards(CardNo k2) {
    for (;;) {
        const CardNo k1 = rng().random(kCardCount) + 1;
        // k1 and k3 add up to k2, or to k2 plus kCardCount when k1 is not below k2. With 72 cards
        // and k2 = 10, k1 = 4 gives 6, and k1 = 30 gives 72 - 30 + 10 = 52.
        const CardNo k3 = k2 > k1 ? k2 - k1 : kCardCount - k1 + k2;
        // This also keeps k3 from being 0: for k2 = 0, k1 = 72 would give k3 = 0, which equals k2
        // and is drawn again.
        if (k1 == k2 || k3 == k1 || k3 == k2) continue;
        return {k1, k3};
    }
}

QString copyDate(const QDate& date) {
    return QStringLiteral("%1-%2-%3").arg(date.day()).arg(date.month()).arg(date.year());
}

QString spreadCopyText(const QString& header, const QDate& date, const QStringList& nameLines,
                       const QList<CopyEntry>& entries) {
    const QChar cr(QLatin1Char('\r'));
    QString s = header + copyDate(date) + QStringLiteral(": ") + cr;
    for (const QString& line : nameLines) s += line + cr;
    // An empty line parts the card names from the entries.
    s += cr;
    for (const CopyEntry& e : entries) s += e.text + QStringLiteral(") ") + e.hint + cr;
    s += QStringLiteral("-------") + cr;
    return s;
}

CardSpread::CardSpread(SpreadCells& cells, SpreadState& state, int count)
    : cells_(cells), state_(state), count_(count) {}

void CardSpread::applyCardEdit(int n) {
    // Read the box itself, not the value the change was announced with: emptying it below
    // runs this operation again before this run goes on.
    const QString text = cells_.cellText(n);
    const std::optional<int> read = readCardText(text);
    if (!read) {
        // The position keeps its card.
        prompts().message(notANumberMessage(text));
        // Leaves before anything is stored, so the sum, the label and spreadSaved stay as they
        // were too.
        return;
    }
    CardNo card = *read;
    cards_[n] = card;
    // With 72 cards, 73 empties the box and counts as no card. Setting card to 0 also keeps the
    // lookups in CardNames and CardHints below within range.
    if (card > kCardCount) {
        card = 0;
        cards_[n] = 0;
        cells_.setCellText(n, QString());
    }
    beforePicture(n);
    cells_.showCellPicture(n, card);
    // Must follow the storing of the card, since the sum is taken from cards_ and not from the
    // boxes.
    updateCounted();
    cells_.setCellLabel(n, CardNames[card]);
    cells_.setCellHint(n, CardHints[card]);
    state_.spreadSaved = false;
}

void CardSpread::updateCounted() {
    long long sum = 0;
    // A position that countsInSum leaves out keeps its card in cards_, so it counts again once the
    // rule lets it in.
    for (int n = 1; n <= count_; ++n)
        if (countsInSum(n)) sum += cards_[n];
    countedCard_ = countOut(sum);
    cells_.setCountedText(CardNames[countedCard_]);
}

QString CardSpread::joinedNames(const QList<int>& positions, const QString& sep) const {
    QStringList names;
    for (int n : positions) names << CardNames[cards_[n]];
    return names.join(sep);
}

QList<CopyEntry> CardSpread::entries(const QList<int>& positions) const {
    QList<CopyEntry> entries;
    // Takes text and hint as the window shows them, so a box with "05" is copied as "05", while
    // joinedNames goes by the stored cards.
    for (int n : positions) entries.append({cells_.cellText(n), cells_.cellHint(n)});
    return entries;
}

namespace {
QList<int> allPositions(int count) {
    QList<int> all;
    for (int n = 1; n <= count; ++n) all << n;
    return all;
}
}  // namespace

void SpreadLine::drawFive() {
    const std::vector<CardNo> drawn = drawDifferentCards(count());
    for (int n = 1; n <= count(); ++n)
        cells_.setCellText(n, QString::number(drawn[static_cast<std::size_t>(n - 1)]));
    cells_.focusCell(1);
}

bool SpreadLine::drawK1K3() {
    // An empty middle box is filled with "0", so the outer cards then add up to kCardCount.
    if (cells_.cellText(2).isEmpty()) cells_.setCellText(2, QStringLiteral("0"));
    const QString text = cells_.cellText(2);
    const std::optional<int> k2 = readCardText(text);
    if (!k2) {
        prompts().message(notANumberMessage(text));
        // The outer boxes are still untouched here.
        return false;
    }
    const auto [k1, k3] = drawOuterCards(*k2);
    cells_.setCellText(1, QString::number(k1));
    cells_.setCellText(3, QString::number(k3));
    return true;
}

void SpreadLine::clearLine() {
    for (int n = 2; n <= count(); ++n) cells_.setCellText(n, QString());
    cells_.setCellText(1, QString());
}

QString SpreadLine::copyText(const QString& header, const QDate& date) const {
    const QList<int> all = allPositions(count());
    return spreadCopyText(header, date, {joinedNames(all, QStringLiteral(" - "))}, entries(all));
}

QString SpreadLine::saveRemarkText() const {
    // The comma is not among the characters a remark may not contain, unlike "*", "#" and "/".
    return joinedNames(allPositions(count()), QStringLiteral(", "));
}
