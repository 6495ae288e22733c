// The day spread's rules, against a recording view (no widgets).

#include <map>
#include <utility>
#include <vector>

#include "core/spreads/dayspread.h"
#include "core/spreads/spreadstate.h"
#include "support/testsupport.h"

namespace {

using Shown = std::pair<int, CardNo>;  // (position, card)

// Stands in for the window: it answers what a DaySpread asks and keeps what it is told to show, so
// the tests can compare calls and their order. DaySpreadTest passes it to each DaySpread call,
// sets the box indexes or source texts beforehand, and reads the log together with the spread's
// own fields afterwards. The saved flag and the route are not kept here but in the shared
// spreadState().
class RecordingView : public DaySpreadView {
public:
    // A list index is the card number minus 1, and -1 means no card. Slot 0 is filler so that box
    // numbers can be used as subscripts.
    std::array<int, 4> index{-1, 0, 0, 0};  // the boxes' list indexes, 1..3
    std::vector<Shown> shown;               // in call order
    std::vector<std::pair<QString, CardNo>> magic;
    int focusCalls = 0;
    std::map<CardSource, std::array<QString, 3>> sources;
    std::vector<CardSource> asked;

    int choiceIndex(int box) override { return index[box]; }
    // Only stores the index and reports no change, so a picture in shown comes from a show step of
    // the spread and not from the selection.
    void selectIndex(int box, int i) override { index[box] = i; }
    void showCard(int position, CardNo n) override { shown.emplace_back(position, n); }
    void showMagicCard(const QString& label, CardNo n) override { magic.emplace_back(label, n); }
    void focusFirstBox() override { ++focusCalls; }
    SpreadState& state() override { return spreadState(); }
    std::array<QString, 3> sourceTexts(CardSource s) override {
        asked.push_back(s);
        // A source the test did not fill gets a new entry with three empty texts.
        return sources[s];
    }
    // Clears the log only; index and sources keep their values, so a test can go on from the cards
    // already chosen.
    void forget() {
        shown.clear();
        magic.clear();
        focusCalls = 0;
        asked.clear();
    }
};

class DaySpreadTest : public SeamsTest {
protected:
    void SetUp() override {
        SeamsTest::SetUp();
        // The spread state is shared between tests, so a route or saved flag set by one must not
        // reach the next.
        ResetSpreadState();
    }
    void TearDown() override {
        ResetSpreadState();
        SeamsTest::TearDown();
    }
    // Chooses three cards the way the window does: select, then show each box.
    void Choose(CardNo a, CardNo b, CardNo c) {
        // All indexes are set first, but the spread takes in one box per call. Until the third
        // call it can still hold old cards for the later boxes, so only the final state belongs to
        // a, b and c.
        view.index = {-1, a - 1, b - 1, c - 1};
        for (int i = 1; i <= 3; ++i) day.showChosenCard(view, i);
    }
    // Skips the unused slot 0, so position k is element k - 1 of the result.
    std::vector<CardNo> Cards() const { return {day.DayCards.begin() + 1, day.DayCards.end()}; }
    static QString Mc(CardNo n) { return QStringLiteral("MC: ") + CardNames[n]; }

    DaySpread day;
    RecordingView view;
};

// The tenth term has a field of its own because it is the sum before counting out: 8 + 14 = 22
// equals day card 10, but 72 + 72 = 144 does not equal card 72.
struct SpreadCase {
    CardNo a, b, c;
    std::vector<CardNo> cards;  // day cards 1..10
    int tenthTerm;
    CardNo magic;
    QString summary;
};

TEST_F(DaySpreadTest, CountsOutTheSpreadTheMagicCardAndTheTexts) {
    // Sums above 72 are brought back by taking off 72 as often as needed: 70 + 71 + 72 = 213, less
    // 144, gives 69 for day card 4.
    const SpreadCase cases[] = {
        {1, 2, 3, {1, 2, 3, 6, 3, 5, 9, 8, 14, 22}, 22, 29,
         " 01) Begin + 02) Gezondheid + 03) Kracht = 06) Afhankelijkheid\r"
         " 03) Kracht - 05) Huis - 09) Werkzaamheden\r"
         " 08) Geluk - 14) Bezoek - 22) Afscheid\r"},
        // Day cards 8 and 9 add up to 136: the tenth term is that sum, not day card 10 (64).
        {70, 71, 72, {70, 71, 72, 69, 69, 71, 69, 68, 68, 64}, 136, 15,
         " 70) Tijdelijkheid + 71) Onduidelijkheid + 72) Optimisme = 69) Einde\r"
         " 69) Einde - 71) Onduidelijkheid - 69) Einde\r"
         " 68) Buitenland - 68) Buitenland - 64) Onverwachts\r"},
        {72, 72, 72, {72, 72, 72, 72, 72, 72, 72, 72, 72, 72}, 144, 44,
         " 72) Optimisme + 72) Optimisme + 72) Optimisme = 72) Optimisme\r"
         " 72) Optimisme - 72) Optimisme - 72) Optimisme\r"
         " 72) Optimisme - 72) Optimisme - 72) Optimisme\r"},
    };
    for (const SpreadCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << "," << c.b << "," << c.c);
        // A fresh spread keeps the previous case's cards out of the counts made while the boxes
        // change one by one.
        day = DaySpread{};
        view.forget();
        // Set to true so that the check below proves that choosing cards clears it.
        spreadState().spreadSaved = true;
        Choose(c.a, c.b, c.c);

        EXPECT_EQ(Cards(), c.cards);
        for (int k = 1; k <= 9; ++k) EXPECT_EQ(day.MagicTerms[k], c.cards[k - 1]) << k;
        EXPECT_EQ(day.MagicTerms[10], c.tenthTerm);
        EXPECT_EQ(day.MagicCardNo, c.magic);
        ASSERT_FALSE(view.magic.empty());
        // Only the last entry counts, as an earlier box may have caused a computation too.
        EXPECT_EQ(view.magic.back(), std::make_pair(Mc(c.magic), c.magic));
        EXPECT_EQ(day.DaySummary, c.summary);
        EXPECT_EQ(day.DayCopyText,
                  "Mijn Zirna kaartjes voor 14-2-2024: \r" + c.summary + "\r" + Mc(c.magic));
        EXPECT_FALSE(spreadState().spreadSaved);

        // The last computation showed positions 4..10 with the counted cards, in order.
        ASSERT_GE(view.shown.size(), 7u);
        // The size check above must stop the test first: going back 7 from the end of a shorter
        // vector is undefined.
        const std::vector<Shown> tail(view.shown.end() - 7, view.shown.end());
        for (int k = 4; k <= 10; ++k) EXPECT_EQ(tail[k - 4], Shown(k, c.cards[k - 1]));
    }
}

