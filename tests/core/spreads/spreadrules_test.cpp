// The spread rules without windows: reading number boxes, the draws, the nine-card arrow ring,
// the copy text shape, and the order of the steps of a card change.

#include <QStringList>

#include <set>

#include "core/spreads/ninegrid.h"
#include "core/spreads/spreadrules.h"
#include "core/spreads/spreadstate.h"
#include "support/testsupport.h"

namespace {

TEST(readCardText, DigitsOnly) {
    const struct {
        const char* text;
        std::optional<int> card;
    } cases[] = {
        {"", 0}, {"0", 0}, {"00", 0}, {"5", 5}, {"05", 5}, {"72", 72}, {"99", 99},
        {"a", std::nullopt}, {"-1", std::nullopt}, {"+5", std::nullopt}, {" 5", std::nullopt},
        {"5 ", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(readCardText(QString::fromUtf8(c.text)), c.card);
    }
}

using DrawTest = SeamsTest;

TEST_F(DrawTest, OuterCardsCountOutToTheMiddleCard) {
    // queue holds random(72) results, that is k1 - 1.
    const struct {
        int k2;
        std::deque<int> queue;
        int k1, k3;
    } cases[] = {
        {10, {24}, 25, 57},         // 25 + 57 = 82 counts out to 10
        {50, {19}, 20, 30},
        {36, {4}, 5, 31},
        {0, {35, 71, 9}, 10, 62},   // 36 would give 36 again, 72 would give 0: both redrawn
        {1, {71, 4}, 5, 68},        // 72 would give card 3 = 1 = card 2: redrawn
        {72, {71, 0}, 1, 71},       // k1 = k2 is redrawn
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.k2);
        random_.queue = c.queue;
        const auto [k1, k3] = drawOuterCards(c.k2);
        EXPECT_EQ(k1, c.k1);
        EXPECT_EQ(k3, c.k3);
        EXPECT_TRUE(random_.queue.empty());
    }
}

TEST_F(DrawTest, OuterCardsForEveryMiddleCard) {
    for (int k2 = 0; k2 <= 72; ++k2) {
        for (int i = 0; i < 40; ++i) {
            const auto [k1, k3] = drawOuterCards(k2);
            ASSERT_TRUE(k1 >= 1 && k1 <= 72 && k3 >= 1 && k3 <= 71) << k2 << " " << k1 << " " << k3;
            ASSERT_TRUE(k1 != k2 && k3 != k1 && k3 != k2) << k2;
            if (k2 == 0) {
                ASSERT_EQ(k1 + k3, 72);
                ASSERT_NE(k1, 36);
            } else {
                ASSERT_EQ(countOut(k1 + k3), k2);
            }
        }
    }
}

TEST_F(DrawTest, DifferentCardsRedrawTheWholeSet) {
    // The first set repeats a card in its last place: all five are drawn again.
    random_.queue = {0, 1, 2, 3, 0, 10, 11, 12, 13, 14};
    EXPECT_EQ(drawDifferentCards(5), (std::vector<CardNo>{11, 12, 13, 14, 15}));
    EXPECT_TRUE(random_.queue.empty());

    for (int i = 0; i < 200; ++i) {
        const std::vector<CardNo> nine = drawDifferentCards(9);
        ASSERT_EQ(std::set<CardNo>(nine.begin(), nine.end()).size(), 9u);
        for (CardNo c : nine) ASSERT_TRUE(c >= 1 && c <= 72);
    }
}

TEST(copyText, ShapeAndDate) {
    EXPECT_EQ(copyDate(QDate(2024, 2, 1)), "1-2-2024");
    EXPECT_EQ(copyDate(QDate(2023, 12, 25)), "25-12-2023");
    EXPECT_EQ(spreadCopyText("Kop ", QDate(2024, 2, 1), {"a - b", "c"},
                             {{"5", "h1\rh2"}, {"", "---"}}),
              "Kop 1-2-2024: \ra - b\rc\r\r5) h1\rh2\r) ---\r-------\r");
}

TEST(NineArrows, RingSkipsHiddenCornersAsItsTable) {
    auto none = [](int) { return false; };
    auto corners = [](int n) { return isCorner(n); };
    // box: left and right in square mode, then in cross mode (corner boxes cannot have focus
    // in cross mode, so their cross-mode targets are those of the table all the same).
    const struct {
        int box, leftSquare, rightSquare, leftCross, rightCross;
    } cases[] = {
        {1, 9, 2, 8, 2}, {2, 1, 3, 8, 4}, {3, 2, 4, 2, 4}, {4, 3, 5, 2, 5}, {5, 4, 6, 4, 6},
        {6, 5, 7, 5, 8}, {7, 6, 8, 6, 8}, {8, 7, 9, 6, 2}, {9, 8, 1, 8, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        EXPECT_EQ(nineArrowTarget(c.box, false, none), c.leftSquare);
        EXPECT_EQ(nineArrowTarget(c.box, true, none), c.rightSquare);
        EXPECT_EQ(nineArrowTarget(c.box, false, corners), c.leftCross);
        EXPECT_EQ(nineArrowTarget(c.box, true, corners), c.rightCross);
    }
}

TEST(NineGridTables, DesignHintsAndThemes) {
    const QStringList hints = {"- Positie 7 -", "- Positie 3 - ", "- Positie 8 -",
                               "- Positie 2 -", "- Positie 1 -", "- Positie 4 -",
                               "- Positie 6 -", "- Positie 5 -", "- Positie 9 -"};
    for (int n = 1; n <= 9; ++n) EXPECT_EQ(designHint(n), hints[n - 1]) << n;
    EXPECT_EQ(themeItem(0), "-- Geen Thema --");
    EXPECT_EQ(themeItem(11), QString::fromUtf8("Financiën"));
    EXPECT_EQ(themeItem(13), QString::fromUtf8("Privéleven"));
    EXPECT_EQ(themeItem(14), "Complicaties");
}

// Records what the grid does to its cells, in order, and behaves as the edit boxes do.
class RecordingCells : public NineCells {
public:
    NineGrid* grid = nullptr;
    std::array<QString, 10> texts;
    QStringList log;
    bool cross = false;

    QString cellText(int n) const override { return texts[n]; }
    void setCellText(int n, const QString& t) override {
        log << QStringLiteral("text %1 '%2'").arg(n).arg(t);
        if (texts[n] == t) return;
        texts[n] = t;
        grid->applyCardEdit(n);
    }
    void showCellPicture(int n, CardNo c) override { log << QStringLiteral("picture %1 %2").arg(n).arg(c); }
    void setCellLabel(int n, const QString& t) override { log << QStringLiteral("label %1 %2").arg(n).arg(t); }
    QString cellHint(int) const override { return {}; }
    void setCellHint(int n, const QString& h) override { log << QStringLiteral("hint %1 %2").arg(n).arg(h); }
    void setCountedText(const QString& t) override { log << QStringLiteral("opgeteld %1").arg(t); }
    void focusCell(int) override {}
    void revealCellPicture(int n) override { log << QStringLiteral("reveal %1").arg(n); }
    void setCornerVisible(int, bool) override {}
    bool crossMode() const override { return cross; }
    void setCrossMode(bool on) override { cross = on; }
    bool zirnaOrder() const override { return false; }
    void setZirnaOrder(bool) override {}
    int themeIndex() const override { return -1; }
    void selectTheme(int) override {}
};

TEST(NineGridSteps, CardChangeRunsItsStepsInOrderAndEmptiesAbove72) {
    RecordingCells cells;
    NineGrid grid(cells, spreadState());
    cells.grid = &grid;
    spreadState().spreadSaved = true;

    cells.setCellText(4, "73");
    // The nested run for the emptied box comes first, then the outer run goes on with card 0.
    const QStringList once = {"reveal 4", "picture 4 0", "opgeteld 72) Optimisme", "label 4 ---",
                              "hint 4 ---"};
    EXPECT_EQ(cells.log, QStringList{"text 4 '73'"} + QStringList{"text 4 ''"} + once + once);
    EXPECT_EQ(cells.texts[4], "");
    EXPECT_EQ(grid.card(4), 0);
    EXPECT_FALSE(spreadState().spreadSaved);

    cells.log.clear();
    cells.setCellText(4, "5");
    EXPECT_EQ(cells.log, (QStringList{"text 4 '5'", "reveal 4", "picture 4 5",
                                      "opgeteld 05) Huis", "label 4 05) Huis",
                                      "hint 4 " + CardHints[5]}));
    ResetSpreadState();
}

}  // namespace