TEST_F(DaySpreadTest, CopyTextKeepsTheDateOfItsComputation) {
    clock_.date = QDate(2025, 1, 5);
    Choose(1, 2, 3);
    // Moving the clock without choosing again shows that the text is stored, not built when read.
    clock_.date = QDate(2025, 12, 31);
    EXPECT_TRUE(day.DayCopyText.startsWith("Mijn Zirna kaartjes voor 5-1-2025: \r"));
}

TEST_F(DaySpreadTest, BoxWithoutLabelShowsTheCardBackAndKeepsTheRestOfTheSpread) {
    Choose(1, 2, 3);
    const DaySpread before = day;
    view.forget();
    spreadState().spreadSaved = true;

    view.index[2] = -1;  // box 2 holds a text that names no card
    day.showChosenCard(view, 2);

    EXPECT_EQ(view.shown, std::vector<Shown>{Shown(2, 0)});
    EXPECT_TRUE(view.magic.empty());
    EXPECT_EQ(day.DayCards[2], 0);
    EXPECT_EQ(day.MagicTerms[2], 0);
    // Positions 4 to 10 still hold the counts from 1, 2, 3, although card 2 is now 0.
    for (int k = 4; k <= 10; ++k) EXPECT_EQ(day.DayCards[k], before.DayCards[k]) << k;
    EXPECT_EQ(day.MagicCardNo, before.MagicCardNo);
    EXPECT_EQ(day.DaySummary, before.DaySummary);
    EXPECT_EQ(day.DayCopyText, before.DayCopyText);
    // Emptying a box counts as a change to the spread even though nothing was computed.
    EXPECT_FALSE(spreadState().spreadSaved);

    // A card in the box again: the spread is counted from all three boxes.
    view.index[2] = 9;
    day.showChosenCard(view, 2);
    // Index 9 is card 10, so the sum is 14.
    EXPECT_EQ(day.DayCards[4], countOut(1 + 10 + 3));
    EXPECT_TRUE(day.DaySummary.startsWith(" 01) Begin + 10) "));
}

TEST_F(DaySpreadTest, RandomSpreadDrawsAgainUntilTheThreeCardsDiffer) {
    // High cards beforehand make any leftover in the new texts easy to see.
    Choose(70, 71, 72);
    view.forget();
    // 5, 5, 9 has a pair: all three are drawn again; 9, 2, 9 too; then 1, 2, 3.
    random_.queue = {4, 4, 8, 8, 1, 8, 0, 1, 2, 50};
    day.randomDaySpread(view);

    // Three sets of three use up nine numbers; the 50 left over shows that no tenth was drawn.
    EXPECT_EQ(random_.queue, std::deque<int>{50});
    EXPECT_EQ((std::array<int, 4>{-1, 0, 1, 2}), view.index);
    EXPECT_EQ(Cards(), (std::vector<CardNo>{1, 2, 3, 6, 3, 5, 9, 8, 14, 22}));
    // The texts describe the new cards, not a state between the three boxes.
    EXPECT_TRUE(day.DaySummary.startsWith(" 01) Begin + 02) Gezondheid + 03) Kracht = "));
    EXPECT_TRUE(day.DayCopyText.endsWith("MC: 29) Laster"));
    EXPECT_EQ(view.focusCalls, 1);
    // Each box is shown once, in the order 1, 2, 3.
    std::vector<int> chosen;
    // Counting out also shows positions 4 to 10, which are left out here.
    for (const Shown& s : view.shown)
        if (s.first <= 3) chosen.push_back(s.first);
    EXPECT_EQ(chosen, (std::vector<int>{1, 2, 3}));
}

TEST_F(DaySpreadTest, ShowTakesTheCardsBackFromTheWindowOfTheRoute) {
    const struct {
        int route;
        CardSource source;
    } routes[] = {{3, CardSource::ThreeCard},
                  {5, CardSource::LineOfFive},
                  {8, CardSource::NineCard},
                  {9, CardSource::NineCard}};
    for (const auto& r : routes) {
        SCOPED_TRACE(r.route);
        EXPECT_EQ(takeBackSource(r.route), r.source);
        day = DaySpread{};
        view.forget();
        // Without this, asking for the wrong source could still find the texts of an earlier
        // route.
        view.sources.clear();
        view.sources[r.source] = {"12", "7", "40"};
        spreadState().route = r.route;
        day.takeBackOnShow(view);
        EXPECT_EQ(view.asked, std::vector<CardSource>{r.source});
        // The texts hold card numbers and the boxes hold indexes, so "12" becomes 11.
        EXPECT_EQ((std::array<int, 4>{-1, 11, 6, 39}), view.index);
        EXPECT_EQ(day.DayCards[4], countOut(12 + 7 + 40));
        EXPECT_EQ(view.focusCalls, 1);
    }
}

TEST_F(DaySpreadTest, RouteFourKeepsTheCards) {
    EXPECT_EQ(takeBackSource(4), CardSource::None);
    Choose(5, 12, 40);
    const DaySpread before = day;
    view.forget();
    spreadState().route = 4;
    // Numbers are queued only to show that none is taken: all three must still be there at the
    // end.
    random_.queue = {0, 1, 2};
    day.takeBackOnShow(view);
    EXPECT_TRUE(view.asked.empty());
    EXPECT_TRUE(view.shown.empty());
    EXPECT_EQ(day.DayCards, before.DayCards);
    EXPECT_EQ(random_.queue.size(), 3u);
}

// One empty text is enough to drop the other two: 12 and 40 are not used, and the draws 9, 19, 29
// become cards 10, 20, 30.
TEST_F(DaySpreadTest, AnEmptySourceBoxGivesARandomSpread) {
    spreadState().route = 3;
    view.sources[CardSource::ThreeCard] = {"12", "", "40"};
    random_.queue = {9, 19, 29};
    day.takeBackOnShow(view);
    EXPECT_EQ((std::array<int, 4>{-1, 9, 19, 29}), view.index);
    EXPECT_EQ(day.DayCards[1], 10);
    EXPECT_EQ(day.DayCards[3], 30);
}

TEST_F(DaySpreadTest, ReturningWithFiveZeroFortyKeepsTheSpreadOfFiveWithTheOldCards) {
    Choose(1, 2, 3);
    view.forget();
    spreadState().route = 5;
    // "0" is not an empty text, so no random spread follows; it selects index -1, which is card 0.
    view.sources[CardSource::LineOfFive] = {"5", "0", "40"};
    day.takeBackOnShow(view);

    EXPECT_EQ((std::array<int, 4>{-1, 4, -1, 39}), view.index);
    // Box 1 counts out once with the previous cards 2 and 3; boxes 2 and 3 stop at the guard.
    EXPECT_EQ(Cards(), (std::vector<CardNo>{5, 0, 40, 10, 7, 5, 13, 12, 18, 30}));
    // A single magic card means a single computation, the one for box 1 with 5 + 2 + 3 = 10.
    EXPECT_EQ(view.magic.size(), 1u);
    // The summary still names cards 2 and 3, while the spread itself now holds 0 and 40 there.
    EXPECT_TRUE(day.DaySummary.startsWith(" 05) Huis + 02) Gezondheid + 03) Kracht = 10) "));
    // The last two pictures are boxes 3 and 2, with no positions 4 to 10 after them, so neither
    // box led to a new count.
    EXPECT_EQ(view.shown.back(), Shown(3, 40));
    EXPECT_EQ(view.shown[view.shown.size() - 2], Shown(2, 0));
}

TEST_F(DaySpreadTest, TextsThatNameNoCardLeaveTheBoxEmpty) {
    spreadState().route = 9;
    // A leading zero is accepted, so "07" is card 7. "73" is above the last card and "x" is no
    // number: both give index -1 and card 0, and unlike an empty text they do not start a random
    // draw.
    view.sources[CardSource::NineCard] = {"07", "73", "x"};
    day.takeBackOnShow(view);
    EXPECT_EQ((std::array<int, 4>{-1, 6, -1, -1}), view.index);
    EXPECT_EQ(day.DayCards[1], 7);
    EXPECT_EQ(day.DayCards[2], 0);
    EXPECT_EQ(day.DayCards[3], 0);
}

}  // namespace
